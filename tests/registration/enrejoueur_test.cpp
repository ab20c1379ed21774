#include "registration/maintenance/enrejoueur.h"

#include "registration/identification.h"

#include "core/players/nationalfile.h"
#include "core/session/sectionstate.h"
#include "shell/provisional.h"

#include "platform/ui/keys.h"

#include "tests/registration/expertimage.h"
#include "tests/registration/maintenancetesting.h"

#include <filesystem>
#include <functional>
#include <iterator>

namespace key = platform::ui::key;

namespace {

const std::string deleted26(26, static_cast<char>(183));

// Letter-only names (a digit typed after a name picks a candidate): in name
// order ARNAUD, BERNARD, CARON, DANIEL, DUBOIS, DUPAS, DUPERRON, DUPIN,
// DUPLAN, DUPOND, DUPONT, DUPORT, DUPRE, DUPUIS, DUPUY, DURAND, ZOLA.
std::vector<ClubPlayer> namedPlayers()
{
    std::vector<ClubPlayer> players;
    const char* names[] = {"ARNAUD Paul",  "BERNARD Luc", "CARON Anne",  "DUPONT Marc",  "DUPUIS Marie",
                           "DURAND Jean",  "DUPRE Louis", "DUPIN Claire", "DUPUY Henri",  "DUPOND Yves",
                           "DUPERRON Eve", "DUPAS Rene",  "DUPLAN Remi", "DUPORT Alain", "ZOLA Emile",
                           "DANIEL Guy",   "DUBOIS Jean"};
    int n = 0;
    for (const char* name : names) {
        ++n;
        players.push_back({.name = name, .postcode = "84000", .address = std::to_string(n) + " rue Haute",
                           .town = "AVIGNON", .phone = "0490000000"});
    }
    return players;
}

class EditorTest : public MaintenanceClub
{
protected:
    void SetUp() override
    {
        MaintenanceClub::SetUp();
        state::identification = state::Identification();
        state::tableinscrits = state::Registrations();
        state::tableinscrits.inscrits.redim(1000);
        state::tournoi = state::TournoiProvisoire();
    }

    // The club's files, with mobile numbers "06000000nn" for every player.
    void openClub(const std::vector<ClubPlayer>& players)
    {
        std::string phones(30000, ' ');
        for (std::size_t n = 1; n <= players.size(); ++n) {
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
        if (b == 0) {
            script().key(key::Up);
        }
        for (int i = 1; i < b; ++i) {
            script().key(key::Down);
        }
    }
    // Replaces the text of the box that has the focus.
    void typeOver(const std::string& text)
    {
        for (int i = 0; i < 30; ++i) {
            script().key(key::Backspace);
        }
        script().type(text);
    }
    void look(std::function<void(const enrejoueur&)> check)
    {
        script().call([check] { check(enrejoueurForm()); });
    }
    void run()
    {
        script().key(key::Escape);
        maintfi::montreenrejoueur();
    }

    static std::string addressBytesOf(int n, int position, int width)
    {
        return readRaw("add.007").substr(static_cast<std::size_t>((n - 1) * 88 + position - 1),
                                         static_cast<std::size_t>(width));
    }
    static std::string mobileOf(int n)
    {
        return readRaw("telport007").substr(static_cast<std::size_t>((n - 1) * 10), 10);
    }
    static std::string recordOf(int n)
    {
        return readRaw("fil.007").substr(static_cast<std::size_t>((n - 1) * 32), 32);
    }
    // A record without its index position (bytes 27-28).
    static std::string playerFields(const std::string& record)
    {
        return record.substr(0, 26) + record.substr(28);
    }
};

} // namespace

TEST_F(EditorTest, EachBoxWritesItsOwnField)
{
    struct Row
    {
        const char* name;
        int box;
        const char* typed; // nullptr: nothing typed
        int keyCode;
        const char* file;
        int offset;        // 0-based byte of player 2's field
        std::string expected; // empty: the file stays as it was
    };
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
        openClub(namedPlayers());
        const std::string before = readRaw(row.file);
        show(2);
        goToBox(row.box);
        if (row.typed) {
            typeOver(row.typed);
        }
        script().key(row.keyCode);
        std::string name;
        look([&name](const enrejoueur& form) { name = form.boxText(0); });
        run();
        const std::string after = readRaw(row.file);
        if (row.expected.empty()) {
            EXPECT_EQ(after, before);
        } else {
            EXPECT_EQ(after.substr(static_cast<std::size_t>(row.offset), row.expected.size()), row.expected);
            std::string others = after;
            others.replace(static_cast<std::size_t>(row.offset), row.expected.size(),
                           before.substr(static_cast<std::size_t>(row.offset), row.expected.size()));
            EXPECT_EQ(others, before) << "another byte changed";
        }
        EXPECT_EQ(name, "Mr BERNARD Luc");
        EXPECT_EQ(state::fichierjoueurs.nbjoueurs, 17);
    }
}

TEST_F(EditorTest, ShowsEveryFieldOfThePlayer)
{
    std::vector<ClubPlayer> players = namedPlayers();
    players[1].licence = "2345678";
    players[1].strength = 45;
    players[1].attributes = 12;
    openClub(players);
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
    EXPECT_EQ(boxes, (std::vector<std::string>{"Mr BERNARD Luc", "2345678", " 45", "FC", "2 rue Haute", "AVIGNON",
                                               "84000", "0490000000", "0600000002", "bureau", ""}));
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
    EXPECT_EQ(shown, "FCD");
}

TEST_F(EditorTest, PageKeysWalkTheIndexInMemory)
{
    struct Row
    {
        const char* name;
        std::function<void()> steps;
        const char* shown; // the club number then shown
    };
    const Row rows[] = {
        {"PgDn moves to the next name", [this] { show(12); script().key(key::PageDown); }, "0011"},
        {"PgUp moves to the name before", [this] { show(12); script().key(key::PageUp); }, "0017"},
        {"PgUp on the first name does nothing", [this] { show(1); script().key(key::PageUp); }, "0001"},
        {"PgDn on the last name does nothing", [this] { show(15); script().key(key::PageDown); }, "0015"},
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
    typeOver("BARON Guy");
    script().key(key::Enter);
    std::string number;
    look([&number](const enrejoueur& form) { number = form.clubNumberText(); });
    run();
    EXPECT_EQ(number, "0018");
    EXPECT_EQ(testing_players::nameOf(readRaw("fil.007"), 18), "BARON Guy");
    EXPECT_EQ(testing_players::nameOf(readRaw("fil.007"), 2), "BERNARD Luc");
    EXPECT_EQ(state::fichierjoueurs.indexalpha(2), 18);
}

TEST_F(EditorTest, SearchListFollowsTheTypedLetters)
{
    openClub(namedPlayers());
    std::vector<std::vector<std::string>> lists;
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
        ASSERT_EQ(list.size(), 11u);
        EXPECT_EQ(list[0], "");
    }
    EXPECT_EQ(lists[0][1], "   0 Mr DANIEL Guy    ");
    EXPECT_EQ(lists[1][1], "   0 Mr DUBOIS Jean   ");
    EXPECT_EQ(lists[2][1], "   0 Mr DUPAS Rene    ");
    EXPECT_EQ(lists[2][4], "   3 Mr DUPLAN Remi   ");
    EXPECT_EQ(picked, "Mr DUPLAN Remi");
    EXPECT_EQ(number, "0013");
    EXPECT_EQ(focus, 3);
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
    const std::vector<std::string> empty = {"", "", "", "", "   Liste de recherche", "   alphabetique entrer",
                                            "    le debut du nom"};
    EXPECT_EQ(afterNumber, empty);
    EXPECT_EQ(afterAddress, empty);
}

TEST_F(EditorTest, DollarSwitchesBetweenClubAndNationalFile)
{
    openClub(namedPlayers());
    std::ifstream in(std::filesystem::path(BRIDGECLUB_FIXTURES) / "lookup" / "fic", std::ios::binary);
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
    script().type("DU$");
    look(keep);
    script().type("$");
    look(keep);
    run();
    lesfichiers::installNationalFile(lesfichiers::NationalFile());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].box, "DU");
    EXPECT_TRUE(seen[0].national);
    EXPECT_NE(seen[0].first.find("DUBOIS Paul"), std::string::npos) << seen[0].first;
    EXPECT_EQ(seen[1].box, "DU");
    EXPECT_FALSE(seen[1].national);
    EXPECT_EQ(seen[1].first, "   0 Mr DUBOIS Jean   ");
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
