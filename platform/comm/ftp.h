#pragma once

#include "platform/basic/result.h"

#include <functional>
#include <memory>
#include <string>

// An FTP session with one server: delete, fetch and send files by name in
// the folder of the account's address, one command at a time over one
// connection, and close. Each command returns when it has completed or
// failed. Errors name the command and the file, never the server, the
// account or its password.
namespace platform::comm {

struct FtpAccount
{
    std::string url; // "ftp://host[:port]/folder/"; only ftp and ftps are accepted
    std::string user;
    std::string password;
};

class FtpSession
{
public:
    FtpSession();
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    // Closes the connection to the previous account, if any.
    void setAccount(const FtpAccount& account);

    Status remove(const std::string& remoteName);
    Status get(const std::string& remoteName, const std::string& localName);
    Status put(const std::string& localName, const std::string& remoteName);
    // Says goodbye to the server and closes the connection.
    void close();

    // Called while a file goes up or down: the part done, 0 to 1.
    std::function<void(double done)> onProgress;

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

} // namespace platform::comm
