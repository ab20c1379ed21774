#pragma once

#include "core/players/recordstore.h"

#include <string>
#include <string_view>

// The mobile-phone file "telport" + club code, open as file 19: one record
// of 10 characters per club number, left-aligned and blank-padded, no
// header. A club number keeps its mobile record when players swap numbers.
namespace lesfichiers {

inline constexpr int mobileFileNumber = 19;
inline constexpr int mobileRecordBytes = 10;

// The open mobile-phone file. Tests put a memory store in its place.
RecordStore& fichetelport();
void useFichetelport(RecordStore* store);

// The 10 characters of club number n (blanks past the end of the file).
std::string readMobilePhone(int n);
// Stores the text, blank-padded or cut to 10 characters, as club number n.
platform::Status writeMobilePhone(int n, std::string_view text);

} // namespace lesfichiers
