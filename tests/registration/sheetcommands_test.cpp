#include "registration/marathon.h"

#include "core/reports/reportfailure.h"
#include "core/session/allornothing.h"
#include "core/session/registrationfiles.h"
#include "tests/registration/sheettesting.h"
#include "tests/support/cutrecovery.h"
#include "tests/support/writecuts.h"
#include "platform/files/writefault.h"

#include "platform/basic/clock.h"
#include "platform/basic/cp1252literal.h"
#include "platform/files/writefault.h"
#include "platform/ui/messagebox.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace ui = platform::ui;
namespace key = platform::ui::key;
using namespace platform::basic::literals;

namespace {

constexpr int alt = ui::shift::Alt;

// The sheet's commands over the fixture's session files.
class SheetCommands : public SheetFixture
{
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        entrees::entryPoints().choixdate = [] {};
    }
    void TearDown() override
    {
        platform::basic::installClock(nullptr);
        SheetFixture::TearDown();
    }

    // Two sections of 12 players each (101.. in section 2) and the sheet
    // unloaded, as a run cut short may have left it loaded.
    void startTwoSections()
    {
        if (sheet().isLoaded()) {
            sheet().unload();
        }
        resetSheet();
        entrees::entryPoints().choixdate = [] {};
        saveSection(1, 12, 1);
        saveSection(2, 12, 101);
    }

    // Runs the sheet's steps with every failure the program tells kept
    // quiet, as a run cut short tells them.
    static void runQuietSheet(const std::function<void(ui::Script&)>& steps)
    {
        script().clear();
        divers::setFailureHandler([](const std::string&) {});
        runSheet(steps);
        divers::setFailureHandler(nullptr);
    }

    // Saves players from..from + count - 1 into slots 1.. of section s, round.
    static void saveSection(int s, int count, int from, int round = 0)
    {
        state::Registrations& r = state::tableinscrits;
        r.inscrits.redim(1000);
        for (int i = 1; i <= count; ++i) {
            r.inscrits(i) = from + i - 1;
        }
        const int keptRound = r.tourmarathon;
        r.tourmarathon = round;
        state::definitionsection.section = std::to_string(s);
        ASSERT_TRUE(lesfichiers::sauveinscrits().ok());
        r.tourmarathon = keptRound;
        r.tour = lesfichiers::roundText(keptRound);
        r.inscrits.redim(1000);
        state::definitionsection.section = "1";
    }

    // The players registered in section s, round, slot order.
    static std::vector<int> loadSection(int s, int round = 0)
    {
        state::Registrations& r = state::tableinscrits;
        const int keptRound = r.tourmarathon;
        const std::string kept = state::definitionsection.section;
        r.tour = lesfichiers::roundText(round);
        state::definitionsection.section = std::to_string(s);
        lesfichiers::chargeinscrits();
        std::vector<int> players;
        for (int i = 1; i <= 104; ++i) {
            players.push_back(r.inscrits(i));
        }
        while (!players.empty() && players.back() == 0) {
            players.pop_back();
        }
        r.tour = lesfichiers::roundText(keptRound);
        state::definitionsection.section = kept;
        return players;
    }

    static std::vector<int> range(int from, int count)
    {
        std::vector<int> players;
        for (int i = 0; i < count; ++i) {
            players.push_back(from + i);
        }
        return players;
    }

    static bool fileExists(const std::string& base)
    {
        return std::filesystem::exists(lesfichiers::sessionFileName(base, state::seance.numseance));
    }

    platform::basic::ManualClock clock;
};

TEST_F(SheetCommands, RoundKeysMoveBetweenTheRounds)
{
    struct Case
    {
        const char* name;
        int round;
        int code;
        int roundAfter;
        int firstPlayer; // the registrations then shown
    };
    saveSection(1, 4, 11);
    saveSection(1, 4, 21, 2);
    saveSection(1, 4, 41, 4);
    const Case cases[] = {
        {"Alt+T from round 4 goes back to the registrations without round", 4, 'T', 0, 11},
        {"Alt+T from round 0 goes to round 1", 0, 'T', 1, 0},
        {"Alt+M during round 2 builds nothing", 2, 'M', 2, 21},
        {"Alt+D returns to round 0", 2, 'D', 0, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state::tableinscrits.tourmarathon = c.round;
        state::tableinscrits.tour = lesfichiers::roundText(c.round);
        int round = -1;
        int first = -1;
        runSheet([&](ui::Script& s) {
            s.key(c.code, alt);
            at([&] {
                round = state::tableinscrits.tourmarathon;
                first = inscrit(1);
            });
        });
        EXPECT_EQ(round, c.roundAfter);
        EXPECT_EQ(first, c.firstPlayer);
    }
    EXPECT_FALSE(fileExists("INS31"));
    EXPECT_EQ(loadSection(1, 2), range(21, 4)); // round 2 saved as it was
}

TEST_F(SheetCommands, TodayTakesTheEveningFromSevenOClock)
{
    platform::basic::installClock(&clock);
    struct Case
    {
        const char* name;
        platform::basic::DateTime now;
        int slot;
    };
    const Case cases[] = {
        {"18:59 is the afternoon", {2024, 3, 14, 18, 59, 59, 0}, 7},
        {"19:00 is the evening", {2024, 3, 14, 19, 0, 0, 0}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.set(c.now);
        runSheet([](ui::Script& s) { s.key('J', alt); });
        EXPECT_EQ(state::datesseance.dateseance, "14/03/2024");
        EXPECT_EQ(state::seance.numseance, c.slot);
        EXPECT_EQ(options::readText(options::field::dateseance), "14/03/2024");
        EXPECT_EQ(options::readInt(options::field::numseance), c.slot);
    }
}

TEST_F(SheetCommands, TodayKeepsWhatWasTypedForTheOtherDate)
{
    platform::basic::installClock(&clock);
    clock.set({2024, 3, 14, 15, 0, 0, 0});
    runSheet([](ui::Script& s) {
        s.type("5");
        s.key(key::Enter);
        s.key('J', alt);
    });
    state::datesseance.dateseance = "12/03/2024";
    divers::calculdate();
    EXPECT_EQ(loadSection(1), std::vector<int>{5});
}

TEST_F(SheetCommands, SwappingSectionsExchangesThem)
{
    struct Case
    {
        const char* name;
        int onScreen; // players of section 1
        int inOther;  // players of section 3
        const char* answer;
        std::vector<int> section1;
        std::vector<int> section3;
        int shown; // the section then on the sheet
    };
    const Case cases[] = {
        {"10 pairs and an empty section", 20, 0, "3", {}, range(1, 20), 3},
        {"an empty section and 10 pairs", 0, 20, "3", range(101, 20), {}, 3},
        {"both full", 8, 12, "3", range(101, 12), range(1, 8), 3},
        {"with itself nothing changes", 20, 12, "1", range(1, 20), range(101, 12), 1},
        {"a section that does not exist", 20, 12, "9", range(1, 20), range(101, 12), 1},
        {"Cancel", 20, 12, "", range(1, 20), range(101, 12), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.onScreen > 0) {
            saveSection(1, c.onScreen, 1);
        }
        if (c.inOther > 0) {
            saveSection(3, c.inOther, 101);
        }
        int shown = 0;
        int first = -1;
        runSheet([&](ui::Script& s) {
            s.key('I', alt);
            if (*c.answer) {
                s.answer(c.answer);
            } else {
                s.press(ui::answer::Cancel);
            }
            at([&] {
                shown = state::tournoi.sectioninscription;
                first = inscrit(1);
            });
        });
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(first, c.onScreen > 0 ? 1 : 0);
        EXPECT_EQ(loadSection(1), c.section1);
        EXPECT_EQ(loadSection(3), c.section3);
        // The slot beyond the maximum of sections is never used.
        EXPECT_FALSE(fileExists("INS6"));
        freshFolder();
        entrees::entryPoints().choixdate = [] {};
    }
}

TEST_F(SheetCommands, DeletingASectionAsksFirst)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        saveSection(1, 6, 1);
        std::string asked;
        runSheet([&](ui::Script& s) {
            s.key('Y', alt);
            at([&] { asked = ui::topForm() ? ui::topForm()->dialogText() : ""; });
            s.press(yes ? ui::answer::Yes : ui::answer::No);
        });
        EXPECT_EQ(asked.rfind("SUPPRESSION DE LA SECTION  1", 0), 0u) << asked;
        EXPECT_EQ(loadSection(1), yes ? std::vector<int>{} : range(1, 6));
    }
}

// A section's file that refuses the write of a command (its deletion, or
// the balancing that rewrites it) on a full disk or a disk made read-only:
// the box says so with the French reason and the file's name. The
// balancing keeps copies first: a disk that refuses them leaves it not
// made; one that takes them and refuses the section's new file puts the
// files back.
TEST_F(SheetCommands, ASectionsFileThatRefusesACommandIsToldInFrench)
{
    namespace files = platform::files;
    struct Case
    {
        const char* name;
        int command; // with Alt
        int go;      // the answer to its first box
        const char* title;
        std::function<void()> arm;
        const char* reason;
    };
    const auto from = [](files::WriteFault fault) { return [fault] { files::armWriteFault(1, fault); }; };
    const char* const notMade
        = "L'EQUILIBRAGE DES SECTIONS DE LA SEANCE DU 12/03/2024 N'A PAS ETE FAIT : LES FICHIERS SONT COMME AVANT";
    const Case cases[] = {
        {"deletion, disk full", 'Y', ui::answer::Yes, "SUPPRESSION DE LA SECTION IMPOSSIBLE",
         from(files::WriteFault::DiskFull), "DISQUE PLEIN : INS1"},
        {"deletion, read-only", 'Y', ui::answer::Yes, "SUPPRESSION DE LA SECTION IMPOSSIBLE",
         from(files::WriteFault::ReadOnly), "FICHIER EN LECTURE SEULE : INS1"},
        {"balancing, disk full", 'R', ui::answer::Ok, notMade, from(files::WriteFault::DiskFull), "DISQUE PLEIN : "},
        {"balancing, read-only", 'R', ui::answer::Ok, notMade, from(files::WriteFault::ReadOnly),
         "FICHIER EN LECTURE SEULE : "},
        {"balancing, disk full for the section's new file", 'R', ui::answer::Ok,
         "L'EQUILIBRAGE DES SECTIONS DE LA SEANCE DU 12/03/2024 A ETE INTERROMPU : LES FICHIERS SONT REMIS COMME AVANT",
         [] { files::limitNewFiles(2); }, "DISQUE PLEIN : INS1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saveSection(1, 6, 1); // three pairs: balanced into section 1 alone
        std::string told;
        runSheet([&](ui::Script& s) {
            s.key(c.command, alt);
            // The sheet is saved first; the command's own write meets the fault.
            at(c.arm);
            s.press(c.go);
            at([&] { told = ui::topForm() ? ui::topForm()->dialogText() : ""; });
            s.press(ui::answer::Ok);
            at([] {
                files::disarmWriteFault();
                files::limitNewFiles(-1);
            });
        });
        files::disarmWriteFault();
        files::limitNewFiles(-1);
        EXPECT_EQ(told.rfind(c.title, 0), 0u) << told;
        EXPECT_NE(told.find(c.reason), std::string::npos) << told;
        for (const char* english : {"space", "Read-only", "file system"})
            EXPECT_EQ(told.find(english), std::string::npos) << told;
        EXPECT_FALSE(std::filesystem::exists(".journal"));
    }
}

TEST_F(SheetCommands, AClickOnTheTableListGoesToThatTableAndLine)
{
    struct Case
    {
        const char* name;
        double x;
        double y;
        int table;
        int box;
    };
    const Case cases[] = {
        {"North-South of table 7", 265, 12.1 + 9 * 7, 7, 0},
        {"East-West of table 7", 280, 12.1 + 9 * 7, 7, 6},
        {"a little above still rounds to table 7", 265, 12.1 + 9 * 7 - 4, 7, 0},
        {"the last table of the list", 280, 12.1 + 9 * 22, 22, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int table = 0;
        int box = -1;
        runSheet([&](ui::Script& s) {
            s.click(c.x, c.y);
            at([&] {
                table = sheet().currentTable();
                box = sheet().currentBox();
            });
        });
        EXPECT_EQ(table, c.table);
        EXPECT_EQ(box, c.box);
    }
}

TEST_F(SheetCommands, TheMultiSessionNumberShowsInTheTitle)
{
    // Session 3 stored first, then F2 once more.
    struct Case
    {
        const char* name;
        const char* answer;
        std::string shown; // empty: no session number shown
        bool refused;
    };
    const Case cases[] = {
        {"another session number", "5", "Séance N°5"_cp1252, false},
        {"0 cancels", "0", "", false},
        {"too large: refused, 3 kept", "70000", "Séance N°3"_cp1252, true},
        {"negative: refused, 3 kept", "-4", "Séance N°3"_cp1252, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        runSheet([&](ui::Script& s) {
            s.key(key::F1 + 1);
            s.answer("3");
            s.key(key::F1 + 1);
            s.answer(c.answer);
            if (c.refused) {
                s.press(ui::answer::Ok);
            }
            at([&] { lines = sheet().snapshotLines(); });
        });
        std::string title;
        for (const std::string& line : lines) {
            if (line.find("Séance N°"_cp1252) != std::string::npos) {
                title = line;
            }
        }
        if (c.shown.empty()) {
            EXPECT_EQ(title, "");
        } else {
            EXPECT_NE(title.find(c.shown), std::string::npos) << title;
        }
    }
}

TEST_F(SheetCommands, AltMBuildsTheMarathonAndShowsRoundOneOfSectionOne)
{
    saveSection(1, 12, 1);
    saveSection(2, 12, 101);
    int round = -1;
    int section = -1;
    int first = -1;
    runSheet([&](ui::Script& s) {
        s.type("+"); // section 2: a marathon of two sections
        s.key('M', alt);
        at([&] {
            round = state::tableinscrits.tourmarathon;
            section = state::tournoi.sectioninscription;
            first = inscrit(1);
        });
    });
    EXPECT_EQ(round, 1);
    EXPECT_EQ(section, 1);
    EXPECT_EQ(first, 1);
    // Round 2 of section 2: the East-West pairs of section 2 at North-South,
    // those of section 1 at East-West.
    EXPECT_EQ(loadSection(2, 2), (std::vector<int>{103, 104, 3, 4, 107, 108, 7, 8, 111, 112, 11, 12}));
    EXPECT_EQ(loadSection(1, 3), (std::vector<int>{1, 2, 103, 104, 5, 6, 107, 108, 9, 10, 111, 112}));
}

TEST_F(SheetCommands, AMarathonFromSectionFourWritesRoundOneOnly)
{
    saveSection(1, 8, 1);
    saveSection(2, 8, 101);
    state::definitionsection.section = "4";
    inscriptionm::creemarathon();
    EXPECT_EQ(loadSection(1, 1), range(1, 8));
    EXPECT_EQ(loadSection(2, 1), range(101, 8));
    for (const char* base : {"INS14", "INS21", "INS22", "INS31", "INS32"}) {
        EXPECT_FALSE(fileExists(base)) << base;
    }
}

// Cut at any write of Alt+M on the sheet, by a kill, a full disk or a disk
// made read-only, the making of a marathon leaves the sheet's file and every
// round written or none, and the next start-up says which it put back.
TEST_F(SheetCommands, ACutMarathonLeavesEveryRoundOrNone)
{
    writecuts::Operation marathon;
    marathon.prepare = [this] {
        startTwoSections();
        // The sheet on round 0 of section 2 (a marathon of two sections),
        // as the previous run did not leave it.
        state::tableinscrits.tourmarathon = 0;
        state::tableinscrits.tour.clear();
        state::definitionsection.section = "2";
        state::tournoi.sectioninscription = 2;
    };
    marathon.restart = cutrecovery::restart;
    // The sheet notes its date and slot there on leaving, one field at a time.
    marathon.aside = {"options.007"};
    marathon.cutMessage = "LE PASSAGE EN MARATHON DE LA SEANCE DU 12/03/2024 A ETE INTERROMPU : "
                          "LES FICHIERS SONT REMIS COMME AVANT";
    // From the sheet as saved, and with a player typed and not yet saved:
    // the sheet's own file is written inside the marathon's journal.
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "a player typed, not saved" : "the sheet saved");
        // The player typed stays on the sheet when the marathon is not
        // made, and is saved on leaving it.
        marathon.savedWhenNotMade = typed ? std::set<std::string>{"INS203"} : std::set<std::string>{};
        marathon.run = [typed] {
            script().clear();
            divers::setFailureHandler([](const std::string&) {});
            runSheet([typed](ui::Script& s) {
                if (typed) {
                    s.type("5");
                    s.key(key::Enter);
                }
                s.key('M', alt);
            });
            divers::setFailureHandler(nullptr);
        };
        EXPECT_GT(writecuts::checkEveryCut(marathon), 10u);
    }
}

// A player typed on the sheet and Alt+M pressed at once, without leaving
// the section: every round of the marathon holds him.
TEST_F(SheetCommands, APlayerTypedJustBeforeTheMarathonIsInEveryRound)
{
    saveSection(1, 12, 1);
    saveSection(2, 12, 101);
    runSheet([](ui::Script& s) {
        s.type("+"); // section 2
        s.type("5");
        s.key(key::Enter);
        s.key('M', alt);
    });
    for (int round = 0; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        bool seated = false;
        for (int section = 1; section <= 2; ++section) {
            const std::vector<int> players = loadSection(section, round);
            seated = seated || std::find(players.begin(), players.end(), 5) != players.end();
        }
        EXPECT_TRUE(seated);
    }
}

// A marathon that could not be made (a full disk) leaves the sheet on what
// it showed, round 0 and its registrations, not on a round never written.
TEST_F(SheetCommands, AMarathonNotMadeLeavesTheSheetOnRoundZero)
{
    saveSection(1, 12, 1);
    saveSection(2, 12, 101);
    int round = -1;
    int section = -1;
    int first = -1;
    std::string told;
    divers::setFailureHandler([&told](const std::string& text) { told += text; });
    runSheet([&](ui::Script& s) {
        s.type("+");
        at([] { platform::files::armWriteFault(1, platform::files::WriteFault::DiskFull); });
        s.key('M', alt);
        at([&] {
            platform::files::disarmWriteFault();
            round = state::tableinscrits.tourmarathon;
            section = state::tournoi.sectioninscription;
            first = inscrit(1);
        });
    });
    divers::setFailureHandler(nullptr);
    EXPECT_NE(told.find("LE PASSAGE EN MARATHON DE LA SEANCE DU 12/03/2024 N'A PAS ETE FAIT"), std::string::npos)
        << told;
    EXPECT_EQ(round, 0);
    EXPECT_EQ(section, 2);
    EXPECT_EQ(first, 101);
    EXPECT_FALSE(fileExists("INS1103"));
}

// A fault met after the marathon's journal began: a full disk (room for
// its copy and its journal, none for a round's new file), or the journal's
// removal refused once the rounds were written. The failure is told in
// French, the files are put back, and the sheet stays on round 0 with its
// registrations.
TEST_F(SheetCommands, AFaultAfterTheMarathonsJournalBeganLeavesRoundZero)
{
    const std::string cut = "LE PASSAGE EN MARATHON DE LA SEANCE DU 12/03/2024 A ETE INTERROMPU : "
                            "LES FICHIERS SONT REMIS COMME AVANT";
    struct Fault
    {
        const char* name;
        std::function<void()> arm;
        std::vector<std::string> boxes; // told, one box each
    };
    const Fault faults[] = {
        {"disk full for a round's file", [] { platform::files::limitNewFiles(2); }, {"DISQUE PLEIN : INS", cut}},
        {"the journal's removal refused", [] { platform::files::failOneRemoval(".journal"); }, {cut}},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        startTwoSections();
        int round = -1;
        int first = -1;
        std::vector<std::string> boxes;
        runSheet([&](ui::Script& s) {
            s.type("+"); // section 2
            at(fault.arm);
            s.key('M', alt);
            for (std::size_t i = 0; i < fault.boxes.size(); ++i) {
                at([&] { boxes.push_back(ui::topForm() ? ui::topForm()->dialogText() : ""); });
                s.press(ui::answer::Ok);
            }
            at([&] {
                platform::files::limitNewFiles(-1);
                platform::files::failOneRemoval("");
                round = state::tableinscrits.tourmarathon;
                first = inscrit(1);
            });
        });
        platform::files::limitNewFiles(-1);
        platform::files::failOneRemoval("");
        ASSERT_EQ(boxes.size(), fault.boxes.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_NE(boxes[i].find(fault.boxes[i]), std::string::npos) << boxes[i];
            EXPECT_EQ(boxes[i].find("space"), std::string::npos) << boxes[i];
        }
        EXPECT_EQ(round, 0);
        EXPECT_EQ(first, 101);
        EXPECT_FALSE(fileExists("INS1103"));
        EXPECT_FALSE(std::filesystem::exists(".journal"));
    }
}

// Round 0 of a section: table t seats North 1000s + 4t - 3, South + 1, East
// + 2, West + 3, for tables 1..tables.
inscriptionm::MarathonSlots roundZero(int section, int tables)
{
    inscriptionm::MarathonSlots slots(125, 0);
    for (int i = 1; i <= 4 * tables; ++i) {
        slots[static_cast<std::size_t>(i)] = 1000 * section + i;
    }
    return slots;
}

// The North-South or East-West pair of table t as "section:table", "-" for
// none.
std::string pairAt(const inscriptionm::MarathonSlots& slots, int t, bool eastWest)
{
    const int first = slots[static_cast<std::size_t>(4 * t - 3 + (eastWest ? 2 : 0))];
    const int second = slots[static_cast<std::size_t>(4 * t - 2 + (eastWest ? 2 : 0))];
    if (first == 0) {
        return "-";
    }
    EXPECT_EQ(second, first + 1);
    const int seat = (first % 1000 - 1) % 4;
    return std::to_string(first / 1000) + (seat == 0 ? "NS" : "EW") + std::to_string((first % 1000 - 1) / 4 + 1);
}

TEST(Marathon, RoundsMoveWholeLines)
{
    struct Case
    {
        const char* name;
        int sections;
        int round;
        int section;
        std::vector<std::string> tables; // NS/EW of tables 1..3
    };
    const Case cases[] = {
        {"one section, round 2: tables 1 and 3 change sides", 1, 2, 1, {"1EW1/1NS1", "1NS2/1EW2", "1EW3/1NS3"}},
        {"one section, round 3: table 2 changes sides", 1, 3, 1, {"1NS1/1EW1", "1EW2/1NS2", "1NS3/1EW3"}},
        {"two sections, round 2, section 2", 2, 2, 2, {"2EW1/1EW1", "2EW2/1EW2", "2EW3/1EW3"}},
        {"two sections, round 3, section 1", 2, 3, 1, {"1NS1/2EW1", "1NS2/2EW2", "1NS3/2EW3"}},
        {"three sections, round 3, section 1", 3, 3, 1, {"2EW1/1NS1", "2EW2/1NS2", "2EW3/1NS3"}},
        {"three sections, round 3, section 3", 3, 3, 3, {"2NS1/3NS1", "2NS2/3NS2", "2NS3/3NS3"}},
    };
    const std::array<inscriptionm::MarathonSlots, 4> zero
        = {inscriptionm::MarathonSlots(125, 0), roundZero(1, 3), roundZero(2, 3), roundZero(3, 3)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> tables;
        for (const inscriptionm::MarathonRound& r : inscriptionm::marathonRounds(c.sections, zero)) {
            if (r.round == c.round && r.section == c.section) {
                for (int t = 1; t <= 3; ++t) {
                    tables.push_back(pairAt(r.slots, t, false) + "/" + pairAt(r.slots, t, true));
                }
            }
        }
        EXPECT_EQ(tables, c.tables);
    }
    EXPECT_TRUE(inscriptionm::marathonRounds(4, zero).empty());
}

TEST(Marathon, EveryLineOfRoundZeroPlaysOnceInEveryRound)
{
    const std::array<inscriptionm::MarathonSlots, 4> zero
        = {inscriptionm::MarathonSlots(125, 0), roundZero(1, 31), roundZero(2, 31), roundZero(3, 31)};
    for (int sections = 1; sections <= 3; ++sections) {
        for (int round = 2; round <= 3; ++round) {
            SCOPED_TRACE(std::to_string(sections) + " sections, round " + std::to_string(round));
            std::vector<int> seated;
            for (const inscriptionm::MarathonRound& r : inscriptionm::marathonRounds(sections, zero)) {
                if (r.round != round) {
                    continue;
                }
                EXPECT_EQ(pairAt(r.slots, 31, false), "-"); // table 31 is never carried
                EXPECT_EQ(pairAt(r.slots, 31, true), "-");
                for (int v : r.slots) {
                    if (v != 0) {
                        seated.push_back(v);
                    }
                }
            }
            std::sort(seated.begin(), seated.end());
            std::vector<int> expected;
            for (int s = 1; s <= sections; ++s) {
                for (int i = 1; i <= 120; ++i) {
                    expected.push_back(1000 * s + i);
                }
            }
            EXPECT_EQ(seated, expected);
        }
    }
}

} // namespace

namespace {

// The candidates listed while a name is typed: a click on a row picks it,
// the wheel moves the list by one name.
TEST_F(SheetCommands, TheMousePicksACandidateOfTheList)
{
    struct Case
    {
        const char* name;
        int wheel;
        double x;
        double y;
        int registered;
        const char* typed; // the name box after the click
    };
    // "DU" lists DUBOIS Louis (8), DUPONT Marc (1), DURAND Pierre (2), ...
    const Case cases[] = {
        {"the second row of the left column", 0, 50, 174 + 9 + 1, 1, "Mr DUPONT Marc"},
        {"the first row", 0, 50, 174 - 2, 8, "Mm DUBOIS Louis"},
        {"the wheel toward the director moves the list on", 1, 50, 174, 1, "Mr DUPONT Marc"},
        {"between two rows nothing is picked", 0, 50, 174 + 4.5, 0, "DU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string typed;
        runSheet([&](ui::Script& s) {
            s.type("DU");
            if (c.wheel != 0) {
                s.wheel(c.wheel);
            }
            s.click(c.x, c.y);
            at([&] { typed = sheet().boxText(0); });
            if (c.registered != 0) {
                s.key(key::Enter);
            }
        });
        EXPECT_EQ(typed, c.typed);
        EXPECT_EQ(inscrit(1), c.registered);
        freshFolder();
        entrees::entryPoints().choixdate = [] {};
    }
}

} // namespace

namespace {

TEST_F(SheetCommands, SwappingTakesThePlayersJustTyped)
{
    saveSection(3, 4, 101);
    runSheet([](ui::Script& s) {
        s.type("5");
        s.key(key::Enter);
        s.key('I', alt);
        s.answer("3");
    });
    EXPECT_EQ(loadSection(3), std::vector<int>{5});
    EXPECT_EQ(loadSection(1), range(101, 4));
}

TEST_F(SheetCommands, BalancingSavesTheSheetFirstAndShowsTheResult)
{
    saveSection(2, 4, 21);
    int first = -1;
    std::string told;
    runSheet([&](ui::Script& s) {
        s.type("5");
        s.key(key::Enter);
        s.type("6");
        s.key(key::Enter);
        s.key('R', alt);
        at([&] { told = ui::topForm() ? ui::topForm()->dialogText() : ""; });
        s.press(ui::answer::Ok);
        at([&] { first = inscrit(1); });
    });
    // Three pairs: 5-6 and the two of section 2, all now in section 1.
    EXPECT_NE(told.find("Nb de table section 1 =  1.5"), std::string::npos) << told;
    std::vector<int> seated = loadSection(1);
    seated.erase(std::remove(seated.begin(), seated.end(), 0), seated.end());
    std::sort(seated.begin(), seated.end());
    EXPECT_EQ(seated, (std::vector<int>{5, 6, 21, 22, 23, 24}));
    EXPECT_TRUE(loadSection(2).empty());
    EXPECT_NE(first, -1);
    EXPECT_NE(first, 0); // the sheet shows the balanced section
}

// Cut at any write of Alt+I, by a kill, a full disk or a disk made
// read-only, the swap leaves both sections exchanged or neither: never the
// evening's registrations in both sections, or in none. The next start-up
// says which operation it put back.
TEST_F(SheetCommands, ACutSwapLeavesBothSectionsOrNeither)
{
    writecuts::Operation swap;
    swap.prepare = [this] { startTwoSections(); };
    swap.restart = cutrecovery::restart;
    swap.cutMessage = "L'INVERSION DES SECTIONS 1 ET 2 DE LA SEANCE DU 12/03/2024 A ETE INTERROMPU : "
                      "LES FICHIERS SONT REMIS COMME AVANT";
    // From the sheet as saved, and with a player typed and not yet saved,
    // who stays on the sheet when the swap is not made and is saved on
    // leaving it.
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "a player typed, not saved" : "the sheet saved");
        swap.savedWhenNotMade = typed ? std::set<std::string>{"INS103"} : std::set<std::string>{};
        swap.run = [typed] {
            runQuietSheet([typed](ui::Script& s) {
                if (typed) {
                    s.type("5");
                    s.key(key::Enter);
                }
                s.key('I', alt);
                s.answer("2");
            });
        };
        EXPECT_GT(writecuts::checkEveryCut(swap), 4u);
    }
}

// A swap that could not begin (a full disk for its copies) is told, and
// leaves the sheet on its section with the player typed, saved on leaving.
TEST_F(SheetCommands, ASwapNotMadeLeavesTheSheetAsTyped)
{
    saveSection(1, 12, 1);
    saveSection(2, 12, 101);
    int section = -1;
    int first = -1;
    std::string told;
    divers::setFailureHandler([&told](const std::string& text) { told += text; });
    runSheet([&](ui::Script& s) {
        s.type("50");
        s.key(key::Enter);
        at([] { platform::files::armWriteFault(1, platform::files::WriteFault::DiskFull); });
        s.key('I', alt);
        s.answer("2");
        at([&] {
            platform::files::disarmWriteFault();
            section = state::tournoi.sectioninscription;
            first = inscrit(1);
        });
    });
    divers::setFailureHandler(nullptr);
    EXPECT_NE(told.find("L'INVERSION DES SECTIONS 1 ET 2 DE LA SEANCE DU 12/03/2024 N'A PAS ETE FAIT"),
              std::string::npos)
        << told;
    EXPECT_EQ(section, 1);
    EXPECT_EQ(first, 50);
    std::vector<int> typed = range(1, 12);
    typed[0] = 50;
    EXPECT_EQ(loadSection(1), typed);
    EXPECT_EQ(loadSection(2), range(101, 12));
}

// The same for Alt+R over two sections of six pairs: the pairs of section
// 2 move into section 1 and section 2 is emptied, both or neither.
TEST_F(SheetCommands, ACutBalancingLeavesEveryPairInOneSection)
{
    writecuts::Operation balancing;
    balancing.prepare = [this] { startTwoSections(); };
    balancing.run = [] {
        runQuietSheet([](ui::Script& s) {
            s.key('R', alt);
            s.press(ui::answer::Ok); // the tables of each section
        });
    };
    balancing.restart = cutrecovery::restart;
    balancing.cutMessage = "L'EQUILIBRAGE DES SECTIONS DE LA SEANCE DU 12/03/2024 A ETE INTERROMPU : "
                           "LES FICHIERS SONT REMIS COMME AVANT";
    EXPECT_GT(writecuts::checkEveryCut(balancing), 4u);
}

// The sheet's own save, cut at any write: the section's file holds the
// registrations as they were or as typed, never one player of a pair
// without the other, nor a cell half reset. It journals nothing: a
// refused removal of a journal leaves the save made.
TEST_F(SheetCommands, ACutSaveLeavesTheSectionWhole)
{
    struct Row
    {
        const char* name;
        std::function<void(ui::Script&)> steps;
    };
    const Row rows[] = {
        {"a pair typed over the first pair",
         [](ui::Script& s) {
             s.type("5");
             s.key(key::Enter);
             s.type("6");
             s.key(key::Enter);
         }},
        {"the last pair taken out",
         [](ui::Script& s) {
             s.key(key::Delete);
             s.key(key::Down);
             s.key(key::Delete);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writecuts::Operation save;
        save.prepare = [this] {
            startTwoSections();
            saveSection(1, 2, 1); // one pair
        };
        save.run = [&row] { runQuietSheet(row.steps); };
        save.restart = cutrecovery::restart;
        save.savedWhenNotMade = {"INS103"};
        EXPECT_GT(writecuts::checkEveryCut(save), 1u);
    }
}

// The sheet left on another session than the options file notes (F6 then
// Echap), or moved to today's with Alt+J: the date and the slot noted,
// and the registrations saved under them, go as one. A cut never leaves
// the date of one session beside the slot of another.
TEST_F(SheetCommands, ACutSaveOnAnotherSessionKeepsTheOptionsAndTheSectionTogether)
{
    platform::basic::installClock(&clock);
    struct Row
    {
        const char* name;
        std::function<void(ui::Script&)> steps;
        // Alt+J's sheet saves on leaving what its cancelled note left.
        std::set<std::string> savedWhenNotMade;
    };
    const Row rows[] = {
        {"a player typed, then F6 to Thursday evening",
         [](ui::Script& s) {
             s.type("5");
             s.key(key::Enter);
             s.key(key::F1 + 5);
         },
         {}},
        {"Alt+J on Thursday afternoon", [](ui::Script& s) { s.key('J', alt); }, {"options.007"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writecuts::Operation save;
        save.prepare = [this] {
            startTwoSections();
            clock.set({2024, 3, 14, 15, 0, 0, 0});
            entrees::entryPoints().choixdate = [] {
                state::datesseance.dateseance = "14/03/2024";
                divers::calculdate();
                state::seance.numseance = 8;
            };
        };
        save.run = [&row] { runQuietSheet(row.steps); };
        save.restart = cutrecovery::restart;
        save.savedWhenNotMade = row.savedWhenNotMade;
        save.cutMessage = "L'ENREGISTREMENT DES INSCRIPTIONS DE LA SEANCE DU 14/03/2024 A ETE INTERROMPU : "
                          "LES FICHIERS SONT REMIS COMME AVANT";
        EXPECT_GT(writecuts::checkEveryCut(save), 1u);
    }
}

} // namespace

// Leaving the sheet notes the session's date and slot in the options file,
// after saving the section: a file that refuses them (the disk made
// read-only from those writes on) is told as the start-up tells it.
TEST_F(SheetCommands, LeavingTellsADateTheOptionsFileRefuses)
{
    namespace files = platform::files;
    std::vector<std::string> told;
    divers::setFailureHandler([&told](const std::string& text) { told.push_back(text); });
    runSheet([](ui::Script& s) {
        s.type("5");
        s.key(key::Enter);
    });
    // The changes leaving makes: the section's, then the two options fields.
    runSheet([](ui::Script& s) { s.call([] { files::countChanges(); }); });
    const std::uint64_t changes = files::changesCounted();
    ASSERT_GE(changes, 2u);
    ASSERT_TRUE(told.empty());
    runSheet([changes](ui::Script& s) {
        s.call([changes] { files::armWriteFault(changes - 1, files::WriteFault::ReadOnly); });
    });
    files::disarmWriteFault();
    divers::setFailureHandler(nullptr);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].substr(0, told[0].find('\n')), "LES OPTIONS N'ONT PAS PU ETRE ENREGISTREES");
    EXPECT_EQ(loadSection(1), std::vector<int>{5}) << "the section is saved before";
}
