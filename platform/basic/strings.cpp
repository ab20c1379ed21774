#include "platform/basic/strings.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>

namespace platform::basic {
namespace {

// Capital of each Windows-1252 byte: a-z, à-þ but ÷, and the three letters
// of the 0x80-0x9F block (š, œ, ž) and ÿ whose capitals sit in that block.
constexpr std::array<unsigned char, 256> makeUpperTable()
{
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b) {
        table[b] = static_cast<unsigned char>(b);
    }
    for (int b = 'a'; b <= 'z'; ++b) {
        table[b] = static_cast<unsigned char>(b - 0x20);
    }
    for (int b = 0xE0; b <= 0xFE; ++b) {
        if (b != 0xF7) {
            table[b] = static_cast<unsigned char>(b - 0x20);
        }
    }
    table[0x9A] = 0x8A; // š Š
    table[0x9C] = 0x8C; // œ Œ
    table[0x9E] = 0x8E; // ž Ž
    table[0xFF] = 0x9F; // ÿ Ÿ
    return table;
}

constexpr std::array<unsigned char, 256> makeLowerTable()
{
    const auto upper = makeUpperTable();
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b) {
        table[b] = static_cast<unsigned char>(b);
    }
    for (int b = 0; b < 256; ++b) {
        if (upper[b] != b) {
            table[upper[b]] = static_cast<unsigned char>(b);
        }
    }
    return table;
}

constexpr auto upperTable = makeUpperTable();
constexpr auto lowerTable = makeLowerTable();

std::string mapBytes(std::string_view text, const std::array<unsigned char, 256>& table)
{
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    }
    return out;
}

std::size_t countOf(int count)
{
    assert(count >= 0);
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

} // namespace

std::string mid(std::string_view text, int start)
{
    assert(start >= 1);
    const std::size_t from = start > 1 ? static_cast<std::size_t>(start - 1) : 0;
    return from < text.size() ? std::string(text.substr(from)) : std::string();
}

std::string mid(std::string_view text, int start, int length)
{
    assert(start >= 1);
    const std::size_t from = start > 1 ? static_cast<std::size_t>(start - 1) : 0;
    return from < text.size() ? std::string(text.substr(from, countOf(length))) : std::string();
}

std::string left(std::string_view text, int count)
{
    return std::string(text.substr(0, countOf(count)));
}

std::string right(std::string_view text, int count)
{
    const std::size_t n = countOf(count);
    return std::string(n >= text.size() ? text : text.substr(text.size() - n));
}

std::string ltrim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string rtrim(std::string_view text)
{
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return std::string();
    }
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string ucase(std::string_view text)
{
    return mapBytes(text, upperTable);
}

std::string lcase(std::string_view text)
{
    return mapBytes(text, lowerTable);
}

int instr(std::string_view text, std::string_view find)
{
    return instr(1, text, find);
}

int instr(int start, std::string_view text, std::string_view find)
{
    assert(start >= 1);
    const std::size_t from = start > 1 ? static_cast<std::size_t>(start - 1) : 0;
    if (text.empty() || from >= text.size()) {
        return 0;
    }
    if (find.empty()) {
        return static_cast<int>(from + 1);
    }
    const std::size_t at = text.find(find, from);
    return at == std::string_view::npos ? 0 : static_cast<int>(at + 1);
}

std::string chr(int code)
{
    assert(code >= 0 && code <= 255);
    return std::string(1, static_cast<char>(code & 0xFF));
}

int asc(std::string_view text)
{
    return text.empty() ? 0 : static_cast<unsigned char>(text[0]);
}

std::string space(int count)
{
    return std::string(countOf(count), ' ');
}

std::string repeatChar(int count, char byte)
{
    return std::string(countOf(count), byte);
}

std::string repeatChar(int count, int code)
{
    assert(code >= 0 && code <= 255);
    return std::string(countOf(count), static_cast<char>(code & 0xFF));
}

int compareBytes(std::string_view a, std::string_view b)
{
    const std::size_t shorter = std::min(a.size(), b.size());
    const int common = shorter > 0 ? std::memcmp(a.data(), b.data(), shorter) : 0;
    if (common != 0) {
        return common < 0 ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace platform::basic
