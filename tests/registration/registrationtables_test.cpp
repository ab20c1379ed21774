/*
 * Checks the arithmetic between tables, seats and slots, the search for a player already
 * registered, and the refusal text shown for one.
 */
#include "registration/registrationtables.h"

#include <gtest/gtest.h>

using inscriptionm::SectionSlot;

// Slots count from 1, four to a table in the order North, South, East, West: table 7 East is 6 * 4
// + 3 = 27, and slot 29 opens table 8.
TEST(RegistrationSlots, FourSeatsPerTable)
{
    EXPECT_EQ(inscriptionm::slotOf(7, inscriptionm::seatEast), 27);
    EXPECT_EQ(inscriptionm::slotOf(7, inscriptionm::seatWest), 28);
    EXPECT_EQ(inscriptionm::slotOf(3, inscriptionm::seatSouth), 10);
    EXPECT_EQ(inscriptionm::slotOf(1, inscriptionm::seatNorth), 1);
    EXPECT_EQ(inscriptionm::slotOf(25, inscriptionm::seatWest), 100);
    EXPECT_EQ(inscriptionm::tableOfSlot(27), 7);
    EXPECT_EQ(inscriptionm::tableOfSlot(28), 7);
    EXPECT_EQ(inscriptionm::tableOfSlot(29), 8);
}

// A slot is skipped only if section and number both match: skipping slot 10 of section 1 still
// finds player 44 in slot 10 of section 2. A result of 0, 0 means not found.
TEST(RegistrationSlots, DuplicateSearchCoversEverySectionAndSkipsTheSlotBeingFilled)
{
    platform::basic::Array2<int> sections(160, 30);
    sections(10, 2) = 44;  // table 3 South of section 2
    sections(120, 5) = 55; // last slot checked, last section of five
    sections(121, 1) = 66; // beyond the slots checked
    sections(3, 7) = 77;   // beyond maxsections

    struct Row
    {
        const char* name;
        int player;
        SectionSlot skip;
        int section;
        int slot;
    };
    const Row rows[] = {
        {"found in another section", 44, {1, 10}, 2, 10},
        {"the slot being filled is not a duplicate", 44, {2, 10}, 0, 0},
        {"slot 120 of the last section", 55, {1, 1}, 5, 120},
        {"slot 121 is not checked", 66, {1, 1}, 0, 0},
        {"a section past maxsections is not checked", 77, {1, 1}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SectionSlot found = inscriptionm::findRegistration(sections, 5, row.player, row.skip);
        EXPECT_EQ(found.section, row.section);
        EXPECT_EQ(found.slot, row.slot);
    }
}

TEST(RegistrationSlots, RefusalNamesTheTableAndTheSection)
{
    // The degree sign is the single byte B0, and the space after it also ends the hex escape.
    EXPECT_EQ(inscriptionm::alreadyRegisteredMessage(3, 3),
              "NOM  DEJA  INSCRIT  EQUIPE  N\xB0 3  Section 3 \r\n\r\n EFFACER D 'ABORD L'INCRIPTION ERRONNEE  ");
}
