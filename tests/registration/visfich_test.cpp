#include "registration/visfich.h"

#include "core/players/nationalfile.h"
#include "core/prompt/screenstate.h"
#include "tests/registration/lookupfixture.h"
#include "tests/support/scriptedscreen.h"

#include "platform/basic/cp1252literal.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/ui/script.h"

#include <string>
#include <vector>

namespace ui = platform::ui;
namespace key = platform::ui::key;
using namespace platform::basic::literals;

namespace {

// The browser on a scripted screen over the club of 250 players and the
// national file of 25 records of the lookup fixture.
class VisfichTest : public ClubAndNationalFile
{
protected:
    void SetUp() override
    {
        ClubAndNationalFile::SetUp();
        startScriptedScreen();
        state::fichierjoueurs.nbfic = lesfichiers::nationalFile().count();
    }
    void TearDown() override
    {
        ClubAndNationalFile::TearDown();
        ui::stopUi();
    }

    ui::Script& script() { return ui::script(); }

    // What the browser shows when the script gets here: its caption, the
    // first line it drew and where it stands.
    struct Look
    {
        std::string caption;
        std::string firstLeft;  // the name in the left half of line 1
        std::string firstRight; // the name in the right half of line 1
        int premiereligne = 0;
        int lines = 0; // lines drawn on the page
    };
    void look()
    {
        script().call([this] {
            Look seen;
            const visfich& form = visfichForm();
            seen.caption = form.caption();
            seen.premiereligne = state::recherchenom.premiereligne;
            const bool club = state::recherchenom.fichierchoisi == "fil";
            const double leftName = club ? 32 : 14.3;
            const double rightName = club ? 175 : 171.6;
            for (const ui::DrawItem& item : form.displayList().items()) {
                if (item.kind != ui::DrawItem::Kind::Text) {
                    continue;
                }
                if (std::abs(item.x1 - leftName) < 1e-6) {
                    ++seen.lines;
                    if (seen.lines == 1) {
                        seen.firstLeft = item.text;
                    }
                }
                if (std::abs(item.x1 - rightName) < 1e-6 && seen.firstRight.empty()) {
                    seen.firstRight = item.text;
                }
            }
            looks.push_back(seen);
        });
    }

    void openOn(const char* file, int premiereligne)
    {
        state::recherchenom.fichierchoisi = file;
        state::recherchenom.premiereligne = premiereligne;
        inscriptionm::montrevisfich();
    }

    std::vector<Look> looks;
};

std::string trimmed(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

TEST_F(VisfichTest, TypedLettersJumpToTheNamesAndShowInTheCaption)
{
    script().key('D');
    script().key('U');
    look();
    script().key(key::Backspace);
    look();
    script().key(key::Delete);
    look();
    script().key(key::Backspace); // with nothing typed: nothing changes
    look();
    script().key(key::Escape);
    openOn("fic", 1);

    ASSERT_EQ(looks.size(), 4u);
    EXPECT_EQ(looks[0].caption, " FIHIER NATIONNAL" + std::string(66, ' ') + "Début de nom:   DU"_cp1252);
    EXPECT_EQ(trimmed(looks[0].firstRight), "DUBOIS Paul");
    EXPECT_EQ(looks[0].premiereligne, 6);
    // Backspace shortens the prefix without a new jump.
    EXPECT_EQ(looks[1].caption, " FIHIER NATIONNAL" + std::string(66, ' ') + "Début de nom:   D"_cp1252);
    EXPECT_EQ(looks[1].premiereligne, 6);
    EXPECT_EQ(looks[2].caption, " FIHIER NATIONNAL");
    EXPECT_EQ(looks[2].premiereligne, 6);
    EXPECT_EQ(looks[3].caption, " FIHIER NATIONNAL");
    EXPECT_EQ(state::recherchenom.fichierchoisi, "fil"); // Echap
    EXPECT_FALSE(visfichForm().isLoaded());
}

TEST_F(VisfichTest, ScrollingKeepsTheLastLinesInReach)
{
    // A national file of 100 records: record i holds "NOM iii" twice.
    std::string image;
    for (int i = 1; i <= 100; ++i) {
        char name[20];
        std::snprintf(name, sizeof name, "NOM %03d", i);
        image += nationalPerson(name, "0000000") + nationalPerson(name, "0000000");
    }
    lesfichiers::installNationalFile(lesfichiers::NationalFile(image));
    state::fichierjoueurs.nbfic = 100;

    struct Case
    {
        const char* name;
        int start;
        int code;
        int premiereligne;
        const char* firstLeft; // the first line then shown
        int lines;
    };
    const Case cases[] = {
        {"PgDn near the end does nothing", 80, key::PageDown, 80, "NOM 080", 21},
        {"PgDn past the end stops ten lines before it, page kept", 70, key::PageDown, 90, "NOM 070", 25},
        {"the next key draws the last page", 90, key::Enter, 90, "NOM 090", 11},
        {"PgUp on the first page draws from record 1", 3, key::PageUp, 1, "NOM 001", 25},
        {"Down moves one line", 30, key::Down, 31, "NOM 031", 25},
        {"Up moves one line", 30, key::Up, 29, "NOM 029", 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        looks.clear();
        script().key(c.code);
        look();
        script().key(key::Escape);
        openOn("fic", c.start);
        ASSERT_EQ(looks.size(), 1u);
        EXPECT_EQ(looks[0].premiereligne, c.premiereligne);
        EXPECT_EQ(trimmed(looks[0].firstLeft), c.firstLeft);
        EXPECT_EQ(looks[0].lines, c.lines);
    }
}

TEST_F(VisfichTest, TheClubPageOpensAtItsFirstLineInBothOrders)
{
    look();
    script().wheel(1); // turned toward the director: Down
    look();
    script().key(key::F4);
    look();
    script().key(key::Escape);
    openOn("fil", 77);
    ASSERT_EQ(looks.size(), 3u);
    EXPECT_EQ(looks[0].caption, " FICHIER DU CLUB");
    EXPECT_EQ(trimmed(looks[0].firstLeft), "JOUEUR 001 Jean");
    EXPECT_EQ(trimmed(looks[0].firstRight), "DUPONT Marc"); // first in name order
    EXPECT_EQ(trimmed(looks[1].firstLeft), "JOUEUR 002 Jean");
    EXPECT_EQ(looks[2].caption, " FIHIER NATIONNAL");
    EXPECT_EQ(trimmed(looks[2].firstLeft), "DUBOIS Paul");
}

// The pick from the registration sheet: the player goes into the slot being
// filled, a national person missing from the club file is created first.
TEST_F(VisfichTest, APickRegistersThePlayerOfTheLineAndHalf)
{
    // Lines are 7.7 units apart from 8.2; the halves meet at x = 143.
    struct Case
    {
        const char* name;
        const char* file;
        int premiereligne;
        double x;
        double y;
        int registered;    // the record in the slot, -1 for the new club record
        const char* name2; // the new record's name
        char civility;
        int retour;
    };
    const Case cases[] = {
        {"club, left half: the club number of the line", "fil", 1, 60, 8.2 + 7.7 * 2 + 1, 3, nullptr, ' ', 0},
        {"club, right half: the line's name in order", "fil", 1, 200, 8.2 + 1, 250, nullptr, ' ', 0},
        {"national person already a club player", "fic", 12, 40, 8.2 + 1, 40, nullptr, ' ', 0},
        {"national, left half: the first person, his civility", "fic", 13, 40, 8.2 + 7.7 * 4 + 1, -1, "ROUX Michel",
         'r', 1},
        {"national, right half of line 5", "fic", 13, 200, 8.2 + 7.7 * 4 + 1, -1, "MERCIER Julie", 'e', 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = state::fichierjoueurs.nbjoueurs;
        state::navigationfichier = state::NavigationFichier();
        state::navigationfichier.depuisinscription = 1;
        state::tablesinscription.placeinscrit = 5;
        inscrit(5) = 0;
        script().click(c.x, c.y);
        openOn(c.file, c.premiereligne);
        EXPECT_TRUE(script().empty());
        EXPECT_FALSE(visfichForm().isLoaded());
        EXPECT_EQ(state::navigationfichier.retourvisfich, c.retour);
        EXPECT_EQ(state::recherchenom.fichierchoisi, c.retour == 1 ? "fil" : c.file);
        if (c.registered > 0) {
            EXPECT_EQ(inscrit(5), c.registered);
            EXPECT_EQ(state::fichierjoueurs.nbjoueurs, before);
            continue;
        }
        ASSERT_EQ(state::fichierjoueurs.nbjoueurs, before + 1);
        const int created = before + 1;
        EXPECT_EQ(inscrit(5), created);
        const std::string bytes = recordBytes(created);
        EXPECT_EQ(trimmed(bytes.substr(0, 19)), c.name2);
        EXPECT_EQ(bytes[29], c.civility);
        // Picked again: he is the club player now.
        state::navigationfichier.depuisinscription = 1;
        inscrit(5) = 0;
        script().click(c.x, c.y);
        openOn(c.file, c.premiereligne);
        EXPECT_EQ(state::fichierjoueurs.nbjoueurs, created);
        EXPECT_EQ(inscrit(5), created);
    }
}

TEST_F(VisfichTest, OnlyTheSheetAndTheMaintenanceMenuPick)
{
    // From the prompt screen, Insere does nothing and the browser stays.
    script().key(key::Insert);
    script().call([] { EXPECT_TRUE(visfichForm().isLoaded()); });
    script().key(key::Escape);
    openOn("fic", 13);
    EXPECT_EQ(state::fichierjoueurs.nbjoueurs, 250);

    // From the maintenance menu each pick imports and the browser stays open;
    // Insere takes the first line, in the half of the last click.
    state::navigationfichier.depuismaintenance = 1;
    script().key(key::Insert);
    script().call([] { EXPECT_TRUE(visfichForm().isLoaded()); });
    script().key(key::Insert); // the same person again: not imported twice
    script().key(key::Escape);
    openOn("fic", 13);
    ASSERT_EQ(state::fichierjoueurs.nbjoueurs, 251);
    EXPECT_EQ(trimmed(recordBytes(251).substr(0, 19)), "ROBERT Monique");
    EXPECT_EQ(recordBytes(251).substr(19, 7), "3213212");
    EXPECT_EQ(inscrit(5), 0);
}

} // namespace
