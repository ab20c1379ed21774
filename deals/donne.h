#pragma once

#include "deals/dealedit.h"

#include "platform/ui/form.h"

#include <array>
#include <string>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The deal viewer: one board of the set at a time as a bridge table, with
// the dealer, the vulnerability, each hand's points and the set's figures.
// The director steps through the boards, deals one board or the whole set
// again, and exchanges two cards of two hands by clicking them.
class donne : public platform::ui::Form
{
public:
    enum class Exit
    {
        Closed,
        Help, // F1: the help, then the viewer again
    };

    donne();

    Exit exit() const { return m_exit; }
    int currentBoard() const { return m_board; }
    const deals::CardPicks& picks() const { return m_picks; }
    const deals::TableLayout& layout() const { return m_layout; }

    void affichpoints();
    void form_paint();
    void inverse();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;

private:
    void Command1_Click(int index);
    void clearPicks();
    void showMarker(int index, const deals::CardPick& pick);
    void drawHand(int seat);
    platform::ui::Label& placeLabel(double left, double top, double width, double height);

    Exit m_exit = Exit::Closed;
    int m_board = 1;
    deals::CardPicks m_picks;
    deals::TableLayout m_layout;
    platform::ui::Label* m_info = nullptr;
    platform::ui::Label* m_lb1 = nullptr;
    platform::ui::Label* m_lb3 = nullptr;
    platform::ui::Label* m_ouverture = nullptr;
    std::array<platform::ui::Label*, 4> m_lb2{};
    std::array<platform::ui::Label*, 2> m_chx{};
    std::array<platform::ui::Button*, 5> m_command1{};
};

// The one viewer of the program.
donne& donneForm();

namespace geneimpridonne {

// Shows the viewer modally from board 1, until Echap; F1 shows the help and
// then the viewer again.
void showViewer();

} // namespace geneimpridonne
