/*
 * Reads and writes mobile numbers as fixed-width records placed by club number, through one
 * replaceable store.
 */
#include "core/players/mobilefile.h"

#include "core/players/playertext.h"

#include <algorithm>

namespace lesfichiers {

namespace {

NumberedRecordStore mobileFile(mobileFileNumber);
RecordStore* mobileStore = &mobileFile;

// Positions count from 1: with 10-byte records, n = 3 starts at byte 21.
long recordPosition(int n)
{
    return static_cast<long>(n - 1) * mobileRecordBytes + 1;
}

} // namespace

RecordStore& fichetelport()
{
    return *mobileStore;
}

// Null restores the file-backed store; a given store is not owned and must outlive its use.
void useFichetelport(RecordStore* store)
{
    mobileStore = store ? store : &mobileFile;
}

std::string readMobilePhone(int n)
{
    if (n < 1) {
        return std::string(mobileRecordBytes, ' ');
    }
    std::string text = fichetelport().read(recordPosition(n), mobileRecordBytes);
    std::replace(text.begin(), text.end(), '\0', ' ');
    return fitText(text, mobileRecordBytes);
}

// Needs n of 1 or more, as only the reader tests it.
platform::Status writeMobilePhone(int n, std::string_view text)
{
    return fichetelport().write(recordPosition(n), fitText(text, mobileRecordBytes));
}

} // namespace lesfichiers
