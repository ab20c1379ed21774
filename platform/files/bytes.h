#pragma once

#include "platform/basic/result.h"

#include <cstdint>
#include <string>
#include <string_view>

// The fixed-width fields of the club's binary files, decoded from and encoded
// into a byte buffer. Positions are 1-based byte positions, as the file
// layouts give them. Integers are signed, little-endian (low byte first);
// "single" is a 4-byte IEEE single-precision float, little-endian; text is
// single-byte, blank-padded to its width, with no length prefix.
//
// These work on a whole file read in one go (readWholeFile, NumberedFile::
// readAll) or on one record read with NumberedFile::readBytesAt.
namespace platform::files {

// Reading never fails. Bytes beyond the end of the buffer (or before
// position 1) count as zero bytes for numbers and as blanks for text, so a
// field straddling the end keeps the bytes that exist.
// A field of two blanks, never written since the file was blank-filled,
// reads 8224 (0x2020); four blanks read as a single of about 1.36e-19.
std::int16_t int16At(std::string_view bytes, std::int64_t position);
float singleAt(std::string_view bytes, std::int64_t position);
std::string textAt(std::string_view bytes, std::int64_t position, std::int64_t width);

// Whether value fits a signed 16-bit field. A number that does not is never
// stored wrapped round: the writers refuse it (NumberedFile::writeInt16At,
// putInt16At).
constexpr bool fitsInt16(long long value)
{
    return value >= -32768 && value <= 32767;
}

// The bytes a field is stored as.
std::string int16Bytes(std::int16_t value);
std::string singleBytes(float value);
// The text padded with blanks or cut to exactly width bytes.
std::string fixedText(std::string_view text, std::int64_t width);

// Writes data into the buffer at a 1-based position (from 1), growing it with
// zero bytes when the position lies past its end, as a file grows.
void putBytesAt(std::string& bytes, std::int64_t position, std::string_view data);

// The two bytes of value as a 16-bit field, or, for a value that fitsInt16
// rejects, the refusal (Code::ValueTooLarge) naming `file`.
Result<std::string> int16FieldBytes(long long value, std::string_view file);

// Writes value as a 16-bit field into the buffer at a 1-based position, as
// putBytesAt does, for a file built whole in memory. A value that fitsInt16
// rejects is refused with Code::ValueTooLarge naming `file`, the file the
// buffer is to be written to, and the buffer is left as it was.
Status putInt16At(std::string& bytes, std::int64_t position, long long value, std::string_view file);

} // namespace platform::files
