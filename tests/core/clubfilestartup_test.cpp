#include "core/players/addressfile.h"
#include "core/players/clubfile.h"
#include "core/players/playerdialogs.h"
#include "core/players/playerstate.h"

#include "platform/files/numberedfile.h"
#include "tests/support/cutrecovery.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/keptmessages.h"
#include "tests/support/playerrecords.h"
#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"
#include "tests/support/writecuts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace files = platform::files;

// A club record with strength 30, civility "r" and flag "O".
std::string rec(const std::string& name, const std::string& licence = "   NC  ", int rank = 8224)
{
    return testing_players::rec(name, licence, rank, static_cast<char>(30), 'r', 'O');
}

// A club data folder with club code 123: the options file open as file 13,
// holding the given markers at bytes 233 and 356.
class ClubFolder : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetCore();
        state::fichierjoueurs.codeclub = "123";
        lesfichiers::usePlayerDialogs(&m_messages);
    }
    void TearDown() override
    {
        lesfichiers::usePlayerDialogs(nullptr);
        TempFolder::TearDown();
    }

    void options(const std::string& at233, const std::string& at356)
    {
        std::string bytes(1000, ' ');
        bytes.replace(232, 3, at233);
        bytes.replace(355, 3, at356);
        writeRaw("options.123", bytes);
        ASSERT_TRUE(files::fileTable()[13].open("options.123", files::OpenMode::Binary));
    }

    KeptMessages m_messages;
};

const std::string deleted26(26, static_cast<char>(183));

} // namespace

TEST_F(ClubFolder, InitfichiersCutsRepairsAndIndexesTheFile)
{
    options("INB", "INI");
    writeRaw("FIL.123",
             rec("MARTIN Paul", "1234567", 1) + rec("") + rec("DUPONT Jeanne", "0200002", 2) + rec("DUPONT Jean")
                 + rec("") + rec("12 rue du Port"));
    lesfichiers::initfichiers();

    const state::FichierJoueurs& f = state::fichierjoueurs;
    ASSERT_EQ(f.nbjoueurs, 4);
    EXPECT_EQ((std::vector<int>{f.indexalpha(1), f.indexalpha(2), f.indexalpha(3), f.indexalpha(4)}),
              (std::vector<int>{4, 3, 1, 2}));
    EXPECT_EQ(f.tablelicences(1), 1234567);
    EXPECT_EQ(f.tablelicences(3), 200002);
    EXPECT_EQ(f.marquesjoueurs(2), 0);
    // The existing file was rewritten under its own spelling.
    EXPECT_EQ(readRaw("FIL.123"),
              rec("MARTIN Paul", "1234567", 3) + rec(deleted26.substr(0, 19), deleted26.substr(19), 4)
                  + rec("DUPONT Jeanne", "0200002", 2) + rec("DUPONT Jean", "   NC  ", 1));
    EXPECT_TRUE(m_messages.told.empty());

    // File 3 stays open for the reader; the repaired record is free from the next start.
    state::joueurcourant.numjoueur = 4;
    lesfichiers::litjoueur();
    EXPECT_EQ(state::joueurcourant.nomjoueur, "DUPONT Jean        ");
    lesfichiers::initfichiers();
    EXPECT_EQ(f.marquesjoueurs(2), 1000);
}

// A club file typed byte by byte from the record layout, read through the
// field table (a whole record, and one field straight from the file, as the
// strength column of the registrations reads it) and written back.
TEST_F(ClubFolder, RecordFieldsComeFromTheirBytes)
{
    struct Row
    {
        const char* name;
        int record;
        lesfichiers::PlayerRecord read;
        std::string rewritten; // what the writer stores for what was read
    };
    const std::string first = std::string("DURAND Anne        ") + "0123456" + "\x05\x01" + "(" + "e" + " " + "O";
    const std::string second = std::string("LEROY Marc         ") + "   NC  " + "  " + "*" + "r" + "X" + "N";
    const std::string third = std::string("PETIT Luc          ") + "012";
    writeRaw("fil.123", first + second + third);
    ASSERT_TRUE(files::fileTable()[3].open("fil.123", files::OpenMode::Binary));
    state::fichierjoueurs.nbjoueurs = 3;
    const Row rows[] = {
        {"EveryField", 1, {"DURAND Anne        ", "0123456", 261, '(', 'e', ' ', 'O'}, first},
        {"NeverWrittenRankAndSpareByte",
         2,
         {"LEROY Marc         ", "   NC  ", 8224, '*', 'r', 'X', 'N'},
         std::string("LEROY Marc         ") + "   NC  " + "  " + "*" + "r" + " " + "N"},
        {"CutShortByTheEndOfTheFile",
         3,
         {"PETIT Luc          ", "012    ", 8224, ' ', ' ', ' ', ' '},
         std::string("PETIT Luc          ") + "012    " + std::string(6, ' ')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const lesfichiers::PlayerRecord read = lesfichiers::readPlayerRecord(row.record);
        EXPECT_EQ(read.name, row.read.name);
        EXPECT_EQ(read.licence, row.read.licence);
        EXPECT_EQ(read.rank, row.read.rank);
        EXPECT_EQ(read.strength, row.read.strength);
        EXPECT_EQ(read.civilityLetter, row.read.civilityLetter);
        EXPECT_EQ(read.spare, row.read.spare);
        EXPECT_EQ(read.flag, row.read.flag);
        const std::string strength = lesfichiers::fichejoueur().read(
            lesfichiers::playerFieldPosition(row.record, lesfichiers::playerfield::strength),
            lesfichiers::playerfield::strength.width);
        EXPECT_EQ(strength, row.record == 3 ? std::string() : std::string(1, row.read.strength));
        const platform::Result<std::string> written = lesfichiers::encodePlayerRecord(read);
        ASSERT_TRUE(written.ok());
        EXPECT_EQ(written.value(), row.rewritten);
    }
}

TEST_F(ClubFolder, InitfichiersCreatesAMissingFileEmpty)
{
    options("INB", "INI");
    lesfichiers::initfichiers();
    EXPECT_EQ(state::fichierjoueurs.nbjoueurs, 0);
    EXPECT_TRUE(std::filesystem::exists("fil.123"));
    EXPECT_EQ(readRaw("fil.123"), "");
}

TEST_F(ClubFolder, FailedRewriteKeepsTheOldFile)
{
    options("INB", "INI");
    // Index positions to rewrite, so the whole file must be written again.
    const std::string image = rec("MARTIN Paul", "   NC  ", 1) + rec("ABEL Luc", "   NC  ", 1);
    writeRaw("fil.123", image);
    // A file-size limit below the file's size makes the new copy fail to
    // write, whoever runs the test.
    {
        const FileSizeLimit limit(40);
        lesfichiers::initfichiers();
    }

    EXPECT_EQ(readRaw("fil.123"), image);
    EXPECT_EQ(entries(), (std::vector<std::string>{"fil.123", "options.123", "telport123"}));
    EXPECT_EQ(state::fichierjoueurs.nbjoueurs, 2);
    EXPECT_EQ(state::fichierjoueurs.indexalpha(1), 2);
    ASSERT_EQ(m_messages.told.size(), 1u);
    EXPECT_NE(m_messages.told[0].find("L'ANCIEN EST CONSERVE"), std::string::npos);
}

TEST_F(ClubFolder, OneTimeConversionsRunOnceAndKeepACopy)
{
    options("   ", "   ");
    const std::string phones = std::string("06 12 34 5") + "0         " + "abc       " + "0240123456";
    writeRaw("telport123", phones);
    std::string address = "  \x04    12 rue des Lilas           NANTES               44000"
                          "02 40 12 34 56"
                          "bureau        ";
    address += std::string("  \x08    old layout                 town                 ABCDE") + std::string(28, ' ');
    writeRaw("add.123", address);

    lesfichiers::initfichiers();

    const std::string cleaned = readRaw("telport123");
    ASSERT_EQ(cleaned.size(), 30000u);
    EXPECT_EQ(cleaned.substr(0, 40), std::string("06 12 34 5") + std::string(20, ' ') + "0240123456");
    EXPECT_EQ(readRaw("add.123.avant-conversion.001"), address);
    const std::string converted = readRaw("add.123");
    ASSERT_EQ(converted.size(), 3000u * 88);
    EXPECT_EQ(converted.substr(60, 14), "02401234564 56");
    EXPECT_EQ(converted.substr(88, 88), std::string("  \x08") + std::string(85, ' '));
    EXPECT_EQ(readRaw("options.123").substr(232, 3), "INB");
    EXPECT_EQ(readRaw("options.123").substr(355, 3), "INI");
    ASSERT_EQ(m_messages.told.size(), 1u);
    EXPECT_NE(m_messages.told[0].find("add.123.avant-conversion.001"), std::string::npos);

    // The address file stays open as file 2 for the readers.
    state::joueurcourant.numjoueur = 1;
    maintfi::lectadd();
    EXPECT_EQ(state::adressecourante.ville, "NANTES               ");

    // Once marked, neither runs again.
    writeRaw("add.123", address);
    lesfichiers::initfichiers();
    EXPECT_EQ(readRaw("add.123"), address);
    EXPECT_EQ(m_messages.told.size(), 1u);
}

TEST_F(ClubFolder, SecondAddressConversionKeepsTheFirstCopy)
{
    const std::string first = std::string("  \x04    first layout") + std::string(66, ' ');
    const std::string second = std::string("  \x08    second layout") + std::string(65, ' ');
    writeRaw("add.123.avant-conversion", "a copy of an earlier version");
    for (const std::string& address : {first, second}) {
        // The options file lost its mark: the conversion runs again.
        options("   ", "   ");
        writeRaw("add.123", address);
        lesfichiers::initfichiers();
        files::fileTable().closeAll();
    }
    EXPECT_EQ(readRaw("add.123.avant-conversion.001"), first);
    EXPECT_EQ(readRaw("add.123.avant-conversion.002"), second);
    EXPECT_EQ(readRaw("add.123.avant-conversion"), "a copy of an earlier version");
    ASSERT_EQ(m_messages.told.size(), 2u);
    EXPECT_NE(m_messages.told[1].find("add.123.avant-conversion.002"), std::string::npos);
}

// Cut at any of its changes, by a kill, a full disk or a disk made
// read-only, the start's repair of a player file longer than its 3000
// records leaves the file whole: as it was, or cut back to its first 3000
// records with the whole file kept aside; never missing.
TEST_F(ClubFolder, ACutRepairOfAnOversizedFileLeavesItWhole)
{
    std::string oversized;
    for (int r = 1; r <= 3003; ++r)
        oversized += rec("JOUEUR " + std::to_string(r));
    writecuts::Operation repair;
    repair.prepare = [&oversized] { writeRaw("fil.123", oversized); };
    repair.run = [] { lesfichiers::checkClubFileAtStartup(true); };
    repair.restart = cutrecovery::restart;
    repair.journaled = false;
    EXPECT_GT(writecuts::checkEveryCut(repair), 1u);
}
