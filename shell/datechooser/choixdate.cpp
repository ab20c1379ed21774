#include "shell/datechooser/choixdate.h"

#include "core/prompt/screenstate.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "shell/provisional.h"

#include "platform/basic/clock.h"
#include "platform/basic/cp1252literal.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/ui/timer.h"

#include <algorithm>
#include <array>

namespace {

namespace ui = platform::ui;
namespace key = platform::ui::key;
using namespace platform::basic::literals;

constexpr double logicalWidth = 160;
constexpr double logicalHeight = 90;
constexpr int commitDelayMs = 300;

const std::string& monthName(int month)
{
    static const std::array<std::string, 13> names = {
        "",        "janvier",  "février"_cp1252,  "mars", "avril", "mai", "juin", "juillet", "août"_cp1252, "septembre",
        "octobre", "novembre", "décembre"_cp1252,
    };
    return names[month >= 1 && month <= 12 ? static_cast<std::size_t>(month) : 0];
}

ui::CalendarDate calendarDate(const std::string& text)
{
    const divers::DateCell cell = divers::cellOfDate(text, 0);
    return {cell.year, cell.month, cell.day};
}

ui::CalendarDate today()
{
    const platform::basic::DateTime now = platform::basic::clock().now();
    return {now.year, now.month, now.day};
}

bool inside(double x, double y, double left, double right)
{
    return left < x && x < right && 69 < y && y < 80;
}

} // namespace

choixdate::choixdate()
    : Form("choixdate")
{
}

choixdate& choixdateForm()
{
    static choixdate form;
    return form;
}

std::string choixdate::titleFor(const std::string& modedate)
{
    if (modedate == "vieldate") {
        return "ANCIENNE DATE";
    }
    if (modedate == "nouvdate") {
        return "NOUVELLE DATE";
    }
    if (modedate == "DEBUT") {
        return "DEBUT de CHALLENGE";
    }
    if (modedate == "FIN") {
        return "FIN de CHALLENGE";
    }
    return "REGLAGE DE LA DATE";
}

void choixdate::Form_Load()
{
    const state::ScreenState& ecran = state::ecran;
    state::DatesSeance& dates = state::datesseance;
    const double scale = ecran.echellebase;
    setBounds(static_cast<int>(2000 * scale), static_cast<int>(3000 * scale), static_cast<int>(5500 * scale),
              static_cast<int>(3000 * scale));
    setScale(logicalWidth, logicalHeight);
    setBackColor(state::ecran.blanc);
    setFontName("courier new");
    setFontSize(ecran.taillespolice(14));

    before = {dates.dateseance, state::seance.numseance, dates.mois, dates.annee, dates.posseance};
    dates.dateabandonnee = 0;
    title = titleFor(state::tournoi.modedate);
    // The chooser opens on the slot it is given: an evening stays an
    // evening unless the director types A.
    soir = before.numseance >= 1 && before.numseance <= 14 && before.numseance % 2 == 0 ? 1 : 0;
    survol = 0;

    jr = &addLabel();
    jr->setFontName("courier new");
    jr->setFontSize(ecran.taillespolice(14));
    jr->setBackColor(state::ecran.blanc);
    jr->setTransparent(true);

    dtp = &addDatePicker();
    dtp->setFontName("courier new");
    dtp->setFontSize(ecran.taillespolice(12));
    dtp->setValue(today());
    if (dates.datedepuisseance == 1) {
        dates.datedepuisseance = 0;
        dtp->setValue(calendarDate(dates.dateseance));
    }
    // Wide enough for its date in its own font, whatever the screen.
    setFontSize(ecran.taillespolice(12));
    const double width
        = std::max(65.0 * static_cast<double>(dtp->text().size()) / (8 * scale), textWidth(dtp->text() + "  "));
    setFontSize(ecran.taillespolice(14));
    dtp->move((logicalWidth - width) / 2, 50, width, 15 / scale);
    dtp->onKeyDown = [this](int& KeyCode, int Shift) { dtp_KeyDown(KeyCode, Shift); };
    dtp->onChange = [this] { dtp_Change(); };
    setFocus(*dtp);

    Timerd = &addTimer(0);
    Timerd->onTimer = [this] { Timerd_Timer(); };
    Timerd->setEnabled(true);

    dtp_Change();
}

void choixdate::dtp_Change()
{
    Form_Paint();
}

void choixdate::Form_Paint()
{
    state::DatesSeance& dates = state::datesseance;
    const ui::CalendarDate picked = dtp->value();
    // The picker writes DD/MM/YYYY whatever the desktop's date format, so the
    // session files always get a four-digit year.
    dates.dateseance = dtp->text();
    divers::calculdate();
    state::seance.numseance += soir;

    cls();
    setLineWidth(5);
    box(2, 2, 158, 88, state::ecran.bleumarine);
    setLineWidth(2);
    box(5, 5, 155, 85, state::ecran.bleumarine);
    setLineWidth(1);
    setForeColor(state::ecran.noir);
    printAt((logicalWidth - 5 * static_cast<double>(title.size())) / 2, 15, title);

    const int slot = state::seance.numseance;
    const std::string name = slot >= 1 && slot <= 14 ? dates.nomsseance(slot) : std::string();
    const std::string caption = " " + name + "  " + std::to_string(picked.day) + " " + monthName(picked.month) + " ";
    jr->setCaption(caption);
    const double labelWidth = textWidth(caption);
    jr->move((logicalWidth - labelWidth) / 2, 30, labelWidth, textHeight());

    box(20, 69, 29, 80, state::ecran.bleumarine);
    box(83, 69, 92, 80, state::ecran.bleumarine);
    printAt(22, 70, "A  pour A.M  S  pour soir");
}

void choixdate::dtp_KeyDown(int& KeyCode, int)
{
    switch (KeyCode) {
    case 'S':
        soir = 1;
        Form_Paint();
        KeyCode = 0;
        break;
    case 'A':
        soir = 0;
        Form_Paint();
        KeyCode = 0;
        break;
    case key::Escape:
        close(true);
        break;
    case key::F10:
    case key::Enter:
        close(false);
        break;
    default:
        if (KeyCode >= key::Numpad0 && KeyCode <= key::Numpad0 + 9) {
            Timerd->setInterval(commitDelayMs);
        }
        break;
    }
}

void choixdate::Timerd_Timer()
{
    // The digits typed on the keypad are taken into the date once the
    // director pauses; the change of date repaints.
    dtp->commit();
    Timerd->setInterval(0);
}

void choixdate::Form_MouseMove(int, int, double X, double Y)
{
    survol = 0;
    if (inside(X, Y, 20, 29)) {
        soir = 0;
        survol = 1;
    }
    if (inside(X, Y, 83, 92)) {
        soir = 1;
        survol = 1;
    }
}

void choixdate::Form_MouseDown(int Button, int, double, double)
{
    if (Button == ui::button::Right) {
        close(false);
        return;
    }
    if (survol == 1) {
        Form_Paint();
        return;
    }
    close(false);
}

void choixdate::close(bool abandon)
{
    Timerd->setEnabled(false);
    if (abandon) {
        state::DatesSeance& dates = state::datesseance;
        dates.dateseance = before.dateseance;
        state::seance.numseance = before.numseance;
        dates.mois = before.mois;
        dates.annee = before.annee;
        dates.posseance = before.posseance;
        dates.dateabandonnee = 1;
    }
    unload();
}

namespace gestionpoints {

void montrechoixdate()
{
    choixdateForm().showModal();
}

} // namespace gestionpoints
