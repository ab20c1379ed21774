/*
 * Paints the registration sheet from the shared session state and the form's own fields.
 * encadrement clears the form and rebuilds the whole picture through the helpers, while
 * drawCandidates paints the candidate panel separately. Positions are fixed form units, and the
 * seat names and club numbers share the same row constants so that they stay aligned. Helpers that
 * print select their own font and colour and leave them selected, so code that prints after them
 * must select its own again. Besides drawing, encadrement corrects the entry mode and calculprix
 * stores the fee total.
 */
#include "registration/inscription.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/ui/controls.h"
#include "core/players/namelookup.h"
#include "core/prompt/screenstate.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "registration/identification.h"
#include "registration/registrationlist.h"
#include "registration/registrationtables.h"

namespace ui = platform::ui;
namespace b = platform::basic;
using namespace platform::basic::literals;

namespace {

// The table list of the right-hand column: tables 1 to 22, one row of 9
// units each, the North-South number at x 259 and the East-West one at 273.
constexpr int listedTables = 22;
constexpr double tableListLeft = 253; // 286 less the column's 33 units
// The four seats start at 82, 97, 112 and 127; both the names and the club number boxes are placed
// from these two values.
constexpr double rowTop = 82;
constexpr double rowPitch = 15;

const state::ScreenState& colours()
{
    return state::ecran;
}

// The text must match exactly: a section number with a blank before it would get the orange meant
// for the other sections.
ui::Colour sectionColour(const std::string& section)
{
    if (section == "1") {
        return colours().vert;
    }
    if (section == "2") {
        return colours().rouge;
    }
    if (section == "3") {
        return colours().blanc;
    }
    return colours().orange;
}

} // namespace

void inscription::encadrement()
{
    cls();
    std::string& mode = state::identification.modeinscription;
    // Any mode other than C or F becomes A. The reference changes the shared state itself, and
    // this must come before drawColumnTitles, which takes the name column's title from the mode.
    if (mode != "C" && mode != "F") {
        mode.assign(1, 'A');
    }
    const ui::FontChoice large{"courier new", state::ecran.taillespolice(14), false, false, ui::charset::Windows};
    setFont(large);
    setForeColor(colours().jaune);
    printAt(21, 5, inscriptionm::sheetTitle(inscriptionm::sessionSlotName(), state::datesseance.dateseance));
    setFont(ui::FontChoice{"courier new", state::ecran.taillespolice(10), true, false, ui::charset::Windows});
    printAt(258.1, 4.5, "NS EO");

    // The frames come after cls, which would wipe them, and before the bands, which are filled
    // inside them.
    drawFrames();
    drawTableBand();
    drawSectionBox();
    calculprix();

    // The middle title: the multi-session number, else the marathon round.
    setFont(large);
    setForeColor(colours().jaune);
    // The multi-session number takes precedence: 12 shows as Séance N°12, and the round appears
    // only while the number is 0.
    const std::string middle = m_numeromultiseance > 0 ? "Séance N°"_cp1252 + std::to_string(m_numeromultiseance)
                                                       : " TOUR N° "_cp1252 + state::tableinscrits.tour;
    printAt(100, 27, middle);

    static const char* const seats[4] = {"Nord", "Sud", "Est", "Ouest"};
    setFont(ui::FontChoice{"courier new", state::ecran.taillespolice(11), true, false, ui::charset::Windows});
    for (int k = 0; k < 4; ++k) {
        printAt(8, rowTop + rowPitch * k + 2, seats[k]);
    }
    drawColumnTitles();
    drawClubNumbers();
    drawTableList();
}

void inscription::drawFrames()
{
    const ui::Colour green = colours().vert;
    box(1, 1, tableListLeft, 215, green);
    line(1, 15.5, tableListLeft, 15.5, green);
    line(1, 44.5, tableListLeft, 44.5, green);
    line(1, 63, tableListLeft, 63, green);
    line(1, 157, tableListLeft, 157, green);
    box(tableListLeft, 1, 285, 215, green);
    line(tableListLeft, 15.5, 285, 15.5, green);
}

void inscription::drawTableBand()
{
    fillBox(47, 48.5, 114, 59.1, colours().vertfonce);
    box(47, 48.5, 114, 59.1, colours().blanc);
    setFont(ui::FontChoice{"courier new", state::ecran.taillespolice(14), false, false, ui::charset::Windows});
    setForeColor(colours().jaune);
    printAt(50, 49.5, "EQUIPE N°"_cp1252);
    setForeColor(colours().blanc);
    // Continues where the label ended, so the table number follows it on the same line in white.
    print(std::to_string(m_ligneinscription));
}

void inscription::drawSectionBox()
{
    const std::string& section = state::definitionsection.section;
    fillBox(117, 48.5, 117 + 76.4, 59.1, sectionColour(section));
    box(117, 48.5, 117 + 76.4, 59.1, colours().blanc);
    setFont(ui::FontChoice{"courier new", state::ecran.taillespolice(14), false, false, ui::charset::Windows});
    setForeColor(colours().noir);
    printAt(119, 49.5, "Section " + section + "  +/-");
}

// Computes the total anew from the registered slots, the players' attributes and the two rates,
// and keeps it in m_feeTotal. It fills its own box first, so it can be called alone without
// leaving the previous amount visible.
void inscription::calculprix()
{
    m_feeTotal
        = inscriptionm::entryFeeTotal(state::tableinscrits.inscrits, m_attributsjoueurs, m_prixabonne, m_prixnonabonne);
    fillBox(196, 48.5, 235.4, 59.1, colours().bleuclair);
    box(196, 48.5, 235.4, 59.1, colours().jaune);
    setFont(ui::FontChoice{"courier new", state::ecran.taillespolice(14), false, false, ui::charset::Windows});
    setForeColor(colours().noir);
    // str puts a blank before a positive number, which trim removes.
    printAt(199, 49.5, b::trim(b::str(m_feeTotal)));
}

void inscription::drawColumnTitles()
{
    struct Title
    {
        double left;
        double width;
        std::string text;
    };
    // Left edge and width of each title. The NC title spans 155 to 176.2, exactly the width of the
    // boxes in drawClubNumbers, so the two must change together.
    const Title titles[] = {
        {47, 106, inscriptionm::nameColumnTitle(state::identification.modeinscription)},
        {155, 21.2, "NC"},
        {178.5, 36, "F.F.B."},
        {216.5, 19.2, "I.V"},
    };
    setFont(ui::FontChoice{"courier new", state::ecran.taillespolice(9), true, false, ui::charset::Windows});
    setForeColor(colours().noir);
    for (const Title& title : titles) {
        fillBox(title.left, 67, title.left + title.width, 76, colours().vertpale);
        box(title.left, 67, title.left + title.width, 76, colours().blanc);
        printAt(title.left + 1, 68, title.text);
    }
}

void inscription::drawClubNumbers()
{
    setFont(ui::FontChoice{"courier new", state::ecran.taillespolice(9), true, false, ui::charset::Windows});
    for (int k = 0; k < 4; ++k) {
        const double top = rowTop + rowPitch * k;
        // The box is filled even when there is no number, which erases the one shown for the
        // previous table.
        fillBox(155, top, 176.2, top + 12, colours().blanc);
        const std::string& number = m_numerosaffiches[k];
        if (b::trim(number).empty()) {
            continue;
        }
        const int record = b::cint(b::val(number));
        // The range test comes before the index. A number outside the attribute table counts as no
        // member and is shown in red, like a player whose attributes say so.
        const bool member = record >= 0 && static_cast<std::size_t>(record) < m_attributsjoueurs.size()
            && inscriptionm::isClubMember(m_attributsjoueurs[record]);
        setForeColor(member ? colours().noir : colours().rouge);
        printAt(155.5, top + 2.5, number);
    }
}

// One seat stands for each pair: South decides the North-South colour and West the East-West one.
// Red means that seat is taken, so a table with only North registered still shows green.
void inscription::drawTableList()
{
    setFont(ui::FontChoice{"courier new", state::ecran.taillespolice(10), true, false, ui::charset::Windows});
    for (int t = 1; t <= listedTables; ++t) {
        const std::string number = b::formatNumber(t, "00");
        const int south = inscriptionm::slotOf(t, inscriptionm::seatSouth);
        const int west = inscriptionm::slotOf(t, inscriptionm::seatWest);
        const auto& inscrits = state::tableinscrits.inscrits;
        // A slot beyond the table's upper bound counts as free instead of being read.
        const bool southIn = south <= inscrits.upper() && inscrits(south) != 0;
        const bool westIn = west <= inscrits.upper() && inscrits(west) != 0;
        setForeColor(southIn ? colours().rouge : colours().vert);
        // Table 1 stands at y 18 and table 22 at 207, inside the frame that ends at 215. clickAt
        // reverses this formula.
        printAt(259, 9 * t + 9, number);
        setForeColor(westIn ? colours().rouge : colours().vert);
        printAt(273, 9 * t + 9, number);
    }
}

void inscription::drawCandidates()
{
    // Buttons 6 to 17 are hidden while the list is up, and m_candidatesShown records that state.
    for (int i = 6; i < 18; ++i) {
        m_boutton[i]->setVisible(false);
    }
    m_candidatesShown = true;
    fillBox(1.8, 171, 253, 214, colours().bleumarine);
    for (double y : {179.5, 188.5, 197.5, 206.5}) {
        line(1.8, y, 253, y, colours().vertpale);
    }
    line(129, 171, 129, 214, colours().vertpale);
    setFont(ui::FontChoice{"courier new", state::ecran.taillespolice(10), false, false, ui::charset::Windows});
    setForeColor(colours().jaune);
    const auto& candidats = state::recherchenom.candidats;
    for (int i = 0; i <= 9; ++i) {
        const double x = i < 5 ? 3 : 133;
        // Candidates 0 to 4 fill the left half and 5 to 9 the right: number 7 goes to x 133, y
        // 189.1. Places beyond the end of the list print an empty text.
        printAt(x, 171.1 + 9 * (i % 5), i <= candidats.upper() ? candidats(i) : "");
    }
}
