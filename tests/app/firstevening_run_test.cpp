#include "tests/support/scriptrun.h"

#include <gtest/gtest.h>

#include <string>

// The README's "A first evening", key for key as a newcomer reads it, on an
// empty data folder: the club number, the message of the missing national
// file, twelve players registered, the definition, nine scores, the
// ranking, the evening's expert points and the monthly report. When the
// README changes what it tells, this script changes with it.
namespace {

using scriptrun::readFile;

class FirstEvening : public scriptrun::PdfRun
{
protected:
    FirstEvening()
        : PdfRun("firstevening")
    {
    }
};

const char* const readmeScript = R"(now 2026-12-18 20:00:00
# 1. The club's number, Entree.
type 7
key Enter
# 2. The national file is missing: Entree (OK).
snap national
key Enter
# 3. The welcome screen.
key Enter
# 4. Registrations: MARTIN with his licence, then eleven players without,
# one more Entree after each table's Ouest.
key PgUp
key Enter
type MARTIN
key Enter
type 1234567
key Enter
key Enter
type DURAND
key Enter
key Enter
key Enter
type PETIT
key Enter
key Enter
key Enter
type ROBERT
key Enter
key Enter
key Enter
key Enter
type BERNARD
key Enter
key Enter
key Enter
type THOMAS
key Enter
key Enter
key Enter
type RICHARD
key Enter
key Enter
key Enter
type MOREAU
key Enter
key Enter
key Enter
key Enter
type LAURENT
key Enter
key Enter
key Enter
type SIMON
key Enter
key Enter
key Enter
type MICHEL
key Enter
key Enter
key Enter
type LEFEBVRE
key Enter
key Enter
key Enter
key Enter
snap registered
key Esc
# 5. Definition: Bas first, then the pairs, the positions, the boards.
key PgUp
key Tab
key Enter
key Down
type 6
key Down
type 3
key Down
type 1
key F10
# 6. The nine scores, each with Entree, then Echap.
type 42
key Enter
type 11
key Enter
type 42
key Enter
type 14
key Enter
type 62
key Enter
type 11
key Enter
type 42
key Enter
type 11
key Enter
type 45
key Enter
key Esc
# 7. Results: Entree on the date line, E on RESULTATS, then Echap thrice.
key Enter
type E
snap ranking
key Esc
key Esc
key Esc
# 8. Expert points: line 4, its line 2, S in the date box.
key PgUp
key Tab
key Tab
key Tab
key Enter
key Down
key Tab
type S
key Enter
snap grid
key Esc
# 9. The 02bis report: line 1, the first date with S, E on line 4.
key PgUp
key Tab
key Tab
type S
key Enter
snap report
key Down
key Down
key Down
type E
snap sheet
key Esc
)";

// The same twelve players on the next Friday, known now: the start goes
// straight to the welcome screen, MARTIN is taken by the start of his name
// and his line of the list (MA, 0), the others by their club numbers, each
// followed by Entree; then the evening's definition, scores and ranking
// as above.
std::string laterEveningScript()
{
    std::string keys = "now 2026-12-25 20:00:00\nsnap welcome\nkey Enter\nkey PgUp\nkey Enter\ntype MA\ntype 0\n";
    for (int club = 2; club <= 12; ++club) {
        keys += "type " + std::to_string(club) + "\nkey Enter\n";
        if (club == 12)
            keys += "snap lasttable\n";
        if (club % 4 == 0)
            keys += "key Enter\n"; // after Ouest, on to the next table number
    }
    const std::string evening = readmeScript;
    const std::size_t definition = evening.find("key Esc\n# 5. Definition");
    const std::size_t expertPoints = evening.find("# 8. Expert points");
    return keys + evening.substr(definition, expertPoints - definition);
}

// The ranking of the README's evening, line by line, under its date.
void expectTheEveningsRanking(const std::string& ranking, const std::string& date)
{
    for (const char* line : {"  1\xB0 91.66   M  MARTIN                M  DURAND             .140   01 NS S1",
                             "  2\xB0 41.66   M  BERNARD            .  M  THOMAS             . 70   02 NS S1",
                             "  3\xB0 16.66   M  LAURENT            .  M  SIMON              .      03 NS S1",
                             "  1\xB0 75.00   M  PETIT              .  M  ROBERT             .140   01 EO S1",
                             "  2\xB0 50.00   M  RICHARD            .  M  MOREAU             . 70   02 EO S1",
                             "  3\xB0 25.00   M  MICHEL             .  M  LEFEBVRE           .      03 EO S1"}) {
        EXPECT_NE(ranking.find(line), std::string::npos) << line << "\n" << ranking;
    }
    EXPECT_NE(ranking.find("VENDREDI SOIR" + std::string(52, ' ') + date), std::string::npos) << ranking;
}

} // namespace

TEST_F(FirstEvening, TheReadmeLeadsFromAnEmptyFolderToTheRankingAndTheReport)
{
    ASSERT_EQ(run("readme", readmeScript), 0);
    EXPECT_NE(readFile(out("readme") / "national.txt").find("LE FICHIER NATIONAL \"fic\" EST ABSENT."),
              std::string::npos);
    const std::string registered = readFile(out("readme") / "registered.txt");
    EXPECT_NE(registered.find("EQUIPE N\xB0"), std::string::npos) << registered;

    // The six pairs ranked, North-South and East-West, each with its players.
    const std::string ranking = readFile(out("readme") / "ranking.txt");
    for (const char* player : {"MARTIN", "DURAND", "PETIT", "ROBERT", "LAURENT", "SIMON", "MICHEL", "LEFEBVRE"})
        EXPECT_NE(ranking.find(std::string("M  ") + player), std::string::npos) << player << "\n" << ranking;
    expectTheEveningsRanking(ranking, "18/12/2026");

    // The evening's points in the grid, the evening's series in the report
    // and MARTIN on its sheet with his licence and points.
    const std::string grid = readFile(out("readme") / "grid.txt");
    EXPECT_NE(grid.find("VENDREDI SOIR  18/12/2026"), std::string::npos) << grid;
    EXPECT_NE(grid.find(", 140"), std::string::npos) << grid;
    EXPECT_NE(readFile(out("readme") / "report.txt").find("Depuis le vendredi SOIR  18/12/2026"), std::string::npos);
    const std::string sheet = readFile(out("readme") / "sheet.txt");
    const std::size_t martin = sheet.find("M  MARTIN");
    ASSERT_NE(martin, std::string::npos) << sheet;
    EXPECT_NE(sheet.find("1234567   140", martin), std::string::npos) << sheet;
}

TEST_F(FirstEvening, KnownPlayersTakenByNumberAndByTheListRankTheSame)
{
    ASSERT_EQ(run("readme", readmeScript), 0);
    // The empty national file the first start left stays, as on the club's
    // PC (the runs of the other tests take it away).
    m_nationalFileCreated = false;
    ASSERT_EQ(run("later", laterEveningScript()), 0);
    // No box at the start: that empty file is taken as the national file.
    const std::string welcome = readFile(out("later") / "welcome.txt");
    EXPECT_EQ(welcome.find("FICHIER NATIONAL"), std::string::npos) << welcome;
    const std::string lastTable = readFile(out("later") / "lasttable.txt");
    for (const char* player : {"M  LAURENT", "M  SIMON", "M  MICHEL", "M  LEFEBVRE"})
        EXPECT_NE(lastTable.find(player), std::string::npos) << player << "\n" << lastTable;
    expectTheEveningsRanking(readFile(out("later") / "ranking.txt"), "25/12/2026");
}
