#include "tests/app/sessionrun.h"
#include "tests/support/journaltext.h"
#include "tests/support/shownbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace sessionrun;

namespace {

// How a file is made unwritable before the run that writes it.
enum class Block
{
    ReadOnlyFile,   // the file kept, read-only
    ReadOnlyFolder, // the file missing, the data folder read-only: it cannot be created
    FolderInPlace,  // a folder under the file's name
    NoPermission,   // the file kept, neither readable nor writable
};

// When the blocked file meets the program, and what the director does next.
enum class Stage
{
    Printout,   // the results on screen; then back, definition, one score typed, saved
    Validation, // F10 on the definition saves the section; F10 again, Echap
    Definition, // the definition screen opens on the section
};

struct Fault
{
    const char* name;
    const char* file;
    Block block;
    Stage stage;
    std::vector<std::string> message; // the box's lines
    bool printed = false;             // the printout still shows (a read failure)
};

// The director's natural next steps after the box, by stage.
std::string faultScript(const Fault& fault)
{
    std::string script = toDefinition("2004-03-07 16:00:00");
    switch (fault.stage) {
    case Stage::Printout:
        // The boards never typed are told (Oui goes on), after the failure
        // of a registration file read for the computation, before the
        // failure of a file written by the printout.
        script += fault.printed ? "key Enter\ntype E\nsnap failure\nok\nyes\n"
                                : "key Enter\ntype E\nyes\nsnap failure\nok\n";
        if (fault.printed)
            script += "key Esc\n";
        // Back to the definition through the main menu, the session's
        // definition shown, board 1 line 3 typed and the sheet left.
        script += "key Esc\nkey Esc\nkey Enter\nsnap definition\nkey F10\nkey Down\nkey Down\ntype 14\nkey Enter\n"
                  "key Esc\nkey Esc\n";
        break;
    case Stage::Validation:
        // The save fails before the sheet opens, again on the second try;
        // the director leaves the definition.
        script += "key F10\nsnap failure\nok\nsnap definition\nkey F10\nok\nkey Esc\n";
        break;
    case Stage::Definition:
        script = toDefinition("2004-03-07 16:00:00") + "snap failure\nok\nsnap definition\nkey Esc\n";
        break;
    }
    return script;
}

const char* const printFailed = "IMPRESSION DES RESULTATS IMPOSSIBLE";
const char* const saveFailed = "ENREGISTREMENT DE LA SECTION IMPOSSIBLE";

class FailureRecovery : public SessionRun
{
protected:
    void block(const Fault& fault, const fs::path& data)
    {
        const fs::path file = data / fault.file;
        switch (fault.block) {
        case Block::ReadOnlyFile:
            fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            break;
        case Block::ReadOnlyFolder:
            fs::remove(file);
            chownTree(data);
            fs::permissions(data,
                            fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
                                | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
            break;
        case Block::FolderInPlace:
            fs::remove(file);
            fs::create_directory(file);
            break;
        case Block::NoPermission:
            fs::permissions(file, fs::perms::none);
            break;
        }
    }

    // Puts the folder back as a director who found the fault would: the
    // folder writable, the stray folder gone, the file writable.
    void unblock(const Fault& fault, const fs::path& data)
    {
        fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
        const fs::path file = data / fault.file;
        if (fs::is_directory(file)) {
            fs::remove_all(file);
            if (fault.stage == Stage::Definition)
                fs::copy_file(base() / fault.file, file);
        } else if (fs::exists(file)) {
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
        }
    }
};

TEST_F(FailureRecovery, NoFailedWriteLosesOrMovesTheSession)
{
    if (asPlainUser() && std::system("command -v setpriv >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "setpriv is needed to run the program as a plain user";
    const Fault faults[] = {
        {"EXPE read-only",
         "EXPE13",
         Block::ReadOnlyFile,
         Stage::Printout,
         {printFailed, "FICHIER EN LECTURE SEULE : EXPE13"}},
        {"EXPE in a read-only folder",
         "EXPE13",
         Block::ReadOnlyFolder,
         Stage::Printout,
         {printFailed, "ACCES REFUSE : EXPE13"}},
        {"EXPE a folder",
         "EXPE13",
         Block::FolderInPlace,
         Stage::Printout,
         {printFailed, "UN DOSSIER PORTE LE NOM DU FICHIER : EXPE13"}},
        {"XCH read-only",
         "XCH13",
         Block::ReadOnlyFile,
         Stage::Printout,
         {printFailed, "FICHIER EN LECTURE SEULE : XCH13"}},
        {"XCH in a read-only folder",
         "XCH13",
         Block::ReadOnlyFolder,
         Stage::Printout,
         {printFailed, "ACCES REFUSE : XCH13"}},
        {"XCH a folder",
         "XCH13",
         Block::FolderInPlace,
         Stage::Printout,
         {printFailed, "UN DOSSIER PORTE LE NOM DU FICHIER : XCH13"}},
        {"AFFICH read-only", "AFFICH", Block::ReadOnlyFile, Stage::Printout, {printFailed, "ACCES REFUSE : AFFICH"}},
        {"AFFICH in a read-only folder",
         "AFFICH",
         Block::ReadOnlyFolder,
         Stage::Printout,
         {printFailed, "ACCES REFUSE : AFFICH"}},
        {"AFFICH a folder",
         "AFFICH",
         Block::FolderInPlace,
         Stage::Printout,
         {printFailed, "UN DOSSIER PORTE LE NOM DU FICHIER : AFFICH"}},
        {"RES read-only",
         "RES113",
         Block::ReadOnlyFile,
         Stage::Validation,
         {saveFailed, "FICHIER EN LECTURE SEULE : RES113"}},
        {"RES a folder",
         "RES113",
         Block::FolderInPlace,
         Stage::Definition,
         {"FICHIER RES113 ILLISIBLE", "SEANCE DU 07/03/2004 DIMANCHE A.M.", "AUCUNE COPIE N'A PU ETRE GARDEE",
          "UN DOSSIER PORTE LE NOM DU FICHIER : RES113"}},
        {"RES unreadable",
         "RES113",
         Block::NoPermission,
         Stage::Definition,
         {"FICHIER RES113 ILLISIBLE", "SEANCE DU 07/03/2004 DIMANCHE A.M.", "AUCUNE COPIE N'A PU ETRE GARDEE",
          "ACCES REFUSE : RES113"}},
        {"INS a folder",
         "INS113",
         Block::FolderInPlace,
         Stage::Printout,
         {"FICHIER INS113 ILLISIBLE", "SEANCE DU 07/03/2004 DIMANCHE A.M.", "AUCUNE COPIE N'A PU ETRE GARDEE",
          "UN DOSSIER PORTE LE NOM DU FICHIER : INS113"},
         true},
    };
    const std::string before = readFile(base() / "RES113");
    const std::string typed = withInt16(before, scoreOffset(1, 3), 14);
    int n = 0;
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        const std::string name = std::to_string(++n);
        const fs::path data = m_root / ("data" + name);
        fs::copy(base(), data);
        chownTree(data);
        block(fault, data);

        ASSERT_EQ(run(m_root, name, data, faultScript(fault)), 0);
        const std::vector<std::string> shown = shownTexts(out(name) / "failure.txt");
        std::string box;
        for (const std::string& text : shown)
            box += text + "\n";
        for (const std::string& line : fault.message)
            EXPECT_NE(std::find(shown.begin(), shown.end(), line), shown.end()) << line << " not in\n" << box;
        for (const std::string& text : shown)
            for (const char* english : {"opened", "denied", "directory", "folder", "Permission", "only"})
                EXPECT_EQ(text.find(english), std::string::npos) << text;
        if (fault.stage == Stage::Printout || fault.stage == Stage::Validation) {
            EXPECT_EQ(pairsShown(out(name) / "definition.txt"), "6");
        }

        // Restarted with the fault mended: the session is there, with
        // exactly the scores typed and saved.
        unblock(fault, data);
        const std::string restart = toDefinition("2004-03-07 17:00:00") + "snap definition\n";
        ASSERT_EQ(run(m_root, name + "again", data, restart), 0);
        EXPECT_EQ(pairsShown(out(name + "again") / "definition.txt"), "6");
        const std::string res = readFile(data / "RES113");
        EXPECT_TRUE(res == (fault.stage == Stage::Printout ? typed : before))
            << "board 1 line 3 holds " << int16At(res, scoreOffset(1, 3));
        EXPECT_FALSE(fs::exists(data / "INS113") && fs::is_regular_file(data / "INS113"));
    }
}

} // namespace

namespace {

class DamagedSession : public SessionRun
{
};

TEST_F(DamagedSession, OpensWithTheFrenchMessageAndTheCopyKeptAside)
{
    struct Damage
    {
        const char* name;
        std::function<std::string(std::string)> damage;
        const char* said;
    };
    const Damage damages[] = {
        {"truncated in the scores",
         [](std::string b) { return b.substr(0, static_cast<std::size_t>(scoreOffset(2, 2))); },
         "FICHIER RES113 ENDOMMAGE (FICHIER TRONQUE)"},
        {"random bytes in the header", [](std::string b) { return b.replace(cell - 1, 4, "\x8F\x13\xC4\x02"); },
         "FICHIER RES113 ENDOMMAGE (EN-TETE DE LA SEANCE ILLISIBLE)"},
        {"pair count out of range", [](std::string b) { return withInt16(b, cell - 1 + 3 * 240 + 2, 4660); },
         "FICHIER RES113 ENDOMMAGE (NOMBRES HORS LIMITES)"},
    };
    const std::string saved = readFile(base() / "RES113");
    int n = 0;
    for (const Damage& row : damages) {
        SCOPED_TRACE(row.name);
        const std::string name = "damaged" + std::to_string(++n);
        const fs::path data = m_root / ("data" + name);
        fs::copy(base(), data);
        const std::string damaged = row.damage(saved);
        writeFile(data / "RES113", damaged);

        const std::string script = toDefinition("2004-03-07 16:00:00") + "snap told\nok\nsnap definition\nkey Esc\n";
        ASSERT_EQ(run(m_root, name, data, script), 0);
        const std::vector<std::string> told = shownTexts(out(name) / "told.txt");
        for (const std::string& line : {std::string(row.said), std::string("SEANCE DU 07/03/2004 DIMANCHE A.M."),
                                        std::string("COPIE GARDEE SOUS RES113.001")})
            EXPECT_NE(std::find(told.begin(), told.end(), line), told.end()) << line;
        EXPECT_EQ(readFile(data / "RES113.001"), damaged);
        EXPECT_EQ(readFile(data / "RES113"), damaged);
        EXPECT_EQ(pairsShown(out(name) / "definition.txt"), "");
    }
}

} // namespace

namespace {

TEST_F(DamagedSession, PrintoutKeepsADamagedPointsFileAsideBeforeWritingIt)
{
    struct Damage
    {
        const char* name;
        const char* file;
        int cut; // bytes kept
        const char* said;
    };
    // The session's cell of the challenge file at byte 41 of 240-byte rows,
    // of the expert-points file (an even year) at byte 281 of 480-byte rows:
    // both cut inside their first data row.
    const Damage damages[] = {
        {"challenge file truncated", "XCH13", 41 - 1 + 4 * 240 + 2, "FICHIER XCH13 ENDOMMAGE (FICHIER TRONQUE)"},
        {"expert-points file truncated", "EXPE13", 281 - 1 + 4 * 480 + 2, "FICHIER EXPE13 ENDOMMAGE (FICHIER TRONQUE)"},
    };
    int n = 0;
    for (const Damage& row : damages) {
        SCOPED_TRACE(row.name);
        const std::string name = "points" + std::to_string(++n);
        const fs::path data = m_root / ("data" + name);
        fs::copy(base(), data);
        const std::string damaged = readFile(data / row.file).substr(0, static_cast<std::size_t>(row.cut));
        writeFile(data / row.file, damaged);

        const std::string script = toDefinition("2004-03-07 16:00:00")
            + "key Enter\ntype E\nyes\nsnap told\nok\nkey Esc\nkey Esc\nkey Esc\n";
        ASSERT_EQ(run(m_root, name, data, script), 0);
        const std::vector<std::string> told = shownTexts(out(name) / "told.txt");
        for (const std::string& line : {std::string(row.said), std::string("SEANCE DU 07/03/2004 DIMANCHE A.M."),
                                        "COPIE GARDEE SOUS " + std::string(row.file) + ".001"})
            EXPECT_NE(std::find(told.begin(), told.end(), line), told.end()) << line;
        EXPECT_EQ(readFile(data / (std::string(row.file) + ".001")), damaged);
        EXPECT_EQ(readFile(data / row.file), readFile(base() / row.file));
    }
}

} // namespace

namespace {

// A journal the start could not put back (a file it must remove is not the
// program's to remove) stays with its copies: "RAZ saisie" in the same run
// is refused, says that a cut operation waits to be put back and where its
// copies are, and leaves the journal, the copies and every file as they
// were.
TEST_F(DamagedSession, AJournalNotPutBackBlocksTheNextOperation)
{
    if (!asPlainUser() || std::system("command -v setpriv >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs the superuser, to leave a file the program's user cannot remove, and setpriv";
    const fs::path data = m_root / "pending";
    fs::copy(base(), data);
    const std::string before = readFile(data / "RES113");
    const std::string operation = "LE DEPLACEMENT DE LA SEANCE DU 07/03/2004";
    writeFile(data / ".journal.1", before);
    writeFile(data / ".journal", journaltext::journal(operation, {{"INS913"}, {"RES113", ".journal.1", before}}));
    writeFile(data / "RES113", withInt16(before, scoreOffset(1, 3), 14));
    scriptrun::removeCreatedNationalFile(data);
    chownTree(data);
    // A folder anyone may add to, where a file belongs to whoever made it:
    // the superuser's INS913 is not the program's to remove.
    (void)::chown(data.c_str(), 0, 0);
    fs::permissions(data, fs::perms::all | fs::perms::sticky_bit);
    writeFile(data / "INS913", "not ours");
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(data))
        files[entry.path().filename().string()] = readFile(entry.path());

    const std::string script = "now 2004-03-07 16:00:00\nsnap notput\nok\nok\nkey Enter\n"
        + sessionscript::open(sessionscript::MenuLine::Session)
        + "snap definition\ntype W9A\nkey Enter\nsnap question\nyes\nsnap refused\nok\n"
          "key Esc\n";
    ASSERT_EQ(finish(start(m_root, "pending", data, script)), 0);
    const std::string notPut = readFile(out("pending") / "notput.txt");
    EXPECT_NE(shownText(notPut).find(operation + " A ETE INTERROMPU : LES FICHIERS N'ONT PAS PU ETRE REMIS"),
              std::string::npos)
        << notPut;
    const std::vector<std::string> refused = shownTexts(out("pending") / "refused.txt");
    std::string box;
    for (const std::string& text : refused)
        box += text + "\n";
    for (const std::string& line :
         {std::string("L'EFFACEMENT DE LA SAISIE DE LA SECTION 1 DE LA SEANCE DU 07/03/2004 N'A PAS ETE FAIT : "
                      "LES FICHIERS SONT COMME AVANT"),
          "L'OPERATION INTERROMPUE " + operation + " ATTEND ENCORE D'ETRE REMISE",
          std::string("SON JOURNAL EST SOUS .journal"), std::string("LA COPIE SOUS .journal.1"),
          std::string("DANS LE DOSSIER DES DONNEES")})
        EXPECT_NE(shownText(readFile(out("pending") / "refused.txt")).find(line), std::string::npos)
            << line << " not in\n"
            << box;
    for (const auto& [name, bytes] : files)
        EXPECT_EQ(readFile(data / name), bytes) << name;
}

} // namespace
