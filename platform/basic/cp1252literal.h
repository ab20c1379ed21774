#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Windows-1252 text from the UTF-8 literals of our sources, converted while
// compiling: cp1252("Numéro FFB déja utilisé par: ") holds the byte 0xE9 for
// each é, as the club's files, spool and screens expect. A character that
// Windows-1252 lacks, or a literal that is not valid UTF-8, stops the build.
//
// Two spellings:
// - cp1252("...") gives the text by value; it becomes a std::string, joins
//   strings with +, and compares with ==. It does not turn into a
//   std::string_view while it is a temporary, since the view would outlive it.
// - "..."_cp1252 gives a text that lives for the whole run: use it where a
//   std::string_view is wanted (a parameter, a table of texts).
namespace platform::basic {

// Unicode of the Windows-1252 bytes 0x80 to 0x9F (the bytes outside Latin-1);
// 0 marks the five undefined bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D.
inline constexpr char16_t windows1252Block80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // € ‚ ƒ „ … † ‡
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // ˆ ‰ Š ‹ Œ Ž
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // ‘ ’ “ ” • – —
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // ˜ ™ š › œ ž Ÿ
};

// Fixed-size Windows-1252 text, usable wherever a std::string or a
// std::string_view is expected.
template<std::size_t N>
class Cp1252Text
{
public:
    constexpr std::string_view view() const { return {m_bytes, m_size}; }
    std::string str() const { return std::string(view()); }
    constexpr std::size_t size() const { return m_size; }
    constexpr const char* c_str() const { return m_bytes; }
    constexpr operator std::string_view() const& { return view(); }
    operator std::string_view() const&& = delete;
    operator std::string() const { return str(); }

    friend std::string operator+(std::string_view a, const Cp1252Text& b) { return std::string(a) += b.view(); }
    friend std::string operator+(const Cp1252Text& a, std::string_view b) { return a.str() += b; }
    friend constexpr bool operator==(const Cp1252Text& a, std::string_view b) { return a.view() == b; }

private:
    template<std::size_t M>
    friend consteval Cp1252Text<M> cp1252(const char (&utf8)[M]);

    char m_bytes[N]{}; // the bytes, then a terminating zero
    std::size_t m_size = 0;
};

template<std::size_t N>
consteval Cp1252Text<N> cp1252(const char (&utf8)[N]);

namespace detail {

// Deliberately not constexpr: reaching it while compiling cp1252() makes the
// literal ill-formed, which is the error the build reports.
void literalNotWindows1252();

constexpr unsigned char windows1252Byte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<unsigned char>(c);
    }
    for (int i = 0; i < 32; ++i) {
        if (windows1252Block80[i] != 0 && windows1252Block80[i] == c) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    literalNotWindows1252();
    return '?';
}

constexpr unsigned char continuation(const char* utf8, std::size_t i, std::size_t n)
{
    if (i >= n || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
        literalNotWindows1252();
    }
    return static_cast<unsigned char>(utf8[i]) & 0x3F;
}

} // namespace detail

template<std::size_t N>
consteval Cp1252Text<N> cp1252(const char (&utf8)[N])
{
    Cp1252Text<N> text;
    const std::size_t n = N - 1; // the literal's terminating zero
    for (std::size_t i = 0; i < n;) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        char32_t c = 0;
        if (lead < 0x80) {
            c = lead;
            i += 1;
        } else if ((lead & 0xE0) == 0xC0) {
            c = (char32_t(lead & 0x1F) << 6) | detail::continuation(utf8, i + 1, n);
            i += 2;
        } else if ((lead & 0xF0) == 0xE0) {
            c = (char32_t(lead & 0x0F) << 12) | (char32_t(detail::continuation(utf8, i + 1, n)) << 6)
                | detail::continuation(utf8, i + 2, n);
            i += 3;
        } else {
            detail::literalNotWindows1252();
        }
        text.m_bytes[text.m_size++] = static_cast<char>(detail::windows1252Byte(c));
    }
    return text;
}

namespace detail {

// A UTF-8 literal as a template argument, for the _cp1252 suffix.
template<std::size_t N>
struct Utf8Literal
{
    consteval Utf8Literal(const char (&text)[N])
    {
        for (std::size_t i = 0; i < N; ++i) {
            bytes[i] = text[i];
        }
    }
    char bytes[N]{};
};

template<Utf8Literal S>
inline constexpr auto windows1252Literal = cp1252(S.bytes);

} // namespace detail

inline namespace literals {

template<detail::Utf8Literal S>
constexpr const auto& operator""_cp1252()
{
    return detail::windows1252Literal<S>;
}

} // namespace literals

} // namespace platform::basic
