#include "shell/acueil.h"

#include "platform/basic/clock.h"
#include "platform/basic/strings.h"
#include "platform/system/desktop.h"
#include "platform/system/executable.h"
#include "platform/system/instance.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/timer.h"
#include "core/options/optionsfile.h"
#include "core/prompt/screenstate.h"
#include "core/reports/reportfailure.h"
#include "shell/menup.h"
#include "shell/startup.h"

#include <algorithm>
#include <cmath>

namespace ui = platform::ui;
namespace basic = platform::basic;

namespace principal {

double welcomeTitleSize(double echellebase, std::size_t longestLength)
{
    const double size = 36 * echellebase;
    if (longestLength <= 18) {
        return size;
    }
    return std::floor(size * 18) / static_cast<double>(longestLength);
}

std::string welcomeHeading(const std::string& storedHeading, const std::string& prefixeclub)
{
    if (prefixeclub.empty() || static_cast<unsigned char>(prefixeclub[0]) < 'A') {
        return "CLUB DE :";
    }
    return storedHeading;
}

std::string versionText()
{
    const auto changed = platform::system::executableModificationTime();
    if (!changed) {
        return "Version du : inconnue";
    }
    return "Version du : " + basic::formatDateTime(changed.value(), "dd/mm/yyyy");
}

} // namespace principal

namespace {

constexpr int blinkMs = 300;
constexpr const char* quitQuestion = "VOULEZ-VOUS VRAIMENT QUITTER O/N ";
constexpr const char* noClubName = "ENTRER UN NOM DE CLUB DANS LES OPTIONS";
constexpr const char* untransferredWarning = "IL N'Y A PAS EU DE TRANSFERT SUR QELU";

} // namespace

acueil::acueil()
    : Form("acueil")
{
}

acueil& acueilForm()
{
    static acueil form;
    return form;
}

void acueil::Form_Load()
{
    if (platform::system::anotherInstanceRunning()) {
        principal::finprogramme();
    }
    m_quitState = 0;
    setFullScreen();
    setScale(286, 216);
    drawFrameAndSuits();

    state::Demarrage& d = state::demarrage;
    const std::string heading
        = basic::trim(principal::welcomeHeading(options::readText(options::field::prefixeclub), d.prefixeclub));
    if (basic::trim(d.nomclub).empty()) {
        d.nomclub = noClubName;
    }
    const std::string name = basic::trim(d.nomclub);
    const double size = principal::welcomeTitleSize(state::ecran.echellebase, std::max(heading.size(), name.size()));
    m_l1 = &addTitleLabel(heading, size, 87);
    m_l2 = &addTitleLabel(name, size, 117);

    m_timer1 = &addTimer(0);
    m_timer1->setEnabled(false);
    m_timer1->onTimer = [this] { Timer1_Timer(); };

    ui::Label& question = addLabel();
    ui::FontChoice font;
    font.name = "courier new";
    font.size = state::ecran.taillespolice(16);
    setFont(font);
    question.setFont(font);
    question.setCaption(quitQuestion);
    question.move(45, 175, textWidth(quitQuestion), textHeight());
    question.setForeColor(state::ecran.blanc);
    question.setBackColor(state::ecran.bleu);
    question.setVisible(false);
    question.onMouseDown = [this](int button, int shift, double x, double y) { Form_MouseDown(button, shift, x, y); };
    m_L3 = &question;
}

void acueil::drawFrameAndSuits()
{
    const state::ScreenState& e = state::ecran;
    setBackColor(e.bleu);
    setLineWidth(25);
    box(0, 0, 286, 216, e.vertfonce);
    fillBox(5, 5, 281, 211, e.bleu);
    setLineWidth(10);
    box(5, 5, 281, 211, e.rouge);
    setLineWidth(1);

    ui::FontChoice suits;
    suits.name = "news";
    suits.size = 250 * e.echellebase;
    setFont(suits);
    const struct
    {
        int symbol;
        double x;
        double y;
        ui::Colour colour;
    } marks[] = {{3, 99, -23, e.rouge}, {4, 99, 68, e.rouge}, {5, 40, 15, 0x008000}, {6, 153, 15, 0x008000}};
    for (const auto& mark : marks) {
        setForeColor(mark.colour);
        printAt(mark.x, mark.y, basic::chr(mark.symbol));
    }
    setFontName("courier new");
}

ui::Label& acueil::addTitleLabel(const std::string& caption, double size, double top)
{
    ui::FontChoice font;
    font.name = "lucida Handwriting";
    font.size = size;
    font.bold = true;
    setFont(font);
    const double width = textWidth(caption);
    ui::Label& label = addLabel();
    label.setFont(font);
    label.setCaption(caption);
    label.setTransparent(true);
    label.setForeColor(0x00FFFF);
    label.move((286 - width) / 2, top, width, textHeight());
    label.onMouseDown = [this](int button, int shift, double x, double y) { Form_MouseDown(button, shift, x, y); };
    return label;
}

void acueil::Form_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode == ui::key::F4 && Shift == ui::shift::Alt) {
        principal::finprogramme();
    }
    if (KeyCode == 'V') {
        ui::msgBox(principal::versionText());
    } else if (KeyCode == ui::key::Escape) {
        askToQuit();
    } else if (KeyCode == 'O') {
        answerYes();
    } else {
        m_quitState = 2;
        if (m_L3) {
            m_L3->setVisible(false);
        }
        gotoMainMenu();
    }
}

void acueil::askToQuit()
{
    if (m_quitState != 0) {
        gotoMainMenu();
        return;
    }
    m_timer1->setInterval(blinkMs);
    m_timer1->setEnabled(true);
    m_quitState = 1;
}

// "O": quit (after the warning when results were shown and not sent), and
// shut the PC down first when the club asked for it.
void acueil::answerYes()
{
    const state::Demarrage& d = state::demarrage;
    if (d.transfertprevu == 1 && d.transfertfini == 0) {
        const int answer = ui::msgBox(untransferredWarning, ui::msgbox::OkCancel | ui::msgbox::Critical);
        if (answer == ui::answer::Cancel) {
            return;
        }
    }
    const std::string shutdown = options::readText(options::field::automaticShutdown);
    if (m_quitState != 1) {
        gotoMainMenu();
        return;
    }
    if (shutdown == "O") {
        // Refused (no right to stop the PC), it is said before the program
        // ends, so that the director stops the PC himself.
        if (const platform::Status stopped = platform::system::shutDownPc(); !stopped) {
            divers::reportFailure("L'ARRET DU PC N'A PAS PU ETRE DEMANDE", stopped.error());
        }
    }
    principal::finprogramme();
}

void acueil::Form_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Shift, (void)X, (void)Y;
    int key = 0;
    if (Button == ui::button::Right) {
        if (m_quitState == 1) {
            principal::finprogramme();
        }
        key = ui::key::Escape;
    } else if (Button == ui::button::Left) {
        key = ui::key::Enter;
    } else {
        return;
    }
    Form_KeyDown(key, 0);
}

void acueil::Timer1_Timer()
{
    if (m_blinkPhase == 0) {
        m_L3->setVisible(true);
        m_blinkPhase = 1;
    } else if (m_blinkPhase == 1) {
        m_L3->setVisible(false);
        m_blinkPhase = 0;
    }
}

// The welcome screen gives way to the main menu; when the director leaves
// the menu with Echap it comes back.
void acueil::gotoMainMenu()
{
    m_timer1->setEnabled(false);
    m_timer1->setInterval(0);
    unload();
    principal::menuprincipal();
    if (!isVisible()) {
        show();
    }
}
