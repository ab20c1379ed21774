/*
 * Checks how 88-byte address records are read, how attribute letters map to bits and how a whole
 * file is converted. The fixture lends a memory store to the address code; its tests set the
 * player number in state::joueurcourant, call lectadd and look for the result in
 * state::adressecourante. The other tests pass strings straight to the conversion functions and
 * share no state.
 */
#include "core/players/addressfile.h"
#include "core/players/playerstate.h"
#include "tests/support/sharedstate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lesfichiers::MemoryRecordStore;

// One 88-byte record built by hand from the layout.
std::string addr(char attribute, const std::string& address, const std::string& town, const std::string& postcode,
                 const std::string& phone, const std::string& misc)
{
    // Pads with blanks or cuts to the exact width, so that a text of another length cannot shift
    // the fields after it.
    auto fit = [](std::string text, std::size_t width) {
        text.resize(width, ' ');
        return text;
    };
    // The widths add up to the record: 2 + 1 + 4 + 27 + 21 + 5 + 14 + 14 = 88.
    return std::string("  ") + attribute + "    " + fit(address, 27) + fit(town, 21) + fit(postcode, 5) + fit(phone, 14)
        + fit(misc, 14);
}

class AddressState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sharedstate::resetCore();
        maintfi::useFicheadresse(&m_file);
    }
    // The store is a member of the fixture, so the pointer to it is withdrawn before the fixture
    // is destroyed.
    void TearDown() override { maintfi::useFicheadresse(nullptr); }

    // Tests assign new contents to this same object, which keeps the address given in SetUp valid.
    MemoryRecordStore m_file;
};

} // namespace

TEST(attributeBits, LettersToBitsAndBack)
{
    struct Row
    {
        const char* typed;
        int bits;
        const char* shown;
    };
    // R is 1, A is 2 and C is 4; D and F share the other 24, so DCF gives 28. Letters come back in
    // a fixed order, whatever the order typed; a repeated letter counts once, and lower case or
    // unknown letters count for nothing.
    const Row rows[] = {
        {"DCF", 28, "FCD"}, {"CC", 4, "C"}, {"FCARD", 31, "FCARD"}, {"R", 1, "R"},
        {"A", 2, "A"},      {"", 0, ""},    {"XY Z", 0, ""},        {"dcf", 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(maintfi::attributeBits(row.typed), row.bits);
        EXPECT_EQ(maintfi::attributeLetters(row.bits), row.shown);
    }
}

TEST_F(AddressState, LectaddReadsEachFieldAtItsByte)
{
    // Record 1 is blank, so a read at the wrong offset would show up as empty fields.
    m_file = MemoryRecordStore(
        std::string(88, ' ')
        + addr(static_cast<char>(28), "12 rue des Lilas", "NANTES", "44000", "0240123456WORK", "tresorier"));
    state::joueurcourant.numjoueur = 2;
    maintfi::lectadd();
    const state::AdresseCourante& a = state::adressecourante;
    EXPECT_EQ(a.bitsattributs, 28);
    EXPECT_EQ(a.lettresattributs, "FCD");
    EXPECT_EQ(a.adresse, "12 rue des Lilas           ");
    EXPECT_EQ(a.ville, "NANTES               ");
    EXPECT_EQ(a.codepostal, "44000");
    // The phone field is 14 bytes wide, but only its first 10 are read as the number: WORK is left
    // out.
    EXPECT_EQ(a.telephone, "0240123456");
    EXPECT_EQ(a.diversjoueur, "tresorier     ");
    EXPECT_EQ(a.membresclub(2), 1);
}

TEST_F(AddressState, BlankMissingAndZeroRecordsReadEmpty)
{
    m_file = MemoryRecordStore(std::string(88, ' ') + std::string(88, '\0'));
    // In turn: a blank record, one of zero bytes, one past the end, and no record at all. The
    // blank attribute is character 32, yet must give no bits.
    for (int number : {1, 2, 5, 0}) {
        SCOPED_TRACE(number);
        // Old values are planted so that a field left untouched by lectadd would be noticed.
        state::adressecourante.lettresattributs = "junk";
        state::adressecourante.adresse = "junk";
        state::joueurcourant.numjoueur = number;
        maintfi::lectadd();
        const state::AdresseCourante& a = state::adressecourante;
        EXPECT_EQ(a.bitsattributs, 0);
        EXPECT_EQ(a.lettresattributs, number == 0 ? " " : "");
        EXPECT_EQ(a.adresse, std::string(27, ' '));
        EXPECT_EQ(a.ville + a.codepostal + a.telephone + a.diversjoueur, std::string(21 + 5 + 10 + 14, ' '));
    }
    // Still two records: asking for record 5 must not make the file grow.
    EXPECT_EQ(m_file.bytes().size(), 176u);
}

TEST(convertedPhone, KeepsTheLeadingZeroAndTheValue)
{
    struct Row
    {
        const char* name;
        const char* phone;
        const char* converted;
    };
    // Each result is 10 characters wide. With points, the text is taken as a number ending at the
    // second point: 02.40 has the value 2.4, and its leading zero is kept.
    const Row rows[] = {
        {"pairs with blanks", "02 40 12 34 56", "0240123456"},
        {"nine digits no zero", "240 123 456   ", "240123456 "},
        {"pairs with points", "02.40.12.34.56", "02.4      "},
        {"already converted", "0612345678    ", "0612345678"},
        {"blank", "              ", "          "},
        {"zero only", "0             ", "0         "},
        {"letters", "bureau        ", "          "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(maintfi::convertedPhone(row.phone), row.converted);
    }
}

TEST(convertAddressFile, BlanksRecordsWithoutPostcodeAndGrowsTheFile)
{
    const std::string kept = addr('\x04', "3 place Royale", "NANTES", "44000", "02 40 12 34 56", "bureau");
    const std::string lost = addr('\x08', "old layout", "town", "ABCDE", "12", "x");
    const std::string small = addr(' ', "route", "town", "999", "", "y");
    const std::string converted = maintfi::convertAddressFile(kept + lost + small);

    ASSERT_EQ(converted.size(), 3000u * 88);
    // Only the first 10 bytes of the phone are replaced; the last four, "4 56", stay from the old
    // text.
    EXPECT_EQ(converted.substr(0, 88), addr('\x04', "3 place Royale", "NANTES", "44000", "02401234564 56", "bureau"));
    // Without an acceptable postcode the fields are blanked, but the attribute byte survives. A
    // postcode of 999 is not enough either, as the next record shows.
    EXPECT_EQ(converted.substr(88, 88), std::string("  \x08") + std::string(85, ' '));
    EXPECT_EQ(converted.substr(176, 88), std::string(88, ' '));
    // A record added by the conversion: no attribute, blank fields.
    EXPECT_EQ(converted.substr(2999 * 88, 88), std::string(3, '\0') + std::string(85, ' '));
    EXPECT_EQ(maintfi::decodeAddressRecord(converted.substr(2999 * 88)).attributes, 0);
}
