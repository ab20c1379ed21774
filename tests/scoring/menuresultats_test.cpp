#include "scoring/menu/menuresultats.h"

#include "scoring/compute/ranking.h"
#include "scoring/output/rankingexport.h"

#include "core/players/clubfile.h"
#include "core/players/playerstate.h"
#include "core/players/recordstore.h"
#include "core/prompt/genemenu.h"
#include "core/scores/impscale.h"
#include "core/reports/reportfailure.h"
#include "core/session/allornothing.h"
#include "core/session/sessioncells.h"
#include "shell/startup.h"

#include "platform/print/printer.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/script.h"

#include "tests/scoring/storedsession.h"
#include "tests/support/playerrecords.h"
#include "tests/support/rankinglines.h"
#include "tests/support/cutrecovery.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/writecuts.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace ui = platform::ui;
namespace key = platform::ui::key;

namespace {

std::vector<std::string> expectedRanking(const std::string& relative)
{
    return rankinglines::expected(relative);
}

std::vector<std::string> spoolRanking(const std::vector<std::string>& expected)
{
    return rankinglines::ofSpool("AFFICH", expected);
}

class ResultsMenu : public StoredSession
{
protected:
    void SetUp() override
    {
        StoredSession::SetUp();
        prepareMenu();
    }

    static void prepareMenu()
    {
        divers::setupImpScale();
        state::fichierjoueurs.nbjoueurs = 100;
        principal::installPlayerLookup([](int) { return principal::PlayerInfo{}; });
    }

    static ui::Script& script() { return ui::script(); }
    static void check(std::function<void()> test) { script().call(std::move(test)); }
    static void moveTo(int from, int to)
    {
        for (; from < to; ++from) {
            script().key(key::Down);
        }
        for (; from > to; --from) {
            script().key(key::Up);
        }
    }
    // Line 2 "E": the ranking in the viewer, which Echap closes.
    static void showResults()
    {
        script().type("E");
        script().key(key::Escape);
    }
    // Echap leaves the menu; runs it from section 1.
    static void run(int nbsections = 1)
    {
        script().key(key::Escape);
        state::definitionsection.section = "1";
        state::fusion.numsection = 1;
        state::fusion.nbsections = nbsections;
        principal::menuresultats();
    }
    static void storeMitchell(const std::string& section, const std::string& scores)
    {
        storeSection({section, " ", 6, 3, 1}, fixtureScores(scores));
    }
    // Two sections of 12 registered players, the first computed alone and
    // recorded.
    static void twoSectionsWithTheFirstRecorded()
    {
        resetSession();
        prepareMenu();
        storeMitchell("1", "scoring/mitchell3played/scores.txt");
        registerPlayers("1", {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22});
        storeMitchell("2", "scoring/mitchell3played/scores.txt");
        registerPlayers("2", {31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42});
        script().clear();
        showResults();
        run();
    }
    // Section 2 computed alone, ranked and recorded beside section 1.
    static void recordSecondSectionAlone()
    {
        showResults();
        script().key(key::Escape);
        state::definitionsection.section = "2";
        state::fusion.numsection = 2;
        state::fusion.nbsections = 1;
        principal::menuresultats();
    }
};

} // namespace

TEST_F(ResultsMenu, ShowsTheHandComputedRankingAndRecordsTheSession)
{
    storeMitchell("1", "scoring/mitchell3played/scores.txt");
    showResults();
    run();
    const std::vector<std::string> expected = expectedRanking("scoring/mitchell3played/ranking.txt");
    EXPECT_EQ(spoolRanking(expected), expected);
    EXPECT_EQ(state::spool.calculfait, 1);
    EXPECT_EQ(state::demarrage.transfertprevu, 1);
    // The challenge rows and the expert points of the session are written.
    EXPECT_EQ(readRaw("XCH13").substr(static_cast<std::size_t>(state::datesseance.posseance) - 1, 4), "OKOK");
    EXPECT_TRUE(std::filesystem::exists("EXPE13"));
}

TEST_F(ResultsMenu, RanksEveryKindOfSession)
{
    struct Row
    {
        const char* name;
        std::function<void()> store;
        std::function<void()> choose; // keys typed from line 2, ending back on line 2
        int nbsections;
        const char* expected;
    };
    const Row rows[] = {
        {"two merged sections",
         [] {
             storeMitchell("1", "scoring/mitchell3played/scores.txt");
             storeMitchell("2", "scoring/merged2/scores2.txt");
         },
         [] {}, 2, "scoring/merged2/ranking.txt"},
        {"one of two sections alone",
         [] {
             storeMitchell("1", "scoring/mitchell3played/scores.txt");
             storeMitchell("2", "scoring/merged2/scores2.txt");
         },
         [] {
             moveTo(2, 1);
             script().type("1S");
             moveTo(1, 2);
         },
         2, "scoring/mitchell3played/ranking.txt"},
        {"Howell section",
         [] {
             storeSection({"1", "H", 4, 3, 1}, fixtureScores("scoring/howell4/scores.txt"));
         },
         [] {}, 1, "scoring/howell4/ranking.txt"},
        {"two merged Howell sections",
         [] {
             storeSection({"1", "H", 4, 3, 1}, fixtureScores("scoring/howell4/scores.txt"));
             storeSection({"2", "H", 4, 3, 1}, fixtureScores("scoring/mergedhowell/scores2.txt"));
         },
         [] {}, 2, "scoring/mergedhowell/ranking.txt"},
        {"multidup", [] { storeMitchell("1", "scoring/mitchell3played/scores.txt"); },
         [] {
             moveTo(2, 6);
             script().type("M"); // the menu is built again on line 2
         },
         1, "scoring/multidup3/ranking.txt"},
        {"multidup with a relay set that one line plays",
         [] {
             storeSection({"1", " ", 5, 2, 4, 3}, fixtureScores("scoring/multiduprelay/scores1.txt"));
             storeSection({"2", " ", 4, 2, 4}, fixtureScores("scoring/multiduprelay/scores2.txt"));
         },
         [] {
             moveTo(2, 6);
             script().type("M");
         },
         2, "scoring/multiduprelay/ranking.txt"},
        {"banded handicap",
         [] {
             storeMitchell("1", "scoring/mitchell3played/scores.txt");
             std::vector<int> records(12);
             for (int i = 0; i < 12; ++i) {
                 records[static_cast<std::size_t>(i)] = i + 1;
             }
             registerPlayers("1", records);
         },
         [] {
             moveTo(2, 7);
             script().type("300");
             moveTo(7, 2);
         },
         1, "scoring/handicap3/ranking.txt"},
    };
    // Strength index of each club record: North-South pairs 1, 2, 3 add up
    // to 110, 110, 50; East-West pairs 1, 2, 3 to 90, 60, 119.
    const std::map<int, int> strengths = {{1, 55}, {2, 55}, {3, 45}, {4, 45},  {5, 55},  {6, 55},
                                          {7, 30}, {8, 30}, {9, 25}, {10, 25}, {11, 59}, {12, 60}};
    std::string image;
    for (const auto& [record, strength] : strengths) {
        image += testing_players::rec("JOUEUR " + std::to_string(record), "   NC  ", 8224, static_cast<char>(strength));
    }
    lesfichiers::MemoryRecordStore file(image);
    lesfichiers::useFichejoueur(&file);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove("AFFICH");
        state::reglagescalcul = state::ComputationSettings{};
        state::spool.calculfait = 0;
        row.store();
        row.choose();
        showResults();
        run(row.nbsections);
        std::vector<std::string> expected = expectedRanking(row.expected);
        std::vector<std::string> ranked = spoolRanking(expected);
        // Tied competitors come in the order the sort leaves them.
        std::sort(expected.begin(), expected.end());
        std::sort(ranked.begin(), ranked.end());
        EXPECT_EQ(ranked, expected);
        for (const char* name : {"RES113", "RES213", "INS113"}) {
            std::filesystem::remove(name);
        }
    }
    lesfichiers::useFichejoueur(nullptr);
}

TEST_F(ResultsMenu, ANegativeHandicapCoefficientIsRefused)
{
    storeMitchell("1", "scoring/mitchell3played/scores.txt");
    moveTo(2, 7);
    script().type("-10");
    script().key(key::Down);
    std::string told;
    check([&told] { told = ui::topForm() ? ui::topForm()->dialogText() : ""; });
    script().press(ui::answer::Ok);
    showResults();
    run();
    EXPECT_NE(told.find("COEFFICIENT DE HANDICAP NEGATIF"), std::string::npos) << told;
    EXPECT_EQ(state::reglagescalcul.coefhandicap, 0);
    // The ranking is the plain one.
    const std::vector<std::string> expected = expectedRanking("scoring/mitchell3played/ranking.txt");
    EXPECT_EQ(spoolRanking(expected), expected);
}

// Line 1 refuses an answer that names no section ("0", the first key of
// "05", "S" alone) by saying what is wrong with it; a section past the
// options' number keeps the maximum's message. The sections chosen before
// stay.
TEST_F(ResultsMenu, SectionsLineSaysWhatIsWrongWithTheAnswer)
{
    storeMitchell("1", "scoring/mitchell3played/scores.txt");
    struct Row
    {
        const char* typed;
        const char* told;
    };
    const Row rows[] = {
        {"0", "SECTION 0 : LES SECTIONS SONT NUMEROTEES DE 1 A 5"},
        {"S", "SECTION S : LES SECTIONS SONT NUMEROTEES DE 1 A 5"},
        {"9", "AU PLUS 5 SECTIONS : CHANGER LA LIGNE 14 DES OPTIONS GENERALES"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        state::fusion.maxsections = 5;
        moveTo(2, 1);
        script().type(row.typed);
        std::string told;
        check([&told] { told = ui::topForm() ? ui::topForm()->dialogText() : ""; });
        script().press(ui::answer::Ok);
        run();
        EXPECT_EQ(told.rfind(row.told, 0), 0u) << told;
        EXPECT_EQ(state::fusion.numsection, 1);
        EXPECT_EQ(state::fusion.nbsections, 1);
    }
}

// Sections chosen that the date does not hold: one section is named, also
// beside a recorded one; several on a date that holds none are told at once.
// Nothing is ranked or recorded.
TEST_F(ResultsMenu, SectionsNotOnTheDateAreToldAndNothingPrinted)
{
    struct Row
    {
        const char* name;
        bool sectionOneRecorded;
        const char* sections;
        const char* told;
    };
    // The folder keeps what a row stores: the date holds a section from the
    // row that records one on.
    const Row rows[] = {
        {"section 1 of a date without sections", false, "1S", "SECTION 1 NON ENREGISTREE LE 07/03/2004"},
        {"three sections of a date without sections", false, "3", "AUCUNE SECTION ENREGISTREE LE 07/03/2004"},
        {"section 2 beside a recorded section 1", true, "2S", "SECTION 2 NON ENREGISTREE LE 07/03/2004"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        resetSession();
        prepareMenu();
        script().clear();
        if (row.sectionOneRecorded) {
            storeMitchell("1", "scoring/mitchell3played/scores.txt");
            state::definitionsection.nbdonnes = 3;
        }
        moveTo(2, 1);
        script().type(row.sections);
        moveTo(1, 2);
        script().type("E");
        std::string told;
        check([&told] { told = ui::topForm()->dialogText(); });
        script().press(ui::answer::Ok);
        run();
        EXPECT_NE(told.find(row.told), std::string::npos) << told;
        EXPECT_FALSE(std::filesystem::exists("EXPE13"));
        EXPECT_EQ(state::spool.calculfait, 0);
    }
}

// The results line looks at the sections chosen on the sections line, not
// at the one the definition screen loaded (here a section without boards):
// each section that cannot be ranked is named, and a merge asking for more
// sections than are recorded names the missing ones before ranking the
// others, Non ranking nothing.
TEST_F(ResultsMenu, ResultsOfSectionsNotRecordedSayWhich)
{
    struct Row
    {
        const char* name;
        const char* sections;
        int answer;
        std::vector<std::string> told; // empty: ranked without a word
        bool recorded;
    };
    const Row rows[] = {
        {"a recorded section alone", "2S", ui::answer::Ok, {}, true},
        {"a section not recorded", "3S", ui::answer::Ok, {"SECTION 3 NON ENREGISTREE LE 07/03/2004"}, false},
        {"a merge of more, Non",
         "4",
         ui::answer::No,
         {"SECTION 3 NON ENREGISTREE LE 07/03/2004", "SECTION 4 NON ENREGISTREE LE 07/03/2004", "QUAND MEME"},
         false},
        {"a merge of more, Oui",
         "4",
         ui::answer::Yes,
         {"SECTION 3 NON ENREGISTREE LE 07/03/2004", "SECTION 4 NON ENREGISTREE LE 07/03/2004", "QUAND MEME"},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        resetSession();
        prepareMenu();
        script().clear();
        storeMitchell("1", "scoring/mitchell3played/scores.txt");
        storeMitchell("2", "scoring/merged2/scores2.txt");
        for (const char* name : {"EXPE13", "XCH13", "AFFICH"})
            std::filesystem::remove(name);
        state::definitionsection.nbdonnes = 0; // as the definition of an empty section leaves it
        moveTo(2, 1);
        script().type(row.sections);
        moveTo(1, 2);
        script().type("E");
        std::string told;
        if (!row.told.empty()) {
            check([&told] { told = ui::topForm()->dialogText(); });
            script().press(row.answer);
        }
        if (row.recorded)
            script().key(key::Escape); // the viewer
        script().key(key::Escape);
        state::definitionsection.section = "1";
        state::fusion.numsection = 1;
        state::fusion.nbsections = 1;
        principal::menuresultats();
        for (const std::string& text : row.told)
            EXPECT_NE(told.find(text), std::string::npos) << told;
        EXPECT_EQ(told.find("AUCUNE SECTION"), std::string::npos) << told;
        EXPECT_EQ(std::filesystem::exists("EXPE13"), row.recorded);
        EXPECT_EQ(std::filesystem::exists("AFFICH"), row.recorded);
    }
}

// A section recorded with a movement that plays a set past its boards (a
// 6-pair "M" Howell of 5 rounds: 24 boards and a 25th set, which F10 now
// refuses) is told at the results as F10 tells it, and ranked only when
// the director answers Oui.
TEST_F(ResultsMenu, ASectionPlayingPastItsBoardsIsToldBeforeRanking)
{
    for (const int answer : {ui::answer::No, ui::answer::Yes}) {
        SCOPED_TRACE(answer == ui::answer::Yes ? "Oui" : "Non");
        resetSession();
        prepareMenu();
        script().clear();
        storeSection({"1", "M", 6, 5, 1}, {});
        ASSERT_EQ(state::definitionsection.nbdonnes, 24);
        std::filesystem::remove("EXPE13");
        script().type("E");
        std::string told;
        check([&told] { told = ui::topForm()->dialogText(); });
        script().press(answer);
        if (answer == ui::answer::Yes)
            script().key(key::Escape); // the viewer
        run();
        EXPECT_NE(told.find("SECTION 1 : ETUI 25 AU-DELA DES 24 DONNES"), std::string::npos) << told;
        EXPECT_NE(told.find("QUAND MEME"), std::string::npos) << told;
        EXPECT_EQ(std::filesystem::exists("EXPE13"), answer == ui::answer::Yes);
    }
}

TEST_F(ResultsMenu, HowellMergedWithAMitchellIsRefusedAndNothingRecorded)
{
    const auto storeHowell = [](const std::string& section) {
        storeSection({section, "H", 4, 3, 1}, fixtureScores("scoring/howell4/scores.txt"));
    };
    struct Row
    {
        const char* name;
        std::function<void()> store;
    };
    const Row rows[] = {
        {"Howell second",
         [&] {
             storeMitchell("1", "scoring/mitchell3played/scores.txt");
             storeHowell("2");
         }},
        {"Howell first",
         [&] {
             storeHowell("1");
             storeMitchell("2", "scoring/merged2/scores2.txt");
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.store();
        state::spool.calculfait = 0;
        state::definitionsection.nbdonnes = 3;
        script().type("E");
        std::string told;
        check([&told] { told = ui::topForm()->dialogText(); });
        script().press(ui::answer::Ok);
        run(2);
        EXPECT_NE(told.find("CALCULER CES SECTIONS UNE PAR UNE"), std::string::npos) << told;
        EXPECT_FALSE(std::filesystem::exists("EXPE13"));
        EXPECT_FALSE(std::filesystem::exists("XCH13"));
        EXPECT_EQ(state::spool.calculfait, 0);
        for (const char* name : {"RES113", "RES213"})
            std::filesystem::remove(name);
    }
}

TEST_F(ResultsMenu, CumulationOfAFreshRunRanksEveryPairAndKeepsTheSession)
{
    // Three marathon rounds of the same six pairs in the same seats, each
    // ranked as mitchell3played: the cumulative average of each pair is its
    // percentage of every round. Round 3 is the current one.
    std::vector<int> records(12);
    for (int i = 0; i < 12; ++i)
        records[static_cast<std::size_t>(i)] = i + 1;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        state::tableinscrits.tourmarathon = round;
        state::tableinscrits.tour = std::to_string(round);
        storeMitchell("1", "scoring/mitchell3played/scores.txt");
        registerPlayers("1", records);
        state::spool.calculfait = 0;
        showResults();
        run();
        ASSERT_TRUE(std::filesystem::exists("MOYMA" + std::to_string(round)));
    }
    const std::string computedExpe = readRaw("EXPE13");
    const std::string computedXch = readRaw("XCH13");
    const std::vector<std::string> expected = {"1,58.33", "1,58.33", "3,50.00", "3,50.00", "5,41.66", "5,41.66"};

    // The same run asks for the cumulation: the reference the fresh run
    // must match.
    script().type("X");
    showResults();
    run();
    EXPECT_EQ(spoolRanking(expected), expected);
    const std::string cumulatedXch = readRaw("XCH13");

    // A new run of the program on round 3: the definition screen has
    // loaded the section, nothing else.
    std::filesystem::remove("AFFICH");
    writeRaw("EXPE13", computedExpe);
    writeRaw("XCH13", computedXch);
    state::fusion = {};
    state::tableresultats = {};
    state::tablerencontres = {};
    state::tableinscrits = {};
    state::tableinscrits.tourmarathon = 3;
    state::tableinscrits.tour = "3";
    state::reglagescalcul = {};
    state::spool.calculfait = 0;
    state::lignespoints = {};
    state::definitionsection = {};
    state::definitionsection.section = "1";
    lesfichiers::chargetournoi();
    script().type("X");
    showResults();
    run();
    EXPECT_EQ(spoolRanking(expected), expected);
    // The expert points stay those of round 3; the challenge rows hold the
    // cumulation, as in the run that computed round 3.
    EXPECT_TRUE(readRaw("EXPE13") == computedExpe) << "EXPE13 changed";
    EXPECT_TRUE(readRaw("XCH13") == cumulatedXch) << "XCH13 differs";
}

TEST_F(ResultsMenu, CumulationWithARoundOfAnotherDateIsToldAndRecordsNothing)
{
    // Round 2 of 07/03/2004 is computed; the MOYMA1 found was left by a
    // marathon of 13/02/2004.
    state::tableinscrits.tourmarathon = 2;
    state::tableinscrits.tour = "2";
    storeMitchell("1", "scoring/mitchell3played/scores.txt");
    showResults();
    run();
    writeRaw("MOYMA1",
             " 1\r\n13/02/2004\r\n 3\r\n 3\r\n"
             "58.33\r\n1\r\n0\r\n58.33\r\n3\r\n0\r\n50\r\n5\r\n0\r\n50\r\n7\r\n0\r\n"
             "41.66\r\n9\r\n0\r\n41.66\r\n11\r\n0\r\n");
    const std::string expe = readRaw("EXPE13");
    const std::string xch = readRaw("XCH13");
    std::filesystem::remove("AFFICH");
    script().type("X");
    script().type("E");
    std::string told;
    check([&told] { told = ui::topForm()->dialogText(); });
    script().press(ui::answer::Ok);
    run();
    EXPECT_NE(told.find("FICHIER DES MOYENNES MOYMA1 DU 13/02/2004 : AUTRE SEANCE, NON PRIS EN COMPTE"),
              std::string::npos)
        << told;
    EXPECT_FALSE(std::filesystem::exists("AFFICH"));
    EXPECT_TRUE(readRaw("EXPE13") == expe) << "EXPE13 changed";
    EXPECT_TRUE(readRaw("XCH13") == xch) << "XCH13 changed";
}

TEST_F(ResultsMenu, KeyAfterAPaperPrintoutActs)
{
    storeMitchell("1", "scoring/mitchell3played/scores.txt");
    struct Row
    {
        const char* name;
        const char* keys;   // on line 2, before the Echap that leaves
        int printouts;      // documents sent to the printer
        const char* shown;  // the screen on top after the keys
        std::size_t unused; // script steps left when the menu has gone
    };
    const Row rows[] = {
        {"EchapLeaves", "type I\nkey Esc\n", 1, "", 1},
        {"ThreePrintouts", "type I\ntype I\ntype I\n", 3, "genemenu", 0},
        {"ScreenAfterPaper", "type I\ntype E\n", 1, "scroll", 0},
    };
    const std::filesystem::path pdfFolder = std::filesystem::current_path() / "printed";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(pdfFolder);
        std::filesystem::create_directories(pdfFolder);
        platform::print::printer().setOutputPdf(pdfFolder.string());
        script().clear();
        ASSERT_TRUE(ui::parseScript(script(), row.keys).ok());
        std::string shown;
        if (*row.shown) {
            check([&shown] { shown = ui::topForm()->name(); });
        }
        if (std::string(row.shown) == "scroll") {
            script().key(key::Escape); // closes the viewer
        }
        run();
        const std::size_t unused = script().size();
        script().clear();
        platform::print::printer().setOutputMemoryOnly();
        const auto printed = std::distance(std::filesystem::directory_iterator(pdfFolder), {});
        EXPECT_EQ(printed, row.printouts);
        EXPECT_EQ(unused, row.unused);
        EXPECT_EQ(shown, row.shown);
    }
}

TEST_F(ResultsMenu, TransferWritesTheHtmlPageOfTheRanking)
{
    storeMitchell("1", "scoring/mitchell3played/scores.txt");
    ASSERT_TRUE(options::writeText(options::field::codeminitel, "A12").ok());
    moveTo(2, 5);
    script().type("R");
    script().press(ui::answer::Ok); // the sending, still to come
    run();
    const std::string page = readRaw("A12A07");
    ASSERT_FALSE(page.empty());
    EXPECT_NE(page.find("58.33"), std::string::npos);
    EXPECT_NE(page.find("41.66"), std::string::npos);
    EXPECT_NE(page.find("charset=windows-1252"), std::string::npos);
    // The ranking, licence, route-sheet and frequency files of the same
    // session, in ranking order (see tests/fixtures/scoring/mitchell3played).
    EXPECT_EQ(readRaw("A12A07.cla").substr(0, 9), "A12A07::\r");
    EXPECT_NE(readRaw("A12A07.cla").find(":3:58.33:100:1N01:1\r\n"), std::string::npos);
    EXPECT_NE(readRaw("A12A07.cla").find(":3:41.66::1E02:6\r\n"), std::string::npos);
    EXPECT_EQ(readRaw("A12A07.FFb").substr(0, 10), "A12A07::\r\n");
    const std::string frequencies = readRaw("A12A07.FRE");
    EXPECT_EQ(frequencies.substr(0, 42), "A12A07:\r\n1:2:42:1.5:.5:2:\r\n1:2:11:0:2:1:\r\n");
    // North-South 1 (entry 1): 420, -50 and 620 on boards 1 to 3; one board
    // a round names no opponent.
    const std::string routes = readRaw("A12A07.rou");
    EXPECT_EQ(routes.substr(0, 9), "A12A07::\r");
    EXPECT_NE(routes.find("\n1:1:42:75::\r\n1:2:-5:0::\r\n1:3:62:100::\r\n"), std::string::npos) << routes;
}

TEST_F(ResultsMenu, FrequenciesAreComputedAndShownBoardByBoard)
{
    storeMitchell("1", "scoring/mitchell3played/scores.txt");
    moveTo(2, 4);
    script().type("F");
    script().type("E"); // line 1: on screen
    std::string shown;
    check([&shown] { shown = readRaw("AFFICH"); });
    script().key(key::Escape); // the viewer
    run();
    EXPECT_NE(shown.find("   D: 1 TOP =  2  D: 2 TOP =  2  D: 3 TOP =  2 "), std::string::npos) << shown;
    EXPECT_NE(shown.find("  420\xB3 1.5\xB3 2\xB3"), std::string::npos);
    EXPECT_NE(shown.find("  110\xB3  .0\xB3 1\xB3"), std::string::npos);
}

TEST_F(ResultsMenu, RouteSheetOfOnePairFollowsAComputation)
{
    storeMitchell("1", "scoring/mitchell3played/scores.txt");
    moveTo(2, 4);
    script().type("R");
    // The route-sheet menu opens on its first line.
    script().key(key::Down);
    script().key(key::Down);
    script().type("N1");
    script().key(key::Down);
    script().type("E");
    std::string shown;
    check([&shown] { shown = readRaw("AFFICH"); });
    script().key(key::Escape); // the viewer
    script().key(key::Escape); // the route-sheet menu
    run();
    EXPECT_NE(shown.find("\xB3 DO \xB3  N/S  \xB3  E/O  \xB3 58.33\xB3  1N\xB3"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\xB3 01 \xB3  420  \xB3       \xB3 75.00\xB3 1 E\xB3"), std::string::npos) << shown;
    EXPECT_EQ(state::spool.calculfait, 1);
}

TEST_F(ResultsMenu, TransferOfFewerSectionsThanRecordedAsksFirst)
{
    storeMitchell("1", "scoring/mitchell3played/scores.txt");
    storeMitchell("2", "scoring/merged2/scores2.txt");
    moveTo(2, 5);
    script().type("B");
    std::string told;
    check([&told] { told = ui::topForm()->dialogText(); });
    script().press(ui::answer::Cancel);
    run();
    EXPECT_EQ(told,
              "TRANSFERT des Sections  1 \xE0   1\n\nNombre de Sections enregistr\xE9"
              "es  2\n");
    EXPECT_FALSE(std::filesystem::exists("AFFICH"));
}

namespace {

// A session of two dates: section 1 with its players on 07/03/2004, and
// on 14/03/2004 (the same slot) another section 1 of 4 pairs.
class DateMove : public ResultsMenu
{
protected:
    void SetUp() override
    {
        ResultsMenu::SetUp();
        storeDates();
    }

    static void storeDates()
    {
        storeMitchell("1", "scoring/mitchell3played/scores.txt");
        registerPlayers("1", {11, 12, 13, 14});
        useDate("14/03/2004");
        storeSection({"1", "H", 4, 3, 1}, fixtureScores("scoring/howell4/scores.txt"));
        useDate("07/03/2004");
        entrees::entryPoints().choixdate = [] { useDate("14/03/2004"); };
    }

    static void useDate(const std::string& date)
    {
        state::datesseance.dateseance = date;
        divers::calculdate();
    }

    // The section's table count and first registration on a date.
    static std::pair<int, int> sectionOn(const std::string& date)
    {
        useDate(date);
        state::definitionsection.section = "1";
        state::fusion = state::MergeState{};
        lesfichiers::chargetournoi();
        lesfichiers::chargeinscrits();
        return {state::definitionsection.nbtables, state::tableinscrits.inscrits(1)};
    }
    static std::pair<int, int> sectionOnNewDate() { return sectionOn("14/03/2004"); }
    static std::pair<int, int> sectionOnOldDate() { return sectionOn("07/03/2004"); }
};

} // namespace

TEST_F(DateMove, AnotherSessionOnTheNewDateIsKeptOnNo)
{
    moveTo(2, 8);
    script().type("D");
    std::string asked;
    check([&asked] { asked = ui::topForm()->dialogText(); });
    script().press(ui::answer::No);
    check([] { EXPECT_EQ(state::datesseance.dateseance, "07/03/2004"); });
    run();
    EXPECT_EQ(asked,
              "UNE SEANCE DU 14/03/2004 EST DEJA ENREGISTREE POUR LA SECTION 1 A CETTE DATE\n\nLA REMPLACER ?\n");
    EXPECT_EQ(sectionOnNewDate(), std::make_pair(2, 0));
}

TEST_F(DateMove, YesMovesTheSectionWithItsPlayers)
{
    moveTo(2, 8);
    script().type("D");
    script().press(ui::answer::Yes);
    std::string told;
    check([&told] { told = ui::topForm()->dialogText(); });
    script().press(ui::answer::Ok);
    check([] { EXPECT_EQ(state::datesseance.dateseance, "14/03/2004"); });
    run();
    EXPECT_EQ(told, "SEANCE DEPLACEE DU 07/03/2004 AU 14/03/2004\n");
    EXPECT_EQ(sectionOnNewDate(), std::make_pair(3, 11));
    EXPECT_EQ(sectionOnOldDate(), std::make_pair(0, 0));
}

// Cut at any of its writes, by a kill, a full disk or a disk made read-only,
// the move leaves the section on one date, never on both, and the next
// start-up says which move it put back: also when the section's points were
// recorded on the old date, whose expert points and challenge cells it
// rewrites without the section's rows.
TEST_F(DateMove, ACutMoveLeavesTheSectionOnOneDate)
{
    std::uint64_t changes[2] = {0, 0};
    for (const bool points : {false, true}) {
        SCOPED_TRACE(points ? "points recorded on the old date" : "no points recorded");
        writecuts::Operation move;
        move.prepare = [points] {
            resetSession();
            prepareMenu();
            storeDates();
            if (points) {
                // Every pair of the section played: all registered.
                registerPlayers("1", {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22});
                script().clear();
                showResults();
                run();
            }
        };
        const auto told = std::make_shared<std::string>();
        move.run = [told] {
            script().clear();
            told->clear();
            divers::setFailureHandler([told](const std::string& text) { *told += text; });
            moveTo(2, 8);
            script().type("D");
            script().press(ui::answer::Yes);
            script().press(ui::answer::Ok);
            run();
            divers::setFailureHandler(nullptr);
        };
        move.told = [told] { return *told; };
        move.restart = cutrecovery::restart;
        move.aside = {"AFFICH"};
        move.cutMessage
            = "LE DEPLACEMENT DE LA SEANCE DU 07/03/2004 A ETE INTERROMPU : LES FICHIERS SONT REMIS COMME AVANT";
        changes[points] = writecuts::checkEveryCut(move);
        EXPECT_GT(changes[points], 10u);
    }
    // The old slot's cells were rewritten among the changes cut.
    EXPECT_GT(changes[1], changes[0] + 1);
}

// Cut at any of its writes, by a kill, a full disk or a disk made read-only,
// the recording of a section computed alone leaves the session's expert
// points and challenge cells both as they were (section 1's rows) or both
// recorded (section 2's rows added), and the next start-up says so.
TEST_F(ResultsMenu, ACutRecordingLeavesBothPointsCellsAsTheyWereOrRecorded)
{
    writecuts::Operation record;
    record.prepare = twoSectionsWithTheFirstRecorded;
    record.run = [] {
        script().clear();
        divers::setFailureHandler([](const std::string&) {});
        recordSecondSectionAlone();
        divers::setFailureHandler(nullptr);
    };
    record.restart = cutrecovery::restart;
    // The printout's spool AFFICH, the television's ranking, is written whole
    // once the points are recorded: the last ranking or the new one, never
    // emptied or in part.
    record.wholeOnTheirOwn = {"AFFICH"};
    record.cutMessage = "L'ENREGISTREMENT DES RESULTATS DE LA SEANCE DU 07/03/2004 A ETE INTERROMPU : "
                        "LES FICHIERS SONT REMIS COMME AVANT";
    EXPECT_GT(writecuts::checkEveryCut(record), 4u);
}

// A disk with a few KiB left: the recording's journal cannot keep its
// copies, and then nothing is recorded and the director is told so, never
// the points file written in place and cut short beside a new challenge
// file. And the journal's removal refused once both cells were written:
// nothing is recorded, and that is told.
TEST_F(ResultsMenu, ADiskNearlyFullOrTheJournalKeptRecordsBothPointsCellsOrNeither)
{
    const auto prepare = twoSectionsWithTheFirstRecorded;
    std::string told;
    const auto record = [&told] {
        script().clear();
        divers::setFailureHandler([&told](const std::string& text) { told += text + "\n"; });
        recordSecondSectionAlone();
        divers::setFailureHandler(nullptr);
    };
    const writecuts::ScratchFolder scratch;
    ASSERT_TRUE(scratch.ready());
    writecuts::emptyFolder();
    prepare();
    const std::set<std::string> aside = {"AFFICH"};
    const writecuts::FolderImage before = writecuts::without(writecuts::folderImage(), aside);
    record();
    platform::files::fileTable().closeAll();
    const writecuts::FolderImage after = writecuts::without(writecuts::folderImage(), aside);
    ASSERT_TRUE(before != after);
    struct Fault
    {
        std::string name;
        long long left;             // bytes a file may hold; negative: no limit
        const char* removalRefused; // the file whose removal fails once, or none
        const char* reason;         // the reason told, when the files are as before
    };
    // Nothing left, 4 KiB, and room for all but the last bytes of the new
    // points file; then a disk with room whose journal's removal fails.
    const auto nearlyAll = static_cast<long long>(after.at("EXPE13").size()) - 100;
    const Fault faults[] = {
        {"no byte left", 0, nullptr, "IMPOSSIBLE : "},
        {"4096 bytes a file may hold", 4096, nullptr, "IMPOSSIBLE : "},
        {"all but the last 100 bytes of the points file", nearlyAll, nullptr, "IMPOSSIBLE : "},
        {"the journal's removal refused", -1, ".journal", "ECRITURE IMPOSSIBLE : .journal"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        writecuts::emptyFolder();
        prepare();
        told.clear();
        {
            std::optional<FileSizeLimit> limit;
            if (fault.left >= 0) {
                limit.emplace(fault.left);
                ASSERT_TRUE(limit->lowered());
            }
            if (fault.removalRefused != nullptr) {
                platform::files::failOneRemoval(fault.removalRefused);
            }
            writecuts::runQuietly({[] {}, record, [] { return std::string(); }, ""});
            platform::files::failOneRemoval("");
        }
        platform::files::fileTable().closeAll();
        (void)cutrecovery::restart();
        platform::files::fileTable().closeAll();
        const writecuts::FolderImage seen = writecuts::without(writecuts::folderImage(), aside);
        EXPECT_TRUE(seen == before || seen == after)
            << "between: against before " << writecuts::firstDifference(seen, before) << ", against after "
            << writecuts::firstDifference(seen, after);
        if (fault.removalRefused != nullptr) {
            EXPECT_TRUE(seen == before) << writecuts::firstDifference(seen, before);
        }
        if (seen == before) {
            // Said in French, whichever write met the fault: what was not
            // recorded, that the files are as before, and why.
            for (const char* line :
                 {"L'ENREGISTREMENT DES RESULTATS DE LA SEANCE DU 07/03/2004 N'A PAS ETE FAIT : "
                  "LES FICHIERS SONT COMME AVANT",
                  "LES POINTS D'EXPERT ET LES LIGNES DU CHALLENGE N'ONT PAS ETE ENREGISTRES", fault.reason})
                EXPECT_NE(told.find(line), std::string::npos) << line << " not in\n" << told;
            for (const char* english : {"space", "large", "Input/output"})
                EXPECT_EQ(told.find(english), std::string::npos) << told;
        }
    }
}

TEST_F(DateMove, EchapOnTheChooserMovesNothing)
{
    // The chooser left by Echap: the date it found, and the mark.
    entrees::entryPoints().choixdate = [] { state::datesseance.dateabandonnee = 1; };
    moveTo(2, 8);
    script().type("D");
    check([] { EXPECT_EQ(state::datesseance.dateseance, "07/03/2004"); });
    run();
    EXPECT_EQ(sectionOnNewDate(), std::make_pair(2, 0));
    useDate("07/03/2004");
    state::definitionsection.section = "1";
    state::fusion = state::MergeState{};
    lesfichiers::chargetournoi();
    EXPECT_EQ(state::definitionsection.nbtables, 3);
}

TEST_F(DateMove, AFreeDateTakesTheSectionWithoutAsking)
{
    entrees::entryPoints().choixdate = [] { useDate("21/03/2004"); };
    moveTo(2, 8);
    script().type("D");
    script().press(ui::answer::Ok); // moved
    run();
    EXPECT_EQ(sectionOnOldDate(), std::make_pair(0, 0));
    useDate("21/03/2004");
    state::fusion = state::MergeState{};
    lesfichiers::chargetournoi();
    EXPECT_EQ(state::definitionsection.nbtables, 3);
    EXPECT_EQ(state::definitionsection.nbdonnes, 3);
}

namespace {

// A movement "S" of 4 tables, 4 rounds of 3 boards: boards 1-9 rank the
// North-South pairs 4, 3, 2, 1, boards 10-12 rank them 1, 2, 3, 4.
class PositionMenu : public ResultsMenu
{
protected:
    void SetUp() override
    {
        ResultsMenu::SetUp();
        std::vector<PlayedLine> lines;
        const int eastWest[4][4] = {{1, 2, 3, 4}, {4, 1, 2, 3}, {3, 4, 1, 2}, {2, 3, 4, 1}};
        for (int board = 1; board <= 12; ++board) {
            const int round = (board - 1) / 3;
            for (int ns = 1; ns <= 4; ++ns) {
                const int score = board <= 9 ? 10 * ns : 50 - 10 * ns;
                lines.push_back({board, ns, eastWest[round][ns - 1], score});
            }
        }
        storeSection({"1", "S", 8, 4, 3}, lines);
    }
};

} // namespace

TEST_F(PositionMenu, OneRoundIsPrintedButNeverRecorded)
{
    script().type("E");
    script().type("4");
    check([] {
        EXPECT_EQ(state::reglagescalcul.donnedebut, 10);
        EXPECT_EQ(state::reglagescalcul.donnefin, 12);
    });
    script().key(key::Enter);
    script().key(key::Escape); // the viewer
    run();
    const std::vector<std::string> expected = expectedRanking("scoring/rounds4/ranking.txt");
    EXPECT_EQ(spoolRanking(expected), expected);
    EXPECT_FALSE(std::filesystem::exists("EXPE13"));
    EXPECT_FALSE(std::filesystem::exists("XCH13"));
    EXPECT_EQ(state::spool.calculfait, 0);
}

TEST_F(PositionMenu, RoundsUpToTheLastAreTheSession)
{
    script().type("E");
    script().key(key::Down);
    script().type("4");
    check([] {
        EXPECT_EQ(state::reglagescalcul.donnedebut, 1);
        EXPECT_EQ(state::reglagescalcul.donnefin, 12);
    });
    script().type("E");
    script().key(key::Escape);
    run();
    const std::vector<std::string> expected = expectedRanking("scoring/rounds4/cumul.txt");
    EXPECT_EQ(spoolRanking(expected), expected);
    EXPECT_TRUE(std::filesystem::exists("EXPE13"));
    EXPECT_EQ(state::spool.calculfait, 1);
}

TEST_F(PositionMenu, EnterBeforeAnyRoundIsRefused)
{
    script().type("E");
    script().key(key::Enter);
    std::string told;
    check([&told] { told = ui::topForm()->dialogText(); });
    script().press(ui::answer::Ok);
    script().key(key::Escape); // back to the results menu
    run();
    EXPECT_EQ(told, "POSITION NON VALIDE\n");
    EXPECT_FALSE(std::filesystem::exists("AFFICH"));
    EXPECT_FALSE(std::filesystem::exists("EXPE13"));
}

TEST_F(ResultsMenu, ResultMessagesWithNoMobileNumberSayThereIsNothingToSend)
{
    storeMitchell("1", "scoring/mitchell3played/scores.txt");
    ASSERT_TRUE(options::writeText(options::field::codeminitel, "A12").ok());
    moveTo(2, 5);
    script().type("M");
    std::string told;
    check([&told] { told = ui::topForm()->dialogText(); });
    script().press(ui::answer::Ok);
    run();
    EXPECT_EQ(told, "PAS DE MESSAGE A TRANSMETTRE\n");
    EXPECT_EQ(state::tablesms.nbsms, 0);
    EXPECT_EQ(state::tablesms.modesms, 0);
}
