#include "shell/menup.h"

#include "platform/basic/cp1252literal.h"
#include "platform/system/instance.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "core/reports/reportfailure.h"
#include "core/session/dates.h"
#include "core/prompt/entrees.h"
#include "core/prompt/promptloop.h"
#include "core/reports/help.h"
#include "core/reports/screenprint.h"
#include "core/players/namelookup.h"
#include "core/options/optionsfile.h"
#include "core/session/pointsrows.h"
#include "core/prompt/screenstate.h"
#include "core/session/sectionstate.h"
#include "core/reports/spool.h"
#include "shell/acueil.h"
#include "shell/provisional.h"
#include "shell/startup.h"

namespace ui = platform::ui;
using platform::basic::cp1252;

namespace principal {

const std::array<std::string, 9> menuCaptions = {
    "",
    "Inscription",
    "Definition/Saisie des scores/resultats",
    "Maintenance du fichier des joueurs",
    "Gestion des points d'expert ",
    "Challenge",
    "Consultation minitel",
    "Options-sauvegarde-Messages TV",
    cp1252("Générateur de donnes aléatoires"),
};

int menuFocusLine(int ligneprompt)
{
    return ligneprompt < 1 || ligneprompt > 8 ? 1 : ligneprompt;
}

} // namespace principal

namespace {

constexpr int lineCount = 8;
constexpr double lineHeight = 16.5;

bool isModifierKey(int code)
{
    return code == 16 || code == 17 || code == 18 || code == 20;
}

} // namespace

menup::menup()
    : Form("menup")
{
}

menup& menupForm()
{
    static menup form;
    return form;
}

void menup::Form_Load()
{
    if (platform::system::anotherInstanceRunning()) {
        principal::finprogramme();
    }
    state::PromptExchange& x = state::echangeprompt;
    if (x.ligneprompt == 0) {
        x.ligneprompt = 5;
    }
    m_lb1 = nullptr;
    m_lb.fill(nullptr);
    m_cd.fill(nullptr);
    m_rond = nullptr;
    setFullScreen();
    setBackColor(state::ecran.vertpale);
    setScale(286 * state::ecran.echelle, 216 * state::ecran.echelle);
    affimenu();
}

void menup::affimenu()
{
    const state::ScreenState& e = state::ecran;
    const double z = e.echelle;
    setLineWidth(10);
    box(0, 0, 286, 216, e.vertfonce);
    setLineWidth(1);
    fillBox(22, 17, 254, 189, e.noir);
    fillBox(26, 21, 258, 193, e.orange);
    box(26, 26, 258, 193, e.blanc);

    ui::FontChoice title;
    title.name = "courier new";
    title.size = e.taillespolice(15);
    title.underline = true;
    if (!m_lb1) {
        m_lb1 = &addLabel();
        m_lb1->onMouseDown = [this](int button, int, double, double) { rightButtonLeaves(button); };
    }
    setFont(title);
    m_lb1->setFont(title);
    m_lb1->setCaption(" Menu principal ");
    m_lb1->setForeColor(e.bleumarine);
    m_lb1->setBackColor(e.jaune);
    m_lb1->move(30, 21, textWidth(" Menu principal "), textHeight());

    ui::FontChoice caption;
    caption.name = "verdana";
    caption.size = e.taillespolice(14) / z;
    for (int i = 1; i <= lineCount; ++i) {
        const double top = 17 + i * (lineHeight / z + 2);
        if (!m_lb[i]) {
            m_lb[i] = &addLabel();
            m_lb[i]->onMouseDown = [this](int button, int, double, double) { rightButtonLeaves(button); };
            m_lb[i]->onDblClick = [this, i] { lb_DblClick(i); };
        }
        ui::Label& label = *m_lb[i];
        label.setBackColor(e.vertfonce);
        label.setForeColor(0x00FFFF);
        label.setFont(caption);
        label.setVisible(true);
        label.move(42 / z, top, 172 / z, lineHeight / z + 1);
        label.setCaption(principal::menuCaptions[static_cast<std::size_t>(i)]);

        if (!m_cd[i]) {
            m_cd[i] = &addButton();
            m_cd[i]->onClick = [this, i] { cd_Click(i); };
            m_cd[i]->onKeyDown = [this, i](int& code, int shift) { cd_KeyDown(i, code, shift); };
            m_cd[i]->onKeyUp = [this](int& code, int) { cd_KeyUp(code); };
            m_cd[i]->onMouseDown = [this](int button, int, double, double) { rightButtonLeaves(button); };
            // The marker follows the focus whatever moved it: Tab, Maj+Tab,
            // the page keys or a click.
            m_cd[i]->onGotFocus = [this, i] { cd_GotFocus(i); };
        }
        ui::Button& button = *m_cd[i];
        button.move(218 / z - 2, top, 22 / z, lineHeight / z + 1);
        button.setBackColor(e.vertfonce);
        button.setEnabled(true);
        button.setVisible(true);
        button.setCaption("");
    }

    if (!m_rond) {
        m_rond = &addLabel();
    }
    m_rond->setBackColor(e.bleu);
    m_rond->setForeColor(e.vertfonce);
    m_rond->move(218 / z + 25, 45, 8, 8);
    m_rond->setVisible(true);

    state::echangeprompt.ligneprompt = principal::menuFocusLine(state::echangeprompt.ligneprompt);
    focusLine(state::echangeprompt.ligneprompt);
}

int menup::focusedLine() const
{
    for (int i = 1; i <= lineCount; ++i) {
        if (m_cd[i] && focusedControl() == m_cd[i]) {
            return i;
        }
    }
    return 0;
}

double menup::markerTop() const
{
    return m_rond ? m_rond->top() : 0;
}

void menup::focusLine(int line)
{
    setFocus(*m_cd[line]);
    cd_GotFocus(line); // the line may have had the focus already
}

void menup::cd_GotFocus(int index)
{
    m_rond->move(m_rond->left(), m_cd[index]->top() + 5, m_rond->width(), m_rond->height());
}

void menup::cd_Click(int index)
{
    state::echangeprompt.ligneprompt = index;
    sortie();
}

void menup::cd_KeyDown(int index, int& KeyCode, int Shift)
{
    if (KeyCode == ui::key::F4 && Shift == ui::shift::Alt) {
        principal::finprogramme();
    }
    // A modifier alone starts nothing (Maj+Tab moves the focus), and the
    // print-screen key acts when released.
    if (isModifierKey(KeyCode) || KeyCode == ui::key::PrintScreen) {
        return;
    }
    state::echangeprompt.touche = KeyCode;
    state::echangeprompt.ligneprompt = index;
    KeyCode = 0;
    sortie();
}

void menup::cd_KeyUp(int& KeyCode)
{
    if (KeyCode == ui::key::PrintScreen) {
        imprifeuille();
    }
}

void menup::lb_DblClick(int index)
{
    state::echangeprompt.ligneprompt = index;
    state::echangeprompt.touche = ui::key::Enter;
    unload();
}

void menup::rightButtonLeaves(int button)
{
    if (button == ui::button::Right) {
        state::echangeprompt.touche = ui::key::Escape;
        sortie();
    }
}

void menup::Form_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Shift, (void)X, (void)Y;
    rightButtonLeaves(Button);
}

// Every handler ends here: F1 shows the help, the page keys move the focus
// to the last or first line, anything else closes the menu for the loop.
void menup::sortie()
{
    state::PromptExchange& x = state::echangeprompt;
    switch (x.touche) {
    case ui::key::F1:
        unload();
        divers::aide();
        // The help leaves its own last key; the menu shows again whatever it was.
        x.touche = ui::key::F1;
        x.reaffiche = 1;
        break;
    case ui::key::PageDown:
        x.touche = 0;
        focusLine(lineCount);
        break;
    case ui::key::PageUp:
        x.touche = 0;
        focusLine(1);
        break;
    default:
        unload();
        break;
    }
}

// Prints the menu as it shows, and leaves it on screen.
void menup::imprifeuille()
{
    divers::printScreen(*this);
}

namespace principal {

namespace {

// Each screen the menu opens starts from a clean tournament state.
void resetTournamentState()
{
    state::datesseance.doublepas = 0;
    state::spool.calculfait = 0;
    state::reglagescalcul.modeclassement = "";
    state::fusion.decalageeo = 0;
    state::fusion.decalagens = 0;
    state::tournoi.modedate = "";
    state::echangeprompt.touche = 0;
}

void openRegistration()
{
    state::tournoi.verifdejainscrit = 1;
    state::tableinscrits.tour = "";
    state::tableinscrits.tourmarathon = 0;
    // The session kept in the options file wins over the one computed.
    state::datesseance.dateseance = options::readText(options::field::dateseance);
    divers::calculdate();
    state::seance.numseance = options::readInt(options::field::numseance);
    state::fusion.nbsections = 1;
    state::definitionsection.section = "1";
    state::tournoi.sectioninscription = 1;
    state::recherchenom.fichierchoisi = "fil";
    entrees::inscription();
}

// Starts the screen of the chosen line; false for a line that is none.
bool startLine(int line)
{
    state::PromptExchange& x = state::echangeprompt;
    switch (line) {
    case 1:
        openRegistration();
        break;
    case 2:
        state::definitionsection.section = "1";
        entrees::definition();
        break;
    case 3:
        x.ligneprompt = 1;
        entrees::gestionfichier();
        break;
    case 4:
        state::fusion.coucou = 0;
        x.ligneprompt = 1;
        entrees::menupoints();
        break;
    case 5:
        x.ligneprompt = 2;
        entrees::menuchallenge();
        break;
    case 6:
        state::demarrage.modeterminal = 1;
        entrees::appelminitel();
        break;
    case 7:
        entrees::optionsgenerales();
        break;
    case 8:
        entrees::menudonnes();
        break;
    default:
        return false;
    }
    return true;
}

// Only the help asked from the menu itself shows it again: a request a
// screen of its own left behind (the registration sheet's printout) would
// swallow the next choice.
void showMenu()
{
    state::echangeprompt.reaffiche = 0;
    menupForm().showModal();
}

} // namespace

void menuprincipal()
{
    const state::PromptExchange& x = state::echangeprompt;
    for (bool rebuild = true;;) {
        const bool answered = divers::askScreen(rebuild, resetTournamentState, showMenu);
        if (menupForm().isVisible()) {
            return; // the program is stopping: its wait ended with no choice
        }
        if (x.touche == ui::key::Escape) {
            return;
        }
        state::lignespoints.modepoints = 0;
        state::demarrage.modeterminal = 0;
        // After the help or the screen of a line the menu starts from a clean
        // tournament state; a key on no line shows it again as it stands.
        rebuild = !answered || startLine(x.ligneprompt);
        // A screen that started the program afresh (the options screen)
        // leaves the welcome screen showing: the menu gives way to it.
        if (rebuild && acueilForm().isVisible()) {
            return;
        }
    }
}

} // namespace principal
