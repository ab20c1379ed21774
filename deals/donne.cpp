/*
 * Shows one board of the set as a table and turns keys, buttons and clicks into steps, new deals
 * and card exchanges. Form_Load builds the controls; afterwards affichpoints refreshes the points
 * and form_paint the rest, both from m_board and the shared set. Buttons other than the exchange
 * are turned into key codes, so they take the same path as the keyboard. A click goes through
 * cardAt into m_picks, which inverse later uses up. The m_layout that form_paint computes also
 * serves the click test and the markers, so a board must be painted before it can be clicked.
 */
#include "deals/donne.h"

#include "deals/dealstate.h"
#include "deals/tiragedonnes.h"

#include "core/prompt/screenstate.h"
#include "core/reports/help.h"
#include "shell/definitioncheck.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"

namespace ui = platform::ui;
namespace key = platform::ui::key;
using platform::basic::str;

namespace {

// The viewer's own background.
constexpr ui::Colour lightBlue = 0xF0D8A8;

// The points labels and the hand boxes run North, East, South, West; the
// set's tables index the seats North, South, East, West.
constexpr std::array<int, 4> seatsRound = {1, 3, 2, 4};
// In the order of seatsRound, not of the seat numbers: entry 1, at (205, 126), is East, which is
// seat 3 in the tables.
constexpr std::array<std::array<double, 2>, 4> pointsPlaces = {{{120, 55}, {205, 126}, {120, 188}, {34, 126}}};

struct ButtonPlace
{
    double left;
    double width;
};
// Each button starts where the one before ends (81.5 + 81 = 162.5), and the last ends at 285.5,
// just inside the form's width of 286.
constexpr std::array<ButtonPlace, 5> buttonPlaces = {{{0.5, 81}, {81.5, 81}, {162.5, 21}, {183.5, 21}, {204.5, 81}}};

// Only font sizes need this factor; positions are given in the 286 by 216 units that Form_Load
// sets with setScale.
double scaled(double size)
{
    return size * state::ecran.echellebase;
}

ui::FontChoice fontOf(const char* name, double size, bool bold)
{
    return ui::FontChoice{name, scaled(size), bold, false, ui::charset::Windows};
}

int boards()
{
    return deals::dealtBoards();
}

std::string infoText(int board)
{
    return " Donneur:  " + state::tabledonnes.donneurs(board)
        + " \n  Vulnerabilite:  " + deals::vulnerabilityLabel(state::tabledonnes, board);
}

std::string statisticsText()
{
    const state::TableDonnes& t = state::tabledonnes;
    return "  > 6 cartes: " + str(t.totlongues) + "\n  Chicanes  : " + str(t.totchicanes)
        + "\n  Singletons: " + str(t.totsingletons) + " \n  Passe: " + str(t.nbpasses);
}

std::string openingsText()
{
    const state::TableDonnes& t = state::tabledonnes;
    return " Ouvertures\n  Nord   : " + str(t.ouverturessiege(1)) + "\n  Sud     : " + str(t.ouverturessiege(2))
        + "\n  Est       : " + str(t.ouverturessiege(3)) + "\n  Ouest  : " + str(t.ouverturessiege(4));
}

// A hand's points: high cards, then high cards and length unless the seat
// holds a picked card ("12 H  14 HL").
std::string pointsText(int board, int seat, bool picked)
{
    const state::TableDonnes& t = state::tabledonnes;
    std::string text = platform::basic::trim(str(t.pointsh(board, seat))) + " H ";
    if (!picked) {
        text += str(t.pointshl(board, seat)) + " HL";
    }
    return text;
}

} // namespace

donne::donne()
    : Form("donne")
{
}

// One form serves each showing, so Form_Load has to reset the exit, the picks and the board that
// the last showing left behind.
donne& donneForm()
{
    static donne form;
    return form;
}

// Gives the navy and white look shared by the labels; a caller wanting other colours sets them
// afterwards, as Form_Load does for the points.
ui::Label& donne::placeLabel(double left, double top, double width, double height)
{
    ui::Label& label = addLabel();
    label.move(left, top, width, height);
    label.setBackColor(state::ecran.bleumarine);
    label.setForeColor(state::ecran.blanc);
    return label;
}

void donne::Form_Load()
{
    const state::ScreenState& e = state::ecran;
    // Closed is the default result, so Escape and the right button need not set it; only F1
    // changes it.
    m_exit = Exit::Closed;
    m_picks = {};
    setFullScreen();
    setScale(286, 216);
    setKeyPreview(true);
    setFont(fontOf("courier new", 14, true));
    setBackColor(lightBlue);

    m_info = &placeLabel(3, 4, 60, 17);
    m_info->setFont(fontOf("ms sans serif", 10, true));
    m_lb1 = &placeLabel(248, 3, 37, 20);
    m_lb1->setFont(fontOf("arial", 14, false));
    m_lb3 = &placeLabel(2, 170, 45, 24);
    m_lb3->setFont(fontOf("ms sans serif", 10, false));
    m_ouverture = &placeLabel(250, 163, 34, 39);
    m_ouverture->setFont(fontOf("ms sans serif", 10, false));
    for (std::size_t i = 0; i < m_lb2.size(); ++i) {
        m_lb2[i] = &placeLabel(pointsPlaces[i][0], pointsPlaces[i][1], 43, 8);
        m_lb2[i]->setFont(fontOf("courier new", 10, true));
        m_lb2[i]->setBackColor(e.jaune);
        m_lb2[i]->setForeColor(e.noir);
    }
    // The markers show the picked card in white on navy; a click on one is a
    // click on its card.
    for (ui::Label*& marker : m_chx) {
        marker = &placeLabel(0, 0, 9, 9);
        marker->setFont(fontOf("courier new", 12, true));
        marker->setAlignment(ui::Alignment::Center);
        marker->setVisible(false);
        ui::Label* self = marker;
        marker->onMouseDown = [this, self](int button, int shift, double x, double y) {
            // The click comes relative to the marker, while Form_MouseDown expects form
            // coordinates: 3 units into a marker at 100 becomes 103.
            Form_MouseDown(button, shift, x + self->left(), y + self->top());
        };
    }
    for (std::size_t i = 0; i < m_command1.size(); ++i) {
        ui::Button& button = addButton();
        button.move(buttonPlaces[i].left, 205, buttonPlaces[i].width, 10.5);
        button.setBackColor(e.vertfonce);
        button.setForeColor(e.blanc);
        const bool arrow = i == 2 || i == 3;
        button.setFont(fontOf(arrow ? "wingdings" : "arial", i == 1 ? 8 : 10, true));
        button.onClick = [this, i] { Command1_Click(static_cast<int>(i)); };
        m_command1[i] = &button;
    }
    m_command1[1]->setCaption(std::string(platform::basic::cp1252("INVERSION de 2 cartes clickées")));
    m_command1[2]->setCaption(std::string(1, static_cast<char>(225)));
    m_command1[3]->setCaption(std::string(1, static_cast<char>(226)));
    m_command1[4]->setCaption("Retirage complet (F12) ");

    // The board is set before the two calls below, which read it, and donnearefaire is kept equal
    // to the board on view.
    m_board = 1;
    state::parametresdonnes.donnearefaire = 1;
    affichpoints();
    form_paint();
}

// Nothing is deleted here: the pointers only refer to controls obtained from the form. Until
// Form_Load fills them again, affichpoints, form_paint and clearPicks must not run.
void donne::Form_Unload()
{
    m_info = m_lb1 = m_lb3 = m_ouverture = nullptr;
    m_lb2.fill(nullptr);
    m_chx.fill(nullptr);
    m_command1.fill(nullptr);
}

void donne::affichpoints()
{
    for (std::size_t i = 0; i < m_lb2.size(); ++i) {
        const int seat = seatsRound[i];
        // Either pick marks its hand, so after a pick in North and one in East both lose their HL
        // figure while South and West keep theirs.
        const bool picked = m_picks.first.seat == seat || m_picks.second.seat == seat;
        m_lb2[i]->setCaption(pointsText(m_board, seat, picked));
    }
    m_lb1->setCaption(" DONNE \n  " + str(m_board) + "/" + str(boards()));
    m_command1[0]->setCaption("Retirage donne " + std::to_string(m_board) + " (F10)");
}

void donne::form_paint()
{
    const state::ScreenState& e = state::ecran;
    cls();
    setLineWidth(3);
    box(0, 0, 286, 216, e.vertfonce);
    setLineWidth(1);
    m_info->setCaption(infoText(m_board));
    m_lb3->setCaption(statisticsText());
    m_ouverture->setCaption(openingsText());

    // Taken again at each paint because the longest suit differs from board to board and can
    // change with a new deal. It must come before the boxes and drawHand, which place themselves
    // by it.
    m_layout = deals::tableLayout(state::tabledonnes.pluslongue(m_board));
    for (int seat : seatsRound) {
        const double left = m_layout.left(seat);
        const double top = m_layout.top(seat);
        // The fill comes first, or it would cover the frame and the lines. The upright at 10 units
        // parts the glyphs from the cards, and three lines make four rows of 10 units.
        fillBox(left, top, left + m_layout.width, top + m_layout.height, e.jaune);
        box(left, top, left + m_layout.width, top + m_layout.height, e.noir);
        line(left + 10, top, left + 10, top + m_layout.height, e.noir);
        for (int row = 1; row <= 3; ++row) {
            line(left, top + 10 * row, left + m_layout.width, top + 10 * row, e.noir);
        }
    }

    setFont(ui::FontChoice{"wingdings", scaled(40), true, false, ui::charset::Windows});
    setForeColor(e.blanc);
    printAt(132, 88, std::string(1, static_cast<char>(177)));
    setFont(fontOf("courier new", 40, true));
    setForeColor(e.vertfonce);
    // Wide hands leave less room in the middle, so O and E move towards each other: from 113 and
    // 160 to 122 and 151.
    const double inward = m_layout.wide ? 9 : 0;
    printAt(135, 67, "N");
    printAt(135, 111, "S");
    printAt(113 + inward, 87, "O");
    printAt(160 - inward, 87, "E");

    for (int seat : seatsRound) {
        drawHand(seat);
    }
    refresh();
}

// The four suits of a hand, one row each: the suit's glyph, then each card
// of the holding eight units after the one before.
void donne::drawHand(int seat)
{
    const state::ScreenState& e = state::ecran;
    const double left = m_layout.left(seat);
    const double top = m_layout.top(seat);
    for (int suit = 1; suit <= 4; ++suit) {
        setForeColor(deals::isRedSuit(suit) ? e.rouge : e.noir);
        const double rowTop = top + 10 * suit - 11;
        setFont(fontOf("news", 18, true));
        printAt(left + 2, rowTop, std::string(1, deals::suitGlyphs[static_cast<std::size_t>(suit - 1)]));
        setFont(fontOf("courier new", 15, true));
        const std::string& holding = state::tabledonnes.mains(m_board, seat, suit);
        // Each step takes a blank and its card: " A R 9 " has 7 characters, so p = 1, 3, 5 give "
        // A", " R", " 9", and 7 stops the loop. A void, one blank, draws nothing. The limit of 25
        // allows the 13 cards of a full suit.
        for (int p = 1; p <= 25 && p < static_cast<int>(holding.size()); p += 2) {
            printAt(left + 4 * p + 5, rowTop + 1, platform::basic::mid(holding, p, 2));
        }
    }
}

// The picks name a seat and a card but are applied to whatever board is on view, so they must be
// dropped before the board changes or is dealt again.
void donne::clearPicks()
{
    m_picks = {};
    for (ui::Label* marker : m_chx) {
        marker->setVisible(false);
    }
}

void donne::showMarker(int index, const deals::CardPick& pick)
{
    ui::Label& marker = *m_chx[static_cast<std::size_t>(index)];
    if (pick.empty()) {
        marker.setVisible(false);
        return;
    }
    // Places the marker inside the card's row: for suit 1 it runs from top + 1 to top + 10. The
    // position relies on the layout of the last paint.
    marker.move(m_layout.left(pick.seat) + 8 * pick.column + 5, m_layout.top(pick.seat) + 10 * pick.suit - 9, 9, 9);
    marker.setCaption(pick.card.substr(1));
    marker.setVisible(true);
}

void donne::Form_KeyDown(int& KeyCode, int)
{
    state::ParametresDonnes& p = state::parametresdonnes;
    switch (KeyCode) {
    case key::Escape:
        unload();
        // Returning at once skips the redraw at the end, which would use the label pointers that
        // Form_Unload sets to null.
        return;
    case key::F1:
        m_exit = Exit::Help;
        unload();
        return;
    case key::PageUp:
    case key::Up:
        clearPicks();
        m_board = std::max(m_board - 1, 1);
        break;
    case key::PageDown:
    case key::Down:
        clearPicks();
        // The outer max matters when no board is dealt: min(2, 0) gives 0, which is brought back
        // to 1. On the last board the number simply stays.
        m_board = std::max(std::min(m_board + 1, boards()), 1);
        break;
    case key::F10:
    case key::F12:
        clearPicks();
        // tiragedonnes takes its scope from this field: F10 on board 7 passes 7 and deals that
        // board alone, F12 passes 0 for the whole set.
        p.donnearefaire = KeyCode == key::F10 ? m_board : 0;
        geneimpridonne::tiragedonnes();
        // A refusal showed the prompt screen over the viewer: the viewer
        // comes back on top, with the set as it was.
        if (state::verifdefinition.erreurdefinition == 1) {
            show();
        }
        break;
    default:
        break;
    }
    KeyCode = 0;
    // Undoes the 0 left by F12. Keys not listed above also come through here and keep the picks,
    // so the hands picked then show high-card points only.
    p.donnearefaire = m_board;
    affichpoints();
    form_paint();
}

void donne::Form_MouseDown(int Button, int, double X, double Y)
{
    if (Button == ui::button::Right) {
        unload();
        return;
    }
    const std::optional<deals::CardPick> card = deals::cardAt(m_layout, state::tabledonnes, m_board, X, Y);
    if (!card) {
        return;
    }
    // Both markers are refreshed because clickCard works on the pair of picks. The points labels
    // are left alone until the exchange or the next key.
    deals::clickCard(m_picks, *card);
    showMarker(0, m_picks.first);
    showMarker(1, m_picks.second);
}

void donne::Command1_Click(int index)
{
    // The exchange is the one button that needs the picks, so it alone keeps them.
    if (index != 1) {
        clearPicks();
    }
    int code = 0;
    switch (index) {
    case 0:
        code = key::F10;
        break;
    case 1:
        inverse();
        return;
    case 2:
        code = key::Down;
        break;
    case 3:
        code = key::Up;
        break;
    default:
        code = key::F12;
        break;
    }
    // Form_KeyDown takes its code by reference and sets it to 0, hence the local variable.
    Form_KeyDown(code, 0);
}

void donne::inverse()
{
    // With fewer than two cards picked nothing is exchanged, and a single pick stays in place for
    // the second click.
    if (m_picks.first.empty() || m_picks.second.empty()) {
        return;
    }
    deals::exchangeCards(state::tabledonnes, m_board, m_picks, deals::currentSettings());
    // The two hands show their high-card points alone until the next key.
    affichpoints();
    // Cleared only after affichpoints, which finds the two hands through the picks. form_paint
    // does not touch the points labels, so the shortened figures remain.
    clearPicks();
    form_paint();
}

namespace geneimpridonne {

void showViewer()
{
    donne& form = donneForm();
    for (;;) {
        form.showModal();
        // The exit can still be read after the form closes, since Form_Unload leaves it alone.
        // After the help, the viewer starts again at board 1 with no picks.
        if (form.exit() != donne::Exit::Help) {
            return;
        }
        divers::aide();
    }
}

} // namespace geneimpridonne
