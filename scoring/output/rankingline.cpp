#include "scoring/output/rankingline.h"

#include "core/players/clubfile.h"
#include "core/reports/spool.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace principal {

namespace {

using divers::appendPageLine;
using divers::appendRightAligned;
using platform::basic::formatNumber;

std::string blanks(int n)
{
    return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' ');
}

std::string fitted(const std::string& text, int width)
{
    return divers::pageLine(text, width);
}

// The decimal digits of a whole number, with its sign: what std::to_string
// writes, held without an allocation.
struct Digits
{
    char text[12];
    std::size_t size;

    explicit Digits(int value)
        : size(static_cast<std::size_t>(std::to_chars(text, text + sizeof text, value).ptr - text))
    {
    }
    std::string_view view() const { return {text, size}; }
};

// The expert points right-aligned in 3 columns, then 3 blanks. A figure of
// more than three digits (a merge of many sections) prints whole: it takes
// the room it needs from the blanks, and the line keeps its width.
void appendPoints(std::string& line, int points)
{
    std::size_t used = 3;
    if (points > 0) {
        const Digits digits(points);
        used = std::max<std::size_t>(digits.size, 3);
        appendRightAligned(line, digits.view(), static_cast<int>(used));
    } else {
        line.append(3, ' ');
    }
    const std::size_t room = 6;
    line.append(room - std::min(used, room), ' ');
}

// The section number and the blanks after it, up to column 79.
void appendSection(std::string& line, int section)
{
    const Digits digits(section);
    line.append(digits.view());
    line.append(digits.size >= 2 ? 1 : 2, ' ');
}

std::string sectionText(int section)
{
    std::string text;
    appendSection(text, section);
    return text;
}

} // namespace

std::string playerBlock(int record, const PlayerInfo& player, bool clubColumn)
{
    std::string block;
    block.reserve(playerBlockBytes);
    if (clubColumn) {
        appendRightAligned(block, Digits(record).view(), 4);
    } else {
        block.append(2, ' ');
        appendPageLine(block, player.civilite, 2);
    }
    block += ' ';
    appendPageLine(block, player.nomjoueur, 19);
    block += lesfichiers::licenceValue(player.numlicence) == 0 ? '.' : ' ';
    return block;
}

std::string resultText(double value, int width)
{
    std::string text = formatNumber(value, "###0.00 ");
    // Too wide for its column (-122.00 in the 7 columns of a wide screen's
    // report): the trailing blank goes first, then digits from the right,
    // never the sign.
    if (static_cast<int>(text.size()) > width && text.back() == ' ')
        text.pop_back();
    if (static_cast<int>(text.size()) > width)
        text.resize(static_cast<std::size_t>(std::max(width, 0)));
    return divers::rightAlign(text, width);
}

std::string rankingLine(const RankingEntry& entry, const LineStyle& style)
{
    std::string line;
    line.reserve(81);
    line += separatorByte;
    appendRightAligned(line, Digits(entry.rank).view(), 3);
    line += divers::rankMarkByte;
    line += resultText(entry.value, 8 - style.margin);
    if (style.individual) {
        line.append(10, ' ');
        appendPageLine(line, entry.firstBlock, playerBlockBytes);
        line.append(15, ' ');
    } else {
        appendPageLine(line, entry.firstBlock, playerBlockBytes);
        appendPageLine(line, entry.secondBlock, playerBlockBytes);
    }
    if (style.cumulation) {
        line.append(16, ' ');
    } else {
        appendPoints(line, entry.points);
        line += formatNumber(entry.pair, "00");
        line += ' ';
        appendPageLine(line, entry.direction, 2);
        line += " S";
        appendSection(line, entry.section);
    }
    line += separatorByte;
    return line;
}

namespace {

// The `width` columns of a line from its column `first`, blanks past its end.
std::string columns(std::string_view line, int first, int width)
{
    return fitted(platform::basic::mid(line, first, width), width);
}

} // namespace

bool isRankingLine(std::string_view line)
{
    return columns(line, rankingcolumns::sectionMark, 2) == " S";
}

RankingLineFields readRankingLine(std::string_view line, bool individual)
{
    namespace c = rankingcolumns;
    RankingLineFields f;
    f.rank = platform::basic::trim(columns(line, c::rank, c::rankWidth));
    f.result = platform::basic::trim(columns(line, c::result, c::resultWidth));
    if (individual) {
        f.firstBlock = columns(line, c::individualBlock, playerBlockBytes);
        f.secondBlock = blanks(playerBlockBytes);
    } else {
        f.firstBlock = columns(line, c::firstBlock, playerBlockBytes);
        f.secondBlock = columns(line, c::secondBlock, playerBlockBytes);
    }
    // Points of four digits or more take the blanks after their field.
    f.points = platform::basic::trim(columns(line, c::points, c::pointsRoom));
    f.pair = columns(line, c::pair, 2);
    f.direction = columns(line, c::direction, 2);
    // The section runs from its column up to the blank after it.
    const std::string section = columns(line, c::section, 3);
    f.section = section.substr(0, section.find(' '));
    return f;
}

int blockRecord(const std::string& block)
{
    return platform::basic::cint(platform::basic::val(block.substr(0, std::min<std::size_t>(4, block.size()))));
}

std::string blockName(const std::string& block)
{
    return columns(block, rankingcolumns::nameInBlock, rankingcolumns::nameWidth);
}

std::string alignedWhole(const std::string& field, int width)
{
    return static_cast<int>(field.size()) >= width ? field : divers::rightAlign(field, width);
}

std::vector<int> ranksWithTies(const std::vector<double>& values)
{
    std::vector<int> ranks;
    std::optional<double> previous;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!previous || values[i] != *previous)
            ranks.push_back(static_cast<int>(i) + 1);
        else
            ranks.push_back(ranks.back());
        previous = values[i];
    }
    return ranks;
}

std::string headingLine(const HeadingStyle& style)
{
    std::string line(1, separatorByte);
    line += ' ';
    line += style.licenceLayout ? blanks(6) : "cl.";
    line += blanks(3);
    line += style.licenceLayout ? blanks(1) : fitted(style.valueTitle, 4);
    line += blanks(8);
    line += fitted(style.text, 27);
    line += blanks(17 - style.margin);
    line += (style.cumulation || style.licenceLayout) ? blanks(2) : "PE";
    line += blanks(4);
    line += (style.cumulation || style.licenceLayout) ? blanks(7) : "EQUIPES";
    line += blanks(2);
    line += separatorByte;
    return line;
}

std::vector<std::string> licenceLines(const PlayerInfo& first, const PlayerInfo& second, int rank, int margin)
{
    const auto nameOf = [](const PlayerInfo& p) { return fitted(p.civilite, 2) + " " + fitted(p.nomjoueur, 19); };
    std::string line(1, separatorByte);
    line += blanks(2) + nameOf(first) + " " + nameOf(second);
    line += blanks(5 - margin);
    line += fitted(first.numlicence, 7) + blanks(4) + fitted(second.numlicence, 7) + blanks(2);
    line += divers::rightAlign(std::to_string(rank), 3);
    line += divers::rankMarkByte;
    line += blanks(2);
    line += separatorByte;
    std::string spacer(1, separatorByte);
    spacer += blanks(78 - margin);
    spacer += separatorByte;
    return {line, spacer};
}

std::string teamSecondLine(const TeamLine& team, int margin)
{
    std::string line(1, separatorByte);
    line += blanks(12 - margin);
    line += fitted(team.thirdBlock, 25) + fitted(team.fourthBlock, 25);
    if (team.shortLine)
        return line + blanks(14);
    appendPoints(line, team.points);
    line += formatNumber(team.pair, "00");
    line += " EO S";
    line += sectionText(team.section);
    line += separatorByte;
    return line;
}

} // namespace principal
