/*
 * Checks that a session file cut short or overwritten is reported once and copied aside before the
 * section loads empty, and that sound or merely absent data loads silently. The fixture saves
 * section 1 of 15/12/2026 into RES103 and INS103 in a temporary folder; the tests then alter those
 * files on disk, load them through the ordinary loaders and compare the messages caught by the
 * failure handler. The date has to be set before saving or loading, since calculdate derives the
 * slot and the cell position from it.
 */
#include "core/session/cellcheck.h"

#include "core/options/optionsfile.h"
#include "core/prompt/entrees.h"
#include "core/reports/reportfailure.h"
#include "core/players/playerstate.h"
#include "core/reports/spool.h"
#include "core/session/dates.h"
#include "core/session/registrationfiles.h"
#include "core/session/sectionstate.h"
#include "core/session/sectionstore.h"
#include "core/session/sessioncells.h"

#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"

#include "platform/ui/screen.h"

#include <filesystem>
#include <functional>

namespace {

// Cell of 15/12/2026 (slot 3, Tuesday afternoon): byte 229 of each 240-byte row.
constexpr int cell = 229;

// Positions count from 1, and poke takes one off before seeking. Row 2 of the cell starts at 229 +
// 2 * 240 = 709.
int rowPos(int row)
{
    return cell + row * 240;
}

// Low byte first, negatives in two's complement: -3 becomes FD FF, and 23000 (0x59D8) becomes D8
// 59.
std::string le16(int value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// Gives each score line of each board its own line number as pair. The definition must be filled
// first, as both loop bounds come from it.
void playEveryLine()
{
    state::DefinitionSection& d = state::definitionsection;
    for (int b = 1; b <= d.nbdonnes; ++b)
        for (int l = 1; l <= lesfichiers::scoreLines(d); ++l)
            state::tablerencontres.pairens(b, l) = l;
}

// A data folder holding the section 1 of 15/12/2026 saved with its scores
// (6 pairs, 3 boards) and registrations; the failure messages are recorded.
class DamagedCell : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetCore();
        platform::ui::UiOptions ui;
        ui.scripted = true;
        platform::ui::startUi(ui);
        state::tablerencontres.pairens.redim(60, 255);
        state::tablerencontres.paireeo.redim(60, 255);
        state::tablescores.scores.redim(60, 60, 1);
        state::tablescores.equipens.redim(60);
        state::tablescores.equipeeo.redim(60);
        state::tablescores.donnesaisies.redim(61);
        state::tableinscrits.inscrits.redim(1000);
        state::fichierjoueurs.nbjoueurs = 500;
        ASSERT_TRUE(options::createOptionsFile(123).ok());
        ASSERT_TRUE(options::openOptionsFile(123).ok());
        useDate("15/12/2026");
        entrees::entryPoints().mouvement = playEveryLine;
        divers::setFailureHandler([this](const std::string& text) { m_messages.push_back(text); });

        // The counts agree with one another: 3 positions of 1 board make 3 boards, and 3 tables
        // seat 6 pairs.
        state::DefinitionSection& d = state::definitionsection;
        d.section = "1";
        d.lettremouvement = " ";
        d.nbpaires = 6;
        d.nbtables = 3;
        d.nbeo = 3;
        d.nbdonnes = 3;
        d.nbpositions = 3;
        d.donnesparposition = 1;
        playEveryLine();
        state::tablescores.scores(2, 3, 1) = 42;
        ASSERT_TRUE(lesfichiers::sauvetournoi().ok());
        // Six pairs of two players take 12 slots; their numbers, 101 to 112, stay within the 500
        // players set above.
        for (int slot = 1; slot <= 12; ++slot)
            state::tableinscrits.inscrits(slot) = 100 + slot;
        ASSERT_TRUE(lesfichiers::sauveinscrits().ok());
    }

    void TearDown() override
    {
        // The handler captures this fixture, so it must be gone before the object is destroyed.
        divers::setFailureHandler(nullptr);
        entrees::entryPoints().mouvement = nullptr;
        platform::ui::stopUi();
        TempFolder::TearDown();
    }

    static void useDate(const std::string& date)
    {
        state::datesseance.dateseance = date;
        divers::calculdate();
    }

    // Overwrites bytes in place. Opening for input and output together keeps the rest of the file;
    // output alone would empty it.
    static void poke(const std::string& name, int position, const std::string& bytes)
    {
        std::fstream file(name, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(position - 1);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Starts from a blank definition, so 0 boards afterwards means nothing was loaded, not a value
    // left over from SetUp.
    static void loadSection()
    {
        state::definitionsection = state::DefinitionSection();
        state::definitionsection.section = "1";
        state::tablescores.scores.redim(60, 60, 1);
        lesfichiers::chargetournoi();
    }

    std::vector<std::string> m_messages;
};

struct Damage
{
    const char* name;
    const char* file;
    std::function<void(const std::string& file)> damage;
    const char* said; // what the message says of the file
};

TEST_F(DamagedCell, DamagedFileIsToldAndKeptAsideBeforeLoadingEmpty)
{
    // Cutting to rowPos(14) = 3589 bytes keeps the marker, month and counts that other rows
    // overwrite. Cutting to rowPos(2) + 2 = 711 bytes leaves only the first of the two month
    // bytes, 711 and 712.
    const Damage rows[] = {
        {"truncated scores", "RES103", [](const std::string& f) { std::filesystem::resize_file(f, rowPos(14)); },
         "ENDOMMAGE (FICHIER TRONQUE)"},
        {"truncated in the header", "RES103",
         [](const std::string& f) { std::filesystem::resize_file(f, rowPos(2) + 2); }, "ENDOMMAGE (FICHIER TRONQUE)"},
        {"random bytes on the marker", "RES103", [](const std::string& f) { poke(f, cell, "\x9C\x07Z\x01"); },
         "ENDOMMAGE (EN-TETE DE LA SEANCE ILLISIBLE)"},
        {"random bytes on the month", "RES103", [](const std::string& f) { poke(f, rowPos(2) + 2, "\xF3?"); },
         "ENDOMMAGE (EN-TETE DE LA SEANCE ILLISIBLE)"},
        {"pair count out of range", "RES103", [](const std::string& f) { poke(f, rowPos(3) + 2, le16(-3)); },
         "ENDOMMAGE (NOMBRES HORS LIMITES)"},
        {"event code out of range", "RES103", [](const std::string& f) { poke(f, rowPos(3), le16(23000)); },
         "ENDOMMAGE (NOMBRES HORS LIMITES)"},
        {"empty file", "RES103", [](const std::string& f) { std::filesystem::resize_file(f, 0); }, "VIDE"},
        {"registrations truncated", "INS103", [](const std::string& f) { std::filesystem::resize_file(f, rowPos(20)); },
         "ENDOMMAGE (FICHIER TRONQUE)"},
    };
    const std::string saved = readRaw("RES103");
    const std::string savedRegistrations = readRaw("INS103");
    for (const Damage& row : rows) {
        SCOPED_TRACE(row.name);
        writeRaw("RES103", saved);
        writeRaw("INS103", savedRegistrations);
        // Each row expects its copy under .001, so the one left by the row before has to go.
        std::filesystem::remove(std::string(row.file) + ".001");
        row.damage(row.file);
        // Taken before loading, to prove that the copy holds the damaged bytes exactly.
        const std::string damaged = readRaw(row.file);
        m_messages.clear();

        loadSection();
        state::fusion.decalagens = 0;
        // Both files are loaded in each row, so the single message also shows that the undamaged
        // one raised none.
        lesfichiers::chargeinscrits();
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0],
                  "FICHIER " + std::string(row.file) + " " + row.said
                      + "\nSEANCE DU 15/12/2026 MARDI A.M.\nCOPIE GARDEE SOUS " + row.file + ".001");
        EXPECT_EQ(readRaw(std::string(row.file) + ".001"), damaged);
        EXPECT_EQ(state::datesseance.dateseance, "15/12/2026");

        // Loading again keeps the one copy and tells nothing more: the
        // director knows.
        loadSection();
        EXPECT_FALSE(std::filesystem::exists(std::string(row.file) + ".002"));
        EXPECT_EQ(m_messages.size(), 1u);
    }
}

TEST_F(DamagedCell, SoundCellsLoadWithoutAWord)
{
    const std::string saved = readRaw("RES103");
    struct Row
    {
        const char* name;
        std::function<void()> prepare;
        int nbdonnes;
    };
    // 16/12/2025 is also a Tuesday in the third week of December, so it shares cell 229 of RES103
    // and finds another date there. 22/12/2026 falls in the fourth week, so its cell is 233, which
    // SetUp did not write.
    const Row rows[] = {
        {"saved section", [] {}, 3},
        {"another date of the slot", [] { useDate("16/12/2025"); }, 0},
        {"reset cell",
         [] {
             state::fichierseance.basefichier = "RES1";
             ASSERT_TRUE(lesfichiers::resetCell().ok());
         },
         0},
        {"a week no save reached", [] { useDate("22/12/2026"); }, 0},
        {"no file", [] { std::filesystem::remove("RES103"); }, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The file and the date are restored before prepare, because rows reset or remove the file
        // or move to another date.
        writeRaw("RES103", saved);
        useDate("15/12/2026");
        row.prepare();
        m_messages.clear();
        loadSection();
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(m_messages.empty()) << m_messages.front();
        EXPECT_EQ(state::definitionsection.nbdonnes, row.nbdonnes);
        EXPECT_FALSE(std::filesystem::exists("RES103.001"));
    }
}

// A folder standing under the file's name cannot be opened as a file, whatever the user's rights,
// and has no bytes to copy.
TEST_F(DamagedCell, FileThatCannotBeReadIsToldWithoutACopy)
{
    std::filesystem::remove("RES103");
    std::filesystem::create_directory("RES103");
    loadSection();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0],
              "FICHIER RES103 ILLISIBLE\nSEANCE DU 15/12/2026 MARDI A.M.\n"
              "AUCUNE COPIE N'A PU ETRE GARDEE\nUN DOSSIER PORTE LE NOM DU FICHIER : RES103");
    EXPECT_EQ(state::definitionsection.nbdonnes, 0);
}

} // namespace
