#include "core/reports/spool.h"

#include "core/options/optionfields.h"
#include "core/options/optionsfile.h"

#include "tests/support/filesizelimit.h"
#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"

#include "platform/basic/cp1252literal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using platform::basic::cp1252;

namespace {

const std::string crlf = "\r\n";

std::string bytesOf(std::initializer_list<int> codes)
{
    std::string text;
    for (int code : codes)
        text += static_cast<char>(code);
    return text;
}

class SpoolTest : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetCore();
    }
};

} // namespace

TEST_F(SpoolTest, WritesLinesAtPageWidthWithCrlf)
{
    ASSERT_TRUE(divers::ouvreaffich().ok());
    state::spool.ligneimpr = std::string(85, 'x');
    divers::imprligne();
    EXPECT_TRUE(state::spool.ligneimpr.empty());
    divers::imprligne();
    divers::lignevide();
    divers::sautligne();
    divers::ligne(1);
    divers::ligne(4); // no such kind: nothing at all
    state::spool.ligneimpr = cp1252("Résultat");
    divers::imprligne();
    divers::fermeaffich();
    ASSERT_TRUE(divers::spoolStatus().ok());

    const std::string expected = std::string(80, 'x') + crlf + std::string(80, ' ') + crlf + std::string(80, ' ') + crlf
        + crlf + "\xDA" + std::string(78, '\xC4') + "\xBF" + crlf + "R\xE9sultat" + std::string(72, ' ') + crlf;
    EXPECT_EQ(readRaw("AFFICH"), expected);
}

TEST_F(SpoolTest, BoxLinesFollowMarginsAndStayOpenWithoutLineEnd)
{
    struct Row
    {
        const char* name;
        int kind;
        divers::BoxLayout layout;
        std::string expected;
    };
    const Row rows[] = {
        {"top at 80", 1, {80, 0, 0, 0}, bytesOf({218}) + std::string(78, '\xC4') + bytesOf({191})},
        {"middle with margins", 2, {20, 3, 4, 0}, "   " + bytesOf({195}) + std::string(14, '\xC4') + bytesOf({180})},
        {"bottom widened", 3, {10, 0, 0, 2}, bytesOf({192}) + std::string(10, '\xC4') + bytesOf({217})},
        {"no room between corners", 1, {4, 0, 5, 0}, bytesOf({218, 191})},
        {"unknown kind", 0, {80, 0, 0, 0}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(divers::boxLine(row.kind, row.layout), row.expected);
    }

    ASSERT_TRUE(divers::ouvreaffich().ok());
    state::spool.largeurpage = 10;
    state::spool.sanssaut = 1;
    divers::ligne(3);
    divers::spoolPrint("!");
    state::spool.sanssaut = 0;
    divers::ligne(3);
    divers::fermeaffich();
    const std::string bottom = bytesOf({192}) + std::string(8, '\xC4') + bytesOf({217});
    EXPECT_EQ(readRaw("AFFICH"), bottom + "!" + bottom + crlf);
}

TEST(cadredroite, KeepsTheLastColumns)
{
    struct Row
    {
        const char* name;
        std::string value;
        int columns;
        std::string expected;
    };
    const Row rows[] = {
        {"short number", divers::numberText(7), 3, "  7"},
        {"long number", divers::numberText(12345), 3, "345"},
        {"negative", divers::numberText(-4), 4, "  -4"},
        {"exact fit", "abc", 3, "abc"},
        {"no columns", "abc", 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string value = row.value;
        divers::cadredroite(value, row.columns);
        EXPECT_EQ(value, row.expected);
    }
}

TEST(piedpage, BuildsTheFooterLine)
{
    struct Row
    {
        const char* name;
        std::string line;
        std::string presidence;
        std::string organisation;
        std::string expected;
    };
    const Row rows[] = {
        {"both names", "old", "DUPONT", "ABCD", "PRESIDENCE : DUPONT" + std::string(41, ' ') + "ORGANISATION : ABCD"},
        {"organiser only keeps the line", "old ", "", "MARTIN", "old ORGANISATION : MARTIN"},
        {"blank-led president", "", "  DURAND", "", ""},
        {"president only", "", "LEROY", "", "PRESIDENCE : LEROY" + std::string(46, ' ')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(divers::footerLine(row.line, row.presidence, row.organisation), row.expected);
    }
    EXPECT_EQ(divers::footerLine("", "DUPONT", "ABCD").size(), 79u);
}

TEST_F(SpoolTest, FooterIsWrittenOrKeptForTheHtmlPage)
{
    ASSERT_TRUE(divers::ouvreaffich().ok());
    state::spool.presidence = "DUPONT";
    state::spool.organisation = "ABCD";
    state::spool.modetransfert = 1;
    divers::piedpage();
    const std::string footer = "PRESIDENCE : DUPONT" + std::string(41, ' ') + "ORGANISATION : ABCD";
    EXPECT_EQ(state::spool.piedhtml, footer);
    EXPECT_EQ(state::spool.ligneimpr, footer);

    state::spool.ligneimpr.clear();
    state::spool.modetransfert = 0;
    divers::piedpage();
    divers::fermeaffich();
    EXPECT_EQ(state::spool.piedhtml, "");
    EXPECT_EQ(readRaw("AFFICH"), footer + " " + crlf);
}

TEST_F(SpoolTest, AnswerLetterChoosesTheDestinationAndOpeningStartsAfresh)
{
    writeRaw("AFFICH", "old report\r\n");
    struct Row
    {
        const char* name;
        std::string lettre;
        int impressionaide;
        std::string expected;
    };
    const Row rows[] = {
        {"letter I", "I", 0, "impri"},
        {"whole help", "", 1, "impri"},
        {"letter E", "E", 0, "ecran"},
        {"no answer", "", 0, "ecran"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        state::echangeprompt.lettre = row.lettre;
        state::echangeprompt.impressionaide = row.impressionaide;
        ASSERT_TRUE(divers::ouvreaffich().ok());
        EXPECT_EQ(state::spool.destination, row.expected);
        EXPECT_EQ(state::echangeprompt.lettre, "");
    }
    divers::fermeaffich();
    EXPECT_EQ(readRaw("AFFICH"), "");
}

TEST_F(SpoolTest, SpoolThatCannotBeCreatedIsReported)
{
    std::filesystem::create_directory("AFFICH");
    EXPECT_FALSE(divers::ouvreaffich().ok());
    divers::imprligne();
    EXPECT_FALSE(divers::spoolStatus().ok());
}

// Lines numbered so that a line out of place or missing shows, far more
// than one write's worth.
std::string numberedLine(int n)
{
    return "LIGNE " + std::to_string(n) + std::string(static_cast<std::size_t>(n % 70), '.');
}

TEST_F(SpoolTest, LongDocumentReachesTheFileWholeAndInOrder)
{
    constexpr int lines = 5000; // about 400 KB at 80 columns
    ASSERT_TRUE(divers::ouvreaffich().ok());
    std::string expected;
    for (int n = 1; n <= lines; ++n) {
        state::spool.ligneimpr = numberedLine(n);
        divers::imprligne();
        expected += divers::pageLine(numberedLine(n), 80) + crlf;
        if (n % 1000 == 0) {
            divers::spoolPrint("!");
            expected += "!";
        }
    }
    EXPECT_TRUE(divers::spoolStatus().ok());
    divers::sautligne();
    divers::fermeaffich();
    EXPECT_TRUE(divers::spoolStatus().ok());
    EXPECT_EQ(readRaw("AFFICH"), expected + crlf);

    // Opened afresh, the spool holds the new document only.
    ASSERT_TRUE(divers::ouvreaffich().ok());
    divers::lignevide();
    divers::fermeaffich();
    EXPECT_EQ(readRaw("AFFICH"), std::string(80, ' ') + crlf);
}

// A disk that fills up while the document is written: the failure is told
// however many lines were written before it, and the file keeps the last
// whole document (the ranking the television shows), never a part.
TEST_F(SpoolTest, DiskFullPartWayIsReportedAndKeepsTheLastWholeDocument)
{
    struct Row
    {
        const char* name;
        long long room; // bytes the file may hold
        int lines;
    };
    const Row rows[] = {
        {"a few lines past the room", 1000, 20},
        {"a long printout past the room", 200000, 5000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string last = "the last ranking\r\n";
        writeRaw("AFFICH", last);
        ASSERT_TRUE(divers::ouvreaffich().ok());
        platform::Status status;
        {
            const FileSizeLimit limit(row.room);
            ASSERT_TRUE(limit.lowered());
            for (int n = 1; n <= row.lines; ++n) {
                state::spool.ligneimpr = numberedLine(n);
                divers::imprligne();
            }
            divers::fermeaffich();
            status = divers::spoolStatus();
        }
        EXPECT_FALSE(status.ok());
        EXPECT_EQ(readRaw("AFFICH"), last);
    }
}

TEST_F(SpoolTest, FooterNamesComeFromTheOptionsFile)
{
    ASSERT_TRUE(options::createOptionsFile(123).ok());
    ASSERT_TRUE(options::openOptionsFile(123).ok());
    ASSERT_TRUE(options::writeText(options::field::presidence, "MARTIN").ok());
    ASSERT_TRUE(options::writeText(options::field::organisation, "CLUB").ok());
    state::spool.presidence = "AUTRE";
    state::spool.modetransfert = 1;
    divers::piedpage();
    EXPECT_EQ(state::spool.piedhtml, "PRESIDENCE : MARTIN" + std::string(41, ' ') + "ORGANISATION : CLUB");
    EXPECT_EQ(state::spool.presidence, "MARTIN");
}
