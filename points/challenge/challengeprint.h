#pragma once

#include "points/challenge/challengecompute.h"

#include <string>
#include <vector>

// The challenge's two reports as spool lines: the ranking, two players a
// line on 80 columns, and the grid of every player's score in every session
// on 91 columns, 13 sessions a block.
namespace challenge {

// What the reports show of a club record.
struct PrintedPlayer
{
    std::string name; // as stored (19 characters)
    std::string civilite = "M ";
    int strength = 0; // strength index
};

struct RankingOptions
{
    int best = 1;              // N, in the title
    int minSessions = 0;       // with a minimum, no line of sessions and participants
    bool clubNumbers = false;  // the club number in place of the sessions played
    bool alphabetical = false; // the players in name order
    bool toPrinter = false;    // ends with "enddoc"
    std::string separator;     // the column separator (byte 179)
};

struct DetailOptions
{
    int best = 1;
    int firstSession = 1; // first session (date order, from 1) of the first block
    int clubDetail = 0;   // the one record printed, with its average; 0 for all
    bool toPrinter = false;
    std::string separator;
};

// players[p] describes record p (size nbjoueurs + 1); alphabetical[k] is the
// record of the k-th name (k from 1; entry 0 unused).
std::vector<std::string> rankingLines(const ChallengeTables& t, const std::vector<PrintedPlayer>& players,
                                      const std::vector<int>& alphabetical, const RankingOptions& options);

std::vector<std::string> detailLines(const ChallengeTables& t, const std::vector<PrintedPlayer>& players,
                                     const std::vector<int>& alphabetical, const DetailOptions& options);

} // namespace challenge
