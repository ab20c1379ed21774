#include "points/entry/enrecor.h"

#include "points/accumulation/cellwriter.h"
#include "points/entry/gridrules.h"

#include "core/players/clubfile.h"
#include "core/players/namelookup.h"
#include "core/players/playerstate.h"
#include "core/prompt/screenstate.h"
#include "core/reports/help.h"
#include "core/reports/reportfailure.h"
#include "core/reports/screenprint.h"
#include "core/session/allornothing.h"
#include "core/session/dates.h"
#include "core/session/pointsrows.h"
#include "core/session/registrations.h"
#include "core/session/sectionstate.h"
#include "core/session/sessionfiles.h"
#include "registration/identification.h"
#include "registration/licences.h"
#include "registration/namebox.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/files/bytes.h"
#include "platform/files/fileops.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"

#include <optional>

namespace ui = platform::ui;
namespace key = platform::ui::key;
namespace b = platform::basic;
using namespace platform::basic::literals;

namespace {

using gestionpoints::gridLines;

constexpr const char* outOfRangeText = "VALEUR HORS LIMITES (-32768 A 32767)";
// The size index of every text of the grid: a line's boxes are 8 units high
// and 8.6 apart, and the text takes about two thirds of that, so that it
// stays legible down to a screen of 800 x 600 (about 11 pixels high there).
constexpr int gridFontIndex = 9;

// Rows of the grid: y of line i, 8.6 units apart from line 1 at 34.4.
double lineTop(int line)
{
    return (line + 3) * 8.6;
}

platform::basic::Array1<int>& inscrits()
{
    return state::tableinscrits.inscrits;
}

platform::basic::Array1<int>& points()
{
    return state::tableresultats.points;
}

int entryOf(const platform::basic::Array1<int>& array, int row)
{
    return row >= 0 && row <= array.upper() ? array(row) : 0;
}

void setEntry(platform::basic::Array1<int>& array, int row, int value)
{
    if (row >= 0 && row <= array.upper()) {
        array(row) = value;
    }
}

int nbpaires()
{
    return state::definitionsection.nbpaires;
}

bool isDigitKey(int code)
{
    return (code >= key::Digit0 && code <= key::Digit0 + 9) || (code >= key::Numpad0 && code <= key::Numpad0 + 9);
}

bool isLetterKey(int code)
{
    return code >= key::A && code <= key::A + 25;
}

// The keys that leave a row's box, validating what was typed in it.
bool isMoveKey(int code)
{
    return code == key::Tab || code == key::Enter || code == key::Down || code == key::PageUp || code == key::PageDown
        || code == key::Up;
}

// The kind code held by the cell the grid writes to, when it holds a
// tournament.
std::optional<int> storedKindCode(const std::string& basefichier, int slot, int position, int doublepas)
{
    const std::string name = lesfichiers::sessionFileName(basefichier, slot);
    if (!platform::files::exists(name)) {
        return std::nullopt;
    }
    const platform::Result<std::string> image = platform::files::readWholeFile(name);
    if (!image || platform::files::textAt(image.value(), lesfichiers::cellRow(position, 0, doublepas), 4) != "OKOK") {
        return std::nullopt;
    }
    return platform::files::int16At(image.value(), lesfichiers::cellRow(position, 3, doublepas));
}

} // namespace

enrecor::enrecor()
    : Form("enrecor")
{
}

enrecor& enrecorForm()
{
    static enrecor form;
    return form;
}

const std::string& enrecor::numberText(int line) const
{
    static const std::string none;
    return m_tx2[line] ? m_tx2[line]->text() : none;
}

const std::string& enrecor::pointsText(int line) const
{
    static const std::string none;
    return m_tx3[line] ? m_tx3[line]->text() : none;
}

const std::string& enrecor::playerText(int line) const
{
    static const std::string none;
    return m_joueur[line] ? m_joueur[line]->caption() : none;
}

bool enrecor::lineShown(int line) const
{
    return m_tx2[line] && m_tx2[line]->visible();
}

// --- Opening ---------------------------------------------------------------

void enrecor::Form_Load()
{
    setFullScreen();
    setScale(286, 216);
    setBackColor(state::ecran.bleumarine);
    m_numbering = 'C';
    m_page = 1;
    m_pageCount = 1;
    m_line = 1;
    m_column = pairsColumn;
    m_refreshing = false;
    m_numberEdited = false;
    m_pointsEdited = false;
    m_candidatesShown = false;
    m_chosenLetter.clear();

    // The cell the caller loaded the rows from.
    const int modepoints = state::lignespoints.modepoints;
    m_basefichier = modepoints == 0 ? lesfichiers::expertPointsKind : lesfichiers::challengeKind;
    m_doublepas = modepoints == 0 ? 1 : state::datesseance.doublepas;
    m_slot = state::seance.numseance;
    m_position = state::datesseance.posseance;
    // A recorded tournament keeps its kind code; a new one takes the one
    // its section would give it.
    const state::FichierSeance& f = state::fichierseance;
    const state::DefinitionSection& d = state::definitionsection;
    m_startCode = storedKindCode(m_basefichier, m_slot, m_position, m_doublepas)
                      .value_or(lesfichiers::pointsHeaderCode(d.lettremouvement, f.lettretype,
                                                              state::lignespoints.cumuldate, d.modeeo, f.codeseance));
    state::fichierseance.lettretype = gestionpoints::kindLetterOf(m_startCode);

    state::identification.moderecherche = 0;
    // A national pick also stores its player in the registration slot
    // placeinscrit: slot 0 is never saved.
    state::tablesinscription.placeinscrit = 0;
    makeControls();
    debutenre();
    focusBox(pairsColumn, 0);
}

void enrecor::Form_Unload()
{
    m_tx1 = nullptr;
    m_joueur.fill(nullptr);
    m_tx2.fill(nullptr);
    m_tx3.fill(nullptr);
    m_complet.fill(nullptr);
}

void enrecor::makeControls()
{
    const ui::FontChoice rowFont{"courier new", state::ecran.taillespolice(gridFontIndex), false, false,
                                 ui::charset::Windows};
    const ui::FontChoice arialFont{"arial", state::ecran.taillespolice(gridFontIndex), true, false,
                                   ui::charset::Windows};
    m_tx1 = &addTextBox();
    m_tx1->move(65, 11, 10, 10);
    m_tx1->setMaxLength(3);
    m_tx1->setFont(arialFont);
    m_tx1->setTabStop(false);
    m_tx1->onKeyDown = [this](int& KeyCode, int Shift) { pairsKeyDown(KeyCode, Shift); };
    m_tx1->onMouseDown = [this](int Button, int, double, double) { boxMouseDown(pairsColumn, 0, Button); };
    for (int i = 1; i <= gridLines; ++i) {
        ui::Label& label = addLabel();
        label.move(6, lineTop(i), 79, 8); // the column rule at 86 stays in sight
        label.setFont(rowFont);
        label.setBackColor(state::ecran.bleumarine);
        label.setForeColor(state::ecran.jaune);
        label.onMouseDown = [this](int Button, int, double, double) {
            if (Button == ui::button::Right) {
                save();
            }
        };
        m_joueur[i] = &label;

        ui::TextBox& number = addTextBox();
        number.move(89, lineTop(i), 31, 8);
        number.setMaxLength(7);
        ui::TextBox& value = addTextBox();
        value.move(123, lineTop(i), 20, 8);
        value.setMaxLength(6);
        for (ui::TextBox* box : {&number, &value}) {
            box->setFont(rowFont);
            box->setForeColor(state::ecran.noir);
            box->setBackColor(state::ecran.blanc);
            box->setTabStop(false);
            box->onKeyUp = [this](int& KeyCode, int) {
                if (KeyCode == key::PrintScreen) {
                    printecran();
                }
            };
        }
        number.onKeyDown = [this, i](int& KeyCode, int Shift) { numberKeyDown(i, KeyCode, Shift); };
        number.onChange = [this, i] { numberChanged(i); };
        number.onMouseDown = [this, i](int Button, int, double, double) { boxMouseDown(numberColumn, i, Button); };
        value.onKeyDown = [this, i](int& KeyCode, int Shift) { pointsKeyDown(i, KeyCode, Shift); };
        value.onMouseDown = [this, i](int Button, int, double, double) { boxMouseDown(pointsColumn, i, Button); };
        m_tx2[i] = &number;
        m_tx3[i] = &value;
    }
    m_tx1->onKeyUp = m_tx2[1]->onKeyUp;

    const char* const captions[2] = {"   Club/Complet($)", "        Club"};
    const double lefts[2] = {143.5, 212};
    for (int k = 0; k < 2; ++k) {
        ui::Label& label = addLabel();
        label.move(lefts[k], 200, 68, 10);
        label.setCaption(captions[k]);
        label.setFont(
            ui::FontChoice{"arial", state::ecran.taillespolice(gridFontIndex), true, false, ui::charset::Windows});
        label.setBackColor(state::ecran.vertpale);
        label.setForeColor(state::ecran.noir);
        label.onMouseDown = [this](int Button, int, double, double) {
            if (Button == ui::button::Right) {
                save();
            } else if (m_column != pairsColumn && lineShown(m_line)) {
                inscriptionm::typeScopeMark(*m_tx2[m_line]);
            }
        };
        m_complet[k] = &label;
    }
}

void enrecor::debutenre()
{
    m_refreshing = true;
    m_tx1->setText(nbpaires() > 0 ? std::to_string(nbpaires()) : "");
    m_refreshing = false;
    state::recherchenom.fichierchoisi = "fil";
    m_numbering = 'C';
    m_page = 1;
    affichlignes();
}

// --- Drawing ---------------------------------------------------------------

void enrecor::drawFixedParts()
{
    cls();
    affichbandeau();
    // The column rules.
    line(86, 31, 86, 210, state::ecran.vert);
    line(121, 31, 121, 210, state::ecran.vert);

    fillBox(144, 31, 280, 144, state::ecran.vertfonce);
    setFont(ui::FontChoice{"arial", state::ecran.taillespolice(gridFontIndex), true, false, ui::charset::Windows});
    setForeColor(state::ecran.blanc);
    const std::vector<std::string> help = gestionpoints::gridHelpLines(state::lignespoints.modepoints);
    for (std::size_t k = 0; k < help.size(); ++k) {
        printAt(147, 30 + 7.5 * static_cast<double>(k + 1), help[k]);
    }
    setForeColor(state::ecran.jaune);
    printAt(170, 160, "Entrée par début de nom"_cp1252);
    if (m_candidatesShown) {
        drawCandidatePanel();
    }
}

void enrecor::affichbandeau()
{
    fillBox(2, 6, 276, 17, state::ecran.noir);
    const double boxes[4][2] = {{6, 83}, {88, 117}, {122, 139}, {144, 280}};
    for (const auto& edges : boxes) {
        fillBox(edges[0], 10, edges[1], 21, state::ecran.jaune);
    }
    setFont(ui::FontChoice{"arial", state::ecran.taillespolice(gridFontIndex), true, false, ui::charset::Windows});
    setForeColor(state::ecran.noir);
    printAt(7, 12, "NB de PAIRES :");
    printAt(89, 12, m_numbering == 'F' ? "N°FEDE"_cp1252 : "N°CLUB"_cp1252);
    printAt(123, 12, state::lignespoints.modepoints == 0 ? "PEX" : "%PM");
    const int slot = state::seance.numseance;
    printAt(155, 12,
            gestionpoints::gridSessionLabel(slot >= 1 && slot <= 14 ? divers::slotName(slot) : std::string(),
                                            state::datesseance.dateseance, state::fichierseance.lettretype));
}

void enrecor::drawCandidates()
{
    m_candidatesShown = true;
    drawFixedParts();
}

void enrecor::drawCandidatePanel()
{
    fillBox(144, 116, 280, 200, state::ecran.vert);
    setFont(
        ui::FontChoice{"courier new", state::ecran.taillespolice(gridFontIndex), true, false, ui::charset::Windows});
    setForeColor(state::ecran.noir);
    const auto& candidats = state::recherchenom.candidats;
    for (int k = 0; k <= 9; ++k) {
        printAt(142, 118 + 8 * k, " " + (k <= candidats.upper() ? candidats(k) : std::string()));
    }
}

void enrecor::affichlignes()
{
    drawFixedParts();
    m_refreshing = true;
    const int last = gestionpoints::gridLinesOnPage(nbpaires(), m_page);
    state::JoueurCourant& j = state::joueurcourant;
    for (int i = 1; i <= gridLines; ++i) {
        const bool shown = i <= last;
        m_tx2[i]->setVisible(shown);
        m_tx3[i]->setVisible(shown);
        if (!shown) {
            m_joueur[i]->setCaption("");
            continue;
        }
        const int row = gestionpoints::gridRow(m_page, i);
        const int record = entryOf(inscrits(), row);
        if (record > 0) {
            j.numjoueur = record;
            lesfichiers::litjoueur();
            m_joueur[i]->setCaption(" " + j.civilite + " " + j.nomjoueur);
            m_tx2[i]->setText(m_numbering == 'F' ? j.numlicence : std::to_string(record));
            m_tx3[i]->setText(gestionpoints::shownPoints(entryOf(points(), row), state::lignespoints.modepoints));
        } else {
            m_joueur[i]->setCaption("     ........");
            m_tx2[i]->setText("");
            m_tx3[i]->setText("");
        }
    }
    m_refreshing = false;
    // What the boxes show is what is stored: nothing typed is pending.
    m_numberEdited = false;
    m_pointsEdited = false;
}

// --- Focus and paging --------------------------------------------------------

void enrecor::focusBox(int column, int line)
{
    m_column = column;
    if (column == pairsColumn) {
        setFocus(*m_tx1);
        return;
    }
    m_line = line;
    setFocus(column == numberColumn ? *m_tx2[line] : *m_tx3[line]);
}

void enrecor::nextPage(int column)
{
    if (m_page >= m_pageCount) {
        return;
    }
    ++m_page;
    affichlignes();
    focusBox(column, 1);
}

void enrecor::previousPage(int column, int line)
{
    if (m_page <= 1) {
        return;
    }
    --m_page;
    affichlignes();
    focusBox(column, line);
}

// Down from a line: the next line of the tournament, or the next page from
// line 20.
void enrecor::moveDown(int column, int line)
{
    if (line == gridLines) {
        nextPage(numberColumn);
    } else if (gestionpoints::gridRow(m_page, line) < 2 * nbpaires()) {
        focusBox(column == pointsColumn ? numberColumn : column, line + 1);
    }
}

// Up from a line: the line above, the pairs box from the first line, the
// last line of the page before from a later page's first.
void enrecor::moveUp(int column, int line)
{
    if (line > 1) {
        focusBox(column, line - 1);
    } else if (m_page == 1) {
        focusBox(pairsColumn, 0);
    } else {
        previousPage(column, gridLines);
    }
}

// --- Keys ------------------------------------------------------------------

bool enrecor::testkey(int& KeyCode, int Shift)
{
    if (KeyCode == key::Escape || KeyCode == key::F10) {
        save();
        KeyCode = 0;
        return true;
    }
    if (KeyCode == key::Delete) {
        const int row = currentRow();
        setEntry(inscrits(), row, 0);
        setEntry(points(), row, 0);
        affichlignes();
        KeyCode = 0;
        return true;
    }
    if ((Shift & ui::shift::Alt) == 0) {
        return false;
    }
    switch (KeyCode) {
    case 'A':
        m_chosenLetter = "2";
        break;
    case 'P':
        m_chosenLetter = "P";
        break;
    case 'I':
        m_chosenLetter = "I";
        break;
    case 'S':
        m_chosenLetter = "S";
        break;
    case 'M':
        m_chosenLetter = "M";
        break;
    case 'N':
        m_numbering = m_numbering == 'C' ? 'F' : 'C';
        break;
    default:
        break;
    }
    if (KeyCode == 'A' || KeyCode == 'P' || KeyCode == 'I' || KeyCode == 'S' || KeyCode == 'M') {
        state::fichierseance.lettretype = m_chosenLetter;
    }
    affichlignes();
    KeyCode = 0;
    return true;
}

void enrecor::pairsKeyDown(int& KeyCode, int Shift)
{
    if (testkey(KeyCode, Shift)) {
        return;
    }
    if (KeyCode != key::Enter && KeyCode != key::Down) {
        return;
    }
    const std::optional<int> count = gestionpoints::acceptedPairCount(m_tx1->text());
    if (!count) {
        return;
    }
    state::definitionsection.nbpaires = *count;
    m_page = 1;
    m_pageCount = gestionpoints::gridPageCount(*count);
    affichlignes();
    focusBox(numberColumn, 1);
    KeyCode = 0;
}

// The keys every box of a row shares: those of testkey, and F1 for the
// help. True when the key was taken.
bool enrecor::rowBoxKey(int& KeyCode, int Shift)
{
    if (testkey(KeyCode, Shift)) {
        return true;
    }
    if (KeyCode == key::F1) {
        showHelp();
        KeyCode = 0;
        return true;
    }
    return false;
}

void enrecor::numberKeyDown(int line, int& KeyCode, int Shift)
{
    if (rowBoxKey(KeyCode, Shift)) {
        return;
    }
    if (isDigitKey(KeyCode) || isLetterKey(KeyCode)) {
        m_numberEdited = true;
        return;
    }
    if (!isMoveKey(KeyCode)) {
        return;
    }
    const bool toPairsBox = KeyCode == key::Up && line == 1 && m_page == 1;
    // The number typed is stored in the row being left; from the first row
    // the way back to the pairs box drops it.
    if (m_numberEdited && !toPairsBox) {
        charge();
    }
    const int pageBefore = m_page;
    switch (KeyCode) {
    case key::Tab:
    case key::Enter:
        focusBox(pointsColumn, line);
        break;
    case key::Down:
        moveDown(numberColumn, line);
        break;
    case key::PageUp:
        previousPage(numberColumn, 1);
        break;
    case key::PageDown:
        nextPage(numberColumn);
        break;
    case key::Up:
        moveUp(numberColumn, line);
        break;
    default:
        break;
    }
    if (m_page == pageBefore) {
        affichlignes();
    }
    KeyCode = 0;
}

void enrecor::pointsKeyDown(int line, int& KeyCode, int Shift)
{
    if (rowBoxKey(KeyCode, Shift)) {
        return;
    }
    if (isDigitKey(KeyCode) || KeyCode == key::Backspace) {
        m_pointsEdited = true;
        return;
    }
    const int pressed = KeyCode;
    if (!isMoveKey(pressed)) {
        return;
    }
    KeyCode = 0;
    // A value refused keeps the input on its box.
    if (m_pointsEdited && !storeTypedPoints(line)) {
        return;
    }
    const int pageBefore = m_page;
    switch (pressed) {
    case key::Tab:
        focusBox(numberColumn, line);
        break;
    case key::Enter:
    case key::Down:
        moveDown(pointsColumn, line);
        break;
    case key::PageUp:
        previousPage(pointsColumn, 1);
        break;
    case key::PageDown:
        nextPage(pointsColumn);
        break;
    case key::Up:
        moveUp(pointsColumn, line);
        break;
    default:
        break;
    }
    if (m_page == pageBefore) {
        affichlignes();
    }
}

// Stores the value typed in the points box of a line in its row; a value the
// cell cannot hold is refused and the row keeps its value.
bool enrecor::storeTypedPoints(int line)
{
    m_pointsEdited = false;
    const int row = gestionpoints::gridRow(m_page, line);
    const std::optional<int> value = gestionpoints::typedPoints(m_tx3[line]->text());
    if (!value) {
        ui::msgBox(outOfRangeText, ui::msgbox::Exclamation);
        affichlignes();
        focusBox(pointsColumn, line);
        return false;
    }
    setEntry(points(), row, *value);
    return true;
}

void enrecor::charge()
{
    m_numberEdited = false;
    const int row = currentRow();
    const std::string& saisie = state::echangejoueur.saisie;
    if (m_numbering == 'F') {
        if (b::val(saisie) > 0) {
            inscriptionm::cherchelicence();
            // A wrong check digit or a licence nobody holds gives no player.
            setEntry(inscrits(), row, state::joueurcourant.numjoueur);
        }
        return;
    }
    setEntry(inscrits(), row, gestionpoints::typedClubNumber(saisie, state::fichierjoueurs.nbjoueurs));
}

// --- Typing in a number box --------------------------------------------------

void enrecor::numberChanged(int line)
{
    ui::TextBox& box = *m_tx2[line];
    const bool switched = inscriptionm::followScopeMark(box, m_refreshing, [this] { showScope(); });
    if (m_refreshing || (box.text().empty() && !switched)) {
        return;
    }
    // A "$" alone leaves the box empty: the row is still the one typed in,
    // with nothing left to search.
    m_column = numberColumn;
    m_line = line;
    if (box.text().empty()) {
        return;
    }
    std::string& saisie = state::echangejoueur.saisie;
    saisie = box.text();
    if (!gestionpoints::isNameStart(saisie)) {
        return; // a number, validated by the next key that leaves the box
    }
    const bool pick = inscriptionm::endsWithDigit(saisie);
    state::JoueurCourant& j = state::joueurcourant;
    if (pick) {
        j.numjoueur = 0; // a line past the end of the list picks nobody
    }
    inscriptionm::identifjoueur();
    if (pick && j.numjoueur > 0) {
        // The player picked fills the row, as if his number had been typed
        // and Enter pressed.
        setEntry(inscrits(), currentRow(), j.numjoueur);
        affichlignes();
        focusBox(pointsColumn, line);
    }
    drawCandidates();
}

// The caption of the file searched for names: the national file or the club.
void enrecor::showScope()
{
    m_complet[1]->setCaption(state::identification.moderecherche == 1 ? "       Complet" : "        Club");
}

// --- Mouse, help, printing and leaving ----------------------------------------

void enrecor::Form_MouseDown(int Button, int, double, double)
{
    if (Button == ui::button::Right) {
        save();
    }
}

void enrecor::boxMouseDown(int column, int line, int Button)
{
    if (Button == ui::button::Right) {
        save();
        return;
    }
    if (column == m_column && (column == pairsColumn || line == m_line)) {
        return;
    }
    // Clicking another box leaves this one as a key would: what was typed
    // goes to the row it was typed for.
    if (m_column == numberColumn && m_numberEdited) {
        charge();
        affichlignes();
    } else if (m_column == pointsColumn && m_pointsEdited && !storeTypedPoints(m_line)) {
        return;
    }
    focusBox(column, line);
}

void enrecor::showHelp()
{
    divers::aide();
    m_page = 1;
    affichlignes();
    focusBox(pairsColumn, 0);
}

void enrecor::printecran()
{
    divers::printScreen(*this);
}

void enrecor::save()
{
    // What was typed in the box left last counts as if a key had left it.
    if (m_column == numberColumn && m_numberEdited) {
        charge();
    } else if (m_column == pointsColumn && m_pointsEdited && !storeTypedPoints(m_line)) {
        return;
    }
    state::fusion.coucou = 0;
    state::fichierseance.basefichier = m_basefichier;
    state::seance.numseance = m_slot;
    state::datesseance.posseance = m_position;
    state::datesseance.doublepas = m_doublepas;

    // The rows shown, those of the pairs counted, that hold a player.
    gestionpoints::StoredCell cell;
    cell.code = gestionpoints::savedKindCode(m_startCode, m_chosenLetter);
    cell.pairs = nbpaires();
    for (int row = 1; row <= 2 * nbpaires(); ++row) {
        const int record = entryOf(inscrits(), row);
        if (record > 0) {
            cell.rows.push_back({record, entryOf(points(), row)});
        }
    }
    // The cell's header, rows and end mark are written as one: a cut among
    // them leaves the cell as it was, never a player with another's points.
    // The rows are only in memory: when they are not saved the grid stays
    // open for another try.
    std::optional<platform::files::FileJournal> journal = lesfichiers::beginAllOrNothing(
        lesfichiers::sessionOperation("L'ENREGISTREMENT DES POINTS", state::datesseance.dateseance),
        {lesfichiers::sessionFileName(m_basefichier, m_slot)});
    if (!journal) {
        return;
    }
    if (platform::Status written = gestionpoints::writeStoredCell(cell); !written) {
        lesfichiers::cancelAllOrNothing(*journal, written.error());
        return;
    }
    if (!lesfichiers::endAllOrNothing(*journal)) {
        return;
    }
    unload();
}
