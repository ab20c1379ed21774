#include "platform/basic/arrays.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using platform::basic::Array1;
using platform::basic::Array2;
using platform::basic::Array3;

// Every entry holds a number of its own, so that a row or plane read with a
// wrong stride or start shows.
TEST(ArrayRows, RowsAndPlanesAddressTheSameEntriesAsTheIndexes)
{
    struct Shape
    {
        const char* name;
        long upper1;
        long upper2;
        long upper3;
    };
    const Shape shapes[] = {
        {"one entry a side", 0, 0, 0},
        {"boards by lines with two sides", 60, 39, 1},
        {"more columns than rows", 2, 9, 3},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        Array2<int> two(shape.upper1, shape.upper2);
        Array3<int> three(shape.upper1, shape.upper2, shape.upper3);
        int n = 0;
        for (long i = 0; i <= shape.upper1; ++i)
            for (long j = 0; j <= shape.upper2; ++j) {
                two(i, j) = ++n;
                for (long k = 0; k <= shape.upper3; ++k)
                    three(i, j, k) = ++n;
            }
        for (long i = 0; i <= shape.upper1; ++i) {
            const std::span<int> row = two.row(i);
            const std::span<const int> plane = three.plane(i);
            ASSERT_EQ(row.size(), static_cast<std::size_t>(shape.upper2 + 1));
            ASSERT_EQ(plane.size(), static_cast<std::size_t>((shape.upper2 + 1) * (shape.upper3 + 1)));
            for (long j = 0; j <= shape.upper2; ++j) {
                EXPECT_EQ(row[static_cast<std::size_t>(j)], two(i, j));
                for (long k = 0; k <= shape.upper3; ++k)
                    EXPECT_EQ(plane[static_cast<std::size_t>(j * (shape.upper3 + 1) + k)], three(i, j, k));
            }
        }
    }

    // A write through a row or a span lands in the entry the index names.
    Array2<int> two(3, 4);
    two.row(2)[4] = 7;
    EXPECT_EQ(two(2, 4), 7);
    Array1<double> one(5);
    one.span()[5] = 1.5;
    EXPECT_EQ(one(5), 1.5);
}

// An index outside the bounds, through any of the arrays' accesses, throws
// an error that names the index and the bounds; nothing is read or written.
TEST(ArrayBounds, AnIndexOutsideTheArrayThrowsNamingItAndTheBounds)
{
    Array1<int> one(5);
    Array2<int> two(3, 4);
    Array3<int> three(3, 4, 1);
    const Array1<int> empty;
    struct Row
    {
        const char* name;
        std::function<void()> access;
        const char* message;
    };
    const Row rows[] = {
        {"one past the upper bound", [&] { one(6) = 1; }, "array index 6 outside 0..5"},
        {"a negative index", [&] { (void)one(-1); }, "array index -1 outside 0..5"},
        {"an array never sized", [&] { (void)empty(0); }, "array index 0 outside 0..-1"},
        {"the second index of two", [&] { two(1, 5) = 1; }, "array index 5 outside 0..4"},
        {"a row", [&] { (void)two.row(4); }, "array index 4 outside 0..3"},
        {"a plane", [&] { (void)three.plane(-1); }, "array index -1 outside 0..3"},
        {"the third index of three", [&] { three(0, 0, 2) = 1; }, "array index 2 outside 0..1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.access();
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), row.message);
        }
    }
    EXPECT_EQ(one(5), 0);
    EXPECT_EQ(two(1, 4), 0);
}
