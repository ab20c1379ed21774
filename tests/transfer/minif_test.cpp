/*
 * Checks the byte layout of the Minitel transfer image, from single fields up to whole files.
 * Small helpers build a valid input, and each test changes only the fields it is about before
 * building the image or calling a field formatter. The image comes back as one string, which is
 * then read either by 1-based byte positions or cut into the lines that are sent. Checksums are
 * recomputed here from the expected or actual bytes, so a moved or altered byte shows up in both
 * the field and its sum. The tests share no mutable state and can run in any order.
 */
#include "transfer/results/minifblocks.h"

#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <string>
#include <vector>

using namespace minitel;

namespace {

// Bytes first..last (1-based, inclusive) of a file image.
std::string bytesAt(const std::string& image, long first, long last)
{
    // Both ends count, so bytes 4 to 19 become substr(3, 16). An image that is too short gives a
    // shorter string, and a start beyond its end throws, which is why size checks come first where
    // they matter.
    return image.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

// Adds the bytes as unsigned values: without the cast, a byte such as 0xF8 would add -8 instead of
// 248 where char is signed. Blanks count too, at 32 each, so padding changes the sum.
long sumOf(const std::string& bytes)
{
    return std::accumulate(bytes.begin(), bytes.end(), 0L,
                           [](long sum, char c) { return sum + static_cast<unsigned char>(c); });
}

// The lines a transfer sends, from byte 4: each ended by a CR; the blanks
// after the last one are no line.
std::vector<std::string> sentLines(const std::string& image)
{
    std::vector<std::string> lines;
    std::string line;
    // Index 3 is byte 4, the first one sent. The CR is dropped but an EOT before it stays in the
    // line, and two CRs in a row give an empty line. An empty image gives no lines at all.
    for (std::size_t i = 3; i < image.size(); ++i) {
        if (image[i] == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += image[i];
        }
    }
    return lines;
}

// Gives a section with results: with 8 pairs it has 4 East-West pairs and two result codes of
// three characters each, 400 and 542. Every section made this way is identical, so only the block
// headers tell them apart.
MinifSection recordedSection(int pairs)
{
    MinifSection s;
    s.recorded = true;
    s.nbpaires = pairs;
    s.nbeo = pairs / 2;
    s.descriptor = sectionDescriptor(1, pairs, 3, 4);
    s.codes = "400542";
    return s;
}

// Gives the smallest complete input for the type asked. The password has six letters and the
// organiser's name is already padded to 19 columns; the positions expected below depend on both
// lengths.
MinifInput clubTransfer(const std::string& type, int sections)
{
    MinifInput in;
    in.type = type;
    in.base = "123A07";
    in.password = "SECRET";
    in.nomclub = "BRIDGE CLUB DU PORT";
    in.nomseance = "DIMANCHE A.M.";
    in.nomresponsable = "DUPONT JEAN        ";
    in.nbsections = sections;
    for (int k = 0; k < sections; ++k)
        in.sections.push_back(recordedSection(8));
    in.nbpaires = 8;
    in.nbclassements = 1;
    return in;
}

} // namespace

TEST(MinifResultCode, FollowsTheServiceScale)
{
    struct Row
    {
        const char* name;
        int score;
        int correction;
        std::optional<std::string> code;
    };
    // Thousands carry the arbiter's code and the rest the score: 3050 gives 50, and 11420 gives
    // 420, which is capped at 400. A negative score adds 500 to its size, so -42 gives 542 and
    // -450 would give 950, capped at 899. The correction 60 * 200 + 40 packs two percentages: 964
    // shows the tens of both, 960 only the first and 904 only the second.
    const Row rows[] = {
        {"plain score", 42, 0, "42 "},
        {"one digit left-aligned", 5, 0, "5  "},
        {"zero", 0, 0, "0  "},
        {"above the top sends 400", 420, 0, "400"},
        {"negative adds 500", -42, 0, "542"},
        {"large negative capped at 899", -450, 0, "899"},
        {"unplayed line sends nothing", 12345, 0, std::nullopt},
        {"arbiter 7 splits the correction", 7000, 60 * 200 + 40, "964"},
        {"arbiter 8 is fixed", 8000, 60 * 200 + 40, "966"},
        {"arbiter 9 North-South only", 9000, 60 * 200 + 40, "960"},
        {"arbiter 10 East-West only", 10000, 60 * 200 + 40, "904"},
        {"arbiter 3 keeps the score", 3050, 0, "50 "},
        {"arbiter 11 keeps the score", 11420, 0, "400"},
        {"arbiter 12 sends the value cut", 12001, 0, "120"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The comparison is between optionals, so a line that sends nothing must give nullopt; an
        // empty string would fail.
        EXPECT_EQ(resultCode(row.score, row.correction), row.code);
    }
}

TEST(MinifDescriptor, CodesTheMovementAndCounts)
{
    struct Row
    {
        const char* name;
        const char* gueridon;
        const char* modeeo;
        const char* letter;
        int code;
    };
    // Several rows set two criteria at once to fix which one wins. The East-West mode comes before
    // the relay, and the letters H and E come before both: H with mode A gives 5, not 3.
    const Row rows[] = {
        {"plain Mitchell", " ", " ", "M", 1},
        {"relay", "G", " ", "M", 0},
        {"East-West mode R beats the relay", "G", "R", "M", 2},
        {"East-West mode S", " ", "S", "M", 2},
        {"East-West mode A", " ", "A", "M", 3},
        {"Howell H", " ", "A", "H", 5},
        {"Howell E", "G", " ", "E", 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(movementCode(row.gueridon, row.modeeo, row.letter), row.code);
    }
    // Nine columns: one for the movement code, two for each count left-aligned, then two blanks. A
    // two-digit count fills its field, so 14, 2 and 13 run together as "142 13".
    EXPECT_EQ(sectionDescriptor(5, 9, 3, 9), "59 3 9   ");
    EXPECT_EQ(sectionDescriptor(1, 14, 2, 13), "1142 13  ");
}

TEST(MinifNames, NamesEachPlayerByLicenceOrName)
{
    const MinifPlayer licensed{"1234567", "MARTIN PIERRE      "};
    const MinifPlayer other{"7654321", "DURAND PAUL        "};
    // A licence of "NC" between blanks and one made only of blanks both count as no licence, so
    // the player goes by name.
    const MinifPlayer guest{"   NC  ", "INVITE ANNE        "};
    const MinifPlayer guest2{"       ", "LE GRAND-DUC DE SAXE"};
    struct Row
    {
        const char* name;
        MinifPlayer first;
        MinifPlayer second;
        std::string entry;
    };
    const Row rows[] = {
        {"both licences", licensed, other, "1234567:7654321"},
        {"only the second has a licence: it goes first", guest, other, "7654321:INVITE ANN"},
        {"only the first has a licence", licensed, guest, "1234567:INVITE ANN"},
        {"no licence: ten letters of each name", guest, guest2, "INVITE ANN:LE GRAND-D"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string expected = row.entry;
        // An entry always takes 32 columns. Two licences and the colon use 15, and 17 blanks
        // follow.
        expected.resize(32, ' ');
        EXPECT_EQ(pairNamesEntry(row.first, row.second), expected);
    }
}

TEST(MinifNames, HowellPairsTakeTheirSeats)
{
    MinifSection s;
    s.recorded = true;
    s.howell = true;
    s.lettremouvement = "E";
    s.nbpaires = 9;
    for (int i = 1; i <= 9; ++i)
        s.pairs.push_back({{"000000" + std::to_string(i), ""}, {"       ", "X"}});
    const std::string area = namesArea(s);
    // Nine pairs need ten slots of 32 bytes because the Howell has an even number of places; the
    // odd one stays blank.
    ASSERT_EQ(area.size(), 10u * 32);
    EXPECT_EQ(area.substr(0, 32), std::string(32, ' ')) << "no pair sits in the first slot";
    // Seats of the 9-pair "E": 5, 10, 9, 3, 6, 4, 8, 7, 2.
    const int seats[] = {5, 10, 9, 3, 6, 4, 8, 7, 2};
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE("pair " + std::to_string(i));
        // Seats count from 1, so pair 1 in seat 5 is read at offset 32 * 4 = 128. The seats run
        // from 2 to 10 without a repeat, which leaves only the first slot empty.
        EXPECT_EQ(area.substr(32 * static_cast<std::size_t>(seats[i - 1] - 1), 9), "000000" + std::to_string(i) + ":X");
    }

    s.lettremouvement = "3"; // no seat list: the pairs' order
    const std::string natural = namesArea(s);
    EXPECT_EQ(natural.substr(0, 9), "0000001:X");
    EXPECT_EQ(natural.substr(32 * 8, 9), "0000009:X");
    // In natural order the blank slot moves to the end: pair 9 is at offset 256 and the empty one
    // starts at 288.
    EXPECT_EQ(natural.substr(32 * 9), std::string(32, ' '));
}

TEST(MinifFile, TournamentHeaderSitsAtItsPositions)
{
    const std::string image = buildMinif(clubTransfer("T", 1)).value();
    ASSERT_EQ(image.size(), 3700u);
    EXPECT_EQ(bytesAt(image, 1, 3), "   ");
    // The literal is split after \x01 because a hex escape takes every hex digit that follows and
    // would swallow the 123A.
    EXPECT_EQ(bytesAt(image, 4, 19),
              "\x01"
              "123A07ts1\n//   ");
    const std::string body = bytesAt(image, 25, 125);
    // The body covers bytes 25 to 125, 101 in all, so a field at byte p goes at p - 25. The last
    // field starts at 92 and its nine characters end exactly on byte 125.
    std::string expected(101, ' ');
    expected.replace(0, 12, "SECRETSECRET");
    expected.replace(37 - 25, 19, "BRIDGE CLUB DU PORT");
    expected.replace(68 - 25, 13, "DIMANCHE A.M.");
    expected.replace(97 - 25, 19, "DUPONT JEAN        ");
    expected.replace(117 - 25, 9, "1  0   10");
    EXPECT_EQ(body, expected);
    const std::string sum = std::to_string(sumOf(expected));
    // The checksum is right-aligned against byte 24, so its start depends on its length: a sum of
    // four digits occupies bytes 21 to 24.
    EXPECT_EQ(bytesAt(image, 25 - static_cast<long>(sum.size()), 24), sum);
    EXPECT_EQ(bytesAt(image, 126, 127), "\x04\r");
    // The section block follows the header's terminator at once.
    EXPECT_EQ(bytesAt(image, 128, 137),
              "\x01"
              "123A07t11");
}

TEST(MinifFile, AutomaticTransferMarksItsBlocks)
{
    MinifInput in = clubTransfer("A", 2);
    // A password of two letters shows that its second copy and the AUTO mark follow directly, with
    // no padding to a fixed width.
    in.password = "AB";
    const std::string image = buildMinif(in).value();
    EXPECT_EQ(bytesAt(image, 25, 32), "ABABAUTO");
    EXPECT_EQ(bytesAt(image, 117, 118), "42");
    const std::vector<std::string> lines = sentLines(image);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1].substr(0, 11),
              "\x01"
              "123A07t141");
    EXPECT_EQ(lines[4].substr(0, 11),
              "\x01"
              "123A07tp42");
}

TEST(MinifFile, TeamEventPrefixesEveryBlock)
{
    MinifInput in = clubTransfer("T", 1);
    in.teams = true;
    const std::string image = buildMinif(in).value();
    // The header's body does not move: the checksum still ends at byte 24,
    // running over the header's trailing blanks.
    EXPECT_EQ(bytesAt(image, 4, 18),
              "\x04\r\x01"
              "123A07ts1\n//");
    const std::string sum = std::to_string(sumOf(bytesAt(image, 25, 125)));
    EXPECT_EQ(bytesAt(image, 25 - static_cast<long>(sum.size()), 24), sum);
    EXPECT_EQ(bytesAt(image, 25, 36), "SECRETSECRET");
    EXPECT_EQ(bytesAt(image, 128, 130), "\x04\r\x01");
    std::size_t soh = 0;
    for (std::size_t i = image.find('\x01'); i != std::string::npos; i = image.find('\x01', i + 1)) {
        ++soh;
        // Looking back two bytes relies on the first SOH being at index 5, after three blanks and
        // the prefix. The three expected are the header, the results and the names.
        EXPECT_EQ(image.substr(i - 2, 2), "\x04\r") << "block at byte " << i + 1;
    }
    EXPECT_EQ(soh, 3u);
}

TEST(MinifFile, RankingBlockShiftsByTwoForTeams)
{
    // Builds an 80-column printed line by fixed offsets, since the entry functions take their
    // figures from columns. Each replacement has the length of the field it covers; a longer or
    // shorter one would shift all that follows.
    const std::string line = [] {
        std::string l(80, ' ');
        l.replace(1, 3, "  1");
        l[4] = '\xF8';
        l.replace(5, 8, "  62.50 ");
        l.replace(13, 4, "  12");
        l.replace(18, 12, "MARTIN PIER.");
        l.replace(43, 12, "DURAND PAUL ");
        l.replace(62, 4, "  12");
        l.replace(67, 4, "  03");
        l.replace(72, 2, "NS");
        l.replace(74, 2, " S");
        l[76] = '2';
        return l;
    }();
    for (bool teams : {false, true}) {
        SCOPED_TRACE(teams ? "teams" : "pairs");
        MinifInput in = clubTransfer("R", 1);
        in.teams = teams;
        in.nbpaires = teams ? 13 : 14; // 6.5 teams: the count keeps its decimal part
        in.nbclassements = 2;
        in.rankingEntries = {teams ? teamRankingEntry(line, "MR", "MARTIN PIERRE      ") : pairRankingEntry(line)};
        const std::string image = buildMinif(in).value();
        // The two-byte prefix is not absorbed here, so every position moves. No password precedes
        // the club's name, which starts at 25 rather than 37 as in the tournament header.
        const long d = teams ? 2 : 0;
        EXPECT_EQ(bytesAt(image, 25 + d, 43 + d), "BRIDGE CLUB DU PORT");
        EXPECT_EQ(bytesAt(image, 56 + d, 68 + d), "DIMANCHE A.M.");
        EXPECT_EQ(bytesAt(image, 85 + d, 103 + d), "DUPONT JEAN        ");
        const std::string count = teams ? "6.52P" : "142P";
        // The count, the number of rankings and a P are joined and right-aligned to end at byte
        // 111 + d: 14 and 2 give "142P", 6.5 and 2 give "6.52P".
        EXPECT_EQ(bytesAt(image, 112 + d - static_cast<long>(count.size()), 111 + d), count);
        const std::string entry = teams ? "EQUIPE MR  MARTIN PIE" + std::string(20, ' ') + "B  03  12   62  "
                                        : "MARTIN PIER-DURAND PAUL" + std::string(18, ' ') + "BNS 1  1262.50  ";
        EXPECT_EQ(bytesAt(image, 112 + d, 168 + d), entry);
        // The entries' area is sized by the competitors announced, not by the entries supplied:
        // one entry is given, yet 14 pairs reserve 57 * 14 = 798 bytes, ending at byte 909. The
        // checksum covers the whole area.
        const long last = 111 + d + (teams ? 370 : 798); // 57 x 6.5 rounds to 370 (half to even)
        const std::string sum = std::to_string(sumOf(bytesAt(image, 25 + d, last)));
        EXPECT_EQ(bytesAt(image, 25 + d - static_cast<long>(sum.size()), 24 + d), sum);
        // The second CR makes the empty line that ends a ranking transfer.
        EXPECT_EQ(bytesAt(image, last + 1, last + 3), "\x04\r\r");
    }
}

// The points of a merge reach four digits: the entry's points field holds
// them whole (it cut the first one off). A figure the entry has no room for
// is refused, never cut.
TEST(MinifRanking, EntriesHoldEveryFigureWhole)
{
    const auto lineWith
        = [](const std::string& rank, const std::string& points, const std::string& result = "  62.50 ") {
              std::string l(80, ' ');
              l.replace(1, 3, rank);
              l[4] = '\xF8';
              l.replace(5, 8, result);
              l.replace(18, 12, "MARTIN PIER.");
              l.replace(43, 12, "DURAND PAUL ");
              // A dot right before the points checks that the wider field does not take in the
              // column to its left.
              l[62] = '.';
              l.replace(63, points.size(), points);
              l.replace(69, 2, "03");
              l.replace(72, 2, "NS");
              l.replace(74, 2, " S");
              l[76] = '2';
              return l;
          };
    struct Row
    {
        const char* name;
        std::string line;
        std::string pairEntry;
        std::string teamTail;
        std::string refusal;     // of a pair's entry
        std::string teamRefusal; // of a team's
    };
    // A pair's result has five columns: 100.00 loses one zero and fits as 100.0, while -100.00
    // loses both and the point. A team sends only the whole part in four columns, so -12.33 is
    // refused for a pair but passes for a team as -12.
    const Row rows[] = {
        {"three digits", lineWith("  7", "161"), "BNS 7 16162.50", "B  03 161   62  ", "", ""},
        {"four digits", lineWith("  7", "1619"), "BNS 7161962.50", "B  031619   62  ", "", ""},
        {"no points", lineWith(" 12", "   "), "BNS12    62.50", "B  03       62  ", "", ""},
        {"five digits", lineWith("  1", "12345"), "", "",
         "12345 POINTS : LE CLASSEMENT MINITEL N'EN PREND QUE 4 CHIFFRES",
         "12345 POINTS : LE CLASSEMENT MINITEL N'EN PREND QUE 4 CHIFFRES"},
        {"rank above 99", lineWith("104", " 12"), "", "", "RANG 104 : LE CLASSEMENT MINITEL N'EN PREND QUE 2 CHIFFRES",
         "RANG 104 : LE CLASSEMENT MINITEL N'EN PREND QUE 2 CHIFFRES"},
        // Wider than 5 columns, a result goes without the decimals' trailing
        // zeros when that keeps its value, and is refused otherwise.
        {"a top of 100.00", lineWith("  1", " 12", " 100.00 "), "BNS 1  12100.0", "B  03  12  100  ", "", ""},
        {"a negative result ending in zero", lineWith("  1", " 12", " -12.50 "), "BNS 1  12-12.5", "B  03  12  -12  ",
         "", ""},
        {"a result whole once its zeros go", lineWith("  1", " 12", "-100.00 "), "BNS 1  12 -100", "B  03  12 -100  ",
         "", ""},
        {"a negative result of six characters", lineWith("  1", " 12", " -12.33 "), "", "",
         "RESULTAT -12.33 : LE CLASSEMENT MINITEL N'EN PREND QUE 5 CARACTERES", ""},
        {"a result of seven characters", lineWith("  1", " 12", "-122.50 "), "", "",
         "RESULTAT -122.50 : LE CLASSEMENT MINITEL N'EN PREND QUE 5 CARACTERES", ""},
        {"a team's whole part of five characters", lineWith("  1", " 12", "-1234.50"), "", "",
         "RESULTAT -1234.50 : LE CLASSEMENT MINITEL N'EN PREND QUE 5 CARACTERES",
         "RESULTAT -1234.50 : LE CLASSEMENT MINITEL N'EN PREND QUE 4 CARACTERES"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rankingFieldTooWide(row.line, false), row.refusal);
        EXPECT_EQ(rankingFieldTooWide(row.line, true), row.teamRefusal);
        // The entry texts are empty in these rows, so there is nothing to compare, even where the
        // team's form would be accepted.
        if (!row.refusal.empty())
            continue;
        const std::string pair = pairRankingEntry(row.line);
        ASSERT_EQ(pair.size(), 57u);
        EXPECT_EQ(pair.substr(0, 23), "MARTIN PIER-DURAND PAUL");
        // Columns 41 to 54 hold the figures; the two blanks that complete the 57 are left out of
        // the pair's text.
        EXPECT_EQ(pair.substr(41, 14), row.pairEntry.substr(0, 14));
        const std::string team = teamRankingEntry(row.line, "MR", "MARTIN PIERRE      ");
        ASSERT_EQ(team.size(), 57u);
        EXPECT_EQ(team.substr(41), row.teamTail);
    }
}

TEST(MinifFile, SendsOneLinePerBlock)
{
    struct Row
    {
        const char* name;
        std::string type;
        std::string typetransfert;
        bool teams;
        std::size_t lines;
    };
    // Three sections give two blocks each, results and names, plus one header: 7 lines. A
    // simultaneous event has no header, hence 6. For teams the CR of each prefix closes a line of
    // its own, which doubles 7 to 14.
    const Row rows[] = {
        {"all the results", "T", "FFB", false, 1 + 2 * 3},
        {"club results", "C", "FFB", false, 1 + 2 * 3},
        {"automatic", "A", "FFB", false, 1 + 2 * 3},
        {"simultaneous event", "S", "FFB", false, 2 * 3},
        {"ranking: its block and an empty line", "R", "FFB", false, 2},
        {"teams add an EOT line before every block", "T", "FFB", true, 2 * (1 + 2 * 3)},
        {"regional ranking writes nothing", "R", "REG", false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MinifInput in = clubTransfer(row.type, 3);
        in.typetransfert = row.typetransfert;
        in.teams = row.teams;
        // The regional ranking must still succeed: value() is read there as well, and the image
        // simply has no line.
        EXPECT_EQ(sentLines(buildMinif(in).value()).size(), row.lines);
    }
}

TEST(MinifFile, SectionWithoutResultsSendsItsPasswordOnly)
{
    MinifInput in = clubTransfer("S", 2);
    in.decalagesection = 4;
    // A default section has no recorded results; only its East-West count is set, for the names
    // block. The offset of 4 makes sections 1 and 2 go out as 5 and 6.
    in.sections[0] = MinifSection{};
    in.sections[0].nbeo = 1;
    const std::vector<std::string> lines = sentLines(buildMinif(in).value());
    ASSERT_EQ(lines.size(), 4u);
    // The letters of SECRET add up to 454, sent as two blanks and 454 in the five checksum
    // columns. Here the password appears once, not twice as in the tournament header.
    const std::string sum = std::to_string(sumOf("SECRET"));
    EXPECT_EQ(lines[0],
              "\x01"
              "123A07t15\n//   "
                  + std::string(5 - sum.size(), ' ') + sum + "SECRET\x04");
    EXPECT_EQ(lines[1].substr(0, 10),
              "\x01"
              "123A07t16");
    // The first 21 characters are the 16 of the heading and the 5 of the checksum; the password,
    // descriptor and codes follow without a gap.
    EXPECT_EQ(lines[1].substr(21), "SECRET" + sectionDescriptor(1, 8, 3, 4) + "400542\x04");
    // Its names block keeps the East-West count known: two entries.
    EXPECT_EQ(lines[2].size(), 16u + 5 + 6 + 2 * 32 + 1);
}

TEST(MinifFile, TenSectionsAreRefused)
{
    const platform::Result<std::string> image = buildMinif(clubTransfer("T", 10));
    ASSERT_FALSE(image);
    EXPECT_NE(image.error().message.find("9 SECTIONS"), std::string::npos);
    // Nine sections must still pass, so the limit is held from both sides.
    EXPECT_TRUE(buildMinif(clubTransfer("T", 9)));
}
