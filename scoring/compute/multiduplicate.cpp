#include "scoring/compute/multiduplicate.h"

#include "core/scores/scorecell.h"
#include "platform/basic/numbers.h"
#include "scoring/compute/computationerror.h"
#include "scoring/compute/imps.h"

#include <algorithm>
#include <map>

namespace calcul {

namespace {

using platform::Status;

// A line's two board values and what it adds to each pair's total, once
// its arbiter code has been applied.
struct LineImps
{
    double northSouthBoard = 0;
    double eastWestBoard = 0;
};

// Codes 7 to 10 carry no score: the line takes part in no comparison.
bool withoutScore(int code)
{
    return code >= 7 && code <= 10;
}

long idUpper(const state::TableResultats& results)
{
    return std::min({results.totalns.upper(), results.totaleo.upper(), results.resultateo.upper2(),
                     results.resultatns.upper2(), results.rangns.upper(), results.rangeo.upper()});
}

Status checkSizes(const state::TableRencontres& movement, const state::TableScores& scores,
                  const MultiDuplicateOptions& options, const state::TableResultats& results)
{
    const long boards = std::min({movement.pairens.upper1(), movement.paireeo.upper1(), scores.scores.upper1(),
                                  results.resultateo.upper1(), results.resultatns.upper1()});
    const long lines = std::min({movement.pairens.upper2(), movement.paireeo.upper2(), scores.scores.upper2()});
    if (options.boardCount > boards || options.lineCount > lines || options.lineCount > idUpper(results)
        || scores.scores.upper3() < 1) {
        return computationError("CALCUL INTERROMPU : " + std::to_string(options.lineCount) + " LIGNES, "
                                + std::to_string(options.boardCount) + " DONNES HORS DES TABLEAUX");
    }
    return {};
}

class MultiDuplicateRun
{
public:
    MultiDuplicateRun(const state::TableRencontres& movement, const state::TableScores& scores,
                      const MultiDuplicateOptions& options, const platform::basic::Array1<int>& thresholds,
                      state::TableResultats& results)
        : m_movement(movement)
        , m_scores(scores)
        , m_options(options)
        , m_thresholds(thresholds)
        , m_results(results)
        , m_idUpper(idUpper(results))
    {
    }

    Status board(int b)
    {
        // The IMPs of a score against the board depend only on how many
        // lines made each score, so the board is counted once by score.
        // A line whose code gives it no score (7 to 10) is left out.
        std::map<int, int> lineCountByScore;
        int played = 0;
        for (int l = 1; l <= m_options.lineCount; ++l) {
            const divers::ScoreCell cell = divers::decodeScoreCell(m_scores.scores(b, l, 1));
            if (m_movement.pairens(b, l) != 0 && !withoutScore(cell.code)) {
                ++lineCountByScore[cell.score];
                ++played;
            }
        }
        for (int l = 1; l <= m_options.lineCount; ++l) {
            if (Status s = line(b, l, lineCountByScore, played); !s) {
                return s;
            }
        }
        return {};
    }

private:
    Status line(int b, int l, const std::map<int, int>& lineCountByScore, int played)
    {
        const int ns = m_movement.pairens(b, l);
        const int ew = m_movement.paireeo(b, l);
        if (ns < 0 || ew < 0 || ns > m_idUpper || ew > m_idUpper) {
            return idOutOfRange("PAIRE", ns < 0 || ns > m_idUpper ? ns : ew, b);
        }
        // Marks: the pair has played in this direction.
        m_results.rangns(ns) = 0;
        m_results.rangeo(ew) = 0;
        if (ns == 0) {
            return {};
        }
        const divers::ScoreCell cell = divers::decodeScoreCell(m_scores.scores(b, l, 1));
        if (withoutScore(cell.code)) {
            return credit(b, l, ns, ew, cell.code, 0);
        }
        const int count = played - 1;
        if (count <= 0) {
            return aloneOnBoard(b, l, ns, ew, cell.code);
        }
        double sum = 0;
        for (const auto& [score, lines] : lineCountByScore) {
            sum += lines * impsForDifference(cell.score - score, m_thresholds);
        }
        const double x = sum / count;
        return credit(b, l, ns, ew, cell.code, x);
    }

    // A line that no other line can be compared with (the extra boards of
    // a relay set that the other sections do not play) gets 0 IMPs from
    // comparisons, and the values typed for it count as on any board; with
    // no code it keeps "no result".
    Status aloneOnBoard(int b, int l, int ns, int ew, int code)
    {
        return code == 0 ? Status{} : credit(b, l, ns, ew, code, 0);
    }

    Status credit(int b, int l, int ns, int ew, int code, double x)
    {
        LineImps board{x, -x};
        double& totalNorthSouth = m_results.totalns(ns);
        double& totalEastWest = m_results.totaleo(ew);
        const divers::Corrections c
            = code > 0 ? divers::decodeCorrectionCell(m_scores.scores(b, l, 0)) : divers::Corrections{};
        // A value typed without a sign (codes 4, 5, 7, 9, 10) replaces the
        // line's IMPs of its side, "M" (codes 8 to 10) gives that side 0;
        // signed values (codes 1 to 3) add to them.
        switch (code) {
        case 1:
            board = {x + c.northSouth, c.eastWest - x};
            totalNorthSouth += x;
            totalNorthSouth += c.northSouth;
            totalEastWest -= x;
            totalEastWest += c.eastWest;
            break;
        case 2:
            board.northSouthBoard = x + c.northSouth;
            totalNorthSouth += x;
            totalNorthSouth += c.northSouth;
            totalEastWest -= x;
            break;
        case 3:
            board.eastWestBoard = c.eastWest - x;
            totalNorthSouth += x;
            totalEastWest -= x;
            totalEastWest += c.eastWest;
            break;
        case 4:
            board.eastWestBoard = c.eastWest;
            totalNorthSouth += x;
            totalEastWest += c.eastWest;
            break;
        case 5:
            board.northSouthBoard = c.northSouth;
            totalNorthSouth += c.northSouth;
            totalEastWest -= x;
            break;
        case 7:
        case 8:
        case 9:
        case 10:
            board.northSouthBoard = code == 8 || code == 10 ? 0 : c.northSouth;
            board.eastWestBoard = code == 8 || code == 9 ? 0 : c.eastWest;
            totalNorthSouth += board.northSouthBoard;
            totalEastWest += board.eastWestBoard;
            break;
        default:
            totalNorthSouth += x;
            totalEastWest -= x;
            break;
        }
        if (Status s = storeHundredths(m_results.resultateo, b, ns, board.northSouthBoard); !s) {
            return s;
        }
        return storeHundredths(m_results.resultatns, b, ew, board.eastWestBoard);
    }

    const state::TableRencontres& m_movement;
    const state::TableScores& m_scores;
    const MultiDuplicateOptions& m_options;
    const platform::basic::Array1<int>& m_thresholds;
    state::TableResultats& m_results;
    long m_idUpper;
};

} // namespace

Status computeMultiDuplicate(const state::TableRencontres& movement, const state::TableScores& scores,
                             const MultiDuplicateOptions& options, const platform::basic::Array1<int>& thresholds,
                             state::TableResultats& results)
{
    if (Status s = checkSizes(movement, scores, options, results); !s) {
        return s;
    }
    const int lineCount = options.lineCount;
    for (int b = 1; b <= options.boardCount; ++b) {
        for (int i = 1; i <= lineCount; ++i) {
            results.resultateo(b, i) = 990;
            results.resultatns(b, i) = 990;
        }
    }
    for (int i = 1; i <= lineCount; ++i) {
        results.rangns(i) = i;
        results.rangeo(i) = i;
    }
    MultiDuplicateRun run(movement, scores, options, thresholds, results);
    for (int b = 1; b <= options.boardCount; ++b) {
        if (Status s = run.board(b); !s) {
            return s;
        }
    }
    if (options.howell) {
        const long last = std::min<long>(2L * lineCount, results.totaleo.upper());
        for (long p = 1; p <= last; ++p) {
            results.totalns(p) += results.totaleo(p);
        }
    }
    // A pair that played no board (in a direction, or with a Howell in
    // either) is left below every real total, however low.
    for (int p = 1; p <= lineCount; ++p) {
        const bool playedNorthSouth = results.rangns(p) != p;
        const bool playedEastWest = results.rangeo(p) != p;
        if (options.howell ? !playedNorthSouth && !playedEastWest : !playedNorthSouth) {
            results.totalns(p) = noBoardPlayed;
        }
        if (!playedEastWest) {
            results.totaleo(p) = noBoardPlayed;
        }
    }
    return {};
}

Status calculmultidup()
{
    if (state::definitionsection.lettremouvement == "I") {
        return computationError("CLASSEMENT MULTIDUP IMPOSSIBLE EN INDIVIDUEL");
    }
    platform::basic::Array1<int>& thresholds = state::echellesimp.seuilsimp;
    if (Status s = readImpScale(state::echellesimp.echelleimp, thresholds); !s) {
        return s;
    }
    MultiDuplicateOptions options;
    options.boardCount = state::fusion.maxdonnes;
    options.lineCount = state::fusion.decalageligne;
    options.howell = state::fusion.typehowell == 1;
    return computeMultiDuplicate(state::tablerencontres, state::tablescores, options, thresholds,
                                 state::tableresultats);
}

} // namespace calcul
