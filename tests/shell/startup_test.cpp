/*
 * Checks how the program starts, on two levels. The StartupRules cases pass tables of values
 * straight to the functions of principal and need no screen or folder. The StartupTest cases put
 * an options file, or none, in the fixture's folder, queue the answers in the script, call runMain
 * and then compare the shared state and the bytes on disk. The queueing has to come first, because
 * runMain shows its dialogs and takes their answers before it returns.
 */
#include "platform/comm/dialup.h"
#include "platform/ui/form.h"
#include "platform/ui/messagebox.h"
#include "core/session/dates.h"
#include "core/options/optionsfile.h"
#include "tests/shell/startuptesting.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using principal::ClubNumberAnswer;
using principal::OptionsChoice;

namespace {

TEST(StartupRules, FirstRunAnswerGivesTheClubNumber)
{
    using Kind = ClubNumberAnswer::Kind;
    struct Row
    {
        const char* answer;
        Kind kind;
        int number;
    };
    // A number is read from the front of the text, so "12abc" gives 12, and "0.4" counts as 0.
    // Zero and text without a number mean Quit, while a number outside 1 to 9999 is Refused.
    const Row rows[] = {
        {"7", Kind::Number, 7},          {"1234", Kind::Number, 1234},
        {" 42 ", Kind::Number, 42},      {"12abc", Kind::Number, 12},
        {"9999", Kind::Number, 9999},    {"", Kind::Quit, 0},
        {"abc", Kind::Quit, 0},          {"0", Kind::Quit, 0},
        {"0.4", Kind::Quit, 0},          {"-5", Kind::Refused, -5},
        {"10000", Kind::Refused, 10000}, {"99999999999", Kind::Refused, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answer);
        const ClubNumberAnswer answer = principal::readClubNumber(row.answer);
        EXPECT_EQ(answer.kind, row.kind);
        // The number counts just for an accepted answer; the 0 beside "99999999999" is a filler
        // and is not compared.
        if (row.kind == Kind::Number) {
            EXPECT_EQ(answer.number, row.number);
        }
    }
}

TEST(StartupRules, OptionsFileIsChosenWithoutRegardToCaseAndInOneOrder)
{
    using Kind = OptionsChoice::Kind;
    struct Row
    {
        const char* name;
        std::vector<std::string> dollar;
        std::vector<std::string> options;
        Kind kind;
        const char* chosen;
    };
    // The first list holds the older files, the second the options files, and an options file wins
    // when both have entries. "options.042" stands before "Options.007" in its list, so taking the
    // first entry would fail the SortedFirst row. A bare "options" carries no club number and is
    // passed over; it is also the name returned when no file fits.
    const Row rows[] = {
        {"None", {}, {}, Kind::FirstRun, "options"},
        {"UpperCase", {}, {"OPTIONS.007"}, Kind::Options, "OPTIONS.007"},
        {"BothKinds", {"$club.dat"}, {"options.007"}, Kind::Options, "options.007"},
        {"OlderOnly", {"$club.dat"}, {}, Kind::Older, "$club.dat"},
        {"SortedFirst", {}, {"options.042", "Options.007"}, Kind::Options, "Options.007"},
        {"BareNameIsNoClub", {}, {"options"}, Kind::FirstRun, "options"},
        {"BareNameBesideAClub", {}, {"options", "options.007"}, Kind::Options, "options.007"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const OptionsChoice choice = principal::chooseOptionsFile(row.dollar, row.options);
        EXPECT_EQ(choice.kind, row.kind);
        EXPECT_EQ(choice.name, row.chosen);
    }
}

TEST(StartupRules, ClubSettingsAreCleaned)
{
    const std::string blanks25(25, ' ');
    struct Row
    {
        const char* name;
        std::string raw;
        std::string prefix;
    };
    // Each raw value fills 25 bytes, as in 5 + 20 for "CLUB " and its blanks. One byte that is not
    // accepted empties the whole prefix instead of being dropped from it. 'z' is still accepted
    // and '{', the next code after it, is not, so these two rows hold the upper limit in place.
    const Row rows[] = {
        {"Trimmed", "CLUB " + std::string(20, ' '), "CLUB"},
        {"Accent", "CLUB \xE9" + std::string(19, ' '), ""},
        {"Brace", "{" + std::string(24, ' '), ""},
        {"Tilde", std::string(24, ' ') + "~", ""},
        {"Control", "CLUB\tX" + std::string(19, ' '), ""},
        {"Blank", blanks25, ""},
        {"LowerZ", "  bridge z" + std::string(15, ' '), "bridge z"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(principal::cleanPrefix(row.raw), row.prefix);
    }
    EXPECT_EQ(principal::correctMaxSections(30), 30);
    EXPECT_EQ(principal::correctMaxSections(5), 5);
    EXPECT_EQ(principal::correctMaxSections(7), 5);
    // 8224 is 0x2020, two blanks read as a 16-bit number, which is what a field never written
    // holds. It falls back to 5 just as 7 does.
    EXPECT_EQ(principal::correctMaxSections(8224), 5);
    // Short numbers are padded with zeros to three digits; a fourth digit is kept.
    EXPECT_EQ(principal::clubCode(7), "007");
    EXPECT_EQ(principal::clubCode(1234), "1234");
}

TEST(StartupRules, OnlyTheWordWebBecomesTheLetterC)
{
    const std::string c = "C" + std::string(14, ' ');
    // Blanks around the word are ignored but its case is not, and a longer word such as "WEBX"
    // does not match. The replacement keeps the field's 15 bytes, 1 + 14, and nullopt means there
    // is nothing to rewrite.
    EXPECT_EQ(principal::rewrittenDialUpField("WEB" + std::string(12, ' ')), c);
    EXPECT_EQ(principal::rewrittenDialUpField(" WEB" + std::string(11, ' ')), c);
    EXPECT_EQ(principal::rewrittenDialUpField("WEBX" + std::string(11, ' ')), std::nullopt);
    EXPECT_EQ(principal::rewrittenDialUpField("web" + std::string(12, ' ')), std::nullopt);
    EXPECT_EQ(principal::rewrittenDialUpField(std::string(15, ' ')), std::nullopt);
}

TEST(StartupRules, EveningSlotFromSevenOClock)
{
    // The evening adds one to the slot, and the change falls exactly on 19:00:00. At midnight the
    // slot is again the one passed in.
    EXPECT_EQ(principal::sessionSlot(3, "18:59:59"), 3);
    EXPECT_EQ(principal::sessionSlot(3, "19:00:00"), 4);
    EXPECT_EQ(principal::sessionSlot(3, "23:59:59"), 4);
    EXPECT_EQ(principal::sessionSlot(13, "00:00:00"), 13);
}

TEST_F(StartupTest, FirstRunCreatesTheClubsOptionsFile)
{
    setNow({2024, 3, 12, 18, 59, 59}); // a Tuesday, afternoon
    script().answer("7");
    ASSERT_TRUE(runMain());
    const std::string bytes = readFile("options.007");
    ASSERT_EQ(bytes.size(), 1000u);
    // Offsets here count from 0, so 159 is position 160 of the file. Numbers take two bytes, low
    // byte first: club 7 is 07 00 and slot 3 is 03 00. The length 2 is passed because a string
    // built from the literal alone would stop at the zero byte.
    EXPECT_EQ(bytes.substr(159, 2), std::string("\x07\x00", 2));
    EXPECT_EQ(bytes[225], 'N');
    EXPECT_EQ(bytes.substr(106, 2), std::string("\x03\x00", 2));
    EXPECT_EQ(bytes.substr(120, 10), "12/03/2024");
    EXPECT_EQ(bytes[288], 'N');
    // Everything else is blank, but for the club file's one-time markers.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int position = static_cast<int>(i) + 1;
        // The positions checked above, now counted from 1, plus the two runs of markers, 233 to
        // 235 and 356 to 358.
        const bool written = position == 160 || position == 161 || position == 226 || position == 107 || position == 108
            || (position >= 121 && position <= 130) || position == 289 || (position >= 233 && position <= 235)
            || (position >= 356 && position <= 358);
        if (!written) {
            // An ASSERT stops at the first wrong byte, where an EXPECT could report hundreds of
            // them for a shifted file.
            ASSERT_EQ(bytes[i], ' ') << "byte " << position;
        }
    }
    EXPECT_EQ(state::demarrage.optionsnouvelles, 1);
    EXPECT_EQ(state::fichierjoueurs.codeclub, "007");
    EXPECT_EQ(fs::status(m_folder / "options.007").permissions() & fs::perms::group_read, fs::perms::none);
}

TEST_F(StartupTest, EveningStartTakesTheEveningSlot)
{
    // One second later than in the first-run case, which stored slot 3.
    setNow({2024, 3, 12, 19, 0, 0});
    script().answer("7");
    ASSERT_TRUE(runMain());
    EXPECT_EQ(state::seance.numseance, 4);
    EXPECT_EQ(readFile("options.007").substr(106, 2), std::string("\x04\x00", 2));
}

TEST_F(StartupTest, NoClubNumberEndsWithNoFile)
{
    struct Row
    {
        const char* name;
        bool cancel;
        const char* answer;
    };
    // The rows can share one folder because none of them may leave an options file behind. The
    // answer of the Cancel row is not used.
    const Row rows[] = {{"Empty", false, ""}, {"NotANumber", false, "abc"}, {"Cancel", true, ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.cancel) {
            script().press(platform::ui::answer::Cancel);
        } else {
            script().answer(row.answer);
        }
        EXPECT_FALSE(runMain());
        EXPECT_TRUE(platform::files::findFiles("options*.*").value().empty());
    }
}

TEST_F(StartupTest, OutOfRangeNumberIsRefusedWithItsReasonAndAskedAgain)
{
    struct Row
    {
        const char* name;
        const char* answer;
    };
    // "1e9" has to be read with its exponent: stopping at the letter would give 1, a valid club
    // number.
    const Row rows[] = {{"Negative", "-5"}, {"JustAboveTheLast", "10000"}, {"FarTooLarge", "1e9"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The row before left this file. With it in place the start would find a club and not ask
        // for the number.
        std::filesystem::remove("options.1234");
        std::vector<std::string> shown;
        // Queues a step that copies the text of the dialog on top at that moment, so it goes
        // before the answer that closes the dialog. The three copies are the question, the refusal
        // and the question again. They are written through a reference, so the vector has to
        // outlive runMain.
        auto look
            = [this, &shown] { script().call([&shown] { shown.push_back(platform::ui::topForm()->dialogText()); }); };
        look();
        script().answer(row.answer);
        look();
        script().press(platform::ui::answer::Ok);
        look();
        script().answer("1234");
        ASSERT_TRUE(runMain());
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_NE(shown[0].find("VOTRE CLUB EST INSCRIT A LA FFB"), std::string::npos);
        EXPECT_EQ(shown[1], "LE NUMERO DU CLUB VA DE 1 A 9999\n");
        EXPECT_EQ(shown[2], shown[0]);
        EXPECT_EQ(readFile("options.1234").size(), 1000u);
        EXPECT_EQ(platform::files::findFiles("options*.*").value(), std::vector<std::string>{"options.1234"});
    }
}

TEST_F(StartupTest, ExistingFileIsFoundWhateverItsCase)
{
    // The older file beside it must lose. The club name and subtitle are padded with blanks in the
    // file and come out trimmed.
    writeFile("$OLD.DAT", optionsImage({{1, "VIEUX CLUB"}}));
    writeFile("OPTIONS.007", optionsImage({{1, "BRIDGE CLUB DE PARIS     "}, {26, "  soir  "}}));
    ASSERT_TRUE(runMain());
    EXPECT_EQ(state::demarrage.optionsnouvelles, 1);
    EXPECT_EQ(state::demarrage.nomclub, "BRIDGE CLUB DE PARIS");
    EXPECT_EQ(state::demarrage.soustitre, "soir");
    EXPECT_EQ(state::demarrage.numclub, 7);
    EXPECT_FALSE(fs::exists("options.007")); // no second file under another spelling
}

TEST_F(StartupTest, OlderFileAloneIsUsed)
{
    // An older file needs no extension, and optionsnouvelles is 0 for it where an options file
    // gives 1.
    writeFile("$club", optionsImage({{1, "VIEUX CLUB"}}));
    ASSERT_TRUE(runMain());
    EXPECT_EQ(state::demarrage.optionsnouvelles, 0);
    EXPECT_EQ(state::demarrage.nomclub, "VIEUX CLUB");
}

TEST_F(StartupTest, UnreadableOptionsFileEndsWithAMessage)
{
    // 100 bytes instead of the 1000 of an options file. The program ends once the message is
    // closed.
    writeFile("options.007", std::string(100, ' '));
    std::string told;
    script().call([&told] { told = platform::ui::topForm()->dialogText(); });
    script().press(platform::ui::answer::Ok);
    EXPECT_FALSE(runMain());
    EXPECT_NE(told.find("options.007"), std::string::npos);
}

TEST_F(StartupTest, SettingsSizeTheArraysAndCleanTheFile)
{
    struct Row
    {
        const char* name;
        std::string maxsections;
        int sections;
        int lines;
    };
    // The line count is 51 per section: 30 x 51 = 1530 and 5 x 51 = 255.
    const Row rows[] = {
        {"Thirty", std::string("\x1e\x00", 2), 30, 1530},
        {"Seven", std::string("\x07\x00", 2), 5, 255},
        {"NeverWritten", "  ", 5, 255},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeFile("options.007", optionsImage({{276, row.maxsections}, {245, "WEB"}, {801, "CLUB "}}));
        // The shared state is not reset between rows, so the second start has to bring arrays
        // sized for 30 sections down to 5.
        ASSERT_TRUE(runMain());
        EXPECT_EQ(state::fusion.maxsections, row.sections);
        EXPECT_EQ(state::fusion.maxlignes, row.lines);
        EXPECT_EQ(state::fusion.nbeosection.upper(), row.sections);
        EXPECT_EQ(state::tableinscrits.inscritssection.upper(), row.sections + 1);
        EXPECT_EQ(state::tablesinscription.inscritssections.upper2(), row.sections);
        EXPECT_EQ(state::demarrage.prefixeclub, "CLUB");
        // The rewritten word must reach the disk as well: offset 244 is position 245, where "WEB"
        // was put.
        EXPECT_EQ(readFile("options.007").substr(244, 15), "C" + std::string(14, ' '));
    }
}

TEST_F(StartupTest, ScreenWidthGivesTheScale)
{
    writeFile("options.007", optionsImage({}));
    ASSERT_TRUE(runMain());
    EXPECT_DOUBLE_EQ(state::ecran.echellebase, 1.6);
    EXPECT_DOUBLE_EQ(state::ecran.taillespolice(10), 16);
    EXPECT_EQ(state::demarrage.separateur, "\xB3");
    EXPECT_EQ(state::fichierjoueurs.nomsupprime, std::string(26, '\xB7'));
}

TEST_F(StartupTest, NationalFileIsCountedOrReportedMissingOnce)
{
    writeFile("options.007", optionsImage({}));
    // 56 x 3 + 20 = 188 bytes make three whole records of 56; the 20 left over are not counted.
    writeFile("fic", std::string(56 * 3 + 20, 'x'));
    ASSERT_TRUE(runMain());
    EXPECT_EQ(state::fichierjoueurs.nbfic, 3);

    fs::remove("fic");
    std::string told;
    script().call([&told] { told = platform::ui::topForm()->dialogText(); });
    script().press(platform::ui::answer::Ok);
    ASSERT_TRUE(runMain());
    EXPECT_NE(told.find("LE FICHIER NATIONAL \"fic\" EST ABSENT"), std::string::npos);
    EXPECT_EQ(state::fichierjoueurs.nbfic, 0);
    EXPECT_EQ(readFile("fic"), "") << "created empty as its absence is told";
    // The options screen starts the program again, and so does the next
    // start of the program: no second message.
    ASSERT_TRUE(runMain());
    // Clearing the flag stands for a new start of the program. What keeps the message away now is
    // the empty "fic" made earlier, which is found as present.
    state::demarrage.nationalFileMissingTold = false;
    ASSERT_TRUE(runMain());
    EXPECT_EQ(state::fichierjoueurs.nbfic, 0);
}

TEST_F(StartupTest, NationalFolderIsToldUnreadableAndLeftAlone)
{
    writeFile("options.007", optionsImage({}));
    // restartProgram left an empty file of this name, which has to go before a folder can take it.
    fs::remove("fic");
    fs::create_directory("fic");
    std::string told;
    script().call([&told] { told = platform::ui::topForm()->dialogText(); });
    script().press(platform::ui::answer::Ok);
    ASSERT_TRUE(runMain());
    EXPECT_NE(told.find("LE FICHIER NATIONAL \"fic\" EST ILLISIBLE"), std::string::npos);
    EXPECT_TRUE(fs::is_directory("fic"));
    EXPECT_EQ(state::fichierjoueurs.nbfic, 0);
}

TEST_F(StartupTest, ActiveDialUpConnectionIsNoted)
{
    writeFile("options.007", optionsImage({}));
    // The start-up asks this counter, so it has to be in place before runMain.
    platform::comm::setDialUpCounter([] { return 1; });
    ASSERT_TRUE(runMain());
    platform::comm::setDialUpCounter(nullptr);
    EXPECT_EQ(state::demarrage.connexionactive, "O");
    EXPECT_EQ(readFile("options.007")[288], 'O');
}

} // namespace
