/*
 * Shows the club or national player file page by page and turns a key or click into a scroll, a
 * name search or a pick. The shared premiereligne is the first line shown and fichierchoisi the
 * file; nbfiche must follow fichierchoisi, since it bounds both drawing and picking. Most keys
 * change this state and then draw through affichage, which hands over to affichfil or affichfic. A
 * pick leads to registerPlayer or to an import into the club file, and the outcome is left in
 * navigationfichier for the opener.
 */
#include "registration/visfich.h"

#include "core/players/clubfile.h"
#include "core/players/namelookup.h"
#include "core/players/nationalfile.h"
#include "core/players/playerstate.h"
#include "core/prompt/screenstate.h"
#include "core/session/sectionstate.h"
#include "registration/identification.h"
#include "registration/licences.h"
#include "registration/nationalpick.h"
#include "registration/registrationtables.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace state {

// The opener sets depuisinscription or depuismaintenance to 1 beforehand; with neither set, pick
// does nothing.
NavigationFichier navigationfichier;

} // namespace state

namespace {

namespace ui = platform::ui;
namespace key = platform::ui::key;
using namespace platform::basic::literals;

constexpr int linesPerPage = 25;
// Half of the 286-unit width: it places the separator and the buttons, and decides which half a
// click falls in.
constexpr double middle = 143;
constexpr ui::Colour blanc = 0xFFFFFF;

std::string digits(double value, int width)
{
    // The number is padded with zeros to the width and loses any fraction: 7 on 4 digits gives
    // "0007".
    char text[16];
    std::snprintf(text, sizeof text, "%0*lld", width, static_cast<long long>(value));
    return text;
}

// The strength index of a character code: 2 digits, "SN" above 99.
std::string clubStrength(char strength)
{
    // The cast keeps codes above 127 positive where char is signed; otherwise they would miss the
    // "SN" case.
    const int code = static_cast<unsigned char>(strength);
    return code > 99 ? "SN" : digits(code, 2);
}

std::string nationalStrength(char strength)
{
    const int code = static_cast<unsigned char>(strength);
    // The leading blanks part the index from the licence, as both are printed as one text.
    return code > 99 ? " SN" : "  " + digits(code, 2);
}

std::string civility(char letter)
{
    return "M" + std::string(1, letter) + " ";
}

std::string& prefix()
{
    // A reference to the shared text, so adding or removing a letter here changes what the other
    // code reads.
    return state::echangejoueur.saisie;
}

} // namespace

visfich::visfich()
    : Form("visfich")
{
}

visfich& visfichForm()
{
    // Built on the first call and kept until the program ends, so members hold their values from
    // one opening to the next unless reset.
    static visfich form;
    return form;
}

void visfich::Form_Load()
{
    const state::ScreenState& ecran = state::ecran;
    setFullScreen();
    setBackColor(ecran.vertfonce);
    setForeColor(blanc);
    setFontName("courier new");
    setFontSize(ecran.taillespolice(10));
    setFontBold(false);
    setScale(286, 216);
    setKeyPreview(true);
    // The height is cut into 28 rows: the title takes row 0, the page rows 1 to 25, and the rest
    // is left to the prompt and the buttons.
    hauteurligne = 216.0 / 28;

    for (int i = 0; i <= 4; ++i) {
        ui::Button& button = addButton();
        // The last one stops at the screen's edge.
        const double left = middle + 38.4 * (i - 1);
        // Button 4 starts at 143 + 38.4 x 3 = 258.2, which leaves 27.8 units instead of 35.8.
        // Button 0 stays hidden and only keeps the indexes in line with the steps of
        // Command1_Click.
        button.move(left, 206, std::min(35.8, 286 - left), 10);
        button.setFontName("wingdings");
        button.setFontSize(ecran.taillespolice(12));
        button.setFontBold(true);
        button.setBackColor(ecran.vertpale);
        button.setEnabled(false);
        const char up = static_cast<char>(225);
        const char down = static_cast<char>(226);
        const std::string captions[] = {"", {up}, {up, up}, {down}, {down, down}};
        button.setCaption(captions[i]);
        button.setVisible(i > 0);
        button.onClick = [this, i] { Command1_Click(i); };
        Command1[static_cast<std::size_t>(i)] = &button;
    }

    state::recherchenom.decalageliste = 0;
    lignecourante = 0;
    nbfiche = state::fichierjoueurs.nbfic;
    // Only the club file restarts at the top. For the national file the premiereligne set before
    // opening is kept.
    if (state::recherchenom.fichierchoisi == "fil") {
        state::recherchenom.premiereligne = 0;
        nbfiche = state::fichierjoueurs.nbjoueurs;
    }
    affichage();
}

void visfich::info()
{
    const state::ScreenState& ecran = state::ecran;
    const bool club = state::recherchenom.fichierchoisi == "fil";
    setLineWidth(1);
    line(middle, club ? 0 : 17, middle, 205, ecran.bleuclair);
    line(0, 206, 286, 206, blanc);
    setFontSize(ecran.taillespolice(12));
    setForeColor(blanc);
    printAt(7.2, 207, "Entrer les premieres lettres ");
    // The page lines are printed after this call and rely on size 10 being restored.
    setFontSize(ecran.taillespolice(10));
}

void visfich::affichage()
{
    cls();
    const bool club = state::recherchenom.fichierchoisi == "fil";
    if (club) {
        affichfil();
    } else {
        affichfic();
    }
    const std::string file = club ? " FICHIER DU CLUB" : " FIHIER NATIONNAL";
    titre = file;
    std::string shown;
    // An empty prefix or a single space is not shown; a longer text beginning with a space is.
    if (prefix() > " ") {
        shown = "Début de nom:   "_cp1252 + prefix();
        titre += std::string(66, ' ') + shown;
    }
    // The title sits above the first line; the prefix at its right end.
    setForeColor(state::ecran.jaunepale);
    printAt(1, 0, file);
    if (!shown.empty()) {
        // Measuring the text first makes it end at 285, whatever its length.
        printAt(285 - textWidth(shown), 0, shown);
    }
    setForeColor(blanc);
}

void visfich::affichfil()
{
    state::RechercheNom& r = state::recherchenom;
    info();
    // The corrected value goes back to the shared state, so that pick counts from the line really
    // shown. Scrolling up or changing file can leave 0 or less here.
    if (r.premiereligne < 1) {
        r.premiereligne = 1;
    }
    setForeColor(blanc);
    for (int n = r.premiereligne; n <= nbfiche; ++n) {
        ++lignecourante;
        const double y = lignecourante * hauteurligne;
        const lesfichiers::PlayerRecord left = lesfichiers::readPlayerRecord(n);
        // The left half shows record n itself, the right half the record that indexalpha puts in
        // place n, so one line usually shows two different players.
        const int alpha = state::fichierjoueurs.indexalpha(n);
        const lesfichiers::PlayerRecord right = lesfichiers::readPlayerRecord(alpha);
        printAt(4, y, digits(n, 4));
        printAt(21, y, civility(left.civilityLetter));
        printAt(32, y, left.name);
        printAt(103, y, left.licence);
        printAt(132, y, clubStrength(left.strength));
        printAt(146, y, digits(alpha, 4));
        printAt(163, y, civility(right.civilityLetter));
        printAt(175, y, right.name);
        printAt(246, y, right.licence);
        printAt(275, y, clubStrength(right.strength));
        if (lignecourante == linesPerPage) {
            break;
        }
    }
    // The next drawing counts on from this value, so it must return to 0.
    lignecourante = 0;
}

void visfich::affichfic()
{
    state::RechercheNom& r = state::recherchenom;
    const state::ScreenState& ecran = state::ecran;
    info();
    if (r.premiereligne < 1) {
        r.premiereligne = 1;
    }
    for (int n = r.premiereligne; n <= nbfiche; ++n) {
        ++lignecourante;
        const double y = lignecourante * hauteurligne;
        // One national record holds both halves of the line: the first person for the left, the
        // second for the right.
        const auto [first, second] = lesfichiers::decodeNationalRecord(lesfichiers::nationalFile().record(n));
        setForeColor(blanc);
        printAt(3.6, y, civility(first.civilityLetter));
        printAt(14.3, y, first.name);
        printAt(86.3, y, first.licence + nationalStrength(first.strength));
        printAt(161, y, civility(second.civilityLetter));
        printAt(171.6, y, second.name);
        printAt(243, y, second.licence + nationalStrength(second.strength));
        if (lignecourante == 1) {
            // The line Insere picks.
            setForeColor(ecran.jaunepale);
            printAt(132, y, "INSER ");
            setFontName("wingdings");
            print(std::string(1, static_cast<char>(232)));
            // The following lines use the form's current font, so the text font must be back
            // before the loop goes on.
            setFontName("courier new");
        }
        if (lignecourante == linesPerPage) {
            break;
        }
    }
    setForeColor(blanc);
    lignecourante = 0;
}

void visfich::endRule()
{
    state::RechercheNom& r = state::recherchenom;
    // In a file of 100 lines a first line of 95 is brought back to 90.
    if (r.premiereligne > nbfiche - 10) {
        r.premiereligne = static_cast<int>(nbfiche - 10);
        return;
    }
    prefix().clear();
    affichage();
}

void visfich::Form_KeyDown(int& KeyCode, int Shift)
{
    state::RechercheNom& r = state::recherchenom;
    const bool alt = (Shift & ui::shift::Alt) != 0;
    const int code = KeyCode;
    // The key is copied, then zeroed for the caller through the reference, so it counts as handled
    // here even when no case matches.
    KeyCode = 0;
    // Letters with Alt go on to the switch. The new letter must be in the prefix before dicho
    // searches, and the page is drawn last to show the place found.
    if ((code >= 'A' && code <= 'Z' && !alt) || code == key::Space) {
        prefix() += static_cast<char>(code);
        lesfichiers::dicho();
        affichage();
        return;
    }
    switch (code) {
    case key::Backspace:
        // pop_back on an empty string is undefined, hence the test. The page is redrawn without a
        // new search, so the first line stays where it was.
        if (!prefix().empty()) {
            prefix().pop_back();
            affichage();
        }
        break;
    case key::Delete:
        prefix().clear();
        affichage();
        break;
    case key::F5:
        r.fichierchoisi = "fil";
        nbfiche = state::fichierjoueurs.nbjoueurs;
        r.premiereligne = 0;
        affichage();
        break;
    case key::F4:
        r.fichierchoisi = "fic";
        nbfiche = state::fichierjoueurs.nbfic;
        r.premiereligne = 0;
        affichage();
        break;
    case key::PageDown:
        if (r.premiereligne > nbfiche - linesPerPage) {
            break;
        }
        r.premiereligne += linesPerPage;
        endRule();
        break;
    case key::PageUp:
        r.premiereligne -= linesPerPage;
        endRule();
        break;
    case key::Up:
        r.premiereligne -= 1;
        endRule();
        break;
    case key::Down:
        r.premiereligne += 1;
        endRule();
        break;
    case key::Enter:
        endRule();
        break;
    case 'S':
    case 'X':
    case 'Z':
        // Plain letters were added to the prefix above, so these cases are reached only with Alt.
        if (alt) {
            endRule();
        }
        break;
    case key::Escape:
        r.fichierchoisi = "fil";
        close();
        break;
    case key::Insert:
        pick();
        break;
    default:
        break;
    }
}

void visfich::Form_MouseDown(int Button, int, double X, double Y)
{
    if (Button == ui::button::Right) {
        state::recherchenom.fichierchoisi = "fil";
        close();
        return;
    }
    if (Button != ui::button::Left) {
        return;
    }
    // The half must be set before pick reads it, and it also holds for a later Insere.
    state::navigationfichier.moitie = X > middle ? 1 : 0;
    // Gives the line clicked, counted from 0: Y = 25 gives 16.8 / 7.7, cut to 2, the third line.
    ligneclic = static_cast<int>((Y - 8.2) / 7.7);
    pick();
}

void visfich::Form_MouseMove(int, int, double X, double Y)
{
    const state::ScreenState& ecran = state::ecran;
    for (int i = 1; i <= 4; ++i) {
        Command1[static_cast<std::size_t>(i)]->setEnabled(false);
        Command1[static_cast<std::size_t>(i)]->setBackColor(ecran.bleumarine);
    }
    if (Y > 200) {
        // Matches the pointer to a button: X = 190 gives 5 - 3 = 2, the button that starts at
        // 181.4. All four were disabled first, so at most one is enabled.
        const int i = static_cast<int>(X) / 36 - 3;
        if (i >= 1 && i <= 4) {
            Command1[static_cast<std::size_t>(i)]->setEnabled(true);
            Command1[static_cast<std::size_t>(i)]->setBackColor(ecran.bleuclair);
        }
    }
}

void visfich::Form_MouseWheel(int Direction)
{
    // A wheel step acts as one press of an arrow key. It needs a variable because Form_KeyDown
    // writes to its argument.
    int code = Direction > 0 ? key::Down : key::Up;
    Form_KeyDown(code, 0);
}

void visfich::Command1_Click(int index)
{
    static const int steps[] = {0, 1, 25, -1, -25};
    state::recherchenom.premiereligne += steps[index];
    // Draws directly without endRule, so the typed prefix stays, unlike with the arrow keys.
    affichage();
}

void visfich::pick()
{
    const state::NavigationFichier& from = state::navigationfichier;
    if (from.depuisinscription != 1 && from.depuismaintenance != 1) {
        return;
    }
    const int n = state::recherchenom.premiereligne + ligneclic;
    // Back to 0, so that a later Insere picks the first line shown and not the line of an old
    // click.
    ligneclic = 0;
    // A click below the last line of the file picks nobody.
    if (n < 1 || n > nbfiche) {
        return;
    }
    if (state::recherchenom.fichierchoisi == "fil") {
        // Mirrors affichfil: the right half goes through indexalpha, the left half is the record
        // number itself.
        const int record = from.moitie == 1 ? state::fichierjoueurs.indexalpha(n) : n;
        if (from.depuisinscription == 1) {
            registerPlayer(record);
            state::navigationfichier.depuisinscription = 0;
            close();
        }
        return;
    }

    const auto [first, second] = lesfichiers::decodeNationalRecord(lesfichiers::nationalFile().record(n));
    const lesfichiers::NationalPerson& person = from.moitie == 1 ? second : first;
    const double licence = platform::basic::val(person.licence);
    // A person without a licence must not match the club players without one.
    const int holder = licence > 0 ? inscriptionm::clubRecordWithLicence(licence) : 0;
    // The person is already in the club file, so that record is used and no second one is created.
    // From the maintenance menu nothing more is done.
    if (holder != 0) {
        if (from.depuisinscription == 1) {
            registerPlayer(holder);
            state::navigationfichier.depuisinscription = 0;
            close();
        }
        return;
    }
    const int record = lesfichiers::importNationalPerson(person);
    ui::beep();
    if (record < 1 || from.depuisinscription != 1) {
        return; // from the maintenance menu the browser stays for the next pick
    }
    registerPlayer(record);
    // The imported player is now a club record, so the choice returns to the club file.
    // retourvisfich tells the sheet that the browser closed after an import.
    state::recherchenom.fichierchoisi = "fil";
    state::navigationfichier.retourvisfich = 1;
    close();
}

void visfich::registerPlayer(int record)
{
    state::joueurcourant.numjoueur = record;
    // dejainscrit takes no argument, so the current player and the tables are set before it runs.
    inscriptionm::storeInSlot(record);
    inscriptionm::dejainscrit();
}

void visfich::close()
{
    unload();
}

namespace inscriptionm {

void montrevisfich()
{
    // The file must be chosen before the call, and the opener finds the outcome in
    // navigationfichier once the browser has closed.
    visfichForm().showModal();
}

} // namespace inscriptionm
