/*
 * Plays scripted keys and answers into the attributes screen and checks what ends up in the club's
 * files and in the deletion marks. The fixture writes a club of four players before each test. A
 * test queues keys, box answers and callbacks on script(), then run() adds a closing Escape and
 * shows the form, which plays the queue. Everything must therefore be queued before run(), and
 * callbacks are how a test looks at the state part-way. Two tests check the payment date rules
 * without the screen.
 */
#include "registration/maintenance/attribuer.h"
#include "registration/maintenance/payments.h"

#include "platform/ui/displaylist.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"

#include "tests/registration/maintenancetesting.h"
#include "tests/support/cutrecovery.h"
#include "tests/support/writecuts.h"

namespace key = platform::ui::key;
namespace shift = platform::ui::shift;
namespace ui = platform::ui;

namespace {

// Four players in name order ARNAUD (1, F), BERNARD (2), CARON (3, C),
// DUPONT (4): records 2 and 1 written the other way round.
std::vector<ClubPlayer> fourPlayers()
{
    return {
        {.name = "BERNARD Luc"},
        {.name = "ARNAUD Paul", .attributes = 8},
        {.name = "CARON Anne", .attributes = 4},
        {.name = "DUPONT Marc"},
    };
}

class AttributesScreen : public MaintenanceClub
{
protected:
    void SetUp() override
    {
        MaintenanceClub::SetUp();
        writeClub(fourPlayers());
    }
    // The attribute byte of a club number, as stored now.
    static int attributeByte(int n)
    {
        // Address records are 88 bytes long with the attributes in the third byte, so club number
        // 2 is read at 1 * 88 + 2 = 90.
        const std::string file = readRaw("add.007");
        return static_cast<unsigned char>(file.at(static_cast<std::size_t>(n - 1) * 88 + 2));
    }
    static std::string payment(int n)
    {
        const std::string file = readRaw("paiement");
        const std::size_t at = static_cast<std::size_t>(n - 1) * 20;
        // Payment records are 20 bytes long and start with the date. A file too short for the
        // record gives an empty text, which differs from the eight spaces of a blank date.
        return at + 8 <= file.size() ? file.substr(at, 8) : std::string();
    }
    void note(std::vector<std::string>& seen)
    {
        // The text is read when the queue reaches this step, so it must be queued after the key
        // that opens the box and before the answer that closes it. The vector is held by reference
        // and has to outlive run().
        script().call([&seen] { seen.push_back(ui::topForm()->dialogText()); });
    }
    void clearDateBox()
    {
        for (int i = 0; i < 8; ++i) {
            script().key(key::Backspace);
        }
    }
    void run()
    {
        // Without this Escape the form would stay open once the queue is used up. A test that
        // opens a box must queue its answer first, or the Escape would reach the box instead.
        script().key(key::Escape);
        attribuerForm().showModal();
    }
    // The colour the text was last drawn in, or -1.
    static long colourOf(const std::string& text)
    {
        long colour = -1;
        // Later items are drawn over earlier ones, so the last match is kept.
        for (const ui::TextItem& item : attribuerForm().displayList().texts()) {
            if (item.text == text) {
                colour = static_cast<long>(item.colour);
            }
        }
        return colour;
    }
};

} // namespace

TEST_F(AttributesScreen, LettersTypedReplaceTheAttributesOfTheCursorRow)
{
    // The first row under the cursor is ARNAUD, club number 2.
    script().key(key::Down);
    std::vector<int> stored;
    // Letters add up on a row: ARNAUD starts at 8, f leaves 8, c adds 4 for 12, x is ignored and r
    // adds 1 for 13. On BERNARD, whose byte is the blank 32, d gives 16 and not 48, so the blank
    // is replaced.
    for (const char* letter : {"f", "c", "x", "r"}) {
        script().type(letter);
        script().call([&stored] { stored.push_back(attributeByte(2)); });
    }
    script().key(key::Down);
    script().type("d");
    script().call([&stored] { stored.push_back(attributeByte(1)); });
    run();
    EXPECT_EQ(stored, (std::vector<int>{8, 12, 12, 13, 16}));
}

TEST_F(AttributesScreen, EmptyCursorRowChangesNothing)
{
    struct Row
    {
        const char* name;
        int downs; // 0: the row above the first player; 5: the row past the last
    };
    // The cursor starts on the empty row above the first player, and five presses of Down bring it
    // to the empty row after the fourth. Two more presses must leave it there, still with no
    // player to change.
    const Row rows[] = {{"AboveTheFirst", 0}, {"PastTheLast", 5}, {"PastTheLastPressedAgain", 7}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeClub(fourPlayers());
        const std::string addresses = readRaw("add.007");
        for (int i = 0; i < row.downs; ++i) {
            script().key(key::Down);
        }
        script().type("fc");
        script().key(key::Delete);
        script().key('X', shift::Alt);
        script().key(key::Tab);
        script().type("01/02/04");
        script().key(key::Enter);
        run();
        EXPECT_EQ(readRaw("add.007"), addresses);
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(state::fichierjoueurs.marquesjoueurs(n), 0);
            EXPECT_EQ(payment(n), std::string(8, ' '));
        }
    }
}

TEST(Payments, OverdueAfterAYearByDayNumbers)
{
    struct Row
    {
        const char* name;
        const char* payment;
        const char* session;
        bool overdue;
    };
    // From 15/03/03 to 15/03/2004 is 366 days because of 29 February 2004, and that is still in
    // time; one day more is overdue. A blank payment date counts as overdue.
    const Row rows[] = {
        {"DayAfterTheYear", "15/03/03", "16/03/2004", true},
        {"LastDayOfTheYear", "15/03/03", "15/03/2004", false},
        {"SameYear", "01/01/04", "31/12/2004", false},
        {"NoPayment", "        ", "15/03/2004", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(maintfi::paymentOverdue(row.payment, row.session), row.overdue);
    }
}

TEST(Payments, OnlyRealShortDatesAreValid)
{
    struct Row
    {
        const char* name;
        const char* typed;
        bool valid;
    };
    const Row rows[] = {
        {"Date", "15/03/04", true},
        {"LeapDay", "29/02/04", true},
        {"LeapDayOfAnOrdinaryYear", "29/02/03", false},
        {"ThirtyFirstOfApril", "31/04/04", false},
        {"MonthThirteen", "01/13/04", false},
        {"DayZero", "00/01/04", false},
        {"MissingSlash", "1503/04", false},
        {"FourDigitYear", "15/03/2004", false},
        {"Letters", "aa/bb/cc", false},
        {"Blank", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(maintfi::validPaymentDate(row.typed), row.valid);
    }
}

TEST_F(AttributesScreen, OverduePaymentIsShownInRed)
{
    struct Row
    {
        const char* name;
        const char* session;
        bool red;
    };
    const Row rows[] = {{"DayAfter", "16/03/2004", true}, {"SameDay", "15/03/2004", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeRaw("paiement", "15/03/03" + std::string(12, ' '));
        state::datesseance.dateseance = row.session;
        long colour = 0;
        // The colour has to be taken while the form is showing, before the Escape queued by run().
        // The payment is in the first record, BERNARD's, and the session date must be set before
        // the form opens.
        script().call([&colour] { colour = colourOf("15/03/03"); });
        run();
        EXPECT_EQ(colour, static_cast<long>(row.red ? state::ecran.rouge : state::ecran.jaune));
    }
}

TEST_F(AttributesScreen, MalformedStoredDatesAreBlankedOnOpening)
{
    // The first record has a misplaced slash, the second is good, the third stops after two bytes
    // and the fourth does not exist. Opening must blank the first and third and lengthen the file
    // to four records, since payment() would return an empty text for a missing one.
    writeRaw("paiement", "1503/03 " + std::string(12, ' ') + "15/03/03" + std::string(12, ' ') + "xx");
    run();
    EXPECT_EQ(payment(1), "        ");
    EXPECT_EQ(payment(2), "15/03/03");
    EXPECT_EQ(payment(3), "        ");
    EXPECT_EQ(payment(4), "        ");
}

TEST_F(AttributesScreen, PaymentDateIsStoredWhenTheRowIsLeftAndOnlyWhenValid)
{
    struct Row
    {
        const char* name;
        const char* typed;
        int leaveKey;
        const char* stored;
        bool refused;
    };
    const Row rows[] = {
        {"EnterStores", "15/03/04", key::Enter, "15/03/04", false},
        {"MovingStores", "01/12/03", key::Down, "01/12/03", false},
        {"ImpossibleDateRefused", "31/02/04", key::Enter, "10/10/02", true},
        {"LooseFormRefused", "1503/04", key::Down, "10/10/02", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeRaw("paiement", "10/10/02" + std::string(12, ' '));
        std::vector<std::string> boxes;
        std::string afterFirstKey;
        // BERNARD, club number 1, is the second player by name.
        script().key(key::Down);
        script().key(key::Down);
        script().key(key::Tab);
        // The date is typed in two parts to look at the file in between: one character in the box
        // must not touch the stored 10/10/02. The date is written only when the row is left, by
        // Enter or by moving.
        script().type(std::string(row.typed).substr(0, 1));
        script().call([&afterFirstKey] { afterFirstKey = payment(1); });
        script().type(std::string(row.typed).substr(1));
        script().key(row.leaveKey);
        if (row.refused) {
            note(boxes);
            script().press(ui::answer::Ok);
            clearDateBox(); // a wrong date left in the box would keep the screen open
        }
        run();
        EXPECT_EQ(afterFirstKey, "10/10/02");
        EXPECT_EQ(payment(1), row.stored);
        EXPECT_EQ(boxes.size(), row.refused ? 1u : 0u);
        if (row.refused) {
            EXPECT_EQ(boxes[0], "DATE DE PAIEMENT NON VALIDE : ENTRER jj/mm/aa\n");
        }
    }
}

TEST_F(AttributesScreen, ClearingEveryAttributeAsksFirst)
{
    struct Row
    {
        const char* name;
        int answer;
        std::vector<int> bytes;
    };
    // A cleared attribute byte is a space, 32, not zero. After No, ARNAUD keeps 8 and CARON 4, in
    // club number order.
    const Row rows[] = {{"No", ui::answer::No, {32, 8, 4, 32}}, {"Yes", ui::answer::Yes, {32, 32, 32, 32}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeClub(fourPlayers());
        std::vector<std::string> boxes;
        script().key('Z', shift::Alt);
        note(boxes);
        script().press(row.answer);
        run();
        EXPECT_EQ(boxes, (std::vector<std::string>{"EFFACEMENT DE TOUS LES TYPES D'INSCRIPTION\n"}));
        EXPECT_EQ((std::vector<int>{attributeByte(1), attributeByte(2), attributeByte(3), attributeByte(4)}),
                  row.bytes);
    }
}

TEST_F(AttributesScreen, AltXClearsTheCursorRowOnly)
{
    script().key(key::Down);
    script().key(key::Down);
    script().key(key::Down);
    script().key('X', shift::Alt);
    run();
    EXPECT_EQ(attributeByte(3), 32);
    EXPECT_EQ(attributeByte(2), 8);
}

TEST_F(AttributesScreen, F9TwiceTakesEveryMarkOff)
{
    // CARON (3) marked by hand; F9 marks the others, absent from the points
    // files, and F9 again takes every mark off.
    std::vector<std::vector<int>> marks;
    auto noteMarks = [&marks] {
        std::vector<int> now;
        for (int n = 1; n <= 4; ++n) {
            now.push_back(state::fichierjoueurs.marquesjoueurs(n));
        }
        marks.push_back(now);
    };
    for (int i = 0; i < 3; ++i) {
        script().key(key::Down);
    }
    script().key(key::Delete);
    script().call(noteMarks);
    // F1 + 8 is F9. The first press adds to the mark set by hand; the second finds everyone marked
    // and clears that one as well.
    script().key(key::F1 + 8);
    script().call(noteMarks);
    script().key(key::F1 + 8);
    script().call(noteMarks);
    run();
    EXPECT_EQ(marks, (std::vector<std::vector<int>>{{0, 0, 500, 0}, {500, 500, 500, 500}, {0, 0, 0, 0}}));
}

TEST_F(AttributesScreen, MarkedPlayersAreDeletedOnlyOnceTheCountIsConfirmed)
{
    // CARON (3) has a points row in the afternoon file of the first slot.
    std::string expert(480 * 8, ' ');
    expert.replace(0, 4, "OKOK");
    expert[480 * 3 + 2] = 1;
    expert[480 * 3 + 3] = 0;
    expert[480 * 4] = 3;
    expert[480 * 4 + 1] = 0;
    // Numbers are stored low byte first: 12345 becomes 57 then 48, as 48 * 256 + 57 = 12345. The 3
    // written above is CARON's club number.
    expert[480 * 5] = static_cast<char>(12345 & 0xFF);
    expert[480 * 5 + 1] = static_cast<char>(12345 >> 8);
    struct Row
    {
        const char* name;
        std::vector<int> marked; // rows of the cursor (1 ARNAUD .. 4 DUPONT) marked with Suppr
        int answer;
        const char* question;
        bool deleted;
    };
    const Row rows[] = {
        {"OneWithoutPoints",
         {4},
         ui::answer::Yes,
         "SUPPRESSION DE 1 JOUEUR MARQUE\nCONFIRMEZ-VOUS LA SUPPRESSION ?\n",
         true},
        {"TwoOneWithPoints",
         {3, 4},
         ui::answer::No,
         "SUPPRESSION DE 2 JOUEURS MARQUES\nATTENTION : 1 D'ENTRE EUX A ENCORE DES POINTS D'EXPERT\n"
         "CONFIRMEZ-VOUS LA SUPPRESSION ?\n",
         false},
        {"NoneMarked", {}, ui::answer::Ok, "AUCUN JOUEUR N'EST MARQUE POUR LA SUPPRESSION\n", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeClub(fourPlayers());
        writeRaw("EXPE01", expert);
        std::vector<std::string> boxes;
        int at = 0;
        // The variable at follows the cursor from one mark to the next, so rows 3 and 4 take three
        // presses of Down, then one. The marked rows must be listed in ascending order.
        for (int r : row.marked) {
            for (; at < r; ++at) {
                script().key(key::Down);
            }
            script().key(key::Delete);
        }
        script().key('S', shift::Alt);
        note(boxes);
        script().press(row.answer);
        run();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], row.question);
        const std::string club = readRaw("fil.007");
        const bool dupontDeleted = club.compare(3 * 32, 6, "DUPONT") != 0;
        EXPECT_EQ(dupontDeleted, row.deleted);
        // DUPONT's mark tells the outcome: 1000 once his record is deleted, 500 while he is marked
        // but kept after No, and 0 if he was never marked.
        EXPECT_EQ(state::fichierjoueurs.marquesjoueurs(4), row.deleted ? 1000 : (row.marked.empty() ? 0 : 500));
    }
}

// Cut at any of its writes, by a kill, a full disk or a disk made
// read-only, the deletion of three marked players leaves the three deleted
// with their addresses blanked, or none, and the next start-up says which
// deletion it put back.
TEST_F(AttributesScreen, ACutDeletionDeletesEveryMarkedPlayerOrNone)
{
    writecuts::Operation deletion;
    deletion.prepare = [this] { writeClub(fourPlayers()); };
    deletion.run = [this] {
        // The operation is run again for each cut, and an interrupted run can leave steps in the
        // queue, so it is emptied first. The failure handler is silenced because failed writes are
        // expected here.
        script().clear();
        divers::setFailureHandler([](const std::string&) {});
        script().key(key::Down);
        // The first Down has already reached row 1, so the three passes mark ARNAUD, BERNARD and
        // CARON and leave the cursor on DUPONT, who stays unmarked.
        for (int row = 2; row <= 4; ++row) {
            script().key(key::Delete);
            script().key(key::Down);
        }
        script().key('S', shift::Alt);
        script().press(ui::answer::Yes);
        run();
        divers::setFailureHandler(nullptr);
    };
    deletion.restart = cutrecovery::restart;
    // The screen makes its payments file on its own when it opens.
    deletion.aside = {"paiement"};
    deletion.cutMessage = "L'EFFACEMENT DES JOUEURS MARQUES A ETE INTERROMPU : LES FICHIERS SONT REMIS COMME AVANT";
    EXPECT_GT(writecuts::checkEveryCut(deletion), 5u);
}

TEST_F(AttributesScreen, CapitalsMoveTheCursorToTheName)
{
    int cursor = -1;
    int shown = -1;
    // Capitals search by name where small letters set attributes. "CA" must bring the cursor to
    // CARON, third by name and also club number 3, and leave the attribute byte at 4.
    script().type("CA");
    script().call([&] {
        cursor = attribuerForm().cursor();
        shown = attribuerForm().shownPlayer(12);
    });
    run();
    EXPECT_EQ(cursor, 3);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(attributeByte(3), 4);
}

TEST_F(AttributesScreen, PaymentDateStaysWithTheRowItWasTypedOn)
{
    // The date is typed for BERNARD (1); a capital then searches DUPONT (4).
    writeRaw("paiement", std::string(80, ' '));
    script().key(key::Down);
    script().key(key::Down);
    script().key(key::Tab);
    script().type("15/03/04");
    // The second Tab goes back to the list, so the D is taken as a search and not as part of the
    // date. The date has to be stored for BERNARD before the cursor moves to DUPONT.
    script().key(key::Tab);
    script().type("D");
    script().key(key::Enter);
    run();
    EXPECT_EQ(payment(1), "15/03/04");
    EXPECT_EQ(payment(4), "        ");
}

TEST_F(AttributesScreen, PaymentDateTypedIsSavedOnEveryWayOut)
{
    struct Row
    {
        const char* name;
        int keyCode; // 0: straight to the Echap that ends every run
        int shift;
        int answer; // the answer to the box the key opens, or 0
    };
    // Alt+Z asks for confirmation and is answered No, and Alt+S only reports that nobody is
    // marked, so neither changes a player. Alt+X opens no box and needs no answer. In each case
    // the date typed beforehand must already be stored or be stored on leaving.
    const Row rows[] = {
        {"Escape", 0, 0, 0},
        {"AltX", 'X', shift::Alt, 0},
        {"AltZ", 'Z', shift::Alt, ui::answer::No},
        {"AltS", 'S', shift::Alt, ui::answer::Ok},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeRaw("paiement", std::string(80, ' '));
        script().key(key::Down);
        script().key(key::Down);
        script().key(key::Tab);
        script().type("15/03/04");
        if (row.keyCode != 0) {
            script().key(row.keyCode, row.shift);
        }
        if (row.answer != 0) {
            script().press(row.answer);
        }
        run();
        EXPECT_EQ(payment(1), "15/03/04");
    }
}

TEST_F(AttributesScreen, InvalidPaymentDateIsToldBeforeLeaving)
{
    // Echap with a wrong date keeps the screen open with the message; the
    // director clears the box and Echap then leaves with nothing stored.
    writeRaw("paiement", "10/10/02" + std::string(12, ' '));
    std::vector<std::string> boxes;
    script().key(key::Down);
    script().key(key::Down);
    script().key(key::Tab);
    script().type("31/02/04");
    script().key(key::Escape);
    note(boxes);
    script().press(ui::answer::Ok);
    clearDateBox();
    // The Escape added by run() is the second one. With the box now empty it closes the form
    // without another message, hence a single entry in boxes and the old date still on file.
    run();
    EXPECT_EQ(boxes, (std::vector<std::string>{"DATE DE PAIEMENT NON VALIDE : ENTRER jj/mm/aa\n"}));
    EXPECT_EQ(payment(1), "10/10/02");
}
