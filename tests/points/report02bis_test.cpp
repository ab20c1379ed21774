/*
 * Drives the 02bis report screen, its settings screen and the manual choice of tournaments with
 * scripted keys, then compares the printed sheet, the federation file and the stored options with
 * what is expected. A test queues its whole script first, since the screen call plays it and
 * returns when the script leaves the screen. Expectations wrapped in check take their place among
 * the keys, so they see the state at that moment and not the final one. The tests share global
 * state, an options file, the AFFICH spool and hooks for the clock, the player store and failures,
 * which SetUp installs and TearDown removes. ManualChoice replaces the tournaments with its own
 * set, and one test calls the mapping from click to row directly, without a screen.
 */
#include "shell/datechooser/choixdate.h"
#include "points/report/choixmanuel.h"
#include "points/report/edition02bis.h"
#include "points/report/reportstate.h"

#include "core/players/clubfile.h"
#include "core/players/recordstore.h"
#include "core/prompt/genemenu.h"
#include "core/reports/reportfailure.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/strings.h"
#include "platform/files/numberedfile.h"
#include "platform/system/desktop.h"
#include "platform/text/codepage.h"

#include "tests/points/pointsscreen.h"
#include "tests/support/playerrecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ui = platform::ui;
namespace key = platform::ui::key;
namespace field = options::field;

namespace {

// The report screen of club 123 (committee 5, district 3) on 17 March 2004,
// season 2003-2004, first tournament Monday afternoon 1 March 2004, with
// the players of the report02bis fixture and a drive "a:".
class Report02bis : public PointsScreen
{
protected:
    // The parent SetUp comes first because the clock, club and options set here go on top of what
    // it prepares.
    void SetUp() override
    {
        PointsScreen::SetUp();
        platform::basic::installClock(&m_today);
        // With a clock in July 2004 this offset shows season 2003-2004, and one "+" on the season
        // line moves to 2004-2005.
        state::modulepoints.decalagesaison = -1;
        state::fichierjoueurs.codeclub = "123";
        state::demarrage.nomclub = "BRIDGE CLUB TEST";
        state::datesseance.dateseance = "17/03/2004";
        state::datesseance.doublepas = 1;
        std::string club;
        club += testing_players::rec("DUPONT Jean", "1234567", 2, '(', 'r');
        club += testing_players::rec("MARTIN Sophie", "0765432", 4, '(', 'e');
        club += testing_players::rec("ABCDEF Ghij", "2345678", 1, '(', 'r');
        // The licence text is padded to seven characters, the width of the numeric licences beside
        // it.
        club += testing_players::rec("ZORRO Non", "   NC  ", 6, '(', 'r');
        club += testing_players::rec("LEGRAND Paul", "3456789", 3, '(', 'r');
        club += testing_players::rec("NOBODY Xavier", "4567890", 5, '(', 'r');
        m_club = lesfichiers::MemoryRecordStore(club);
        // The store is handed over by address, so m_club must stay alive and in place until
        // TearDown takes it back.
        lesfichiers::useFichejoueur(&m_club);
        state::fichierjoueurs.nbjoueurs = 6;
        // Record numbers, counted from 1, in alphabetical order of name: ABCDEF is record 3,
        // DUPONT 1, LEGRAND 5, MARTIN 2, NOBODY 6 and ZORRO 4. Changing a name or the order of the
        // records above means redoing this list.
        const int order[] = {3, 1, 5, 2, 6, 4};
        for (int k = 1; k <= 6; ++k) {
            state::fichierjoueurs.indexalpha(k) = order[k - 1];
        }
        ASSERT_TRUE(options::writeText(field::datepremier, "01/03/2004").ok());
        ASSERT_TRUE(options::writeInt(field::reportSlot, 1).ok());
        ASSERT_TRUE(options::writeText(field::reportColumns, "M").ok());
        ASSERT_TRUE(options::writeText(field::suppsimult, "N").ok());
        ASSERT_TRUE(options::writeText(field::reportNonAffiliatedListed, "O").ok());
        ASSERT_TRUE(options::writeText(field::reportNonAffiliatedPay, "N").ok());
        ASSERT_TRUE(options::writeInt(field::numcomite, 5).ok());
        ASSERT_TRUE(options::writeInt(field::numdistrict, 3).ok());
        ASSERT_TRUE(options::writeText(field::licenceResponsable, "0012345").ok());
        ASSERT_TRUE(options::writeText(field::nomresponsable, "JEAN RESPONSABLE").ok());
        ASSERT_TRUE(options::writeSingle(field::prixpaire, 2.5).ok());
        ASSERT_TRUE(options::writeText(field::codeminitel, "ABC").ok());
        expefiles::writeAll(expefiles::fromFixture("report02bis"));
        // The federation file lands in this folder, which plays the part of the drive. A test that
        // removes it gets the write failure.
        std::filesystem::create_directory("a");
        // Failures are collected instead of shown. The handler captures this, so it must not
        // outlive the fixture.
        divers::setFailureHandler([this](const std::string& text) { m_failures.push_back(text); });
    }

    // The hooks point at members of this fixture, so they are cleared before the members are
    // destroyed, and before the parent's own TearDown.
    void TearDown() override
    {
        divers::setFailureHandler(nullptr);
        lesfichiers::useFichejoueur(nullptr);
        platform::basic::installClock(nullptr);
        PointsScreen::TearDown();
    }

    // Runs the report screen from a line; the script ends by leaving it.
    static void run(int line)
    {
        // The screen opens on the line held here, so it must match the line from which the queued
        // keys start.
        state::echangeprompt.ligneprompt = line;
        gestionpoints::edition02bis();
    }

    // The spool as the director reads it: one UTF-8 line each, trailing
    // blanks left off.
    static std::string spoolText()
    {
        std::istringstream in(readRaw("AFFICH"));
        std::string text;
        for (std::string line; std::getline(in, line);) {
            // Splitting on the line feed leaves the carriage return of each CR LF pair at the end
            // of the line.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            std::string shown = platform::text::toUtf8WithBoxes(divers::readableLine(line));
            // On a line of blanks alone the search gives npos, and npos + 1 wraps to 0, so the
            // whole line is erased as wanted.
            shown.erase(shown.find_last_not_of(' ') + 1);
            text += shown + "\n";
        }
        return text;
    }

    // Opened in binary so that line ends compare byte for byte. A fixture that cannot be opened
    // gives an empty string, which shows up as a failed comparison and not as an error here.
    static std::string fixture(const std::string& name)
    {
        std::ifstream in(std::string(BRIDGECLUB_FIXTURES) + "/points/report02bis/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Line 3 the sending number, line 4 the output letter (and for "D" the
    // two questions), the viewer closed, the screen left.
    void queueEdition(const std::string& sending, const std::string& letter)
    {
        script().type(sending);
        script().key(key::Down);
        script().type(letter);
        // Each noteBox is queued before the key that answers its box, so the text is taken while
        // the box is still up and m_boxes keeps the order of the questions.
        if (letter == "D") {
            noteBox();
            script().press(ui::answer::Yes);
            noteBox();
            script().press(ui::answer::Ok);
        }
        // Two Escapes: the first closes the viewer, the second leaves the report screen. An
        // edition that is refused opens no viewer and needs just one.
        script().key(key::Escape);
        script().key(key::Escape);
    }

    // Ten in the morning on the session date; tests that need another day install their own clock
    // over this one.
    platform::basic::ManualClock m_today{{2004, 3, 17, 10, 0, 0, 0}};
    lesfichiers::MemoryRecordStore m_club;
    std::vector<std::string> m_failures;
};

} // namespace

// The nominal case, with both outputs compared in full. The file name carries committee 5 as 05,
// district 3 as 03, then club 123.
TEST_F(Report02bis, FileEditionWritesTheSheetAndTheFederationFile)
{
    queueEdition("5", "D");
    run(3);
    // ASSERT and not EXPECT, because the next line indexes m_boxes.
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0], "Avez vous verifier la configuration 02bis\n");
    EXPECT_TRUE(m_failures.empty());
    EXPECT_EQ(readRaw("a/D0503123.105"), fixture("D0503123.105"));
    // The sheet is compared as readable UTF-8, whereas the federation file above is compared as
    // raw bytes.
    EXPECT_EQ(spoolText(), fixture("sheet.txt"));
    // Every sheet line is 91 columns wide.
    std::istringstream in(readRaw("AFFICH"));
    for (std::string line; std::getline(in, line);) {
        // 92 is the 91 columns plus the carriage return that getline leaves; an empty line holds
        // the carriage return alone.
        EXPECT_TRUE(line == "\r" || line.size() == 92u) << line;
    }
    EXPECT_EQ(state::echangeprompt.ligneprompt, 1);
}

TEST_F(Report02bis, TheFileAndThePrintoutWaitForTheFederationNumbers)
{
    // Each row leaves a number never written: "D" and "I" are refused
    // with the settings line to go to, and nothing is written or printed.
    struct Row
    {
        const char* name;
        const options::Field* neverWritten[2];
        const char* letter;
    };
    const Row rows[] = {
        {"NeitherFile", {&field::numcomite, &field::numdistrict}, "D"},
        {"NeitherPrintout", {&field::numcomite, &field::numdistrict}, "I"},
        {"NoCommittee", {&field::numcomite, nullptr}, "D"},
        {"NoDistrict", {&field::numdistrict, nullptr}, "I"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both numbers are written again for each row, since the row before may have blanked one
        // that this row expects to be present.
        ASSERT_TRUE(options::writeInt(field::numcomite, 5).ok());
        ASSERT_TRUE(options::writeInt(field::numdistrict, 3).ok());
        for (const options::Field* f : row.neverWritten) {
            if (f) {
                // A two-character text field laid over the integer's position puts blanks in its
                // two bytes, which is how a number never typed looks in the file.
                ASSERT_TRUE(options::writeText(options::text("blanks", f->position, 2), "").ok());
            }
        }
        // A spool left by an earlier row would make the check that nothing was printed fail for
        // the wrong reason.
        std::filesystem::remove("AFFICH");
        m_boxes.clear();
        script().type("5");
        script().key(key::Down);
        script().type(row.letter);
        noteBox();
        script().press(ui::answer::Ok);
        script().key(key::Escape);
        run(3);
        EXPECT_EQ(m_boxes,
                  std::vector<std::string>{
                      platform::basic::cp1252(
                          "Entrez le N° DE DISTRICT et le NUMERO DE COMITE à la ligne CONFIGURATION 02bis\n")
                          .str()});
        // The folder itself must still be there: is_empty throws on a missing path.
        EXPECT_TRUE(std::filesystem::is_empty("a"));
        EXPECT_FALSE(std::filesystem::exists("AFFICH"));
    }
}

// Opening and leaving the settings must not turn blanks into a number, for the editions recognise
// a missing district or committee by them.
TEST_F(Report02bis, NeverTypedFederationNumbersShowBlankAndStayNeverWritten)
{
    ASSERT_TRUE(options::writeText(options::text("blanks", field::numdistrict.position, 2), "").ok());
    ASSERT_TRUE(options::writeText(options::text("blanks", field::numcomite.position, 2), "").ok());
    check([] {
        EXPECT_EQ(state::echangeprompt.valeurs(3), "");
        EXPECT_EQ(state::echangeprompt.valeurs(4), "");
    });
    script().key(key::Escape);
    state::echangeprompt.ligneprompt = 1;
    gestionpoints::config02bis();
    // 8224 is 0x2020, two blank bytes read as a 16-bit integer (32 * 256 + 32). A 0 here would
    // mean the screen had written the field back.
    EXPECT_EQ(options::readInt(field::numdistrict), 8224);
    EXPECT_EQ(options::readInt(field::numcomite), 8224);
}

// Settings that cannot be read are told, and nothing is written back over
// them: the screen does not open.
TEST_F(Report02bis, SettingsThatCannotBeReadAreToldAndNotWrittenBack)
{
    ASSERT_TRUE(options::writeText(field::nomresponsable, "DURAND").ok());
    // Closing the file under the screen makes its next read fail. No key is queued, because the
    // settings screen is expected not to open.
    platform::files::fileTable()[options::fileNumber].close();
    state::echangeprompt.ligneprompt = 1;
    gestionpoints::config02bis();
    ASSERT_EQ(m_failures.size(), 1u);
    EXPECT_EQ(m_failures[0].rfind("LES OPTIONS N'ONT PAS PU ETRE LUES", 0), 0u) << m_failures[0];
    EXPECT_EQ(state::echangeprompt.ligneprompt, 5);
    // Opened again so that the stored name can be read; the value is trimmed because the field
    // comes back padded with blanks.
    ASSERT_TRUE(options::openOptionsFile(123).ok());
    EXPECT_EQ(platform::basic::rtrim(options::readText(field::nomresponsable)), "DURAND");
}

// Once the options file reads again, the settings screen opened anew shows
// the stored settings: nothing of the failed read is kept or written.
TEST_F(Report02bis, SettingsOpenedAgainAfterAFailedReadShowTheStoredOnes)
{
    ASSERT_TRUE(options::writeText(field::nomresponsable, "DURAND").ok());
    ASSERT_TRUE(options::writeText(field::licenceResponsable, "1234567").ok());
    ASSERT_TRUE(options::writeInt(field::numdistrict, 3).ok());
    ASSERT_TRUE(options::writeInt(field::numcomite, 5).ok());
    ASSERT_TRUE(options::writeText(field::reportColumns, "C").ok());
    // The raw bytes are kept so that the comparison at the end covers the whole options file and
    // not just the five settings shown.
    const std::string stored = readRaw("options.123");
    platform::files::fileTable()[options::fileNumber].close();
    state::echangeprompt.ligneprompt = 1;
    gestionpoints::config02bis();
    ASSERT_EQ(m_failures.size(), 1u);

    ASSERT_TRUE(options::openOptionsFile(123).ok());
    std::vector<std::string> shown;
    // The check runs inside config02bis below, while shown is still in scope, so capturing it by
    // reference is sound.
    check([&shown] {
        for (long i = 1; i <= 5; ++i)
            shown.push_back(platform::basic::rtrim(state::echangeprompt.valeurs(i)));
    });
    script().key(key::Escape);
    state::echangeprompt.ligneprompt = 1;
    gestionpoints::config02bis();
    // Still the one failure of the first opening: the second one added none.
    EXPECT_EQ(m_failures.size(), 1u);
    EXPECT_EQ(shown, (std::vector<std::string>{"DURAND", "1234567", "3", "5", "C"}));
    EXPECT_EQ(readRaw("options.123"), stored);
}

TEST_F(Report02bis, AFileThatCannotBeWrittenIsSaidSo)
{
    // This remove takes an empty folder only, which it still is straight after SetUp. The two
    // questions are asked all the same, so the usual script fits.
    std::filesystem::remove("a");
    queueEdition("5", "D");
    run(3);
    ASSERT_EQ(m_failures.size(), 1u);
    EXPECT_EQ(m_failures[0].rfind("LE FICHIER 02BIS N'A PAS ETE ECRIT", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists("a/D0503123.105"));
    EXPECT_NE(spoolText().find("LEGRAND Paul"), std::string::npos) << "the sheet is still shown";
}

TEST_F(Report02bis, ClubNumbersServeTheNextSheetOnly)
{
    // "C" then "E": club numbers; the screen entered again forgets them.
    script().key(key::Down);
    script().type("C");
    script().type("E");
    script().key(key::Escape);
    check([] { EXPECT_EQ(state::releve02bis.modenc, 0); });
    script().key(key::Escape);
    run(3);
    // LEGRAND is record 5 of the club file, hence the 5 before the name. The three escaped bytes
    // are the UTF-8 form of the vertical box line.
    EXPECT_NE(spoolText().find("\xE2\x94\x82 5   LEGRAND Paul  3456789  1060 \xE2\x94\x82"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("a/D0503123.105"));
}

TEST_F(Report02bis, SeasonLineFollowsTheOffset)
{
    platform::basic::ManualClock july({2004, 7, 15, 10, 0, 0, 0});
    // july is a local object, so the fixture's clock is put back before the test ends and the
    // pointer goes stale.
    platform::basic::installClock(&july);
    check([] { EXPECT_EQ(state::echangeprompt.valeurs(7), "2003-2004"); });
    script().type("+");
    check([] { EXPECT_EQ(state::echangeprompt.valeurs(7), "2004-2005"); });
    script().key(key::Escape);
    run(7);
    // The end of the season is the second year of the label, 2005 for 2004-2005, so it follows the
    // "+" too.
    EXPECT_EQ(state::releve02bis.finsaison, "2005");
    platform::basic::installClock(&m_today);
}

// The period crosses a new year, so the month count has to carry over December: November,
// December, January and February make 4.
TEST_F(Report02bis, ColumnsModeCountsMonthsFromTheFirstTournament)
{
    platform::basic::ManualClock february({2004, 2, 10, 10, 0, 0, 0});
    platform::basic::installClock(&february);
    ASSERT_TRUE(options::writeText(field::reportColumns, "C").ok());
    ASSERT_TRUE(options::writeText(field::datepremier, "10/11/2003").ok());
    check([] { EXPECT_EQ(state::echangeprompt.libelles(2), "NOMBRE MAXIMUM de COLONNES"); });
    script().type("E");
    check([] {
        // November to February; the scan starts at the second week of
        // November 2003.
        EXPECT_EQ(state::modulepoints.compteur, 4);
        // Gives 205: ten months of 20 cells before November, 4 more to pass its first week, and 1
        // because cells are counted from 1.
        EXPECT_EQ(state::modulepoints.celluledebut, (11 - 1) * 20 + 4 + 1);
    });
    script().key(key::Escape);
    script().key(key::Escape);
    run(4);
    // The period ends on the installed clock's day, although the session date is still 17/03/2004.
    EXPECT_NE(spoolText().find("Période : du 10/11/2003 au 10/02/2004"), std::string::npos);
    platform::basic::installClock(&m_today);
}

TEST_F(Report02bis, SettingsAreKeptAsTheReportNeedsThem)
{
    // Line 5 opens the settings on their first line: a 20-character name,
    // a short licence, district 7, columns; F10 writes them back.
    ASSERT_TRUE(options::writeText(field::nomresponsable, "").ok());
    // Name and licence are emptied first so that the typed text stands alone and is not added to
    // the values from SetUp.
    ASSERT_TRUE(options::writeText(field::licenceResponsable, "").ok());
    script().key(key::Enter);
    script().type("ABCDEFGHIJKLMNOPQRST");
    script().key(key::Down);
    script().type("12345");
    script().key(key::Down);
    // Rubs out the stored 3, so that the district becomes 7 and not 37.
    script().key(key::Backspace);
    script().type("7");
    script().key(key::Down);
    // A second Down steps over the committee line, which must keep its 5.
    script().key(key::Down);
    script().type("c");
    script().key(key::F10);
    check([] { EXPECT_EQ(state::echangeprompt.libelles(2), "NOMBRE MAXIMUM de COLONNES"); });
    script().key(key::Escape);
    run(5);
    // Twenty letters typed, nineteen kept: the final T is dropped.
    EXPECT_EQ(options::readText(field::nomresponsable), "ABCDEFGHIJKLMNOPQRS");
    // The five digits typed are filled with zeros on the left to the seven of a licence number.
    EXPECT_EQ(options::readText(field::licenceResponsable), "0012345");
    EXPECT_EQ(options::readInt(field::numdistrict), 7);
    // Typed in lower case, stored as a capital.
    EXPECT_EQ(options::readText(field::reportColumns), "C");
    EXPECT_EQ(options::readInt(field::numcomite), 5);
    // A setting that this screen does not show must come through the write unchanged.
    EXPECT_EQ(options::readSingle(field::prixpaire), 2.5);
}

namespace {

// The manual choice of the report screen: afternoons of March 2004 on
// Monday (slot 1), Tuesday (3) and Wednesday (5), and a Monday evening
// (slot 2) that an afternoon choice leaves out.
class ManualChoice : public Report02bis
{
protected:
    // Runs after the whole Report02bis setup, then lays down eight tournaments whose dates
    // interleave across weekdays, so that sorting by slot and sorting by date give different
    // lists.
    void SetUp() override
    {
        Report02bis::SetUp();
        expefiles::Builder cells;
        const struct
        {
            int slot;
            const char* date;
            int record;
            int points;
        } tournaments[] = {
            {1, "01/03/2004", 1, 120}, {1, "08/03/2004", 1, 40}, {1, "15/03/2004", 2, 234}, {3, "02/03/2004", 2, 70},
            {3, "09/03/2004", 3, 15},  {3, "16/03/2004", 5, 60}, {5, "03/03/2004", 5, 90},  {2, "01/03/2004", 4, 300},
        };
        for (const auto& t : tournaments) {
            cells.cell(t.slot, t.date, 1, 6);
            // A row belongs to the cell opened just before it, so the two calls must stay in this
            // order.
            cells.row(t.record, t.points);
        }
        // The files are numbered by slot. Slot 1's is dropped so that Monday afternoon holds these
        // cells alone; remove does nothing if it is absent.
        std::filesystem::remove("EXPE01");
        expefiles::writeAll(cells.files());
    }

    // From line 6 up to line 4: the sheet on screen, closed; the screen
    // left.
    static void queueSheetFromLine6()
    {
        script().key(key::Up);
        script().key(key::Up);
        script().type("E");
        script().key(key::Escape);
        script().key(key::Escape);
    }

    // The list as the form holds it: "DATE SLOT" for each candidate, or
    // the picks once it is closed.
    static std::vector<std::string> listed(int count)
    {
        std::vector<std::string> entries;
        for (int k = 1; k <= count; ++k) {
            // An unused entry has no date and slot 0, so it reads " 0".
            entries.push_back(state::modulepoints.libelleschoix(k) + " "
                              + std::to_string(state::releve02bis.typeschoix(k)));
        }
        return entries;
    }
};

} // namespace

// Seven of the eight tournaments are expected: slot 2, the Monday evening of 1 March, shares its
// date with an afternoon and must not slip in.
TEST_F(ManualChoice, ListsTheAfternoonsInDateOrderAcrossWeekdays)
{
    script().type("A");
    check([] {
        EXPECT_EQ(platform::ui::topForm(), &choixmanuelForm());
        EXPECT_EQ(state::releve02bis.nbtournoischoix, 7);
        EXPECT_EQ(listed(7),
                  (std::vector<std::string>{"01-03-2004 1", "02-03-2004 3", "03-03-2004 5", "08-03-2004 1",
                                            "09-03-2004 3", "15-03-2004 1", "16-03-2004 3"}));
        const std::string drawn = choixmanuelForm().displayList().allText();
        EXPECT_NE(drawn.find("APRES-MIDI"), std::string::npos);
        // The counter reads picks made over the most allowed, 14.
        EXPECT_NE(drawn.find("00/14"), std::string::npos);
        EXPECT_NE(drawn.find("16-03-2004"), std::string::npos);
    });
    script().key(key::F10);
    script().key(key::Escape);
    run(6);
    // Closing the list with nothing picked leaves no manual choice behind for the next edition.
    EXPECT_EQ(state::modulepoints.choixas, "");
}

TEST_F(ManualChoice, PicksReachTheReportInListOrder)
{
    // The third entry picked first, then the first; a wheel notch toward
    // the director goes back one entry; a right click closes the form.
    script().type("A");
    script().key(key::Down);
    script().key(key::Down);
    script().key(key::Space);
    // Two notches take the cursor from entry 3 to 2, then to 1.
    script().wheel(1);
    script().wheel(1);
    script().key(key::Space);
    check([] {
        EXPECT_EQ(choixmanuelForm().picks(), 2);
        EXPECT_TRUE(choixmanuelForm().picked(1));
        EXPECT_TRUE(choixmanuelForm().picked(3));
        EXPECT_NE(choixmanuelForm().displayList().allText().find("02/14"), std::string::npos);
    });
    script().rightClick(200, 100);
    check([] {
        EXPECT_EQ(state::modulepoints.nbchoisis, 2);
        // Once the form is closed the same arrays hold the picks and no longer the candidates.
        // They stand in list order, entry 1 before entry 3, though 3 was picked first.
        EXPECT_EQ(listed(4), (std::vector<std::string>{"01-03-2004 1", "03-03-2004 5", " 0", " 0"}));
    });
    // The sheet of the two picks.
    queueSheetFromLine6();
    run(6);
    const std::string sheet = spoolText();
    EXPECT_NE(sheet.find(" Tournois APRES MIDI du 01-03-2004 au 03-03-2004"), std::string::npos) << sheet;
    // One column for each pick: record 1 scored 120 on the first date and nothing on the second,
    // and record 5 the reverse with 90.
    EXPECT_NE(sheet.find("│120│   │"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("│   │ 90│"), std::string::npos) << sheet;
    // Both tournaments were built with 6 pairs, hence 12.
    EXPECT_NE(sheet.find("NOMBRE DE PAIRES   TOTAL     12"), std::string::npos) << sheet;
}

TEST_F(ManualChoice, AFifteenthPickBeeps)
{
    expefiles::Builder cells;
    // Seven afternoon slots, the odd ones from 1 to 13, over three weeks make 21 candidates, more
    // than the 14 that can be picked.
    for (int slot = 1; slot <= 13; slot += 2) {
        for (int day = 1; day <= 21; day += 7) {
            char date[11];
            // The slot gives the weekday: slot 3 adds 1 day and slot 13 adds 6, so the last date
            // is 15 + 6 = 21 March. The buffer holds ten characters and the closing null.
            std::snprintf(date, sizeof date, "%02d/03/2004", day + (slot - 1) / 2);
            cells.cell(slot, date, 1, 4);
            cells.row(1, 10);
        }
    }
    expefiles::writeAll(cells.files());
    platform::system::RecordingSystemActions system;
    platform::system::installSystemActions(&system);
    script().type("A");
    // The first fourteen Spaces pick. The fifteenth is refused with a beep, and the last Down
    // moves on to entry 16.
    for (int k = 1; k <= 15; ++k) {
        script().key(key::Space);
        script().key(key::Down);
    }
    check([&system] {
        EXPECT_EQ(state::releve02bis.nbtournoischoix, 21);
        EXPECT_EQ(choixmanuelForm().picks(), 14);
        EXPECT_FALSE(choixmanuelForm().picked(15));
        EXPECT_EQ(system.beeps(), 1);
    });
    // Tried on entry 16, to show that the refusal depends on the number of picks and not on one
    // row.
    script().key(key::Space);
    check([&system] {
        EXPECT_EQ(system.beeps(), 2);
        EXPECT_EQ(choixmanuelForm().picks(), 14);
    });
    script().key(key::Escape);
    script().key(key::Escape);
    run(6);
    platform::system::installSystemActions(nullptr);
    // Leaving the form with Escape keeps the picks.
    EXPECT_EQ(state::modulepoints.nbchoisis, 14);
}

// Rows are 7.6 units apart from y = 19.44, 25 to a column. Offsets start at 0, so the second
// column begins at 25, and -1 means that no row was hit.
TEST(ManualChoiceForm, ClicksNameTheRowsShown)
{
    struct Row
    {
        const char* name;
        double x;
        double y;
        int offset;
    };
    const Row rows[] = {
        {"first row", 160, 19.44, 0},
        {"second row", 160, 27.1, 1},
        {"last row of the first column", 160, 19.44 + 24 * 7.6, 24},
        {"first row of the second column", 220, 19.44, 25},
        {"above the list", 160, 5, -1},
        {"below the last row", 160, 19.44 + 25 * 7.6, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(gestionpoints::clickedRowOffset(row.x, row.y), row.offset);
    }
}

TEST_F(ManualChoice, AnotherLetterMakesNoChoice)
{
    // "X" opens nothing and leaves the next edition a plain one: Monday
    // afternoons week by week.
    script().type("X");
    check([] { EXPECT_EQ(state::modulepoints.choixas, ""); });
    queueSheetFromLine6();
    run(6);
    const std::string sheet = spoolText();
    EXPECT_NE(sheet.find("Tournoi du : lundi A.M."), std::string::npos) << sheet;
    // Record 1 scored 120 and 40 on the first two Mondays; the third column is blank because the
    // 15 March points belong to record 2.
    EXPECT_NE(sheet.find("│120│ 40│   │"), std::string::npos) << sheet;
}

TEST_F(Report02bis, FirstTournamentComesFromTheDateChooser)
{
    // Tuesday evening 9 March 2004 becomes the first tournament: the title
    // names it when the screen is entered again.
    queueDate("09/03/2004", true);
    script().key(key::Enter);
    check([] {
        const std::string shown = genemenuForm().displayList().allText();
        EXPECT_NE(shown.find("Depuis le mardi SOIR  09/03/2004"), std::string::npos) << shown;
    });
    script().key(key::Escape);
    run(1);
    EXPECT_EQ(options::readText(field::datepremier), "09/03/2004");
    // Each weekday takes two slots, afternoon then evening: Monday 1 and 2, Tuesday 3 and 4.
    EXPECT_EQ(options::readInt(field::reportSlot), 4);
}

// The real chooser opens on the stored first tournament (01/03/2004), not
// on today (17/03/2004): Entree keeps it.
TEST_F(Report02bis, TheFirstTournamentsChooserOpensOnTheStoredDate)
{
    // Puts the real chooser in place of the test's queued answer. The first Enter below opens it
    // and the second accepts the date it opened on.
    entrees::entryPoints().choixdate = gestionpoints::montrechoixdate;
    script().key(key::Enter);
    script().key(key::Enter);
    script().key(key::Escape);
    run(1);
    EXPECT_EQ(options::readText(field::datepremier), "01/03/2004");
    EXPECT_EQ(options::readInt(field::reportSlot), 1);
    EXPECT_EQ(state::datesseance.datedepuisseance, 0);
}

TEST_F(ManualChoice, ThirtyMonthsBackListsTwentyFour)
{
    // From September 2001 the list runs to August 2003: March 2004 is
    // not offered.
    ASSERT_TRUE(options::writeText(field::datepremier, "03/09/2001").ok());
    // Drops the files of the other slots so that the list depends on slot 1 alone.
    for (const char* name : {"EXPE02", "EXPE03", "EXPE05"}) {
        std::filesystem::remove(name);
    }
    expefiles::Builder cells;
    for (const char* date : {"01/10/2001", "03/03/2003", "01/03/2004"}) {
        cells.cell(1, date, 1, 4);
        cells.row(1, 10);
    }
    expefiles::writeAll(cells.files());
    script().type("A");
    check([] {
        // September 2001 to March 2004 is longer than the list allows, so the count stops at 24
        // months and the last one is August 2003.
        EXPECT_EQ(state::modulepoints.compteur, 24);
        EXPECT_EQ(listed(state::releve02bis.nbtournoischoix),
                  (std::vector<std::string>{"01-10-2001 1", "03-03-2003 1"}));
    });
    script().key(key::Escape);
    script().key(key::Escape);
    run(6);
}
