#include "core/prompt/genemenu.h"

#include "core/prompt/entrees.h"
#include "core/reports/help.h"
#include "core/reports/screenprint.h"
#include "core/players/namelookup.h"
#include "core/prompt/programend.h"
#include "core/prompt/promptstate.h"
#include "core/prompt/relance.h"
#include "core/prompt/screenstate.h"
#include "core/session/sectionstate.h"
#include "core/prompt/toiledefond.h"

#include "platform/basic/resets.h"
#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/print/printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/ui/timer.h"

#include <algorithm>
#include <cstdlib>

namespace {

namespace ui = platform::ui;
namespace key = platform::ui::key;
using namespace platform::basic::literals;
using platform::basic::chr;
using platform::basic::cint;
using platform::basic::space;
using platform::basic::trim;
using platform::basic::ucase;
using platform::basic::val;

constexpr int cursorPeriodMs = 300;

state::PromptExchange& exchange()
{
    return state::echangeprompt;
}

const state::ScreenState& screen()
{
    return state::ecran;
}

double taillespolice(int i)
{
    return state::ecran.taillespolice(i);
}

int length(const std::string& text)
{
    return static_cast<int>(text.size());
}

// Whether the prompt screen is showing the help list, where Ctrl+I asks for
// the whole help file to be printed.
bool helpListShown = false;
[[maybe_unused]] const bool helpListShownEnrolled
    = platform::basic::enrolGlobal(helpListShown, "core/prompt/genemenu.cpp helpListShown");

// Shows the help list's titles and leaves the chosen line and key in the
// prompt exchange.
void showHelpList(const divers::HelpMenu& list)
{
    state::PromptExchange& p = state::echangeprompt;
    for (std::size_t i = 0; i < list.prompts.size() && i < 30; ++i) {
        p.prompts(static_cast<long>(i) + 1) = list.prompts[i];
    }
    p.titre = list.titre;
    p.lignebas = list.lignebas;
    p.ligneprompt = list.startLine;
    helpListShown = true;
    divers::menu();
    helpListShown = false;
}

// The keys after which the insertion point goes back to the end of the
// answer. H and I count even when typed as letters.
bool resetsInsertionPoint(int KeyCode)
{
    switch (KeyCode) {
    case key::Enter:
    case key::PageUp:
    case key::PageDown:
    case key::Up:
    case key::Down:
    case 'H':
    case 'I':
    case key::F12:
        return true;
    default:
        return false;
    }
}

bool isNavigationKey(int KeyCode)
{
    switch (KeyCode) {
    case key::PageUp:
    case key::PageDown:
    case key::Left:
    case key::Up:
    case key::Right:
    case key::Down:
        return true;
    default:
        return false;
    }
}

// One of the score-correction help panels.
struct CorrectionPanel
{
    double x1, y1, x2, y2;
    state::Couleur state::ScreenState::*fill;
    state::Couleur state::ScreenState::*outline;
    state::Couleur state::ScreenState::*text;
    double textX;
    double textY;
    const char* lines[4];
};

} // namespace

genemenu::genemenu()
    : Form("genemenu")
{
}

genemenu& genemenuForm()
{
    static genemenu form;
    return form;
}

void genemenu::Form_Load()
{
    const state::ScreenState& ecran = screen();
    setFullScreen();
    setFontName("courier new");
    setFontBold(true);
    setBackColor(ecran.vertpale);
    setForeColor(ecran.bleumarine);
    setLineWidth(5);
    setScale(286, 216);

    // The table last parsed (lines, widths, title and help) is kept across
    // an unload: loaded without a new table, the screen shows it again with
    // the answers as they now stand, on the line of ligneprompt.
    lignecourante = 0;
    ligneprecedente = 0;
    dessinfait = 0;
    arrivee = std::exchange(exchange().remplacement, 0);
    ++exchange().arrivees;
    decalagecurseur = 0;
    m_largeurs = platform::basic::Array1<double>(30);
    m_swallowPress = false;

    curs = &addLabel();
    curs->setCaption("|");
    curs->setBackColor(ecran.jaunepale);
    curs->setForeColor(ecran.bleumarine);
    curs->setFontName("courier new");
    curs->setFontBold(true);
    curs->setVisible(false);
    // A click on the cursor is a click on the screen beneath it.
    curs->onMouseDown = [this](int Button, int Shift, double X, double Y) {
        Form_MouseDown(Button, Shift, X + curs->left(), Y + curs->top());
    };
    curs->onDblClick = [this] { Form_DblClick(); };

    if (!exchange().prompts(1).empty()) {
        // The backdrop goes behind the screen, unless it is already there.
        if (!toiledefondForm().isVisible()) {
            toiledefondForm().show();
        }
        cotemenu();
    }
    lignecourante = exchange().ligneprompt;
    cadretiqu();
    exchange().validation = 0;
    Timer1 = &addTimer(cursorPeriodMs);
    Timer1->onTimer = [this] { Timer1_Timer(); };
    dessinfait = 0;
    charge();
}

void genemenu::Form_Unload()
{
    curs = nullptr;
    Timer1 = nullptr;
}

void genemenu::cotemenu()
{
    state::PromptExchange& p = exchange();
    m_lignebas = p.lignebas;
    m_titre = p.titre;
    p.lignebas.clear();
    p.titre.clear();
    p.lettre.clear();
    p.reponse.clear();
    p.valeurnum = 0;

    divers::ParsedPrompts table = divers::parsePrompts(p.prompts);
    p.libelles = std::move(table.libelles);
    p.choixprompts = std::move(table.choixprompts);
    p.longueurs = std::move(table.longueurs);
    p.valeurs = std::move(table.valeurs);
    nblignes = table.nblignes;
    largeurlibelle = table.largeurlibelle;
    longueurmax = table.longueurmax;
    p.prompts = platform::basic::Array1<std::string>(30);
    m_masques = std::move(p.masques);
    p.masques = platform::basic::Array1<int>(30);
}

void genemenu::cadretiqu()
{
    const state::ScreenState& ecran = screen();
    m_layout = divers::promptLayout(nblignes, largeurlibelle, longueurmax, m_titre, m_lignebas);
    const divers::PromptLayout& l = m_layout;
    const double w = l.size.largeurcar;

    box(0, 0, 286, 216, ecran.vertfonce);
    // The minimise mark in the top right corner.
    setForeColor(ecran.orange);
    setFontSize(taillespolice(20));
    printAt(276, -3, "-");

    setFontSize(taillespolice(l.size.indicepolice));
    setForeColor(ecran.bleumarine);
    setLineWidth(2);
    // Each box sits on a black shadow shifted up and to the left.
    fillBox(l.panelLeft - 4, l.panelTop - 4, l.panelRight - 4, l.panelBottom - 4, ecran.noir);
    fillBox(l.panelLeft, l.panelTop, l.panelRight, l.panelBottom, ecran.vertfonce);
    if (l.hasTitle) {
        fillBox(l.titleLeft - 4, l.titleTop - 4, l.titleRight - 4, l.titleBottom - 4, ecran.noir);
        fillBox(l.titleLeft, l.titleTop, l.titleRight, l.titleBottom, ecran.jaune);
        setForeColor(ecran.bleumarine);
        printAt(l.titleLeft + w / 2, l.titleTop + l.size.textOffset, l.titleText);
    }
    if (l.hasHelp) {
        fillBox(l.helpLeft - 4, l.helpTop - 4, l.helpRight - 4, l.helpBottom - 4, ecran.noir);
        fillBox(l.helpLeft, l.helpTop, l.helpRight, l.helpBottom, ecran.jaune);
        setForeColor(ecran.bleumarine);
        printAt(l.helpLeft + w / 2, l.helpTop + l.size.textOffset, l.helpText);
    }

    if (exchange().aidecorrection != 1) {
        return;
    }
    using S = state::ScreenState;
    const CorrectionPanel panels[] = {
        {201,
         26,
         278,
         56,
         &S::rouge,
         &S::bleumarine,
         &S::blanc,
         201,
         27,
         {" La correction ", " sera appliquée "_cp1252.c_str(), " au calcul final"}},
        {7.5,
         26,
         83.5,
         59,
         &S::jaunepale,
         &S::bleumarine,
         &S::bleumarine,
         8.9,
         27,
         {" ENTREZ N OU E", " POUR NORD/SUD", " OU EST/OUEST"}},
        {8.1,
         145,
         84.1,
         190,
         &S::vertfonce,
         &S::rouge,
         &S::blanc,
         9.5,
         148,
         {"  Indiquez les ", "  corrections", "  précédés de "_cp1252.c_str(), "     + ou - "}},
    };
    setFontSize(taillespolice(13));
    for (const CorrectionPanel& panel : panels) {
        fillBox(panel.x1, panel.y1, panel.x2, panel.y2, ecran.*panel.fill);
        box(panel.x1, panel.y1, panel.x2, panel.y2, ecran.*panel.outline);
        setForeColor(ecran.*panel.text);
        double y = panel.textY;
        for (const char* text : panel.lines) {
            if (text == nullptr) {
                break;
            }
            printAt(panel.textX, y, text);
            y += textHeight();
        }
    }
}

void genemenu::charge()
{
    if (lignecourante < 1) {
        lignecourante = 1;
    }
    if (lignecourante > nblignes) {
        lignecourante = nblignes;
    }
    setFontSize(taillespolice(m_layout.size.indicepolice));
    setLineWidth(1);
    int first = 1;
    int last = nblignes;
    if (dessinfait != 0) {
        first = std::min(ligneprecedente, lignecourante);
        last = std::max(ligneprecedente, lignecourante);
    }
    ligneprecedente = lignecourante;
    dessinfait = 1;
    for (int k = std::max(first, 1); k <= std::min(last, nblignes); ++k) {
        drawLine(k);
    }
}

void genemenu::drawLine(int k)
{
    const state::ScreenState& ecran = screen();
    const state::PromptExchange& p = exchange();
    const divers::PromptLayout& l = m_layout;
    const double y = l.lineTop(k);
    const double bottom = y + l.boxHeight();
    const bool current = k == lignecourante;

    fillBox(l.labelLeft, y, l.labelRight, bottom, ecran.jaunepale);
    if (current) {
        fillBox(l.labelLeft, y, l.labelRight, bottom, ecran.bleumarine);
    }
    const ui::Colour textColour = current ? ecran.jaunepale : ecran.bleumarine;
    // A sunken box: dark left and top edges, white right and bottom ones.
    line(l.labelLeft, y, l.labelLeft, bottom, ecran.bleumarine);
    line(l.labelLeft, y, l.labelRight, y, ecran.bleumarine);
    line(l.labelRight, y, l.labelRight, bottom, ecran.blanc);
    line(l.labelLeft, bottom, l.labelRight, bottom, ecran.blanc);

    moveTo(l.labelLeft + l.size.largeurcar, y + l.size.textOffset);
    const std::string& label = p.libelles(k);
    if (current && platform::basic::left(label, 2) == "Ho") {
        affichdefi(textColour);
    } else if (current && platform::basic::left(label, 12) == "NB DE PAIRES") {
        affichdefi2(textColour);
    } else {
        // Blanks after the label so that the choices of every line end in
        // the same column.
        const std::string& choices = p.choixprompts(k);
        printColoured(label + space(largeurlibelle - length(label) - length(choices)), textColour);
        printColoured(choices, ecran.rouge);
    }
    drawAnswer(k);
}

void genemenu::printColoured(std::string_view text, platform::ui::Colour colour)
{
    if (text.empty()) {
        return;
    }
    setForeColor(colour);
    print(text);
}

void genemenu::affichdefi(platform::ui::Colour textColour)
{
    const state::ScreenState& ecran = screen();
    printColoured("Howell:", textColour);
    const std::pair<const char*, ui::Colour> parts[] = {
        {"H/E/F/Z/3/M", ecran.rouge}, {"/", ecran.vertpale},     {"P", ecran.rouge}, {"at/", ecran.vertpale},
        {"R", ecran.rouge},           {"el/gh", ecran.vertpale}, {"A", ecran.rouge}, {"na/", ecran.vertpale},
        {"S", ecran.rouge},           {"ued/", ecran.vertpale},  {"I", ecran.rouge}, {"ndiv", ecran.vertpale},
    };
    for (const auto& [text, colour] : parts) {
        printColoured(text, colour);
    }
}

void genemenu::affichdefi2(platform::ui::Colour textColour)
{
    const state::ScreenState& ecran = screen();
    printColoured("NB DE PAIRES + (", textColour);
    const std::pair<const char*, ui::Colour> parts[] = {
        {"C", ecran.rouge}, {"oucou, ", ecran.vertpale},
        {"T", ecran.rouge}, {"rophée France"_cp1252.c_str(), ecran.vertpale},
        {")", ecran.jaune},
    };
    for (const auto& [text, colour] : parts) {
        printColoured(text, colour);
    }
}

void genemenu::caselx(int k)
{
    const state::ScreenState& ecran = screen();
    const divers::PromptLayout& l = m_layout;
    const double y = l.lineTop(k);
    const double bottom = y + l.boxHeight();
    const double right = l.answerRight(exchange().longueurs(k));
    fillBox(l.answerLeft, y, right, bottom, ecran.jaunepale);
    line(l.answerLeft, y, l.answerLeft, bottom, ecran.noir);
    line(l.answerLeft, y, right, y, ecran.noir);
    line(right, y, right, bottom, ecran.blanc);
    line(l.answerLeft, bottom, right, bottom, ecran.blanc);
}

void genemenu::drawAnswer(int k)
{
    caselx(k);
    const std::string& answer = exchange().valeurs(k);
    if (answer.empty()) {
        return;
    }
    const double x = m_layout.answerLeft + 2;
    setForeColor(screen().noir);
    const bool masked = k <= m_masques.upper() && m_masques(k) == 1;
    printAt(x, m_layout.lineTop(k) + 0.1 * m_layout.size.hauteurligne,
            masked ? std::string(answer.size(), '*') : answer);
    m_largeurs(k) = (currentX() - x) / length(answer);
}

void genemenu::printlx()
{
    drawAnswer(exchange().ligneprompt);
}

bool genemenu::leavesOnKey(int KeyCode)
{
    state::PromptExchange& p = exchange();
    switch (KeyCode) {
    case key::Escape:
        // The backdrop is left as it stands: shown again it would come above
        // the screen that called.
        p.touche = 27;
        p.lettre = chr(27);
        p.saisiebrute = 0;
        unload();
        return true;
    case key::Delete:
        // The emptied answer is what the caller reads, not the previous key's.
        p.valeurs(p.ligneprompt).clear();
        p.lettre.clear();
        p.reponse.clear();
        p.valeurnum = 0;
        decalagecurseur = 0;
        charge();
        hide();
        return true;
    case key::F1: {
        unload();
        const int line = p.ligneprompt;
        p.ligneprompt = 1;
        divers::aide();
        p.ligneprompt = line;
        // The help's own keys (Echap on its list) are none of the caller's:
        // it only builds its table again (reaffiche).
        p.touche = 0;
        p.lettre.clear();
        return true;
    }
    case key::F4:
    case key::F1 + 7: // F8
        hide();
        state::recherchenom.fichierchoisi = "fic";
        entrees::visfich();
        return true;
    case key::F1 + 4: // F5
        hide();
        state::recherchenom.fichierchoisi = "fil";
        entrees::visfich();
        return true;
    case key::F10:
        p.validation = 1;
        p.saisiebrute = 0;
        unload();
        return true;
    default:
        return false;
    }
}

void genemenu::Form_KeyDown(int& KeyCode, int Shift)
{
    state::PromptExchange& p = exchange();
    p.impressionaide = 0;
    if (Shift == ui::shift::Alt && KeyCode == key::F4) {
        divers::endProgramClosingFiles(0);
    }
    if (Shift == ui::shift::Ctrl && KeyCode == 'I' && helpListShown) {
        p.impressionaide = 1;
    }
    if (Shift == ui::shift::Ctrl && KeyCode == 'P') {
        // The print-screen key is often kept by the desktop: Ctrl+P prints too.
        m_swallowPress = true;
        divers::printScreen(*this);
        return;
    }
    if (Shift == ui::shift::Alt && KeyCode == 'H') {
        // The clock shows over the screen, which waits on for its next key
        // once the clock is closed: the caller never takes the clock's
        // keys, nor a key from before it, for an answer.
        entrees::horloge();
        return;
    }
    if (Shift == ui::shift::Alt && KeyCode == 'I') {
        // The printer set-up, then the letter I as if typed: report screens
        // take it as the choice of the printer.
        (void)platform::print::printer().showSetupDialog();
        int letter = 'i';
        Form_KeyPress(letter);
        if (!isLoaded()) {
            return;
        }
    }

    p.ligneprompt = lignecourante;
    Timer1->setEnabled(false);
    // A key that moves the line counts an arrival on a line.
    switch (KeyCode) {
    case key::PageUp:
        lignecourante = 1;
        ++p.arrivees;
        break;
    case key::PageDown:
        lignecourante = nblignes;
        ++p.arrivees;
        break;
    case key::Left:
        if (std::abs(decalagecurseur) < length(p.valeurs(p.ligneprompt))) {
            --decalagecurseur;
        }
        break;
    case key::Up:
        --lignecourante;
        ++p.arrivees;
        break;
    case key::Right:
        if (decalagecurseur < 0) {
            ++decalagecurseur;
        }
        break;
    case key::Down:
        ++lignecourante;
        ++p.arrivees;
        break;
    default:
        if (leavesOnKey(KeyCode)) {
            return;
        }
        break;
    }
    if (resetsInsertionPoint(KeyCode)) {
        decalagecurseur = 0;
    }
    Timer1->setEnabled(true);
    if (isNavigationKey(KeyCode)) {
        arrivee = 1;
        charge();
    }
}

void genemenu::Form_KeyPress(int& KeyAscii)
{
    // The control character of Ctrl+P, which printed the screen.
    if (m_swallowPress) {
        m_swallowPress = false;
        if (KeyAscii == 16) {
            return;
        }
    }
    state::PromptExchange& p = exchange();
    p.touche = KeyAscii;
    p.ligneprompt = lignecourante;
    p.lettre = p.saisiebrute == 1 ? chr(p.touche) : ucase(chr(p.touche));

    std::string answer = p.valeurs(p.ligneprompt);
    // The caller may have rewritten the answer shorter since the last key.
    keepInsertionPointIn(answer);
    const int maxLength = p.longueurs(p.ligneprompt);
    if (p.touche == key::Backspace) {
        const int before = length(answer) + decalagecurseur;
        if (before > 0) {
            answer.erase(static_cast<std::size_t>(before - 1), 1);
            // A short answer is always erased whole.
            if (maxLength <= 3) {
                answer.clear();
            }
        }
    } else if (p.touche == key::Enter) {
        ++p.arrivees;
        if (lignecourante < nblignes) {
            ++lignecourante;
            charge();
        }
    }
    // The first character typed on a short field after a navigation key
    // replaces its answer.
    if (maxLength <= 3 && p.touche > 31 && arrivee == 1) {
        arrivee = 0;
        answer.clear();
    }
    keepInsertionPointIn(answer);
    if (length(answer) < maxLength && p.touche > 31) {
        answer.insert(static_cast<std::size_t>(length(answer) + decalagecurseur), p.lettre);
    }
    p.valeurs(p.ligneprompt) = answer;
    p.reponse = trim(answer);
    p.valeurnum = val(p.reponse);
    printlx();
    showPairCountRelay();
    hide();
}

// The insertion point counts back from the end of the answer: an answer
// emptied or shortened (an arrival's first character on a short field,
// Backspace there, the caller's own rewrite) brings it back inside, to the
// start at most.
void genemenu::keepInsertionPointIn(const std::string& answer)
{
    decalagecurseur = std::clamp(decalagecurseur, -length(answer), 0);
}

// On the definition screen the pairs count (line 3) gives the relay table
// (line 9): an odd count leaves the last table's East-West seat empty.
void genemenu::showPairCountRelay()
{
    state::PromptExchange& p = exchange();
    if (p.ligneprompt != 3 || platform::basic::left(p.libelles(3), 12) != "NB DE PAIRES") {
        return;
    }
    state::DefinitionSection& definition = state::definitionsection;
    definition.nbpaires = cint(val(p.valeurs(3)));
    if (definition.nbpaires % 2 != 0) {
        definition.tablerelais = static_cast<int>(platform::basic::intDiv(definition.nbpaires, 2)) + 1;
        definition.relais = trim(platform::basic::str(definition.tablerelais)) + "E";
    }
    p.valeurs(9) = definition.relais;
    if (9 <= nblignes) {
        drawAnswer(9);
    }
}

void genemenu::Form_KeyUp(int& KeyCode, int)
{
    if (KeyCode == key::PrintScreen) {
        divers::printScreen(*this);
    }
}

void genemenu::Form_MouseDown(int Button, int, double X, double Y)
{
    state::PromptExchange& p = exchange();
    if (X > 272 && Y < 5) {
        minimise();
        return;
    }
    if (Button == ui::button::Right) {
        p.touche = 27;
        p.lettre = chr(27);
        ui::beep();
        unload();
        return;
    }
    if (Button == ui::button::Left && (Y > m_layout.helpTop || Y < m_layout.titleBottom)) {
        int f10 = key::F10;
        Form_KeyDown(f10, 0);
        return;
    }
    for (int k = 1; k <= nblignes; ++k) {
        const double top = m_layout.lineTop(k);
        if (top < Y && Y < top + m_layout.boxHeight() && X > m_layout.labelLeft) {
            ++p.arrivees;
            lignecourante = k;
            charge();
            break;
        }
    }
}

// The screen and its backdrop give way to the small tile; the caller then
// builds its table again, since the screen left with it.
void genemenu::minimise()
{
    unload();
    toiledefondForm().unload();
    relanceForm().showModal();
    exchange().reaffiche = 1;
}

void genemenu::Form_DblClick()
{
    int enter = key::Enter;
    Form_KeyPress(enter);
}

void genemenu::Timer1_Timer()
{
    const divers::PromptLayout& l = m_layout;
    const int k = lignecourante;
    const int k0 = std::clamp(k, 0, 30);
    keepInsertionPointIn(exchange().valeurs(k0));
    const double x = l.answerLeft + 1.5 + m_largeurs(k0) * (length(exchange().valeurs(k0)) + decalagecurseur);
    curs->setFontSize(taillespolice(l.size.indicepolice));
    setFontSize(taillespolice(l.size.indicepolice));
    curs->move(x, l.lineTop(k), textWidth("|"), textHeight());
    curs->setVisible(!curs->visible());
}

namespace divers {

void usePromptScreenForHelp()
{
    setHelpMenuScreen(showHelpList);
}

void menu()
{
    genemenu& form = genemenuForm();
    if (!state::echangeprompt.prompts(1).empty()) {
        // A new table is the rebuild that a screen used meanwhile (a
        // printout, the help) asked for: the request is met, so the next key
        // is the caller's own.
        state::echangeprompt.reaffiche = 0;
        form.unload();
    }
    form.showModal();
}

} // namespace divers
