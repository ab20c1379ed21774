/*
 * Lays out ranked totals as a printed results list and collects, in the same pass, the data other
 * parts of the session need. A builder serves one call: rankings() picks the arrays to walk,
 * ranking() reads them in rank order and settles ties, and competitor() lays out one entry. That
 * last step also appends expert points, licences and challenge rows to the shared report, so these
 * side lists follow printing order. A rank, line or points index outside its array ends the build
 * with an error, and the partly filled report is not returned.
 */
#include "scoring/output/resultsreport.h"

#include "scoring/compute/computationerror.h"
#include "scoring/compute/multiduplicate.h"

#include "core/players/clubfile.h"
#include "core/reports/spool.h"
#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"

namespace principal {

namespace {

using platform::Result;
using platform::Status;
using platform::basic::Array1;
using platform::basic::cp1252;
using platform::basic::formatNumber;

// A count below zero gives an empty string. Callers subtract text lengths and the margin from
// fixed widths, and a negative result cast straight to size_t would ask for a huge string.
std::string blanks(int n)
{
    return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' ');
}

// Bounds are checked before the read, and index 0 is accepted. On failure out keeps its old value
// and the message names the array and index, for example RANGNS(12).
template<typename T>
Status readEntry(const Array1<T>& array, long i, const char* name, T& out)
{
    if (i < 0 || i > array.upper())
        return calcul::computationError("IMPRESSION INTERROMPUE : " + std::string(name) + "(" + std::to_string(i)
                                        + ") HORS DU TABLEAU");
    out = array(i);
    return {};
}

// Which array a ranking walks.
struct RankingSource
{
    // The pointers borrow arrays from the results table. The order array turns a rank into a line
    // number, and that line, not the rank, then indexes the totals.
    const Array1<int>* order = nullptr;     // rank index
    const Array1<double>* values = nullptr; // totals
    // In "maratmulti" mode competitor() indexes this by the first player's club record instead of
    // the rank.
    const Array1<int>* points = nullptr;    // points by rank
    const char* orderName = "";
    int count = 0;
    std::string heading;
    int firstSeat = 0; // 1..4 for the slot of an individual ranking; 0 for pairs
    std::string seatMark;
    bool eastWest = false; // an East-West ranking of the "parligne" layout
};

// Holds references to the settings, results, registrations and lookup, so all of them must outlive
// the builder. Call build() once, because it moves the report out.
class ReportBuilder
{
public:
    ReportBuilder(const ReportSettings& settings, const state::TableResultats& results, const Array1<int>& inscrits,
                  const PlayerLookup& lookup)
        : m_s(settings)
        , m_places(settings.sections)
        , m_results(results)
        , m_inscrits(inscrits)
        , m_lookup(lookup)
    {
    }

    // The title block already ends with a separator, so one is added only between two rankings,
    // never before the first.
    Result<ResultsReport> build()
    {
        titleLines();
        bool first = true;
        for (const RankingSource& source : rankings()) {
            if (!first)
                m_report.lines.push_back(box());
            first = false;
            if (Status s = ranking(source); !s)
                return s.error();
        }
        return std::move(m_report);
    }

private:
    // True when both directions share a single ranking. RANGNS then numbers the East-West lines
    // after the North-South ones, and seatOf() has to undo that numbering.
    bool general() const
    {
        return m_s.mode == "serpent" || m_s.mode == "unique" || m_s.mode == "maratmulti" || m_s.howell;
    }
    bool cumulation() const { return m_s.mode == "maratmulti"; }

    std::string box() const { return divers::boxLine(2, divers::BoxLayout{80, 0, m_s.margin, 0}); }

    // The two border bytes bring 78 inner characters to an 80-byte line. Callers take the margin
    // off their padding, so a margin of 1 gives 79.
    std::string framed(const std::string& inside) const
    {
        return std::string(1, separatorByte) + inside + std::string(1, separatorByte);
    }

    // The paddings are chosen so that the inner widths agree: the handicap line is 27 + 23 + 28 =
    // 78, and the title part is one blank plus 65, followed by the date and 2 blanks. A title
    // longer than 65 bytes gets no padding and pushes the date to the right.
    void titleLines()
    {
        const int m = m_s.margin;
        if (m_s.handicap) {
            m_report.lines.push_back(box());
            m_report.lines.push_back(framed(blanks(27 - m) + "RESULTATS AVEC HANDICAP" + blanks(28)));
        }
        const int titleLength = static_cast<int>(m_s.title.size());
        m_report.lines.push_back(framed(" " + m_s.title + blanks(65 - titleLength) + m_s.dateseance + blanks(2 - m)));
        if (m_s.positionRange) {
            // cp1252 keeps the degree sign to one byte, so the position line still adds up to 25 +
            // 13 + 2 + 8 + 2 + 28 = 78.
            m_report.lines.push_back(framed(blanks(78 - m)));
            m_report.lines.push_back(framed(blanks(25) + cp1252("POSITION N°: ") + formatNumber(m_s.positiondebut, "00")
                                            + "   A    " + formatNumber(m_s.positionfin2, "00") + blanks(28 - m)));
        }
        m_report.lines.push_back(box());
    }

    // The order of the tests matters: a shared ranking wins over teams and individual, and teams
    // win over individual. The braces fill RankingSource by position, so reordering its fields
    // would silently change every entry here.
    std::vector<RankingSource> rankings() const
    {
        const state::TableResultats& r = m_results;
        const bool normal = m_s.mode == "normal";
        std::vector<RankingSource> list;
        if (general()) {
            // An individual event ranks two players per side of a line, hence the doubling: 6
            // North-South and 6 East-West lines give 24 ranks.
            const int count = (m_s.decalagens + m_s.decalageeo) * (m_s.individual ? 2 : 1);
            const std::string heading
                = (m_s.howell && normal) ? "NORD                   SUD " : "    CLASSEMENT GENERAL     ";
            list.push_back({&r.rangns, &r.totalns, &r.pointsrangns, "RANGNS", count, heading, 0, "", false});
            return list;
        }
        const int nsCount = m_s.decalagens + (m_s.coucou ? 1 : 0);
        const int ewCount = m_s.decalageeo;
        if (m_s.teams) {
            list.push_back({&r.rangns, &r.totalns, &r.pointsrangns, "RANGNS", nsCount, "    CLASSEMENT GENERAL     ", 0,
                            "", false});
            return list;
        }
        if (m_s.individual) {
            // Without the "normal" mode no seat ranking has its own mark; the
            // seat of the slot printed is shown.
            list.push_back(
                {&r.rangns, &r.totalns, &r.pointsrangns, "RANGNS", nsCount, "     NORD" + blanks(18), 1, " N", false});
            if (normal)
                list.push_back(
                    {&r.rangns2, &r.clens2, &r.pointsns, "RANGNS2", nsCount, "     SUD" + blanks(19), 2, " S", false});
            list.push_back(
                {&r.rangeo, &r.totaleo, &r.pointsrangeo, "RANGEO", ewCount, "     EST" + blanks(19), 3, " E", true});
            if (normal)
                list.push_back(
                    {&r.rangeo2, &r.cleeo2, &r.pointseo, "RANGEO2", ewCount, "   OUEST" + blanks(19), 4, " O", true});
            return list;
        }
        list.push_back(
            {&r.rangns, &r.totalns, &r.pointsrangns, "RANGNS", nsCount, "NORD                   SUD ", 0, "", false});
        list.push_back(
            {&r.rangeo, &r.totaleo, &r.pointsrangeo, "RANGEO", ewCount, "EST" + blanks(19) + "OUEST", 0, "", true});
        return list;
    }

    // Both value titles are four characters wide, so the heading keeps its columns whichever one
    // is used.
    HeadingStyle headingStyle(const std::string& text) const
    {
        HeadingStyle style;
        style.margin = m_s.margin;
        style.valueTitle = (m_s.mode == "multidup" || m_s.teams) ? "  PM" : " %  ";
        style.text = text;
        style.cumulation = cumulation();
        style.licenceLayout = m_s.licenceLayout;
        return style;
    }

    // Any slot outside the registrations reads as record 0, the same as an empty slot, so callers
    // may pass the 0 that stands for a missing second player.
    int slotRecord(int slot) const { return slot >= 1 && slot <= m_inscrits.upper() ? m_inscrits(slot) : 0; }

    // An empty slot or an empty lookup yields a blank player. The test on m_lookup matters because
    // calling an empty std::function throws.
    PlayerInfo player(int slot) const
    {
        const int record = slotRecord(slot);
        return record > 0 && m_lookup ? m_lookup(record) : PlayerInfo{};
    }

    // Where a competitor of a ranking sits: its registration slots, its
    // direction or seat, and its pair number and section.
    struct Seat
    {
        int s1 = 0;
        bool twoPlayers = true;
        std::string direction;
        int line = 0; // L, reduced to the line within its side
    };

    // Turns a line number from a ranking into registration slots. The input may count past the
    // North-South lines in a shared ranking, whereas seat.line is brought back to the line within
    // its side, as placeOf() expects.
    Seat seatOf(const RankingSource& source, int line) const
    {
        Seat seat;
        seat.line = line;
        if (m_s.individual) {
            seat.twoPlayers = false;
            if (general()) {
                int place = 1;
                while (line > m_s.decalagens && m_s.decalagens > 0 && place < 4) {
                    line -= m_s.decalagens;
                    ++place;
                }
                static const char* const marks[] = {"", " N", " S", " E", " O"};
                seat = Seat{4 * (line - 1) + place, false, marks[place], line};
                return seat;
            }
            seat.s1 = 4 * line - 4 + source.firstSeat;
            seat.direction = source.seatMark;
            return seat;
        }
        if (source.eastWest) {
            seat.s1 = 4 * line - 1;
        } else {
            seat.s1 = 4 * line - 3;
            const int nsLines = m_s.decalageligne + (m_s.coucou ? 1 : 0);
            if (general() && !m_s.howell && line > nsLines) {
                seat.s1 = 4 * (line - nsLines) - 1;
                seat.line = line - nsLines;
            }
        }
        // East slots are 3, 7, 11 and so on, so adding one gives a multiple of four; North slots
        // 1, 5, 9 do not.
        seat.direction = (seat.s1 + 1) % 4 == 0 ? "EO" : "NS";
        return seat;
    }

    // With several merged sections the place comes from the section sizes alone. With one or none,
    // the configured section number replaces it, and in "normal" and "multidup" the pair number is
    // simply the line.
    calcul::LinePlace placeOf(int line) const
    {
        calcul::LinePlace place = m_places.of(line);
        if (m_s.sections.size() <= 1) {
            place.section = m_s.numsection;
            if (m_s.mode == "normal" || m_s.mode == "multidup")
                place.pair = line;
        }
        return place;
    }

    // Works in two passes because ties can be settled only once all kept values are known. Lines
    // skipped in the first pass take no rank, and lines, values and ranks stay parallel by index.
    Status ranking(const RankingSource& source)
    {
        m_report.lines.push_back(headingLine(headingStyle(source.heading)));
        m_report.lines.push_back(box());
        std::vector<double> values;
        std::vector<int> lines;
        for (int i = 1; i <= source.count; ++i) {
            int line = 0;
            double value = 0;
            if (Status s = readEntry(*source.order, i, source.orderName, line); !s)
                return s;
            if (Status s = readEntry(*source.values, line, "TOTAL", value); !s)
                return s;
            // A pair that played no board (the empty line of a short side
            // in "multidup") is neither ranked nor printed.
            if (calcul::playedNoBoard(value))
                continue;
            lines.push_back(line);
            values.push_back(value);
        }
        const std::vector<int> ranks = ranksWithTies(values);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (Status s = competitor(source, lines[i], values[i], ranks[i]); !s)
                return s;
        }
        return {};
    }

    Status competitor(const RankingSource& source, int line, double value, int rank)
    {
        const Seat seat = seatOf(source, line);
        int points = 0;
        // Tied competitors have the same rank and therefore read the same points entry.
        const long pointsIndex = cumulation() ? slotRecord(seat.s1) : rank;
        if (Status s = readEntry(*source.points, pointsIndex, "POINTS", points); !s)
            return s;
        const int s2 = seat.twoPlayers ? seat.s1 + 1 : 0;
        // Each player of the line is read from the club file once, for his
        // block and his licence alike; a team's four players share its
        // result.
        const PlayerInfo first = player(seat.s1);
        const PlayerInfo second = player(s2);
        const PlayerInfo third = m_s.teams ? player(seat.s1 + 2) : PlayerInfo{};
        const PlayerInfo fourth = m_s.teams ? player(seat.s1 + 3) : PlayerInfo{};
        // The licence layout adds neither licences nor challenge rows to the report; the expert
        // points below are recorded in both layouts.
        if (m_s.licenceLayout) {
            for (std::string& l : licenceLines(first, second, rank, m_s.margin))
                m_report.lines.push_back(std::move(l));
        } else {
            const calcul::LinePlace place = placeOf(seat.line);
            RankingEntry entry{rank,
                               value,
                               playerBlock(slotRecord(seat.s1), first, m_s.clubColumn),
                               s2 > 0 ? playerBlock(slotRecord(s2), second, m_s.clubColumn) : std::string(),
                               points,
                               place.pair,
                               seat.direction,
                               place.section};
            m_report.lines.push_back(rankingLine(entry, LineStyle{m_s.margin, m_s.individual, cumulation()}));
            // A team's East-West pair's licences follow on the second line's
            // place in the files.
            if (m_s.teams) {
                recordPlayers({{seat.s1, &first}, {s2, &second}, {seat.s1 + 2, &third}, {seat.s1 + 3, &fourth}}, value);
            } else {
                recordPlayers({{seat.s1, &first}, {s2, &second}}, value);
            }
        }
        if (m_s.teams) {
            const calcul::LinePlace place = placeOf(seat.line);
            TeamLine team{playerBlock(slotRecord(seat.s1 + 2), third, m_s.clubColumn),
                          playerBlock(slotRecord(seat.s1 + 3), fourth, m_s.clubColumn),
                          points,
                          place.pair,
                          place.section,
                          m_s.shortTeamLine};
            m_report.lines.push_back(teamSecondLine(team, m_s.margin));
        }
        // An individual entry has s2 at 0 and so records one slot. The test is on the slot number,
        // not on whether a player is registered there.
        for (int slot : {seat.s1, s2})
            if (slot > 0)
                m_report.points.emplace_back(slot, points);
        if (m_s.teams) {
            m_report.points.emplace_back(seat.s1 + 2, points);
            m_report.points.emplace_back(seat.s1 + 3, points);
        }
        return {};
    }

    // The licences of the line's players and their challenge rows; a value
    // that a challenge row cannot hold (a Patton total of 328.00) is left
    // out of the challenge and counted, the ranking being printed in full.
    struct LinePlayer
    {
        int slot = 0;
        const PlayerInfo* info = nullptr;
    };

    // A challenge row stores the value in hundredths within 16 bits: 62.50 is kept as 6250, but
    // 328.00 would need 32800, above the limit of 32767. The left-out counter goes up once per
    // ranking line, however many players it has, and their licences are still recorded.
    void recordPlayers(std::initializer_list<LinePlayer> players, double value)
    {
        const long long hundredths = calcul::hundredths(value);
        const bool fits = calcul::fitsInt16(hundredths);
        if (!fits)
            ++m_report.challengeLeftOut;
        for (const auto& [slot, info] : players) {
            if (slot < 1)
                continue;
            m_report.licences.push_back(info->numlicence);
            if (fits)
                m_report.challengeRows.push_back(ChallengeRow{slotRecord(slot), static_cast<int>(hundredths)});
        }
    }

    const ReportSettings& m_s;
    const calcul::LinePlaces m_places;
    const state::TableResultats& m_results;
    const Array1<int>& m_inscrits;
    const PlayerLookup& m_lookup;
    ResultsReport m_report;
};

} // namespace

Result<ResultsReport> buildResultsReport(const ReportSettings& settings, const state::TableResultats& results,
                                         const Array1<int>& inscrits, const PlayerLookup& lookup)
{
    return ReportBuilder(settings, results, inscrits, lookup).build();
}

} // namespace principal
