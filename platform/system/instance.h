#pragma once

#include "platform/basic/result.h"

#include <memory>
#include <string>

// One copy of the program at a time: a second copy started on the same
// session finds the first one's lock and ends at once.
namespace platform::system {

// A lock file that at most one running process holds. A lock left behind by
// a copy that crashed is taken over, since its process no longer exists.
class InstanceLock
{
public:
    explicit InstanceLock(std::string path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this object holds the lock (already, or from now on); false
    // when another live process holds it. A lock that cannot be created at
    // all (no writable folder) counts as held, so the program still runs.
    bool tryAcquire();
    // The same, saying why the lock cannot be taken: another live process
    // holds it (Code::AlreadyExists), or its file can be neither created
    // nor cleared (Code::AccessDenied, Code::Other); the error names the
    // lock's path and, when known, its holder.
    Status acquire();
    void release();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Where the program's lock lives: by default in the user's runtime folder.
// Must be set before the first anotherInstanceRunning(); the script runner
// gives each headless run its own lock, so that runs side by side do not
// stop each other.
void setInstanceLockPath(const std::string& path);
std::string instanceLockPath();

// Whether another copy of the program is running. The first call takes the
// lock for this copy and keeps it until the process ends, so every later
// call of the same copy answers false.
bool anotherInstanceRunning();

// Takes this copy's lock as anotherInstanceRunning does, but fails, naming
// the lock, when it cannot take it for any reason: a headless run must never
// end without a word because of a lock.
Status takeInstanceLock();

} // namespace platform::system
