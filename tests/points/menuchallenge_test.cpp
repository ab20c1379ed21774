/*
 * Drives the challenge menu with scripted keys and compares its printed rankings, its stored
 * options and its session files with expected values. A test first queues keys, dates, box answers
 * and checks, then calls run, which plays them while the menu is open; assertions placed after run
 * see the final state. The fixture prepares a club of 25 players and three session files, whose
 * contents all the expected totals come from. Boxes and spools gather in lists shared by the whole
 * test, so tests that loop over rows and count boxes clear that list on each pass. Locals filled
 * by a queued check must stay alive until run returns.
 */
#include "points/challenge/challengestate.h"
#include "points/challenge/menuchallenge.h"

#include "core/players/clubfile.h"
#include "core/prompt/genemenu.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "core/session/pointsrows.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/strings.h"

#include "tests/points/challengefiles.h"
#include "tests/points/pointsscreen.h"
#include "tests/support/playerrecords.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ui = platform::ui;
namespace key = platform::ui::key;
namespace field = options::field;
using challengefiles::Rows;
using platform::basic::cp1252;

namespace {

// Monday afternoons of March 2004 in "XCH01": five players and record 25;
// a Monday evening in "XCH02" and a Wednesday afternoon in "XCH05".
const Rows firstRows = {{1, 100}, {2, 150}, {3, 100}, {4, 60}, {5, 50}, {25, 5523}};
// Record 25 is absent here, which gives it two sessions out of three and a 0 in the middle column
// of its detail print. Record 5 plays only in the first session, one short of the two results to
// keep.
const Rows secondRows = {{1, 200}, {2, 100}, {3, 150}};
// Over the three Mondays record 1 scores 100 + 200 + 50, so its best two make 300; record 2 scores
// 150 + 100 + 100, making 250. Record 3 has 100 + 150 = 250, record 4 has 60 + 40 = 100 and record
// 25 has 5523 + 6011 = 11534. Changing one figure here changes the rankings, averages and detail
// lines expected below.
const Rows thirdRows = {{1, 50}, {2, 100}, {4, 40}, {25, 6011}};

// The challenge screen of club 123 on a club file of 25 records (strength
// index 50 for all), N = 2 of 3 planned sessions, slot type 1 (Monday
// afternoon), every period.
class ChallengeScreen : public PointsScreen
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines after it write options and files; TearDown
        // undoes things in the reverse order.
        PointsScreen::SetUp();
        std::string club;
        const char* names[] = {"DUPONT JEAN", "MARTIN ANNE", "BERNARD LUC", "PETIT PAUL", "ROBERT MARIE"};
        // Records 1 to 5 and 25 carry the names looked for in the prints; the others only fill the
        // file. Records 2 and 5 get 'E' instead of 'M', which is why MARTIN ANNE prints as "ME"
        // and the other ranked players as "MM".
        for (int p = 1; p <= 25; ++p) {
            const std::string name = p <= 5 ? names[p - 1] : p == 25 ? "VINGTCINQ" : "JOUEUR " + std::to_string(p);
            club += testing_players::rec(name, "   NC  ", p, '2', p == 2 || p == 5 ? 'E' : 'M');
        }
        m_club = lesfichiers::MemoryRecordStore(club);
        // The store is lent by address, so m_club must outlive its use; TearDown withdraws it
        // before the fixture is destroyed.
        lesfichiers::useFichejoueur(&m_club);
        state::fichierjoueurs.nbjoueurs = 25;
        // Name order: BERNARD, DUPONT, JOUEUR 10 ... JOUEUR 9, MARTIN, PETIT, ROBERT, VINGTCINQ.
        const int order[] = {3, 1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 6, 7, 8, 9, 2, 4, 5, 25};
        // The index counts from 1 and the array from 0, hence k - 1. The array must hold each
        // record number from 1 to 25 once, in text order, where "JOUEUR 10" comes before "JOUEUR
        // 6".
        for (int k = 1; k <= 25; ++k) {
            state::fichierjoueurs.indexalpha(k) = order[k - 1];
        }
        ASSERT_TRUE(options::writeInt(field::challengeBestKept, 2).ok());
        ASSERT_TRUE(options::writeInt(field::challengeSessionKind, 1).ok());
        ASSERT_TRUE(options::writeInt(field::challengeMaxSessions, 3).ok());
        // These two texts are the open bounds of the period: no start limit and no end limit.
        // Tests compare against them to see that a bound was left alone.
        ASSERT_TRUE(options::writeText(field::challengeStart, "0000000000").ok());
        ASSERT_TRUE(options::writeText(field::challengeEnd, "9999999999").ok());
        std::string monday;
        challengefiles::addSession(monday, "01/03/2004", firstRows);
        challengefiles::addSession(monday, "08/03/2004", secondRows);
        challengefiles::addSession(monday, "15/03/2004", thirdRows);
        challengefiles::write("XCH01", monday);
        std::string evening;
        // The 9000 here and the one in "XCH05" are far above the Monday afternoon scores of the
        // same players. If either file were gathered by mistake, record 1 or 2 would leave its
        // expected total of 300 or 250 at once.
        challengefiles::addSession(evening, "01/03/2004", {{1, 9000}});
        challengefiles::write("XCH02", evening);
        std::string wednesday;
        challengefiles::addSession(wednesday, "03/03/2004", {{2, 9000}});
        challengefiles::write("XCH05", wednesday);
        // The date text is set before calculdate, which works from the current session date.
        state::datesseance.dateseance = "17/03/2004";
        divers::calculdate();
        divers::setFailureHandler([this](const std::string& text) { m_failures.push_back(text); });
    }

    void TearDown() override
    {
        // The handler captures this fixture, so it is removed before the fixture goes away.
        divers::setFailureHandler(nullptr);
        lesfichiers::useFichejoueur(nullptr);
        PointsScreen::TearDown();
    }

    // Runs the screen from a line; the script ends by leaving it.
    static void run(int line)
    {
        // The starting line is shared state that the menu itself changes, so it is set again
        // before each entry. The script must already be complete, since menuchallenge returns only
        // once the menu is left.
        state::echangeprompt.ligneprompt = line;
        challenge::menuchallenge();
    }

    // The spool as the director reads it, once the viewer shows it: one
    // UTF-8 line each, trailing blanks left off; the viewer is then left.
    void captureSpool()
    {
        // The file is read by a queued check, while the viewer is open, and the Escape queued
        // after it closes the viewer. The captured spools therefore keep the order of the prints,
        // and index 0 is the first one.
        check([this] {
            std::istringstream in(readRaw("AFFICH"));
            std::vector<std::string> lines;
            for (std::string line; std::getline(in, line);) {
                if (!line.empty() && line.back() == '\r') {
                    line.pop_back();
                }
                // On a line of blanks only, find_last_not_of returns npos; adding 1 wraps to 0, so
                // the whole line is erased and an empty line is kept.
                line.erase(line.find_last_not_of(' ') + 1);
                lines.push_back(line);
            }
            m_spools.push_back(lines);
        });
        script().key(key::Escape);
    }

    // Lines of a captured spool that start with a text.
    std::vector<std::string> linesStarting(std::size_t spool, const std::string& start) const
    {
        std::vector<std::string> found;
        // The at call throws if that print was never captured, so tests check the number of spools
        // first. The rfind from position 0 accepts a line only when the text is at its very start,
        // which means that only the left column of a ranking can be matched.
        for (const std::string& line : m_spools.at(spool)) {
            if (line.rfind(start, 0) == 0) {
                found.push_back(line);
            }
        }
        return found;
    }

    lesfichiers::MemoryRecordStore m_club;
    std::vector<std::vector<std::string>> m_spools;
    std::vector<std::string> m_failures;
};

// The byte that frames a printed line and separates its two columns. Being a std::string, it lets
// the expected lines be built with +. A ranking line is 80 bytes: the frame, 38 for the left
// column, the separator, 39 for the right column and the frame.
const std::string S = "\xB3";

} // namespace

TEST_F(ChallengeScreen, SlotTypeLineStepsAndGathers)
{
    struct Row
    {
        const char* name;
        int stored;
        int key; // a key, or 0 to type the letter
        const char* letter;
        int type; // stored afterwards
        std::string help;
    };
    // Stepping stays within 1 to 14: "-" on 1 and "+" on 14 change nothing, and from 15 both signs
    // give 14. The gathering types 15, 16 and 17 are reached by letter only. The unwritten value
    // steps to 2, just as 1 does.
    const Row rows[] = {
        {"+ on every slot", 15, 0, "+", 14, " dimanche SOIR "},
        {"- on every slot", 15, 0, "-", 14, " dimanche SOIR "},
        {"- on Monday afternoon", 1, 0, "-", 1, " lundi A.M. "},
        {"+ on Sunday evening", 14, 0, "+", 14, " dimanche SOIR "},
        {"+ on Monday afternoon", 1, 0, "+", 2, " lundi SOIR "},
        {"A", 3, 0, "a", 16, cp1252(" Toutes les après-midi ")},
        {"S", 3, 0, "S", 17, " Tous les Soirs "},
        {"T", 3, 0, "T", 15, cp1252(" Après-midi et Soirs ")},
        {"Entree keeps every afternoon", 16, key::Enter, "", 16, cp1252(" Toutes les après-midi ")},
        {"another key keeps every evening", 17, 0, "X", 17, " Tous les Soirs "},
        {"never written, +", 8224, 0, "+", 2, " lundi SOIR "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(options::writeInt(field::challengeSessionKind, row.stored).ok());
        // Enter is followed by Up so that the help read next is that of the slot type line; a
        // typed letter needs no such return.
        if (row.key != 0) {
            script().key(row.key);
            script().key(key::Up);
        } else {
            script().type(row.letter);
        }
        std::string help;
        check([&help] { help = genemenuForm().displayList().allText(); });
        script().key(key::Escape);
        // Everything above is only queued; help is filled during this call, which is why it is
        // compared afterwards.
        run(1);
        EXPECT_EQ(options::readInt(field::challengeSessionKind), row.type);
        EXPECT_NE(help.find(platform::basic::trim(row.help)), std::string::npos) << help;
    }
    EXPECT_EQ(state::echangeprompt.ligneprompt, 5);
}

TEST_F(ChallengeScreen, PeriodLineSetsTheTitle)
{
    struct Row
    {
        const char* name;
        const char* letter;
        const char* start;
        const char* end;
        std::string titre;
    };
    // "D" moves only the start and "F" only the end, so the other bound must still be the open
    // one. The title shows an open bound as its raw digits unless both are open.
    const Row rows[] = {
        {"T", "T", "0000000000", "9999999999", "TOUTES PERIODES"},
        {"D", "D", "08/03/2004", "9999999999", " Periode  du 08/03/2004 au 9999999999 "},
        {"F", "F", "0000000000", "08/03/2004", " Periode  du 0000000000 au 08/03/2004 "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(options::writeText(field::challengeStart, "0000000000").ok());
        ASSERT_TRUE(options::writeText(field::challengeEnd, "9999999999").ok());
        // "T" asks for no date, so none is queued for it. For the other letters the date has to be
        // waiting before the letter opens the chooser.
        if (std::string(row.letter) != "T") {
            queueDate("08/03/2004");
        }
        script().type(row.letter);
        std::string titre;
        check([&titre] { titre = genemenuForm().displayList().allText(); });
        script().key(key::Escape);
        run(4);
        EXPECT_EQ(options::readText(field::challengeStart), row.start);
        EXPECT_EQ(options::readText(field::challengeEnd), row.end);
        EXPECT_NE(titre.find(platform::basic::trim(row.titre)), std::string::npos) << titre;
    }
}

TEST_F(ChallengeScreen, PrintsTheRankingThenTheAveragesThenTheRankingAgain)
{
    // Three prints from the same line: plain Enter gives totals, "3S" gives averages, and Enter
    // alone gives totals again, which shows that the "3S" request does not last.
    script().key(key::Enter);
    captureSpool();
    script().type("3S");
    script().key(key::Enter);
    captureSpool();
    script().key(key::Enter);
    captureSpool();
    script().key(key::Escape);
    run(2);

    ASSERT_EQ(m_spools.size(), 3u);
    // Three sessions of Monday afternoon: player 5 dropped, the best two of
    // the others; the evening and Wednesday sessions are no Monday afternoon.
    const std::vector<std::string> ranking = {
        S + "  1\xB0 MM VINGTCINQ         2 50   11534" + S + "  3\xB0 MM BERNARD LUC       2 50     250 " + S,
        S + "  2\xB0 MM DUPONT JEAN       3 50     300" + S + "  5\xB0 MM PETIT PAUL        2 50     100 " + S,
        S + "  3\xB0 ME MARTIN ANNE       3 50     250" + S + std::string(39, ' ') + S,
    };
    EXPECT_EQ(linesStarting(0, S + "  "),
              (std::vector<std::string>{
                  S + "    3  SEANCES DU : 0103  AU  1503        NOMBRE DE PARTICIPANTS     5/  6    " + S,
                  S + "  CL.     NOMS          NBS IV  SCORES" + S + "  CL.     NOMS          NBS IV  SCORES " + S,
                  ranking[0], ranking[1], ranking[2]}));
    // 3S: the average over N of the players with three sessions.
    EXPECT_EQ(
        linesStarting(1, S + "  "),
        (std::vector<std::string>{
            S + "  CL.     NOMS          NBS IV  SCORES" + S + "  CL.     NOMS          NBS IV  SCORES " + S,
            S + "  1\xB0 MM DUPONT JEAN       3 50     150" + S + "  3\xB0 MM PETIT PAUL        2 50       0 " + S,
            S + "  2\xB0 ME MARTIN ANNE       3 50     125" + S + "  3\xB0 MM VINGTCINQ         2 50       0 " + S,
            S + "  3\xB0 MM BERNARD LUC       2 50       0" + S + std::string(39, ' ') + S}));
    // Entered again: totals and the line of sessions.
    EXPECT_EQ(linesStarting(2, S + "  ").size(), 5u);
    // Index 2 is the first ranked line, after the line of sessions and the column headings.
    EXPECT_EQ(linesStarting(2, S + "  ")[2], ranking[0]);
}

TEST_F(ChallengeScreen, PrintsOnePlayersDetailWithHisAverage)
{
    script().key(key::Backspace); // the line shows 1
    // Typing the record number followed by "S" asks for that player's detail with his average.
    script().type("25S");
    script().key(key::Enter);
    captureSpool();
    script().key(key::Escape);
    run(3);
    ASSERT_EQ(m_spools.size(), 1u);
    const std::vector<std::string>& lines = m_spools[0];
    ASSERT_EQ(lines.size(), 6u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[1], S + std::string(18, ' ') + " 0103 0803 1503" + std::string(56, ' ') + S);
    EXPECT_EQ(lines[3],
              S + " MM VINGTCINQ      5523    0 6011    0    0    0    0    0    0    0    0    0    0 11534" + S);
    // Points are stored in hundredths: 11534 / 2 = 5767, printed as 57.67. The session he missed
    // is not counted among his two.
    EXPECT_EQ(lines[5], cp1252("   Nb de seances : 2       Moyenne des 2 meilleures séances : 57.67"));
}

TEST_F(ChallengeScreen, ResetsOneSessionAndTheNextRankingCountsWithoutIt)
{
    script().key(key::Enter);
    captureSpool();
    for (int k = 0; k < 5; ++k) {
        script().key(key::Down);
    }
    queueDate("08/03/2004");
    script().type("F");
    // The box is noted before the answer is pressed, because the answer closes it.
    noteBox();
    script().press(ui::answer::Yes);
    for (int k = 0; k < 5; ++k) {
        script().key(key::Up);
    }
    script().key(key::Enter);
    captureSpool();
    script().key(key::Escape);
    run(2);

    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], "SUPPRESSION DU lundi A.M. 08/03/2004\n");
    EXPECT_EQ(challengefiles::headerAt(readRaw("XCH01"), "08/03/2004").substr(0, 4), "RAZ0");
    ASSERT_EQ(m_spools.size(), 2u);
    EXPECT_EQ(linesStarting(0, S + "    3  SEANCES").size(), 1u);
    // The reset session lies between the two others, so the count falls from 3 to 2 while the
    // first and last dates stay the same.
    EXPECT_EQ(linesStarting(1, S + "    2  SEANCES DU : 0103  AU  1503").size(), 1u);
}

TEST_F(ChallengeScreen, NewChallengeResetsTheFilesTheSlotTypeGathers)
{
    struct Row
    {
        const char* name;
        int answer;
        const char* monday; // marker of the cell of 08/03 afterwards
    };
    // "No" must come before "Yes": both passes work on the same files, and once "Yes" has marked
    // the cells RAZ0 the "No" pass could no longer find OKOK.
    const Row rows[] = {
        {"No", ui::answer::No, "OKOK"},
        {"Yes", ui::answer::Yes, "RAZ0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_boxes.clear();
        ASSERT_TRUE(options::writeInt(field::challengeSessionKind, 16).ok());
        script().type("T");
        noteBox();
        script().press(row.answer);
        script().key(key::Escape);
        run(7);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0],
                  cp1252(" CONFIRMEZ LE NOUVEAU CHALLENGE POUR DU Toutes les après-midi\n"
                         "FICHIERS XCH01, XCH03, XCH05, XCH07, XCH09, XCH11, XCH13\n"));
        const std::string monday = readRaw("XCH01");
        for (const char* date : {"01/03/2004", "08/03/2004", "15/03/2004"}) {
            EXPECT_EQ(challengefiles::headerAt(monday, date).substr(0, 4), row.monday) << date;
        }
        // Type 16 gathers the odd-numbered files, so the Wednesday session is reset too, while the
        // evening file "XCH02" keeps its marker. "XCH03" is named in the question but does not
        // exist, and confirming must not create it.
        EXPECT_EQ(challengefiles::headerAt(readRaw("XCH05"), "03/03/2004").substr(0, 4), row.monday);
        EXPECT_EQ(challengefiles::headerAt(readRaw("XCH02"), "01/03/2004").substr(0, 4), "OKOK");
        EXPECT_FALSE(std::filesystem::exists("XCH03"));
    }
}

TEST_F(ChallengeScreen, EntersASessionInTheGridAndOffersAnOlderYearsForDeletion)
{
    struct Row
    {
        const char* name;
        const char* stored; // the session in the cell, "" for none
        int answer;         // to the deletion question, 0 when none is asked
        std::vector<std::string> grid;
        const char* header; // the cell's header once the grid saved it
        std::vector<std::string> saved;
    };
    // 24/03/2003 shares its cell with 22/03/2004, which is how an older year's session can be
    // found there. Answering Yes empties the grid and gives the cell the new date; answering No
    // loads the old rows and keeps the old date in the header, even though 2004 was asked for.
    const Row rows[] = {
        {"the same year's session",
         "22/03/2004",
         0,
         {"7:5000", "8:4800", "0:0"},
         "OKOK 22032004",
         {"7:5000", "8:4800"}},
        {"an empty cell", "", 0, {"0:0", "0:0", "0:0"}, "OKOK 22032004", {}},
        {"another year's session, deleted", "24/03/2003", ui::answer::Yes, {"0:0", "0:0", "0:0"}, "OKOK 22032004", {}},
        {"another year's session, kept",
         "24/03/2003",
         ui::answer::No,
         {"7:5000", "8:4800", "0:0"},
         "OKOK 24032003",
         {"7:5000", "8:4800"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_boxes.clear();
        // The file is read again on each pass and so still holds what the previous pass saved.
        std::string image = readRaw("XCH01");
        if (*row.stored != '\0') {
            challengefiles::addSession(image, row.stored, {{7, 5000}, {8, 4800}});
        } else {
            // Only the marker is overwritten. The players saved by the pass before are still in
            // the cell, so this also shows that a RAZ0 cell opens as an empty grid whatever its
            // rows contain.
            challengefiles::put(image, challengefiles::rowOf(challengefiles::cellOf("22/03/2004"), 0), "RAZ0");
        }
        challengefiles::write("XCH01", image);
        queueDate("22/03/2004");
        script().key(key::Enter);
        if (row.answer != 0) {
            noteBox();
            script().press(row.answer);
        }
        std::vector<std::string> grid;
        check([&grid] {
            EXPECT_EQ(platform::ui::topForm()->name(), "enrecor");
            grid.clear();
            // The two tables are parallel and count from 1. Three rows are enough to see the two
            // players and the 0:0 row that follows them.
            for (long r = 1; r <= 3; ++r) {
                grid.push_back(std::to_string(state::tableinscrits.inscrits(r)) + ":"
                               + std::to_string(state::tableresultats.points(r)));
            }
        });
        script().key(key::Escape); // the grid writes its rows back
        // The second Escape leaves the menu, which has the focus again once the grid has closed.
        script().key(key::Escape);
        run(5);
        EXPECT_EQ(grid, row.grid);
        EXPECT_EQ(m_boxes.size(), row.answer != 0 ? 1u : 0u);
        if (row.answer != 0) {
            EXPECT_EQ(m_boxes[0], "CONFIRMER VOUS LA SUPPRESSION DU TOURNOI DU 24/03/2003\n");
        }
        const std::string saved = readRaw("XCH01");
        EXPECT_EQ(challengefiles::headerAt(saved, "22/03/2004"), row.header);
        EXPECT_EQ(challengefiles::rowsAt(saved, "22/03/2004"), row.saved);
        EXPECT_EQ(state::lignespoints.modepoints, 1);
    }
}

TEST_F(ChallengeScreen, RefusesFewerThanOneBestResult)
{
    // The value is checked as it is typed: "0" brings up the box without Enter. The accepted 5 is
    // then stored although the line is left by Escape.
    script().key(key::Backspace); // the line shows 2
    script().type("0");
    noteBox();
    script().press(ui::answer::Ok);
    std::string shown;
    check([&shown] { shown = state::echangeprompt.valeurs(9); });
    script().key(key::Backspace);
    script().type("5");
    script().key(key::Escape);
    run(9);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], "NB DE SEANCES A SELECTIONNER : DE 1 A 365\n");
    EXPECT_EQ(platform::basic::trim(shown), "2");
    EXPECT_EQ(options::readInt(field::challengeBestKept), 5);
}

TEST_F(ChallengeScreen, ARefusedBestCountLeavesTheOneStoredBeforeTheTyping)
{
    // The line shows 2. After a refusal the line shows 2 again and the next
    // digit typed replaces it.
    struct Row
    {
        const char* name;
        const char* typed;
        const char* after; // typed once the refusal is acknowledged
        int stored;
    };
    // In "400" the beginnings 4 and 40 are within 1 to 365 and only the third digit is refused.
    // The line must go back to 2, not to 40. With nothing typed afterwards, 2 is also what remains
    // stored.
    const Row rows[] = {
        {"ZeroThenFive", "0", "5", 5},
        {"FourHundred", "400", "", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(options::writeInt(field::challengeBestKept, 2).ok());
        m_boxes.clear();
        script().key(key::Backspace);
        script().type(row.typed);
        noteBox();
        script().press(ui::answer::Ok);
        std::string shown;
        check([&shown] { shown = state::echangeprompt.valeurs(9); });
        script().type(row.after);
        script().key(key::Escape);
        run(9);
        EXPECT_EQ(m_boxes, std::vector<std::string>{"NB DE SEANCES A SELECTIONNER : DE 1 A 365\n"});
        EXPECT_EQ(platform::basic::trim(shown), "2");
        EXPECT_EQ(options::readInt(field::challengeBestKept), row.stored);
    }
}

TEST_F(ChallengeScreen, ARefusedBestCountGivesBackTheOneStoredWhenTheLineWasReached)
{
    // 5 stored; 4 typed and kept, the line left and reached again, then 400.
    ASSERT_TRUE(options::writeInt(field::challengeBestKept, 5).ok());
    script().key(key::Backspace);
    script().type("4");
    // Leaving the line makes 4 the value to return to; coming back starts a new entry, so "400"
    // replaces the 4 rather than following it. The refusal then gives 4, not the 5 stored at the
    // start.
    script().key(key::Up);
    script().key(key::Down);
    script().type("400");
    noteBox();
    script().press(ui::answer::Ok);
    script().key(key::Escape);
    run(9);
    EXPECT_EQ(m_boxes, std::vector<std::string>{"NB DE SEANCES A SELECTIONNER : DE 1 A 365\n"});
    EXPECT_EQ(options::readInt(field::challengeBestKept), 4);
}

TEST_F(ChallengeScreen, ClubNumbersLastOnePrintAndEveryHalfDayIsASession)
{
    // "C" then Entrée: club numbers; the screen entered again prints the
    // sessions played. Every afternoon and evening (type 15): the Monday
    // evening and the Wednesday afternoon count, five sessions.
    ASSERT_TRUE(options::writeInt(field::challengeSessionKind, 15).ok());
    ASSERT_TRUE(options::writeInt(field::challengeMaxSessions, 9).ok());
    script().type("C");
    script().key(key::Enter);
    captureSpool();
    script().key(key::Enter);
    captureSpool();
    script().key(key::Escape);
    run(2);
    ASSERT_EQ(m_spools.size(), 2u);
    EXPECT_EQ(linesStarting(0, S + "    5  SEANCES DU : 0103  AU  1503").size(), 1u);
    const std::vector<std::string> first = linesStarting(0, S + "  1\xB0");
    ASSERT_EQ(first.size(), 1u);
    // The first 39 bytes are the frame and the left column. The 25 is the club number, in the
    // place where the count of sessions, 2, would otherwise stand.
    EXPECT_EQ(first[0].substr(0, 39), S + "  1\xB0 MM VINGTCINQ        25 50   11534");
    // The literal is split after \xF8 because a hexadecimal escape takes in all the hexadecimal
    // digits that follow, and the C of the heading is one.
    EXPECT_EQ(linesStarting(0, S + "  CL.")[0].substr(0, 39),
              S
                  + "  CL.     NOMS          N\xF8"
                    "C IV  SCORES");
    // The second print has NBS again, so "C" holds for one print only. The 9350 expected below
    // adds all four of the player's sessions; his best two alone would make 9200. Record 2 reaches
    // the same sum with 150 + 9000 + 100 + 100.
    EXPECT_EQ(linesStarting(1, S + "  CL.")[0].substr(0, 39), S + "  CL.     NOMS          NBS IV  SCORES");
    // Player 1: 100 + 9000 (the evening) + 200 + 50.
    EXPECT_EQ(linesStarting(1, S + "  2\xB0")[0].substr(0, 39), S + "  2\xB0 MM DUPONT JEAN       4 50    9350");
}

TEST_F(ChallengeScreen, LeavingTheDateChooserByEchapWritesNothing)
{
    struct Row
    {
        const char* name;
        int line;
        const char* letter;
        const char* modedate; // the chooser's title mode
    };
    const Row rows[] = {
        {"period start", 4, "D", "DEBUT"},
        {"period end", 4, "F", "FIN"},
        {"one session reset", 7, "F", ""},
        {"a session entered", 5, "", ""},
    };
    const std::string monday = readRaw("XCH01");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // No row expects "none", so a chooser that was never opened fails the comparison, even in
        // the rows that expect an empty mode.
        std::string modedate = "none";
        entrees::entryPoints().choixdate = [&modedate] {
            modedate = state::tournoi.modedate;
            state::datesseance.dateseance = "08/03/2004";
            divers::calculdate();
            state::datesseance.dateabandonnee = 1;
        };
        m_boxes.clear();
        if (*row.letter != '\0') {
            script().type(row.letter);
        } else {
            script().key(key::Enter);
        }
        // After the abandoned chooser the menu must be the top form again, with no entry grid
        // opened over it.
        check([] { EXPECT_EQ(platform::ui::topForm()->name(), "genemenu"); });
        script().key(key::Escape);
        run(row.line);
        EXPECT_EQ(modedate, row.modedate);
        EXPECT_TRUE(m_boxes.empty());
        EXPECT_EQ(options::readText(field::challengeStart), "0000000000");
        EXPECT_EQ(options::readText(field::challengeEnd), "9999999999");
        // The whole file is compared byte for byte, so even a rewritten marker or header would
        // show. The chooser's mode must also be empty again, ready for the next use.
        EXPECT_EQ(readRaw("XCH01"), monday);
        EXPECT_EQ(state::tournoi.modedate, "");
    }
}
