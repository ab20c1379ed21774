#include "platform/system/instance.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>

#include <unistd.h>

namespace platform::system {

struct InstanceLock::Impl
{
    explicit Impl(const std::string& path)
        : lock(QFile::decodeName(path.c_str()))
    {
        // Never treat a live holder's lock as stale by its age: the program
        // runs for hours. A dead holder's lock is still taken over.
        lock.setStaleLockTime(0);
    }
    QLockFile lock;
};

InstanceLock::InstanceLock(std::string path)
    : m_impl(std::make_unique<Impl>(path))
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
    if (m_impl->lock.isLocked() || m_impl->lock.tryLock(0))
        return Status::success();
    const std::string path = QFile::encodeName(m_impl->lock.fileName()).toStdString();
    switch (m_impl->lock.error()) {
    case QLockFile::LockFailedError:
        break;
    case QLockFile::PermissionError:
        return makeError(Error::Code::AccessDenied, path + ": lock cannot be created (no permission)");
    default:
        return makeError(Error::Code::Other, path + ": lock cannot be created");
    }
    // A lock naming this very process was left by an earlier process that got
    // the same number and ended without removing it: it holds nothing.
    qint64 holder = 0;
    const bool known = m_impl->lock.getLockInfo(&holder, nullptr, nullptr);
    // One that cannot be removed is held all the same (by another lock of
    // this process, or one the user may not clear).
    if (known && holder == static_cast<qint64>(::getpid()) && m_impl->lock.removeStaleLockFile()
        && m_impl->lock.tryLock(0))
        return Status::success();
    return makeError(Error::Code::AlreadyExists,
                     path + ": lock held" + (known ? " by process " + std::to_string(holder) : std::string()));
}

void InstanceLock::release()
{
    m_impl->lock.unlock();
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
// the process ends normally.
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
