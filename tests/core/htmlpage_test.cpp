#include "core/reports/htmlpage.h"
#include "core/reports/transferbase.h"

#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "core/reports/spool.h"

#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char bar = static_cast<char>(179);
const std::string top = static_cast<char>(218) + std::string(78, static_cast<char>(196)) + static_cast<char>(191);
const std::string middle = static_cast<char>(195) + std::string(78, static_cast<char>(196)) + static_cast<char>(180);
const std::string bottom = static_cast<char>(192) + std::string(78, static_cast<char>(196)) + static_cast<char>(217);

const std::string head
    = "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"></head>\r\n"
      "<body bgcolor=blue>\r\n<center>\r\n<table border=2 bgcolor = yellow >\r\n"
      " <tr><td><pre><b>\r\n";

platform::basic::Array1<int> widths(std::vector<int> values)
{
    platform::basic::Array1<int> w(60);
    for (std::size_t i = 0; i < values.size(); ++i) {
        w(static_cast<long>(i) + 1) = values[i];
    }
    return w;
}

std::string framed(const std::string& inside)
{
    return bar + inside + " " + bar;
}

} // namespace

TEST(HtmlPage, RankingCellWithFooter)
{
    const std::vector<std::string> spool = {
        framed(" LUNDI A.M."),
        middle,
        framed("  1\xF8  60.00   M  DUPONT & FILS"),
        bottom,
    };
    const std::string page = divers::htmlPage(spool, "CLUB <A&B>", "PRESIDENCE : X", widths({}));
    // The rank mark 248 is written as the page's "°" (176 in windows-1252).
    EXPECT_EQ(page,
              head + "<h1><center>CLUB &lt;A&amp;B&gt;</center></h1>\r\n"
                  + " LUNDI A.M.\r\n<hr>\r\n  1\xB0  60.00   M  DUPONT &amp; FILS\r\n"
                  + "<HR>\r\nPRESIDENCE : X\r\n</b></pre></td></tr><table>\r\n");
}

TEST(HtmlPage, EmptyFooterAndGridTables)
{
    const std::vector<std::string> spool = {
        framed("rank"),
        bottom,
        std::string(80, ' '),
        top,
        "  TITLE  ",
        bottom,
        top,
        " 01  62  50  * 12345678901234567890",
    };
    const std::string page = divers::htmlPage(spool, "CLUB", "", widths({3, 2}));
    const std::string expected = head + "<h1><center>CLUB</center></h1>\r\n" + "rank\r\n"
        + "</b></pre></td></tr><table>\r\n" + std::string(80, ' ') + "\r\n"
        + "<br>     </br>\r\n<table border=2 bgcolor = yellow >\r\n" + "<tr><td><pre><b><FONT Size=3>\r\n"
        + "<CENTER> TITLE \r\n" + "</b></pre></td></tr><table>\r\n"
        + "<table border=2 bgcolor = yellow >\r\n<tr><td><pre><b><FONT Size=3>\r\n"
        + " 01  62  50  * 12\r\n"; // 3 x 4 + 5 = 17 characters of table 2
    EXPECT_EQ(page, expected);
}

TEST(HtmlPage, EscapesEveryMarkupCharacter)
{
    EXPECT_EQ(divers::htmlEscape("<script>\"a\" & 'b'</script>"),
              "&lt;script&gt;&quot;a&quot; &amp; &#39;b&#39;&lt;/script&gt;");
    EXPECT_EQ(divers::htmlEscape("L\xC9ON"), "L\xC9ON"); // Windows letters stay single bytes
}

TEST(TransferBase, NameFromCodeSlotAndDate)
{
    struct Row
    {
        const char* name;
        std::string code;
        int slot;
        bool simultaneous;
        std::string simultaneousCode;
        std::string base; // empty: refused
    };
    const Row rows[] = {
        {"afternoon slot 3", "123", 3, false, "", "123A07"},
        {"evening slot 4", "123", 4, false, "", "123S07"},
        {"letters", "AbZ", 1, false, "", "AbZA07"},
        {"simultaneous code", "123", 3, true, "SIM04 ", "SIM04"},
        {"a path in the code", "../", 3, false, "", ""},
        {"a slash", "a/b", 3, false, "", ""},
        {"blank code", "   ", 3, false, "", ""},
        {"short code", "12", 3, false, "", ""},
        {"a dot in the simultaneous code", "123", 3, true, "..\\x", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto base
            = minitel::transferBaseName(row.code, row.slot, "07/03/2004", row.simultaneous, row.simultaneousCode);
        if (row.base.empty()) {
            EXPECT_FALSE(base.ok());
        } else {
            ASSERT_TRUE(base.ok()) << base.error().message;
            EXPECT_EQ(base.value(), row.base);
        }
    }
    EXPECT_EQ(minitel::blockHeader("123A07", "ts1", false),
              "\x01"
              "123A07ts1\n//   ");
    EXPECT_EQ(minitel::blockHeader("123A07", "cl1", true),
              "\x04\r\x01"
              "123A07cl1\n//   ");
}

class HtmlPageFile : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetCore();
        state::seance.numseance = 3;
        state::datesseance.dateseance = "07/03/2004";
    }
};

TEST_F(HtmlPageFile, WritesThePageUnderTheBaseName)
{
    writeRaw("AFFICH", framed("  1  55.00") + "\r\n" + bottom + "\r\n");
    state::transfertminitel.codeminitel = "123";
    ASSERT_TRUE(divers::pagehtml());
    EXPECT_EQ(readRaw("123A07"), head + "<h1><center></center></h1>\r\n  1  55.00\r\n</b></pre></td></tr><table>\r\n");
}

TEST_F(HtmlPageFile, ACodeThatCannotNameAFileWritesNothing)
{
    writeRaw("AFFICH", framed("  1  55.00") + "\r\n");
    state::transfertminitel.codeminitel = "../";
    EXPECT_FALSE(divers::pagehtml());
    EXPECT_EQ(state::transfertminitel.basetransfert, "");
    EXPECT_FALSE(std::filesystem::exists("../A07"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1);
}
