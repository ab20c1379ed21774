/*
 * Drives the player editor as a user would, with keys, clicks and wheel turns, and checks both
 * what the form shows and which bytes change in the club's files. A test writes the files with
 * openClub, queues its steps and ends with run, which opens the editor and plays them. Callbacks
 * passed to look copy form state at chosen points of the script, and the assertions come after
 * run. SwapTest builds on the same helpers to exchange two club numbers through box 10 and to
 * lengthen the file with "+".
 */
#include "registration/maintenance/enrejoueur.h"

#include "registration/identification.h"

#include "core/players/nationalfile.h"
#include "core/session/sectionstate.h"
#include "shell/provisional.h"

#include "platform/ui/keys.h"

#include "tests/registration/expertimage.h"
#include "tests/registration/maintenancetesting.h"
#include "tests/support/cutrecovery.h"
#include "tests/support/writecuts.h"

#include "platform/basic/strings.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>

namespace key = platform::ui::key;

namespace {

// A free record has these bytes in place of its name (19 bytes) and licence (7 bytes), 26 in all.
const std::string deleted26(26, static_cast<char>(183));

// Letter-only names (a digit typed after a name picks a candidate): in name
// order ARNAUD, BERNARD, CARON, DANIEL, DUBOIS, DUPAS, DUPERRON, DUPIN,
// DUPLAN, DUPOND, DUPONT, DUPORT, DUPRE, DUPUIS, DUPUY, DURAND, ZOLA.
std::vector<ClubPlayer> namedPlayers()
{
    std::vector<ClubPlayer> players;
    // The position in this array is the club number: BERNARD is 2, DUPERRON 11, DUPAS 12, ZOLA 15
    // and DUBOIS 17. The order differs from the name order on purpose of the tests, which tell a
    // step through the index from a step through the numbers by it.
    const char* names[] = {"ARNAUD Paul", "BERNARD Luc",  "CARON Anne",  "DUPONT Marc", "DUPUIS Marie", "DURAND Jean",
                           "DUPRE Louis", "DUPIN Claire", "DUPUY Henri", "DUPOND Yves", "DUPERRON Eve", "DUPAS Rene",
                           "DUPLAN Remi", "DUPORT Alain", "ZOLA Emile",  "DANIEL Guy",  "DUBOIS Jean"};
    int n = 0;
    for (const char* name : names) {
        ++n;
        players.push_back({.name = name,
                           .postcode = "84000",
                           .address = std::to_string(n) + " rue Haute",
                           .town = "AVIGNON",
                           .phone = "0490000000"});
    }
    return players;
}

class EditorTest : public MaintenanceClub
{
protected:
    void SetUp() override
    {
        MaintenanceClub::SetUp();
        // The editor tests start with an inscrits array of their own size instead of whatever an
        // earlier test left in this global.
        state::tableinscrits.inscrits.redim(1000);
    }

    // The club's files, with mobile numbers "06000000nn" for every player.
    void openClub(const std::vector<ClubPlayer>& players)
    {
        // Ten bytes for each club number, blank where there is no player: 30000 bytes cover 3000
        // numbers.
        std::string phones(30000, ' ');
        for (std::size_t n = 1; n <= players.size(); ++n) {
            // Ten digits and the closing zero byte. Player 2 gets "0600000002" at offset (2 - 1) *
            // 10 = 10.
            char phone[11];
            std::snprintf(phone, sizeof phone, "06%08zu", n);
            phones.replace((n - 1) * 10, 10, phone);
        }
        writeRaw("telport007", phones);
        writeClub(players);
    }

    // Box 0: the club number typed and Entrée; the focus goes to box 1.
    void show(int n)
    {
        script().type(std::to_string(n));
        script().key(key::Enter);
    }
    // From box 1 (after show) to box b.
    void goToBox(int b)
    {
        // Box 0 is one step up from box 1, box 1 needs no key, and box b needs b - 1 steps down:
        // two for box 3. The boxes passed on the way are left without typing, so their fields must
        // stay as they are.
        if (b == 0) {
            script().key(key::Up);
        }
        for (int i = 1; i < b; ++i) {
            script().key(key::Down);
        }
    }
    // Replaces the text of the box that has the focus.
    // A box the editor filled has its caret at the start (End is a command
    // there): walk to the end, then erase.
    void typeOver(const std::string& text)
    {
        // 30 steps each way are enough for a text of up to 30 characters; further keys at the end
        // of a shorter text must have no effect.
        for (int i = 0; i < 30; ++i) {
            script().key(key::Right);
        }
        for (int i = 0; i < 30; ++i) {
            script().key(key::Backspace);
        }
        script().type(text);
    }
    void look(std::function<void(const enrejoueur&)> check)
    {
        // The form is looked up when the step is played, not when it is queued: at queuing time
        // the editor is not open yet, and a browser call may have reopened it since. Variables
        // captured by reference must live until run returns.
        script().call([check] { check(enrejoueurForm()); });
    }
    void run()
    {
        // Escape goes last in the queue so that the editor closes and the call below returns.
        // Steps meant for this session must be queued before run.
        script().key(key::Escape);
        maintfi::montreenrejoueur();
    }

    static std::string addressBytesOf(int n, int position, int width)
    {
        // Both n and position count from 1 and an address record has 88 bytes, so field position
        // 35 of player 2 starts at byte 88 + 34 = 122.
        return readRaw("add.007").substr(static_cast<std::size_t>((n - 1) * 88 + position - 1),
                                         static_cast<std::size_t>(width));
    }
    static std::string mobileOf(int n)
    {
        return readRaw("telport007").substr(static_cast<std::size_t>((n - 1) * 10), 10);
    }
    // Player records have 32 bytes: player 2 is bytes 32 to 63. The two index bytes are dropped by
    // playerFields below because they need not travel with the player when records are exchanged.
    static std::string recordOf(int n) { return readRaw("fil.007").substr(static_cast<std::size_t>((n - 1) * 32), 32); }
    // A record without its index position (bytes 27-28).
    static std::string playerFields(const std::string& record) { return record.substr(0, 26) + record.substr(28); }
};

} // namespace

TEST_F(EditorTest, EachBoxWritesItsOwnField)
{
    // One row is one visit to a box of player 2, the key that leaves it and the single field that
    // may change. An empty expected text means no change, so an erased field is written out as its
    // full width of blanks.
    struct Row
    {
        const char* name;
        int box;
        const char* typed; // nullptr: nothing typed
        int keyCode;
        const char* file;
        int offset;           // 0-based byte of player 2's field
        std::string expected; // empty: the file stays as it was
    };
    // Strengths 150 and 5 and an erased box all end as the byte 20 (\x14). The letters d, c and f
    // add up to 28 (\x1c). Typed texts are padded to the width of the field: "NANTES" and 15
    // blanks fill the 21 bytes of the town.
    const Row rows[] = {
        {"attribute letters dcf", 3, "dcf", key::Enter, "add.007", 88 + 2, std::string(1, '\x1c')},
        {"strength 150", 2, "150", key::Enter, "fil.007", 32 + 28, std::string(1, '\x14')},
        {"strength 5", 2, "5", key::Enter, "fil.007", 32 + 28, std::string(1, '\x14')},
        {"Suppr in the strength box", 2, nullptr, key::Delete, "fil.007", 32 + 28, std::string(1, '\x14')},
        {"Suppr in the phone box", 7, nullptr, key::Delete, "add.007", 88 + 60, std::string(14, ' ')},
        {"Suppr in the mobile box", 8, nullptr, key::Delete, "telport007", 10, std::string(10, ' ')},
        {"a mobile typed", 8, "0698765432", key::Enter, "telport007", 10, "0698765432"},
        {"Entree on the untouched address", 4, nullptr, key::Enter, "add.007", 0, ""},
        {"Up in the town box writes it", 5, "NANTES", key::Up, "add.007", 88 + 34, "NANTES" + std::string(15, ' ')},
        {"Up in the misc box writes it", 9, "bureau", key::Up, "add.007", 88 + 74, "bureau" + std::string(8, ' ')},
        {"Up in the name box drops the text", 0, "ZORRO Pierre", key::Up, "fil.007", 0, ""},
        {"Up in the licence box drops the text", 1, "2345678", key::Up, "fil.007", 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The files are written afresh for each row, so no row depends on the edits of the one
        // before.
        openClub(namedPlayers());
        const std::string before = readRaw(row.file);
        show(2);
        goToBox(row.box);
        if (row.typed) {
            typeOver(row.typed);
        }
        script().key(row.keyCode);
        std::string name;
        // Read after the last key: the name box must show player 2 again, even in the row that
        // typed ZORRO Pierre there and left with Up.
        look([&name](const enrejoueur& form) { name = form.boxText(0); });
        run();
        const std::string after = readRaw(row.file);
        if (row.expected.empty()) {
            EXPECT_EQ(after, before);
        } else {
            EXPECT_EQ(after.substr(static_cast<std::size_t>(row.offset), row.expected.size()), row.expected);
            // The old bytes are put back over the field under test; what is left must equal the
            // file before the edit, which proves that no neighbouring field or other player was
            // touched.
            std::string others = after;
            others.replace(static_cast<std::size_t>(row.offset), row.expected.size(),
                           before.substr(static_cast<std::size_t>(row.offset), row.expected.size()));
            EXPECT_EQ(others, before) << "another byte changed";
        }
        EXPECT_EQ(name, "Mr BERNARD Luc");
        // Still 17 players: the name dropped with Up did not create one.
        EXPECT_EQ(state::fichierjoueurs.nbjoueurs, 17);
    }
}

TEST_F(EditorTest, ShowsEveryFieldOfThePlayer)
{
    std::vector<ClubPlayer> players = namedPlayers();
    // Index 1 is club number 2. Its licence, strength and attributes get values that can be told
    // from defaults.
    players[1].licence = "2345678";
    players[1].strength = 45;
    players[1].attributes = 12;
    openClub(players);
    // The misc text is not among the fields set through ClubPlayer here, so it is written straight
    // into the address file once that file exists.
    ASSERT_TRUE(maintfi::writeAddressField(2, maintfi::miscField, 14, "bureau").ok());
    std::vector<std::string> boxes;
    std::string number;
    show(2);
    look([&](const enrejoueur& form) {
        for (int i = 0; i < enrejoueur::boxCount; ++i) {
            boxes.push_back(form.boxText(i));
        }
        number = form.clubNumberText();
    });
    run();
    // The boxes in order 0 to 10. Strength 45 is padded to three places, attribute value 12 shows
    // as "FC", the mobile comes from its own file, and box 10, where the other number of a swap is
    // typed, starts empty.
    EXPECT_EQ(boxes,
              (std::vector<std::string>{"Mr BERNARD Luc", "2345678", " 45", "FC", "2 rue Haute", "AVIGNON", "84000",
                                        "0490000000", "0600000002", "bureau", ""}));
    EXPECT_EQ(number, "0002");
}

TEST_F(EditorTest, AttributeLettersShowInTheirOrderOnceWritten)
{
    openClub(namedPlayers());
    std::string shown;
    show(2);
    goToBox(3);
    script().type("dcf");
    script().key(key::Enter);
    look([&shown](const enrejoueur& form) { shown = form.boxText(3); });
    run();
    // The letters were typed as "dcf"; the box is filled again from the stored value, so the
    // typing order is lost.
    EXPECT_EQ(shown, "FCD");
}

TEST_F(EditorTest, PageKeysWalkTheIndexInMemory)
{
    struct Row
    {
        const char* name;
        // A function rather than data, because the rows queue different mixes of keys. It is
        // called after openClub, inside the loop.
        std::function<void()> steps;
        const char* shown; // the club number then shown
    };
    // Expected numbers follow the name order: DUPAS (12) stands between DUBOIS (17) and DUPERRON
    // (11), ARNAUD (1) is first and ZOLA (15) last. BARON is created between ARNAUD and BERNARD,
    // so its neighbours are 1 and 2; an index not updated in memory would lead elsewhere.
    const Row rows[] = {
        {"PgDn moves to the next name",
         [this] {
             show(12);
             script().key(key::PageDown);
         },
         "0011"},
        {"PgUp moves to the name before",
         [this] {
             show(12);
             script().key(key::PageUp);
         },
         "0017"},
        {"PgUp on the first name does nothing",
         [this] {
             show(1);
             script().key(key::PageUp);
         },
         "0001"},
        {"PgDn on the last name does nothing",
         [this] {
             show(15);
             script().key(key::PageDown);
         },
         "0015"},
        {"PgDn from the empty screen starts from the last player shown",
         [this] {
             show(12);
             script().key(key::End);
             script().key(key::PageDown);
         },
         "0011"},
        {"PgDn after a creation follows the new index",
         [this] {
             script().type("BARON Guy");
             script().key(key::Enter);
             script().key(key::PageDown);
         },
         "0002"},
        {"PgUp after a creation follows the new index",
         [this] {
             script().type("BARON Guy");
             script().key(key::Enter);
             script().key(key::PageUp);
         },
         "0001"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        openClub(namedPlayers());
        row.steps();
        std::string shown;
        look([&shown](const enrejoueur& form) { shown = form.clubNumberText(); });
        run();
        EXPECT_EQ(shown, row.shown);
    }
}

TEST_F(EditorTest, NewNameCreatesAPlayerAndLeavesTheOneShownAlone)
{
    openClub(namedPlayers());
    show(2);
    goToBox(0);
    // The box holds "Mr BERNARD Luc", so the old text has to be erased first; Enter on a changed
    // name creates a player rather than renaming number 2.
    typeOver("BARON Guy");
    script().key(key::Enter);
    std::string number;
    look([&number](const enrejoueur& form) { number = form.clubNumberText(); });
    run();
    EXPECT_EQ(number, "0018");
    EXPECT_EQ(testing_players::nameOf(readRaw("fil.007"), 18), "BARON Guy");
    EXPECT_EQ(testing_players::nameOf(readRaw("fil.007"), 2), "BERNARD Luc");
    // Index entry 2 points to record 18: BARON comes second by name, right after ARNAUD, although
    // its record is the last one.
    EXPECT_EQ(state::fichierjoueurs.indexalpha(2), 18);
}

TEST_F(EditorTest, SearchListFollowsTheTypedLetters)
{
    openClub(namedPlayers());
    std::vector<std::vector<std::string>> lists;
    // The lines are copied at each step, since the next letter changes the list in the same form.
    auto keep = [&lists](const enrejoueur& form) { lists.push_back(form.listLines()); };
    script().type("D");
    look(keep);
    script().type("U");
    look(keep);
    script().type("P");
    look(keep);
    std::string picked;
    std::string number;
    int focus = -1;
    script().type("3");
    look([&](const enrejoueur& form) {
        picked = form.boxText(0);
        number = form.clubNumberText();
        focus = form.focusedBox();
    });
    run();
    ASSERT_EQ(lists.size(), 3u);
    for (const auto& list : lists) {
        // One empty line and ten candidates, so candidate k is entry k + 1: DUPLAN, candidate 3,
        // is entry 4.
        ASSERT_EQ(list.size(), 11u);
        EXPECT_EQ(list[0], "");
    }
    EXPECT_EQ(lists[0][1], "   0 Mr DANIEL Guy    ");
    EXPECT_EQ(lists[1][1], "   0 Mr DUBOIS Jean   ");
    EXPECT_EQ(lists[2][1], "   0 Mr DUPAS Rene    ");
    EXPECT_EQ(lists[2][4], "   3 Mr DUPLAN Remi   ");
    EXPECT_EQ(picked, "Mr DUPLAN Remi");
    EXPECT_EQ(number, "0013");
    // Picking a candidate goes past the licence and strength boxes, straight to box 3.
    EXPECT_EQ(focus, 3);
}

TEST_F(EditorTest, ADigitAfterANamePicksThatLineOfTheListAndMovesOn)
{
    struct Row
    {
        const char* name;
        const char* typed;
        const char* picked;
        const char* number;
    };
    // "DUP" lists DUPAS, DUPERRON, DUPIN, DUPLAN, DUPOND, DUPONT, DUPORT,
    // DUPRE, DUPUIS and DUPUY on its lines 0 to 9.
    const Row rows[] = {
        {"the first line", "DUP0", "Mr DUPAS Rene", "0012"},
        {"the last line", "DUP9", "Mr DUPUY Henri", "0009"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        openClub(namedPlayers());
        std::string picked;
        std::string number;
        int focus = -1;
        script().type(row.typed);
        look([&](const enrejoueur& form) {
            picked = form.boxText(0);
            number = form.clubNumberText();
            focus = form.focusedBox();
        });
        run();
        EXPECT_EQ(picked, row.picked);
        EXPECT_EQ(number, row.number);
        EXPECT_EQ(focus, 3);
    }
}

TEST_F(EditorTest, NumbersAndOtherBoxesLeaveTheListAlone)
{
    openClub(namedPlayers());
    std::vector<std::string> afterNumber;
    std::vector<std::string> afterAddress;
    script().type("12");
    look([&afterNumber](const enrejoueur& form) { afterNumber = form.listLines(); });
    script().key(key::Enter); // player 12, focus in box 1
    goToBox(4);
    script().type("DU");
    look([&afterAddress](const enrejoueur& form) { afterAddress = form.listLines(); });
    run();
    // What the list shows when no search is under way: a short help text of 7 lines instead of the
    // 11 lines of a search.
    const std::vector<std::string> empty
        = {"", "", "", "", "   Liste de recherche", "   alphabetique entrer", "    le debut du nom"};
    EXPECT_EQ(afterNumber, empty);
    EXPECT_EQ(afterAddress, empty);
}

// The "$" is taken out of the box by the program, not typed: the list
// follows the other file at once, and what is typed next goes on the name.
TEST_F(EditorTest, DollarSwitchesBetweenClubAndNationalFile)
{
    openClub(namedPlayers());
    std::ifstream in(std::filesystem::path(BRIDGECLUB_FIXTURES) / "lookup" / "fic", std::ios::binary);
    // The national file is installed for the whole program, not for one form, so it must be taken
    // out again after the run.
    lesfichiers::installNationalFile(lesfichiers::NationalFile(std::string(std::istreambuf_iterator<char>(in), {})));
    struct Seen
    {
        std::string box;
        bool national = false;
        std::string first;
    };
    std::vector<Seen> seen;
    auto keep = [&seen](const enrejoueur& form) {
        seen.push_back({form.boxText(0), form.scopeSelected(1), form.listLines().at(1)});
    };
    // Each "$" flips the file: national after the first, club after the second, national after the
    // third. The B typed last joins the name and gives "DUB".
    script().type("DU$");
    look(keep);
    script().type("$");
    look(keep);
    script().type("$B");
    look(keep);
    run();
    // Removed before the first ASSERT, which would leave the test early on failure and let the
    // national file reach later tests.
    lesfichiers::installNationalFile(lesfichiers::NationalFile());
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].box, "DU");
    EXPECT_TRUE(seen[0].national);
    EXPECT_NE(seen[0].first.find("DUBOIS Paul"), std::string::npos) << seen[0].first;
    EXPECT_EQ(seen[1].box, "DU");
    EXPECT_FALSE(seen[1].national);
    EXPECT_EQ(seen[1].first, "   0 Mr DUBOIS Jean   ");
    EXPECT_EQ(seen[2].box, "DUB");
    EXPECT_TRUE(seen[2].national);
    EXPECT_NE(seen[2].first.find("DUBOIS Paul"), std::string::npos) << seen[2].first;
}

TEST_F(EditorTest, ClickOnALineOfTheListPicksItsCandidate)
{
    openClub(namedPlayers());
    script().type("DUP");
    std::string number;
    // On a 1024-pixel screen the list's lines are 8.3 units apart from 3.5:
    // the first is empty, candidate 0 follows, then candidate 1.
    script().click(200, 24);
    look([&number](const enrejoueur& form) { number = form.clubNumberText(); });
    run();
    EXPECT_EQ(number, "0011"); // candidate 1: DUPERRON Eve
}

TEST_F(EditorTest, WheelScrollsTheListByOneCandidate)
{
    openClub(namedPlayers());
    std::vector<std::string> list;
    script().type("DUP");
    script().wheel(1);
    look([&list](const enrejoueur& form) { list = form.listLines(); });
    run();
    ASSERT_EQ(list.size(), 11u);
    EXPECT_EQ(list[1], "   0 Mr DUPERRON Eve  ");
}

TEST_F(EditorTest, BrowserReopensTheEditorEmpty)
{
    struct Row
    {
        const char* name;
        int keyCode;
        const char* file; // the file the browser is opened on
    };
    const Row rows[] = {
        {"F4 national file", key::F4, "fic"},
        {"F5 club file", key::F5, "fil"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        openClub(namedPlayers());
        std::string browsed;
        entrees::entryPoints().visfich = [&browsed] { browsed = state::recherchenom.fichierchoisi; };
        show(2);
        script().key(row.keyCode);
        std::string name;
        std::string number;
        look([&](const enrejoueur& form) {
            name = form.boxText(0);
            number = form.clubNumberText();
        });
        run();
        EXPECT_EQ(browsed, row.file);
        // Player 2 was shown before the browser opened; neither the name nor the number may come
        // back.
        EXPECT_EQ(name, "");
        EXPECT_EQ(number, "0000");
    }
}

namespace {

class SwapTest : public EditorTest
{
protected:
    // Box 10 of player a: the number b typed and Entree.
    void swap(int a, int b)
    {
        // Only queues keys, as the other helpers do. The focus must be in box 0 when these steps
        // are played, because show starts by typing a club number there.
        show(a);
        goToBox(10);
        script().type(std::to_string(b));
        script().key(key::Enter);
    }
};

} // namespace

TEST_F(SwapTest, PlayersAddressesAndPointsExchangeNumbersAndMobilesStay)
{
    const std::vector<ClubPlayer> players = numberedPlayers(40);
    openClub(players);
    ExpertImage points(12);
    // Number 12 occurs twice and shares its cell with 40, so both must be replaced in one pass:
    // turning 12 into 40 and then 40 into 12 would leave 12 everywhere.
    points.cell(0, "OKOK", 2, {12, 40, 3, 12}); // odd year
    points.cell(240, "OKOK", 1, {40, 8});       // even year
    points.cell(4, "OKOK", 1, {7, 40});
    writeRaw("EXPE01", points.bytes);
    writeRaw("EXPE14", points.bytes);
    // The records and addresses are copied now, since run rewrites the files they come from.
    const std::string record12 = recordOf(12);
    const std::string record40 = recordOf(40);
    const std::string address12 = addressBytesOf(12, 1, 88);
    const std::string address40 = addressBytesOf(40, 1, 88);
    std::string number;
    std::string name;
    swap(12, 40);
    look([&](const enrejoueur& form) {
        number = form.clubNumberText();
        name = form.boxText(0);
    });
    run();
    // The form follows the player: JOUEUR 012 is still shown, now under number 40.
    EXPECT_EQ(number, "0040");
    EXPECT_EQ(name, "Mr JOUEUR 012");
    EXPECT_EQ(playerFields(recordOf(40)), playerFields(record12));
    EXPECT_EQ(playerFields(recordOf(12)), playerFields(record40));
    EXPECT_EQ(addressBytesOf(40, 1, 88), address12);
    EXPECT_EQ(addressBytesOf(12, 1, 88), address40);
    // Mobiles stay with the number, so number 12 keeps "0600000012" although another player now
    // has it.
    EXPECT_EQ(mobileOf(12), "0600000012");
    EXPECT_EQ(mobileOf(40), "0600000040");
    for (const char* file : {"EXPE01", "EXPE14"}) {
        SCOPED_TRACE(file);
        ExpertImage after(0);
        after.bytes = readRaw(file);
        // One number more than was put in the cell is read, to see that the 12345 behind the rows
        // is untouched. {12, 40, 3, 12} has become {40, 12, 3, 40}.
        EXPECT_EQ(after.numbers(0, 5), (std::vector<int>{40, 12, 3, 40, 12345}));
        EXPECT_EQ(after.numbers(240, 3), (std::vector<int>{12, 8, 12345}));
        EXPECT_EQ(after.numbers(4, 3), (std::vector<int>{7, 12, 12345}));
    }
    EXPECT_EQ(state::fichierjoueurs.nbjoueurs, 40);
}

// The last record moved to a free number: the file ends one record earlier
// afterwards, yet every row of the last number is renumbered, and the free
// mark goes with the free record.
TEST_F(SwapTest, LastPlayerMovedToAFreeNumberTakesAllHisRows)
{
    std::vector<ClubPlayer> players = numberedPlayers(40);
    // Index 11 is club number 12. The mark is split over name and licence, 19 and 7 bytes, to make
    // that record free.
    players[11].name = deleted26.substr(0, 19);
    players[11].licence = deleted26.substr(19);
    openClub(players);
    // Confirms the starting point: once loaded, a free record carries the mark 1000.
    ASSERT_EQ(state::fichierjoueurs.marquesjoueurs(12), 1000);
    ExpertImage points(12);
    points.cell(0, "OKOK", 2, {5, 40, 7});
    points.cell(240, "OKOK", 1, {45, 40}); // 45: a number cut off the file long ago
    writeRaw("EXPE03", points.bytes);
    std::string number;
    swap(40, 12);
    look([&number](const enrejoueur& form) { number = form.clubNumberText(); });
    run();
    EXPECT_EQ(number, "0012");
    ExpertImage after(0);
    after.bytes = readRaw("EXPE03");
    EXPECT_EQ(after.numbers(0, 3), (std::vector<int>{5, 12, 7}));
    EXPECT_EQ(after.numbers(240, 2), (std::vector<int>{45, 12}));
    // Number 40 becomes free by the move and is the last record, so the file shrinks to 39.
    EXPECT_EQ(state::fichierjoueurs.nbjoueurs, 39);
    EXPECT_EQ(testing_players::nameOf(readRaw("fil.007"), 12), "JOUEUR 040");
    EXPECT_EQ(state::fichierjoueurs.marquesjoueurs(12), 0);
}

// Cut at any of its writes, by a kill, a full disk or a disk made
// read-only, the swap leaves the points rows, the addresses and the player
// records all as they were or all exchanged, and the next start-up says
// which swap it put back.
TEST_F(SwapTest, ACutSwapLeavesEveryFileAsBeforeOrExchanged)
{
    writecuts::Operation swapped;
    // Rebuilds the same files before an attempt, so that each cut starts from a complete club.
    swapped.prepare = [this] {
        openClub(numberedPlayers(40));
        ExpertImage points(12);
        points.cell(0, "OKOK", 2, {12, 40, 3, 12});
        points.cell(240, "OKOK", 1, {40, 8});
        writeRaw("EXPE01", points.bytes);
        writeRaw("EXPE14", points.bytes);
    };
    swapped.run = [this] {
        // A run that was cut may leave steps unplayed; they must not mix with the keys of the next
        // one.
        script().clear();
        // Failures are expected here, so they are swallowed while the swap runs and the handler is
        // reset afterwards.
        divers::setFailureHandler([](const std::string&) {});
        swap(12, 40);
        run();
        divers::setFailureHandler(nullptr);
    };
    swapped.restart = cutrecovery::restart;
    swapped.cutMessage
        = "L'ECHANGE DES NUMEROS DE CLUB 12 ET 40 A ETE INTERROMPU : LES FICHIERS SONT REMIS COMME AVANT";
    // The result must exceed 5, so the test cannot pass by finding next to nothing to cut.
    EXPECT_GT(writecuts::checkEveryCut(swapped), 5u);
}

TEST_F(SwapTest, NumbersOutsideTheFileChangeNothing)
{
    struct Row
    {
        const char* name;
        int player;
        int other; // 0: box 10 left empty
        int focus; // the box that has the focus afterwards
    };
    // A refused number leaves the focus in box 10, while Enter on the empty box moves on and wraps
    // round to box 0.
    const Row rows[] = {
        {"a number above the file's end", 12, 41, 10},
        {"no player shown", 0, 30, 10},
        {"an empty box is an ordinary move", 12, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        openClub(numberedPlayers(40));
        const std::string before = readRaw("fil.007");
        // The empty box needs its own branch, because swap would type a "0" for it.
        if (row.player > 0 && row.other == 0) {
            show(row.player);
            goToBox(10);
            script().key(key::Enter);
        } else if (row.player > 0) {
            swap(row.player, row.other);
        } else {
            // Without show the focus is still in box 0, so ten steps down, not nine, lead to box
            // 10.
            for (int i = 0; i < 10; ++i) {
                script().key(key::Down);
            }
            script().type(std::to_string(row.other));
            script().key(key::Enter);
        }
        int focus = -1;
        look([&focus](const enrejoueur& form) { focus = form.focusedBox(); });
        run();
        EXPECT_EQ(readRaw("fil.007"), before);
        EXPECT_EQ(focus, row.focus);
    }
}

TEST_F(SwapTest, PlusLengthensTheFileWithFreeRecordsInTheIndex)
{
    struct Row
    {
        const char* name;
        const char* typed;
        int count;         // nbjoueurs afterwards
        const char* label; // the file-end label just after the "+"
    };
    // Starting from 250 records, only 300 lengthens the file; 200 lies inside it, 3001 is refused
    // and a name is no count. The label is compared as exact text, so "0250" and "250" are
    // different results, and after "300+" it still gives the old end.
    const Row rows[] = {
        {"beyond the end", "300+", 300, "0250"},
        {"within the file", "200+", 250, "250"},
        {"beyond the capacity", "3001+", 250, "0250"},
        {"a name", "DUPONT+", 250, "0250"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        openClub(numberedPlayers(250));
        std::string label;
        script().type(row.typed);
        look([&label](const enrejoueur& form) { label = form.fileEndText(); });
        run();
        const state::FichierJoueurs& f = state::fichierjoueurs;
        EXPECT_EQ(label, row.label);
        EXPECT_EQ(f.nbjoueurs, row.count);
        // 32 bytes a record: 300 records make 9600 bytes, 250 make 8000.
        EXPECT_EQ(readRaw("fil.007").size(), static_cast<std::size_t>(row.count) * 32);
        // Runs only for the row that grew the file. New records join the end of the index in
        // number order, behind the players, each with the free mark in memory and on disk.
        for (int n = 251; n <= row.count; ++n) {
            EXPECT_EQ(f.indexalpha(n), n);
            EXPECT_EQ(f.marquesjoueurs(n), 1000);
            EXPECT_EQ(recordOf(n).substr(0, 26), deleted26) << n;
        }
    }
}

TEST_F(SwapTest, ExtendedFileTakesACreationAndAGivenNumber)
{
    openClub(numberedPlayers(250));
    std::string shown;
    std::string label;
    script().type("300+");
    script().key(key::Enter); // the free record 300 is shown
    look([&](const enrejoueur& form) {
        shown = form.clubNumberText();
        label = form.fileEndText();
    });
    // End empties the screen, so the name typed next creates a player instead of touching record
    // 300. The second End below prepares for swap in the same way.
    script().key(key::End);
    script().type("ZORRO Pierre");
    script().key(key::Enter); // created in the first free record
    script().key(key::End);
    swap(12, 300);
    std::string after;
    look([&after](const enrejoueur& form) { after = form.boxText(0); });
    run();
    EXPECT_EQ(shown, "0300");
    // The label has caught up with the new length once record 300 has been shown.
    EXPECT_EQ(label, "300");
    EXPECT_EQ(after, "Mr JOUEUR 012");
    const std::string file = readRaw("fil.007");
    // The creation takes the lowest free number, 251, not the one that was last on screen.
    EXPECT_EQ(testing_players::nameOf(file, 251), "ZORRO Pierre");
    EXPECT_EQ(testing_players::nameOf(file, 300), "JOUEUR 012");
    EXPECT_EQ(file.substr(11 * 32, 26), deleted26); // record 12 holds no player any more
    const state::FichierJoueurs& f = state::fichierjoueurs;
    // Record 300 now holds a player, so the file keeps its length although record 12 became free.
    EXPECT_EQ(f.nbjoueurs, 300);
    // Sorted names alone would not reveal an entry used twice; the second check sorts the index
    // entries and compares them with 1 to 300, so each record must occur exactly once.
    std::vector<std::string> names = testing_players::indexNames(file);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return platform::basic::compareBytes(a, b) < 0;
    }));
    std::vector<int> entries;
    for (int k = 1; k <= f.nbjoueurs; ++k) {
        entries.push_back(f.indexalpha(k));
    }
    std::sort(entries.begin(), entries.end());
    for (int k = 1; k <= f.nbjoueurs; ++k) {
        EXPECT_EQ(entries[static_cast<std::size_t>(k - 1)], k);
    }
}
