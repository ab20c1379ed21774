#pragma once

#include "platform/basic/arrays.h"
#include "platform/ui/form.h"

#include <array>
#include <string>
#include <vector>

namespace platform::ui {
class Label;
class TextBox;
} // namespace platform::ui

// The attributes screen "FICHIER DU CLUB": the club file in name order, 25
// rows around a cursor row, where the director sets each player's
// membership attributes and the date of his last payment, marks players for
// deletion and deletes them, clears attributes, and marks the players absent
// from two years of expert points.
class attribuer : public platform::ui::Form
{
public:
    attribuer();

    // Applies the attribute letters typed for the player on the cursor row,
    // then draws the list and the legend.
    void affichage();
    // Draws the legend and the key help on the right.
    void info();

    // The index position of the cursor row (0: the empty row above the
    // first player) and the club number shown on each row 1 to 25.
    int cursor() const { return m_cursor; }
    int shownPlayer(int row) const { return m_joueursaffiches(row); }

protected:
    void Form_Load() override;
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;
    void Form_MouseWheel(int Direction) override;

private:
    void saisie_KeyDown(int index, int& KeyCode, int Shift);
    void Command1_Click(int index);
    void Command1_MouseMove(int index);

    int currentPlayer() const;
    void typeLetter(int index, int KeyCode, int Shift);
    bool moveCursor(int KeyCode);
    bool validatePayment();
    void afterMove();
    void toggleMark();
    void clearAttributes(int player);
    void clearAllAttributes();
    void deleteMarked();
    void markAbsentPlayers();
    void openNationalBrowser();
    void leave();
    void drawList();
    void drawRow(int row, int player);

    int m_cursor = 0;
    platform::basic::Array1<int> m_joueursaffiches;
    std::vector<int> m_retardpaiement;
    int m_lastBox = 0;
    int m_lastShift = 0;
    std::array<platform::ui::TextBox*, 2> m_saisie{};
    std::array<platform::ui::Label*, 5> m_command{};
};

// The default instance of the screen.
attribuer& attribuerForm();
