#pragma once

#include "platform/ui/form.h"

#include <array>
#include <string>

namespace platform::ui {
class Button;
} // namespace platform::ui

namespace state {

// Who opened the player browser, and what it leaves for the registration
// sheet.
struct NavigationFichier
{
    int depuisinscription = 0; // 1 while the registration sheet has it open: a pick registers the player
    int depuismaintenance = 0; // 1 while the maintenance menu has it open: a pick imports a national player
    int retourvisfich = 0;     // 1 when it closed after importing a national player for the sheet
    int moitie = 0;            // half of the last click: 0 left, 1 right; Insere picks in it
};

extern NavigationFichier navigationfichier;

} // namespace state

// The player browser: a page of 25 lines of the club file (club-number order
// on the left, name order on the right) or of the national file (licence
// order on the left, name order on the right), with a jump to the names
// beginning with typed letters, scrolling by line and by page, and a pick
// (Insere, or a click on a line) when the registration sheet or the
// maintenance menu opened it.
class visfich : public platform::ui::Form
{
public:
    visfich();

    // Draws the page of the chosen file and sets the caption.
    void affichage();
    void affichfil();
    void affichfic();
    // The separator, the bottom line and the prompt.
    void info();

    // The window's title: the file shown and the typed prefix.
    const std::string& caption() const { return titre; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;
    void Form_MouseMove(int Button, int Shift, double X, double Y) override;
    void Form_MouseWheel(int Direction) override;

private:
    void Command1_Click(int index);
    // Keeps the first line within reach of the end of the file; otherwise
    // empties the prefix and draws the page.
    void endRule();
    void pick();
    void registerPlayer(int record);
    void close();

    double nbfiche = 0;
    int lignecourante = 0;
    double hauteurligne = 216.0 / 28;
    int ligneclic = 0;
    std::string titre;
    std::array<platform::ui::Button*, 5> Command1{};
};

visfich& visfichForm();

namespace inscriptionm {

// Shows the browser modally on the file state::recherchenom.fichierchoisi.
void montrevisfich();

} // namespace inscriptionm
