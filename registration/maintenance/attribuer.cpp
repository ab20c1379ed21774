/*
 * Shows the club's players as a list scrolling around a fixed cursor row, and turns input into
 * edits of the player on that row. Keys, button clicks and the wheel pass through saisie_KeyDown,
 * which records the box and shift state and then moves, marks, deletes or collects letters in the
 * shared state::echangejoueur.saisie. affichage first writes those letters to the player, then
 * redraws; drawList refills m_joueursaffiches, where currentPlayer looks up its answer. Until that
 * redraw currentPlayer still names the old row, so a typed date has to be stored before the cursor
 * moves.
 */
#include "registration/maintenance/attribuer.h"

#include "registration/maintenance/payments.h"
#include "registration/expertrows.h"
#include "registration/playerindex.h"

#include "core/players/addressfile.h"
#include "core/players/clubfile.h"
#include "core/players/namelookup.h"
#include "core/players/playerstate.h"
#include "core/prompt/entrees.h"
#include "core/prompt/screenstate.h"
#include "core/reports/reportfailure.h"
#include "core/session/dates.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"

namespace {

namespace ui = platform::ui;
namespace basic = platform::basic;
namespace key = platform::ui::key;

constexpr int rows = 25;
// This row shows index position m_cursor, which leaves 11 rows of earlier names above it and 13
// rows of later names below it.
constexpr int cursorRow = 12;
// The screen is 216 units high and is divided into 28 rows of about 7.71 units. Row 12 therefore
// starts near 92.6, inside the band that drawList highlights from 92 to 100.
constexpr double rowHeight = 216.0 / 28.0;
constexpr double legendX = 198;
constexpr int attributeBox = 0;
constexpr int dateBox = 1;
// Deletion mark stored in marquesjoueurs; toggleMark leaves any other non-zero value there as it
// is.
constexpr int marked = 500;

constexpr char clearAllQuestion[] = "EFFACEMENT DE TOUS LES TYPES D'INSCRIPTION";
constexpr char badDateText[] = "DATE DE PAIEMENT NON VALIDE : ENTRER jj/mm/aa";
constexpr char nothingMarkedText[] = "AUCUN JOUEUR N'EST MARQUE POUR LA SUPPRESSION";

double rowTop(int row)
{
    return row * rowHeight;
}

// The question asked before the marked players are deleted.
std::string deletionQuestion(int count, int withPoints)
{
    // With count 3 and withPoints 1 the text reads "SUPPRESSION DE 3 JOUEURS MARQUES", then the
    // warning in its singular form, then the request to confirm. The warning line is left out when
    // withPoints is 0.
    std::string text
        = "SUPPRESSION DE " + basic::trim(basic::str(count)) + (count > 1 ? " JOUEURS MARQUES" : " JOUEUR MARQUE");
    if (withPoints > 0) {
        text += "\r\nATTENTION : " + basic::trim(basic::str(withPoints))
            + (withPoints > 1 ? " D'ENTRE EUX ONT ENCORE DES POINTS D'EXPERT"
                              : " D'ENTRE EUX A ENCORE DES POINTS D'EXPERT");
    }
    return text + "\r\nCONFIRMEZ-VOUS LA SUPPRESSION ?";
}

// A failed write is shown to the user but not returned, so callers carry on; clearAllAttributes
// goes on to the next player.
void writeAttributeByte(int player, int bits)
{
    if (const platform::Status s = maintfi::writeAttributeBits(player, bits); !s) {
        divers::reportFailure("ATTRIBUTS NON ENREGISTRES", s.error());
    }
}

} // namespace

attribuer::attribuer()
    : Form("attribuer")
{
}

attribuer& attribuerForm()
{
    // One instance serves every opening of the screen, so its members keep their old values until
    // Form_Load resets them.
    static attribuer form;
    return form;
}

void attribuer::Form_Load()
{
    const state::ScreenState& ecran = state::ecran;
    setFullScreen();
    setBackColor(ecran.bleumarine);
    setForeColor(ecran.jaune);
    setScale(286, 216);
    setFontName("courier new");
    setFontSize(ecran.taillespolice(8));
    m_joueursaffiches.redim(30);
    m_cursor = 0;
    m_lastBox = attributeBox;
    m_lastShift = 0;
    // The buffer is shared with other screens. Text left in it would be taken by the affichage
    // call below as attribute letters, since m_lastBox and m_lastShift are set here to the values
    // that allow a write.
    state::echangejoueur.saisie.clear();

    maintfi::openPaymentFile();
    const state::FichierJoueurs& f = state::fichierjoueurs;
    const std::string& session = state::datesseance.dateseance;
    // Indexed directly by club number, hence one extra slot for the unused 0. Lateness is worked
    // out once here and refreshed by validatePayment, so a redraw does not compute it again for
    // each row.
    m_retardpaiement.assign(static_cast<std::size_t>(f.nbjoueurs) + 1, 0);
    for (int n = 1; n <= f.nbjoueurs; ++n) {
        m_retardpaiement[static_cast<std::size_t>(n)] = maintfi::paymentOverdue(maintfi::readPayment(n), session);
    }

    const double boxLeft[] = {197, 235};
    const double boxWidth[] = {30, 45};
    for (int i = 0; i < 2; ++i) {
        ui::TextBox& box = addTextBox();
        box.move(boxLeft[i], rowTop(cursorRow) - 0.5, boxWidth[i], rowHeight + 1);
        box.setFontName("courier new");
        box.setFontSize(ecran.taillespolice(8));
        // Five attribute letters at most, and eight characters for a date such as 05/03/24.
        box.setMaxLength(i == attributeBox ? 5 : 8);
        box.onKeyDown = [this, i](int& KeyCode, int Shift) { saisie_KeyDown(i, KeyCode, Shift); };
        m_saisie[static_cast<std::size_t>(i)] = &box;
    }
    // Slot 0 is a filler, so that buttons 1 to 4 share their numbers with m_command and with the
    // key table in Command1_Click.
    const char* arrows[] = {"", "\xE1", "\xE1\xE1", "\xE2", "\xE2\xE2"};
    for (int i = 1; i <= 4; ++i) {
        ui::Label& button = addLabel();
        button.move(legendX + (i - 1) * 21, 196, 18, 12);
        button.setAlignment(ui::Alignment::Center);
        button.setFontName("wingdings");
        button.setFontSize(ecran.taillespolice(10));
        button.setBackColor(ecran.bleumarine);
        button.setForeColor(ecran.jaune);
        button.setCaption(arrows[i]);
        button.onClick = [this, i] { Command1_Click(i); };
        button.onMouseMove = [this, i](int, int, double, double) { Command1_MouseMove(i); };
        m_command[static_cast<std::size_t>(i)] = &button;
    }
    setFocus(*m_saisie[attributeBox]);
    affichage();
}

int attribuer::currentPlayer() const
{
    return m_joueursaffiches(cursorRow);
}

void attribuer::affichage()
{
    // The whole set of letters typed since the cursor came to the row
    // replaces the player's attributes; other letters are ignored.
    const int p = currentPlayer();
    state::AdresseCourante& a = state::adressecourante;
    // Letters are applied only when the last key came from the attribute box without Shift and the
    // cursor row holds a player. Other methods set m_lastShift to Shift before calling here when
    // they want a redraw with no write.
    if (m_lastBox == attributeBox && (m_lastShift & ui::shift::Shift) == 0 && p > 0) {
        a.lettresattributs = basic::ucase(basic::trim(state::echangejoueur.saisie));
        maintfi::lettresattrib();
        state::joueurcourant.numjoueur = p;
        maintfi::attriblettres();
        // An empty set is not written, so erasing the last typed letter with Backspace leaves the
        // stored byte as it was. Clearing it takes ALT+X or ALT+Z, which write 0 directly.
        if (!a.lettresattributs.empty()) {
            writeAttributeByte(p, a.bitsattributs);
        }
    }
    cls();
    drawList();
    info();
}

void attribuer::drawList()
{
    const state::ScreenState& ecran = state::ecran;
    fillBox(0, 0, 192, 204, ecran.bleumarine);
    fillBox(0, 92, 195, 100, ecran.vertfonce);
    box(0, 92, 195, 100, ecran.bleuclair);
    const state::FichierJoueurs& f = state::fichierjoueurs;
    for (int r = 1; r <= rows; ++r) {
        // With m_cursor at 0, row 12 gives position 0 and stays empty while row 13 shows the first
        // player. With m_cursor at 20, rows 1 to 25 show positions 9 to 33.
        const int position = m_cursor + r - cursorRow;
        const int player = position >= 1 && position <= f.nbjoueurs ? f.indexalpha(position) : 0;
        // Stored for empty rows too: the 0 is what tells currentPlayer's callers that there is
        // nobody to edit.
        m_joueursaffiches(r) = player;
        if (player > 0) {
            drawRow(r, player);
        }
    }
}

void attribuer::drawRow(int r, int player)
{
    const state::ScreenState& ecran = state::ecran;
    state::JoueurCourant& j = state::joueurcourant;
    // The number is set first because lectadd and litjoueur take no argument and work on the
    // shared current player. Drawing the list therefore leaves the last row drawn as the current
    // player, which is why affichage sets numjoueur again before using it.
    j.numjoueur = player;
    maintfi::lectadd();
    lesfichiers::litjoueur();
    const std::string payment = maintfi::readPayment(player);
    const double y = rowTop(r);
    const state::Couleur colour = state::fichierjoueurs.marquesjoueurs(player) == marked ? ecran.rouge : ecran.jaune;
    setForeColor(colour);
    printAt(4, y, basic::formatNumber(player, "0000"));
    printAt(22, y, "M" + basic::right(j.civilite, 1) + " ");
    printAt(30.2, y, j.nomjoueur);
    printAt(104, y, j.numlicence);
    // The strength is held as a character code: code 35 prints as 35, and 100 or more prints as
    // SN.
    const int strength = basic::asc(j.ivjoueur);
    setForeColor(j.abonne == "O" ? ecran.rouge : colour);
    printAt(129, y, strength > 99 ? " SN" : " " + basic::formatNumber(strength, "00"));
    setForeColor(ecran.jaune);
    printAt(143, y, state::adressecourante.lettresattributs);
    // The size is checked because the table was sized when the screen opened, while the number of
    // players can change afterwards.
    const bool late = static_cast<std::size_t>(player) < m_retardpaiement.size()
        && m_retardpaiement[static_cast<std::size_t>(player)] == 1;
    setForeColor(late ? ecran.rouge : ecran.jaune);
    printAt(164, y, payment);
    setForeColor(ecran.jaune);
}

void attribuer::info()
{
    using platform::basic::cp1252;
    const state::ScreenState& ecran = state::ecran;
    // Column heads in red boxes above the attribute and payment columns.
    setFontSize(ecran.taillespolice(6));
    fillBox(142, 0.5, 159, 7.5, ecran.rouge);
    // The width is measured after the font size was set to 6, so that the red box fits the heading
    // as it is printed.
    fillBox(162, 0.5, 162 + textWidth("Paiement le:") + 2, 7.5, ecran.rouge);
    setForeColor(ecran.jaune);
    printAt(143, 1.5, "FCARD");
    printAt(163, 1.5, "Paiement le:");
    const std::string example = "   ex:  " + maintfi::shortDate(state::datesseance.dateseance);
    const std::string above[] = {
        basic::ucase("entrer Majuscule + le debut du nom"),
        "",
        " F : Licence F.F.B.",
        " C : Licence club",
        " A : Association",
        " R : le BRIDGEUR",
        " D : Divers",
        "",
        " Date:  jour/mois/an",
        example,
    };
    double y = 4;
    for (const std::string& line : above) {
        printAt(legendX, y, line);
        y += 7;
    }
    const std::string below[] = {
        "Suppr: Suppression",     "F9   : Supp.auto des ", " absents pendant 2 ans.",
        " Un 2e appui annule",    " ces commande.",        "ALT+S pour confirmer.",
        "ALT+X Supp. 1 attribut", "ALT+Z Supprime tous",   "      les attributs.",
    };
    y = 106;
    for (const std::string& line : below) {
        printAt(legendX, y, line);
        y += 7;
    }
    // Back to the list's size, since the next drawList prints with whatever font size it finds.
    setFontSize(ecran.taillespolice(8));
}

void attribuer::saisie_KeyDown(int index, int& KeyCode, int Shift)
{
    // Recorded before anything else because affichage, reached from most branches below, uses both
    // to decide whether to write the typed letters.
    m_lastBox = index;
    m_lastShift = Shift;
    const bool alt = (Shift & ui::shift::Alt) != 0;
    if (alt && (KeyCode == 'S' || KeyCode == 'X' || KeyCode == 'Z')) {
        // The date belongs to the player on the cursor row, so it is stored before a command runs
        // and the boxes are emptied. A refused date cancels the command.
        if (!validatePayment()) {
            KeyCode = 0;
            return;
        }
        if (KeyCode == 'S') {
            deleteMarked();
        } else if (KeyCode == 'X') {
            clearAttributes(currentPlayer());
        } else {
            clearAllAttributes();
        }
        KeyCode = 0;
        afterMove();
        return;
    }
    // Letters with Alt held, other than S, X and Z, fall through to the switch and do nothing
    // there.
    if (((KeyCode >= 'A' && KeyCode <= 'Z') || KeyCode == key::Space) && !alt) {
        typeLetter(index, KeyCode, Shift);
        return;
    }
    switch (KeyCode) {
    case key::Backspace: {
        std::string& typed = state::echangejoueur.saisie;
        // Keeps the buffer in step with the box, which removes its own last character because
        // KeyCode is left as it is. Going from "FC" to "F" writes F alone.
        if (!typed.empty() && index == attributeBox) {
            typed.pop_back();
            affichage();
        }
        return;
    }
    case key::PageDown:
    case key::PageUp:
    case key::Up:
    case key::Down:
    case key::Enter:
        // Must precede moveCursor and the redraw, while currentPlayer still gives the row the date
        // was typed for. Enter moves nothing: it stores the date and empties the boxes.
        if (!validatePayment()) {
            KeyCode = 0;
            return;
        }
        moveCursor(KeyCode);
        KeyCode = 0;
        afterMove();
        return;
    case key::Delete:
        toggleMark();
        KeyCode = 0;
        return;
    // Function key codes follow one another, so this is F9.
    case key::F1 + 8:
        markAbsentPlayers();
        return;
    case key::F4:
        openNationalBrowser();
        return;
    case key::Escape:
        leave();
        return;
    default:
        return;
    }
}

// A letter typed in the attribute box: with Shift it searches the name,
// without it the letters become the player's attributes.
void attribuer::typeLetter(int index, int KeyCode, int Shift)
{
    if (index != attributeBox) {
        return; // the date box takes the character by itself
    }
    const bool search = (Shift & ui::shift::Shift) != 0;
    // The search moves the cursor: a date typed for this row goes to this
    // row first, and the box is emptied so it follows no other player.
    if (search) {
        if (!validatePayment()) {
            return;
        }
        m_saisie[dateBox]->setText("");
    }
    std::string& typed = state::echangejoueur.saisie;
    // Key codes A to Z and space equal their character codes, so the letter is added as a capital.
    typed += static_cast<char>(KeyCode);
    if (search) {
        state::recherchenom.fichierchoisi = "fil";
        state::recherchenom.decalageliste = 0;
        lesfichiers::dicho();
        // The cursor goes to the position dicho left in premiereligne. Shift is still in
        // m_lastShift, so the redraw below does not write the search letters as attributes.
        m_cursor = state::recherchenom.premiereligne;
    }
    affichage();
}

bool attribuer::moveCursor(int KeyCode)
{
    const int n = state::fichierjoueurs.nbjoueurs;
    switch (KeyCode) {
    case key::PageDown:
        // The bottom row shows position m_cursor + 13, so paging stops once the last player is
        // visible. With 100 players, 86 goes to 111 and is cut to 101 below, while 87 stays.
        if (m_cursor < n - 13) {
            m_cursor += rows;
        }
        break;
    case key::PageUp:
        m_cursor -= rows;
        break;
    case key::Up:
        --m_cursor;
        break;
    case key::Down:
        ++m_cursor;
        break;
    default:
        break;
    }
    // The range is 0 to n + 1: both ends put an empty row under the cursor, just before the first
    // player or just after the last.
    if (m_cursor < 0) {
        m_cursor = 0;
    }
    if (m_cursor > n + 1) {
        m_cursor = n + 1;
    }
    return true;
}

// The date typed for the player on the cursor row is stored when the row is
// left, and only a real dd/mm/yy date; false (the row kept) when it is not.
bool attribuer::validatePayment()
{
    const std::string typed = basic::trim(m_saisie[dateBox]->text());
    const int p = currentPlayer();
    // An empty box means no change, not an erased payment; the date on file stays.
    if (typed.empty() || p == 0) {
        return true;
    }
    if (!maintfi::validPaymentDate(typed)) {
        ui::msgBox(badDateText, ui::msgbox::Exclamation);
        setFocus(*m_saisie[dateBox]);
        return false;
    }
    maintfi::writePayment(p, typed);
    if (static_cast<std::size_t>(p) < m_retardpaiement.size()) {
        m_retardpaiement[static_cast<std::size_t>(p)] = maintfi::paymentOverdue(typed, state::datesseance.dateseance);
    }
    return true;
}

void attribuer::afterMove()
{
    m_saisie[attributeBox]->setText("");
    m_saisie[dateBox]->setText("");
    setFocus(*m_saisie[attributeBox]);
    state::echangejoueur.saisie.clear();
    m_lastBox = attributeBox;
    m_lastShift = ui::shift::Shift; // nothing typed to apply
    affichage();
}

void attribuer::toggleMark()
{
    const int p = currentPlayer();
    if (p == 0) {
        return;
    }
    int& mark = state::fichierjoueurs.marquesjoueurs(p);
    // Works as a switch between 0 and 500, through a reference into the shared table. A player
    // carrying another value keeps it.
    if (mark == 0 || mark == marked) {
        mark = mark == marked ? 0 : marked;
    }
    m_lastShift = ui::shift::Shift;
    affichage();
}

void attribuer::clearAttributes(int player)
{
    if (player > 0) {
        writeAttributeByte(player, 0);
    }
}

void attribuer::clearAllAttributes()
{
    if (ui::msgBox(clearAllQuestion, ui::msgbox::YesNo | ui::msgbox::Question) != ui::answer::Yes) {
        return;
    }
    for (int n = 1; n <= state::fichierjoueurs.nbjoueurs; ++n) {
        writeAttributeByte(n, 0);
    }
}

// Deleting frees the club numbers for new players, so the director is told
// how many go and whether any still has expert points under his number.
void attribuer::deleteMarked()
{
    const state::FichierJoueurs& f = state::fichierjoueurs;
    const std::vector<bool> withRows = maintfi::playersWithPointsRows();
    int count = 0;
    int withPoints = 0;
    for (int n = 1; n <= f.nbjoueurs; ++n) {
        if (f.marquesjoueurs(n) == marked) {
            ++count;
            // Adds 1 for a marked player who still has rows; a number beyond the end of withRows
            // counts as having none.
            withPoints += static_cast<std::size_t>(n) < withRows.size() && withRows[static_cast<std::size_t>(n)];
        }
    }
    if (count == 0) {
        ui::msgBox(nothingMarkedText, ui::msgbox::Exclamation);
        return;
    }
    const std::string question = deletionQuestion(count, withPoints);
    // Any other answer leaves the marks in place, so the choice can be corrected and confirmed
    // later.
    if (ui::msgBox(question, ui::msgbox::YesNo | ui::msgbox::Question) == ui::answer::Yes) {
        maintfi::suppjoueurs();
    }
}

void attribuer::markAbsentPlayers()
{
    std::string action = "sup2ans";
    maintfi::majexpe(action);
    // saisie_KeyDown has just stored the shift state of the F9 press; without this the redraw
    // would write the typed letters once more.
    m_lastShift = ui::shift::Shift;
    affichage();
}

void attribuer::openNationalBrowser()
{
    // The boxes go away with unload, so the date is stored first, and a refused one keeps this
    // screen open.
    if (!validatePayment()) {
        return;
    }
    unload();
    state::recherchenom.fichierchoisi = "fic";
    entrees::visfich();
}

// A date typed and not yet stored is stored on the way out; a wrong one is
// told and keeps the screen open, so nothing typed goes without a word.
void attribuer::leave()
{
    if (!validatePayment()) {
        return;
    }
    state::recherchenom.fichierchoisi = "fil";
    unload();
}

void attribuer::Command1_Click(int index)
{
    static constexpr int keys[] = {0, key::Up, key::PageUp, key::Down, key::PageDown};
    // A variable is needed because saisie_KeyDown takes the key by reference and sets it to 0.
    // Going through it gives a click the same date check as the key.
    int code = keys[index];
    saisie_KeyDown(attributeBox, code, 0);
}

void attribuer::Command1_MouseMove(int index)
{
    // All four are repainted, so the button lit before goes dark when the pointer reaches another.
    for (int i = 1; i <= 4; ++i) {
        m_command[static_cast<std::size_t>(i)]->setBackColor(i == index ? state::ecran.bleuclair
                                                                        : state::ecran.bleumarine);
    }
}

void attribuer::Form_MouseDown(int Button, int, double, double)
{
    if (Button == ui::button::Right) {
        leave();
    }
}

void attribuer::Form_MouseWheel(int Direction)
{
    int code = Direction > 0 ? key::Down : key::Up;
    saisie_KeyDown(attributeBox, code, 0);
}
