#pragma once

#include "transfer/minitel/ecranminitel.h"

#include "platform/basic/result.h"

#include <string>
#include <utility>
#include <vector>

// The royalty statement of the QELU service: the club's minutes per
// service, read from the copies of its guide page, their total and what
// the club is owed at the rate of the options.
namespace minitel {

// The lines of a screen copy: for each row, the displayed characters 32 to
// 122 (mosaics and other glyphs left out, so a line can be short).
std::vector<std::string> copyLines(const ecranminitel& screen);

// A copy line read as a name and a number of minutes: the name runs up to
// and including the first space; the number from that space on, to the
// first space after a positive value.
struct ServiceMinutes
{
    std::string name;
    std::string number;
    double minutes = 0;
};
ServiceMinutes parseCopyLine(const std::string& line);

// One printed line: texts at their columns (1 = the left edge); none for an
// empty line.
using StatementLine = std::vector<std::pair<int, std::string>>;

struct Statement
{
    std::vector<StatementLine> lines;
    double totalMinutes = 0;
    int amount = 0; // Euro: the integer part of total / 60 x rate
};

// The statement of the copies; `date` is today's DD/MM/YYYY, printed
// month first.
Statement buildStatement(const std::vector<std::string>& copy, const std::string& nomclub, const std::string& date,
                         double rate);

// Prints the statement of the copies with the options' rate, the club's
// name and today's date.
platform::Status factureqelu(const std::vector<std::string>& copy);

} // namespace minitel
