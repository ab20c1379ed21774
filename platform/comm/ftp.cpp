/*
 * Deletes, fetches and sends files over FTP through one libcurl handle that a session keeps
 * between commands. Each command has the Connection set the handle up afresh for the account, adds
 * its own options and runs the transfer to its end. The handle is made by the first command that
 * finds none, and dropped by close() or by a change of account. Progress travels from curl's
 * callback through the Connection to the session's onProgress.
 */
#include "platform/comm/ftp.h"

#include "platform/comm/curlapi.h"
#include "platform/files/fileops.h"

#include <cstdio>
#include <string_view>

namespace platform::comm {

namespace {

// These limits are long because easy_setopt is variadic: it reads a long for numeric options, and
// an int would not be converted. The literals below carry an L for the same reason.
constexpr long connectTimeoutS = 30;
// A transfer that moves less than one byte a second for a minute has stalled.
constexpr long stallLimitBytes = 1;
constexpr long stallTimeS = 60;

using detail::curlApi;

bool acceptedScheme(std::string_view url)
{
    return url.rfind("ftp://", 0) == 0 || url.rfind("ftps://", 0) == 0;
}

// A time-out covers both a connection that takes too long and a stalled transfer; these and a
// failed connect give NotReady. The other codes, a refused login for example, give Refused.
Error ftpError(const std::string& what, CURLcode code)
{
    // curl's own message is generic; its error buffer may name the server,
    // which the program keeps out of every message.
    return makeError(code == CURLE_COULDNT_CONNECT || code == CURLE_OPERATION_TIMEDOUT ? Error::Code::NotReady
                                                                                       : Error::Code::Refused,
                     "FTP " + what + " : " + curlApi()->easy_strerror(code));
}

// curl compares the returned count with what it handed over, so a short write, as on a full disk,
// ends the transfer with an error.
size_t writeToFile(char* data, size_t size, size_t count, void* file)
{
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file));
}

// A return of 0, which fread gives at the end of the file, tells curl that the data is finished.
size_t readFromFile(char* data, size_t size, size_t count, void* file)
{
    return std::fread(data, size, count, static_cast<std::FILE*>(file));
}

} // namespace

struct FtpSession::Connection
{
    CURL* handle = nullptr;
    FtpAccount account;
    // Points at the session's own onProgress, so a function assigned there later is picked up
    // without any further call. The session cannot be copied or moved, which keeps the address
    // good.
    std::function<void(double)>* progress = nullptr;

    ~Connection()
    {
        if (handle)
            curlApi()->easy_cleanup(handle);
    }

    // curl gives totals for both directions, and an upload's is taken first. With 512 of 2048
    // bytes sent the callback gets 0.25; while the total is still 0 nothing is reported, which
    // also avoids a division by zero. Returning anything but 0 would abort the transfer.
    static int onTransfer(void* self, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow)
    {
        auto* c = static_cast<Connection*>(self);
        const curl_off_t total = upTotal > 0 ? upTotal : downTotal;
        const curl_off_t now = upTotal > 0 ? upNow : downNow;
        if (c->progress && *c->progress && total > 0)
            (*c->progress)(static_cast<double>(now) / static_cast<double>(total));
        return 0;
    }

    // The account's folder, ended by a slash so that its last part is a
    // folder and not a file.
    std::string folderUrl() const
    {
        std::string url = account.url;
        if (url.empty() || url.back() != '/')
            url += '/';
        return url;
    }

    // The name is escaped so that it stays one part of the address: "A B.TXT" becomes "A%20B.TXT",
    // and a '#' or '?' cannot cut it short. curl allocates the escaped text, so curl's own free
    // must release it.
    std::string urlOf(const std::string& name) const
    {
        std::string url = folderUrl();
        char* escaped = curlApi()->easy_escape(handle, name.c_str(), static_cast<int>(name.size()));
        url += escaped ? escaped : "";
        curlApi()->free(escaped);
        return url;
    }

    // The handle, set for the account, before each command.
    Status prepare(const std::string& url)
    {
        // An account that was never set has an empty address and is refused here, before a handle
        // is made.
        if (!acceptedScheme(account.url))
            return makeError(Error::Code::BadFormat, "FTP : adresse du serveur invalide (ftp:// attendu)");
        if (!handle) {
            if (!curlApi())
                return makeError(Error::Code::NotReady, "FTP : bibliotheque libcurl introuvable");
            handle = curlApi()->easy_init();
            if (!handle)
                return makeError(Error::Code::Other, "FTP : client indisponible");
        }
        // Clears what the previous command left, such as NOBODY, UPLOAD or a pointer to a file
        // since closed, but keeps the live connection for reuse. Every option must therefore be
        // set again after it.
        curlApi()->easy_reset(handle);
        curlApi()->easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
        curlApi()->easy_setopt(handle, CURLOPT_URL, url.c_str());
        curlApi()->easy_setopt(handle, CURLOPT_USERNAME, account.user.c_str());
        curlApi()->easy_setopt(handle, CURLOPT_PASSWORD, account.password.c_str());
        curlApi()->easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, connectTimeoutS);
        curlApi()->easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, stallLimitBytes);
        curlApi()->easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, stallTimeS);
        // Keeps curl from using signals for its time-outs, which would be unsafe in a program with
        // several threads.
        curlApi()->easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        // curl's progress reports are off by default; without this onTransfer would not be called.
        curlApi()->easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curlApi()->easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &Connection::onTransfer);
        curlApi()->easy_setopt(handle, CURLOPT_XFERINFODATA, this);
        return {};
    }

    Status perform(const std::string& what)
    {
        const CURLcode code = curlApi()->easy_perform(handle);
        if (code != CURLE_OK)
            return ftpError(what, code);
        return {};
    }
};

FtpSession::FtpSession()
    : m_connection(std::make_unique<Connection>())
{
    m_connection->progress = &onProgress;
}

FtpSession::~FtpSession() = default;

void FtpSession::setAccount(const FtpAccount& account)
{
    // Ends the old account's connection first, so that the next command makes a new handle for the
    // new one.
    close();
    m_connection->account = account;
}

Status FtpSession::remove(const std::string& remoteName)
{
    Connection& c = *m_connection;
    if (Status ready = c.prepare(c.folderUrl()); !ready)
        return ready;
    // The command goes after the transfer's commands, once the session
    // stands in the address's folder: a command sent before them would act
    // at the login's root instead.
    const std::string command = "DELE " + remoteName;
    // curl does not copy the list, so it must live until perform has returned; the option is
    // cleared before the list is freed.
    curl_slist* quote = curlApi()->slist_append(nullptr, command.c_str());
    // Without a body the folder is not listed: only the delete is wanted.
    curlApi()->easy_setopt(c.handle, CURLOPT_NOBODY, 1L);
    curlApi()->easy_setopt(c.handle, CURLOPT_POSTQUOTE, quote);
    Status done = c.perform("DELETE " + remoteName);
    curlApi()->easy_setopt(c.handle, CURLOPT_POSTQUOTE, nullptr);
    curlApi()->slist_free_all(quote);
    return done;
}

Status FtpSession::get(const std::string& remoteName, const std::string& localName)
{
    Connection& c = *m_connection;
    if (Status ready = c.prepare(c.urlOf(remoteName)); !ready)
        return ready;
    const Result<std::string> path = files::resolveName(localName);
    // Opened only once the handle is ready, so a refused account leaves an existing local file
    // alone. From here on its old content is gone.
    std::FILE* file = path ? std::fopen(path.value().c_str(), "wb") : nullptr;
    if (!file)
        return makeError(Error::Code::WriteFailed, "FTP GET " + remoteName + " : " + localName + " non cree");
    curlApi()->easy_setopt(c.handle, CURLOPT_WRITEFUNCTION, &writeToFile);
    curlApi()->easy_setopt(c.handle, CURLOPT_WRITEDATA, file);
    Status done = c.perform("GET " + remoteName);
    // Closing flushes the last buffered bytes and may fail where the writes did not. The
    // transfer's own error, if there is one, is kept.
    if (std::fclose(file) != 0 && done)
        done = makeError(Error::Code::WriteFailed, "FTP GET " + remoteName + " : " + localName + " non ecrit");
    // A failed fetch leaves no partial file behind.
    if (!done)
        std::remove(path.value().c_str());
    return done;
}

Status FtpSession::put(const std::string& localName, const std::string& remoteName)
{
    Connection& c = *m_connection;
    if (Status ready = c.prepare(c.urlOf(remoteName)); !ready)
        return ready;
    const Result<std::string> path = files::resolveName(localName);
    std::FILE* file = path ? std::fopen(path.value().c_str(), "rb") : nullptr;
    if (!file)
        return makeError(Error::Code::NotFound, "FTP PUT " + remoteName + " : " + localName + " introuvable");
    // The size gives curl the total that onTransfer divides by. The file must then be rewound, or
    // the reads would start at its end.
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    curlApi()->easy_setopt(c.handle, CURLOPT_UPLOAD, 1L);
    curlApi()->easy_setopt(c.handle, CURLOPT_READFUNCTION, &readFromFile);
    curlApi()->easy_setopt(c.handle, CURLOPT_READDATA, file);
    curlApi()->easy_setopt(c.handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    Status done = c.perform("PUT " + remoteName);
    std::fclose(file);
    return done;
}

void FtpSession::close()
{
    Connection& c = *m_connection;
    if (c.handle) {
        // Cleaning the handle up sends QUIT on the connection it keeps.
        curlApi()->easy_cleanup(c.handle);
        // Lets the next command make a new handle, and keeps the destructor or a second close()
        // from cleaning up the same one twice.
        c.handle = nullptr;
    }
}

} // namespace platform::comm
