#include "scoring/compute/imps.h"

#include "core/scores/impscale.h"
#include "core/scores/numberlists.h"
#include "core/scores/scorecell.h"
#include "platform/basic/numbers.h"
#include "scoring/compute/computationerror.h"

#include <algorithm>
#include <cstdlib>

namespace calcul {

namespace {

using platform::Status;
using platform::basic::Array1;

constexpr int impScaleSize = 25;

// Scores the boards of a team event, line against facing line, with the
// arbiter's codes of both lines.
class TeamRun
{
public:
    TeamRun(const state::TableRencontres& movement, const state::TableScores& scores, const Array1<int>& thresholds,
            state::TableResultats& results)
        : m_movement(movement)
        , m_scores(scores)
        , m_thresholds(thresholds)
        , m_results(results)
    {
    }

    Status section(int b, int first, const TeamSection& section)
    {
        if (section.movement == "R") {
            return relaySection(b, first, section);
        }
        const int rounds = section.rounds;
        // The half is rounded on the whole line number: a section of 5 rounds
        // starting at line 12 processes lines 12 to 14.
        const int last = platform::basic::cint((first - 1) + rounds / 2.0);
        int k = 1;
        for (int l = first; l <= last; ++l) {
            if (Status s = checkLine(b, l); !s) {
                return s;
            }
            const int north = m_movement.pairens(b, l);
            if (north == 0) {
                continue;
            }
            const int facing = first + rounds - k;
            if (Status s = checkLine(b, facing); !s) {
                return s;
            }
            if (Status s = match(b, l, facing, north, m_movement.paireeo(b, l)); !s) {
                return s;
            }
            ++k;
        }
        return {};
    }

private:
    // Relay teams: a board is played only by the sets the absent team does
    // not meet, so its line count changes from board to board (and from set
    // to set with several boards a round). Each line is compared with the
    // line where the same two teams sit the other way round, once a match.
    Status relaySection(int b, int first, const TeamSection& section)
    {
        const int last = first + section.rounds - 1;
        for (int l = first; l <= last; ++l) {
            if (Status s = checkLine(b, l); !s) {
                return s;
            }
            const int north = m_movement.pairens(b, l);
            const int east = m_movement.paireeo(b, l);
            if (north == 0) {
                continue;
            }
            const int facing = returnMatchLine(b, first, last, north, east);
            // No return match: nothing to compare; an earlier one: counted.
            if (facing <= l) {
                continue;
            }
            if (Status s = match(b, l, facing, north, east); !s) {
                return s;
            }
        }
        return {};
    }

    // The line of first..last where east sits North-South against north,
    // or 0.
    int returnMatchLine(int b, int first, int last, int north, int east) const
    {
        for (int m = first; m <= last; ++m) {
            if (checkLine(b, m) && m_movement.pairens(b, m) == east && m_movement.paireeo(b, m) == north) {
                return m;
            }
        }
        return 0;
    }

    Status checkLine(int b, int l) const
    {
        if (l < 1 || l > m_movement.pairens.upper2() || l > m_movement.paireeo.upper2()
            || l > m_scores.scores.upper2()) {
            return computationError("CALCUL INTERROMPU : LIGNE " + std::to_string(l) + " HORS DES TABLEAUX (DONNE "
                                    + std::to_string(b) + ")");
        }
        return {};
    }

    Status checkTeam(int b, int team) const
    {
        if (team < 0 || team > m_results.totalns.upper() || team > m_results.resultateo.upper2()
            || team > m_results.resultatns.upper2()) {
            return idOutOfRange("EQUIPE", team, b);
        }
        return {};
    }

    // The board between two teams: line l (north North-South, east
    // East-West) against the facing line, where they sit the other way round.
    Status match(int b, int l, int facing, int north, int east)
    {
        if (Status s = checkTeam(b, north); !s) {
            return s;
        }
        if (Status s = checkTeam(b, east); !s) {
            return s;
        }
        const CodedLine here = codedLine(b, l);
        const CodedLine there = codedLine(b, facing);
        // A line with code 7 to 10 has no score: no IMPs come from a
        // difference with it, in either direction.
        const bool compared = !withoutScore(here.cell.code) && !withoutScore(there.cell.code);
        const int imps = compared ? impsForDifference(here.cell.score - there.cell.score, m_thresholds) : 0;
        // At the facing table the east team sits North-South.
        const int northResult = teamBoardResult(imps, northSouthSide(here), eastWestSide(there));
        const int eastResult = teamBoardResult(-imps, eastWestSide(here), northSouthSide(there));
        if (Status s = recordEastWestValue(b, here, east); !s) {
            return s;
        }
        if (Status s = recordEastWestValue(b, there, north); !s) {
            return s;
        }
        if (Status s = credit(b, north, northResult); !s) {
            return s;
        }
        return credit(b, east, eastResult);
    }

    struct CodedLine
    {
        divers::ScoreCell cell;
        divers::Corrections values;
    };

    CodedLine codedLine(int b, int line) const
    {
        CodedLine coded{divers::decodeScoreCell(m_scores.scores(b, line, 1)), {}};
        if (coded.cell.code > 0) {
            coded.values = divers::decodeCorrectionCell(m_scores.scores(b, line, 0));
        }
        return coded;
    }

    static bool withoutScore(int code) { return code >= 7 && code <= 10; }

    // What the arbiter's code of a line gives one of its sides: a value in
    // place of the side's IMPs (codes 4, 5, 7, 9, 10; "M", codes 8 to 10,
    // stands for 0) or a signed value added to them (codes 1 to 3).
    struct SideCode
    {
        bool replaces = false;
        int value = 0; // the value in place of the IMPs, or the one added
    };

    static SideCode northSouthSide(const CodedLine& line)
    {
        const int code = line.cell.code;
        if (code == 5 || code == 7 || code == 9) {
            return {true, line.values.northSouth};
        }
        if (code == 8 || code == 10) {
            return {true, 0};
        }
        if (code == 1 || code == 2) {
            return {false, line.values.northSouth};
        }
        return {};
    }

    static SideCode eastWestSide(const CodedLine& line)
    {
        const int code = line.cell.code;
        if (code == 4 || code == 7 || code == 10) {
            return {true, line.values.eastWest};
        }
        if (code == 8 || code == 9) {
            return {true, 0};
        }
        if (code == 1 || code == 3) {
            return {false, line.values.eastWest};
        }
        return {};
    }

    // A team's result on a board from the comparison's IMPs and the codes of
    // its sides at the two tables: a value typed in place of its IMPs at
    // either table takes the comparison away, every value typed for the team
    // counts once, its values of the two tables add, and "M" counts 0 for
    // the sides of its own table only.
    static int teamBoardResult(int comparisonImps, const SideCode& oneTable, const SideCode& otherTable)
    {
        int result = oneTable.replaces || otherTable.replaces ? 0 : comparisonImps;
        for (const SideCode& side : {oneTable, otherTable}) {
            result += side.value;
        }
        return result;
    }

    // The East-West value typed for the team seated East-West on a coded line.
    Status recordEastWestValue(int b, const CodedLine& line, int eastWest)
    {
        const int code = line.cell.code;
        if (code == 1 || code == 3 || code == 4 || code == 7 || code == 10) {
            return storeInt16(m_results.resultatns, b, eastWest, 100LL * line.values.eastWest);
        }
        return {};
    }

    Status credit(int b, int team, int result)
    {
        m_results.totalns(team) += result;
        return storeInt16(m_results.resultateo, b, team, m_results.resultateo(b, team) + 100LL * result);
    }

    const state::TableRencontres& m_movement;
    const state::TableScores& m_scores;
    const Array1<int>& m_thresholds;
    state::TableResultats& m_results;
};

} // namespace

Status readImpScale(const std::string& text, Array1<int>& thresholds)
{
    thresholds.redim(impScaleSize);
    int pos = 0;
    for (int i = 1; i <= impScaleSize; ++i) {
        int value = 0;
        divers::nombresuivant(pos, text, value);
        thresholds(i) = value;
        if (value <= thresholds(i - 1)) {
            return computationError("ECHELLE IMP ABSENTE OU INVALIDE");
        }
    }
    return {};
}

void storeTeamImpScale(Array1<int>& thresholds)
{
    const std::string text = divers::standardImpScaleText();
    (void)readImpScale(text, thresholds); // the built-in scale always reads
    thresholds(impScaleSize) = 5000;
}

int impsForDifference(int difference, const Array1<int>& thresholds)
{
    const int magnitude = std::abs(difference);
    int n = 0;
    // The last entry stands above any difference; the bound only matters for
    // a scale that was never filled.
    for (long i = 1; i <= thresholds.upper() && magnitude > thresholds(i); ++i) {
        ++n;
    }
    return difference < 0 ? -n : n;
}

Status computeTeamImps(const state::TableRencontres& movement, const state::TableScores& scores, int boardCount,
                       const std::vector<TeamSection>& sections, const Array1<int>& thresholds,
                       state::TableResultats& results)
{
    if (boardCount > movement.pairens.upper1() || boardCount > scores.scores.upper1()
        || boardCount > results.resultateo.upper1() || boardCount > results.resultatns.upper1()
        || scores.scores.upper3() < 1) {
        return computationError("CALCUL INTERROMPU : " + std::to_string(boardCount) + " DONNES HORS DES TABLEAUX");
    }
    TeamRun run(movement, scores, thresholds, results);
    for (int b = 1; b <= boardCount; ++b) {
        int first = 1;
        for (std::size_t s = 0; s < sections.size(); ++s) {
            if (s > 0) {
                first += sections[s - 1].eastWestCount;
            }
            if (Status status = run.section(b, first, sections[s]); !status) {
                return status;
            }
        }
    }
    return {};
}

Status calculimp()
{
    const state::MergeState& merge = state::fusion;
    storeTeamImpScale(state::echellesimp.seuilsimp);
    const int firstSection = merge.nbsections == 1 ? merge.numsection : 1;
    const int lastSection = merge.nbsections == 1 ? merge.numsection : merge.nbsections;
    if (firstSection < 1 || lastSection > merge.positionssection.upper() || lastSection > merge.nbeosection.upper()
        || lastSection > merge.mouvementsection.upper()) {
        return computationError("CALCUL INTERROMPU : SECTION " + std::to_string(lastSection) + " HORS DES TABLEAUX");
    }
    std::vector<TeamSection> sections;
    for (int s = firstSection; s <= lastSection; ++s) {
        sections.push_back(TeamSection{merge.positionssection(s), merge.mouvementsection(s), merge.nbeosection(s)});
    }
    if (Status computed = computeTeamImps(state::tablerencontres, state::tablescores, merge.maxdonnes, sections,
                                          state::echellesimp.seuilsimp, state::tableresultats);
        !computed) {
        return computed;
    }
    addTeamAdjustments(state::tablescores, state::tableresultats);
    return {};
}

void addTeamAdjustments(const state::TableScores& scores, state::TableResultats& results)
{
    // A team's number is its North-South line, where both of its pairs'
    // adjustments are kept.
    const long lines = std::min(scores.equipens.upper(), scores.equipeeo.upper());
    for (long team = 1; team <= lines && team <= results.totalns.upper(); ++team) {
        results.totalns(team) += scores.equipens(team) + scores.equipeeo(team);
    }
}

} // namespace calcul
