/*
 * Checks the command that moves the points of one player to another and can delete the giver. The
 * giver, the receiver and the deletion answer are typed by a script, a box then offers to modify
 * the command, and the results are read back from the EXPE files, the player and address records
 * and the marks in memory. Most tests keep the two record files in memory; those about the address
 * file and about cut writes use real files. The last test calls the refusal rule alone, without a
 * screen.
 */
#include "points/menu/menupoints.h"
#include "points/menu/pointstransfer.h"

#include "core/players/addressfile.h"
#include "core/players/clubfile.h"
#include "core/players/playerdialogs.h"
#include "core/players/recordstore.h"

#include "core/options/optionsfile.h"
#include "core/reports/reportfailure.h"
#include "core/session/allornothing.h"

#include "platform/files/numberedfile.h"

#include "tests/points/pointsscreen.h"
#include "tests/support/cutrecovery.h"
#include "tests/support/keptmessages.h"
#include "tests/support/playerrecords.h"
#include "tests/support/writecuts.h"

#include <gtest/gtest.h>

#include <memory>

#include <filesystem>
#include <fstream>

namespace ui = platform::ui;
namespace key = platform::ui::key;

namespace {

// Sixty club players "JOUEUR1" to "JOUEUR60" and their points: 12 and 57
// in both years of Monday afternoon, 12 on Sunday evening.
class PointsTransfer : public PointsScreen
{
protected:
    void SetUp() override
    {
        // The base class comes first, as it creates the data folder that resetFiles writes into.
        // The stores are registered by address, and resetFiles assigns new contents to the same
        // members, so the addresses stay good.
        PointsScreen::SetUp();
        lesfichiers::useFichejoueur(&m_players);
        maintfi::useFicheadresse(&m_addresses);
        resetFiles();
    }

    void resetFiles()
    {
        std::string players;
        for (int n = 1; n <= 60; ++n) {
            players += testing_players::rec("JOUEUR" + std::to_string(n), "0000001", n, '(', 'r', 'N');
        }
        m_players = lesfichiers::MemoryRecordStore(players);
        m_addresses = lesfichiers::MemoryRecordStore(std::string(60 * 88, 'x'));
        state::FichierJoueurs& f = state::fichierjoueurs;
        // Starting from a fresh structure also clears the marks that a former case left, such as
        // the 1000 of a deleted giver. The fields below must therefore be set after it.
        f = state::FichierJoueurs();
        f.codeclub = "123"; // the club's files "fil.123" and "add.123", as a run names them
        f.nbjoueurs = 60;
        f.nomsupprime = std::string(26, static_cast<char>(183));
        for (int n = 1; n <= 60; ++n) {
            f.indexalpha(n) = n;
        }
        expefiles::Builder cells;
        // The giver stands before the receiver here and after him in 2004, and a third player is
        // in the cell too, so a transfer that depends on the order or touches other rows is
        // noticed.
        cells.cell(1, "03/03/2003", 1, 2);
        cells.row(12, 30);
        cells.row(57, 20);
        cells.row(30, 10);
        cells.cell(1, "08/03/2004", 1, 1);
        cells.row(57, 15);
        cells.row(12, 25);
        cells.cell(14, "07/03/2004", 1, 1);
        cells.row(12, 5);
        cells.row(40, 5);
        expefiles::writeAll(cells.files());
    }
    void TearDown() override
    {
        // Unregistered before the members are destroyed, so that no pointer to a dead store
        // remains for the next test.
        lesfichiers::useFichejoueur(nullptr);
        maintfi::useFicheadresse(nullptr);
        PointsScreen::TearDown();
    }

    // Types the giver, the receiver and the deletion answer, then F10.
    static void command(const std::string& giver, const std::string& receiver, const std::string& deletion)
    {
        script().type(giver);
        script().key(key::Down);
        script().type(receiver);
        script().key(key::Down);
        // The Backspace empties the one-letter answer before the new letter is typed, so the
        // result does not depend on what the field held.
        script().key(key::Backspace);
        script().type(deletion);
        script().key(key::F10);
    }

    static std::vector<std::string> rows(const std::string& name, const std::string& date)
    {
        return expefiles::contentsAt(readRaw(name), date).rows;
    }

    lesfichiers::MemoryRecordStore m_players;
    lesfichiers::MemoryRecordStore m_addresses;
};

} // namespace

TEST_F(PointsTransfer, GivesEveryRowOfTheGiverToTheReceiver)
{
    struct Row
    {
        const char* name;
        const char* deletion;
        int mark;     // of the giver afterwards
        bool deleted; // his record holds the deleted name
    };
    const Row table[] = {
        {"giver kept", "N", 0, false},
        {"giver deleted", "O", 1000, true},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        resetFiles();
        // Set after resetFiles, which would wipe it. Deleting player 12 must leave this other
        // marked player with his mark and his name.
        state::fichierjoueurs.marquesjoueurs(30) = 500; // marked before, not part of the command
        m_boxes.clear();
        command("12", "57", row.deletion);
        noteBox();
        // The box asks whether to modify the command, so No is the answer that carries it out.
        script().press(ui::answer::No);
        gestionpoints::reportpoints();
        ASSERT_EQ(m_boxes.size(), 1u);
        const std::string& asked = m_boxes[0];
        EXPECT_EQ(asked.rfind("LES POINTS DE:                   Mr  JOUEUR12\n\n", 0), 0u) << asked;
        EXPECT_EQ(asked.find("QUI VA ETRE SUPPRIME DU FICHIER") != std::string::npos, row.deleted);
        EXPECT_NE(asked.find("Mr  JOUEUR57\n\nVOULLEZ-VOUS MODIFIER LA COMMANDE ?"), std::string::npos);
        // Rows change owner one by one and are not added up: 12:30 becomes 57:30 beside the
        // existing 57:20, in the same order, and player 30 keeps his row.
        EXPECT_EQ(rows("EXPE01", "03/03/2003"), (std::vector<std::string>{"57:30", "57:20", "30:10"}));
        EXPECT_EQ(rows("EXPE01", "08/03/2004"), (std::vector<std::string>{"57:15", "57:25"}));
        EXPECT_EQ(rows("EXPE14", "07/03/2004"), (std::vector<std::string>{"57:5", "40:5"}));
        EXPECT_EQ(state::fichierjoueurs.marquesjoueurs(12), row.mark);
        // Compares two truth values: the name must still be there exactly when the giver was not
        // to be deleted.
        EXPECT_EQ(testing_players::nameOf(m_players.bytes(), 12) == "JOUEUR12", !row.deleted);
        EXPECT_EQ(state::fichierjoueurs.marquesjoueurs(30), 500);
        EXPECT_EQ(testing_players::nameOf(m_players.bytes(), 30), "JOUEUR30");
        EXPECT_EQ(state::echangeprompt.ligneprompt, 7);
    }
}

// The points menu leaves the address file closed: the deletion opens the
// club's file itself, and a file it cannot open deletes nobody.
TEST_F(PointsTransfer, DeletingTheGiverBlanksHisAddressOrDeletesNothing)
{
    struct Row
    {
        const char* name;
        bool openable;
    };
    const Row table[] = {{"address file there", true}, {"address file unopenable", false}};
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        resetFiles();
        // With the memory store taken away and channel 2 closed, the deletion has to open
        // "add.123" itself, which is the step under test.
        maintfi::useFicheadresse(nullptr);
        platform::files::fileTable()[2].close();
        state::fichierjoueurs.codeclub = "123";
        std::filesystem::remove_all("add.123");
        if (row.openable) {
            std::ofstream("add.123", std::ios::binary) << std::string(60 * 88, 'x');
        } else {
            // A directory bearing the file's name cannot be opened as a file, which makes the
            // opening fail without relying on access rights. remove_all above clears it, or the
            // file of the former case.
            std::filesystem::create_directory("add.123");
        }
        KeptMessages messages;
        lesfichiers::usePlayerDialogs(&messages);
        command("12", "57", "O");
        script().press(ui::answer::No);
        gestionpoints::reportpoints();
        lesfichiers::usePlayerDialogs(nullptr);
        platform::files::fileTable()[2].close();
        EXPECT_EQ(testing_players::nameOf(m_players.bytes(), 12) == "JOUEUR12", !row.openable);
        EXPECT_EQ(state::fichierjoueurs.marquesjoueurs(12), row.openable ? 1000 : 0);
        if (row.openable) {
            EXPECT_TRUE(messages.told.empty());
            const std::string addresses = readRaw("add.123");
            // Records count from 1 and are 88 bytes long, so player 12 starts at 11 x 88 = 968.
            // The record just before him must keep its filler.
            EXPECT_EQ(addresses.substr(11 * 88, 88), std::string(88, ' '));
            EXPECT_EQ(addresses.substr(10 * 88, 88), std::string(88, 'x'));
        } else {
            // The points stay with the giver: the command is cancelled whole.
            ASSERT_EQ(messages.told.size(), 2u);
            EXPECT_EQ(messages.told[0].rfind("ERREUR D'ECRITURE DU FICHIER DES ADRESSES : ", 0), 0u)
                << messages.told[0];
            EXPECT_EQ(messages.told[1],
                      "LE REPORT DES POINTS DU JOUEUR 12 A ETE INTERROMPU : LES FICHIERS SONT REMIS "
                      "COMME AVANT");
            EXPECT_EQ(rows("EXPE01", "08/03/2004"), (std::vector<std::string>{"57:15", "12:25"}));
        }
    }
}

// Cut at any of its writes, by a kill, a full disk or a disk made read-only,
// the transfer with deletion leaves the files as they were or with the
// points moved and the giver deleted: never a giver deleted whose points
// were not written, nor points moved to a half-deleted player.
TEST_F(PointsTransfer, ACutTransferMovesAndDeletesAllOrNothing)
{
    // The cuts have to fall on writes to disk, so the memory stores are taken away and the player
    // and address records go through real files.
    lesfichiers::useFichejoueur(nullptr);
    maintfi::useFicheadresse(nullptr);
    KeptMessages quiet;
    lesfichiers::usePlayerDialogs(&quiet);
    writecuts::Operation transfer;
    // Rebuilds the whole starting state, since a cut run may leave channels open and files half
    // changed. Closing comes first so that the files can be created anew, and resetFiles comes
    // before the line that copies the bytes of m_players to disk.
    transfer.prepare = [this] {
        platform::files::fileTable().closeAll();
        ASSERT_TRUE(options::createOptionsFile(123).ok());
        ASSERT_TRUE(options::openOptionsFile(123).ok());
        resetFiles();
        state::fichierjoueurs.codeclub = "123";
        writeRaw("fil.123", m_players.bytes());
        writeRaw("add.123", std::string(60 * 88, 'x'));
        ASSERT_TRUE(platform::files::fileTable()[3].open("fil.123", platform::files::OpenMode::Binary).ok());
    };
    // Shared by the two closures below: run fills the string and told hands it out.
    const auto told = std::make_shared<std::string>();
    transfer.run = [told, &quiet] {
        // A run that was cut may leave keys unused, and these would be played ahead of the new
        // command.
        script().clear();
        told->clear();
        quiet.told.clear();
        divers::setFailureHandler([told](const std::string& text) { *told += text; });
        command("12", "57", "O");
        script().press(ui::answer::No);
        gestionpoints::reportpoints();
        divers::setFailureHandler(nullptr);
        // Messages come by two ways, the failure handler and the player dialogs, and are joined
        // here so that the expected one is found whichever way it took.
        for (const std::string& text : quiet.told)
            *told += text;
    };
    transfer.told = [told] { return *told; };
    transfer.restart = cutrecovery::restart;
    transfer.cutMessage = "LE REPORT DES POINTS DU JOUEUR 12 A ETE INTERROMPU : LES FICHIERS SONT REMIS COMME AVANT";
    // The lower bound keeps the test from passing when hardly any write was cut.
    EXPECT_GT(writecuts::checkEveryCut(transfer), 10u);
    lesfichiers::usePlayerDialogs(nullptr);
}

TEST_F(PointsTransfer, ModifyingTheCommandKeepsBothNumbers)
{
    command("12", "57", "N");
    script().press(ui::answer::Yes);
    check([] {
        EXPECT_EQ(state::echangeprompt.valeurs(1), "12");
        EXPECT_EQ(state::echangeprompt.valeurs(2), "57");
    });
    script().key(key::Escape);
    // Read after queuing but before the call: nothing has been played yet, so this is the
    // untouched file.
    const std::string before = readRaw("EXPE01");
    gestionpoints::reportpoints();
    EXPECT_EQ(readRaw("EXPE01"), before);
    EXPECT_EQ(state::echangeprompt.ligneprompt, 7);
}

TEST_F(PointsTransfer, ARefusedReceiverWritesNothing)
{
    command("12", "0", "O");
    noteBox();
    script().press(ui::answer::Ok);
    script().key(key::Escape);
    const std::string before = readRaw("EXPE01");
    gestionpoints::reportpoints();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], "NC 0 : AUCUN JOUEUR DE CE NUMERO NE PEUT RECEVOIR LES POINTS\n");
    EXPECT_EQ(readRaw("EXPE01"), before);
    EXPECT_EQ(state::fichierjoueurs.marquesjoueurs(12), 0);
}

TEST(TransferRefusal, TheReceiverMustBeAnotherLivePlayerOfTheFile)
{
    // The array holds 3000 marks while the file has 60 players. Record 61 is thus inside the array
    // but not in the file, and giver 3500 is outside both, so the range must be checked before a
    // mark is looked up.
    platform::basic::Array1<int> marks(3000);
    marks(40) = 1000;
    marks(41) = 500;
    struct Row
    {
        const char* name;
        int giver;
        int receiver;
        const char* refusal;
    };
    const Row rows[] = {
        {"a live player", 12, 57, ""},
        {"receiver 0", 12, 0, "NC 0 : AUCUN JOUEUR DE CE NUMERO NE PEUT RECEVOIR LES POINTS"},
        {"receiver beyond the file", 12, 61, "NC 61 : AUCUN JOUEUR DE CE NUMERO NE PEUT RECEVOIR LES POINTS"},
        {"receiver is the giver", 12, 12, "LE JOUEUR RECEVANT LES POINTS EST CELUI QUI LES REPORTE"},
        {"free record", 12, 40, "NC 40 : JOUEUR SUPPRIME OU MARQUE POUR SUPPRESSION"},
        {"marked for deletion", 12, 41, "NC 41 : JOUEUR SUPPRIME OU MARQUE POUR SUPPRESSION"},
        {"giver 0", 0, 57, "NC 0 : AUCUN JOUEUR DE CE NUMERO NE PEUT REPORTER SES POINTS"},
        {"giver beyond the file", 3500, 57, "NC 3500 : AUCUN JOUEUR DE CE NUMERO NE PEUT REPORTER SES POINTS"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // An empty text means that the transfer is accepted.
        EXPECT_EQ(gestionpoints::transferRefusal(row.giver, row.receiver, 60, marks), row.refusal);
    }
}
