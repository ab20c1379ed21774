#include "tests/support/clubrun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class CutOperationRun : public ClubRun
{
protected:
    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(data() / name, std::ios::binary) << bytes;
    }
};

} // namespace

// What a date move killed half way leaves on the disk: the section written
// on its new slot, its old slot already reset, the copies of both files as
// they were and the journal naming them, and a whole-file write stopped
// before its rename. The next start puts both files back, says which
// operation it cancelled, and clears what the cut left behind.
TEST_F(CutOperationRun, TheNextStartPutsTheFilesBackAndSaysSo)
{
    write("RES103", "the section on its new date, half written");
    write("RES113", "the old date reset");
    write(".journal.1", "the section as it was on its old date");
    write(".journal.2", "another section on the new date");
    write(".journal", "bridgeclub journal\r\n"
                      "LE DEPLACEMENT DE LA SEANCE DU 12/03/2024\r\n"
                      "RES103\t.journal.2\r\n"
                      "RES113\t.journal.1\r\n"
                      "INS103\t\r\n");
    write("INS103", "registrations the move created");
    write(".EXPE13.a1B2c3", "a cut write");
    ASSERT_EQ(run("now 2024-03-12 15:00:00\nsnap told\nok\nsnap welcome\n"), 0);
    EXPECT_NE(snap("told").find("LE DEPLACEMENT DE LA SEANCE DU 12/03/2024 A ETE INTERROMPU : LES FICHIERS SONT "
                                "REMIS COMME AVANT"),
              std::string::npos)
        << snap("told");
    EXPECT_EQ(readFile(data() / "RES113"), "the section as it was on its old date");
    EXPECT_EQ(readFile(data() / "RES103"), "another section on the new date");
    for (const char* gone : {"INS103", ".journal", ".journal.1", ".journal.2", ".EXPE13.a1B2c3"}) {
        EXPECT_FALSE(fs::exists(data() / gone)) << gone;
    }
    // Told once: the next start is quiet.
    ASSERT_EQ(run("now 2024-03-12 15:00:00\nsnap quiet\n"), 0);
    EXPECT_EQ(snap("quiet").find("INTERROMPU"), std::string::npos) << snap("quiet");
}
