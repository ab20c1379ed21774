/*
 * Runs the maintenance listings and the player table over small clubs that each test writes. The
 * fixtures put the selection and the page width in shared state, select the players, open the
 * spool and let the listing write lines that are compared as text. Menu and table tests queue keys
 * and callbacks first, then open the screen, which handles them until Escape; the callbacks sample
 * the order or the drawn rows while it is still open.
 */
#include "registration/maintenance/listings.h"
#include "registration/maintenance/selection.h"
#include "registration/maintenance/tableau.h"

#include "core/players/playerstate.h"
#include "core/prompt/promptstate.h"

#include "platform/basic/clock.h"
#include "platform/ui/displaylist.h"
#include "platform/ui/keys.h"

#include "tests/registration/maintenancetesting.h"

#include <cmath>
#include <cstdio>

namespace key = platform::ui::key;

namespace {

class Listings : public MaintenanceClub
{
protected:
    void SetUp() override
    {
        MaintenanceClub::SetUp();
        // The simple listing prints the date in its title, so the clock is fixed. The cast is to a
        // reference and throws if another kind of clock is installed.
        dynamic_cast<platform::basic::ManualClock&>(platform::basic::clock()).set({2004, 3, 16, 10, 0, 0});
    }
    // The selection of the letters, then the listing written to the spool
    // for the screen.
    void listSimple(const std::string& letters)
    {
        state::adressecourante.lettresattributs = letters;
        maintfi::selectattrib();
        state::spool.largeurpage = 80;
        // A failed ASSERT leaves just this helper, not the calling test, which then goes on to
        // check the spool.
        ASSERT_TRUE(divers::ouvreaffich().ok());
        maintfi::listingsimple();
        divers::fermeaffich();
    }
    void listAddresses()
    {
        state::maintenancefichier.avecadresses = 1;
        maintfi::selectattrib();
        state::spool.largeurpage = 107;
        state::echangeprompt.lettre = "I";
        ASSERT_TRUE(divers::ouvreaffich().ok());
        // No fermeaffich follows: the output of this listing already ends with newpage and enddoc.
        maintfi::listingadresses();
    }
};

} // namespace

TEST(TwoColumnListing, FirstPageHoldsFiftyFiveLinesThenSixty)
{
    struct Row
    {
        const char* name;
        int n;
        std::size_t lines;
        std::vector<maintfi::ColumnLine> checked; // lines 1, 55, 56, 115, 116 when present
    };
    // Fields are left player, right player and new page, with 0 for an empty right side. The left
    // column is filled before the right one, even on the last page. For 300 players, page two
    // holds 111 to 230 in 60 lines; the last 70 take 60 lines, 231 to 290 on the left and 291 to
    // 300 on the right, so 55 + 60 + 60 = 175.
    const Row rows[] = {
        {"None", 0, 0, {}},
        {"One", 1, 1, {{1, 0, false}}},
        {"FirstPageFull", 110, 55, {{1, 56, false}, {55, 110, false}}},
        {"OneOver", 111, 56, {{1, 56, false}, {55, 110, false}, {111, 0, true}}},
        {"ThreePages",
         300,
         175,
         {{1, 56, false}, {55, 110, false}, {111, 171, true}, {170, 230, false}, {231, 291, true}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<maintfi::ColumnLine> lines = maintfi::twoColumnLines(row.n);
        ASSERT_EQ(lines.size(), row.lines);
        // Zero-based positions of the first and last lines of pages one and two, and the first of
        // page three. A row with fewer checked entries uses the front of this array.
        const std::size_t at[] = {0, 54, 55, 114, 115};
        for (std::size_t k = 0; k < row.checked.size(); ++k) {
            SCOPED_TRACE(at[k] + 1);
            EXPECT_EQ(lines[at[k]].left, row.checked[k].left);
            EXPECT_EQ(lines[at[k]].right, row.checked[k].right);
            EXPECT_EQ(lines[at[k]].newPage, row.checked[k].newPage);
        }
    }
}

TEST_F(Listings, SimpleListingMarksMembersWhenAsked)
{
    // Records are numbered in the order written, while the listing goes by name, so ARNAUD, record
    // 2, comes first. The strength prints as its character code: 'D' is 68 and 'x' is 120.
    // Attributes 12 (8 + 4) and 4 share the bit 4, and those two players get the star.
    writeClub({{.name = "BERNARD Luc", .licence = "1234567", .strength = 'D'},
               {.name = "ARNAUD Paul", .civility = 'e', .attributes = 12},
               {.name = "CARON Anne", .strength = 'x', .attributes = 4}});
    state::maintenancefichier.marquagemembres = "O";
    listSimple("");
    const std::vector<std::string> lines = spoolLines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], " " + std::string(11, ' ') + "FICHIER     DU 16/03/2004  (3) Joueurs");
    EXPECT_EQ(lines[1], "");
    // The literal is cut after each \xB0 and \xF8 because C and F are hex digits and would be read
    // as part of the escape.
    EXPECT_EQ(lines[3],
              "\xB3N\xB0"
              "C     NOMS               N\xB0"
              "FFB    IV\xB3 N\xB0"
              "C     NOMS               N\xF8"
              "FFB    IV\xB3");
    EXPECT_EQ(lines[5], "   2 Me ARNAUD Paul       *    NC    40\xB3");
    EXPECT_EQ(lines[6], "   1 Mr BERNARD Luc         1234567  68\xB3");
    EXPECT_EQ(lines[7], "   3 Mr CARON Anne        *    NC   120\xB3");
}

TEST_F(Listings, HundredElevenPlayersMakeTwoPages)
{
    writeClub(numberedPlayers(111));
    listSimple("");
    const std::vector<std::string> lines = spoolLines();
    // Five heading lines, 55 player lines, the dotted page break and one line for player 111; the
    // headings are not repeated on page two.
    ASSERT_EQ(lines.size(), 5u + 55 + 1 + 1);
    EXPECT_EQ(lines[5].substr(0, 20), "   1 Mr JOUEUR 001  ");
    // A column is 40 characters wide, so the right-hand player starts at offset 40.
    EXPECT_EQ(lines[5].substr(40, 20), "  56 Mr JOUEUR 056  ");
    EXPECT_EQ(lines[59].substr(40, 20), " 110 Mr JOUEUR 110  ");
    EXPECT_EQ(lines[60], std::string(80, '.'));
    EXPECT_EQ(lines[61], " 111 Mr JOUEUR 111             NC    40\xB3");
}

TEST_F(Listings, AddressListingStopsAfterTheLastName)
{
    writeClub({{.name = "DUPONT Marc", .postcode = "84000"},
               {.name = "DUMAS Jean",
                .postcode = "84100",
                .address = "2 rue Haute",
                .town = "ORANGE",
                .phone = "0490123456789"},
               {.name = "DURAND Rose", .postcode = "84200"},
               {.name = "ARNAUD Paul", .postcode = "     "},
               {.name = "CARON Anne", .attributes = 4, .postcode = "84300"}});
    state::maintenancefichier.nomdebut = "B";
    // The bounds compare as text: DUMAS sorts before DUP, but DUPONT sorts after it and is left
    // out although it begins with the same letters. DURAND comes later still.
    state::maintenancefichier.nomfin = "DUP";
    listAddresses();
    const std::vector<std::string> lines = spoolLines();
    // CARON and DUMAS; ARNAUD (no postcode) is not selected, DUPONT ends it.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "\xDA" + std::string(103, '\xC4') + "\xBF");
    EXPECT_EQ(lines[1].substr(0, 24), "\xB3Mr CARON Anne         \xB3");
    EXPECT_EQ(lines[2], "\xC3" + std::string(103, '\xC4') + "\xB4");
    // The 13-digit phone number is cut to its 10-character column, and a player without a licence
    // shows NC.
    EXPECT_EQ(lines[3],
              "\xB3Mr DUMAS Jean         \xB3   NC  \xB3"
              "2 rue Haute"
                  + std::string(16, ' ') + "\xB3ORANGE" + std::string(15, ' ')
                  + "\xB3"
                    "84100\xB3"
                    "0490123456\xB3     \xB3");
    EXPECT_EQ(lines[4], "\xC0" + std::string(103, '\xC4') + "\xD9");
    EXPECT_EQ(lines[5], "newpage");
    EXPECT_EQ(lines[6], "enddoc");
}

TEST_F(Listings, AddressListingPrintsTwentyTwoPlayersAPage)
{
    writeClub(numberedPlayers(23));
    listAddresses();
    const std::vector<std::string> lines = spoolLines();
    // Each page: top line, 22 players with 21 separators, bottom line.
    ASSERT_EQ(lines.size(), 45u + 1 + 3 + 1 + 1);
    EXPECT_EQ(lines[43].substr(0, 15), "\xB3Mr JOUEUR 022 ");
    EXPECT_EQ(lines[44][0], '\xC0');
    EXPECT_EQ(lines[45], "newpage");
    EXPECT_EQ(lines[46][0], '\xDA');
    EXPECT_EQ(lines[47].substr(0, 15), "\xB3Mr JOUEUR 023 ");
    EXPECT_EQ(lines[47].size(), 105u);
}

TEST_F(Listings, OrderByClubNumberOrLicenceLastsUntilTheMenuIsLeft)
{
    writeClub({{.name = "DUPONT Marc", .licence = "2000000"},
               {.name = "ARNAUD Paul"},
               {.name = "CARON Anne", .licence = "1000000"},
               {.name = "BERNARD Luc", .licence = "3000000"}});
    // Returns the record numbers in their current listing order; index positions start at 1.
    auto index = [] {
        std::vector<int> out;
        for (int k = 1; k <= state::fichierjoueurs.nbjoueurs; ++k) {
            out.push_back(state::fichierjoueurs.indexalpha(k));
        }
        return out;
    };
    std::vector<std::vector<int>> seen;
    // The menu opens on its output line; the order line is reached with Up.
    state::echangeprompt.ligneprompt = 2;
    script().key(key::Up);
    script().type("c");
    // Runs at this point of the script, with the menu still open, so it sees the order just
    // chosen.
    script().call([&] { seen.push_back(index()); });
    script().key(key::Down);
    script().key(key::Up);
    script().type("f");
    script().call([&] { seen.push_back(index()); });
    script().key(key::Escape);
    maintfi::listings();
    // Once the menu has closed, the index must be alphabetical again: ARNAUD 2, BERNARD 4, CARON
    // 3, DUPONT 1. In licence order, record 2, which has no licence, came last.
    seen.push_back(index());
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{1, 2, 3, 4}, {3, 1, 4, 2}, {2, 4, 3, 1}}));
}

namespace {

class PlayerTable : public Listings
{
protected:
    // The names drawn on the table, row by row from the top (empty rows
    // left out).
    static std::vector<std::string> namesShown()
    {
        std::vector<std::string> names;
        for (const platform::ui::TextItem& item : tableauForm().displayList().texts()) {
            // Texts starting left of x = 1 are the first column, so a table row gives one name at
            // most.
            if (item.x < 1) {
                names.push_back(item.text.substr(3, 10));
            }
        }
        return names;
    }
};

} // namespace

TEST_F(PlayerTable, ScrollsWithinTheList)
{
    struct Row
    {
        const char* name;
        int players;
        std::vector<int> keys;
        int first;
    };
    // The table shows 30 rows, so the first one can go no further than players - 29, and never
    // below 1. With 40 players a PageDown stops at 11 instead of 31.
    const Row rows[] = {
        {"ShortListStays", 20, {key::PageDown, key::Down}, 1},
        {"ThirtyStays", 30, {key::Down}, 1},
        {"PageDownStopsAtTheLastThirty", 40, {key::PageDown}, 11},
        {"ThirtyOneScrollsByOne", 31, {key::PageDown}, 2},
        {"DownThenUp", 40, {key::Down, key::Down, key::Up}, 2},
        {"PageUpStopsAtTheTop", 40, {key::Down, key::PageUp}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeClub(numberedPlayers(row.players));
        // Clears the choices left by the previous row before selecting again.
        state::maintenancefichier = state::MaintenanceFichier();
        maintfi::selectattrib();
        for (int k : row.keys) {
            script().key(k);
        }
        int first = 0;
        std::vector<std::string> names;
        script().call([&] {
            first = tableauForm().firstShown();
            names = namesShown();
        });
        script().key(key::Escape);
        tableauForm().showModal();
        EXPECT_EQ(first, row.first);
        // front() on an empty vector is undefined, so the test stops here if nothing was drawn.
        ASSERT_FALSE(names.empty());
        char expected[20];
        std::snprintf(expected, sizeof expected, "JOUEUR %03d", row.first);
        EXPECT_EQ(names.front(), expected);
    }
}

TEST_F(PlayerTable, PlayersOutsideTheNameRangeLeaveEmptyRows)
{
    writeClub({{.name = "ARNAUD Paul"}, {.name = "BERNARD Luc"}, {.name = "CARON Anne"}, {.name = "DUPONT Marc"}});
    state::maintenancefichier.toutlefichier = "O";
    state::maintenancefichier.nomdebut = "B";
    // CARON sorts before CAZ and stays in the range; DUPONT falls after it.
    state::maintenancefichier.nomfin = "CAZ";
    std::vector<double> rowsDrawn;
    script().call([&] {
        for (const platform::ui::TextItem& item : tableauForm().displayList().texts()) {
            if (item.x < 1) {
                // The vertical position may have a fraction, and rounding down gives the row
                // number.
                rowsDrawn.push_back(std::floor(item.y));
            }
        }
    });
    script().key(key::Escape);
    tableauForm().showModal();
    // Rows count from 0, and the list is not closed up: BERNARD and CARON keep rows 1 and 2, with
    // ARNAUD's row 0 left empty.
    EXPECT_EQ(rowsDrawn, (std::vector<double>{1, 2}));
}
