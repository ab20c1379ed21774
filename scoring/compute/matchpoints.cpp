#include "scoring/compute/matchpoints.h"

#include "core/scores/scorecell.h"
#include "scoring/compute/computationerror.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <span>
#include <vector>

namespace calcul {

namespace {

using platform::Status;

// The set of lines a line is ranked against, decided by its arbiter code and
// by whether it is the Trophee extra line (negative North-South id).
enum class Field
{
    PlainPositive, // codes 0-5 of the main field: other codes 0-5, Trophee line excluded
    PlainAll,      // codes 0-5 of the Trophee line: every line with code 0-5
    SeparateTop,   // code 6: the code-6 lines only
    AllPositive,   // codes above 10: every line but the Trophee line
    All,           // codes above 10 on the Trophee line: every line
    None,          // codes 7-10: no computed result
};

Field fieldOf(int code, bool extraLine)
{
    if (code >= 7 && code <= 10) {
        return Field::None;
    }
    if (code == 6) {
        return Field::SeparateTop;
    }
    if (code <= 5) {
        return extraLine ? Field::PlainAll : Field::PlainPositive;
    }
    return extraLine ? Field::All : Field::AllPositive;
}

bool belongsTo(Field field, int code, int id)
{
    switch (field) {
    case Field::PlainPositive:
        return code <= 5 && id > 0;
    case Field::PlainAll:
        return code <= 5;
    case Field::SeparateTop:
        return code == 6;
    case Field::AllPositive:
        return id > 0;
    case Field::All:
        return true;
    case Field::None:
        break;
    }
    return false;
}

// Matchpoints of a score against a field that holds the line itself: 1 per
// score beaten, 1/2 per equal score, less the line's tie with itself.
double fieldMatchpoints(double beaten, double equal)
{
    return beaten + equal / 2 - 0.5;
}

// A line's North-South percentage from its matchpoints against count other
// scores, and East-West's, its complement; both stay as they are (50) when
// the line has no other score to meet.
void percentagesOf(double matchpoints, int count, double& northSouth, double& eastWest)
{
    if (count != 0) {
        northSouth = matchpoints / count * 100;
        eastWest = 100 - northSouth;
    }
}

// A score part lies between -999 and 999: counts by score are kept in
// slots 0 to scoreSlots - 1, a score at its value plus scoreBias.
constexpr int scoreBias = 999;
constexpr std::size_t scoreSlots = 2 * scoreBias + 1;

struct PlayedLine
{
    int id = 0; // North-South id, 0 = not played
    divers::ScoreCell cell;
};

// The scores of one board, counted once per field by score: a score part
// lies between -999 and 999, so the scores below a given one are read from a
// running count instead of a pass over every line of the board. The board's
// pairs and cells are read as rows, lines 1 to lineCount, which the caller
// has checked the arrays hold.
class BoardScores
{
public:
    void load(const state::TableRencontres& movement, const state::TableScores& scores, int board, int lineCount)
    {
        const std::span<const int> ids = movement.pairens.row(board);
        const std::span<const int> cells = scores.scores.plane(board);
        const auto sides = static_cast<std::size_t>(scores.scores.upper3()) + 1;
        m_lines.assign(static_cast<std::size_t>(lineCount) + 1, PlayedLine{});
        for (std::size_t l = 1; l <= static_cast<std::size_t>(lineCount); ++l) {
            const int id = ids[l];
            if (id != 0) {
                m_lines[l] = PlayedLine{id, divers::decodeScoreCell(cells[l * sides + 1])};
            }
        }
        m_built.fill(false);
    }

    const PlayedLine& line(int l) const { return m_lines[static_cast<std::size_t>(l)]; }

    // Matchpoints of a score against its field (fieldMatchpoints) and the
    // number of other scores of the field.
    void rank(Field field, int score, double& matchpoints, int& count)
    {
        const std::vector<int>& below = scoresBelow(field);
        const std::size_t at = static_cast<std::size_t>(score + scoreBias);
        matchpoints = fieldMatchpoints(below[at], below[at + 1] - below[at]);
        count = below.back() - 1;
    }

private:
    // below[i] = the number of scores of the field under i - 999; the last
    // entry is the size of the field.
    const std::vector<int>& scoresBelow(Field field)
    {
        const auto f = static_cast<std::size_t>(field);
        if (!m_built[f]) {
            std::vector<int>& below = m_below[f];
            below.assign(scoreSlots + 1, 0);
            for (const PlayedLine& line : m_lines) {
                if (line.id != 0 && belongsTo(field, line.cell.code, line.id)) {
                    ++below[static_cast<std::size_t>(line.cell.score + scoreBias) + 1];
                }
            }
            for (std::size_t i = 1; i <= scoreSlots; ++i) {
                below[i] += below[i - 1];
            }
            m_built[f] = true;
        }
        return m_below[f];
    }

    std::vector<PlayedLine> m_lines;
    std::array<std::vector<int>, 6> m_below;
    std::array<bool, 6> m_built{};
};

// A board whose played lines all hold a plain score: no arbiter code, no
// Trophee line, and ids that the result arrays hold. Every line is then
// ranked against all the played lines of the board, so that lines of equal
// scores get equal results: those are worked out once for each score the
// board holds, with the arithmetic of the general computation, and handed
// to the lines. No stored value can exceed a cell: a percentage lies
// between 0 and 100.
class PlainBoard
{
public:
    // What a line of a given score gets.
    struct ScoreResult
    {
        double matchpoints10 = 0; // mpligne
        double northSouth = 50;
        double eastWest = 50;
        int northSouthCell = 0; // hundredths
        int eastWestCell = 0;
    };

    PlainBoard()
        : m_counts(scoreSlots, 0)
        , m_results(scoreSlots)
    {
    }

    // Counts the scores of lines 1 to lineCount and works out their results;
    // false, nothing kept, when a line needs the general computation. The
    // ranges are checked on every line, played or not, in one pass without
    // a branch; a line not played that holds something outside them only
    // sends its board to the general computation.
    bool load(std::span<const int> ids, std::span<const int> eastWest, std::span<const int> cells, int lineCount,
              long idUpper)
    {
        const auto last = static_cast<std::size_t>(lineCount);
        // An id read as unsigned is over idUpper when it is negative too.
        unsigned highId = 0;
        unsigned highEastWest = 0;
        int lowScore = 0;
        int highScore = 0;
        for (std::size_t l = 1; l <= last; ++l) {
            highId = std::max(highId, static_cast<unsigned>(ids[l]));
            highEastWest = std::max(highEastWest, static_cast<unsigned>(eastWest[l]));
            lowScore = std::min(lowScore, cells[2 * l + 1]);
            highScore = std::max(highScore, cells[2 * l + 1]);
        }
        if (std::max(highId, highEastWest) > static_cast<unsigned long>(idUpper) || lowScore < -scoreBias
            || highScore > scoreBias) {
            return false;
        }
        int played = 0;
        for (std::size_t l = 1; l <= last; ++l) {
            const int counted = ids[l] != 0 ? 1 : 0;
            m_counts[static_cast<std::size_t>(cells[2 * l + 1] + scoreBias)] += counted;
            played += counted;
        }
        m_played = played;
        rankScores(static_cast<std::size_t>(lowScore + scoreBias), static_cast<std::size_t>(highScore + scoreBias));
        return true;
    }

    int played() const { return m_played; }
    const ScoreResult& result(int cell) const { return m_results[static_cast<std::size_t>(cell + scoreBias)]; }

private:
    // The results of the scores counted between slots low and high, as
    // fieldMatchpoints and percentagesOf give them, the counts
    // left at 0 for the next board.
    void rankScores(std::size_t low, std::size_t high)
    {
        const int count = m_played - 1;
        int beaten = 0;
        for (std::size_t slot = low; slot <= high; ++slot) {
            const int equal = m_counts[slot];
            if (equal == 0) {
                continue;
            }
            m_counts[slot] = 0;
            ScoreResult& r = m_results[slot];
            const double matchpoints = fieldMatchpoints(beaten, equal);
            beaten += equal;
            r = ScoreResult{};
            r.matchpoints10 = matchpoints * 10;
            percentagesOf(matchpoints, count, r.northSouth, r.eastWest);
            r.northSouthCell = static_cast<int>(hundredths(r.northSouth));
            r.eastWestCell = static_cast<int>(hundredths(r.eastWest));
        }
    }

    std::vector<int> m_counts; // lines by score, 0 between boards
    std::vector<ScoreResult> m_results;
    int m_played = 0;
};

// The Coucou event's extra pair takes the place of one North-South pair on
// the boards where its seating puts it; the seating runs on from line to
// line and from board to board during one computation.
class CoucouSeating
{
public:
    explicit CoucouSeating(const MatchpointOptions& options)
        : m_options(options)
    {
    }

    // Returns the pair credited with the North-South result of line l of board b.
    int northSouthPair(int line, int board, int eastWest, int northSouth)
    {
        const int nbeo = m_options.eastWestCount;
        bool seated = false;
        if (m_options.relay == "E") {
            if (line == 1) {
                m_pair = -1;
                m_board = -3;
            }
            if (nbeo == 12) {
                if (line > 9) {
                    return northSouth;
                }
                if (line == 6) {
                    m_pair += 1;
                    m_board = 1;
                }
                if (line == 7) {
                    m_pair = 9;
                    m_board = 8;
                }
            }
            advance(1, 3, nbeo);
            seated = board == m_board && eastWest == m_pair;
            if (line * 2 == nbeo) {
                m_pair += 2;
                m_board += 3;
            }
        } else if (m_options.relay == " " || m_options.relay.empty()) {
            if (line == 1) {
                m_pair = 0;
                m_board = 0;
                return northSouth;
            }
            m_pair += 1;
            m_board += 3;
            if (nbeo == 9) {
                if (line == 9) {
                    return northSouth;
                }
                if (line == 5 || line == 6) {
                    m_pair += 1;
                    m_board += 1;
                }
            }
            if (nbeo == 15 && (line == 7 || line == 9)) {
                m_pair += 1;
                m_board += 1;
            }
            advance(0, 0, nbeo);
            seated = board == m_board && eastWest == m_pair;
        }
        return seated ? m_options.tableCount + 1 : northSouth;
    }

private:
    void advance(int pairStep, int boardStep, int nbeo)
    {
        m_pair += pairStep;
        if (m_pair > nbeo) {
            m_pair -= nbeo;
        }
        m_board += boardStep;
        if (m_board > nbeo) {
            m_board -= nbeo;
        }
    }

    const MatchpointOptions& m_options;
    int m_pair = 0;
    int m_board = 0;
};

// Board counters of one run, by pair or player id.
struct BoardCounters
{
    explicit BoardCounters(long upper)
        : northSouth(static_cast<std::size_t>(upper) + 1)
        , south(static_cast<std::size_t>(upper) + 1)
        , eastWest(static_cast<std::size_t>(upper) + 1)
        , west(static_cast<std::size_t>(upper) + 1)
    {
    }
    std::vector<int> northSouth;
    std::vector<int> south;
    std::vector<int> eastWest;
    std::vector<int> west;
};

// A line's two percentages once its arbiter code has been applied. A
// cancelled side scores 0 and the board leaves its pair's average.
struct LineResult
{
    double northSouth = 50;
    double eastWest = 50;
    bool cancelNorthSouth = false;
    bool cancelEastWest = false;
};

void applyCode(int code, const divers::Corrections& c, LineResult& r)
{
    switch (code) {
    case 1:
        r.northSouth += c.northSouth;
        r.eastWest += c.eastWest;
        break;
    case 2:
        r.northSouth += c.northSouth;
        break;
    case 3:
        r.eastWest += c.eastWest;
        break;
    case 4:
        r.eastWest = c.eastWest;
        break;
    case 5:
        r.northSouth = c.northSouth;
        break;
    case 7:
        r.northSouth = c.northSouth;
        r.eastWest = c.eastWest;
        break;
    case 8:
        r.northSouth = 0;
        r.eastWest = 0;
        r.cancelNorthSouth = true;
        r.cancelEastWest = true;
        break;
    case 9:
        r.northSouth = c.northSouth;
        r.eastWest = 0;
        r.cancelEastWest = true;
        break;
    case 10:
        r.northSouth = 0;
        r.cancelNorthSouth = true;
        r.eastWest = c.eastWest;
        break;
    default:
        break;
    }
}

int counted(const LineResult& r, bool northSouthSide)
{
    return (northSouthSide ? r.cancelNorthSouth : r.cancelEastWest) ? 0 : 1;
}

// The highest id that every per-pair array of the results can hold.
long idUpper(const state::TableResultats& results, bool individual)
{
    long upper = std::min(
        {results.totalns.upper(), results.totaleo.upper(), results.resultateo.upper2(), results.resultatns.upper2()});
    if (individual) {
        upper = std::min({upper, results.clens2.upper(), results.cleeo2.upper()});
    }
    return upper;
}

Status checkSizes(const state::TableRencontres& movement, const state::TableScores& scores,
                  const MatchpointOptions& options, const state::TableResultats& results)
{
    const long boards = std::min({movement.pairens.upper1(), movement.paireeo.upper1(), scores.scores.upper1(),
                                  results.resultatns.upper1(), results.resultateo.upper1(), results.mpligne.upper1(),
                                  results.topdonne.upper()});
    const long lines = std::min({movement.pairens.upper2(), movement.paireeo.upper2(), scores.scores.upper2(),
                                 results.mpligne.upper2(), results.resultatns.upper2(), results.resultateo.upper2()});
    if (options.firstBoard < 0 || options.lastBoard > boards) {
        return computationError("CALCUL INTERROMPU : DONNES " + std::to_string(options.firstBoard) + " A "
                                + std::to_string(options.lastBoard) + " HORS DES TABLEAUX");
    }
    if (options.lineCount > lines || scores.scores.upper3() < 1) {
        return computationError("CALCUL INTERROMPU : " + std::to_string(options.lineCount)
                                + " LIGNES HORS DES TABLEAUX");
    }
    if (options.lineCount + (options.coucou ? 1 : 0) > idUpper(results, options.individual)) {
        return idOutOfRange("PAIRE", options.lineCount + (options.coucou ? 1 : 0), options.lastBoard);
    }
    return {};
}

// The running state of one computation.
class MatchpointRun
{
public:
    MatchpointRun(const state::TableRencontres& movement, const state::TableScores& scores,
                  const MatchpointOptions& options, state::TableResultats& results)
        : m_movement(movement)
        , m_scores(scores)
        , m_options(options)
        , m_results(results)
        , m_idUpper(idUpper(results, options.individual))
        , m_counters(m_idUpper)
        , m_coucou(options)
    {
    }

    // The first failure of the run, kept while the per-line steps return a
    // plain flag: a success costs no Status on every line.
    const Status& status() const { return m_status; }

    bool computeBoard(int b)
    {
        const int lineCount = m_options.lineCount;
        m_row = BoardRows{m_results.resultatns.row(b), m_results.resultateo.row(b), m_results.mpligne.row(b),
                          m_movement.paireeo.row(b), &m_results.topdonne(b)};
        std::fill_n(m_row.resultatns.begin() + 1, lineCount, 990);
        std::fill_n(m_row.resultateo.begin() + 1, lineCount, 990);
        if (m_plainEvent && computePlainBoard(b)) {
            return true;
        }
        m_board.load(m_movement, m_scores, b, lineCount);
        for (int l = 1; l <= lineCount; ++l) {
            if (m_board.line(l).id != 0 && !computeLine(b, l)) {
                return false;
            }
        }
        return true;
    }

    void averages()
    {
        const int last = m_options.lineCount + (m_options.coucou ? 1 : 0);
        for (int p = 1; p <= last; ++p) {
            if (m_options.howell) {
                m_results.totalns(p) += m_results.totaleo(p);
                m_counters.northSouth[p] += m_counters.eastWest[p];
            }
            average(m_results.totalns(p), m_counters.northSouth[p]);
            average(m_results.totaleo(p), m_counters.eastWest[p]);
            if (m_options.individual) {
                average(m_results.clens2(p), m_counters.south[p]);
                average(m_results.cleeo2(p), m_counters.west[p]);
            }
        }
    }

    // Adjustments are added after the averages: they are percentage points of
    // the pair's result, not of a board.
    void adjustments()
    {
        for (int p = 1; p <= m_options.lineCount; ++p) {
            m_results.totalns(p) += p <= m_scores.equipens.upper() ? m_scores.equipens(p) : 0;
            m_results.totaleo(p) += p <= m_scores.equipeeo.upper() ? m_scores.equipeeo(p) : 0;
        }
    }

private:
    static void average(double& total, int counter)
    {
        // Two decimals, cut: 166.666... over 3 boards gives 55.55. The sum
        // of the board percentages carries the floating-point error of each
        // division, so an average that is exactly a hundredth (16 boards
        // summing to 799.9999999999999 for 50.00) is rounded to 9 decimals
        // before the cut, never cut down to the hundredth below.
        if (counter > 0) {
            const double hundredths = std::round(total * 100 / counter * 1e9) / 1e9;
            total = std::floor(hundredths) / 100;
        }
    }

    // The lines of a plain board (PlainBoard), with the values and in the
    // order of the general computation; false when the board is not plain.
    bool computePlainBoard(int b)
    {
        const std::span<const int> ids = m_movement.pairens.row(b);
        const std::span<const int> cells = m_scores.scores.plane(b);
        // Each line holds two cells, its correction and its score.
        if (m_scores.scores.upper3() != 1 || !m_plain.load(ids, m_row.paireeo, cells, m_options.lineCount, m_idUpper)) {
            return false;
        }
        if (m_plain.played() > 0) {
            *m_row.topdonne = m_plain.played() - 1;
        }
        const BoardRows row = m_row;
        const std::span<int> northSouthBoards(m_counters.northSouth);
        const std::span<int> eastWestBoards(m_counters.eastWest);
        const std::span<double> totalns = m_totalns;
        const std::span<double> totaleo = m_totaleo;
        // Read once: the stores below could otherwise be taken to change it.
        const auto lineCount = static_cast<std::size_t>(m_options.lineCount);
        for (std::size_t l = 1; l <= lineCount; ++l) {
            const auto ns = static_cast<std::size_t>(ids[l]);
            if (ns == 0) {
                continue;
            }
            const auto ew = static_cast<std::size_t>(row.paireeo[l]);
            const PlainBoard::ScoreResult& result = m_plain.result(cells[2 * l + 1]);
            row.mpligne[l] = result.matchpoints10;
            ++northSouthBoards[ns];
            totalns[ns] += result.northSouth;
            totaleo[ew] += result.eastWest;
            ++eastWestBoards[ew];
            row.resultateo[ns] = result.northSouthCell;
            row.resultatns[ew] = result.eastWestCell;
        }
        return true;
    }

    bool computeLine(int b, int l)
    {
        const PlayedLine& line = m_board.line(l);
        const bool extraLine = line.id < 0;
        const int code = line.cell.code;
        const Field field = fieldOf(code, extraLine);

        double matchpoints = -0.5;
        int count = -1;
        if (field != Field::None) {
            m_board.rank(field, line.cell.score, matchpoints, count);
        }
        const auto at = static_cast<std::size_t>(l);
        if (!extraLine) {
            if (code < 6) {
                m_row.mpligne[at] = matchpoints * 10;
                *m_row.topdonne = count;
            } else if (code >= 7 && code <= 10) {
                m_row.mpligne[at] = 0;
            }
        }

        LineResult result;
        percentagesOf(matchpoints, count, result.northSouth, result.eastWest);
        if (code > 0) {
            applyCode(code, divers::decodeCorrectionCell(m_scores.scores(b, l, 0)), result);
        }
        const int northSouth = std::abs(line.id);
        const int eastWest = m_row.paireeo[at];
        if (extraLine) {
            return creditExtraLine(b, northSouth, eastWest, result);
        }
        if (m_options.individual) {
            return creditIndividual(b, northSouth, eastWest, result);
        }
        return creditPairs(b, l, northSouth, eastWest, result);
    }

    // The failures are built out of line: the checks below run on every
    // line and stay small enough to be inlined there.
    [[gnu::noinline, gnu::cold]] bool failIdOutOfRange(const char* what, long id, int b)
    {
        m_status = idOutOfRange(what, id, b);
        return false;
    }

    [[gnu::noinline, gnu::cold]] bool failTooLarge(int b, int id, long long value)
    {
        m_status = valueTooLarge(b, id, value);
        return false;
    }

    bool checkId(const char* what, long id, int b)
    {
        return (id >= 0 && id <= m_idUpper) || failIdOutOfRange(what, id, b);
    }

    // Stores a result into the board's row of cells at an id checked
    // against the arrays' bounds (checkId).
    bool storeHundredths(std::span<int> cells, int b, int id, double value)
    {
        const long long rounded = hundredths(value);
        if (!fitsInt16(rounded)) {
            return failTooLarge(b, id, rounded);
        }
        cells[static_cast<std::size_t>(id)] = static_cast<int>(rounded);
        return true;
    }

    // The Trophee extra line: both of its pairs belong to the East-West field.
    bool creditExtraLine(int b, int ns, int ew, const LineResult& r)
    {
        if (!checkId("PAIRE", ns, b) || !checkId("PAIRE", ew, b)) {
            return false;
        }
        m_results.totaleo(ns) += r.northSouth;
        m_results.totaleo(ew) += r.eastWest;
        m_counters.eastWest[ns] += counted(r, true);
        m_counters.eastWest[ew] += counted(r, false);
        return storeHundredths(m_row.resultatns, b, ns, r.northSouth)
            && storeHundredths(m_row.resultatns, b, ew, r.eastWest);
    }

    bool creditIndividual(int b, int ns, int ew, const LineResult& r)
    {
        const int north = ns % 120;
        const int south = ns / 120;
        const int east = ew % 120;
        const int west = ew / 120;
        for (int player : {north, south, east, west}) {
            if (!checkId("JOUEUR", player, b)) {
                return false;
            }
        }
        m_results.totalns(north) += r.northSouth;
        m_results.clens2(south) += r.northSouth;
        m_results.totaleo(east) += r.eastWest;
        m_results.cleeo2(west) += r.eastWest;
        m_counters.northSouth[north] += counted(r, true);
        m_counters.south[south] += counted(r, true);
        m_counters.eastWest[east] += counted(r, false);
        m_counters.west[west] += counted(r, false);
        return storeHundredths(m_row.resultateo, b, north, r.northSouth)
            && storeHundredths(m_row.resultatns, b, east, r.eastWest);
    }

    bool creditPairs(int b, int l, int ns, int ew, const LineResult& r)
    {
        if (m_options.coucou) {
            ns = m_coucou.northSouthPair(l, b, ew, ns);
        }
        if (!checkId("PAIRE", ns, b) || !checkId("PAIRE", ew, b)) {
            return false;
        }
        m_counters.northSouth[static_cast<std::size_t>(ns)] += counted(r, true);
        m_totalns[static_cast<std::size_t>(ns)] += r.northSouth;
        m_totaleo[static_cast<std::size_t>(ew)] += r.eastWest;
        m_counters.eastWest[static_cast<std::size_t>(ew)] += counted(r, false);
        return storeHundredths(m_row.resultateo, b, ns, r.northSouth)
            && storeHundredths(m_row.resultatns, b, ew, r.eastWest);
    }

    // The rows of the board being computed.
    struct BoardRows
    {
        std::span<int> resultatns;
        std::span<int> resultateo;
        std::span<double> mpligne;
        std::span<const int> paireeo;
        double* topdonne = nullptr;
    };

    const state::TableRencontres& m_movement;
    const state::TableScores& m_scores;
    const MatchpointOptions& m_options;
    state::TableResultats& m_results;
    long m_idUpper;
    std::span<double> m_totalns{m_results.totalns.span()};
    std::span<double> m_totaleo{m_results.totaleo.span()};
    BoardCounters m_counters;
    CoucouSeating m_coucou;
    BoardScores m_board;
    // Events whose boards may take the plain computation: pairs, no Coucou.
    bool m_plainEvent{!m_options.individual && !m_options.coucou};
    PlainBoard m_plain;
    BoardRows m_row;
    Status m_status;
};

} // namespace

Status computeMatchpoints(const state::TableRencontres& movement, const state::TableScores& scores,
                          const MatchpointOptions& options, state::TableResultats& results)
{
    if (Status status = checkSizes(movement, scores, options, results); !status) {
        return status;
    }
    MatchpointRun run(movement, scores, options, results);
    for (int b = options.firstBoard; b <= options.lastBoard; ++b) {
        if (!run.computeBoard(b)) {
            return run.status();
        }
    }
    run.averages();
    run.adjustments();
    return {};
}

Status calculmatch()
{
    const state::DefinitionSection& definition = state::definitionsection;
    state::ComputationSettings& settings = state::reglagescalcul;
    if (definition.lettremouvement != "S") {
        settings.donnedebut = 1;
        settings.donnefin = state::fusion.maxdonnes;
    }
    MatchpointOptions options;
    options.firstBoard = settings.donnedebut;
    options.lastBoard = settings.donnefin;
    options.lineCount = state::fusion.decalageligne;
    options.individual = definition.lettremouvement == "I";
    options.howell = state::fusion.typehowell == 1;
    options.coucou = state::fusion.coucou == 1;
    options.relay = definition.gueridon;
    options.eastWestCount = definition.nbeo;
    options.tableCount = definition.nbtables;
    return computeMatchpoints(state::tablerencontres, state::tablescores, options, state::tableresultats);
}

} // namespace calcul
