/*
 * Pins the byte layout of the club options file against literal positions. The first test walks
 * the whole field table in order, the second compares chosen fields, stored or computed, with
 * their first byte, last byte and kind, and the third fixes how the file is named. Positions count
 * from 1, and last() is the final byte a field occupies.
 */
#include "core/options/optionfields.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionFields, FieldsNeverOverlap)
{
    const std::vector<options::Field>& fields = options::allFields();
    // Stops here on an empty table, which would pass the loop unnoticed and make front() below
    // undefined.
    ASSERT_FALSE(fields.empty());
    // The strict comparison also demands that the table be sorted by position; gaps between fields
    // are allowed.
    for (std::size_t i = 1; i < fields.size(); ++i) {
        SCOPED_TRACE(std::string(fields[i].name));
        EXPECT_GT(fields[i].position, fields[i - 1].last());
    }
    EXPECT_EQ(fields.front().position, 1);
}

TEST(OptionFields, PositionsOfFieldsInTheFileLayout)
{
    struct Row
    {
        const char* name;
        options::Field field;
        int first;
        int last;
        options::Kind kind;
    };
    using options::Kind;
    namespace f = options::field;
    const Row rows[] = {
        {"club name", f::nomclub, 1, 25, Kind::Text},
        {"session slot", f::numseance, 107, 108, Kind::Int},
        {"session date", f::dateseance, 121, 130, Kind::Text},
        {"club number", f::numclub, 160, 161, Kind::Int},
        {"pair price", f::prixpaire, 169, 172, Kind::Single},
        {"non-member price", f::prixnonabonne, 220, 223, Kind::Single},
        {"line prefix", f::prefixe, 226, 226, Kind::Text},
        {"dial-up entry", f::nomconnexion, 245, 259, Kind::Text},
        {"maximum sections", f::maxsections, 276, 277, Kind::Int},
        {"member price", f::prixabonne, 322, 325, Kind::Single},
        {"club-name prefix", f::prefixeclub, 801, 825, Kind::Text},
        {"definition of 20 pairs", options::rememberedDefinition(20).ok, 528, 529, Kind::Text},
        {"rounds of 20 pairs", options::rememberedDefinition(20).rounds, 530, 531, Kind::Int},
        {"relay of 20 pairs", options::rememberedDefinition(20).relayCode, 535, 535, Kind::Text},
        {"definition of 53 pairs", options::rememberedDefinition(53).ok, 792, 793, Kind::Text},
        {"relay of 53 pairs", options::rememberedDefinition(53).relayCode, 799, 799, Kind::Text},
        {"TV line 1", options::tvLine(1), 826, 848, Kind::Text},
        {"TV line 8", options::tvLine(8), 987, 1009, Kind::Text},
        {"label column 3", options::labelColumnOffset(3), 346, 346, Kind::Text},
        {"label row 8", options::labelRowOffset(8), 354, 354, Kind::Text},
        {"points totals date", f::pointsTotalsDate, 1042, 1049, Kind::Text},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.field.position, row.first);
        EXPECT_EQ(row.field.last(), row.last);
        EXPECT_EQ(row.field.kind, row.kind);
    }
}

TEST(OptionFields, FileNameCarriesTheClubCode)
{
    // Short numbers are padded with zeros to three digits; a fourth digit is kept rather than cut.
    EXPECT_EQ(options::optionsFileName(42), "options.042");
    EXPECT_EQ(options::optionsFileName(731), "options.731");
    EXPECT_EQ(options::optionsFileName(1234), "options.1234");
}

} // namespace
