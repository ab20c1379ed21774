#include "core/session/registrations.h"
#include "core/session/sessionfiles.h"

#include <gtest/gtest.h>

namespace {

TEST(SessionFileNames, KindRoundSectionAndSlot)
{
    EXPECT_EQ(lesfichiers::sessionFileName(lesfichiers::registrationBase("", "2"), 3), "INS203");
    EXPECT_EQ(lesfichiers::sessionFileName(lesfichiers::registrationBase(lesfichiers::roundText(2), "3"), 5),
              "INS2305");
    EXPECT_EQ(lesfichiers::sessionFileName(lesfichiers::registrationBase(lesfichiers::roundText(0), "12"), 20),
              "INS1220");
    EXPECT_EQ(lesfichiers::sessionFileName("EXPE", 14), "EXPE14");
}

TEST(SessionFileNames, HeaderRowsOfACell)
{
    // Expert-points files keep two years in 480-byte rows.
    struct Row
    {
        const char* name;
        int posseance;
        int doublepas;
        std::int64_t rows[4];
    };
    const Row rows[] = {
        {"240-byte rows", 229, 0, {229, 469, 709, 949}},
        {"480-byte rows, odd year", 229, 1, {229, 709, 1189, 1669}},
        {"480-byte rows, even year", 469, 1, {469, 949, 1429, 1909}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(lesfichiers::cellRow(row.posseance, r, row.doublepas), row.rows[r]);
        }
    }
}

TEST(SessionHeader, MeaningOfAStoredHeader)
{
    struct Row
    {
        const char* name;
        lesfichiers::CellHeader header;
        bool monthValid;
        bool registration;
        int marqueentete;
        const char* lettretype;
    };
    const Row rows[] = {
        {"pairs", {"OKOK", "2026", "15", "12", 1, 24}, true, false, 0, "2"},
        {"individual, East-West mode", {"OKOK", "2026", "15", "12", 1004, 24}, true, false, 1, "I"},
        {"registration", {"OKOK", "2026", "15", "12", 2, 1000}, true, true, 0, "P"},
        {"code naming no kind", {"OKOK", "2026", "15", "12", 3, 10}, true, false, 0, ""},
        {"month outside 01..12", {"OKOK", "2026", "15", "13", 1, 10}, false, false, 0, ""},
        {"blank month", {"OKOK", "    ", "  ", "  ", 0, 0}, false, false, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const lesfichiers::HeaderMeaning meaning = lesfichiers::interpretHeader(row.header);
        EXPECT_EQ(meaning.dateseance, row.header.day + "/" + row.header.month + "/" + row.header.year);
        EXPECT_EQ(meaning.monthValid, row.monthValid);
        EXPECT_EQ(meaning.registration, row.registration);
        EXPECT_EQ(meaning.marqueentete, row.marqueentete);
        EXPECT_EQ(meaning.lettretype, row.lettretype);
    }
}

TEST(RegistrationSlots, MergedSectionsFitTheArray)
{
    EXPECT_EQ(lesfichiers::mergedSlot(13, 1), 53);
    // Thirty sections of 51 lines: the last one's slots 1..104 fit.
    const int maxlignes = 30 * 51;
    EXPECT_GE(lesfichiers::inscritsUpper(maxlignes), lesfichiers::mergedSlot(29 * 51, 104));
    EXPECT_EQ(lesfichiers::inscritsUpper(0), 1000);
}

} // namespace
