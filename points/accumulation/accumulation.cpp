#include "points/accumulation/accumulation.h"

#include "core/session/dates.h"
#include "core/session/sessionfiles.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"

#include <algorithm>

namespace gestionpoints {

namespace {

constexpr int rowHalfBytes = lesfichiers::sessionRowBytes; // one year of a two-year row
constexpr int weekColumns = 14;

template<typename T>
void growTo(state::Array1<T>& array, long upper)
{
    if (array.upper() >= upper) {
        return;
    }
    state::Array1<T> larger(upper);
    for (long i = 0; i <= array.upper(); ++i) {
        larger(i) = array(i);
    }
    array = std::move(larger);
}

void resetResults(state::ModulePoints& m, int maxjoueurs)
{
    m.nbcolonnes = 15;
    m.libelleschoix.redim(15);
    m.pairescolonne.redim(15);
    m.colonnesjoueur.redim(maxjoueurs);
    m.totaljoueur.redim(maxjoueurs);
    m.derniertournoi.clear();
    m.premiertournoi = "9999-99-99";
    m.nbchoisis = 0;
}

// Days the weeks of a month after the first start from: the first month's
// length from the 21st byte of the walk, both first months' from the 41st.
int dayOffsetAt(int step, int mois, int anneedebut)
{
    const std::array<int, 13> lengths = divers::monthLengths(anneedebut);
    const int next = mois >= 12 ? 1 : mois + 1;
    if (step >= 40) {
        return lengths[static_cast<std::size_t>(mois)] + lengths[static_cast<std::size_t>(next)];
    }
    if (step >= 20) {
        return lengths[static_cast<std::size_t>(mois)];
    }
    return 0;
}

class Walk
{
public:
    Walk(state::ModulePoints& m, const RunContext& context, RunOutput& out)
        : m_module(m)
        , m_context(context)
        , m_out(out)
    {
    }

    // One cell of a slot's file; dayOffset turns its day into a day of the
    // period. True when its tournament was accumulated.
    bool cell(const std::string& image, int slot, int position, int year, int dayOffset)
    {
        state::ModulePoints& m = m_module;
        const StoredCell stored = readStoredCell(image, position, 2, m_context.nbjoueurs);
        if (m_context.oneCell) {
            m.cellulelue = stored;
        }
        if (!m_context.keepSimultaneous && m.suppsimult == "O" && stored.valid && stored.marqueentete == 1) {
            return false;
        }
        // A cell keeps whatever was last written there: a tournament of
        // another year is not of this period, and one of a later year has
        // taken the place of this period's.
        if (!stored.valid || yearOf(stored.date) != year) {
            if (stored.valid && yearOf(stored.date) > year) {
                noteNotHeld(stored.date.substr(3, 2), year);
            }
            return false;
        }
        if (!insideDates(dateKey(stored.date))) {
            return false;
        }
        const bool chosen = (slot % 2 == 1 && m.choixas == "A") || (slot % 2 == 0 && m.choixas == "S");
        // A list is made of a period's tournaments: a one-cell run reads its
        // tournament whatever list a manual choice left.
        if (m.modeliste == 1 && !m_context.oneCell) {
            if (chosen) {
                ++m.nbliste;
                m_out.listed.push_back({stored.date, slot});
            }
            return false;
        }
        const int column = columnOf(stored, dayOffset);
        if (column >= 0 && column <= m.pairescolonne.upper()) {
            m.pairescolonne(column) = stored.pairs;
        }
        const std::string key = dateKey(stored.date);
        if (key > m.derniertournoi) {
            m.derniertournoi = key;
        }
        if (key < m.premiertournoi) {
            m.premiertournoi = key;
        }
        if (key > m_out.latestKey) {
            m_out.latestKey = key;
        }
        if (m_context.gifts && m.suppcadeaux == 1 && m_context.leaveOutOfGifts
            && m_context.leaveOutOfGifts(stored.date)) {
            return false;
        }
        for (const PlayerPoints& row : stored.rows) {
            addRow(row, slot, stored.date, column);
        }
        m_out.rows = stored.rows;
        if (column >= 0 && column <= m.pairescolonne.upper()) {
            m.totalpaires += m.pairescolonne(column);
        }
        return true;
    }

private:
    // A month (its two digits, and its year) of a period of explicit dates
    // whose tournaments are gone, listed once as "mm/yyyy".
    void noteNotHeld(const std::string& month, int year)
    {
        if (!explicitDates() || !betweenDates(std::to_string(year) + month, 6)) {
            return;
        }
        const std::string text = month + "/" + std::to_string(year);
        std::vector<std::string>& months = m_out.monthsNotHeld;
        if (std::find(months.begin(), months.end(), text) == months.end()) {
            months.push_back(text);
        }
    }

    // Whether the run counts a period of explicit dates: neither one cell
    // nor a manual choice, and explicit first and last cells.
    bool explicitDates() const
    {
        const state::ModulePoints& m = m_module;
        return !m_context.oneCell && m.choixas.empty() && m.celluledebut > 0;
    }

    // Whether a key (yyyymmdd, or its first `width` characters) lies between
    // the period's ends cut to that width, both included; a missing end
    // bounds nothing.
    bool betweenDates(const std::string& key, std::size_t width) const
    {
        const state::ModulePoints& m = m_module;
        return (m.periodFrom.empty() || key >= m.periodFrom.substr(0, width))
            && (m.periodTo.empty() || key <= m.periodTo.substr(0, width));
    }

    // Whether a tournament of a period of explicit dates lies between them,
    // both included.
    bool insideDates(const std::string& key) const { return !explicitDates() || betweenDates(key, std::string::npos); }

    // The column of a tournament: the caller's for a manual choice, else
    // its week of the period, or the next free column while one column a
    // tournament is on.
    int columnOf(const StoredCell& stored, int dayOffset)
    {
        state::ModulePoints& m = m_module;
        int column = m.nbchoisis;
        if (!m.choixas.empty()) {
            // The caller's column keeps the label it gave; the kind is the
            // tournament's, for the report's kinds line.
            if (column >= 0 && column <= m.typescolonne.upper()) {
                m.typescolonne(column) = stored.lettretype;
            }
            return column;
        }
        const bool weeks = (m.gestionmois == "M" && m.modedisquette == 0) || m.modecolonnes == 0;
        const bool tournaments = (m.gestionmois == "C" || m.modedisquette == 1) && m.modecolonnes == 1;
        if (weeks) {
            const int day = platform::basic::cint(platform::basic::val(platform::basic::left(stored.date, 2)));
            column = (day + dayOffset + 6) / 7;
        } else if (tournaments) {
            column = ++m.nbchoisis;
        }
        if (column >= 0 && column <= m.typescolonne.upper()) {
            m.typescolonne(column) = stored.lettretype;
        }
        if (column >= 0 && column <= m.libelleschoix.upper()) {
            m.libelleschoix(column) = stored.date;
        }
        return column;
    }

    void addRow(const PlayerPoints& row, int slot, const std::string& date, int column)
    {
        state::ModulePoints& m = m_module;
        const int p = row.record;
        if (p == m.joueurdetail) {
            m_out.detail.push_back({slot, date, row.points});
        }
        growTo(m.colonnesjoueur, p);
        growTo(m.totaljoueur, p);
        const bool counting = m.modecomptage == 1;
        if (row.points > 0) {
            m.totaljoueur(p) += row.points;
            // Gift tickets: one column a weekday, afternoon and evening
            // together, summed over the month.
            const int col = m_context.gifts ? (slot + 1) / 2 : column;
            if (col >= 1 && col <= weekColumns) {
                if (m.pointx.size() <= static_cast<std::size_t>(p)) {
                    m.pointx.resize(static_cast<std::size_t>(p) + 1, state::PlayerColumns{});
                }
                int& cell = m.pointx[static_cast<std::size_t>(p)][static_cast<std::size_t>(col)];
                const int bit = 1 << (col - 1);
                if (m_context.gifts && (m.colonnesjoueur(p) & bit) != 0) {
                    cell += row.points;
                } else {
                    cell = row.points;
                    if (!counting) {
                        m.colonnesjoueur(p) |= bit;
                    }
                }
            }
        }
        if (counting) {
            m.colonnesjoueur(p) += 1;
        }
    }

    state::ModulePoints& m_module;
    const RunContext& m_context;
    RunOutput& m_out;
};

std::vector<int> slotsOf(const state::ModulePoints& m, const RunContext& context)
{
    std::vector<int> slots;
    if (m.tousjours == 1 || context.gifts) {
        for (int slot = 1; slot <= 14; ++slot) {
            slots.push_back(slot);
        }
    } else {
        slots.push_back(context.numseance);
    }
    return slots;
}

} // namespace

Period periodOf(const state::ModulePoints& m, int mois)
{
    Period p;
    p.first = mois * 20 - 19 + (m.anneedebut % 2 == 0 ? rowHalfBytes : 0);
    p.last = p.first + m.compteur * 20 - 1;
    if (m.choixas.empty() && m.celluledebut > 0) {
        p.first = m.celluledebut;
        p.last = m.cellulefin;
        if (p.first >= p.last) {
            p.last += 2 * rowHalfBytes;
        }
    }
    return p;
}

int yearAtPosition(int anneedebut, int position)
{
    const int evenStart = anneedebut % 2 == 0 ? 1 : 0;
    return anneedebut + (position - 1) / rowHalfBytes - evenStart;
}

void accumulate(state::ModulePoints& m, const RunContext& context, RunOutput& out)
{
    // The ranking and the gift table number no tournaments: a federation
    // report run before them must not leave its column count running.
    if (m.modecomptage == 1 || context.gifts) {
        m.modecolonnes = 0;
    }
    if (!(m.choixunique == 1 && m.nbchoisis >= 2)) {
        m.totalpaires = 0;
        m.pointx.clear();
    }
    Walk walk(m, context, out);
    if (context.oneCell) {
        m.cellulelueacceptee = false;
        m.cellulelue = StoredCell{};
        const std::string* image = context.expertFile ? context.expertFile(context.numseance) : nullptr;
        if (image != nullptr) {
            m.cellulelueacceptee = walk.cell(*image, context.numseance, context.posseance, m.anneedebut, 0);
        }
        return;
    }
    resetResults(m, context.maxjoueurs);
    const Period period = periodOf(m, context.mois);
    const bool weeksOfPeriod = m.modecomptage != 1 && !context.gifts;
    for (const int slot : slotsOf(m, context)) {
        const std::string* image = context.expertFile ? context.expertFile(slot) : nullptr;
        if (image == nullptr) {
            continue;
        }
        for (int c = period.first; c <= period.last; c += 4) {
            if (m.modecolonnes == 1 && m.nbchoisis == m.maxcolonnes) {
                m.modecolonnes = 0;
                break;
            }
            int position = c;
            while (position > 2 * rowHalfBytes) {
                position -= 2 * rowHalfBytes;
            }
            const int offset = weeksOfPeriod ? dayOffsetAt(c - period.first, context.mois, m.anneedebut) : 0;
            walk.cell(*image, slot, position, yearAtPosition(m.anneedebut, c), offset);
        }
    }
}

} // namespace gestionpoints
