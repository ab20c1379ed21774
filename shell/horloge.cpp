#include "shell/horloge.h"

#include "core/common/alert.h"
#include "core/prompt/screenstate.h"
#include "core/session/sectionstate.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/ui/timer.h"

#include <algorithm>
#include <string>

namespace {

namespace ui = platform::ui;
namespace key = platform::ui::key;
using platform::basic::chr;
using platform::basic::cint;

constexpr ui::Colour noir = 0x000000;  // palette colour 0
constexpr ui::Colour blanc = 0xFFFFFF; // palette colour 15
constexpr int tickMs = 1000;
constexpr double secondsPerBoard = 420;
constexpr double minimumSeconds = 60;
// A previous digit no time ever gives, so that every digit is drawn once.
constexpr long long noDigit = 1000;

const std::string& block()
{
    static const std::string text = chr(219); // a full block in the OEM set
    return text;
}

// What a horizontal segment and one step of a vertical one are made of.
const std::string& row()
{
    static const std::string text = platform::basic::repeatChar(10, 219);
    return text;
}

const std::string& pair()
{
    static const std::string text = block() + block();
    return text;
}

// The segments lit for each digit: A top, B upper right, C lower right,
// D bottom, E lower left, F upper left, G middle.
const char* segmentsOf(long long value)
{
    static const char* const digits[] = {
        "ABCDEF", "BC", "ABGED", "ABGCD", "FGC", "AFGCD", "FEGDC", "ABC", "ABCDEFG", "AFBGCD",
    };
    return value >= 0 && value <= 9 ? digits[value] : "";
}

void defaultAlert(int n)
{
    divers::attente(n);
}

horloge::Alert& alertHook()
{
    static horloge::Alert alert = defaultAlert;
    return alert;
}

} // namespace

horloge::horloge()
    : Form("horloge")
{
}

horloge& horlogeForm()
{
    static horloge form;
    return form;
}

void horloge::setAlert(Alert alert)
{
    alertHook() = alert ? std::move(alert) : Alert(defaultAlert);
}

void horloge::Form_Load()
{
    const state::ScreenState& ecran = state::ecran;
    setFullScreen();
    setBackColor(noir);
    setFontName("courier new");
    setFontSize(ecran.taillespolice(12));
    setFontCharset(ui::charset::Oem);
    setScale(286, 216);

    remaining = 0;
    state::DefinitionSection& definition = state::definitionsection;
    if (definition.donnesparposition == 0) {
        definition.donnesparposition = 1;
    }
    maximum = definition.donnesparposition * secondsPerBoard;
    chiffresprecedents.fill(noDigit);
    position = 0;

    for (ui::Label** label : {&nbm, &info}) {
        *label = &addLabel();
        (*label)->setFontBold(true);
        (*label)->setFontSize(ecran.taillespolice(10));
        (*label)->setForeColor(noir);
        (*label)->setBackColor(blanc);
    }
    nbm->move(10, 200, 0, 0);
    info->move(180, 200, 0, 0);
    info->setCaption(platform::basic::cp1252(" Départ : ALT+H    Fin : Echap ").str());
    sizeLabelToCaption(*info);

    Timerh = &addTimer(tickMs);
    Timerh->onTimer = [this] { Timerh_Timer(); };
    restart();
}

void horloge::Form_Unload()
{
    nbm = nullptr;
    info = nullptr;
    Timerh = nullptr;
}

void horloge::sizeLabelToCaption(platform::ui::Label& label)
{
    const ui::FontChoice kept = font();
    setFont(label.font());
    label.move(label.left(), label.top(), textWidth(label.caption()), textHeight());
    setFont(kept);
}

void horloge::Form_KeyDown(int& KeyCode, int Shift)
{
    switch (KeyCode) {
    case key::Escape:
        Timerh->setEnabled(false);
        unload();
        return;
    case 'H':
        if (Shift == ui::shift::Alt) {
            restart();
        }
        return;
    case key::Add: // "+" of the keypad and of the keyboard
    case 187:
        maximum += 60;
        restart();
        return;
    case key::Subtract: // "-" of the keypad, of the French keyboard ("6" key) and as typed
    case 54:
    case 189:
        // Never below a minute: the alert's period is a share of it.
        maximum = std::max(minimumSeconds, maximum - 60);
        restart();
        return;
    default:
        return;
    }
}

// Shows the full round time at once and counts the ticks from 1 again.
void horloge::restart()
{
    etat = 1;
    ticks = 1;
    while (etat > 0) {
        stepCountdown();
        Form_Paint();
    }
}

// One second less, or one step of the restart: five steps show a time whose
// minutes are 500, so that every digit is drawn afresh, then three show the
// full round time.
void horloge::stepCountdown()
{
    if (etat == 0) {
        remaining -= 1;
    }
    if (etat >= 1 && etat <= 6) {
        remaining = 30000;
        ++etat;
    }
    if (etat >= 7) {
        remaining = maximum;
        ++etat;
    }
    if (etat >= 10) {
        etat = 0;
    }
}

void horloge::Timerh_Timer()
{
    ++ticks;
    const int boards = std::max(1, state::definitionsection.donnesparposition);
    const long long period = cint(maximum / boards);
    if (period > 0 && ticks % period == 0) {
        alertHook()(10);
    }
    stepCountdown();
    Form_Paint();
}

void horloge::Form_Paint()
{
    printAt(128.3, 10, block());
    printAt(264, 10, block() + "  " + block());
    nbm->setCaption(" Temps maximum : " + platform::basic::trim(platform::basic::str(maximum / 60))
                    + " minutes   (+/-)  ");
    sizeLabelToCaption(*nbm);

    // Truncating divisions: below zero the minutes and tens stay 0 and the
    // units go negative, which draws nothing.
    const long long total = static_cast<long long>(remaining);
    const long long minutes = total / 60;
    const long long seconds = total - 60 * minutes;
    long long digits[5] = {};
    digits[4] = minutes / 10;
    digits[3] = minutes - 10 * digits[4];
    digits[2] = seconds / 10;
    digits[1] = seconds - 10 * digits[2];
    for (position = 4; position >= 1; --position) {
        const auto at = static_cast<std::size_t>(position);
        if (digits[position] != chiffresprecedents[at]) {
            chiffresprecedents[at] = digits[position];
            cadran();
        }
    }
}

void horloge::cadran()
{
    originey = 25;
    originex = 303 - 73.3 * position;
    // Erasing the whole digit at once leaves no fringe of the old segments.
    const double right = std::max(textWidth(row()), 36.6 + textWidth(pair()));
    fillBox(originex, originey, originex + right, originey + 154 + textHeight(), noir);
    setForeColor(blanc);
    for (const char* segment = segmentsOf(chiffresprecedents[static_cast<std::size_t>(position)]); *segment;
         ++segment) {
        drawSegment(*segment);
    }
}

// A horizontal segment covers a row of 10 blocks; a vertical one 11 pairs of
// blocks, one every 7.7 units down. Each is drawn as the solid area those
// blocks cover, so that no seam shows between them.
void horloge::drawSegment(char segment)
{
    const double rowWidth = textWidth(row());
    const double pairWidth = textWidth(pair());
    const double height = textHeight();
    auto horizontal
        = [&](double y) { fillBox(originex, originey + y, originex + rowWidth, originey + y + height, foreColor()); };
    auto vertical = [&](double x, double y) {
        fillBox(originex + x, originey + y, originex + x + pairWidth, originey + y + 77 + height, foreColor());
    };
    switch (segment) {
    case 'A':
        horizontal(0);
        break;
    case 'B':
        vertical(36.6, 0);
        break;
    case 'C':
        vertical(36.6, 77);
        break;
    case 'D':
        horizontal(154);
        break;
    case 'E':
        vertical(0, 77);
        break;
    case 'F':
        vertical(0, 0);
        break;
    case 'G':
        horizontal(77);
        break;
    default:
        break;
    }
}
