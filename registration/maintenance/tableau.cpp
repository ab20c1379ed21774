/*
 * Shows the listing with addresses as a full-screen grid that scrolls by row or page. m_first is
 * the list position in the top row; a key moves it and Form_Paint redraws the grid, asking
 * playerAt for each position and drawRow for its text. The list is either the whole index or the
 * last selection, read from the shared state at each paint. Drawing also changes the shared
 * current player and address.
 */
#include "registration/maintenance/tableau.h"

#include "registration/maintenance/maintenancestate.h"

#include "core/players/addressfile.h"
#include "core/players/clubfile.h"
#include "core/players/playerstate.h"
#include "core/prompt/screenstate.h"

#include "platform/basic/strings.h"
#include "platform/ui/keys.h"

#include <algorithm>

namespace {

namespace ui = platform::ui;
namespace basic = platform::basic;

// The table is drawn in column units (107 across the screen) and rows (30
// down it).
constexpr int rows = 30;
constexpr double columns = 107;
// Right edges of the cells, each but the last also the left edge of the next; the last is the
// screen's edge.
constexpr double rules[] = {24, 32, 61, 84, 90, 101, 107};
constexpr double margin = 0.2;
constexpr double textDrop = 0.15; // from a row's top rule to its text

} // namespace

tableau::tableau()
    : Form("tableau")
{
}

tableau& tableauForm()
{
    static tableau form;
    return form;
}

void tableau::Form_Load()
{
    const state::ScreenState& ecran = state::ecran;
    setFullScreen();
    setBackColor(ecran.bleumarine);
    setForeColor(ecran.jaune);
    setScale(columns, rows);
    setFontName("courier new");
    setFontSize(ecran.taillespolice(8));
    m_first = 1;
    Form_Paint();
}

int tableau::listLength() const
{
    const state::MaintenanceFichier& m = state::maintenancefichier;
    return m.toutlefichier == "O" ? state::fichierjoueurs.nbjoueurs : m.nbselection;
}

int tableau::playerAt(int position) const
{
    const state::MaintenanceFichier& m = state::maintenancefichier;
    // Positions past the end give 0, which drawRow takes as an empty row, so a list shorter than
    // the screen needs no special case.
    if (position < 1 || position > listLength()) {
        return 0;
    }
    return m.toutlefichier == "O" ? state::fichierjoueurs.indexalpha(position) : m.selection(position);
}

void tableau::Form_Paint()
{
    cls();
    const state::ScreenState& ecran = state::ecran;
    for (int r = 1; r < rows; ++r) {
        line(0, r, columns, r, ecran.jaune);
    }
    for (double x : rules) {
        line(x, 0, x, rows, ecran.jaune);
    }
    for (int r = 1; r <= rows; ++r) {
        drawRow(r, playerAt(m_first + r - 1));
    }
}

// Players outside the name range leave their row empty.
void tableau::drawRow(int r, int player)
{
    if (player == 0) {
        return;
    }
    const state::MaintenanceFichier& m = state::maintenancefichier;
    state::JoueurCourant& j = state::joueurcourant;
    j.numjoueur = player;
    lesfichiers::litjoueur();
    // The upper bound is tested on the upper-cased name, as lower-case letters sort after "ZZ" by
    // bytes. Whole texts are compared: with nomfin MARTIN, MARTINEZ stays out.
    if (basic::compareBytes(j.nomjoueur, m.nomdebut) < 0
        || basic::compareBytes(basic::ucase(j.nomjoueur), m.nomfin) > 0) {
        return;
    }
    maintfi::lectadd();
    const state::AdresseCourante& a = state::adressecourante;
    const double y = r - 1 + textDrop;
    printAt(margin, y, j.civilite + " " + j.nomjoueur);
    const std::string cells[] = {j.numlicence, a.adresse, a.ville, a.codepostal, a.telephone, a.lettresattributs};
    for (std::size_t c = 0; c < std::size(cells); ++c) {
        // The name fills the first cell, so cells[c] starts at rule c: the licence at 24.2, the
        // attribute letters at 101.2.
        printAt(rules[c] + margin, y, cells[c]);
    }
}

void tableau::Form_KeyDown(int& KeyCode, int)
{
    switch (KeyCode) {
    case ui::key::Escape:
        unload();
        return;
    case ui::key::PageUp:
        m_first -= rows;
        break;
    case ui::key::PageDown:
        // A step may overshoot; the clamp below brings it back: with 75 players 31 + 30 = 61
        // becomes 46, and with 12 players the limit of -17 is raised to 1.
        m_first += rows;
        break;
    case ui::key::Up:
        --m_first;
        break;
    case ui::key::Down:
        ++m_first;
        break;
    default:
        return;
    }
    // The last page ends on the list's last player.
    m_first = std::max(std::min(m_first, listLength() - rows + 1), 1);
    Form_Paint();
}

void tableau::Form_MouseDown(int Button, int, double, double)
{
    if (Button == ui::button::Right) {
        unload();
    }
}
