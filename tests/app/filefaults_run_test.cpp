#include "tests/app/sessionrun.h"
#include "tests/support/fakenmcli.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

// Files the program reads, damaged in every way a club folder meets (missing,
// empty, a folder in the file's place, unreadable, far too large, readable by
// all), through the program started for real: the French message it shows,
// and what it leaves on the disk.
namespace {

namespace fs = std::filesystem;
using namespace sessionrun;

unsigned mode(const fs::path& path)
{
    struct stat info
    {
    };
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Everything a snapshot shows, one text a line.
std::string shown(const fs::path& snapshot)
{
    std::string all;
    for (const std::string& text : shownTexts(snapshot))
        all += text + "\n";
    return all;
}

struct FaultCase
{
    const char* name;
    std::function<void(const fs::path& data)> damage; // made after the folder is handed to the plain user
    std::string told;                                 // in the first snapshot
    std::function<void(const fs::path& data)> check;
    bool plainUserOnly = false; // the superuser reads and changes any file
};

// Club 7 with its options, a national file of two records and an empty
// player file, in a folder of its own that the plain user may write.
class FileFaults : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "bridgeclub-faults-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        (void)::chmod(m_root.c_str(), 0755);
    }
    void TearDown() override
    {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(m_root, ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_root, ignored);
    }

    // A fresh club folder named after the case.
    fs::path club(const std::string& name)
    {
        const fs::path data = m_root / name;
        fs::create_directories(data);
        std::string options(1000, ' ');
        options.replace(0, 11, "BRIDGE CLUB");
        options[159] = 7;
        options[160] = 0;
        options[225] = 'N';
        writeFile(data / "options.007", options);
        writeFile(data / "fic", std::string(112, 'x'));
        writeFile(data / "fil.007", ""); // a club with no player yet
        return data;
    }
    fs::path out(const std::string& name) const { return m_root / ("out" + name); }

    // The case's club folder, handed to the plain user, then damaged;
    // nothing for a case the superuser cannot meet.
    std::optional<fs::path> damagedClub(const FaultCase& c)
    {
        if (c.plainUserOnly && !asPlainUser())
            return std::nullopt;
        const fs::path data = club(c.name);
        chownTree(data);
        c.damage(data);
        return data;
    }

    fs::path m_root;
};

} // namespace

TEST_F(FileFaults, StartUpTellsEachFileForWhatItIs)
{
    const FaultCase cases[] = {
        {"fic-missing", [](const fs::path& d) { fs::remove(d / "fic"); }, "LE FICHIER NATIONAL \"fic\" EST ABSENT",
         [](const fs::path& d) { EXPECT_EQ(readFile(d / "fic"), "") << "created empty as its absence is told"; }},
        {"fic-folder", [](const fs::path& d) { fs::remove(d / "fic"), fs::create_directory(d / "fic"); },
         "LE FICHIER NATIONAL \"fic\" EST ILLISIBLE",
         [](const fs::path& d) { EXPECT_TRUE(fs::is_directory(d / "fic")); }},
        {"fic-unreadable", [](const fs::path& d) { ::chmod((d / "fic").c_str(), 0); },
         "LE FICHIER NATIONAL \"fic\" EST ILLISIBLE", [](const fs::path& d) { EXPECT_EQ(mode(d / "fic"), 0u); }, true},
        {"secrets-readable-by-all",
         [](const fs::path& d) {
             writeFile(d / "connexions.ini", "site_adresse = ftp://127.0.0.1/\r\n");
             ::chmod((d / "connexions.ini").c_str(), 0444);
             ::chmod((d / "options.007").c_str(), 0644);
             chownTree(d);
         },
         "BRIDGE CLUB",
         [](const fs::path& d) {
             EXPECT_EQ(mode(d / "connexions.ini"), 0600u);
             EXPECT_EQ(mode(d / "options.007"), 0644u); // no secret there: it keeps the club's mode
         }},
        {"secrets-of-another-user",
         [](const fs::path& d) {
             writeFile(d / "connexions.ini", "site_motdepasse = s3cret\r\n");
             (void)::chown((d / "connexions.ini").c_str(), 0, 0);
             ::chmod((d / "connexions.ini").c_str(), 0644);
         },
         "LE FICHIER connexions.ini RESTE LISIBLE PAR LES AUTRES UTILISATEURS",
         [](const fs::path& d) { EXPECT_EQ(mode(d / "connexions.ini"), 0644u); }, true},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<fs::path> data = damagedClub(c);
        if (!data)
            continue;
        ASSERT_EQ(finish(start(m_root, c.name, *data, "now 2004-03-07 14:00:00\nsnap first\nok\nsnap second\n")), 0);
        const std::string first = shown(out(c.name) / "first.txt");
        EXPECT_NE(first.find(c.told), std::string::npos) << first;
        EXPECT_EQ(first.find("s3cret"), std::string::npos);
        c.check(*data);
    }
}

TEST_F(FileFaults, MissingNationalFileIsToldOnce)
{
    // The first start tells the missing file, and either the director
    // answers or the run ends with the message still on the screen (the PC
    // switched off, say): the file is made as the message shows.
    struct Row
    {
        const char* name;
        const char* firstScript;
        int firstExit; // 3: the run ended on an open box
    };
    const Row rows[] = {
        {"answered", "snap first\nok\n", 0},
        {"leftOpen", "snap first\n", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path data = club(std::string("fic") + row.name);
        fs::remove(data / "fic");
        chownTree(data);
        ASSERT_EQ(finish(start(m_root, std::string("first") + row.name, data, row.firstScript)), row.firstExit);
        EXPECT_NE(shown(out(std::string("first") + row.name) / "first.txt").find("EST ABSENT"), std::string::npos);
        EXPECT_TRUE(fs::is_regular_file(data / "fic"));
        EXPECT_EQ(readFile(data / "fic"), "");
        // The next start goes straight to the welcome screen.
        ASSERT_EQ(finish(start(m_root, std::string("next") + row.name, data, "snap next\n")), 0);
        const std::string next = shown(out(std::string("next") + row.name) / "next.txt");
        EXPECT_EQ(next.find("LE FICHIER NATIONAL"), std::string::npos) << next;
        EXPECT_NE(next.find("BRIDGE CLUB"), std::string::npos) << next;
    }
}

TEST_F(FileFaults, HelpTellsAFileItCannotShow)
{
    const FaultCase cases[] = {
        {"help-empty", [](const fs::path& d) { writeFile(d / "aide", ""); }, "LE FICHIER D'AIDE aide EST VIDE",
         [](const fs::path& d) { EXPECT_EQ(readFile(d / "aide"), "") << "a club's own file is left as it is"; }},
        {"help-blank", [](const fs::path& d) { writeFile(d / "aide", "\r\n   \r\n"); },
         "LE FICHIER D'AIDE aide EST VIDE", [](const fs::path&) {}},
        {"help-folder", [](const fs::path& d) { fs::create_directory(d / "aide"); }, "LE FICHIER D'AIDE EST ILLISIBLE",
         [](const fs::path& d) { EXPECT_TRUE(fs::is_directory(d / "aide")); }},
        {"help-unreadable",
         [](const fs::path& d) {
             writeFile(d / "aide", "1 rubrique\r\n\r\n1 texte\r\n");
             ::chmod((d / "aide").c_str(), 0);
         },
         "LE FICHIER D'AIDE EST ILLISIBLE", [](const fs::path&) {}, true},
        {"help-too-large", [](const fs::path& d) { writeFile(d / "aide", std::string(2 * 1024 * 1024, 'A')); },
         "LE FICHIER D'AIDE aide EST TROP GRAND POUR ETRE UN FICHIER D'AIDE", [](const fs::path&) {}},
        // One line of a megabyte: its title is cut to what the list shows.
        {"help-one-long-line", [](const fs::path& d) { writeFile(d / "aide", std::string(1000 * 1000, 'A')); },
         std::string(78, 'A') + "\n", [](const fs::path&) {}},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<fs::path> data = damagedClub(c);
        if (!data)
            continue;
        double seconds = 0;
        ASSERT_EQ(finish(start(m_root, c.name, *data, "key Enter\nkey F1\nsnap first\nkey Esc\nok\n"), &seconds), 0);
        EXPECT_LT(seconds, 5) << "the help shows at once whatever the file holds";
        const std::string first = shown(out(c.name) / "first.txt");
        EXPECT_NE(first.find(c.told), std::string::npos) << first.substr(0, 2000);
        EXPECT_EQ(first.find(std::string(79, 'A')), std::string::npos);
        c.check(*data);
    }
}

namespace {

// Sends the session's results by internet (results menu, line 5, "R") from
// the definition screen, with the line to dial.
const std::string transferScript = toDefinition("2004-03-07 15:00:00")
    + "key Enter\nkey Down\nkey Down\nkey Down\ntype R\nyes\nwait 100\nsnap told\nok\nsnap menu\n";

const std::string accounts = "site_adresse = ftp://127.0.0.1:9/\nsite_utilisateur = club\n"
                             "serveur_adresse = ftp://127.0.0.1:9/\nacces_Y_numero = 0860123456\n";

class TransferFaults : public SessionRun
{
protected:
    void SetUp() override
    {
        SessionRun::SetUp();
        // The club's Minitel code, which names the files sent.
        std::string options = readFile(base() / "options.007");
        ASSERT_EQ(options.size(), 1000u);
        options.replace(280, 3, "A12");
        writeFile(base() / "options.007", options);
    }
};

} // namespace

// nmcli's command line is readable by every user of the PC: no setting
// reaches it unless it is the name of a connection, and a dial that fails
// stops the transfer with the line's message.
TEST_F(TransferFaults, DamagedSettingsNeverReachACommand)
{
    struct Row
    {
        const char* name;
        std::function<void(const fs::path& data)> settings;
        std::string told;
        std::string nmcli; // what nmcli received
        bool plainUserOnly = false;
    };
    const Row rows[] = {
        {"a line ended by CR alone",
         [](const fs::path& d) {
             writeFile(d / "connexions.ini", accounts + "acces_Y_connexion = clubnet\racces_Y_motdepasse = s3cret\n");
         },
         "La ligne", "-t\n-f\nNAME\nconnection\nshow\n--\nconnection\nup\nid\nclubnet\n--\n"},
        {"a control character",
         [](const fs::path& d) {
             writeFile(d / "connexions.ini",
                       accounts + "acces_Y_connexion = club\x1bnet\nacces_Y_motdepasse = s3cret\n");
         },
         "CARACTERE DE CONTROLE LIGNE 5 DE connexions.ini", ""},
        {"a folder", [](const fs::path& d) { fs::create_directory(d / "connexions.ini"); },
         "FICHIER connexions.ini ILLISIBLE", ""},
        {"unreadable",
         [](const fs::path& d) {
             writeFile(d / "connexions.ini", accounts);
             ::chmod((d / "connexions.ini").c_str(), 0);
         },
         "FICHIER connexions.ini ILLISIBLE", "", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.plainUserOnly && !asPlainUser())
            continue;
        std::error_code ignored;
        fs::remove_all(base() / "connexions.ini", ignored);
        chownTree(base());
        row.settings(base());
        FakeNmcli nmcli({"clubnet", "Wired connection 1"}, false);
        ASSERT_EQ(run(m_root, "transfer", base(), transferScript), 0);
        const std::string told = shown(out("transfer") / "told.txt");
        EXPECT_NE(told.find(row.told), std::string::npos) << told;
        EXPECT_EQ(told.find("s3cret"), std::string::npos);
        EXPECT_EQ(told.find("TRANSFERT TERMINE"), std::string::npos);
        EXPECT_EQ(nmcli.received(), row.nmcli);
        EXPECT_NE(shown(out("transfer") / "menu.txt").find("MENU RESULTATS"), std::string::npos);
    }
}
