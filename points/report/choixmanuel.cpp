/*
 * Lists the tournaments a report may cover and lets the director pick up to fourteen of them. The
 * accumulation is run in list mode to fill a file of dates and slots, which is read back, sorted
 * and put in two parallel shared arrays. The form then draws a window of that list, starting at
 * premiereligne, and keeps its own marks beside it. Keys, clicks and the wheel change the window
 * or the marks, and mscroll redraws. Leaving the form packs the picks to the front of the shared
 * arrays, where the report's accumulation finds them.
 */
#include "points/report/choixmanuel.h"

#include "points/accumulation/cumulpoints.h"
#include "points/accumulation/pointsmodule.h"
#include "points/accumulation/reportperiod.h"
#include "points/report/edition02bis.h"
#include "points/report/reportrules.h"
#include "points/report/reportstate.h"

#include "core/common/alert.h"
#include "core/prompt/promptstate.h"
#include "core/prompt/screenstate.h"
#include "core/session/dates.h"

#include "platform/basic/clock.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/files/bytes.h"
#include "platform/files/fileops.h"
#include "platform/ui/keys.h"
#include "platform/ui/palette.h"

#include <algorithm>
#include <numeric>

namespace {

namespace b = platform::basic;
namespace ui = platform::ui;

constexpr int rowsPerColumn = 25;
constexpr int rowsShown = 50;
// Form units. The first row spans 15.64 to 23.24, and 25 rows end at 205.64, inside the form's
// height of 216.
constexpr double rowPitch = 7.6;
constexpr double firstRowCentre = 19.44;
constexpr double firstColumnX = 149;
constexpr double columnGap = 63;
// Equal to firstColumnX + columnGap (149 + 63): drawing and click testing must agree on where the
// second column begins.
constexpr double secondColumnFrom = 212;
// Ten characters of date followed by a two-byte slot number.
constexpr int candidateBytes = 12;

// The light green of an entry not picked, over the blocks.
ui::Colour paleGreen()
{
    return state::ecran.vertpale;
}

} // namespace

namespace gestionpoints {

ChoiceRow choiceRowAt(int row)
{
    // Rows count from 1. Row 26 gives 25 % 25 = 0, the top of the second column at x 212, and row
    // 27 stands one pitch lower at y 23.24.
    const int inColumn = (row - 1) % rowsPerColumn;
    const double x = firstColumnX + (row > rowsPerColumn ? columnGap : 0);
    return {x, firstRowCentre - rowPitch / 2 + rowPitch * inColumn};
}

int clickedRowOffset(double X, double Y)
{
    // A click above the first row or below the 25th names no entry shown.
    const int inColumn = b::cint((Y - firstRowCentre) / rowPitch);
    if (inColumn < 0 || inColumn >= rowsPerColumn) {
        return -1;
    }
    return inColumn + (X > secondColumnFrom ? rowsPerColumn : 0);
}

void sortCandidates(std::vector<std::string>& keys, std::vector<int>& slots)
{
    // Positions are sorted rather than the keys, so that one order can be applied to both vectors
    // and a date keeps its slot. There must be a slot for each key.
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    // The yyyymmdd form makes text order the date order. The stable sort leaves tournaments of the
    // same date in the order they were listed.
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t c) { return keys[a] < keys[c]; });
    std::vector<std::string> sortedKeys;
    std::vector<int> sortedSlots;
    for (std::size_t i : order) {
        sortedKeys.push_back(keys[i]);
        sortedSlots.push_back(slots[i]);
    }
    keys = std::move(sortedKeys);
    slots = std::move(sortedSlots);
}

void choixtournois()
{
    state::ModulePoints& m = state::modulepoints;
    state::Releve02bis& r = state::releve02bis;
    state::DatesSeance& dates = state::datesseance;

    // The list is made afresh: "choixt" starts empty.
    (void)platform::files::removeFile(choixtFileName);
    const b::DateTime today = b::clock().now();
    const divers::DateCell first = divers::cellOfDate(r.datepremier, 1);
    m.compteur = listMonthCount(today.year, today.month, first.year, dates.mois);
    m.tousjours = 1;
    m.modeliste = 1;
    m.nbliste = 0;
    // The current date is kept across the accumulation. accumulateChoice later restores from this
    // same field, so it must stay valid after the list is made.
    r.datesauvee = dates.dateseance;
    cumulpoints();
    dates.dateseance = r.datesauvee;
    // List mode ends here, so that later accumulations are ordinary ones.
    m.modeliste = 0;
    state::echangeprompt.ligneprompt = 4;

    const platform::Result<std::string> image = platform::files::readWholeFile(choixtFileName);
    // A file that cannot be read counts as an empty list. The division drops an incomplete record
    // at the end: 30 bytes give 2 entries.
    const std::string bytes = image ? image.value() : std::string();
    const int count = static_cast<int>(bytes.size() / candidateBytes);
    std::vector<std::string> keys;
    std::vector<int> slots;
    for (int i = 0; i < count; ++i) {
        const std::string record = bytes.substr(static_cast<std::size_t>(i) * candidateBytes, candidateBytes);
        keys.push_back(dateKey(record.substr(0, 10)));
        slots.push_back(platform::files::int16At(record, 11)); // bytes 11-12 of the record
    }
    sortCandidates(keys, slots);
    r.nbtournoischoix = count;
    // At least 15, so that the fourteen report columns can be indexed even when few tournaments
    // were found; 20 entries give 21.
    const long upper = std::max(count + 1, 15);
    m.libelleschoix.redim(upper);
    r.typeschoix.redim(upper);
    for (int i = 1; i <= count; ++i) {
        m.libelleschoix(i) = displayDate(keys[static_cast<std::size_t>(i - 1)]);
        r.typeschoix(i) = slots[static_cast<std::size_t>(i - 1)];
    }
    r.premiereligne = 1;
}

} // namespace gestionpoints

choixmanuel::choixmanuel()
    : Form("choixmanuel")
{
}

choixmanuel& choixmanuelForm()
{
    // One form for the whole run. Its marks are reset in Form_Load, not by building a new form.
    static choixmanuel form;
    return form;
}

bool choixmanuel::picked(int entry) const
{
    // An entry outside the marks reads as not picked, so drawing can ask without checking first.
    return entry >= 0 && static_cast<std::size_t>(entry) < m_coches.size()
        && m_coches[static_cast<std::size_t>(entry)] == 1;
}

void choixmanuel::Form_Load()
{
    const state::ScreenState& ecran = state::ecran;
    setFullScreen();
    setScale(286, 216);
    setBackColor(ecran.grisclair);
    cls();
    setFontName("wingdings");
    setFontSize(ecran.taillespolice(14));
    setForeColor(ecran.jaune);
    // The symbol stands beside row 1, the entry the space bar acts on. At x 140 it starts left of
    // the area mscroll repaints, so it is drawn once.
    printAt(firstColumnX - 9, firstRowCentre - rowPitch / 2, b::chr(232));

    setFontName("courier new");
    setFontBold(true);
    setFontSize(ecran.taillespolice(16));
    setForeColor(ecran.bleumarine);
    printAt(12, 8, state::modulepoints.choixas == "S" ? "  SOIRS  " : "APRES-MIDI");
    setFontSize(ecran.taillespolice(8));
    setFontBold(false);
    setForeColor(ecran.noir);
    const char* const instructions[] = {
        "Choisissez 14 tournois maximun", "En utilisant la barre d'espace.", "ou en cliquant avec la souris.",
        "Appuyez sur F10 pour finir.",    "Classement chrono automatique",   "sur la feuille 02bis ",
    };
    double y = 40;
    for (const char* line : instructions) {
        printAt(8, y, line);
        y += 10;
    }
    // Entries count from 1, hence one place more than the list; place 0 stays unmarked. Earlier
    // picks are forgotten here.
    m_coches.assign(static_cast<std::size_t>(std::max(state::releve02bis.nbtournoischoix, 0)) + 1, 0);
    m_nbcoches = 0;
    m_decalageclic = 0;
    mscroll();
}

void choixmanuel::mscroll()
{
    state::Releve02bis& r = state::releve02bis;
    const state::ScreenState& ecran = state::ecran;
    // Callers move the first entry freely and rely on this clamp: from 1, a page down in a list of
    // 30 asks for 51 and shows 30. The inner maximum keeps the range valid for an empty list.
    r.premiereligne = std::clamp(r.premiereligne, 1, std::max(r.nbtournoischoix, 1));
    fillBox(8, 112, 120, 128, backColor());
    setFontName("courier new");
    setFontBold(true);
    setFontSize(ecran.taillespolice(12));
    setForeColor(ecran.bleumarine);
    printAt(10, 114, b::formatNumber(m_nbcoches, "00") + "/" + "14 ");
    fillBox(firstColumnX - 2, firstRowCentre - rowPitch / 2 - 1, 286, 216, backColor());
    int row = 0;
    // Near the end fewer than fifty rows are drawn; the area was blanked just before, so none from
    // the previous window remain.
    for (int entry = r.premiereligne; entry <= r.nbtournoischoix && row < rowsShown; ++entry) {
        ++row;
        Form_Paint(entry, row);
    }
}

void choixmanuel::Form_Paint(int entry, int row)
{
    const state::ScreenState& ecran = state::ecran;
    const state::Releve02bis& r = state::releve02bis;
    const gestionpoints::ChoiceRow place = gestionpoints::choiceRowAt(row);
    const int slot = entry <= r.typeschoix.upper() ? r.typeschoix(entry) : 0;
    setFontName("courier new");
    setFontBold(true);
    setFontSize(ecran.taillespolice(10));
    // Two neighbouring slots share a colour: 1 and 2 give 8, 3 and 4 give 9. An entry without a
    // slot gives 7.
    setForeColor(ui::paletteColour((slot + 1) / 2 + 7));
    printAt(place.x, place.y, b::left(divers::slotName(slot), 2));
    // The widths are measured in the font just set, so this must follow the font calls.
    const double left = place.x + textWidth("WW");
    const std::string& label = state::modulepoints.libelleschoix(entry);
    const double right = left + textWidth(std::string(10, 'W'));
    const bool chosen = picked(entry);
    // The block is 85% of the pitch high, leaving a gap between entries. A picked entry swaps the
    // text and block colours.
    fillBox(left, place.y, right, place.y + rowPitch * 0.85, chosen ? ecran.noir : paleGreen());
    setForeColor(chosen ? paleGreen() : ecran.noir);
    printAt(left, place.y, label);
}

void choixmanuel::toggle()
{
    const int entry = state::releve02bis.premiereligne + m_decalageclic;
    // The offset serves one click. Back at 0, the next press of the space bar acts on the first
    // entry shown.
    m_decalageclic = 0;
    if (entry < 1 || entry > state::releve02bis.nbtournoischoix) {
        return;
    }
    int& mark = m_coches[static_cast<std::size_t>(entry)];
    if (mark == 1) {
        // Unpicking is tested before the limit, so it still works with fourteen picks.
        mark = 0;
        m_nbcoches = std::max(m_nbcoches - 1, 0);
    } else if (m_nbcoches >= mostPicks) {
        divers::attente(1);
    } else {
        mark = 1;
        ++m_nbcoches;
    }
}

// The picks, in list order, become the report's columns; the rest of the
// list is emptied.
void choixmanuel::finish()
{
    state::ModulePoints& m = state::modulepoints;
    state::Releve02bis& r = state::releve02bis;
    m.nbchoisis = 0;
    for (int entry = 1; entry <= r.nbtournoischoix; ++entry) {
        if (picked(entry)) {
            ++m.nbchoisis;
            // Packing in place is safe for the order because nbchoisis does not pass entry: picks
            // 2 and 5 move to 1 and 2, and both are read before anything overwrites them.
            m.libelleschoix(m.nbchoisis) = m.libelleschoix(entry);
            r.typeschoix(m.nbchoisis) = r.typeschoix(entry);
        }
    }
    for (int entry = m.nbchoisis + 1; entry <= r.nbtournoischoix; ++entry) {
        // accumulateChoice takes a blank label as no tournament, so entries left from the list
        // must not remain.
        m.libelleschoix(entry).clear();
        r.typeschoix(entry) = 0;
    }
    unload();
}

void choixmanuel::Form_KeyDown(int& KeyCode, int)
{
    int& first = state::releve02bis.premiereligne;
    switch (KeyCode) {
    case ui::key::Escape:
    // Both keys hand over the picks; Escape does not drop them.
    case ui::key::F10:
        finish();
        return;
    case ui::key::Space:
        toggle();
        break;
    case ui::key::PageUp:
        first -= rowsShown;
        break;
    case ui::key::PageDown:
        first += rowsShown;
        break;
    case ui::key::Up:
        first -= 1;
        break;
    case ui::key::Down:
        first += 1;
        break;
    default:
        // Other keys change nothing and skip the redraw.
        return;
    }
    mscroll();
}

void choixmanuel::Form_MouseDown(int Button, int, double X, double Y)
{
    if (Button == 2) {
        finish();
        return;
    }
    if (Button != 1) {
        return;
    }
    const int offset = gestionpoints::clickedRowOffset(X, Y);
    // A click on blank rows below the last entry is dropped: with 10 shown first and 12 entries,
    // offset 2 is entry 12 and offset 3 is ignored.
    if (offset >= 0 && state::releve02bis.premiereligne + offset <= state::releve02bis.nbtournoischoix) {
        m_decalageclic = offset;
        toggle();
        mscroll();
    }
}

void choixmanuel::Form_MouseWheel(int Direction)
{
    // A notch toward the director goes back one entry, away from him on.
    state::releve02bis.premiereligne += Direction > 0 ? -1 : 1;
    mscroll();
}
