/*
 * Decides whether each change announced through gateChange may go ahead, from settings made
 * beforehand and held in one process-wide Seam. Once the count reaches an armed fault's number,
 * the fault alone decides; before that, or with none armed, the single refused removal and the
 * limit on new files apply.
 */
#include "platform/files/writefault.h"

#include "platform/files/systemio.h"

#include <atomic>
#include <cerrno>
#include <mutex>

namespace platform::files {

namespace {

struct Seam
{
    std::atomic<std::uint64_t> counted{0};
    std::atomic<std::uint64_t> failed{0};
    std::atomic<std::uint64_t> armedAt{0}; // 0: no fault
    std::atomic<WriteFault> fault{WriteFault::Cut};
    std::atomic<int> room{-1}; // files that may still be created; negative: no limit
    std::mutex removalGuard;
    std::string failedRemoval; // the file whose next removal fails; empty: none
};

Seam& seam()
{
    static Seam instance;
    return instance;
}

} // namespace

void armWriteFault(std::uint64_t atChange, WriteFault fault)
{
    // armedAt is stored last, so a change that reads the new number also finds the new fault.
    seam().fault = fault;
    seam().counted = 0;
    seam().armedAt = atChange;
}

void countChanges()
{
    seam().armedAt = 0;
    seam().counted = 0;
}

void disarmWriteFault()
{
    seam().armedAt = 0;
}

void limitNewFiles(int room)
{
    seam().room = room;
}

void failOneRemoval(const std::string& name)
{
    const std::lock_guard<std::mutex> lock(seam().removalGuard);
    seam().failedRemoval = name;
}

std::uint64_t changesCounted()
{
    return seam().counted;
}

namespace detail {

GateAnswer gateChange(Change change, std::string_view name)
{
    const std::uint64_t number = ++seam().counted;
    const std::uint64_t armedAt = seam().armedAt;
    // Armed at 3, changes 1 and 2 pass through here and 3 onwards meet the fault.
    if (armedAt == 0 || number < armedAt) {
        if (change == Change::Remove && !name.empty()) {
            const std::lock_guard<std::mutex> lock(seam().removalGuard);
            if (seam().failedRemoval == name) {
                seam().failedRemoval.clear();
                return {false, EIO};
            }
        }
        // With room 2, two creations see 2 and 1 and pass; the third sees 0 and is refused. The
        // decrement then leaves -1, which would mean no limit, so 0 is put back.
        if (change == Change::Create && seam().room >= 0 && seam().room-- == 0) {
            seam().room = 0;
            return {false, ENOSPC};
        }
        return {};
    }
    switch (seam().fault.load()) {
    case WriteFault::Cut:
        // An err of 0 marks the change as dropped, not failed.
        return {false, 0};
    case WriteFault::DiskFull:
        if (change == Change::Data)
            return {false, ENOSPC};
        return {};
    case WriteFault::ReadOnly:
        return {false, EROFS};
    }
    return {};
}

void noteFailedWrite()
{
    ++seam().failed;
}

std::uint64_t failedWriteCount()
{
    return seam().failed;
}

} // namespace detail

} // namespace platform::files
