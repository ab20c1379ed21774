/*
 * Lays out the transfer file in memory as a run of blocks, each made of a header, a checksum that
 * ends just before the body, the body and a terminator. buildMinif chooses between two forms: a
 * results file, with one block of score codes and one of names per section, or a single ranking
 * block. Both start at position 4 and write into one blank-filled MinifImage, where a body must be
 * complete before seal sums it. The remaining functions turn scores, movements, players and
 * ranking lines into the fixed-width text that these blocks expect, so a change of width in one
 * shifts what follows it.
 */
#include "transfer/results/minifblocks.h"

#include "scoring/output/rankingline.h"

#include "core/reports/transferbase.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"

#include <cmath>
#include <optional>
#include <cstdlib>

namespace minitel {

namespace {

using platform::basic::mid;
using platform::basic::space;

constexpr char eot = '\x04';
// Must be tested before the thousands are looked at: 12345 / 1000 is 12, which resultCode would
// take for a special score and send as "123".
constexpr int unplayedScore = 12345;
constexpr std::size_t entryWidth = 32;
constexpr std::size_t rankingEntryWidth = 57;

// Cuts as well as fills: a text longer than the width loses its end, which the fixed-width entries
// rely on.
std::string padded(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

// The file being built, addressed by 1-based byte positions; writing past
// the end extends it with blanks.
class MinifImage
{
public:
    explicit MinifImage(long size)
        : m_bytes(static_cast<std::size_t>(size), ' ')
    {
    }

    // Replaces what stands at these positions, so of two overlapping writes the later one wins.
    // Positions start at 1; 0 or less is not allowed.
    void put(long position, std::string_view text)
    {
        const std::size_t at = static_cast<std::size_t>(position - 1);
        if (m_bytes.size() < at + text.size())
            m_bytes.resize(at + text.size(), ' ');
        m_bytes.replace(at, text.size(), text);
    }

    // Writes the sum of the body's bytes so that it ends just before the
    // body, then the terminator after it; returns the position after the
    // terminator, where the next block starts.
    long seal(long first, long last, std::string_view terminator)
    {
        // The body "AB" gives 65 + 66 = 131, written in the three positions before first. The
        // bytes are read from the image itself, so a write to the body after this call makes the
        // sum wrong.
        long sum = 0;
        for (long p = first; p <= last; ++p)
            sum += static_cast<unsigned char>(byteAt(p));
        const std::string text = std::to_string(sum);
        put(first - static_cast<long>(text.size()), text);
        put(last + 1, terminator);
        return last + 1 + static_cast<long>(terminator.size());
    }

    // A block whose body follows its header and checksum field directly.
    long block(long position, const std::string& header, const std::string& body, std::string_view terminator)
    {
        put(position, header);
        // The 5 positions left free here are for the checksum, which seal aligns to the right; a
        // shorter sum leaves blanks before it. A header of 16 characters at position 4 puts the
        // body at 4 + 16 + 5 = 25.
        const long first = position + static_cast<long>(header.size()) + 5;
        put(first, body);
        return seal(first, first + static_cast<long>(body.size()) - 1, terminator);
    }

    const std::string& bytes() const { return m_bytes; }

private:
    char byteAt(long position) const
    {
        // A position past the end counts as a blank, which is also what put fills in when the
        // terminator is written beyond it; the sum therefore agrees with the final bytes.
        const std::size_t at = static_cast<std::size_t>(position - 1);
        return at < m_bytes.size() ? m_bytes[at] : ' ';
    }

    std::string m_bytes;
};

std::string identifier(const MinifPlayer& player)
{
    // A player without a licence number of at least 1 is sent by name, at most 10 characters and
    // without trailing blanks, while a licence takes exactly 7.
    if (platform::basic::val(player.licence) >= 1)
        return padded(player.licence, 7);
    return platform::basic::rtrim(platform::basic::left(player.name, 10));
}

void writeTournamentHeader(MinifImage& image, const MinifInput& in, const std::string& suffix)
{
    const bool automatic = in.type == "A";
    // One character is enough because buildMinif has already refused a session with more than
    // mostSections sections.
    const std::string count(1, static_cast<char>('0' + in.nbsections));
    // The fields stand at fixed positions and are written from left to right, so that a field
    // takes back its own columns from a longer text before it.
    image.put(4, blockHeader(in.base, "ts1", in.teams));
    image.put(25, in.password + in.password + suffix);
    image.put(37, in.nomclub);
    image.put(68, in.nomseance);
    image.put(97, in.nomresponsable);
    // The automatic type shifts the count one column to the right: three sections give "43" there
    // and "3 " for the other types.
    image.put(117, automatic ? std::string("4") : count);
    image.put(118, automatic ? count : std::string(" "));
    image.put(119, " 0  ");
    image.put(123, " 10");
    // The body runs from 25 to 125 and the two terminator bytes fill 126 and 127. The caller
    // counts on this when it starts its first section block at 128.
    image.seal(25, 125, "\x04\r");
}

void writeResultsBlocks(MinifImage& image, const MinifInput& in)
{
    const std::string terminator = "\x04\r";
    const bool automatic = in.type == "A";
    const std::string suffix = automatic ? "AUTO" : "";
    const std::string infix = automatic ? "4" : "";
    long position = 4;
    if (in.type != "S") {
        writeTournamentHeader(image, in, suffix);
        position = 128;
    }
    for (std::size_t k = 0; k < in.sections.size(); ++k) {
        const MinifSection& s = in.sections[k];
        // k starts at 0, hence the + 1. With an offset of 2 the first section is "t13"; the second
        // section of an automatic transfer without offset is "t142".
        const std::string name = "t1" + infix + std::to_string(static_cast<int>(k) + 1 + in.decalagesection);
        // A section without scores still gets its block, with the password alone, so that the
        // numbering follows the sections.
        const std::string body = s.recorded ? in.password + s.descriptor + s.codes : in.password;
        position = image.block(position, blockHeader(in.base, name, in.teams), body, terminator);
    }
    // A second pass, because the names blocks come after the results blocks of all sections;
    // position carries on from the last of them.
    for (std::size_t k = 0; k < in.sections.size(); ++k) {
        const MinifSection& s = in.sections[k];
        const std::string name = "tp" + infix + std::to_string(static_cast<int>(k) + 1 + in.decalagesection);
        position = image.block(position, blockHeader(in.base, name, in.teams), in.password + namesArea(s), terminator);
    }
}

std::string competitorsText(const MinifInput& in)
{
    const double competitors = in.teams ? in.nbpaires / 2.0 : in.nbpaires;
    // Pairs or teams, then the number of rankings, then "P": 12 pairs with one ranking give
    // "121P", and 12 pairs playing as teams give "61P".
    return platform::basic::trim(platform::basic::str(competitors)) + std::to_string(in.nbclassements) + "P";
}

void writeRankingBlock(MinifImage& image, const MinifInput& in)
{
    // A team ranking has its whole body two positions further on, so each position below the
    // header adds d.
    const long d = in.teams ? 2 : 0;
    const double competitors = in.teams ? in.nbpaires / 2.0 : in.nbpaires;
    image.put(4, blockHeader(in.base, "cl1", in.teams));
    image.put(25 + d, in.nomclub);
    image.put(56 + d, in.nomseance);
    image.put(85 + d, in.nomresponsable);
    const std::string count = competitorsText(in);
    // Aligned to the right so that it ends at 111 + d, just before the first entry: "121P" starts
    // at 108 for pairs.
    image.put(111 + d - static_cast<long>(count.size()) + 1, count);
    // One entry width before the first entry, since the loop moves on before it writes: 55 + 57 =
    // 112, then 169, and so on.
    long entry = 55 + d;
    for (const std::string& line : in.rankingEntries) {
        entry += static_cast<long>(rankingEntryWidth);
        image.put(entry, line);
    }
    // The end comes from the number of competitors, not of entries: 12 pairs give 111 + 684 = 795.
    // Entries that are missing count as blanks in the sum.
    const long last = 111 + d + platform::basic::cint(57 * competitors);
    image.seal(25 + d, last, "\x04\r\r");
}

// The section as the services read it: "A" for section 1, "B" for 2...
char sectionLetter(const principal::RankingLineFields& f)
{
    return static_cast<char>(64 + platform::basic::cint(platform::basic::val(f.section)));
}

// The points in the block's four columns: whole, as printed (the points
// of a merge reach four digits; the builder refuses a ranking with more).
std::string pointsField(const principal::RankingLineFields& f)
{
    return platform::basic::left(principal::alignedWhole(f.points, 4), 4);
}

// The result as the ranking line prints it, with its trailing blank, right-
// aligned in the line's own width for it: what the blocks cut.
std::string resultField(const principal::RankingLineFields& f)
{
    return principal::alignedWhole(f.result + " ", principal::rankingcolumns::resultWidth);
}

// A pair's entry has 5 columns for its result. A wider result loses its
// trailing zeros of the decimals (and then a bare point), which leaves its
// value as it is: "100.00" goes as "100.0", "-12.50" as "-12.5". None when
// even that does not fit.
constexpr std::size_t pairResultRoom = 5;

std::optional<std::string> pairResultText(const std::string& result)
{
    std::string text = result;
    // Only decimals may lose their zeros; without a point, cutting "100000" to "10000" would
    // change the value.
    if (text.find('.') != std::string::npos) {
        // Stops as soon as the text fits: "100.00" becomes "100.0", and "1000.00" becomes "1000."
        // whose point then goes too. "-12.55" has no zero to give up, keeps 6 characters and
        // yields none.
        while (text.size() > pairResultRoom && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    if (text.size() > pairResultRoom)
        return std::nullopt;
    return text;
}

} // namespace

long fillSize(int nbsections)
{
    // The size to start from, not a limit: blanks fill what the blocks do not reach, and put
    // extends the image when they need more.
    return static_cast<long>(nbsections) * 3480 + 220;
}

std::optional<std::string> resultCode(int score, int correction)
{
    if (score == unplayedScore)
        return std::nullopt;
    int value = score;
    if (score >= 1000) {
        // The thousands tell the kind of score. 7 to 10 and those from 12 up give a code of their
        // own here; 1 to 6 and 11 are dropped further down, so that 1050 is sent as 50.
        const int q = std::abs(score / 1000);
        if (q >= 7 && q != 11) {
            // The correction packs two figures as 200 x ns + ew. 12040 gives ns = 60 and ew = 40,
            // so 7000 becomes 900 + 60 + 4 = 964, 9000 becomes 960 and 10000 becomes 904.
            const int ns = platform::basic::cint(correction / 200.0);
            const int ew = correction - 200 * ns;
            int code = score;
            if (q == 7)
                code = 900 + 10 * (ns / 10) + ew / 10;
            else if (q == 8)
                code = 966;
            else if (q == 9)
                code = 900 + 10 * (ns / 10);
            else if (q == 10)
                code = 900 + ew / 10;
            return padded(std::to_string(code).substr(0, 3), 3);
        }
        value = score % 1000;
    }
    if (value > 400)
        value = 400;
    // Negative results go above 500: -50 is sent as 550. The cap at 400 comes first, so a positive
    // result cannot reach that range.
    if (value < 0)
        value = std::abs(value) + 500;
    // Keeps plain results under 900, where the codes made from corrections begin: -450 would give
    // 950 and is sent as 899.
    if (value >= 899)
        value = 899;
    return padded(std::to_string(value), 3);
}

int movementCode(std::string_view gueridon, std::string_view modeeo, std::string_view lettremouvement)
{
    // The tests run from weakest to strongest and the last match wins: a movement "H" gives 5
    // whatever the two other fields hold.
    int code = 1;
    if (gueridon == "G")
        code = 0;
    if (modeeo == "R" || modeeo == "S")
        code = 2;
    if (modeeo == "A")
        code = 3;
    if (lettremouvement == "H")
        code = 5;
    if (lettremouvement == "E")
        code = 8;
    return code;
}

std::string sectionDescriptor(int movement, int nbpaires, int donnesparposition, int nbpositions)
{
    // Nine characters in all: movement 5 with 12 pairs, 2 boards per position and 11 positions
    // gives "5122 11  ". The boards take one character, a digit only from 0 to 9.
    std::string d = std::to_string(movement).substr(0, 1);
    d += padded(std::to_string(nbpaires), 2).substr(0, 2);
    d += static_cast<char>('0' + donnesparposition);
    d += ' ';
    d += padded(std::to_string(nbpositions), 4).substr(0, 4);
    return d;
}

std::string pairNamesEntry(const MinifPlayer& first, const MinifPlayer& second)
{
    // Puts the player with a licence number first when the other has none; if neither has one, the
    // order stays. Two identifiers and the colon take at most 21 characters, so nothing is cut at
    // 32.
    const bool swap = platform::basic::val(first.licence) < 1 && platform::basic::val(second.licence) > 1;
    const std::string a = identifier(swap ? second : first);
    const std::string b = identifier(swap ? first : second);
    return padded(a + ":" + b, entryWidth);
}

// Element i - 1 is the seat of pair i, counted from 1. namesArea indexes the list without a check,
// so a list must hold at least nbpaires different seats, none above nbpaires rounded up to even.
// With an odd number of pairs the last seats may go unused: for "H" and 7 pairs, the eighth
// element, seat 1, stays blank.
std::vector<int> howellSeats(std::string_view lettremouvement, int nbpaires)
{
    if (lettremouvement == "H") {
        if (nbpaires == 7 || nbpaires == 8)
            return {2, 3, 7, 8, 5, 4, 6, 1};
        if (nbpaires == 9 || nbpaires == 10)
            return {2, 9, 7, 6, 10, 5, 8, 3, 4, 1};
        if (nbpaires == 11 || nbpaires == 12)
            return {2, 7, 8, 11, 5, 3, 12, 10, 6, 9, 4, 1};
    }
    if (lettremouvement == "E") {
        switch (nbpaires) {
        case 7:
            return {6, 4, 8, 7, 3, 5, 2, 1};
        case 8:
            return {4, 2, 7, 5, 8, 6, 1, 3};
        case 9:
            return {5, 10, 9, 3, 6, 4, 8, 7, 2};
        case 10:
            return {8, 3, 9, 2, 1, 4, 10, 6, 5, 7};
        case 11:
            return {5, 11, 4, 12, 9, 3, 6, 8, 10, 2, 7};
        case 12:
            return {8, 9, 3, 5, 12, 10, 4, 6, 1, 7, 2, 11};
        default:
            break;
        }
    }
    return {};
}

std::string namesArea(const MinifSection& section)
{
    // A pair that is not in the list still gives an entry of full width, so that those after it
    // keep their places.
    const auto entry = [&](int i) {
        const std::size_t at = static_cast<std::size_t>(i - 1);
        return at < section.pairs.size() ? pairNamesEntry(section.pairs[at].first, section.pairs[at].second)
                                         : pairNamesEntry({}, {});
    };
    if (!section.howell) {
        std::string area;
        for (int i = 1; i <= 2 * section.nbeo; ++i)
            area += entry(i);
        return area;
    }
    // An odd number of pairs is rounded up to leave a seat for the absent one: 7 pairs take 8
    // seats, or 256 bytes, and the unused seat stays blank.
    const int slots = section.nbpaires + section.nbpaires % 2;
    std::string area(entryWidth * static_cast<std::size_t>(std::max(slots, 0)), ' ');
    // A Howell the services have no seat list for keeps the pairs' order.
    const std::vector<int> seats = howellSeats(section.lettremouvement, section.nbpaires);
    for (int i = 1; i <= section.nbpaires; ++i) {
        const int seat = seats.empty() ? i : seats[static_cast<std::size_t>(i - 1)];
        // Seat 3 starts at offset 2 x 32 = 64. Each entry is exactly entryWidth long, so the
        // replacement never moves the other seats.
        area.replace(entryWidth * static_cast<std::size_t>(seat - 1), entryWidth, entry(i));
    }
    return area;
}

std::string pairRankingEntry(const std::string& line)
{
    const principal::RankingLineFields f = principal::readRankingLine(line, false);
    std::string entry = platform::basic::left(principal::blockName(f.firstBlock), 11) + "-"
        + platform::basic::left(principal::blockName(f.secondBlock), 11) + space(18);
    entry += sectionLetter(f);
    // rankingEntries has already refused a result that does not fit, so the fallback to the full
    // result only matters to a caller that skips that check.
    entry += f.direction + principal::alignedWhole(f.rank, 2).substr(0, 2) + pointsField(f)
        + principal::alignedWhole(pairResultText(f.result).value_or(f.result), pairResultRoom);
    return padded(entry, rankingEntryWidth);
}

std::string teamRankingEntry(const std::string& line, const std::string& civilite, const std::string& name)
{
    const principal::RankingLineFields f = principal::readRankingLine(line, false);
    // The texts before the section letter add up to 7 + 2 + 2 + 10 + 20 = 41 columns, as in a
    // pair's entry whose two names fill their 11 columns.
    std::string entry
        = "EQUIPE " + padded(civilite, 2) + "  " + padded(platform::basic::left(name, 10), 10) + space(20);
    entry += sectionLetter(f);
    entry += "  " + f.pair + pointsField(f) + " " + resultField(f).substr(0, 4) + "  ";
    return padded(entry, rankingEntryWidth);
}

// Gives the message for the first figure that does not fit, in the order rank, points, result, or
// an empty text when the line can be sent. A minus sign takes a column too: a team's "-1234.5" has
// a whole part of 5 characters and is refused.
std::string rankingFieldTooWide(const std::string& line, bool teams)
{
    const principal::RankingLineFields f = principal::readRankingLine(line, false);
    if (f.rank.size() > 2)
        return "RANG " + f.rank + " : LE CLASSEMENT MINITEL N'EN PREND QUE 2 CHIFFRES";
    if (f.points.size() > 4)
        return f.points + " POINTS : LE CLASSEMENT MINITEL N'EN PREND QUE 4 CHIFFRES";
    // A pair's entry sends the result in 5 columns (without the decimals'
    // trailing zeros when it must), a team's its whole part in 4.
    const bool fits = teams ? f.result.substr(0, f.result.find('.')).size() <= 4 : pairResultText(f.result).has_value();
    if (!fits)
        return "RESULTAT " + f.result + " : LE CLASSEMENT MINITEL N'EN PREND QUE " + std::string(teams ? "4" : "5")
            + " CARACTERES";
    return {};
}

platform::Result<std::string> buildMinif(const MinifInput& input)
{
    // Comes before any layout, as the section count is later written as a single character.
    if (input.nbsections > mostSections)
        return platform::makeError(platform::Error::Code::OutOfRange,
                                   "TRANSFERT MINITEL LIMITE A 9 SECTIONS (" + std::to_string(input.nbsections)
                                       + " DEMANDEES)");
    MinifImage image(fillSize(input.nbsections));
    // The results types are tested first, so "REG" has no effect on them; it only keeps the
    // ranking block out, which leaves the image blank.
    const std::string& t = input.type;
    if (t == "C" || t == "S" || t == "T" || t == "A")
        writeResultsBlocks(image, input);
    else if (input.typetransfert != "REG")
        writeRankingBlock(image, input);
    return image.bytes();
}

} // namespace minitel
