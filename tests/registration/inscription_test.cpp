/*
 * Drives the registration sheet by script, as a director would at the keyboard, and checks the
 * slots, the club file, the drawing and the dialogs. A test queues its keys through runSheet() and
 * uses at() to read the sheet at a chosen point of the script, while it is still open; the tables
 * and files are read after it has closed. The state is shared between runs, so tests that loop
 * over rows put back what a row changed, with a fresh folder, an emptied table or section 1. The
 * input boxes go by threes for each player (name, licence, strength index): 0 is North, 3 South, 6
 * East, 9 West, and 12 is the stop box.
 */
#include "tests/registration/sheettesting.h"

#include "platform/ui/displaylist.h"
#include "platform/ui/messagebox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ui = platform::ui;
namespace key = platform::ui::key;

namespace {

// Colours hold red in the low byte and blue in the high one, so 0x0080FF is full red with half
// green.
constexpr ui::Colour rouge = 0x0000FF;
constexpr ui::Colour noir = 0x000000;
constexpr ui::Colour orange = 0x0080FF;
// The codes of the function keys follow each other, so F11 is F1 + 10.
constexpr int f11 = key::F1 + 10;

using Steps = std::function<void(ui::Script&)>;

// A text the sheet drew at (x, y).
const ui::TextItem* textAt(double x, double y)
{
    // The texts are copied into a static vector so that the returned pointer outlives the call. It
    // holds only until the next call, which replaces them.
    static std::vector<ui::TextItem> texts;
    texts = inscriptionForm().displayList().texts();
    for (const ui::TextItem& t : texts) {
        // Positions are floating-point sums, so they are matched within 0.01 and not for equality.
        if (std::abs(t.x - x) < 0.01 && std::abs(t.y - y) < 0.01) {
            return &t;
        }
    }
    return nullptr;
}

bool snapshotHas(const std::string& text)
{
    for (const std::string& line : inscriptionForm().snapshotLines()) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

class RegistrationSheet : public SheetFixture
{
};

TEST_F(RegistrationSheet, TypedPlayersAreRegisteredAsTheDirectorMeant)
{
    struct Row
    {
        const char* name;
        Steps steps;
        int slot1;
        int slot2;
        int box;     // the box holding the input once the keys are handled
        int players; // club records afterwards
    };
    // The club starts with 300 records, so a created player is number 301. A picked or numbered
    // player sends the input on to the next name box, while a new or changed name sends it to box
    // 1, his licence.
    const Row rows[] = {
        // "DU" lists DUBOIS, DUPONT, DURAND, ...: the digit 1 picks DUPONT.
        {"NamePrefixThenDigitPicksTheCandidate", [](ui::Script& s) { s.type("DU1"); }, 1, 0, 3, 300},
        {"PickedThenNextPlayerPicked",
         [](ui::Script& s) {
             s.type("DU1");
             s.type("DU2");
         },
         1, 2, 6, 300},
        // The last line of the list: DUBOIS, DUPONT, DURAND, then JOUEUR013
        // to JOUEUR019.
        {"NameThenNinePicksTheLastCandidate", [](ui::Script& s) { s.type("DU9"); }, 19, 0, 3, 300},
        {"ClubNumberThenEnter",
         [](ui::Script& s) {
             s.type("12");
             s.key(key::Enter);
         },
         12, 0, 3, 300},
        {"NewNameInAnEmptySlotCreatesThePlayer",
         [](ui::Script& s) {
             s.type("NOUVEAU Jean");
             s.key(key::Enter);
         },
         301, 0, 1, 301},
        {"NewNameInAFilledSlotRenamesItsPlayer",
         [](ui::Script& s) {
             s.type("5");
             s.key(key::Enter);
             // Enter had moved the input to South, so Up brings it back to North's name, where a
             // new name changes record 5 and creates nobody.
             s.key(key::Up);
             clearBox(s);
             s.type("NOUVEAU Jean");
             s.key(key::Enter);
         },
         5, 0, 1, 300},
        {"SupprEmptiesTheSlot",
         [](ui::Script& s) {
             s.type("5");
             s.key(key::Enter);
             s.key(key::Up);
             s.key(key::Delete);
         },
         0, 0, 0, 300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        freshFolder();
        int box = -1;
        runSheet([&](ui::Script& s) {
            row.steps(s);
            // The box is read inside the script because the sheet closes when the run ends.
            at([&] { box = sheet().currentBox(); });
        });
        EXPECT_EQ(inscrit(1), row.slot1);
        EXPECT_EQ(inscrit(2), row.slot2);
        EXPECT_EQ(inSection(1, 1), row.slot1);
        EXPECT_EQ(box, row.box);
        EXPECT_EQ(state::fichierjoueurs.nbjoueurs, row.players);
    }
}

TEST_F(RegistrationSheet, CreatedAndRenamedPlayersTakeTheTypedName)
{
    runSheet([](ui::Script& s) {
        // The first name is typed in small letters to show that each of its parts gets a capital:
        // "jean-paul" is stored as "Jean-Paul", padded with blanks to 19 characters.
        s.type("NOUVEAU jean-paul");
        s.key(key::Enter); // on to his licence box
        s.key(key::Enter); // his strength index
        s.key(key::Enter); // South
        s.type("7");
        s.key(key::Enter);
        s.key(key::Up);
        clearBox(s);
        s.type("RENOMME Luc");
        s.key(key::Enter);
    });
    // Slot 2 (South) held record 7; the rename reached its record.
    state::joueurcourant.numjoueur = 301;
    // litjoueur() reads the record whose number is in numjoueur, so the number is set before each
    // call.
    lesfichiers::litjoueur();
    EXPECT_EQ(state::joueurcourant.nomjoueur, "NOUVEAU Jean-Paul  ");
    state::joueurcourant.numjoueur = 7;
    lesfichiers::litjoueur();
    EXPECT_EQ(state::joueurcourant.nomjoueur, "RENOMME Luc        ");
}

TEST_F(RegistrationSheet, ClubNumberThatIsAlsoALicenceIsPointedOut)
{
    bool shown = false;
    runSheet([&](ui::Script& s) {
        s.type("12");
        s.key(key::Enter);
        // The number is shown right-aligned on five characters, hence the three blanks before 12.
        // The national file has a licence 0000012.
        at([&] { shown = snapshotHas("   12 est aussi "); });
    });
    EXPECT_EQ(inscrit(1), 12);
    EXPECT_TRUE(shown);
}

TEST_F(RegistrationSheet, EnterMovesTheInputAsTheTableIsTyped)
{
    struct Row
    {
        const char* name;
        Steps steps;
        int box;
        int table;
    };
    auto enters = [](ui::Script& s, int n) {
        for (int i = 0; i < n; ++i) {
            s.key(key::Enter);
        }
    };
    // With nothing typed, Enter skips the licence and strength boxes: 0, 3, 6, 9, 12, then 0 of
    // the next table. F12 pressed once gives North-South only, pressed twice East-West only, where
    // the walk is 6, 9, 12 and then 6 of table 2.
    const Row rows[] = {
        {"WestGoesToTheStopBox", [&](ui::Script& s) { enters(s, 4); }, 12, 1},
        {"StopBoxGoesToTheNextNorth", [&](ui::Script& s) { enters(s, 5); }, 0, 2},
        {"TableTwentyFiveStaysTwentyFive",
         [&](ui::Script& s) {
             // Thirty presses are more than the tables there are, so the input rests on table 25
             // whatever the starting point.
             for (int i = 0; i < 30; ++i) {
                 s.key(key::PageDown);
             }
             enters(s, 5);
         },
         0, 25},
        {"NorthSouthOnlyEastGoesToTheNextNorth",
         [&](ui::Script& s) {
             s.key(key::F12);
             enters(s, 3);
         },
         0, 2},
        {"EastWestOnlyStopBoxGoesToEast",
         [&](ui::Script& s) {
             s.key(key::F12);
             s.key(key::F12);
             enters(s, 3);
         },
         6, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int box = -1;
        int table = -1;
        runSheet([&](ui::Script& s) {
            row.steps(s);
            at([&] {
                box = sheet().currentBox();
                table = sheet().currentTable();
            });
        });
        EXPECT_EQ(box, row.box);
        EXPECT_EQ(table, row.table);
    }
}

TEST_F(RegistrationSheet, PlusAndMinusChangeTheSectionOnlyWhereTheyMayMean)
{
    struct Row
    {
        const char* name;
        Steps steps;
        std::string section;
        std::string text; // what box 0 holds at the end
    };
    // Plus and minus change the section only while the box is empty. In "++DU-" the two plus signs
    // lead to section 3, and the minus, coming after DU, is kept as part of the name.
    const Row rows[] = {
        {"PlusOnTheLastSectionKeepsIt", [](ui::Script& s) { s.type("++++++"); }, "5", ""},
        {"MinusAtTheStartGoesDown", [](ui::Script& s) { s.type("++-"); }, "2", ""},
        {"MinusOnTheFirstSectionKeepsIt", [](ui::Script& s) { s.type("-"); }, "1", ""},
        {"MinusInsideANameStaysText", [](ui::Script& s) { s.type("++DU-"); }, "3", "DU-"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string text;
        std::string section;
        runSheet([&](ui::Script& s) {
            row.steps(s);
            at([&] {
                text = sheet().boxText(0);
                section = state::definitionsection.section;
            });
        });
        EXPECT_EQ(section, row.section);
        EXPECT_EQ(state::tournoi.sectioninscription, std::stoi(row.section));
        EXPECT_EQ(text, row.text);
        // The section outlives the sheet, and each row counts its signs from section 1.
        state::definitionsection.section = "1";
        state::tournoi.sectioninscription = 1;
    }
}

TEST_F(RegistrationSheet, FeeTotalAndMembershipColours)
{
    // Records 1, 2 and 4 are members, record 3 is not: 3 x 10 + 12.
    double fee = 0;
    const ui::TextItem* number = nullptr;
    ui::Colour memberColour = 0;
    ui::Colour otherColour = 0;
    bool feeShown = false;
    runSheet([&](ui::Script& s) {
        // Record 3 is typed last so that the one player who is not a member sits at West, the
        // fourth line of the table.
        for (const char* record : {"1", "2", "4", "3"}) {
            s.type(record);
            s.key(key::Enter);
        }
        s.key(key::PageUp);
        at([&] {
            fee = sheet().feeTotal();
            feeShown = textAt(199, 49.5) && textAt(199, 49.5)->text == "42";
            number = textAt(155.5, 82 + 2.5);
            // A text that is not found gives a colour no sheet uses. The initial 0 would not do,
            // since it equals noir and the check for members would pass.
            memberColour = number ? number->colour : 0xFFFFFFFF;
            // Players' lines are 15 apart, so the fourth is 3 x 15 below the first. This call
            // replaces the texts the previous pointer led to, so that colour has been read
            // already.
            number = textAt(155.5, 82 + 3 * 15 + 2.5);
            otherColour = number ? number->colour : 0xFFFFFFFF;
        });
    });
    EXPECT_DOUBLE_EQ(fee, 42);
    EXPECT_TRUE(feeShown);
    EXPECT_EQ(memberColour, noir);
    EXPECT_EQ(otherColour, rouge);
}

TEST_F(RegistrationSheet, SectionBoxColourTellsTheSection)
{
    struct Row
    {
        const char* name;
        const char* keys;
        ui::Colour colour;
    };
    const Row rows[] = {
        {"SectionTwoRed", "+", rouge},
        {"SectionFourOrange", "+++", orange},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ui::Colour colour = 0;
        runSheet([&](ui::Script& s) {
            s.type(row.keys);
            at([&] {
                for (const ui::BoxItem& b : sheet().displayList().boxes()) {
                    // Exact comparison works here because 117 and 48.5 have exact binary values.
                    if (b.filled && b.x1 == 117 && b.y1 == 48.5) {
                        colour = b.colour;
                    }
                }
            });
        });
        EXPECT_EQ(colour, row.colour);
        state::definitionsection.section = "1";
        state::tournoi.sectioninscription = 1;
    }
}

TEST_F(RegistrationSheet, PlayerRegisteredTwiceIsRefusedWithHisSection)
{
    struct Row
    {
        const char* name;
        Steps steps;
        int slot1;
        int slot2;
        const char* refusal; // part of the refusal, empty for none
    };
    // The second row shows the limit of the rule: typing the same player again in the slot he
    // already holds is no double registration.
    const Row rows[] = {
        {"SameSection",
         [](ui::Script& s) {
             s.type("5");
             s.key(key::Enter);
             s.type("5");
             s.key(key::Enter);
         },
         5, 0, "Section 1"},
        {"RetypedIntoHisOwnSlot",
         [](ui::Script& s) {
             s.type("5");
             s.key(key::Enter);
             s.key(key::Up);
             clearBox(s);
             s.type("5");
             s.key(key::Enter);
         },
         5, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        freshFolder();
        int box = -1;
        runSheet([&](ui::Script& s) {
            row.steps(s);
            at([&] { box = sheet().currentBox(); });
        });
        EXPECT_EQ(inscrit(1), row.slot1);
        EXPECT_EQ(inscrit(2), row.slot2);
        if (*row.refusal) {
            ASSERT_EQ(dialogs.refusals.size(), 1u);
            EXPECT_NE(dialogs.refusals[0].find(row.refusal), std::string::npos) << dialogs.refusals[0];
            EXPECT_EQ(box, 3); // the input stays on South's box
        } else {
            EXPECT_TRUE(dialogs.refusals.empty());
        }
    }
}

TEST_F(RegistrationSheet, PlayerOfAnotherSectionIsRefused)
{
    runSheet([](ui::Script& s) {
        s.type("5");
        s.key(key::Enter);
        // The plus comes in an empty box, so it moves to section 2 and the 5 is then typed there,
        // in slot 1 of that section.
        s.type("+5");
        s.key(key::Enter);
    });
    EXPECT_EQ(inSection(1, 1), 5);
    EXPECT_EQ(inSection(1, 2), 0);
    ASSERT_EQ(dialogs.refusals.size(), 1u);
    EXPECT_NE(dialogs.refusals[0].find("Section 1"), std::string::npos);
}

TEST_F(RegistrationSheet, NumbersOutOfTheirFieldAreRefusedAndNothingStored)
{
    struct Row
    {
        const char* name;
        const char* mode;
        Steps steps;
        const char* message;
    };
    // Each number is just or well outside what its field can hold: eight digits for a licence of
    // seven, 301 in a club of 300, and 99999 where sixteen bits end at 32767.
    const Row rows[] = {
        {"LicenceOfEightDigits", "A",
         [](ui::Script& s) {
             s.type("12345678");
             s.key(key::Enter);
         },
         "NUMERO FFB HORS LIMITES"},
        {"ClubNumberBeyondTheFile", "C",
         [](ui::Script& s) {
             s.type("301");
             s.key(key::Enter);
         },
         "NUMERO DE CLUB HORS LIMITES (1 A 300)"},
        {"StrengthIndexBeyondSixteenBits", "A",
         [](ui::Script& s) {
             s.type("5");
             s.key(key::Enter);
             s.key(key::Up);
             s.key(key::Tab);
             s.key(key::Tab);
             s.type("99999");
             s.key(key::Enter);
         },
         "INDICE DE VALEUR HORS LIMITES"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The mode is written to the options before the sheet opens. Mode C makes 301 a club
        // number; in mode A it would be taken for a licence.
        ASSERT_TRUE(options::writeText(options::field::modeinscription, row.mode).ok());
        const std::string before = platform::files::readWholeFile("fil.007").value();
        std::string shown;
        int box = -1;
        runSheet([&](ui::Script& s) {
            row.steps(s);
            // The message is read while its dialog is on top and before Ok closes it. With no
            // dialog the text stays empty, so the check below fails instead of following a null
            // pointer.
            at([&] { shown = ui::topForm() ? ui::topForm()->dialogText() : ""; });
            s.press(ui::answer::Ok);
            at([&] { box = sheet().currentBox(); });
        });
        EXPECT_NE(shown.find(row.message), std::string::npos) << shown;
        EXPECT_EQ(platform::files::readWholeFile("fil.007").value(), before);
        // The input stays on the refused box: 0 for the two numbers typed as a name, 2 for the
        // strength index.
        EXPECT_TRUE(box == 0 || box == 2) << box;
        // The table is emptied here because the rows share one folder, and the last of them
        // registers player 5.
        state::tableinscrits.inscrits.redim(1000);
    }
}

TEST_F(RegistrationSheet, AStrengthIndexOutsideTwentyToHundredIsRefused)
{
    // Player 5 at North, then his strength index typed over: 150, 19, -5.
    for (const char* typed : {"150", "19", "-5"}) {
        SCOPED_TRACE(typed);
        const std::string before = platform::files::readWholeFile("fil.007").value();
        std::string shown;
        runSheet([&](ui::Script& s) {
            s.type("5");
            s.key(key::Enter);
            s.key(key::Up);
            // Two tabs lead from the name, box 0, past the licence to the strength index, box 2.
            s.key(key::Tab);
            s.key(key::Tab);
            s.type(typed);
            s.key(key::Enter);
            at([&] { shown = ui::topForm() ? ui::topForm()->dialogText() : ""; });
            s.press(ui::answer::Ok);
        });
        EXPECT_NE(shown.find("INDICE DE VALEUR HORS LIMITES (20 A 100)"), std::string::npos) << shown;
        EXPECT_EQ(platform::files::readWholeFile("fil.007").value(), before);
        state::tableinscrits.inscrits.redim(1000);
    }
}

TEST_F(RegistrationSheet, HiddenFillFillsOnlyAnEmptySection)
{
    runSheet([](ui::Script& s) { s.key(f11, ui::shift::Alt); });
    EXPECT_EQ(inscrit(1), 1);
    EXPECT_EQ(inscrit(68), 68);
    // Slots 1 to 68 fill 17 whole tables. Table 18 gets no North-South pair, so slots 69 and 70
    // stay empty and players 69 and 70 sit East-West in slots 71 and 72.
    EXPECT_EQ(inscrit(69), 0);
    EXPECT_EQ(inscrit(70), 0);
    EXPECT_EQ(inscrit(71), 69);
    EXPECT_EQ(inscrit(72), 70);
    EXPECT_EQ(inSection(72, 1), 70);

    // Section 1 now holds players: the fill leaves it alone.
    runSheet([](ui::Script& s) {
        // Slot 1 is emptied first: had the fill run again, it would have put player 1 back.
        s.key(key::Delete);
        s.key(f11, ui::shift::Alt);
    });
    EXPECT_EQ(inscrit(1), 0);
    EXPECT_EQ(inscrit(2), 2);
}

TEST_F(RegistrationSheet, RefusalsOfTheLicenceChecksAreErrors)
{
    runSheet([](ui::Script& s) {
        s.type("5");
        s.key(key::Enter);
        s.key(key::Up);
        s.key(key::Tab);
        // The same digits ending in 7 make a valid licence, so only the last digit is at fault.
        s.type("1234568"); // wrong check digit
        s.key(key::Enter);
    });
    ASSERT_EQ(dialogs.refusals.size(), 1u);
    EXPECT_EQ(dialogs.refusals[0], "NUMERO NON VALIDE : CHIFFRE DE CONTROLE FAUX");
}

TEST_F(RegistrationSheet, LicenceAndStrengthIndexReachThePlayersRecord)
{
    runSheet([](ui::Script& s) {
        s.type("5");
        s.key(key::Enter);
        s.key(key::Up);
        s.key(key::Tab);
        s.type("1234567");
        s.key(key::Enter); // on to his strength index, which shows 55
        // The box already shows 55, so it is cleared to leave 45 alone in it.
        clearBox(s);
        s.type("45");
        s.key(key::Enter);
    });
    state::joueurcourant.numjoueur = 5;
    lesfichiers::litjoueur();
    EXPECT_EQ(state::joueurcourant.numlicence, "1234567");
    // The index is kept in the record as one character whose code is its value.
    EXPECT_EQ(state::joueurcourant.ivjoueur, "-"); // the character of code 45
    EXPECT_TRUE(dialogs.refusals.empty());
}

TEST_F(RegistrationSheet, NationalScopePicksAndImportsAPerson)
{
    // "$" at the end switches the list to the national file; the digit 0
    // then picks its first person, who is not in the club file yet.
    bool listed = false;
    runSheet([&](ui::Script& s) {
        s.type("AU$");
        // The "$" is a command and not text: the list appears and the box still reads "AU".
        at([&] { listed = sheet().candidatesShown() && sheet().boxText(0) == "AU"; });
        s.type("0");
    });
    EXPECT_TRUE(listed);
    // Picking him adds his record to the club, number 301 after the 300 there, and registers that
    // number.
    EXPECT_EQ(state::fichierjoueurs.nbjoueurs, 301);
    EXPECT_EQ(inscrit(1), 301);
    state::joueurcourant.numjoueur = 301;
    lesfichiers::litjoueur();
    EXPECT_EQ(state::joueurcourant.nomjoueur, "AUBERT Jean        ");
    EXPECT_EQ(state::joueurcourant.numlicence, "0000012");
}

// The pickers and the date chooser open through entry points: left empty,
// they say so.
TEST_F(RegistrationSheet, EmptyEntryPointsSaySo)
{
    struct Row
    {
        const char* name;
        int code;
        int shift;
    };
    const Row rows[] = {
        {"ClubBrowser", key::F1 + 4, 0},
        {"NationalBrowser", key::F4, 0},
        {"DateOfTheRegistrations", key::F1 + 5, 0},
        {"DateChooser", 'D', ui::shift::Alt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string shown;
        runSheet([&](ui::Script& s) {
            s.type("5");
            s.key(key::Enter);
            s.key(row.code, row.shift);
            at([&] { shown = ui::topForm() ? ui::topForm()->dialogText() : ""; });
            s.press(ui::answer::Ok);
        });
        // rfind() with position 0 finds the text only at the very start, so this checks how the
        // message begins.
        EXPECT_EQ(shown.rfind("FONCTION NON DISPONIBLE", 0), 0u) << shown;
        EXPECT_EQ(inscrit(1), 5); // what was typed stays
        freshFolder();
    }
}

TEST_F(RegistrationSheet, FailedSaveIsShown)
{
    // A folder in the place of the section's file: the save cannot write it.
    std::filesystem::create_directory(lesfichiers::sessionFileName("INS1", state::seance.numseance));
    // Opening, the sheet cannot read it either, and says so first.
    std::string told;
    // The script is filled directly, because the message on opening comes up before the first
    // typed key and must be answered first, or the 5 would go to the dialog.
    at([&] { told = ui::topForm() ? ui::topForm()->dialogText() : ""; });
    script().press(ui::answer::Ok);
    std::string shown;
    script().type("5");
    script().key(key::Enter);
    // Escape closes the sheet, and closing saves; the message about the save comes up at this
    // point.
    script().key(key::Escape);
    at([&] { shown = ui::topForm() ? ui::topForm()->dialogText() : ""; });
    script().press(ui::answer::Ok);
    sheet().showModal();
    EXPECT_EQ(told.rfind("FICHIER INS1", 0), 0u) << told;
    EXPECT_NE(told.find("ILLISIBLE"), std::string::npos) << told;
    EXPECT_EQ(shown.rfind("ENREGISTREMENT DES INSCRIPTIONS IMPOSSIBLE", 0), 0u) << shown;
    // The failed save does not hold the sheet open: once the message is answered, it closes.
    EXPECT_FALSE(sheet().isLoaded());
}
