#include "deals/dealing.h"

#include "tests/deals/dealstatistics.h"

#include <gtest/gtest.h>

#include <bit>
#include <numeric>

using namespace deals;
using namespace dealstatistics;

TEST(ExactDistributions, MatchPublishedHandTables)
{
    const std::vector<double> lengths = suitLengthProbabilities();
    const std::vector<double> points = highCardPointProbabilities();
    const std::vector<double> patterns = patternProbabilities();
    EXPECT_NEAR(std::accumulate(lengths.begin(), lengths.end(), 0.0), 1.0, 1e-12);
    EXPECT_NEAR(std::accumulate(points.begin(), points.end(), 0.0), 1.0, 1e-12);
    EXPECT_NEAR(std::accumulate(patterns.begin(), patterns.end(), 0.0), 1.0, 1e-12);
    struct Row
    {
        const char* name;
        double value;
        double published;
    };
    const Row rows[] = {
        {"void in a given suit", lengths[0], 0.0128},
        {"four cards in a given suit", lengths[4], 0.2386},
        {"10 points", points[10], 0.0941},
        {"0 points", points[0], 0.003639},
        {"37 points", points[37], 6.3e-12},
        {"4-4-3-2", patterns[static_cast<std::size_t>(patternKey({4, 4, 3, 2}))], 0.2155},
        {"4-3-3-3", patterns[static_cast<std::size_t>(patternKey({3, 4, 3, 3}))], 0.1054},
        {"7-3-2-1", patterns[static_cast<std::size_t>(patternKey({1, 2, 3, 7}))], 0.0188},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(row.value / row.published, 1.0, 0.01);
    }
    // Chi-square upper tails of published tables.
    EXPECT_NEAR(upperGamma(10 / 2.0, 23.209 / 2.0), 0.01, 1e-4);
    EXPECT_NEAR(upperGamma(1 / 2.0, 6.635 / 2.0), 0.01, 1e-4);
    EXPECT_NEAR(upperGamma(30 / 2.0, 50.892 / 2.0), 0.01, 1e-4);
}

// One hand of a million deals (a fixed seed, so the run repeats) against the
// exact distributions of its spade length, its pattern and its high-card
// points: each must pass at the 1% level.
TEST(DealHands, DealsEachHandWithTheExactDistributions)
{
    constexpr int deals = 1'000'000;
    std::vector<long> spades(14, 0);
    std::vector<long> patterns(14 * 14 * 14 * 14, 0);
    std::vector<long> points(38, 0);
    DealRandom random(20260101);
    for (int i = 0; i < deals; ++i) {
        const Hand north = dealHands(random)[0];
        std::array<int, 4> lengths{};
        for (int suit = 1; suit <= 4; ++suit) {
            lengths[static_cast<std::size_t>(suit - 1)] = std::popcount(suitOf(north, suit));
        }
        ++spades[static_cast<std::size_t>(lengths[0])];
        ++patterns[static_cast<std::size_t>(patternKey(lengths))];
        ++points[static_cast<std::size_t>(handPoints(north).highCards)];
    }
    const ChiSquare bySpades = chiSquare(spades, suitLengthProbabilities());
    const ChiSquare byPattern = chiSquare(patterns, patternProbabilities());
    const ChiSquare byPoints = chiSquare(points, highCardPointProbabilities());
    EXPECT_GT(bySpades.pValue, 0.01) << "chi-square " << bySpades.statistic << ", " << bySpades.degreesOfFreedom
                                     << " df";
    EXPECT_GT(byPattern.pValue, 0.01) << "chi-square " << byPattern.statistic << ", " << byPattern.degreesOfFreedom
                                      << " df";
    EXPECT_GT(byPoints.pValue, 0.01) << "chi-square " << byPoints.statistic << ", " << byPoints.degreesOfFreedom
                                     << " df";
    EXPECT_GE(bySpades.degreesOfFreedom, 9);
    EXPECT_GE(byPattern.degreesOfFreedom, 25);
    EXPECT_GE(byPoints.degreesOfFreedom, 28);
}

// The same test catches a biased dealer: one that deals hand 1 an ace more
// often than chance (one deal in twenty dealt again when it lacks the ace of
// spades: the ace in 25.9% of hands instead of 25%) fails it.
TEST(DealHands, ChiSquareCatchesASlightBias)
{
    std::vector<long> points(38, 0);
    DealRandom random(77);
    for (int i = 0; i < 1'000'000; ++i) {
        Hand north = dealHands(random)[0];
        if ((north & 1) == 0 && random.below(20) == 0) {
            north = dealHands(random)[0];
        }
        ++points[static_cast<std::size_t>(handPoints(north).highCards)];
    }
    EXPECT_LT(chiSquare(points, highCardPointProbabilities()).pValue, 0.01);
}
