/*
 * Lays out computed challenge tables as lines of text for the spool: a ranking with two players
 * side by side, and a grid of scores cut into blocks of sessions. Both entry points only read the
 * tables and return the lines, leaving the writing to the caller. Columns line up because each
 * piece has a fixed width that adds up to the width of the box, so a change to one piece must be
 * balanced in the heading, the rows and the blank fillers.
 */
#include "points/challenge/challengeprint.h"

#include "core/reports/spool.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"

#include <cmath>

namespace challenge {

namespace {

namespace b = platform::basic;
using divers::rightAlign;
using platform::basic::cp1252;

constexpr int rankingWidth = 80;
// A grid line is 1 separator, 18 columns of name, 13 scores of 5, a total of 6 and 1 separator: 1
// + 18 + 65 + 6 + 1 = 91.
constexpr int detailWidth = 91;
constexpr int sessionsPerBlock = 13;

std::string box(int kind, int width)
{
    return divers::boxLine(kind, divers::BoxLayout{width, 0, 0, 0});
}

std::string number(long long value)
{
    return std::to_string(value);
}

// A total as printed: rounded down to an integer.
std::string totalText(double total)
{
    // Averages can have decimals: 5512.5 prints as 5512.
    return number(static_cast<long long>(std::floor(total)));
}

std::string fixed(const std::string& text, int width)
{
    // Padding first and cutting after handles both cases: a short text is filled with blanks, a
    // long one loses its end.
    return b::left(text + std::string(static_cast<std::size_t>(width), ' '), width);
}

const PrintedPlayer& playerOf(const std::vector<PrintedPlayer>& players, int record)
{
    // The blank player is static so that the reference returned for an unknown record stays valid
    // after the call.
    static const PrintedPlayer nobody;
    return record >= 0 && static_cast<std::size_t>(record) < players.size() ? players[static_cast<std::size_t>(record)]
                                                                            : nobody;
}

// One half of a ranking line: position i of the ranking (from 0).
std::string rankingHalf(const ChallengeTables& t, const std::vector<PrintedPlayer>& players, std::size_t i,
                        const RankingOptions& options)
{
    const int record = t.ranked[i];
    const PrintedPlayer& player = playerOf(players, record);
    const int shown = options.clubNumbers ? record : t.participations[static_cast<std::size_t>(record)];
    // The pieces add up to 38 columns: 3 for the rank, 2 for the sign and its blank, 2 + 1 + 15
    // for the name, then 4, 3 and 8. The blank right half in rankingLines relies on this figure.
    return rightAlign(number(t.ranks[i]), 3) + cp1252("° ") + fixed(player.civilite, 2) + " " + fixed(player.name, 15)
        + rightAlign(number(shown), 4) + rightAlign(number(player.strength), 3)
        + rightAlign(totalText(t.totals[static_cast<std::size_t>(record)]), 8);
}

// The ranking positions in printing order: as ranked, or in name order.
std::vector<std::size_t> printingOrder(const ChallengeTables& t, const std::vector<int>& alphabetical, bool byName)
{
    std::vector<std::size_t> order;
    if (!byName) {
        for (std::size_t i = 0; i < t.ranked.size(); ++i) {
            order.push_back(i);
        }
        return order;
    }
    // Positions in the ranking are returned, not records, so each player keeps the right rank when
    // printed in name order. Entry 0 of alphabetical is skipped as unused, and a ranked record
    // absent from alphabetical is not printed.
    for (std::size_t k = 1; k < alphabetical.size(); ++k) {
        for (std::size_t i = 0; i < t.ranked.size(); ++i) {
            if (t.ranked[i] == alphabetical[k]) {
                order.push_back(i);
            }
        }
    }
    return order;
}

std::string sessionsLine(const ChallengeTables& t, const std::string& s)
{
    const int n = t.sessionCount();
    // Without a session four blanks stand in for each ddmm date, which keeps the line at 80
    // columns and avoids reading an empty vector.
    const std::string firstDate = n > 0 ? t.dates.front() : std::string(4, ' ');
    const std::string lastDate = n > 0 ? t.dates.back() : std::string(4, ' ');
    return s + "  " + rightAlign(number(n), 3) + "  SEANCES DU : " + firstDate + "  AU  " + lastDate
        + std::string(5, ' ') + "   NOMBRE DE PARTICIPANTS   "
        + rightAlign(number(static_cast<long long>(t.ranked.size())), 3) + "/" + rightAlign(number(t.participants), 3)
        + "    " + s;
}

// The score of a record in session i (from 0), 0 beyond the last.
int scoreAt(const ChallengeTables& t, int session, int record)
{
    // The 0 beyond the last session lets a final block fill its 13 columns. The record is not
    // checked here, so the caller must have done it.
    return session < t.sessionCount() ? t.scores[static_cast<std::size_t>(session)][static_cast<std::size_t>(record)]
                                      : 0;
}

void detailBlock(std::vector<std::string>& lines, const ChallengeTables& t, const std::vector<PrintedPlayer>& players,
                 const std::vector<int>& alphabetical, const DetailOptions& options, int start)
{
    const std::string& s = options.separator;
    lines.push_back(box(1, detailWidth));
    // A grid for one player goes straight from the top of the box to the dates, without the title.
    if (options.clubDetail == 0) {
        lines.push_back(s + std::string(24, ' ') + "RESULTATS DETAILLES DE TOUTES LES SEANCES" + std::string(24, ' ')
                        + s);
        lines.push_back(box(2, detailWidth));
    }
    std::string dates = s + std::string(18, ' ');
    for (int i = start; i < start + sessionsPerBlock; ++i) {
        // Dates of four characters sit in five columns, over the scores; positions past the last
        // session are left blank.
        dates += rightAlign(i < t.sessionCount() ? t.dates[static_cast<std::size_t>(i)] : std::string(), 5);
    }
    lines.push_back(dates + std::string(6, ' ') + s);
    lines.push_back(box(2, detailWidth));
    for (std::size_t k = 1; k < alphabetical.size(); ++k) {
        const int record = alphabetical[k];
        // The range tests must precede the look-up in participations. A count of 0 covers both
        // players who never played and those dropped by the best-N rule.
        if (record < 1 || static_cast<std::size_t>(record) >= t.participations.size()
            || t.participations[static_cast<std::size_t>(record)] <= 0
            || (options.clubDetail > 0 && record != options.clubDetail)) {
            continue;
        }
        const PrintedPlayer& player = playerOf(players, record);
        std::string line = s + " " + fixed(player.civilite, 2) + " " + fixed(player.name, 14);
        for (int i = start; i < start + sessionsPerBlock; ++i) {
            line += rightAlign(number(scoreAt(t, i, record)), 5);
        }
        // The total covers the whole challenge, not this block's sessions, so it is repeated in
        // each block.
        lines.push_back(line + rightAlign(totalText(t.totals[static_cast<std::size_t>(record)]), 6) + s);
    }
    lines.push_back(box(3, detailWidth));
}

} // namespace

std::vector<std::string> rankingLines(const ChallengeTables& t, const std::vector<PrintedPlayer>& players,
                                      const std::vector<int>& alphabetical, const RankingOptions& options)
{
    const std::string& s = options.separator;
    std::vector<std::string> lines;
    lines.push_back("$$$ CLASSEMENT SUR LES " + number(options.best) + " MEILLEURS RESULTATS");
    lines.push_back(" ");
    lines.push_back(box(1, rankingWidth));
    if (options.minSessions == 0) {
        lines.push_back(sessionsLine(t, s));
    }
    lines.push_back(box(2, rankingWidth));
    // The literal is split after \xF8 because the C that follows would otherwise be read as one
    // more hex digit. Each heading half is 39 columns with its separator, so two halves, a blank
    // and the last separator make 80.
    const std::string half = s + "  CL.     NOMS          "
        + (options.clubNumbers ? "N\xF8"
                                 "C IV "
                               : "NBS IV ")
        + " SCORES";
    lines.push_back(half + half + " " + s);
    lines.push_back(box(2, rankingWidth));

    const std::vector<std::size_t> order = printingOrder(t, alphabetical, options.alphabetical);
    // The order runs down the left column and then the right. Five players give 3 rows: 1 and 4, 2
    // and 5, then 3 beside a blank half.
    const std::size_t rows = (order.size() + 1) / 2;
    for (std::size_t i = 0; i < rows; ++i) {
        const std::string right
            = i + rows < order.size() ? rankingHalf(t, players, order[i + rows], options) : std::string(38, ' ');
        lines.push_back(s + rankingHalf(t, players, order[i], options) + s + right + " " + s);
    }
    lines.push_back(box(3, rankingWidth));
    if (options.toPrinter) {
        lines.push_back("enddoc");
    }
    return lines;
}

std::vector<std::string> detailLines(const ChallengeTables& t, const std::vector<PrintedPlayer>& players,
                                     const std::vector<int>& alphabetical, const DetailOptions& options)
{
    std::vector<std::string> lines;
    // firstSession counts from 1 and the index from 0. With 14 sessions and firstSession 1, blocks
    // start at 0 and 13; a first session past the last gives no block.
    for (int start = std::max(options.firstSession, 1) - 1; start < t.sessionCount(); start += sessionsPerBlock) {
        detailBlock(lines, t, players, alphabetical, options, start);
    }
    if (options.clubDetail > 0) {
        const std::size_t record = static_cast<std::size_t>(options.clubDetail);
        // The record comes from a setting, so it is checked against the arrays; an unknown one
        // shows 0 sessions and a 0 average.
        const int played = record < t.participations.size() ? t.participations[record] : 0;
        const double total = record < t.totals.size() ? t.totals[record] : 0;
        // Scores are held times 100, and the division drops the fraction before going back to
        // units: a total of 16550 over 3 gives 5516, then 55.16. The divisor is at least 1.
        const double average = static_cast<double>(b::intDiv(total, std::max(options.best, 1))) / 100;
        lines.push_back("   Nb de seances : " + number(played) + "       Moyenne des " + number(options.best)
                        + cp1252(" meilleures séances : ") + divers::numberText(average));
    }
    if (options.toPrinter) {
        lines.push_back("enddoc");
    }
    return lines;
}

} // namespace challenge
