#include "tests/support/clubrun.h"
#include "tests/support/journaltext.h"
#include "tests/support/shownbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <system_error>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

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
    write(".journal",
          journaltext::journal("LE DEPLACEMENT DE LA SEANCE DU 12/03/2024",
                               {{"RES103", ".journal.2", "another section on the new date"},
                                {"RES113", ".journal.1", "the section as it was on its old date"},
                                {"INS103"}}));
    write("INS103", "registrations the move created");
    write(".EXPE13.bridgeclub-a1B2c3", "a cut write");
    ASSERT_EQ(run("now 2024-03-12 15:00:00\nsnap told\nok\nsnap welcome\n"), 0);
    EXPECT_NE(shownText(snap("told"))
                  .find("LE DEPLACEMENT DE LA SEANCE DU 12/03/2024 A ETE INTERROMPU : LES FICHIERS SONT "
                        "REMIS COMME AVANT"),
              std::string::npos)
        << snap("told");
    EXPECT_EQ(readFile(data() / "RES113"), "the section as it was on its old date");
    EXPECT_EQ(readFile(data() / "RES103"), "another section on the new date");
    for (const char* gone : {"INS103", ".journal", ".journal.1", ".journal.2", ".EXPE13.bridgeclub-a1B2c3"}) {
        EXPECT_FALSE(fs::exists(data() / gone)) << gone;
    }
    // Told once: the next start is quiet.
    ASSERT_EQ(run("now 2024-03-12 15:00:00\nsnap quiet\n"), 0);
    EXPECT_EQ(snap("quiet").find("INTERROMPU"), std::string::npos) << snap("quiet");
}

// The drive folder a club links to its USB key holds the key's own files:
// a start removes nothing there but the program's own cut writes, and a
// journal naming a file on the drive (no operation journals one) or a copy
// that is not one of its own is refused whole.
TEST_F(CutOperationRun, TheLinkedDriveFolderIsLeftAsItIs)
{
    struct Start
    {
        const char* name;
        std::vector<journaltext::Line> lines; // none: no journal
    };
    const Start starts[] = {
        {"no journal", {}},
        {"a drive file", {{"a:victim"}}},
        {"a drive file put back", {{"a:secret", ".journal.1", "a copy"}}},
        {"a drive file as the copy", {{"RES103", "a:secret", "mine too"}}},
    };
    const fs::path key = m_root / "key";
    const std::map<std::string, std::string> keyFiles = {{".config.backup", "the key's own backup"},
                                                         {".RES103.abc123", "another program's file"},
                                                         {"victim", "mine"},
                                                         {"secret", "mine too"}};
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        fs::remove_all(key);
        fs::create_directories(key);
        fs::remove(data() / "a");
        fs::create_directory_symlink(key, data() / "a");
        for (const auto& [name, bytes] : keyFiles)
            std::ofstream(key / name, std::ios::binary) << bytes;
        write("RES103", "the section");
        fs::remove(data() / ".journal");
        if (!start.lines.empty()) {
            write(".journal.1", "a copy");
            write(".journal", journaltext::journal("LE CUMUL", start.lines));
        }
        ASSERT_EQ(run("now 2024-03-12 15:00:00\nsnap told\nok\nsnap welcome\n"), 0);
        std::map<std::string, std::string> seen;
        for (const auto& entry : fs::directory_iterator(key))
            seen[entry.path().filename().string()] = readFile(entry.path());
        EXPECT_EQ(seen, keyFiles);
        EXPECT_EQ(readFile(data() / "RES103"), "the section");
        EXPECT_EQ(snap("told").find("REMIS COMME AVANT"), std::string::npos) << snap("told");
        if (!start.lines.empty()) {
            EXPECT_NE(snap("told").find("LE CUMUL A ETE INTERROMPU"), std::string::npos) << snap("told");
        }
    }
}

// A journal whose copies are not there (a data folder copied without its
// hidden files, a journal written by hand, one of the first form) proves
// nothing: the files it names stay as they are, the club's player file
// above all, and the start says the operation's files were not put back.
TEST_F(CutOperationRun, AJournalWithoutItsCopiesPutsNothingBack)
{
    struct Start
    {
        const char* name;
        std::string journal;
    };
    const std::string operation = "LE PASSAGE EN MARATHON DE LA SEANCE DU 12/03/2024";
    const Start starts[] = {
        {"copies gone", journaltext::journal(operation, {{"fil.007"}, {"INS103", ".journal.1", "round 0"}})},
        {"the first form", "bridgeclub journal\r\n" + operation + "\r\nINS103\t\r\nfil.007\t\r\n"},
        {"a data file as the copy", "bridgeclub journal\r\n" + operation + "\r\nfil.007\tINS103\r\n"},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        write("INS103", "the registrations");
        write(".journal", start.journal);
        ASSERT_EQ(run("now 2024-03-12 15:00:00\nsnap told\nok\nsnap welcome\n"), 0);
        EXPECT_TRUE(fs::exists(data() / "fil.007")); // the club's player file, empty here
        EXPECT_EQ(readFile(data() / "INS103"), "the registrations");
        for (const std::string& line :
             {operation + " A ETE INTERROMPU :", std::string("SES FICHIERS N'ONT PAS PU ETRE REMIS AUTOMATIQUEMENT")})
            EXPECT_NE(snap("told").find(line), std::string::npos) << line << " not in\n" << snap("told");
        EXPECT_NE(snap("told").find("COPIES ABSENTES OU NON RECONNUES"), std::string::npos) << snap("told");
        EXPECT_EQ(snap("told").find("REMIS COMME AVANT"), std::string::npos) << snap("told");
        EXPECT_FALSE(fs::exists(data() / ".journal"));
    }
    // Told once: the journals are kept aside, and the next start is quiet.
    ASSERT_EQ(run("now 2024-03-12 15:00:00\nsnap quiet\n"), 0);
    EXPECT_EQ(snap("quiet").find("INTERROMPU"), std::string::npos) << snap("quiet");
    for (const char* kept : {".journal.refused.1", ".journal.refused.2", ".journal.refused.3"})
        EXPECT_TRUE(fs::exists(data() / kept)) << kept;
}

// "RAZ saisie" cut after the scores were erased, before the expert points:
// a journal damaged since, or far larger than any the program writes, is
// set aside with its copies and told, and the start is not held up; the
// scores are in the copy kept aside.
TEST_F(CutOperationRun, ADamagedOrOversizedJournalIsToldAndKeptAside)
{
    const std::string operation = "RAZ SAISIE DE LA SEANCE DU 12/03/2024";
    const std::string scores = "the section with its 147 scores";
    const std::string points = "the expert points as they were";
    const std::string whole
        = journaltext::journal(operation, {{"RES103", ".journal.1", scores}, {"EXPE03", ".journal.2", points}});
    std::string damaged = whole;
    damaged[5] ^= 0x04;
    struct Start
    {
        const char* name;
        std::string journal;
        const char* why;
        std::string told;
    };
    const Start starts[] = {
        {"a byte of the heading changed", damaged, "JOURNAL ENDOMMAGE", operation + " A ETE INTERROMPU"},
        {"30 MB", whole + std::string(30 << 20, '\0'), "JOURNAL TROP GRAND", "UNE OPERATION A ETE INTERROMPUE"},
    };
    int n = 0;
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        const std::string kept = ".journal.refused." + std::to_string(++n);
        write("RES103", "the section, its scores erased");
        write("EXPE03", points + ", not yet reset");
        write(".journal.1", scores);
        write(".journal.2", points);
        write(".journal", start.journal);
        const auto started = std::chrono::steady_clock::now();
        ASSERT_EQ(run("now 2024-03-12 15:00:00\nsnap told\nok\nsnap welcome\n"), 0);
        // Over two minutes when the journal was read through; the start
        // alone, a second on a quiet machine.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        const std::string told = snap("told");
        for (const std::string& line :
             {start.told + " :", std::string("SES FICHIERS N'ONT PAS PU ETRE REMIS AUTOMATIQUEMENT"),
              std::string(start.why), "LE JOURNAL EST GARDE SOUS " + kept,
              "LES COPIES SOUS " + kept + ".1 A " + kept + ".2", std::string("DANS LE DOSSIER DES DONNEES")})
            EXPECT_NE(told.find(line), std::string::npos) << line << " not in\n" << told;
        EXPECT_EQ(readFile(data() / (kept + ".1")), scores);
        EXPECT_EQ(readFile(data() / (kept + ".2")), points);
        EXPECT_EQ(readFile(data() / "RES103"), "the section, its scores erased");
        EXPECT_FALSE(fs::exists(data() / ".journal"));
        EXPECT_FALSE(fs::exists(data() / ".journal.1"));
    }
}

namespace {

// A date move cut after its journal was written: before any data file
// changed (RES103 still holds the copy's bytes), or with RES103 half
// rewritten. Then one of the journal's files is not what the journal made.
class CutMoveStart : public CutOperationRun
{
protected:
    static constexpr const char* operation = "LE DEPLACEMENT DE LA SEANCE DU 12/03/2024";
    const std::string scores = "the section with its 147 scores";

    void leaveCutMove(bool halfRewritten)
    {
        fs::remove_all(data() / "RES103"); // whatever an earlier start left there
        write("RES103", halfRewritten ? "the section half rewritten" : scores);
        write(".journal.1", scores);
        write(".journal", journaltext::journal(operation, {{"RES103", ".journal.1", scores}}));
        fs::create_directories(outside());
        std::ofstream(outside() / "victim", std::ios::binary) << scores;
    }

    fs::path outside() const { return m_root / "outside"; }

    // Every entry of a folder, its kind and, for a plain file, its bytes.
    static std::map<std::string, std::string> entries(const fs::path& folder)
    {
        std::map<std::string, std::string> seen;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const fs::file_status status = fs::symlink_status(entry.path());
            seen[entry.path().filename().string()] = status.type() == fs::file_type::regular
                ? readFile(entry.path())
                : "kind " + std::to_string(static_cast<int>(status.type()));
        }
        return seen;
    }
};

} // namespace

// Whatever the cut left in the journal's place, the start puts back only
// plain copies of the size and bytes recorded: anything else sets the
// journal aside with its copies and says so, and RES103 stays as the cut
// left it; nothing outside the data folder changes; the start is quick.
TEST_F(CutMoveStart, OnlyThePlainCopiesTheJournalMadeArePutBack)
{
    struct Start
    {
        const char* name;
        // Given the data folder and the outside one; false: cannot be made here.
        std::function<bool(const fs::path&, const fs::path&)> plant;
        const char* kept = ".journal.refused.1";
        const char* why = "COPIES ABSENTES OU NON RECONNUES";
    };
    const auto copyAs = [](std::function<void(const fs::path&, const fs::path&)> make) {
        return [make](const fs::path& data, const fs::path& outside) {
            fs::remove(data / ".journal.1");
            make(data / ".journal.1", outside);
            return true;
        };
    };
    const auto journalAs = [](std::function<void(const fs::path&)> make) {
        return [make](const fs::path& data, const fs::path&) {
            fs::remove(data / ".journal");
            make(data / ".journal");
            return true;
        };
    };
    const Start starts[] = {
        {"copy a named pipe", copyAs([](const fs::path& p, const fs::path&) { ::mkfifo(p.c_str(), 0644); })},
        {"copy a link to /dev/zero",
         copyAs([](const fs::path& p, const fs::path&) { fs::create_symlink("/dev/zero", p); })},
        {"copy a link to a folder",
         copyAs([](const fs::path& p, const fs::path& out) { fs::create_directory_symlink(out, p); })},
        {"copy a folder", copyAs([](const fs::path& p, const fs::path&) { fs::create_directory(p); })},
        {"copy a link to an outside file with the same bytes",
         copyAs([](const fs::path& p, const fs::path& out) { fs::create_symlink(out / "victim", p); })},
        {"copy a hard link to an outside file with the same bytes",
         copyAs([](const fs::path& p, const fs::path& out) { fs::create_hard_link(out / "victim", p); })},
        {"copy a sparse file of 1 TiB",
         [](const fs::path& data, const fs::path&) {
             std::error_code failed;
             fs::resize_file(data / ".journal.1", std::uintmax_t(1) << 40, failed);
             return !failed;
         }},
        {"copy unreadable",
         [](const fs::path& data, const fs::path&) {
             fs::permissions(data / ".journal.1", fs::perms::none);
             return ::geteuid() != 0; // the superuser reads it all the same
         }},
        {"journal a dangling link", journalAs([](const fs::path& p) { fs::create_symlink("gone", p); }),
         ".journal.refused.1", "LE JOURNAL N'EST PAS UN FICHIER"},
        {"journal a named pipe", journalAs([](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }), ".journal.refused.1",
         "LE JOURNAL N'EST PAS UN FICHIER"},
        {"journal a folder", journalAs([](const fs::path& p) { fs::create_directory(p); }), ".journal.refused.1",
         "LE JOURNAL N'EST PAS UN FICHIER"},
        {"a folder at the first name to set aside",
         [](const fs::path& data, const fs::path&) {
             fs::create_directory(data / ".journal.refused.1");
             fs::remove(data / ".journal.1");
             ::mkfifo((data / ".journal.1").c_str(), 0644);
             return true;
         },
         ".journal.refused.2"},
    };
    for (const Start& start : starts) {
        for (const bool halfRewritten : {false, true}) {
            SCOPED_TRACE(std::string(start.name) + (halfRewritten ? ", RES103 half rewritten" : ", RES103 unchanged"));
            std::vector<fs::path> journals;
            for (const auto& entry : fs::directory_iterator(data())) {
                if (entry.path().filename().string().rfind(".journal", 0) == 0)
                    journals.push_back(entry.path());
            }
            for (const fs::path& journal : journals)
                fs::remove_all(journal);
            fs::remove_all(outside());
            leaveCutMove(halfRewritten);
            if (!start.plant(data(), outside()))
                continue;
            const std::string res = readFile(data() / "RES103");
            const auto outsideBefore = entries(outside());
            const auto started = std::chrono::steady_clock::now();
            ASSERT_EQ(run("now 2024-03-12 15:00:00\nsnap told\nok\nsnap welcome\n"), 0);
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
            const std::string told = snap("told");
            for (const std::string& line :
                 {std::string(start.why), std::string("SES FICHIERS N'ONT PAS PU ETRE REMIS AUTOMATIQUEMENT"),
                  "LE JOURNAL EST GARDE SOUS " + std::string(start.kept)})
                EXPECT_NE(told.find(line), std::string::npos) << line << " not in\n" << told;
            EXPECT_EQ(told.find("REMIS COMME AVANT"), std::string::npos) << told;
            EXPECT_EQ(fs::symlink_status(data() / "RES103").type(), fs::file_type::regular);
            if (fs::symlink_status(data() / "RES103").type() == fs::file_type::regular) {
                EXPECT_EQ(readFile(data() / "RES103"), res); // never opened when a pipe: it would wait
            }
            EXPECT_TRUE(fs::exists(fs::symlink_status(data() / start.kept)));
            EXPECT_FALSE(fs::exists(fs::symlink_status(data() / ".journal")));
            EXPECT_EQ(entries(outside()), outsideBefore);
        }
    }
}

// A date move's journal, its checksum right, naming the club's player file
// as a file the move created: the move never writes it, so the start sets
// the journal aside rather than delete the player file, and says so.
TEST_F(CutOperationRun, AJournalNamingAFileItsOperationDoesNotWriteIsSetAside)
{
    const std::string operation = "LE DEPLACEMENT DE LA SEANCE DU 12/03/2024";
    const std::string players = readFile(data() / "fil.007");
    write("RES103", "the section half rewritten");
    write(".journal.1", "the section as it was");
    write(".journal",
          journaltext::journal(operation, {{"RES103", ".journal.1", "the section as it was"}, {"fil.007"}}));
    ASSERT_EQ(run("now 2024-03-12 15:00:00\nsnap told\nok\nsnap welcome\n"), 0);
    ASSERT_TRUE(fs::exists(data() / "fil.007"));
    EXPECT_EQ(readFile(data() / "fil.007"), players);
    EXPECT_EQ(readFile(data() / "RES103"), "the section half rewritten");
    const std::string told = snap("told");
    for (const std::string& line : {operation + " A ETE INTERROMPU :", std::string("COPIES ABSENTES OU NON RECONNUES"),
                                    std::string("LA COPIE SOUS .journal.refused.1.1")})
        EXPECT_NE(told.find(line), std::string::npos) << line << " not in\n" << told;
    EXPECT_EQ(readFile(data() / ".journal.refused.1.1"), "the section as it was");
}

// A start killed while it set a damaged journal aside had moved the copy of
// RES103, the only whole one: the next start moves the rest beside it, and
// its box names every copy, that one included.
TEST_F(CutOperationRun, ASetAsideCutHalfWayNamesEveryCopy)
{
    const std::string operation = "L'EFFACEMENT DE LA SAISIE DE LA SECTION 1 DE LA SEANCE DU 12/03/2024";
    write("RES103", "the section, its scores erased");
    write("EXPE03", "the expert points, not yet reset");
    write(".journal.refused.1.1", "the section with its 147 scores"); // moved before the kill
    write(".journal.2", "the expert points as they were");
    write(".journal",
          journaltext::journal(operation,
                               {{"RES103", ".journal.1", "the section with its 147 scores"},
                                {"EXPE03", ".journal.2", "the expert points as they were"}})
              + "damaged");
    ASSERT_EQ(run("now 2024-03-12 15:00:00\nsnap told\nok\nsnap welcome\n"), 0);
    const std::string told = shownText(snap("told"));
    for (const std::string& line : {operation + " A ETE INTERROMPU :", std::string("JOURNAL ENDOMMAGE"),
                                    std::string("LE JOURNAL EST GARDE SOUS .journal.refused.1"),
                                    std::string("LES COPIES SOUS .journal.refused.1.1 A .journal.refused.1.2")})
        EXPECT_NE(told.find(line), std::string::npos) << line << " not in\n" << told;
    EXPECT_EQ(readFile(data() / ".journal.refused.1.1"), "the section with its 147 scores");
    EXPECT_EQ(readFile(data() / ".journal.refused.1.2"), "the expert points as they were");
    EXPECT_FALSE(fs::exists(data() / ".journal"));
}
