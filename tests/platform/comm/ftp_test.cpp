#include "platform/comm/ftp.h"

#include "tests/support/ftpserver.h"
#include "tests/support/tempfolder.h"

#include <filesystem>

using platform::comm::FtpAccount;
using platform::comm::FtpSession;

namespace {

class Ftp : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        std::filesystem::create_directory("site");
        m_server = std::make_unique<FtpServer>(std::filesystem::absolute("site").string(), "club", "s3cret");
        ASSERT_TRUE(m_server->running());
    }
    void TearDown() override
    {
        m_server.reset();
        TempFolder::TearDown();
    }
    FtpAccount account(const std::string& password = "s3cret") const { return {m_server->url(), "club", password}; }

    std::unique_ptr<FtpServer> m_server;
};

} // namespace

TEST_F(Ftp, SendsFetchesAndDeletesOverOneSession)
{
    writeRaw("123A07.FFb", "123A07::\r\n1234567\r\n");
    FtpSession ftp;
    double lastDone = 0;
    ftp.onProgress = [&](double done) { lastDone = done; };
    ftp.setAccount(account());
    EXPECT_FALSE(ftp.remove("123A97")) << "a missing file cannot be deleted";
    ASSERT_TRUE(ftp.put("123a07.ffb", "123a07.ffb")) << "local names match without regard to case";
    EXPECT_EQ(lastDone, 1.0);
    EXPECT_EQ(readRaw("site/123a07.ffb"), "123A07::\r\n1234567\r\n");
    ASSERT_TRUE(ftp.get("123a07.ffb", "copy"));
    EXPECT_EQ(readRaw("copy"), "123A07::\r\n1234567\r\n");
    ASSERT_TRUE(ftp.remove("123a07.ffb"));
    EXPECT_FALSE(std::filesystem::exists("site/123a07.ffb"));
    ftp.close();
    const std::vector<std::string> expected
        = {"DELE 123A97", "STOR 123a07.ffb", "SIZE 123a07.ffb", "RETR 123a07.ffb", "DELE 123a07.ffb", "QUIT"};
    EXPECT_EQ(m_server->commands(), expected);
}

TEST_F(Ftp, DeletesInTheFolderOfTheAddressOnly)
{
    // A file of the same name at the login's root and in the folder.
    struct Row
    {
        const char* name;
        const char* folder; // of the account's address
        bool rootKept;
        bool folderKept;
    };
    const Row rows[] = {
        {"address of a folder", "resultats/", true, false},
        {"address of a folder without its slash", "resultats", true, false},
        {"address of the root", "", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::create_directories("site/resultats");
        writeRaw("site/123A27", "root");
        writeRaw("site/resultats/123A27", "folder");
        FtpSession ftp;
        ftp.setAccount({m_server->url() + row.folder, "club", "s3cret"});
        EXPECT_TRUE(ftp.remove("123A27"));
        ftp.close();
        EXPECT_EQ(std::filesystem::exists("site/123A27"), row.rootKept);
        EXPECT_EQ(std::filesystem::exists("site/resultats/123A27"), row.folderKept);
        std::filesystem::remove("site/123A27");
        std::filesystem::remove("site/resultats/123A27");
    }
}

TEST_F(Ftp, FailuresNameNeitherServerNorAccount)
{
    writeRaw("page", "<html></html>");
    struct Row
    {
        const char* name;
        FtpAccount account;
        bool stopServer;
    };
    const Row rows[] = {
        {"wrong password", account("wrong1"), false},
        {"not an FTP address", {"http://127.0.0.1:1/", "club", "s3cret"}, false},
        {"server gone", account(), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.stopServer)
            m_server->stop();
        FtpSession ftp;
        ftp.setAccount(row.account);
        const platform::Status sent = ftp.put("page", "page");
        ASSERT_FALSE(sent);
        const std::string& message = sent.error().message;
        EXPECT_EQ(message.find("127.0.0.1"), std::string::npos) << message;
        EXPECT_EQ(message.find("club"), std::string::npos) << message;
        EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;
        EXPECT_EQ(message.find("wrong1"), std::string::npos) << message;
    }
}

TEST_F(Ftp, MissingLocalFileIsNotSent)
{
    FtpSession ftp;
    ftp.setAccount(account());
    EXPECT_FALSE(ftp.put("absent", "absent"));
    EXPECT_FALSE(std::filesystem::exists("site/absent"));
}
