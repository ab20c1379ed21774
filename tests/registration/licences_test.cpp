/*
 * Checks two string functions on licence numbers without any player file: the check digit rule,
 * where the weighted sum must be a multiple of 10, and the padding of a typed number to seven
 * characters.
 */
#include "registration/licences.h"

#include <gtest/gtest.h>

TEST(LicenceCheckDigit, WeightsSixDigitsAndAddsTheSeventh)
{
    struct Row
    {
        const char* licence;
        bool valid;
    };
    const Row rows[] = {
        {"1234567", true},                      // 1+4+3+8+5+12 = 33, + 7 = 40
        {"1234568", false}, {"0900002", true},  // 9 x 2 = 18 counts whole: 18 + 2 = 20
        {"0900001", false},                     // would pass if 18 were reduced to 1 + 8
        {"0505050", true},                      // 10 + 10 + 10
        {"0000000", true},  {"0000012", false}, // 1 + 4 = 5, + 2 = 7
        {"0000125", true},                      // 1 + 4 + 5 = 10
        {"   NC  ", true},                      // blanks and letters count 0
        {"  1 4 1", false},                     // 1 + 4 = 5, + 1 = 6
        {"2 3 4 1", true},                      // 2 + 3 + 4 = 9, + 1 = 10
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.licence);
        EXPECT_EQ(inscriptionm::licenceCheckDigitValid(row.licence), row.valid);
    }
}

TEST(LicenceCheckDigit, TypedNumbersTakeLeadingZeros)
{
    EXPECT_EQ(inscriptionm::sevenDigitLicence("123"), "0000123");
    EXPECT_EQ(inscriptionm::sevenDigitLicence(""), "0000000");
    EXPECT_EQ(inscriptionm::sevenDigitLicence("1234567"), "1234567");
    // Longer input is not refused: the last seven characters are kept, so the 9 typed in front is
    // dropped and the result is the same as for 1234567.
    EXPECT_EQ(inscriptionm::sevenDigitLicence("91234567"), "1234567");
}
