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

// Blanks up to the 1-based `column`: what is appended next starts there.
void padTo(std::string& line, int column)
{
    const auto before = static_cast<std::size_t>(std::max(column - 1, 0));
    if (line.size() < before)
        line.append(before - line.size(), ' ');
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

// The expert points right-aligned in their 3 columns, then blanks up to the
// pair. A figure of more than three digits (a merge of many sections)
// prints whole: it takes the room it needs from the blanks, and the line
// keeps its width.
void appendPoints(std::string& line, int points)
{
    constexpr auto width = static_cast<std::size_t>(rankingcolumns::pointsWidth);
    constexpr auto room = static_cast<std::size_t>(rankingcolumns::pointsRoom);
    std::size_t used = width;
    if (points > 0) {
        const Digits digits(points);
        used = std::max(digits.size, width);
        appendRightAligned(line, digits.view(), static_cast<int>(used));
    } else {
        line.append(width, ' ');
    }
    line.append(room - std::min(used, room), ' ');
}

// The pair number on its two digits ("00": more when it has more), the
// blank before the direction, the direction and the section mark.
void appendPairAndDirection(std::string& line, int pair, std::string_view direction)
{
    namespace c = rankingcolumns;
    line += formatNumber(pair, "00");
    line.append(c::direction - c::pair - c::pairWidth, ' ');
    appendPageLine(line, direction, c::directionWidth);
    line += c::sectionMarkText;
}

// The section number and the blanks after it, up to the closing border; a
// number as wide as its room keeps one blank.
void appendSection(std::string& line, int section)
{
    const Digits digits(section);
    line.append(digits.view());
    const auto room = static_cast<std::size_t>(rankingcolumns::sectionRoom);
    line.append(digits.size + 1 < room ? room - digits.size : 1, ' ');
}

} // namespace

std::string playerBlock(int record, const PlayerInfo& player, bool clubColumn)
{
    namespace c = rankingcolumns;
    std::string block;
    block.reserve(c::blockWidth);
    if (clubColumn) {
        appendRightAligned(block, Digits(record).view(), c::clubWidth);
    } else {
        padTo(block, c::civilityInBlock);
        appendPageLine(block, player.civilite, c::civilityWidth);
    }
    padTo(block, c::nameInBlock);
    appendPageLine(block, player.nomjoueur, c::nameWidth);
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
    namespace c = rankingcolumns;
    // Past the result, a right margin brings every column one earlier.
    const auto at = [&style](int column) { return column - style.margin; };
    std::string line;
    line.reserve(c::closingBorder + 1);
    line += separatorByte;
    appendRightAligned(line, Digits(entry.rank).view(), c::rankWidth);
    line += divers::rankMarkByte;
    line += resultText(entry.value, c::resultWidth - style.margin);
    if (style.individual) {
        padTo(line, at(c::individualBlock));
        appendPageLine(line, entry.firstBlock, c::blockWidth);
    } else {
        appendPageLine(line, entry.firstBlock, c::blockWidth);
        appendPageLine(line, entry.secondBlock, c::blockWidth);
    }
    padTo(line, at(c::points));
    if (style.cumulation) {
        padTo(line, at(c::closingBorder));
    } else {
        appendPoints(line, entry.points);
        appendPairAndDirection(line, entry.pair, entry.direction);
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
    constexpr std::string_view mark = rankingcolumns::sectionMarkText;
    return columns(line, rankingcolumns::sectionMark, static_cast<int>(mark.size())) == mark;
}

bool hasRankMark(std::string_view line)
{
    return columns(line, rankingcolumns::rankMark, 1) == std::string(1, divers::rankMarkByte);
}

bool endsRanking(std::string_view line)
{
    // The two blanks the line holds, not padded: an empty line does not end
    // the ranking.
    return platform::basic::mid(line, rankingcolumns::border, 2) == "  ";
}

RankingLineFields readRankingLine(std::string_view line, bool individual)
{
    namespace c = rankingcolumns;
    RankingLineFields f;
    f.rank = platform::basic::trim(columns(line, c::rank, c::rankWidth));
    f.result = platform::basic::trim(columns(line, c::result, c::resultWidth));
    if (individual) {
        f.firstBlock = columns(line, c::individualBlock, c::blockWidth);
        f.secondBlock = blanks(c::blockWidth);
    } else {
        f.firstBlock = columns(line, c::firstBlock, c::blockWidth);
        f.secondBlock = columns(line, c::secondBlock, c::blockWidth);
    }
    // Points of four digits or more take the blanks after their field.
    f.points = platform::basic::trim(columns(line, c::points, c::pointsRoom));
    f.pair = columns(line, c::pair, c::pairWidth);
    f.direction = columns(line, c::direction, c::directionWidth);
    // The section runs from its column up to the blank after it.
    const std::string section = columns(line, c::section, c::sectionRoom);
    f.section = section.substr(0, section.find(' '));
    return f;
}

int blockRecord(const std::string& block)
{
    namespace c = rankingcolumns;
    return platform::basic::cint(platform::basic::val(columns(block, c::clubInBlock, c::clubWidth)));
}

std::string blockName(const std::string& block)
{
    return columns(block, rankingcolumns::nameInBlock, rankingcolumns::nameWidth);
}

std::string blockLead(const std::string& block)
{
    return columns(block, rankingcolumns::clubInBlock, rankingcolumns::nameInBlock - rankingcolumns::clubInBlock);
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
    namespace c = rankingcolumns;
    std::string line(1, separatorByte);
    padTo(line, c::firstBlock - margin);
    appendPageLine(line, team.thirdBlock, c::blockWidth);
    appendPageLine(line, team.fourthBlock, c::blockWidth);
    if (team.shortLine) {
        // Blanks in place of the points, the pair, the direction and the
        // section mark, and no border after them.
        padTo(line, c::section + 1 - margin);
        return line;
    }
    appendPoints(line, team.points);
    appendPairAndDirection(line, team.pair, "EO");
    appendSection(line, team.section);
    line += separatorByte;
    return line;
}

} // namespace principal
