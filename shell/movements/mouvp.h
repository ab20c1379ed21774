#pragma once

#include "platform/basic/result.h"
#include "platform/ui/form.h"

#include <string>
#include <vector>

namespace platform::ui {
class TextBox;
} // namespace platform::ui

// The movement editor: the director draws the section's movement board by
// board, North-South and East-West pair of each line (the four players of
// an individual event), starting from the saved movement, the built-in one
// (N) or the previous board (P); Echap saves it to the section's custom
// movement file and goes back to the definition screen.
class mouvp : public platform::ui::Form
{
public:
    mouvp();

    // Reads the whole file into the movement arrays and keeps donnecourante;
    // a missing file reads as an empty movement and is not created.
    void charge();
    // Shows the lines of donnecourante in the grid; lignecourante = 1.
    void lecture();
    // Writes 0 into every entry of the arrays and, once confirmed as a save
    // is, every record of the file (and tells that it reads no board); Non
    // shows the file again.
    void efface();
    // Writes the arrays into the file, boards 1 to nbdonnes, the whole file
    // at once (a new file renamed into place); the first failure.
    platform::Status enre();
    // Echap's save: writes nothing while the grid holds what the file holds
    // (no movement built with N, no board copied, no cell changed since the
    // editor opened, C or the last write); otherwise as askAndSave().
    void save();
    // Draws the heading, the line numbers, the information panel and the keys.
    void choix();

    // The grid, for tests: cell i is field (i mod champsparligne) + 1 of line
    // (i \ champsparligne) + 1.
    platform::ui::TextBox& cell(int index) { return *m_smp.at(static_cast<std::size_t>(index)); }
    int donnecourante = 1;

protected:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

private:
    void smp_Change(int Index);
    void smp_KeyDown(int Index, int& KeyCode, int Shift);
    void storeCell(int Index, int value);
    void focusCell(int Index);
    void showBoard();
    bool individual() const;
    // Asks over the section's typed scores, writes the arrays into the file,
    // then tells what the movement checker refuses in it; false when
    // nothing was written (a journal waiting to be put back, Non, or a
    // failure, each told).
    bool askAndSave();

    int lignecourante = 1;
    int champsparligne = 2;
    int lignespardonne = 0;
    std::string nomfichiermouvement;
    int dernierecase = 0;
    int hautgrille = 0;
    std::vector<platform::ui::TextBox*> m_smp;
    // Whether the arrays may hold anything the file does not: a movement
    // built (N), a copied board or a changed cell since the file was last
    // read or written.
    bool m_changed = false;
};

namespace principal {

// Shows the movement editor of the current section modally.
void editeurmouvement();

} // namespace principal
