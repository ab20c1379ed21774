/*
 * Reads and writes fixed-position fields, 16-bit integers, 4-byte floats and space-padded text, in
 * byte buffers. Positions count from 1 and numbers are stored lowest byte first. Reading past the
 * buffer gives zeros or spaces instead of failing, while writing past its end makes it grow.
 */
#include "platform/files/bytes.h"

#include "platform/files/systemio.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace platform::files {

namespace {

// The byte at a 1-based position, zero outside the buffer.
unsigned byteAt(std::string_view bytes, std::int64_t position)
{
    if (position < 1 || position > static_cast<std::int64_t>(bytes.size()))
        return 0;
    // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended into the
    // number built from it.
    return static_cast<unsigned char>(bytes[static_cast<std::size_t>(position - 1)]);
}

// Starts from the highest byte and shifts it up: bytes 34 12 (hex) give 0x1234. The result holds
// 32 bits, so width must not exceed 4.
std::uint32_t littleEndianAt(std::string_view bytes, std::int64_t position, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | byteAt(bytes, position + i);
    return value;
}

std::string littleEndianBytes(std::uint32_t value, int width)
{
    std::string out(static_cast<std::size_t>(width), '\0');
    for (int i = 0; i < width; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

} // namespace

// Reads the 16 bits as signed: bytes FF FF give 65535, then -1.
std::int16_t int16At(std::string_view bytes, std::int64_t position)
{
    return static_cast<std::int16_t>(littleEndianAt(bytes, position, 2));
}

float singleAt(std::string_view bytes, std::int64_t position)
{
    return std::bit_cast<float>(littleEndianAt(bytes, position, 4));
}

std::string textAt(std::string_view bytes, std::int64_t position, std::int64_t width)
{
    if (width <= 0)
        return {};
    std::string out(static_cast<std::size_t>(width), ' ');
    // Only the part of the field that lies inside the buffer is copied; the rest stays spaces. For
    // "ABC", position 2 and width 4, first is 2 and last is 3, so the result is "BC" and two
    // spaces.
    const std::int64_t first = std::max<std::int64_t>(position, 1);
    const std::int64_t last = std::min<std::int64_t>(position + width - 1, static_cast<std::int64_t>(bytes.size()));
    if (first <= last)
        out.replace(static_cast<std::size_t>(first - position), static_cast<std::size_t>(last - first + 1),
                    bytes.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1)));
    return out;
}

std::string int16Bytes(std::int16_t value)
{
    return littleEndianBytes(static_cast<std::uint16_t>(value), 2);
}

std::string singleBytes(float value)
{
    return littleEndianBytes(std::bit_cast<std::uint32_t>(value), 4);
}

// Cuts or pads to exactly `width` bytes: "ABCDE" in 3 gives "ABC", "A" in 3 gives "A" and two
// spaces.
std::string fixedText(std::string_view text, std::int64_t width)
{
    if (width <= 0)
        return {};
    std::string out(text.substr(0, static_cast<std::size_t>(width)));
    out.resize(static_cast<std::size_t>(width), ' ');
    return out;
}

// Overwrites in place and keeps the bytes around the field. One byte put at position 5 of a 2-byte
// buffer makes it 5 long, with positions 3 and 4 zero. A position of 0 would wrap to a huge
// offset, hence the assertion.
void putBytesAt(std::string& bytes, std::int64_t position, std::string_view data)
{
    assert(position >= 1);
    const auto start = static_cast<std::size_t>(position - 1);
    if (bytes.size() < start + data.size())
        bytes.resize(start + data.size(), '\0');
    bytes.replace(start, data.size(), data);
}

// Takes a long long so that the range is checked before narrowing: 40000 would otherwise be stored
// as -25536.
Result<std::string> int16FieldBytes(long long value, std::string_view file)
{
    if (!fitsInt16(value))
        return detail::fileError(Error::Code::ValueTooLarge, file,
                                 "value " + std::to_string(value) + " beyond 16 bits");
    return int16Bytes(static_cast<std::int16_t>(value));
}

Status putInt16At(std::string& bytes, std::int64_t position, long long value, std::string_view file)
{
    // The field is made first, so a value that does not fit leaves the buffer untouched.
    const Result<std::string> field = int16FieldBytes(value, file);
    if (!field)
        return field.error();
    putBytesAt(bytes, position, field.value());
    return Status::success();
}

} // namespace platform::files
