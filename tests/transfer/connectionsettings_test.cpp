/*
 * Exercises the reading of connexions.ini: how its text is split into names and values, what gets
 * the file refused, and which message and file mode come out. The tests write the file into the
 * folder given by TempFolder, through readText or directly, and read it back with
 * readConnectionSettingsFile. The outcome is a result holding either the settings or an error
 * whose message is compared word for word. Failures reported through the process-wide handler
 * instead are gathered in m_told. Several row tables use 0 or an empty text as a marker rather
 * than as a value.
 */
#include "transfer/upload/connectionsettings.h"

#include "core/reports/reportfailure.h"

#include "tests/support/tempfolder.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

using namespace std::string_literals;

using transfer::ConnectionSettings;

namespace {

class ConnectionSettingsFile : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        // The handler is global and captures this fixture, so TearDown has to take it out before
        // the fixture goes; left in place, a later report would write into a dead vector.
        divers::setFailureHandler([this](const std::string& text) { m_told.push_back(text); });
    }
    void TearDown() override
    {
        divers::setFailureHandler(nullptr);
        TempFolder::TearDown();
    }
    // Keeps the twelve permission bits of st_mode and drops the file type, so the result compares
    // directly with an octal mode such as 0600.
    static unsigned mode(const char* name)
    {
        struct stat info
        {
        };
        ::stat(name, &info);
        return info.st_mode & 07777;
    }
    // Comment lines of exactly `bytes` bytes in all.
    static std::string comments(std::size_t bytes)
    {
        std::string text;
        // A full line is 1 + 61 + 2 = 64 bytes. For 65512 bytes the loop adds 1023 lines, 65472
        // bytes, and leaves 40 to fill.
        while (text.size() + 64 <= bytes)
            text += "#" + std::string(61, '-') + "\r\n";
        // The rest is one comment without a line end: 40 bytes left give "#" and 39 dashes. The
        // test on the size also keeps the unsigned subtraction from going below zero.
        if (text.size() < bytes)
            text += "#" + std::string(bytes - text.size() - 1, '-');
        return text;
    }
    // The settings text as the program takes it: written to the file, read.
    static platform::Result<ConnectionSettings> readText(const std::string& text)
    {
        writeRaw(std::string(transfer::connectionSettingsFile), text);
        return transfer::readConnectionSettingsFile();
    }
    // Texts given to the failure handler. A refusal is meant to travel in the result alone, so the
    // tests that look here expect it empty.
    std::vector<std::string> m_told;
};

using ConnectionSettingsText = ConnectionSettingsFile;

} // namespace

TEST_F(ConnectionSettingsText, EveryLineEndEndsALine)
{
    struct Row
    {
        const char* name;
        const char* end;
    };
    const Row rows[] = {{"LF", "\n"}, {"CR LF", "\r\n"}, {"CR", "\r"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string end = row.end;
        // An empty value no longer runs into the next line.
        const platform::Result<ConnectionSettings> read = readText(
            "acces_X_connexion =" + end + "acces_X_motdepasse = s3cret" + end + "site_adresse = ftp://h/" + end);
        ASSERT_TRUE(read);
        const ConnectionSettings& s = read.value();
        // at() throws for a preset that was not created, so this also checks that an empty value
        // still makes the entry "X".
        EXPECT_EQ(s.presets.at("X").connexion, "");
        EXPECT_EQ(s.presets.at("X").motdepasse, "s3cret");
        EXPECT_EQ(s.siteAdresse, "ftp://h/");
    }
}

TEST_F(ConnectionSettingsText, ValuesAreTakenWhole)
{
    // The second comment starts after blanks, one name is in capitals, and one value holds a
    // second "=": the first "=" alone separates name from value. The unknown name and the line
    // without "=" must not make the read fail.
    const platform::Result<ConnectionSettings> read = readText("# comptes du club\n"
                                                               "  # le site\n"
                                                               "site_motdepasse = a#b # c\n"
                                                               "\tSITE_UTILISATEUR\t=\tclub = dupont \t\n"
                                                               "site_nom=RESULTATS DU CLUB\n"
                                                               "inconnu = x\n"
                                                               "sans egal\n");
    ASSERT_TRUE(read);
    const ConnectionSettings& s = read.value();
    EXPECT_EQ(s.siteMotdepasse, "a#b # c") << "a \"#\" inside a value is part of it";
    EXPECT_EQ(s.siteUtilisateur, "club = dupont");
    EXPECT_EQ(s.siteNom, "RESULTATS DU CLUB");
}

TEST_F(ConnectionSettingsText, ControlCharacterRefusesTheLineByItsNumber)
{
    struct Row
    {
        const char* name;
        std::string text;
        int line; // 0: accepted
    };
    const Row rows[] = {
        {"escape in a password", "site_adresse = ftp://h/\n\nsite_motdepasse = pw\x1b[2Jsecret\n", 3},
        {"nul byte", "site_adresse = ftp://h/\r\nsite_motdepasse = pw\0secret\r\n"s, 2},
        {"delete", "site_motdepasse = pw\x7fsecret\n", 1},
        {"form feed after the name", "site_utilisateur\f= secret\n", 1},
        {"tab inside a value", "site_motdepasse = pw\tsecret\n", 1},
        {"tabs around the words only", "site_motdepasse\t=\tpwsecret\t\n", 0},
        {"control character in a comment", "# note\x07\nsite_motdepasse = pwsecret\n", 0},
        {"letters of the Windows set", "site_nom = R\xc9SULTATS\n", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const platform::Result<ConnectionSettings> checked = readText(row.text);
        if (row.line == 0) {
            EXPECT_TRUE(checked);
            continue;
        }
        // Must stop the test here on a wrong success, because the next statement asks the result
        // for its error.
        ASSERT_FALSE(checked);
        EXPECT_EQ(checked.error().message,
                  "CARACTERE DE CONTROLE LIGNE " + std::to_string(row.line) + " DE connexions.ini");
        // The file is refused whole: the damaged value is never taken.
    }
}

// The gateway's port is a number from 1 to 65535, or the file is refused
// at its line: never cut to 16 bits, never an overflow.
TEST_F(ConnectionSettingsText, GatewayPortIsANumberFrom1To65535)
{
    struct Row
    {
        const char* name;
        const char* address;
        int port; // 0: refused
    };
    const Row rows[] = {
        {"no port", "minitel.example", 7516},
        {"port 1", "minitel.example:1", 1},
        {"port 65535", "minitel.example:65535", 65535},
        {"port 0", "minitel.example:0", 0},
        {"port 65536", "minitel.example:65536", 0},
        {"port 70000", "minitel.example:70000", 0},
        {"eleven digits", "minitel.example:12345678901", 0},
        {"nothing after the colon", "minitel.example:", 0},
        {"letters", "minitel.example:telnet", 0},
        {"a sign", "minitel.example:-23", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A refused address gives no port, which value_or turns into the table's 0. 7516 is the
        // fallback passed in for an address without a port.
        const std::optional<int> port = transfer::addressPort(row.address, 7516);
        EXPECT_EQ(port.value_or(0), row.port);
        const std::string text = std::string("# gateway\npasserelle_adresse = ") + row.address + "\n";
        const platform::Result<ConnectionSettings> checked = readText(text);
        if (row.port != 0) {
            EXPECT_TRUE(checked);
        } else {
            ASSERT_FALSE(checked);
            EXPECT_EQ(checked.error().message, "PORT DE LA PASSERELLE INVALIDE LIGNE 2 DE connexions.ini");
        }
    }
}

TEST_F(ConnectionSettingsFile, EachFaultIsToldForWhatItIs)
{
    struct Row
    {
        const char* name;
        std::function<void()> make;
        std::string message; // "" : read
    };
    // The site line is 24 bytes, so 24 + 65512 reaches exactly 65536 and is read, while one more
    // comment byte makes 65537 and is refused. An empty file gets the same message as a missing
    // one.
    const Row rows[] = {
        {"missing", [] {}, "FICHIER connexions.ini ABSENT"},
        {"empty", [] { writeRaw("connexions.ini", ""); }, "FICHIER connexions.ini ABSENT"},
        {"a folder", [] { std::filesystem::create_directory("connexions.ini"); }, "FICHIER connexions.ini ILLISIBLE"},
        {"a damaged line", [] { writeRaw("connexions.ini", "site_adresse = ftp://h/\nsite_motdepasse = a\x01z\n"); },
         "CARACTERE DE CONTROLE LIGNE 2 DE connexions.ini"},
        {"sound", [] { writeRaw("connexions.ini", "site_adresse = ftp://h/\n"); }, ""},
        {"64 KiB, the most it may hold",
         [] { writeRaw("connexions.ini", "site_adresse = ftp://h/\n" + comments(65536 - 24)); }, ""},
        {"one byte more", [] { writeRaw("connexions.ini", "site_adresse = ftp://h/\n" + comments(65536 - 23)); },
         "FICHIER connexions.ini TROP GRAND"},
        {"12 MB of comments", [] { writeRaw("connexions.ini", "site_adresse = ftp://h/\n" + comments(12000000)); },
         "FICHIER connexions.ini TROP GRAND"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The folder made by one row would stand in the way of the file written by the next, and
        // the "missing" row needs nothing there at all.
        std::filesystem::remove_all("connexions.ini");
        row.make();
        const auto read = transfer::readConnectionSettingsFile();
        // A successful read is turned into an empty text, so that both outcomes compare with the
        // one message column.
        EXPECT_EQ(read ? std::string() : read.error().message, row.message);
        if (read) {
            EXPECT_EQ(read.value().siteAdresse, "ftp://h/");
        }
    }
    EXPECT_TRUE(m_told.empty());
}

TEST_F(ConnectionSettingsFile, UnreadableFileIsIllisible)
{
    // Permission bits do not stop the superuser, so the read would succeed and the test would fail
    // for no fault of the reader.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads any file";
    writeRaw("connexions.ini", "site_adresse = ftp://h/\n");
    ::chmod("connexions.ini", 0);
    const auto read = transfer::readConnectionSettingsFile();
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message, "FICHIER connexions.ini ILLISIBLE");
}

TEST_F(ConnectionSettingsFile, ReadingMakesTheFileOwnerOnly)
{
    // 0444 shows that the owner's write bit is added as well as the others' bits removed; 0600
    // must come out unchanged. Since each pass leaves the file at 0600, the next pass can write it
    // again.
    for (unsigned before : {0444u, 0644u, 0666u, 0600u}) {
        // The trace prints the mode in decimal: 0644 appears as 420, and 0444 as 292.
        SCOPED_TRACE(before);
        writeRaw("connexions.ini", "site_adresse = ftp://h/\n");
        ::chmod("connexions.ini", before);
        ASSERT_TRUE(transfer::readConnectionSettingsFile());
        EXPECT_EQ(mode("connexions.ini"), 0600u);
    }
    EXPECT_TRUE(m_told.empty());
}
