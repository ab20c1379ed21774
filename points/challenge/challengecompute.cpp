/*
 * Reads recorded sessions out of a challenge file's bytes and turns them into a score grid, totals
 * and shared ranks. readChallengeFile keeps the cells whose date lies in the period;
 * computeChallenge then takes the sessions gathered from one or more files, fills one column per
 * session in date order, drops or averages players, and ranks them. Nothing is kept between calls:
 * the tables returned hold the whole result.
 */
#include "points/challenge/challengecompute.h"

#include "core/common/sort.h"
#include "core/session/sessionfiles.h"

#include "platform/basic/arrays.h"
#include "platform/basic/strings.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace challenge {

namespace {

namespace b = platform::basic;

// Returns false before touching the session when the header is refused, so the caller can drop it.
bool readSession(std::string_view image, int cell, int nbjoueurs, RecordedSession& session)
{
    const lesfichiers::CellHeader header = lesfichiers::headerIn(image, cell, 0);
    if (header.marker != "OKOK" || !lesfichiers::interpretHeader(header).monthValid) {
        return false;
    }
    session.key = header.year + header.month + header.day;
    for (int r = 1; r <= rowsPerCell; ++r) {
        const ScoreRow row = lesfichiers::challengeRowIn(image, cell, r);
        // The first record above nbjoueurs ends the cell. Records below 1 pass here and are left
        // out later by computeChallenge.
        if (row.player > nbjoueurs) {
            break;
        }
        session.rows.push_back(row);
    }
    return true;
}

// The sum of the `best` largest values.
long sumOfBest(std::vector<int> values, int best)
{
    // The values are a copy, so sorting leaves the caller's list alone. With {50, 70, 60} and best
    // 2 the sum is 130; a best above the count keeps all values, a negative one none.
    std::sort(values.begin(), values.end(), std::greater<>());
    const std::size_t kept = std::min(values.size(), static_cast<std::size_t>(std::max(best, 0)));
    return std::accumulate(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(kept), 0L);
}

} // namespace

std::vector<int> slotsOfType(int type)
{
    if (type >= 1 && type <= 14) {
        return {type};
    }
    std::vector<int> slots;
    // Type 17 starts at slot 2 and steps by 2, type 16 starts at 1 with the same step, and type 15
    // takes each slot in turn.
    const int first = type == 17 ? 2 : 1;
    const int step = type == 15 ? 1 : 2;
    if (type >= 15 && type <= 17) {
        for (int slot = first; slot <= 14; slot += step) {
            slots.push_back(slot);
        }
    }
    return slots;
}

std::vector<RecordedSession> readChallengeFile(std::string_view image, std::string_view from, std::string_view to,
                                               int nbjoueurs)
{
    std::vector<RecordedSession> sessions;
    for (int k = 0; k < cellsPerFile; ++k) {
        RecordedSession session;
        // Cells are 4 bytes wide and positions count from 1, so they are read at 1, 5, 9 and so on
        // up to 237.
        if (!readSession(image, 1 + 4 * k, nbjoueurs, session)) {
            continue;
        }
        // Keys put the year first at a fixed length, so text order is date order.
        if (session.key >= from && session.key <= to) {
            sessions.push_back(std::move(session));
        }
    }
    return sessions;
}

std::string periodKey(std::string_view text)
{
    // The text "05/03/2024" gives "20240305".
    return b::mid(text, 7, 4) + b::mid(text, 4, 2) + b::mid(text, 1, 2);
}

ChallengeTables computeChallenge(const std::vector<RecordedSession>& sessions, const std::vector<int>& strengths,
                                 const ChallengeSettings& settings)
{
    const int nbjoueurs = static_cast<int>(strengths.size()) - 1;
    // Entry 0 is a filler that lets a club record index the arrays directly. Empty strengths still
    // give arrays of one entry, and the loops over players then do nothing.
    const std::size_t players = static_cast<std::size_t>(std::max(nbjoueurs, 0)) + 1;
    ChallengeTables t;

    // Date order; two sessions of one date keep the order they were found
    // in (the afternoon before the evening).
    std::vector<std::size_t> order(sessions.size());
    std::iota(order.begin(), order.end(), 0);
    // Indexes are sorted rather than sessions, which are const here and can stay where they are.
    std::stable_sort(order.begin(), order.end(),
                     [&sessions](std::size_t a, std::size_t c) { return sessions[a].key < sessions[c].key; });

    t.participations.assign(players, 0);
    t.totals.assign(players, 0.0);
    for (const std::size_t s : order) {
        const std::string& key = sessions[s].key;
        t.dates.push_back(b::mid(key, 7, 2) + b::mid(key, 5, 2));
        // The reference into t.scores is good for this pass only, since the next emplace_back may
        // move the columns.
        std::vector<int>& column = t.scores.emplace_back(players, 0);
        for (const ScoreRow& row : sessions[s].rows) {
            if (row.player < 1 || row.player > nbjoueurs) {
                continue;
            }
            const int strength = strengths[static_cast<std::size_t>(row.player)];
            if (strength < settings.bounds.low || strength > settings.bounds.high) {
                continue;
            }
            column[static_cast<std::size_t>(row.player)] = row.points;
            ++t.participations[static_cast<std::size_t>(row.player)];
        }
    }

    const int n = t.sessionCount();
    // With no planned number (0) this is true from the start, so the best-N rule applies at once.
    const bool planReached = n >= settings.plannedSessions;
    for (int p = 1; p <= nbjoueurs; ++p) {
        int& played = t.participations[static_cast<std::size_t>(p)];
        if (played > 0) {
            ++t.participants;
        }
        // played is a reference, so zeroing it also keeps the player out of the detail grid, which
        // tests participations. The player was already counted in participants above.
        if (played < settings.best && planReached) {
            played = 0;
        }
        if (played == 0) {
            continue;
        }
        t.ranked.push_back(p);
        std::vector<int> values;
        for (const std::vector<int>& column : t.scores) {
            values.push_back(column[static_cast<std::size_t>(p)]);
        }
        t.totals[static_cast<std::size_t>(p)] = static_cast<double>(sumOfBest(values, planReached ? settings.best : n));
    }

    // The averages replace the totals in place, so tables computed with a minimum can't serve a
    // later ranking on totals.
    if (settings.minSessions > 0) {
        for (int p = 1; p <= nbjoueurs; ++p) {
            const int played = t.participations[static_cast<std::size_t>(p)];
            double& total = t.totals[static_cast<std::size_t>(p)];
            if (settings.averageOverBest) {
                total /= std::max(settings.best, 1);
            } else if (played > 0) {
                total /= played;
            }
            // A player short of the minimum stays in ranked with a total of 0.
            if (played < settings.minSessions) {
                total = 0;
            }
        }
    }

    // Highest total first, by the ranking's own sort.
    const int count = static_cast<int>(t.ranked.size());
    // tri works on an array counted from 1, so the records are copied in and then back out in
    // their new order.
    b::Array1<int> index(count);
    for (int i = 1; i <= count; ++i) {
        index(i) = t.ranked[static_cast<std::size_t>(i - 1)];
    }
    divers::tri(
        count, [&t](int p) { return t.totals[static_cast<std::size_t>(p)]; }, index);
    for (int i = 1; i <= count; ++i) {
        t.ranked[static_cast<std::size_t>(i - 1)] = index(i);
    }
    // Equal totals share a rank; the next rank counts them all.
    for (std::size_t i = 0; i < t.ranked.size(); ++i) {
        // The test on i comes first because i - 1 would wrap round at 0. Totals 90, 80, 80, 70
        // give ranks 1, 2, 2, 4.
        const bool tied = i > 0
            && t.totals[static_cast<std::size_t>(t.ranked[i])] == t.totals[static_cast<std::size_t>(t.ranked[i - 1])];
        t.ranks.push_back(tied ? t.ranks.back() : static_cast<int>(i) + 1);
    }
    return t;
}

} // namespace challenge
