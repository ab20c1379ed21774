#include "scoring/compute/sectionoffsets.h"
#include "scoring/menu/menuresultats.h"
#include "scoring/output/entrieslisting.h"
#include "scoring/sections/copyreport.h"
#include "scoring/sections/floppyplayers.h"
#include "scoring/sections/floppystream.h"
#include "scoring/sections/floppytransfer.h"
#include "scoring/sections/sectionswap.h"

#include "core/players/clubfile.h"
#include "core/players/playerstate.h"
#include "core/reports/reportfailure.h"
#include "core/options/optionsfile.h"
#include "core/session/allornothing.h"
#include "core/session/registrations.h"

#include "platform/files/numberedfile.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"

#include "tests/scoring/sessionarrays.h"
#include "tests/scoring/storedsession.h"
#include "tests/support/cutrecovery.h"
#include "tests/support/journaltext.h"
#include "tests/support/writecuts.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace ui = platform::ui;
namespace key = platform::ui::key;

namespace {

constexpr char bar = static_cast<char>(179);

TEST(LinePlaces, EachLineFallsInTheSectionHoldingIt)
{
    using calcul::SectionSize;
    const struct
    {
        const char* name;
        std::vector<SectionSize> sections;
        int line;
        int section;
        int pair;
    } rows[] = {
        {"no section", {}, 3, 0, 0},
        {"line 0", {{3, 3, false}}, 0, 0, 0},
        {"a negative line", {{3, 3, false}}, -2, 0, 0},
        {"first line", {{3, 2, false}, {4, 4, false}}, 1, 1, 1},
        {"last line of the first section", {{3, 2, false}, {4, 4, false}}, 3, 1, 3},
        {"first line of the second section", {{3, 2, false}, {4, 4, false}}, 4, 2, 1},
        {"a Howell section takes all its pairs", {{3, 3, true}, {2, 2, false}}, 6, 1, 6},
        {"after a Howell section", {{3, 3, true}, {2, 2, false}}, 7, 2, 1},
        {"an empty section between", {{2, 2, false}, {0, 0, false}, {2, 2, false}}, 3, 3, 1},
        {"past the last section", {{2, 2, false}, {3, 3, false}}, 9, 2, 7},
        {"past an empty last section", {{2, 2, false}, {0, 0, false}}, 3, 2, 1},
        {"only empty sections", {{0, 0, false}, {0, 0, false}}, 1, 2, 1},
        {"a negative count", {{3, 3, false}, {-2, -2, false}, {2, 2, false}}, 2, 3, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const calcul::LinePlace place = calcul::LinePlaces(row.sections).of(row.line);
        EXPECT_EQ(place.section, row.section);
        EXPECT_EQ(place.pair, row.pair);
    }
}

TEST(FloppyNames, StreamNameHoldsSectionDayMonthSlotAndRound)
{
    EXPECT_EQ(principal::floppyStreamName(2, "05/12/2004", 13, ""), "a:#20512A");
    EXPECT_EQ(principal::floppyStreamName(2, "05/12/2004", 14, ""), "a:#20512S");
    EXPECT_EQ(principal::floppyStreamName(11, "07/03/2004", 1, "2"), "a:#110703A2");
}

TEST(FloppyNames, OnlyPlayersAndDeletedRecordsAreCopied)
{
    auto record = [](const std::string& name) { return name + std::string(32 - name.size(), ' '); };
    const struct
    {
        const char* name;
        std::string bytes;
        bool copied;
    } rows[] = {
        {"a name", record("DUPONT"), true},
        {"a name after DU", record("ZOLA"), true},
        {"an accented capital", record("\xC9MILE"), true},
        {"the deleted mark", lesfichiers::deletedName() + "      ", true},
        {"blank", record(""), false},
        {"zero bytes", std::string(32, '\0'), false},
        {"a digit first", record("1DUPONT"), false},
        {"a control byte", record("DUP\x01NT"), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(principal::copiablePlayerRecord(row.bytes), row.copied);
    }
}

TEST(FloppyNames, MovementFileNamesFromAFloppyFollowTheProgramsPattern)
{
    const std::pair<const char*, bool> rows[] = {
        {"PH100602.001", true},  {"P 120603.012", true}, {"P/100602.001", false},
        {"PH10060.0001", false}, {"PH100602.00", false}, {"..10060200.1", false},
    };
    for (const auto& [name, accepted] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(principal::isCustomMovementName(name), accepted);
    }
}

TEST(EntriesListing, CellsShowEachKindOfScore)
{
    const std::string s(1, bar);
    const struct
    {
        const char* name;
        int score;
        int correction;
        std::string cell;
    } rows[] = {
        {"North-South", 42, 0, s + " 420     "},
        {"East-West", -143, 0, s + "     1430"},
        {"passed", 0, 0, s + "  PASSE  "},
        {"average, no score", 8000, 0, s + " M,M     "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(principal::entryCell(row.score, row.correction), row.cell);
        EXPECT_EQ(principal::entryCell(row.score, row.correction).size(), 10u);
    }
}

TEST(EntriesListing, BandsOfEightStopAtTheLastBoard)
{
    const struct
    {
        int boards;
        std::vector<std::string> headings;
    } rows[] = {
        {27, {"01", "09", "17", "25"}},
        {60, {"01", "09", "17", "25", "33", "41", "49", "57"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.boards);
        SessionArrays a;
        for (int b = 1; b <= row.boards; ++b) {
            a.play(b, 1, 1, 1, 42);
            a.play(b, 2, 2, 2, -5);
        }
        const std::vector<std::string> lines = principal::entriesBands(a.movement, a.scores, row.boards, 5);
        std::vector<std::string> headings;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].size() > 4 && lines[i].substr(1, 3) == "  *") {
                headings.push_back(lines[i].substr(4, 2));
                EXPECT_EQ(lines[i].size(), 80u);
                // Two played lines, then the band ends.
                ASSERT_LT(i + 3, lines.size());
                EXPECT_EQ(lines[i + 2].substr(0, 10), std::string(1, bar) + " 420     ");
            }
        }
        EXPECT_EQ(headings, row.headings);
        // The last band's rows hold only the boards the section has.
        EXPECT_EQ(lines.back().size(), static_cast<std::size_t>(10 * (row.boards - (row.boards - 1) / 8 * 8)));
    }
    EXPECT_EQ(principal::boardHeading(25).substr(0, 22), std::string(1, bar) + "  *25*      *26*     ");
}

// A stored session of three sections with their players, on a data folder
// that has a club player file and a floppy drive.
class Sections : public StoredSession
{
protected:
    void SetUp() override
    {
        StoredSession::SetUp();
        useClub();
    }

    // The club file of twelve players, whose names the printouts leave out.
    static void useClub()
    {
        state::fichierjoueurs.codeclub = "123";
        state::fichierjoueurs.nbjoueurs = 12;
        principal::installPlayerLookup([](int) { return principal::PlayerInfo{}; });
    }

    static std::string playerFile()
    {
        std::string bytes;
        for (int i = 1; i <= 12; ++i) {
            std::string name = "JOUEUR" + std::to_string(i);
            bytes += name + std::string(32 - name.size(), ' ');
        }
        bytes.replace(32 * 4, 32, std::string(32, ' ')); // record 5 blank
        return bytes;
    }

    static void openPlayerFile()
    {
        ASSERT_TRUE(platform::files::fileTable()[3].open("fil.123", platform::files::OpenMode::Binary).ok());
    }

    static void storeThreeSections()
    {
        storeSection({"1", " ", 6, 3, 1}, fixtureScores("scoring/mitchell3played/scores.txt"));
        registerPlayers("1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        storeSection({"2", " ", 6, 3, 1}, fixtureScores("scoring/merged2/scores2.txt"));
        registerPlayers("2", {12, 11, 10, 9});
        storeSection({"3", " ", 6, 3, 1}, fixtureScores("scoring/mitchell3played/scores.txt"));
        state::definitionsection.section = "1";
    }

    static ui::Script& script() { return ui::script(); }
    static void check(std::function<void()> test) { script().call(std::move(test)); }
    static void runMenu(int nbsections)
    {
        script().key(key::Escape);
        state::definitionsection.section = "1";
        state::fusion.numsection = 1;
        state::fusion.nbsections = nbsections;
        principal::menuresultats();
    }
    static void moveTo(int from, int to)
    {
        for (; from < to; ++from)
            script().key(key::Down);
        for (; from > to; --from)
            script().key(key::Up);
    }
    // Stores the three sections with a player file and copies them to the
    // floppy (results menu line 3, key T); returns the message the copy
    // ends with.
    static std::string exportThreeSections()
    {
        writeRaw("fil.123", playerFile());
        openPlayerFile();
        storeThreeSections();
        std::filesystem::create_directory("a");
        return runLine(3, 'T', 3);
    }
    // Reads the sections back from the floppy (results menu line 9) with
    // no player file on it; returns the message the copy ends with.
    static std::string importFromFloppy() { return runLine(9, '1', 1); }
    // Runs the results menu over nbsections sections, types `answer` on
    // `line` and returns the message the line ends with (closed with OK).
    static std::string runLine(int line, char answer, int nbsections)
    {
        moveTo(2, line);
        script().key(answer);
        std::string told;
        check([&told] { told = ui::topForm()->dialogText(); });
        script().press(ui::answer::Ok);
        runMenu(nbsections);
        return told;
    }
};

TEST_F(Sections, FloppyRoundTripGivesTheOtherPcTheSameSession)
{
    std::string told = exportThreeSections();
    EXPECT_EQ(told, "ENLEVEZ LA DISQUETTE ET APPUYEZ SUR ENTREE\n");
    EXPECT_TRUE(std::filesystem::exists("a/#10703A"));
    EXPECT_TRUE(std::filesystem::exists("a/#30703A"));
    EXPECT_FALSE(std::filesystem::exists("a/#40703A"));
    const std::string floppyPlayers = readRaw("a/fil.123");
    EXPECT_EQ(floppyPlayers.substr(0, 32 * 4), playerFile().substr(0, 32 * 4));
    EXPECT_EQ(floppyPlayers.substr(32 * 4, 32), std::string(32, ' '));

    // The other PC: the same club, an empty session and a longer-lived
    // player file that the floppy's replaces when the director agrees.
    platform::files::fileTable().closeAll();
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::create_directory("other");
    std::filesystem::rename("a", "other/a");
    std::filesystem::current_path("other");
    ASSERT_TRUE(options::createOptionsFile(123).ok());
    ASSERT_TRUE(options::openOptionsFile(123).ok());
    writeRaw("fil.123", std::string(32 * 12, ' '));
    openPlayerFile();
    state::fusion.nbsections = 1;
    moveTo(2, 9);
    script().key('1');
    std::string asked;
    check([&asked] { asked = ui::topForm()->dialogText(); });
    script().press(ui::answer::Yes);
    check([&told] { told = ui::topForm()->dialogText(); });
    script().press(ui::answer::Ok);
    runMenu(1);
    EXPECT_NE(asked.find("REMPLACER LE FICHIER DES JOUEURS"), std::string::npos) << asked;
    EXPECT_EQ(told, "ENLEVEZ LA DISQUETTE ET APPUYEZ SUR ENTREE\n");
    EXPECT_EQ(state::fusion.nbsections, 3);
    for (const char* name : {"RES113", "RES213", "RES313", "INS113", "INS213"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readRaw(name), readRaw((here / name).string()));
    }
    // The names came over; the start-up's index positions are its own.
    EXPECT_EQ(readRaw("fil.123").substr(0, 19), playerFile().substr(0, 19));
    std::filesystem::current_path(here);
}

TEST_F(Sections, FloppyCopyWithoutADriveSaysSoAndCopiesNothing)
{
    storeThreeSections();
    const std::string told = runLine(3, 'T', 3);
    EXPECT_EQ(told, "VERIFIER LA DIQUETTE DANS LE LECTEUR ET APPUYEZ SUR ENTREE\n");
}

TEST_F(Sections, ADamagedStreamIsRefusedAndTold)
{
    storeThreeSections();
    std::filesystem::create_directory("a");
    // A definition of 99 boards, which no section can hold.
    writeRaw("a/#40703A", "0,4\r\n99,2,2,1,2,0,\" \"\r\n\" \",0,\" \",0,\" \",0\r\n");
    const std::string told = importFromFloppy();
    EXPECT_NE(told.find("COPIE INCOMPLETE"), std::string::npos) << told;
    EXPECT_NE(told.find("SECTION 4"), std::string::npos) << told;
    EXPECT_FALSE(std::filesystem::exists("RES413"));
}

TEST_F(Sections, SwapExchangesTwoScoreCellsAndTouchesNoOther)
{
    storeThreeSections();
    const std::string res1 = readRaw("RES113");
    const std::string res2 = readRaw("RES213");
    const std::string ins1 = readRaw("INS113");
    const std::string ins2 = readRaw("INS213");
    ASSERT_TRUE(principal::swapSections({1, 0}, {2, 0}).ok());
    EXPECT_EQ(readRaw("RES113"), res2);
    EXPECT_EQ(readRaw("RES213"), res1);
    EXPECT_EQ(readRaw("INS113"), ins1);
    EXPECT_EQ(readRaw("INS213"), ins2);
    EXPECT_FALSE(std::filesystem::exists("RES913"));
    ASSERT_TRUE(principal::swapSections({2, 0}, {1, 0}).ok());
    EXPECT_EQ(readRaw("RES113"), res1);
    EXPECT_EQ(readRaw("INS213"), ins2);
}

// A section with scores but no registrations swapped with a registered
// one: neither INS cell is written, none is created.
TEST_F(Sections, SwapWritesNoRegistrationCell)
{
    storeThreeSections();
    const std::string ins1 = readRaw("INS113");
    ASSERT_TRUE(principal::swapSections({1, 0}, {3, 0}).ok());
    EXPECT_EQ(readRaw("INS113"), ins1);
    EXPECT_FALSE(std::filesystem::exists("INS313"));
}

// A 3-table Mitchell of one board a round as a custom movement file
// ("P 060301." and the section): board b, line t, the North-South pair of
// table t (or of the next table, `rotated`) against its East-West pair.
std::string mitchellFile(bool rotated)
{
    std::string bytes;
    for (int board = 1; board <= 3; ++board) {
        for (int line = 1; line <= 3; ++line) {
            const int table = rotated ? line % 3 + 1 : line;
            const int round = ((table - board) % 3 + 3) % 3 + 1;
            for (const int pair : {table, (table + round - 2) % 3 + 1}) {
                bytes += static_cast<char>(pair);
                bytes += '\0';
            }
        }
    }
    return bytes;
}

// Section `section` of the three stored ones played on its own custom
// movement file.
void playOnCustomFile(const std::string& section, bool rotated)
{
    std::ofstream("P 060301.00" + section, std::ios::binary) << mitchellFile(rotated);
    state::definitionsection.section = section;
    state::fusion.zeroOffsets();
    state::fusion.redimresultats = 1;
    lesfichiers::chargetournoi();
    state::definitionsection.modemouvement = "U";
    state::spool.calculfait = 0;
    const platform::Status saved = lesfichiers::sauvetournoi();
    ASSERT_TRUE(saved.ok()) << saved.error().message << " " << int(saved.error().code);
}

// Cut at any of its writes, by a kill, a full disk or a disk made
// read-only, the swap leaves both RES cells and both movement files as
// they were or as swapped; the next start-up says which swap it put back.
TEST_F(Sections, ACutSwapLeavesBothSectionsAndTheirFilesAsBeforeOrAfter)
{
    for (const bool bothCustom : {false, true}) {
        SCOPED_TRACE(bothCustom ? "two custom sections" : "a custom section and a built-in one");
        writecuts::Operation swap;
        swap.prepare = [bothCustom] {
            resetSession();
            useClub();
            storeThreeSections();
            playOnCustomFile("2", true);
            if (bothCustom)
                playOnCustomFile("1", false);
        };
        swap.run = [] { (void)principal::swapSections({1, 0}, {2, 0}); };
        swap.restart = cutrecovery::restart;
        swap.aside = {"options.123"};
        swap.cutMessage = "L'ECHANGE DES SECTIONS 1 ET 2 DE LA SEANCE DU 07/03/2004 A ETE INTERROMPU : "
                          "LES FICHIERS SONT REMIS COMME AVANT";
        EXPECT_GT(writecuts::checkEveryCut(swap), 4u);
    }
}

// Sections of two marathon rounds swap as those of one: the custom file,
// named by the section alone, takes the other section's number, and a
// second swap gives every file back.
TEST_F(Sections, ASwapAcrossMarathonRoundsCarriesTheMovementFile)
{
    const auto inRound = [](int round) {
        state::tableinscrits.tourmarathon = round;
        state::tableinscrits.tour = lesfichiers::roundText(round);
    };
    inRound(1);
    storeSection({"1", " ", 6, 3, 1}, fixtureScores("scoring/mitchell3played/scores.txt"));
    playOnCustomFile("1", true);
    inRound(2);
    storeSection({"2", " ", 6, 3, 1}, fixtureScores("scoring/merged2/scores2.txt"));
    platform::files::fileTable().closeAll();
    const writecuts::FolderImage before = writecuts::folderImage();
    ASSERT_TRUE(options::openOptionsFile(123).ok());

    ASSERT_TRUE(principal::swapSections({1, 1}, {2, 2}).ok());
    EXPECT_FALSE(std::filesystem::exists("P 060301.001"));
    EXPECT_EQ(readRaw("P 060301.002"), mitchellFile(true));
    // Section 2 of round 2 now plays the file, and every score it had.
    inRound(2);
    state::definitionsection.section = "2";
    state::fusion.zeroOffsets();
    state::fusion.redimresultats = 1;
    movements::loadSection();
    EXPECT_EQ(state::definitionsection.modemouvement, "U");
    EXPECT_TRUE(movements::loadedMovement().status.ok());
    EXPECT_TRUE(movements::scoresLeftOut().empty());

    ASSERT_TRUE(principal::swapSections({2, 2}, {1, 1}).ok());
    platform::files::fileTable().closeAll();
    EXPECT_TRUE(writecuts::folderImage() == before);
}

// A custom file's name has no marathon round: sections 1 and 2 of another
// round (2, or the last, 4) play the files that sections 1 and 2 of round 1
// play. Swapping round 1's sections renames both files, which would move
// the other round's scores onto the other movement: the swap screen asks
// first, naming that round's sections; Non writes nothing, Oui swaps (and
// the other round then plays the other file).
TEST_F(Sections, ASwapAsksBeforeRenamingAFileAnotherRoundPlays)
{
    const auto inRound = [](int round) {
        state::tableinscrits.tourmarathon = round;
        state::tableinscrits.tour = lesfichiers::roundText(round);
    };
    // The other round's section 1 as the results would load it: its
    // movement.
    const auto otherRoundSectionOne = [&inRound](int otherRound) {
        inRound(otherRound);
        state::definitionsection.section = "1";
        state::fusion.zeroOffsets();
        state::fusion.redimresultats = 1;
        movements::loadSection();
        EXPECT_TRUE(movements::loadedMovement().status.ok());
        EXPECT_TRUE(movements::scoresLeftOut().empty());
        std::vector<int> pairs;
        const auto& pairens = state::tablerencontres.pairens;
        for (long board = 0; board <= pairens.upper1(); ++board)
            for (long line = 0; line <= pairens.upper2(); ++line)
                pairs.push_back(pairens(board, line));
        return pairs;
    };
    for (const auto& [otherRound, answer] : {std::pair{2, ui::answer::No}, std::pair{2, ui::answer::Yes},
                                             std::pair{lesfichiers::lastMarathonRound, ui::answer::No},
                                             std::pair{lesfichiers::lastMarathonRound, ui::answer::Yes}}) {
        SCOPED_TRACE((answer == ui::answer::Yes ? "Oui, round " : "Non, round ") + std::to_string(otherRound));
        platform::files::fileTable().closeAll();
        for (const auto& entry : std::filesystem::directory_iterator("."))
            if (entry.path().filename().string().rfind("RES", 0) == 0
                || entry.path().filename().string().rfind("P 0603", 0) == 0)
                std::filesystem::remove(entry.path());
        resetSession();
        useClub();
        for (const int round : {1, otherRound}) {
            inRound(round);
            storeSection({"1", " ", 6, 3, 1}, fixtureScores("scoring/mitchell3played/scores.txt"));
            playOnCustomFile("1", false);
            storeSection({"2", " ", 6, 3, 1}, fixtureScores("scoring/merged2/scores2.txt"));
            playOnCustomFile("2", true);
        }
        const auto movementBefore = otherRoundSectionOne(otherRound);
        inRound(1);
        platform::files::fileTable().closeAll();
        const writecuts::FolderImage before = writecuts::folderImage();
        ASSERT_TRUE(options::openOptionsFile(123).ok());

        moveTo(2, 8);
        script().type("I");
        script().type("1"); // line 1: first section
        script().key(key::Down);
        script().type("1"); // line 2: its round
        script().key(key::Down);
        script().type("2"); // line 3: second section
        script().key(key::Down);
        script().type("1"); // line 4: its round
        script().key(key::F10);
        std::string asked;
        check([&asked] { asked = ui::topForm()->dialogText(); });
        script().press(answer);
        runMenu(2);

        const std::string tour = "(TOUR " + std::to_string(otherRound) + ")";
        for (const std::string& line :
             {"SECTION 1 " + tour + " : FICHIER DE MOUVEMENT P 060301.001\n",
              "SECTION 2 " + tour + " : FICHIER DE MOUVEMENT P 060301.002\n", std::string("CONFIRMER O/N")})
            EXPECT_NE(asked.find(line), std::string::npos) << line << " not in\n" << asked;
        EXPECT_EQ(asked.find("TOUR 1"), std::string::npos) << asked;
        platform::files::fileTable().closeAll();
        if (answer == ui::answer::No) {
            EXPECT_TRUE(writecuts::folderImage() == before);
            EXPECT_TRUE(otherRoundSectionOne(otherRound) == movementBefore);
        } else {
            EXPECT_EQ(readRaw("P 060301.001"), mitchellFile(true));
            EXPECT_EQ(readRaw("P 060301.002"), mitchellFile(false));
            EXPECT_FALSE(otherRoundSectionOne(otherRound) == movementBefore);
        }
    }
}

// A write that fails during the swap screen's swap (the second section's
// cell on a full disk, or any before it) is told as every journaled
// operation tells it, and both sections and their files are as before:
// before the journal is written, the swap was not begun; after, it was cut
// and its files put back. A failure no later than the journal's own
// removal leaves the swap done, and nothing is told.
TEST_F(Sections, AFailedSwapIsToldAndLeavesBothSectionsAsBefore)
{
    const auto prepare = [] {
        platform::files::fileTable().closeAll();
        for (const char* name : {"RES113", "RES213", "RES313", "P 060301.001", "P 060301.002"})
            std::filesystem::remove(name);
        resetSession();
        useClub();
        storeThreeSections();
        playOnCustomFile("2", true);
    };
    const auto image = [] {
        std::map<std::string, std::string> files;
        for (const char* name : {"RES113", "RES213", "P 060301.001", "P 060301.002"})
            files[name] = std::filesystem::exists(name) ? readRaw(name) : std::string("(none)");
        return files;
    };
    const auto swapOnScreen = [] {
        std::string told;
        divers::setFailureHandler([&told](const std::string& text) { told += text; });
        moveTo(2, 8);
        script().type("I");
        script().type("1");
        script().key(key::Down);
        script().key(key::Down);
        script().type("2");
        script().key(key::F10);
        runMenu(3);
        divers::setFailureHandler(nullptr);
        return told;
    };
    prepare();
    const auto before = image();
    platform::files::countChanges();
    ASSERT_EQ(swapOnScreen(), "");
    const std::uint64_t changes = platform::files::changesCounted();
    const auto after = image();
    ASSERT_TRUE(after != before);
    const std::string operation = "L'ECHANGE DES SECTIONS 1 ET 2 DE LA SEANCE DU 07/03/2004";
    int notBegun = 0;
    int putBack = 0;
    for (std::uint64_t at = changes; at >= 1; --at) {
        SCOPED_TRACE("disk full at change " + std::to_string(at) + " of " + std::to_string(changes));
        prepare();
        platform::files::armWriteFault(at, platform::files::WriteFault::DiskFull);
        const std::string message = swapOnScreen();
        platform::files::disarmWriteFault();
        platform::files::fileTable().closeAll();
        if (message.empty()) {
            EXPECT_TRUE(image() == after);
            continue;
        }
        if (message.rfind(operation + " N'A PAS ETE FAIT : LES FICHIERS SONT COMME AVANT\nDISQUE PLEIN", 0) == 0)
            ++notBegun;
        else if (message.rfind(lesfichiers::cutOperationText(operation), 0) == 0)
            ++putBack;
        else
            ADD_FAILURE() << "neither not begun nor put back: " << message;
        EXPECT_TRUE(image() == before);
        EXPECT_FALSE(std::filesystem::exists(".journal"));
    }
    EXPECT_GT(notBegun, 0);
    EXPECT_GT(putBack, 2);
}

// The swap screen's fields as typed: a section of two digits, its round.
struct TypedSwap
{
    const char* first;
    const char* firstRound;
    const char* second;
    const char* secondRound;
};

// Types the fields on the swap screen (results menu line 8, "I") and
// presses F10; returns what the screen told. A swap refused leaves the
// screen up: Echap leaves it.
std::string swapOnScreen(const TypedSwap& typed, bool refused, int nbsections)
{
    std::string told;
    divers::setFailureHandler([&told](const std::string& text) { told += text; });
    auto& script = ui::script();
    for (int line = 2; line < 8; ++line)
        script.key(key::Down);
    script.type("I");
    for (const char* field : {typed.first, typed.firstRound, typed.second, typed.secondRound}) {
        script.type(field);
        script.key(key::Down);
    }
    script.key(key::F10);
    if (refused)
        script.key(key::Escape);
    script.key(key::Escape);
    state::definitionsection.section = "1";
    state::fusion.numsection = 1;
    state::fusion.nbsections = nbsections;
    principal::menuresultats();
    divers::setFailureHandler(nullptr);
    return told;
}

// Each field of the swap screen holds what it shows, and the swap uses
// that: a section of two digits past the options' number, 0, a letter or
// a sign, or a round past the marathon's last, is refused naming it as
// typed, and nothing is written.
TEST_F(Sections, SwapScreenRefusesWhatItShowsAndWritesNothing)
{
    storeThreeSections();
    state::fusion.maxsections = 5;
    platform::files::fileTable().closeAll();
    const writecuts::FolderImage before = writecuts::folderImage();
    ASSERT_TRUE(options::openOptionsFile(123).ok());
    const struct
    {
        TypedSwap typed;
        const char* reason;
    } rows[] = {
        {{"24", "", "13", ""}, "SECTION 24 : LES OPTIONS PREVOIENT 5 SECTIONS AU PLUS"},
        {{"12", "", "3", ""}, "SECTION 12 : LES OPTIONS PREVOIENT 5 SECTIONS AU PLUS"},
        {{"3", "", "12", ""}, "SECTION 12 : LES OPTIONS PREVOIENT 5 SECTIONS AU PLUS"},
        {{"4", "", "-1", ""}, "SECTION -1 : CE N'EST PAS UN NUMERO DE SECTION"},
        {{"00", "", "2", ""}, "SECTION 00 : LES SECTIONS SONT NUMEROTEES A PARTIR DE 1"},
        {{"1A", "", "2", ""}, "SECTION 1A : CE N'EST PAS UN NUMERO DE SECTION"},
        {{"1", "", "01", ""}, "SECTION 1 INDIQUEE DEUX FOIS : RIEN A PERMUTER"},
        {{"1", "5", "2", "1"}, "TOUR 5 : UN MARATHON A 4 TOURS AU PLUS"},
        {{"1", "1", "2", "X"}, "TOUR X : CE N'EST PAS UN NUMERO DE TOUR"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.typed.first) + " with " + row.typed.second);
        const std::string told = swapOnScreen(row.typed, true, 3);
        EXPECT_EQ(told, std::string("INVERSION DES SECTIONS REFUSEE\n") + row.reason);
        platform::files::fileTable().closeAll();
        EXPECT_TRUE(writecuts::folderImage() == before);
        ASSERT_TRUE(options::openOptionsFile(123).ok());
    }
}

// With 30 sections allowed, sections 12 and 13 swap as 1 and 2 do.
TEST_F(Sections, SwapScreenSwapsSectionsOfTwoDigits)
{
    state::fusion.maxsections = 30;
    storeSection({"12", " ", 6, 3, 1}, fixtureScores("scoring/mitchell3played/scores.txt"));
    storeSection({"13", " ", 6, 3, 1}, fixtureScores("scoring/merged2/scores2.txt"));
    storeThreeSections();
    const std::string res12 = readRaw("RES1213");
    const std::string res13 = readRaw("RES1313");
    ASSERT_NE(res12, res13);
    const std::map<std::string, std::string> others
        = {{"RES113", readRaw("RES113")}, {"RES213", readRaw("RES213")}, {"RES313", readRaw("RES313")}};
    EXPECT_EQ(swapOnScreen({"12", "", "13", ""}, false, 13), "");
    EXPECT_EQ(readRaw("RES1213"), res13);
    EXPECT_EQ(readRaw("RES1313"), res12);
    for (const auto& [name, bytes] : others)
        EXPECT_EQ(readRaw(name), bytes) << name;
}

// A save writes a section's rows down to its end and no further: a swap of
// sections of other sizes leaves in each cell its new section alone, so
// that each file is as a save of that section writes it, and a second swap
// gives every file back byte for byte. Another date's cell in the same
// file keeps every byte.
TEST_F(Sections, TwoSwapsOfSectionsOfOtherSizesGiveEveryFileBack)
{
    const struct
    {
        const char* name;
        bool custom;
        bool otherDate;
    } rows[] = {
        {"two built-in sections", false, false},
        {"a custom section and a built-in one", true, false},
        {"another date in the files", false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        platform::files::fileTable().closeAll();
        for (const auto& entry : std::filesystem::directory_iterator("."))
            if (entry.path().filename().string().rfind("RES", 0) == 0
                || entry.path().filename().string().rfind("P 0603", 0) == 0)
                std::filesystem::remove(entry.path());
        resetSession();
        useClub();
        if (row.otherDate) {
            // A week later, a section 1 larger than both.
            state::datesseance.dateseance = "14/03/2004";
            divers::calculdate();
            storeSection({"1", " ", 14, 7, 2}, {});
            state::datesseance.dateseance = "07/03/2004";
            divers::calculdate();
        }
        storeSection({"1", " ", 6, 3, 1}, fixtureScores("scoring/mitchell3played/scores.txt"));
        if (row.custom)
            playOnCustomFile("1", true);
        storeSection({"2", " ", 10, 5, 2}, {});
        platform::files::fileTable().closeAll();
        const std::string small = readRaw("RES113");
        const std::string large = readRaw("RES213");
        const writecuts::FolderImage before = writecuts::folderImage();
        ASSERT_TRUE(options::openOptionsFile(123).ok());

        ASSERT_TRUE(principal::swapSections({1, 0}, {2, 0}).ok());
        if (!row.otherDate) {
            EXPECT_EQ(readRaw("RES113"), large);
            EXPECT_EQ(readRaw("RES213"), small);
        }
        ASSERT_TRUE(principal::swapSections({1, 0}, {2, 0}).ok());
        platform::files::fileTable().closeAll();
        const writecuts::FolderImage after = writecuts::folderImage();
        EXPECT_TRUE(after == before) << writecuts::firstDifference(after, before);
        ASSERT_TRUE(options::openOptionsFile(123).ok());
    }
}

// While a journal an earlier operation left waits to be put back, the swap
// is not made: it says so as every journaled operation does, naming the
// pending one and its copy, and writes nothing.
TEST_F(Sections, ASwapUnderAPendingJournalIsNotBegun)
{
    storeThreeSections();
    std::ofstream(".journal.1", std::ios::binary) << "copie";
    std::ofstream(".journal", std::ios::binary)
        << journaltext::journal("LE DEPLACEMENT DE LA SEANCE DU 29/02/2004", {{"RES313", ".journal.1", "copie"}});
    platform::files::fileTable().closeAll();
    const writecuts::FolderImage before = writecuts::folderImage();
    ASSERT_TRUE(options::openOptionsFile(123).ok());
    const std::string told = swapOnScreen({"1", "", "2", ""}, false, 3);
    EXPECT_EQ(told,
              "L'ECHANGE DES SECTIONS 1 ET 2 DE LA SEANCE DU 07/03/2004 N'A PAS ETE FAIT : "
              "LES FICHIERS SONT COMME AVANT\n"
              "L'OPERATION INTERROMPUE LE DEPLACEMENT DE LA SEANCE DU 29/02/2004 ATTEND ENCORE D'ETRE REMISE\n"
              "SON JOURNAL EST SOUS .journal\nLA COPIE SOUS .journal.1\nDANS LE DOSSIER DES DONNEES");
    platform::files::fileTable().closeAll();
    EXPECT_TRUE(writecuts::folderImage() == before);
}

TEST_F(Sections, SwapScreenSwapsOnF10)
{
    storeThreeSections();
    const std::string res3 = readRaw("RES313");
    const std::string res1 = readRaw("RES113");
    moveTo(2, 8);
    script().type("I");
    script().type("3"); // line 1: first section
    script().key(key::Down);
    script().key(key::Down);
    script().type("1"); // line 3: second section
    script().key(key::F10);
    runMenu(3);
    EXPECT_EQ(readRaw("RES113"), res3);
    EXPECT_EQ(readRaw("RES313"), res1);
}

} // namespace

// A stream damaged anywhere in its registrations, or not a stream at all,
// is refused whole: the other PC gets neither the section's scores nor its
// registrations, and the director is told which section could not be read.
TEST_F(Sections, ADamagedStreamWritesNothingOfItsSection)
{
    ASSERT_EQ(exportThreeSections(), "ENLEVEZ LA DISQUETTE ET APPUYEZ SUR ENTREE\n");
    const std::string sound = readRaw("a/#10703A");
    // The registration part is the stream's last 106 lines: the header,
    // 104 slots and the end marker.
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < sound.size();) {
        const std::size_t end = sound.find("\r\n", at);
        lines.push_back(sound.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_GT(lines.size(), 106u);
    ASSERT_EQ(lines.back(), "12345");
    const std::size_t firstSlot = lines.size() - 105;
    const auto joined = [](const std::vector<std::string>& kept) {
        std::string text;
        for (const std::string& line : kept)
            text += line + "\r\n";
        return text;
    };
    const auto withSlot = [&](const std::string& value) {
        std::vector<std::string> damaged = lines;
        damaged[firstSlot + 3] = value;
        return joined(damaged);
    };
    struct Case
    {
        const char* what;
        std::string stream;
    };
    const std::vector<Case> cases = {
        {"cut before its registrations", joined({lines.begin(), lines.begin() + firstSlot - 1})},
        {"cut just after the registrations' header", joined({lines.begin(), lines.begin() + firstSlot})},
        {"registrations cut short", joined({lines.begin(), lines.begin() + firstSlot + 11})},
        {"the same player twice", withSlot(lines[firstSlot])},
        {"record number 5000", withSlot("5000")},
        {"record number -7", withSlot("-7")},
        {"record number abc", withSlot("abc")},
        {"no end marker", joined({lines.begin(), lines.end() - 1})},
        {"binary garbage", std::string("\x01\xff\x8c\x00 garbage\x1a\x02", 13)},
        {"empty stream", std::string()},
    };
    const std::filesystem::path here = std::filesystem::current_path();
    platform::files::fileTable().closeAll();
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path other = here / ("other" + std::to_string(++run));
        std::filesystem::create_directories(other / "a");
        std::filesystem::current_path(other);
        ASSERT_TRUE(options::createOptionsFile(123).ok());
        ASSERT_TRUE(options::openOptionsFile(123).ok());
        writeRaw("fil.123", playerFile());
        openPlayerFile();
        writeRaw("a/#10703A", c.stream);
        std::filesystem::copy_file(here / "a/#20703A", other / "a/#20703A");
        state::fusion.nbsections = 1;
        const std::string told = importFromFloppy();
        platform::files::fileTable().closeAll();
        EXPECT_NE(told.find("COPIE INCOMPLETE"), std::string::npos) << told;
        EXPECT_NE(told.find("SECTION ILLISIBLE a:#10703A"), std::string::npos) << told;
        EXPECT_FALSE(std::filesystem::exists("RES113"));
        EXPECT_FALSE(std::filesystem::exists("INS113"));
        // The sound section beside it still comes over.
        EXPECT_EQ(readRaw("INS213"), readRaw((here / "INS213").string()));
        std::filesystem::current_path(here);
    }
}

TEST_F(Sections, AFloppyWithoutTheSessionsSectionsSaysSo)
{
    storeThreeSections();
    std::filesystem::create_directory("a");
    writeRaw("a/#10803A", "0,4\r\n");
    const std::string told = importFromFloppy();
    EXPECT_EQ(told.substr(0, 35), "AUCUNE SECTION DE LA SEANCE DU 07/0") << told;
    EXPECT_NE(told.find("SUR LA DISQUETTE"), std::string::npos) << told;
}

namespace {

class EntriesPrintout : public StoredSession
{
};

} // namespace

TEST_F(EntriesPrintout, ListsEveryLineOfABoardPlayedAtMoreTablesThanRounds)
{
    // A Sued of 16 pairs over 3 rounds plays board 1 at the 8 tables, on
    // lines 1 to 8: more lines than the rounds and two.
    std::vector<PlayedLine> lines;
    for (int table = 1; table <= 8; ++table)
        lines.push_back({1, table, table, 10 + table});
    storeSection({"1", "S", 16, 3, 1}, lines);
    ASSERT_TRUE(divers::ouvreaffich().ok());
    ASSERT_TRUE(principal::imprisaisies().ok());
    divers::fermeaffich();
    std::ifstream in("AFFICH", std::ios::binary);
    const std::string spool((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (int table = 1; table <= 8; ++table) {
        SCOPED_TRACE(table);
        EXPECT_NE(spool.find(std::string(1, bar) + " " + std::to_string(10 + table) + "0 "), std::string::npos);
    }
}

// Cut at any of its writes, the copy of the floppy's players over the club
// file leaves the club file as it was or wholly copied, and the next
// start-up says which copy it put back.
TEST_F(Sections, ACutCopyOfTheFloppysPlayersLeavesTheClubFileWholeOrAsItWas)
{
    writecuts::Operation copy;
    copy.prepare = [] {
        resetSession();
        useClub();
        std::string club;
        for (int i = 1; i <= 12; ++i) {
            std::string name = "AUTRE" + std::to_string(i);
            club += name + std::string(32 - name.size(), ' ');
        }
        writeRaw("fil.123", club);
        openPlayerFile();
        std::filesystem::create_directory("a");
        writeRaw("a/fil.123", playerFile());
    };
    copy.run = [] {
        script().clear();
        script().press(ui::answer::Yes); // REMPLACER LE FICHIER DES JOUEURS DU PC ...
        principal::CopyReport report;
        principal::playersFromFloppy(report);
    };
    copy.restart = cutrecovery::restart;
    copy.cutMessage = "LE REMPLACEMENT DU FICHIER DES JOUEURS PAR CELUI DE LA DISQUETTE A ETE INTERROMPU : "
                      "LES FICHIERS SONT REMIS COMME AVANT";
    EXPECT_GT(writecuts::checkEveryCut(copy), 10u);
}

// Cut at any of its writes, by a kill, a full disk or a disk made read-only,
// the import of a section leaves its scores and registrations both as they
// were or both imported, and the next start-up says which import it put back.
TEST_F(Sections, ACutImportLeavesTheSectionWholeOrAsItWas)
{
    ASSERT_EQ(exportThreeSections(), "ENLEVEZ LA DISQUETTE ET APPUYEZ SUR ENTREE\n");
    const std::string stream = readRaw("a/#10703A");
    platform::files::fileTable().closeAll();
    writecuts::Operation import;
    import.prepare = [&stream] { resetSession();
    useClub();
    writeRaw("fil.123", playerFile());
    openPlayerFile();
    std::filesystem::create_directory("a");
    writeRaw("a/#10703A", stream);
    state::fusion.nbsections = 1;
};
import.run = [] { script().clear();
(void)importFromFloppy();
}
;
import.restart = cutrecovery::restart;
// The menu around the import notes the session in the options file, and
// the player files are loaded again after it, each file on its own.
import.aside = {"options.123", "fil.123", "add.123", "telport123"};
import.cutMessage = "L'IMPORT DE LA SECTION 1 DE LA SEANCE DU 07/03/2004 A ETE INTERROMPU : "
                    "LES FICHIERS SONT REMIS COMME AVANT";
EXPECT_GT(writecuts::checkEveryCut(import), 10u);
}
