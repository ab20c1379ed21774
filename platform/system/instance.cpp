#include "platform/system/instance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::system {

namespace {

// The first line of a lock file: the number of the process that wrote it,
// or 0 when it holds none yet.
long holderOf(int fd)
{
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    return got > 0 ? std::strtol(text, nullptr, 10) : 0;
}

// Whether the open file is still the one the path names: its last holder
// removes it on leaving, and a file opened just before that holds nothing
// for anyone opening the path afterwards.
bool stillNamedBy(int fd, const std::string& path)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

// Who holds the lock, for a person looking at the file: the process number,
// the program's name and the machine's, a line each.
void writeHolder(int fd)
{
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const std::string text = std::to_string(::getpid()) + '\n' + program_invocation_short_name + '\n' + host + '\n';
    // The lock holds whether or not its text is written: the text only names
    // the holder in the message a second copy gives.
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t written = ::pwrite(fd, text.data(), text.size(), 0);
        static_cast<void>(written);
    }
}

} // namespace

// The lock is the kernel's lock on the open file (flock), held as long as the
// file stays open: the kernel drops it when the process ends, however it
// ends, so a copy that crashed leaves no lock standing, and nothing needs to
// reach the disk for the lock to hold.
struct InstanceLock::Impl
{
    explicit Impl(std::string lockPath)
        : path(std::move(lockPath))
    {
    }
    ~Impl() { release(); }

    void release()
    {
        if (fd < 0)
            return;
        // Removed while still held, so that no other copy takes this file
        // between its removal and its closing.
        ::unlink(path.c_str());
        ::close(fd);
        fd = -1;
    }

    std::string path;
    int fd = -1;
};

InstanceLock::InstanceLock(std::string path)
    : m_impl(std::make_unique<Impl>(std::move(path)))
{
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::tryAcquire()
{
    const Status taken = acquire();
    return taken || taken.error().code != Error::Code::AlreadyExists;
}

Status InstanceLock::acquire()
{
    if (m_impl->fd >= 0)
        return Status::success();
    const std::string& path = m_impl->path;
    // A file removed by its holder between our opening and our locking is
    // passed over and the path opened again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EACCES || errno == EPERM || errno == EROFS)
                return makeError(Error::Code::AccessDenied, path + ": lock cannot be created (no permission)");
            return makeError(Error::Code::Other, path + ": lock cannot be created");
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            const long holder = held ? holderOf(fd) : 0;
            ::close(fd);
            if (!held)
                return makeError(Error::Code::Other, path + ": lock cannot be created");
            return makeError(Error::Code::AlreadyExists,
                             path + ": lock held"
                                 + (holder > 0 ? " by process " + std::to_string(holder) : std::string()));
        }
        if (stillNamedBy(fd, path)) {
            writeHolder(fd);
            m_impl->fd = fd;
            return Status::success();
        }
        ::close(fd);
    }
    return makeError(Error::Code::Other, path + ": lock cannot be created");
}

void InstanceLock::release()
{
    m_impl->release();
}

namespace {

std::string& configuredPath()
{
    static std::string path;
    return path;
}

std::string defaultLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/bridgeclub-") + QString::number(getuid());
    QDir().mkpath(folder);
    return QFile::encodeName(folder + QStringLiteral("/bridgeclub.lock")).toStdString();
}

} // namespace

void setInstanceLockPath(const std::string& path)
{
    configuredPath() = path;
}

std::string instanceLockPath()
{
    return configuredPath().empty() ? defaultLockPath() : configuredPath();
}

namespace {

// Held for the whole life of the process; released (its file removed) when
// the process ends normally, by the kernel whenever it ends.
InstanceLock& programLock()
{
    static InstanceLock lock(instanceLockPath());
    return lock;
}

} // namespace

bool anotherInstanceRunning()
{
    return !programLock().tryAcquire();
}

Status takeInstanceLock()
{
    return programLock().acquire();
}

} // namespace platform::system
