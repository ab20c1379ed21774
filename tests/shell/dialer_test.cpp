/*
 * Runs the modem connection code against a fake dial-up and a hand-driven clock. The fixture
 * prepares an options file, a connection name and a phone number; creeconnexion then turns the
 * stored modem choice into a dial-up entry, and numerote dials and reports its result through
 * relancemodem and erreurligne. The fixture's tests create their FakeDialUp before these calls,
 * which reach it without being passed it.
 */
#include "shell/dialer.h"

#include "core/options/optionsfile.h"

#include "platform/basic/clock.h"

#include "tests/support/fakedialup.h"
#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"

namespace {

class Dialer : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetShell();
        platform::basic::installClock(&m_clock);
        ASSERT_TRUE(options::createOptionsFile(123).ok());
        ASSERT_TRUE(options::openOptionsFile(123).ok());
        state::connexions.nomconnexion = "Y";
        state::connexions.numtelephone = "0860123456";
    }
    void TearDown() override
    {
        // m_clock dies with the fixture, so the global clock must stop pointing at it first.
        platform::basic::installClock(nullptr);
        TempFolder::TearDown();
    }

    // A failed ASSERT here leaves just this helper; the calling test goes on.
    static void setModem(int value) { ASSERT_TRUE(options::writeInt(options::field::nummodem, value)); }
    static void twoModems(FakeDialUp& fake)
    {
        // The isdn entry is passed over and the third modem is dropped, so choices 1 and 2 mean
        // Modem A and Modem B.
        fake.deviceList = {{"isdn", "RNIS"}, {"modem", "Modem A"}, {"modem", "Modem B"}, {"modem", "Modem C"}};
    }

    platform::basic::ManualClock m_clock;
};

} // namespace

TEST(DialledNumber, TakesTheOutsideLinePrefix)
{
    // N and blank both mean no prefix; 0 and 9 go in front with a comma, the pause mark of modem
    // dial strings.
    EXPECT_EQ(dialer::dialledNumber("N", "0860123456"), "0860123456");
    EXPECT_EQ(dialer::dialledNumber("0", "0860123456"), "0,0860123456");
    EXPECT_EQ(dialer::dialledNumber("9", "3622"), "9,3622");
    EXPECT_EQ(dialer::dialledNumber(" ", "3622"), "3622");
}

TEST_F(Dialer, ModemChoiceOutsideOneOrTwoIsRewrittenAsOne)
{
    struct Row
    {
        const char* name;
        std::string bytes; // options bytes 210-211
        int modem;
        std::string device;
    };
    // The explicit length keeps the zero bytes, which a plain C string would lose. The low byte
    // comes first: \2\0 reads as 2, while two blanks (0x20 0x20) make 8224, out of range like 0
    // and 3.
    const Row rows[] = {
        {"zero", std::string("\0\0", 2), 1, "Modem A"},
        {"never written (blanks)", "  ", 1, "Modem A"},
        {"three", std::string("\3\0", 2), 1, "Modem A"},
        {"two", std::string("\2\0", 2), 2, "Modem B"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeDialUp fake;
        twoModems(fake);
        ASSERT_TRUE(options::writeText(options::Field{"raw", 210, 2, options::Kind::Text}, row.bytes));
        creconnect::creeconnexion();
        EXPECT_EQ(options::readInt(options::field::nummodem), row.modem);
        EXPECT_EQ(state::connexions.nbmodems, 2) << "the first two modems are kept";
        EXPECT_EQ(state::connexions.nommodem, row.device);
        ASSERT_EQ(fake.entries.size(), 1u);
        EXPECT_EQ(fake.entries[0], "Y 0860123456 " + row.device);
    }
}

TEST_F(Dialer, DialsWithThePrefixAndWaits)
{
    FakeDialUp fake;
    ASSERT_TRUE(options::writeText(options::field::prefixe, "0"));
    const std::int64_t start = platform::basic::monotonicMs();
    dialer::numerote("0860123456", "user", "pass");
    ASSERT_EQ(fake.dials.size(), 1u);
    EXPECT_EQ(fake.dials[0].number, "0,0860123456");
    EXPECT_EQ(fake.dials[0].entry, "Y");
    EXPECT_EQ(fake.dials[0].user, "user");
    EXPECT_EQ(state::connexions.relancemodem, 0);
    EXPECT_EQ(state::connexions.erreurligne, 0);
    EXPECT_EQ(platform::basic::monotonicMs() - start, 5000) << "1 s before the dial, 4 s after it";
}

TEST_F(Dialer, FirstFailureSwapsTheModemOnceThenTheLineFails)
{
    FakeDialUp fake;
    twoModems(fake);
    fake.answers = {false, false};
    setModem(1);
    creconnect::creeconnexion();
    dialer::numerote("3622", "u", "p");
    // relancemodem 1 means another attempt is due: the stored choice has moved from 1 to 2 and no
    // line error is raised yet.
    EXPECT_EQ(state::connexions.relancemodem, 1);
    EXPECT_EQ(state::connexions.erreurligne, 0);
    EXPECT_EQ(options::readInt(options::field::nummodem), 2);
    EXPECT_EQ(fake.hangUps, 1);

    // The stored choice reaches nommodem through creeconnexion, so it runs again before the second
    // dial.
    creconnect::creeconnexion();
    EXPECT_EQ(state::connexions.nommodem, "Modem B");
    dialer::numerote("3622", "u", "p");
    EXPECT_EQ(state::connexions.relancemodem, 0);
    EXPECT_EQ(state::connexions.erreurligne, 1);
    EXPECT_EQ(options::readInt(options::field::nummodem), 2) << "the second failure keeps the new choice";
    EXPECT_EQ(fake.hangUps, 2);
}

TEST_F(Dialer, OneModemFailsAtOnceAndKeepsItsChoice)
{
    FakeDialUp fake;
    // With no second modem to swap to, the first failure is already the line error.
    fake.deviceList = {{"modem", "Modem A"}};
    fake.answers = {false};
    setModem(1);
    creconnect::creeconnexion();
    dialer::numerote("3622", "u", "p");
    EXPECT_EQ(state::connexions.erreurligne, 1);
    EXPECT_EQ(state::connexions.relancemodem, 0);
    EXPECT_EQ(options::readInt(options::field::nummodem), 1);
}
