#include "scoring/output/rankingline.h"

#include "core/players/clubfile.h"
#include "core/reports/spool.h"

#include "platform/basic/numbers.h"

#include <algorithm>

namespace principal {

namespace {

using platform::basic::formatNumber;

std::string blanks(int n)
{
    return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' ');
}

std::string fitted(const std::string& text, int width)
{
    return divers::pageLine(text, width);
}

std::string pointsText(int points)
{
    return points > 0 ? divers::rightAlign(std::to_string(points), 3) : blanks(3);
}

// The section number and the blanks after it, up to column 79.
std::string sectionText(int section)
{
    const std::string digits = std::to_string(section);
    return digits + (digits.size() >= 2 ? " " : "  ");
}

} // namespace

std::string playerBlock(int record, const PlayerInfo& player, bool clubColumn)
{
    std::string block = clubColumn ? divers::rightAlign(std::to_string(record), 4) : "  " + fitted(player.civilite, 2);
    block += ' ';
    block += fitted(player.nomjoueur, 19);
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
    std::string line(1, separatorByte);
    line += divers::rightAlign(std::to_string(entry.rank), 3);
    line += divers::rankMarkByte;
    line += resultText(entry.value, 8 - style.margin);
    if (style.individual)
        line += blanks(10) + fitted(entry.firstBlock, 25) + blanks(15);
    else
        line += fitted(entry.firstBlock, 25) + fitted(entry.secondBlock, 25);
    if (style.cumulation) {
        line += blanks(16);
    } else {
        line += pointsText(entry.points);
        line += blanks(3);
        line += formatNumber(entry.pair, "00");
        line += ' ';
        line += fitted(entry.direction, 2);
        line += " S";
        line += sectionText(entry.section);
    }
    line += separatorByte;
    return line;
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
    line += pointsText(team.points);
    line += formatNumber(team.pair, "   00");
    line += " EO S";
    line += sectionText(team.section);
    line += separatorByte;
    return line;
}

} // namespace principal
