#include "tests/support/clubrun.h"
#include "tests/support/custommovementfile.h"
#include "tests/support/sessionscript.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// Tuesday evening 12/03/2024 (slot 4): section 1, 6 pairs over 3 rounds of
// 2 boards, played on the custom movement file "P 060302.001" (the 3-table
// Mitchell as a director draws it) with its 18 scores typed on the sheet.
class CustomMovementRun : public ClubRun
{
protected:
    using Boards = custommovementfile::Boards;
    static Boards threeTables() { return custommovementfile::threeTables(); }
    static std::string bytesOf(const Boards& boards) { return custommovementfile::bytesOf(boards); }

    std::filesystem::path movementFile() const { return data() / "P 060302.001"; }
    std::filesystem::path resFile() const { return data() / "RES104"; }
    void writeMovement(const std::string& bytes) const
    {
        std::ofstream(movementFile(), std::ios::binary) << bytes;
    }

    static std::string start() { return sessionscript::start("2024-03-12 20:30:00", sessionscript::Boxes::None,
                                                           sessionscript::MenuLine::Session); }

    void SetUp() override
    {
        ClubRun::SetUp();
        writeMovement(bytesOf(threeTables()));
        static const int legal[] = {9, 11, 12, 13, 14, 15, 17, 18, 19, 21, 24};
        std::string script = start() + "key Down\ntype 6\nkey Down\ntype 3\nkey Down\ntype 2\n";
        for (int line = 4; line < 11; ++line)
            script += "key Down\n";
        script += "type U\nkey F10\nkey A\n";
        for (int n = 0; n < 18; ++n)
            script += "type " + std::to_string(legal[n % 11]) + "\nkey Enter\n";
        script += "key F10\nkey Esc\nkey Esc\n";
        ASSERT_EQ(run(script), 0);
        ASSERT_TRUE(std::filesystem::exists(resFile()));
        typed = readFile(resFile());
    }

    // From the start of a later run to the results menu, its line 2.
    static std::string toResults() { return start() + "key Enter\n"; }

    std::string typed; // the RES file once the scores are typed
};


TEST_F(CustomMovementRun, MissingMovementFileNeverOpensTheSheetNorCutsTheScores)
{
    std::filesystem::remove(movementFile());
    // The definition screen and the results menu load the section and say
    // the file is missing; line 3 says it again instead of opening the
    // sheet, and F10 then leaves nothing to save.
    ASSERT_EQ(run(start() + "ok\nkey Enter\nok\nkey Down\ntype E\nsnap told\nok\nsnap after\nkey F10\nkey Esc\nok\n"
                  "key Esc\n"),
              0);
    EXPECT_NE(snap("told").find("FICHIER DE MOUVEMENT P 060302.001 NON DISPONIBLE"), std::string::npos)
        << snap("told");
    EXPECT_NE(snap("after").find("MENU RESULTATS"), std::string::npos) << snap("after");
    EXPECT_EQ(readFile(resFile()), typed);
}

TEST_F(CustomMovementRun, DamagedMovementFileIsToldAtTheResultsAndTheSheet)
{
    struct Row
    {
        const char* name;
        std::string bytes;
        const char* told;
    };
    Boards twice = threeTables();
    twice[1][1] = {2, 1}; // East-West pair 1 plays board 2 on lines 1 and 2
    const Row rows[] = {
        {"a pair plays a board twice", bytesOf(twice),
         "FICHIER DE MOUVEMENT P 060302.001 : ETUI 1, LA PAIRE 1 LE JOUE DEUX FOIS"},
        {"every byte 0xFF", std::string(72, '\xFF'),
         "FICHIER DE MOUVEMENT P 060302.001 : LA PAIRE 1 NE JOUE AUCUNE DONNE"},
        {"cut to 30 bytes", bytesOf(threeTables()).substr(0, 30),
         "FICHIER DE MOUVEMENT P 060302.001 : "},
        {"empty file", "", "FICHIER DE MOUVEMENT P 060302.001 : AUCUNE DONNE"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeMovement(row.bytes);
        // Line 2 "E": the results; line 3 "E": the sheet; each refused.
        ASSERT_EQ(run(toResults() + "type E\nsnap results\nok\nkey Down\ntype E\nsnap sheet\nok\nsnap after\n"
                      "key F10\nkey Esc\nkey Esc\n"),
                  0);
        const std::string results = snap("results");
        EXPECT_NE(results.find("CALCUL DES RESULTATS IMPOSSIBLE"), std::string::npos) << results;
        EXPECT_NE(results.find(row.told), std::string::npos) << results;
        EXPECT_NE(snap("sheet").find(row.told), std::string::npos) << snap("sheet");
        EXPECT_NE(snap("after").find("MENU RESULTATS"), std::string::npos) << snap("after");
        EXPECT_EQ(readFile(resFile()), typed);
    }
}

TEST_F(CustomMovementRun, EditingTheMovementUnderTypedScoresAsksFirst)
{
    const std::string drawn = readFile(movementFile());
    // Line 11 "M" opens the editor; on board 2 the East-West pairs of lines
    // 1 and 2 are swapped: the scores typed on those two lines would change
    // pair. Non leaves the file as drawn and the scores as typed.
    std::string script = start() + "key Down\n";
    for (int line = 2; line < 11; ++line)
        script += "key Down\n";
    script += "type M\nkey PgDn\nkey Enter\ntype 3\nkey Enter\nkey Enter\ntype 1\nkey Esc\nsnap asked\nno\nkey Esc\n";
    ASSERT_EQ(run(script), 0);
    EXPECT_NE(snap("asked").find("SECTION 1 : 0 SCORES SERONT SUPPRIMES, 2 CHANGERONT DE PAIRE : CONFIRMER O/N"),
              std::string::npos)
        << snap("asked");
    EXPECT_EQ(readFile(movementFile()), drawn);
    EXPECT_EQ(readFile(resFile()), typed);
}

} // namespace
