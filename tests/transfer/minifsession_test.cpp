#include "transfer/results/creeminif.h"

#include "core/players/clubfile.h"
#include "core/players/recordstore.h"
#include "core/reports/transferbase.h"

#include "tests/scoring/storedsession.h"
#include "tests/support/playerrecords.h"
#include "tests/support/sharedstate.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

// A club's session of 07/03/2004 (afternoon slot 13) stored as the program
// stores it: section 1 a Mitchell of 3 tables, section 2 a Howell of 4
// pairs, with their registrations and a player file in memory.
class MinifSession : public StoredSession
{
protected:
    void SetUp() override
    {
        // The stored session resets the state of scoring and below; the
        // transfer's own goes back first.
        sharedstate::resetTransfer();
        StoredSession::SetUp();
        state::seance.numseance = 13;
        state::demarrage.nomclub = "BRIDGE CLUB DU PORT";
        state::demarrage.nomresponsable = "DUPONT JEAN        ";
        state::transfertminitel.codeminitel = "123";
        state::transfertminitel.typetransfertminitel = "T";
        state::envoiminitel.motdepassetransfert = "SECRET";
        state::fusion.nbsections = 2;
        m_players = std::make_unique<lesfichiers::MemoryRecordStore>(playerFile());
        lesfichiers::useFichejoueur(m_players.get());
        state::fichierjoueurs.nbjoueurs = 28;
    }

    void TearDown() override
    {
        lesfichiers::useFichejoueur(nullptr);
        StoredSession::TearDown();
    }

    static void storeTwoSections()
    {
        storeSection({"1", " ", 6, 3, 1}, fixtureScores("scoring/mitchell3played/scores.txt"));
        storeSection({"2", "H", 4, 3, 1}, fixtureScores("scoring/howell4/scores.txt"));
        registerPlayers("1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        registerPlayers("2", {21, 22, 0, 0, 23, 24, 0, 0, 25, 26, 0, 0, 27, 28, 0, 0});
        state::definitionsection.nbpaires = 6;
    }

private:
    // Records 1 to 28: licences "1000001" up, but record 3 has none ("NC")
    // and record 7 a blank one; 13 to 20 are free.
    static std::string playerFile()
    {
        using testing_players::rec;
        const char* names[]
            = {"MARTIN PIERRE", "DURAND PAUL", "INVITE ANNE", "LEROY MARC", "PETIT LUC",    "ROUX EMILE",
               "BLANC JULIE",   "FAURE ROSE",  "GIRARD LEA",  "MOREL YVES", "FOURNIER GUY", "LAMBERT EVE"};
        std::string image;
        for (int r = 1; r <= 28; ++r) {
            std::string licence = std::to_string(1000000 + r);
            std::string name = r <= 12 ? names[r - 1] : "JOUEUR " + std::to_string(r);
            if (r == 3)
                licence = "   NC  ";
            if (r == 7)
                licence = "       ";
            image += rec(name, licence);
        }
        return image;
    }

    std::unique_ptr<lesfichiers::MemoryRecordStore> m_players;
};

} // namespace

TEST_F(MinifSession, TwoSectionsMatchTheHandMadeFile)
{
    storeTwoSections();
    ASSERT_TRUE(minitel::creeminif());
    EXPECT_EQ(readRaw("MINIF"), readRaw(std::string(BRIDGECLUB_FIXTURES) + "/transfer/twosections/MINIF"));
    struct stat info
    {
    };
    ASSERT_EQ(::stat("MINIF", &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u) << "the file holds the transfer password";
    minitel::supprimeminif();
    EXPECT_FALSE(std::filesystem::exists("MINIF"));
}

TEST_F(MinifSession, RefusesWhatCannotBeSent)
{
    struct Row
    {
        const char* name;
        std::string codeminitel;
        int nbsections;
    };
    const Row rows[] = {
        {"ten sections", "123", 10},
        {"a Minitel code that names no file", "1/.", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        state::transfertminitel.codeminitel = row.codeminitel;
        state::fusion.nbsections = row.nbsections;
        EXPECT_FALSE(minitel::creeminif());
        EXPECT_FALSE(std::filesystem::exists("MINIF"));
    }
}

TEST_F(MinifSession, SimultaneousEventNamesItsOwnSections)
{
    storeTwoSections();
    state::envoiminitel.simultane = 1;
    state::envoiminitel.sectionsimultane = "3";
    state::transfertminitel.codesimultane = "SIM042";
    ASSERT_TRUE(minitel::creeminif());
    const std::string image = readRaw("MINIF");
    EXPECT_EQ(state::transfertminitel.typetransfertminitel, "S");
    EXPECT_EQ(image.substr(3, 11),
              "\x01"
              "SIM042t13\n");
    EXPECT_NE(image.find("\x01"
                         "SIM042tp4\n"),
              std::string::npos);
}

namespace {

// A ranking line of the report spool as the results printout writes it:
// the rank, 62.50, MARTIN PIERRE and DURAND PAUL, 12 points, pair 3
// North-South of section 1, between its borders.
std::string printedRankingLine(const std::string& rank)
{
    std::string l = "\xB3" + rank + "\xF8" + "  62.50 " + "  M  MARTIN PIERRE       " + "  M  DURAND PAUL         "
        + " 12   03 NS S1  \xB3";
    EXPECT_EQ(l.size(), 80u);
    return l;
}

} // namespace

// The ranking-only transfer sends the ranking printed last, read back from
// the spool; when that cannot be read, holds no ranking, or holds a figure
// the block cannot take, nothing is written and the error says why.
TEST_F(MinifSession, RankingIsSentOnlyWhenThePrintedRankingCanBeSentWhole)
{
    const std::string heading
        = "\xB3 cl.    %          NORD                   SUD                  PE    EQUIPES  \xB3";
    const std::string grid = "  01 100  50   0";
    struct Row
    {
        const char* name;
        std::function<void()> spool;
        std::string refusal; // the start of the error's message; empty when the file is made
    };
    const Row rows[] = {
        {"a ranking of one pair", [&] { writeRaw("AFFICH", heading + "\r\n" + printedRankingLine("  1") + "\r\n"); },
         ""},
        {"a rank of 100", [&] { writeRaw("AFFICH", heading + "\r\n" + printedRankingLine("100") + "\r\n"); },
         "RANG 100 : LE CLASSEMENT MINITEL N'EN PREND QUE 2 CHIFFRES"},
        {"no spool", [] {}, "CLASSEMENT ILLISIBLE : FICHIER INTROUVABLE"},
        {"a folder in place of the spool", [] { std::filesystem::create_directory("AFFICH"); },
         "CLASSEMENT ILLISIBLE : "},
        {"a spool that holds another report", [&] { writeRaw("AFFICH", heading + "\r\n" + grid + "\r\n"); },
         "AUCUN CLASSEMENT A TRANSMETTRE"},
        {"an empty spool", [] { writeRaw("AFFICH", ""); }, "AUCUN CLASSEMENT A TRANSMETTRE"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all("AFFICH");
        std::filesystem::remove("MINIF");
        state::transfertminitel.typetransfertminitel = "R";
        state::definitionsection.nbpaires = 1; // the competitors the block announces
        row.spool();
        const platform::Status built = minitel::creeminif();
        if (row.refusal.empty()) {
            ASSERT_TRUE(built) << built.error().message;
            EXPECT_NE(readRaw("MINIF").find("MARTIN PIER-DURAND PAUL"), std::string::npos);
            continue;
        }
        ASSERT_FALSE(built);
        EXPECT_EQ(built.error().message.substr(0, row.refusal.size()), row.refusal) << built.error().message;
        EXPECT_FALSE(std::filesystem::exists("MINIF"));
    }
}
