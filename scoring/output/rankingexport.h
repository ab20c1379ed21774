#pragma once

#include "platform/basic/arrays.h"
#include "platform/basic/result.h"

#include <functional>
#include <string>
#include <vector>

// The ranking read back from the report spool for the results transfer: the
// licence file ".FFb", the ranking file ".cla", the result messages sent by
// SMS, and the ranking list that numbers the pairs of the route-sheet file.
namespace state {

// The ranking list of the transfer files: entry k (from 1) is the k-th
// ranking line read.
struct ClassementTransfert
{
    int nbclasses = 0;
    platform::basic::Array1<int> pairesclassees;   // pair number, + North-South / - East-West
    platform::basic::Array1<int> sectionsclassees; // section of the entry
    // (section, direction 1 North-South / 2 East-West, pair): the entry number
    platform::basic::Array3<int> indexclasses;
};

// The result messages for the SMS service.
struct TableSms
{
    static constexpr int capacity = 200;
    int nbsms = 0;
    platform::basic::Array1<std::string> textessms{capacity};
    platform::basic::Array1<std::string> telsms{capacity}; // the 10 characters of the mobile record
    int modesms = 0;                                       // 1 while the messages are prepared
};

extern ClassementTransfert classementtransfert;
extern TableSms tablesms;

} // namespace state

namespace frequence {

// The fields of a ranking line of the report, as the transfer files take
// them.
struct RankingFields
{
    std::string rank;   // the rank, right-aligned in 2 (whole from 100 on)
    std::string result; // the whole value, without blanks
    int club1 = 0;      // the club numbers of the blocks
    int club2 = 0;
    std::string name1; // the first 10 characters of each name, a ":" written as a blank
    std::string name2;
    std::string points;    // the expert points, whole; empty when none
    std::string pair;      // on two digits
    std::string direction; // "N", "E", or a blank for an individual
    bool eastWest = false; // an East-West line
    std::string section;   // the section's digits, whole
};

// The fields of a ranking line (principal::isRankingLine), read through
// the ranking line's own layout, principal::readRankingLine.
// An individual's line holds one player, whose block is read as the first;
// name2 is then blank.
RankingFields rankingFields(const std::string& line, bool individual = false);

// The text of a result message: " 2iem SUR 13 * NAME * 55.23 * 12PE" (the
// first place reads "ier").
std::string resultMessage(const RankingFields& fields, const std::string& name, int competitors);

// What the export is made from.
struct ExportInput
{
    std::vector<std::string> spoolLines;
    std::vector<std::string> licences;             // the printed players' licences, in printing order
    std::function<std::string(int record)> mobile; // the 10-character mobile record of a club number
    int decalagens = 0;
    int decalageeo = 0;
    bool howell = false;
    bool individual = false; // one player a ranking line, one licence each
    int sections = 1;
    std::string base; // the transfer base name
};

struct ClassedPair
{
    int pair = 0; // + North-South / - East-West, 0 for an individual
    int section = 0;
};

struct ResultMessage
{
    std::string text;
    std::string phone;
};

struct RankingExport
{
    std::vector<std::string> licenceLines; // ".FFb", from the line base + "::"
    std::vector<std::string> rankingLines; // ".cla", from the line base + "::"
    std::vector<ClassedPair> classed;      // entry k - 1 of the ranking list
    std::vector<ResultMessage> messages;   // at most TableSms::capacity
};

// Reads the ranking lines up to the end of the ranking (the summary grid
// that follows it, principal::endsRanking).
RankingExport exportRanking(const ExportInput& input);

// The transfer files and messages of the ranking printed in the spool, and
// the ranking list of the route-sheet file. With `modesms` 1 and no
// message, says "PAS DE MESSAGE A TRANSMETTRE" and clears `modesms`.
platform::Status fichclassement();

} // namespace frequence
