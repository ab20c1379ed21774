/*
 * Reads and writes open descriptors through POSIX calls and turns failures into errors that name
 * the file. A checked write goes from writeFully through gateChange to writeAllAt; a caller that
 * has already asked the gate enters at writeAllAt, so its change is not counted twice. The write
 * generation is a separate counter, moved only by noteWrite and not by the write functions here.
 */
#include "platform/files/systemio.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files::detail {

namespace {

// Atomic: a transfer running beside the screens may write files by name.
std::atomic<std::uint64_t> g_writeGeneration{0};

} // namespace

std::uint64_t writeGeneration()
{
    return g_writeGeneration;
}

void noteWrite()
{
    ++g_writeGeneration;
}

Error osError(Error::Code fallback, std::string_view name, int err)
{
    Error::Code code = fallback;
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        code = Error::Code::NotFound;
        break;
    case EACCES:
    case EPERM:
        code = Error::Code::AccessDenied;
        break;
    case EROFS:
        code = Error::Code::ReadOnly;
        break;
    case ENOSPC:
    case EDQUOT:
        code = Error::Code::DiskFull;
        break;
    case EISDIR:
        code = Error::Code::NotAFile;
        break;
    case EEXIST:
        code = Error::Code::AlreadyExists;
        break;
    // An errno without a case keeps the caller's fallback: EIO from a failed pread stays
    // ReadFailed, with the system's text still in the message.
    default:
        break;
    }
    return fileError(code, name, std::strerror(err));
}

Error fileError(Error::Code code, std::string_view name, std::string_view reason)
{
    std::string message(name);
    message += ": ";
    message += reason;
    Error error = makeError(code, std::move(message));
    error.file = std::string(name);
    return error;
}

Result<std::string> readToEnd(int fd, std::string_view name)
{
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0)
        return osError(Error::Code::ReadFailed, name, errno);
    std::string bytes;
    // The spare byte lets the end be seen without growing the buffer: a 10-byte file gets 11, so
    // after 10 bytes are read the next pread still has room and returns 0. It also keeps an empty
    // size from giving a buffer that doubling could never enlarge.
    bytes.resize(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0) + 1);
    std::size_t filled = 0;
    for (;;) {
        // A pread of zero bytes returns 0, which would pass for the end of the file, so room is
        // made first.
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t got = ::pread(fd, bytes.data() + filled, bytes.size() - filled, static_cast<off_t>(filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return osError(Error::Code::ReadFailed, name, errno);
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

int readInPieces(int fd, const std::function<bool(std::string_view piece)>& take)
{
    char piece[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, piece, sizeof piece);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        // The end is tested first, so take never receives an empty piece. The view points into the
        // buffer the next read overwrites; take must copy what it keeps.
        if (got == 0 || !take(std::string_view(piece, static_cast<std::size_t>(got))))
            return 0;
    }
}

char foldCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string foldCase(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        c = foldCase(c);
    return folded;
}

Status writeFully(int fd, std::string_view bytes, long long offset, std::string_view name)
{
    if (const GateAnswer gate = gateChange(Change::Data); !gate.proceed) {
        // A dropped change reports success, so the caller carries on as if the bytes were written.
        if (gate.err == 0)
            return Status::success();
        noteFailedWrite();
        return osError(Error::Code::WriteFailed, name, gate.err);
    }
    return writeAllAt(fd, bytes, offset, name);
}

Status writeAllAt(int fd, std::string_view bytes, long long offset, std::string_view name)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // After a short write the next call resumes at the first unsent byte: with 30 of 50 bytes
        // put at offset 100, it sends 20 at 130.
        const ssize_t put = offset < 0 ? ::write(fd, bytes.data() + done, bytes.size() - done)
                                       : ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                                  static_cast<off_t>(offset + static_cast<long long>(done)));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0) {
            noteFailedWrite();
            return osError(Error::Code::WriteFailed, name, errno);
        }
        done += static_cast<std::size_t>(put);
    }
    return Status::success();
}

} // namespace platform::files::detail
