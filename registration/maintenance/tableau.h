#pragma once

#include "platform/ui/form.h"

// The player table: the listing with addresses on screen, 30 players at a
// time (name, licence, address, town, postcode, phone, attribute letters),
// scrolled with the page and arrow keys; Echap or the right button returns
// to the listings menu.
class tableau : public platform::ui::Form
{
public:
    tableau();

    // The position in the list of the player on the first row (from 1).
    int firstShown() const { return m_first; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;

private:
    void Form_Paint();
    void drawRow(int row, int player);
    int listLength() const;
    int playerAt(int position) const;

    int m_first = 1;
};

// The default instance of the table.
tableau& tableauForm();
