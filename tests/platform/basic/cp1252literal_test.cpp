/*
 * Checks the conversion of UTF-8 literals to Windows-1252 bytes, both through cp1252() and through
 * the _cp1252 suffix. Expected texts spell the accented bytes as hex escapes, so they do not
 * depend on the conversion under test. The checks go from compile time to single characters, then
 * to joining with std::string and the lifetime of suffixed texts.
 */
#include "platform/basic/cp1252literal.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using platform::basic::cp1252;
using namespace platform::basic::literals;

// The conversion happens while compiling.
static_assert(cp1252("\xC3\xA9").view() == "\xE9");
// The size leaves out the terminating zero.
static_assert(cp1252("abc").size() == 3);
static_assert("àé"_cp1252.view() == "\xE0\xE9");

TEST(Cp1252Literal, AccentedLettersBecomeSingleBytes)
{
    const std::string text = cp1252("Numéro FFB déja utilisé par: ");
    EXPECT_EQ(text, "Num\xE9ro FFB d\xE9ja utilis\xE9 par: ");
    // Each é shrinks from two bytes to one, so 32 bytes of UTF-8 become 29.
    EXPECT_EQ(text.size(), 29u);
}

TEST(Cp1252Literal, CoversTheWholeWindows1252Page)
{
    struct Row
    {
        const char* name;
        // A view can be kept in the table because suffixed texts outlive the expression that names
        // them.
        std::string_view actual;
        const char* expected;
    };
    const Row rows[] = {
        {"ASCII unchanged", "ABC 123 :-/"_cp1252, "ABC 123 :-/"},
        {"Latin-1 letters", "àâçèéêëîïôùûüÿ"_cp1252, "\xE0\xE2\xE7\xE8\xE9\xEA\xEB\xEE\xEF\xF4\xF9\xFB\xFC\xFF"},
        {"capitals", "ÀÉÈÇ"_cp1252, "\xC0\xC9\xC8\xC7"},
        {"degree and N°", "N° 1"_cp1252, "N\xB0 1"},
        {"euro", "€"_cp1252, "\x80"},
        {"oe ligatures", "œŒ"_cp1252, "\x9C\x8C"},
        {"ellipsis and quotes", "…‘’“”"_cp1252, "\x85\x91\x92\x93\x94"},
        {"dashes", "–—"_cp1252, "\x96\x97"},
        {"Ÿ", "Ÿ"_cp1252, "\x9F"},
        {"empty", ""_cp1252, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.actual, row.expected);
    }
}

TEST(Cp1252Literal, JoinsWithStrings)
{
    const std::string name = "DUPONT";
    EXPECT_EQ(name + cp1252(" déjà"), "DUPONT d\xE9j\xE0");
    // The expected text is split after \xE9 because a hex escape takes in every hex digit that
    // follows, and the "f" of "filement" is one.
    EXPECT_EQ(cp1252("Défilement ") + name,
              "D\xE9"
              "filement DUPONT");
    EXPECT_EQ("-> " + cp1252("é"), "-> \xE9");
    std::string line = "A";
    line += cp1252("é");
    EXPECT_EQ(line, "A\xE9");
    EXPECT_TRUE(cp1252("é") == "\xE9");
    EXPECT_TRUE("\xE9" == cp1252("é"));
    EXPECT_EQ(std::string(cp1252("é")), "\xE9");
}

TEST(Cp1252Literal, SuffixedTextsLiveForTheWholeRun)
{
    const std::string_view view = "Défilement pas à pas"_cp1252;
    EXPECT_EQ(view,
              "D\xE9"
              "filement pas \xE0 pas");
    // Taking the address compiles only because the suffix yields a lasting object, not a
    // temporary.
    EXPECT_EQ(&"é"_cp1252, &"é"_cp1252); // one object per text
    const std::string copy = "Numéro"_cp1252;
    EXPECT_EQ(copy, "Num\xE9ro");
}
