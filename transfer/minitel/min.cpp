/*
 * Runs the terminal window: Form_Load builds the controls, timers, painter and line object, and a
 * one-shot timer then opens the line. While the line is open, a 50 ms timer pulls bytes through
 * lire, and the line hands them back to recordAndDecode, which stores them and updates m_ecran and
 * the screen. Control keys and mouse presses meet in runKey, while typed characters go straight to
 * the line. A session ends before its window closes: endSession stops the line and the timers,
 * leave unloads the form, and Form_Unload releases what Form_Load built.
 */
#include "transfer/minitel/min.h"

#include "core/prompt/screenstate.h"
#include "shell/dialer.h"
#include "shell/startup.h"
#include "transfer/minitel/videotexdecoder.h"
#include "transfer/automata/windowautomata.h"

#include "platform/basic/clock.h"
#include "platform/basic/cp1252literal.h"
#include "platform/files/numberedfile.h"
#include "platform/print/printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/palette.h"
#include "platform/ui/timer.h"

#include <cmath>

using namespace platform::basic::literals;

namespace {

namespace ui = platform::ui;
namespace files = platform::files;

constexpr int fileEnre = 6;
constexpr ui::Colour noir = 0x000000;
constexpr ui::Colour orange = 0x0080FF; // BGR
constexpr int bleuclair = 9;
constexpr int jaune = 14;
constexpr int blanc = 15;
constexpr int legendRows = 12;
// Just right of the separator drawn at 42.3; a button 11.3 wide then ends at 53.8, inside the
// 54-unit scale.
constexpr double legendLeft = 42.5;
// Twelve rows from 0.2 end at 12 * 2.14 + 0.2 = 25.88, within the 26 units of height.
constexpr double legendStep = 2.14;
constexpr std::int64_t quietBeforeBlinkMs = 200;
const char* const enre = "ENRE5";

// The key each legend row runs.
constexpr std::array<int, 13> legendKeys = {
    0,           ui::key::Down,   ui::key::Up,  ui::key::Enter,  ui::key::Backspace, ui::key::Escape, ui::key::Delete,
    ui::key::F1, ui::key::F1 + 1, ui::key::F10, ui::key::F1 + 8, ui::key::F1 + 2,    ui::key::End};

// Font sizes need this factor; positions do not, because setScale(54, 26) already expresses them
// in window units.
double scaled(double size)
{
    return size * state::ecran.echellebase;
}

} // namespace

// Draws what the decoder changes; a new page draws the frame and legend
// again, as the screen is cleared for it.
class min::View : public minitel::VideotexView
{
public:
    explicit View(min& window)
        : m_window(window)
    {
    }
    void cellChanged(int row, int column) override { m_window.m_painter->cellChanged(row, column); }
    void screenCleared() override { m_window.m_painter->screenCleared(); }
    void pageStarted() override
    {
        // The frame comes first because cdeminitel clears the whole form, which would erase
        // anything the painter had drawn for the new page.
        m_window.cdeminitel();
        m_window.m_painter->pageStarted();
    }
    void pageScrolled() override { m_window.m_painter->pageScrolled(); }

private:
    min& m_window;
};

min::min()
    : Form("min")
{
}

// Entry 0 is empty so that a row number indexes this table, legendKeys and m_cdmini alike: row 12
// is "FIN + FIN", runs the End key and is held in m_cdmini[12].
const std::array<const char*, 13>& min::legende()
{
    static const std::array<const char*, 13> texts = {"",
                                                      "SUITE (BAS)",
                                                      "RETOUR (HAUT)",
                                                      "ENVOI (Enter)",
                                                      "CORRECTION",
                                                      "SOMMAIRE (Echap)",
                                                      "ANNUL (Suppr)",
                                                      "GUIDE (F1)",
                                                      "COPIE ECRAN (F2)",
                                                      "IMPRESSION (F10)",
                                                      "EDITION WORD (F9)",
                                                      "REVERSEMENT (F3)",
                                                      "FIN + FIN"};
    return texts;
}

int min::legendRow(double y)
{
    // The integer part, toward zero: a press above the first button is on it.
    const int row = static_cast<int>(std::trunc((y - 0.27) / 2.12)) + 1;
    // Presses near the lower edge can compute row 13: at y = 25.8, 25.53 / 2.12 is 12.04, so 12 +
    // 1 is brought back to 12.
    return std::clamp(row, 1, legendRows);
}

void min::Form_Load()
{
    setFullScreen();
    setKeyPreview(true);
    setScale(54, 26);
    setFontName("courier new");
    setForeColor(noir);
    setBackColor(noir);
    // The form object outlives each session, so the screen state and flags are set again here
    // rather than relying on their member initialisers.
    m_ecran = minitel::ecranminitel{};
    m_sessionterminee = 0;
    m_curseurcache = 0;
    m_phase = 0;
    m_premiertrace = 1;
    m_derniereReception = platform::basic::monotonicMs();
    // The window is shown again for each session: no automaton of an
    // earlier one may drive or hide this one.
    m_runner.reset();
    // The runner was built on this line and this automaton, so it is released before them.
    m_dialogueLine.reset();
    m_automaton.reset();
    m_automatonEnded = false;
    m_automatonMessage.clear();
    m_t1 = &addLabel();
    m_t1->setCaption("|");
    m_t1->setFontName("courier new");
    m_t1->setFontSize(scaled(15));
    m_t1->setForeColor(orange);
    m_t1->setBackColor(noir);
    m_t1->move(1.2, 1.5, 0.6, 1);
    m_t1->setVisible(false);
    for (int i = 1; i <= legendRows; ++i) {
        ui::Button& button = addButton();
        button.move(legendLeft, (i - 1) * legendStep + 0.2, 11.3, legendStep);
        button.setFontName("arial");
        button.setFontSize(scaled(10));
        button.setBackColor(ui::paletteColour(jaune));
        button.setTabStop(false);
        // A press on a button is a press of the legend at that height.
        button.onMouseDown = [this, &button](int b, int s, double x, double y) {
            // The button reports positions relative to itself. Adding its corner gives form
            // coordinates, and as its left edge is 42.5, the press takes the legend branch of
            // Form_MouseDown and not the page branch.
            Form_MouseDown(b, s, button.left() + x, button.top() + y);
        };
        button.onMouseUp = [this](int b, int s, double x, double y) { Form_MouseUp(b, s, x, y); };
        m_cdmini[static_cast<std::size_t>(i)] = &button;
    }
    m_attente = &addLabel();
    m_attente->setCaption(" CONNEXION EN COURS ");
    m_attente->setFontName("Arial");
    m_attente->setFontSize(scaled(18));
    m_attente->setBackColor(ui::paletteColour(blanc));
    m_attente->move(7, 10, 25, 2.2);
    m_attente->setVisible(false);
    m_timer2 = &addTimer(250);
    m_timer2->onTimer = [this] { blink(); };
    m_lecture = &addTimer(50);
    // Reading stays off until openLine reports an open line.
    m_lecture->setEnabled(false);
    m_lecture->onTimer = [this] {
        lire(0);
        if (m_runner)
            m_runner->tick(static_cast<double>(platform::basic::monotonicMs()) / 1000.0);
        // Ending comes last because it unloads the form and destroys the line, which must not
        // happen while receive or the runner is still executing.
        endAutomaton();
    };
    m_timerf = &addTimer(10000);
    m_timerf->setEnabled(false);
    m_timerf->onTimer = [this] {
        // Disabling the timer first makes it one-shot: each F3 press leads to one statement,
        // printed after the ten-second wait.
        m_timerf->setEnabled(false);
        printStatement();
    };
    m_painter = std::make_unique<minitel::VideotexPainter>(*this, m_ecran, scaled(15));
    m_view = std::make_unique<View>(*this);
    platform::print::Printer& printer = platform::print::printer();
    printer.setFontName("courier new");
    printer.setFontSize(12);
    files::fileTable()[fileEnre].close();
    // What the service sent, and the copies of its screens, are the club's
    // own business: readable by their owner only.
    // Records of the session only: without them the screens still show.
    (void)files::fileTable()[fileEnre].open(enre, files::OpenMode::Binary, files::Privacy::OwnerOnly);
    // Byte positions in the record count from 1.
    m_enrePosition = 1;
    files::fileTable()[fileCopie].close();
    (void)files::fileTable()[fileCopie].open(copecran, files::OpenMode::Output, files::Privacy::OwnerOnly);
    minitel::LigneWindow window;
    window.cdeminitel = [this] { cdeminitel(); };
    window.recordAndDecode = [this](std::string_view bytes) { recordAndDecode(bytes); };
    window.dataArrived = [this] {
        m_t1->setVisible(false);
        m_derniereReception = platform::basic::monotonicMs();
    };
    window.automate = [this] { runAutomaton(); };
    // The callbacks capture this form, so the line must not outlive it; Form_Unload resets the
    // line.
    m_ligne = std::make_unique<minitel::Ligne>(window);
    m_ligne->modeterminal = state::demarrage.modeterminal;
    // The buttons and the notice must exist by now: with m_premiertrace at 1, this call writes the
    // captions and shows the notice.
    cdeminitel();
    // The line opens once the window shows with its notice.
    ui::Timer& start = addTimer(1);
    start.onTimer = [this, &start] {
        // Stopped before openLine, so the line is opened once per load even if opening it takes
        // longer than the timer's period.
        start.setEnabled(false);
        openLine();
    };
}

void min::Form_Unload()
{
    // Covers a window closed without End; after endSession the flag is 1 and the line is not ended
    // a second time.
    if (m_ligne && m_sessionterminee == 0) {
        m_ligne->finim();
    }
    files::fileTable()[fileEnre].close();
    files::fileTable()[fileCopie].close();
    m_painter.reset();
    m_view.reset();
    m_ligne.reset();
}

void min::openLine()
{
    // Must run before opencom, since a direct login changes the number to call and the line's
    // mode. On false the form has already been told to unload, so m_ligne may be gone.
    if (!startAutomaton())
        return;
    switch (m_ligne->opencom()) {
    case minitel::Ouverture::Open:
        m_lecture->setEnabled(true);
        break;
    case minitel::Ouverture::LineFailure:
        lineFailed();
        break;
    case minitel::Ouverture::NoCarrier:
        tellAndLeave(minitel::noCarrierText);
        break;
    case minitel::Ouverture::NoGateway:
        tellAndLeave(minitel::noGatewayText);
        break;
    case minitel::Ouverture::SettingsRefused:
        // The refusal text is a new string that lives until tellAndLeave returns, so it does not
        // depend on the line, which the unload releases.
        tellAndLeave(minitel::settingsRefusalText(m_ligne->settingsRefusal()).c_str());
        break;
    }
}

void min::cdeminitel()
{
    cls();
    setLineWidth(10);
    box(0, 0, 54, 26, ui::paletteColour(bleuclair));
    setLineWidth(5);
    line(42.3, 0, 42.3, 26, ui::paletteColour(bleuclair));
    setLineWidth(1);
    // The first drawing sets the captions and shows the notice. Later ones come from pageStarted,
    // when the service has begun a page, and hide it.
    if (m_premiertrace == 1) {
        for (int i = 1; i <= legendRows; ++i) {
            m_cdmini[static_cast<std::size_t>(i)]->setCaption(legende()[static_cast<std::size_t>(i)]);
        }
        m_attente->setVisible(true);
        m_premiertrace = 0;
    } else {
        m_attente->setVisible(false);
    }
    setFontSize(scaled(15));
    refresh();
}

void min::recordAndDecode(std::string_view bytes)
{
    // What the service echoes of a secret is neither kept nor shown.
    if (m_automaton && !m_automaton->showsReceived()) {
        // These bytes skip the decoder too, so m_ecran stays as it was. The automaton still sees
        // them, as runAutomaton reads the line's own texterecu.
        return;
    }
    // A record only: the screen is shown all the same.
    (void)files::fileTable()[fileEnre].writeBytesAt(m_enrePosition, bytes);
    // The position advances even if the write failed, keeping later bytes at their place in the
    // stream: 40 bytes written at 1 put the next chunk at 41.
    m_enrePosition += static_cast<std::int64_t>(bytes.size());
    minitel::decodeAndPaint(m_ecran, bytes, *m_view, *m_painter);
}

// Returns 0 without touching the line once the session has ended or the form is unloaded. The form
// is refreshed once per call, after everything received has been painted.
int min::lire(int waitMs)
{
    if (!m_ligne || m_sessionterminee == 1) {
        return 0;
    }
    const int got = m_ligne->receive(waitMs);
    if (got > 0) {
        refresh();
    }
    return got;
}

bool min::cursorMarkShown() const
{
    return m_t1 && m_t1->visible();
}

// Moves the mark to the decoder's cursor on every 250 ms tick, then shows or hides it in turn, so
// a full blink lasts about half a second.
void min::blink()
{
    m_t1->move(m_ecran.markColumn + minitel::cellOffsetX, m_ecran.markRow + minitel::cellOffsetY, 0.6, 1);
    const bool quiet = platform::basic::monotonicMs() - m_derniereReception > quietBeforeBlinkMs;
    // When this fails the mark is left as it is. Hiding it is done elsewhere: by dataArrived when
    // bytes come, and by F12 when the user turns the mark off.
    if (m_ecran.cursorVisible && m_curseurcache == 0 && quiet) {
        m_t1->setVisible(m_phase == 0);
        m_phase = 1 - m_phase;
    }
}

void min::Form_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    const int code = KeyCode;
    // Zeroing the caller's code marks the key as consumed, so the form does nothing more with it.
    KeyCode = 0;
    // An automaton may have left a delay on the line; a key pressed by hand is sent without
    // waiting.
    m_ligne->delaienvoi = 0;
    if (state::connexions.erreurligne == 1) {
        lineFailed();
        return;
    }
    // A silent service must not trap the director: End always ends the
    // session, and then closes the window.
    if (!m_ecran.screenDataReceived && code != ui::key::End) {
        return;
    }
    runKey(code);
}

// Esc and End depend on the session. While it runs, Esc sends sommaire and End ends the session,
// leaving the last screen visible; afterwards either one closes the window.
void min::runKey(int keyCode)
{
    minitel::Ligne& l = *m_ligne;
    switch (keyCode) {
    case ui::key::Backspace:
        l.sendd(minitel::correction);
        break;
    case ui::key::Enter:
        l.sendd(minitel::envoi);
        break;
    case ui::key::Escape:
        if (m_sessionterminee == 1) {
            leave();
        } else {
            l.sendd(minitel::sommaire);
        }
        break;
    case ui::key::End:
        if (m_sessionterminee == 1) {
            leave();
        } else {
            endSession();
        }
        break;
    case ui::key::Up:
        l.sendd(minitel::retour);
        break;
    case ui::key::Down:
        l.sendd(minitel::suite);
        break;
    case ui::key::Delete:
        l.sendd(minitel::annulation);
        break;
    case ui::key::F1:
        l.sendd(minitel::guide);
        break;
    case ui::key::F1 + 1:
        copyecran();
        break;
    case ui::key::F1 + 2:
        // The guide key goes out now, and m_timerf calls printStatement ten seconds later, giving
        // the service time to answer.
        m_timerf->setEnabled(true);
        l.sendd(minitel::guide);
        break;
    case ui::key::F1 + 8:
        endSession();
        // Set before leaving, because the program reads it once the window is closed.
        state::minitel.ouvrirword = 1;
        leave();
        break;
    case ui::key::F10:
        (void)imprim();
        break; // told by imprim
    case ui::key::F12:
        m_curseurcache = 1 - m_curseurcache;
        if (m_curseurcache == 1) {
            m_t1->setVisible(false);
        }
        break;
    default:
        break;
    }
}

void min::Form_KeyPress(int& KeyAscii)
{
    const int code = KeyAscii;
    KeyAscii = 0;
    if (!m_ecran.screenDataReceived || state::connexions.erreurligne == 1) {
        return;
    }
    // Codes 32 to 96 go out unchanged and small letters become capitals: 'a' is 97 - 97 + 65 = 65,
    // 'A'. Other codes are dropped, among them Enter (13) and Backspace (8), which Form_KeyDown
    // has already handled.
    if (code >= 32 && code <= 96) {
        m_ligne->sendd(std::string(1, static_cast<char>(code)));
    } else if (code >= 'a' && code <= 'z') {
        m_ligne->sendd(std::string(1, static_cast<char>(code - 'a' + 'A')));
    }
}

void min::Form_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Button;
    if (X > 40) {
        const int row = legendRow(Y);
        highlight(row);
        // A local copy is needed because Form_KeyDown takes the code by reference and zeroes it,
        // while legendKeys is constant.
        int key = legendKeys[static_cast<std::size_t>(row)];
        Form_KeyDown(key, Shift);
    }
    if (X < 41 && m_ecran.screenDataReceived) {
        const double markTop = m_ecran.markRow + minitel::cellOffsetY;
        // Whole rows are compared. With the mark at 12, a press at 5.9 counts as 5 and runs Up,
        // one at 20.3 runs Down, and one at 12.6 counts as 12 and sends nothing.
        const int rowPressed = static_cast<int>(Y);
        if (rowPressed < markTop) {
            int key = ui::key::Up;
            Form_KeyDown(key, Shift);
        } else if (rowPressed > markTop) {
            int key = ui::key::Down;
            Form_KeyDown(key, Shift);
        }
    }
}

void min::Form_MouseUp(int, int, double, double)
{
    // No button has row 0, so all of them return to yellow.
    highlight(0);
}

void min::highlight(int row)
{
    for (int i = 1; i <= legendRows; ++i) {
        if (ui::Button* button = m_cdmini[static_cast<std::size_t>(i)]) {
            button->setBackColor(ui::paletteColour(i == row ? blanc : jaune));
        }
    }
}

void min::showProgress(const std::string& text)
{
    // Erases the previous text first, as a shorter one would leave its end visible. The strip
    // starts at 14.5, below the connection notice, which ends at 12.2.
    fillBox(3, 14.5, 23, 15.5, noir);
    setForeColor(ui::paletteColour(blanc));
    printAt(3, 14.5, text);
    refresh();
}

// Can be called again: finim runs only the first time, and disabling the timers twice changes
// nothing. The window stays open until leave.
void min::endSession()
{
    if (m_sessionterminee == 0) {
        m_ligne->finim();
    }
    m_sessionterminee = 1;
    m_lecture->setEnabled(false);
    m_timer2->setEnabled(false);
}

void min::leave()
{
    unload();
}

void min::lineFailed()
{
    // The session ends before the message box, so neither the reading timer nor the blinking runs
    // behind it.
    endSession();
    ui::msgBox(minitel::lineFailureText());
    // Without this reset, the first key of the next session would report the same failure again.
    state::connexions.erreurligne = 0;
    leave();
}

void min::tellAndLeave(const char* message)
{
    endSession();
    ui::msgBox(message);
    leave();
}

min& minForm()
{
    // One form, built on the first call, serves every session.
    static min form;
    return form;
}

namespace minitel {

std::string lineFailureText()
{
    return "La ligne téléphonique doit être disponible et le Modem \r\rcorrectement configuré sous Windows.\r\rRELANCER le programme après verification."_cp1252;
}

void showTerminal()
{
    // The number and state::demarrage.modeterminal must be set beforehand, as loading the form
    // reads the mode and opening the line uses the number.
    minForm().showModal();
}

} // namespace minitel
