#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

// The exact distributions of one bridge hand, counted from the 52-card deck
// by combinatorics, and the chi-square test that compares a sample of dealt
// hands with them.
namespace dealstatistics {

// C(n, k), exact for the sizes of a deck (C(52, 13) < 2^40).
inline std::uint64_t choose(int n, int k)
{
    if (k < 0 || k > n) {
        return 0;
    }
    std::uint64_t result = 1;
    for (int i = 1; i <= k; ++i) {
        result = result * static_cast<std::uint64_t>(n - k + i) / static_cast<std::uint64_t>(i);
    }
    return result;
}

inline double handsOf13()
{
    return static_cast<double>(choose(52, 13));
}

// P(one suit of a hand has k cards), k = 0..13: C(13, k) C(39, 13 - k) / C(52, 13).
inline std::vector<double> suitLengthProbabilities()
{
    std::vector<double> p(14);
    for (int k = 0; k <= 13; ++k) {
        p[static_cast<std::size_t>(k)] = static_cast<double>(choose(13, k) * choose(39, 13 - k)) / handsOf13();
    }
    return p;
}

// P(a hand holds h high-card points), h = 0..37: the ways to pick j of the
// 16 honours worth h points (counted honour by honour), times the ways to
// pick the other 13 - j cards among the 36 spot cards.
inline std::vector<double> highCardPointProbabilities()
{
    // ways[j][h]: sets of j honours worth h points.
    std::vector<std::vector<std::uint64_t>> ways(17, std::vector<std::uint64_t>(41, 0));
    ways[0][0] = 1;
    for (int honour = 0; honour < 16; ++honour) {
        const int value = 4 - honour % 4;
        for (int j = honour; j >= 0; --j) {
            for (int h = 40 - value; h >= 0; --h) {
                ways[static_cast<std::size_t>(j + 1)][static_cast<std::size_t>(h + value)]
                    += ways[static_cast<std::size_t>(j)][static_cast<std::size_t>(h)];
            }
        }
    }
    std::vector<double> p(38, 0.0);
    for (int h = 0; h <= 37; ++h) {
        std::uint64_t hands = 0;
        for (int j = 0; j <= 13; ++j) {
            hands += ways[static_cast<std::size_t>(j)][static_cast<std::size_t>(h)] * choose(36, 13 - j);
        }
        p[static_cast<std::size_t>(h)] = static_cast<double>(hands) / handsOf13();
    }
    return p;
}

// A hand's pattern as a number: its four suit lengths sorted longest first,
// in base 14 (4-3-3-3 gives 4 x 14^3 + 3 x 14^2 + 3 x 14 + 3).
inline int patternKey(std::array<int, 4> lengths)
{
    std::sort(lengths.begin(), lengths.end(), [](int a, int b) { return a > b; });
    return ((lengths[0] * 14 + lengths[1]) * 14 + lengths[2]) * 14 + lengths[3];
}

// P(pattern) for every key of patternKey (zero for keys no hand has): the
// hands of each suit-length split a + b + c + d = 13, C(13, a) C(13, b)
// C(13, c) C(13, d) of them.
inline std::vector<double> patternProbabilities()
{
    std::vector<double> p(14 * 14 * 14 * 14, 0.0);
    for (int a = 0; a <= 13; ++a) {
        for (int b = 0; a + b <= 13; ++b) {
            for (int c = 0; a + b + c <= 13; ++c) {
                const int d = 13 - a - b - c;
                const double hands = static_cast<double>(choose(13, a) * choose(13, b))
                    * static_cast<double>(choose(13, c) * choose(13, d));
                p[static_cast<std::size_t>(patternKey({a, b, c, d}))] += hands / handsOf13();
            }
        }
    }
    return p;
}

// Q(a, x), the regularized upper incomplete gamma function: a series below
// x = a + 1, a continued fraction (modified Lentz) above.
inline double upperGamma(double a, double x)
{
    if (x <= 0) {
        return 1.0;
    }
    const double logPrefix = a * std::log(x) - x - std::lgamma(a);
    if (x < a + 1) {
        double term = 1.0 / a;
        double sum = term;
        for (int n = 1; n < 1000 && std::fabs(term) > std::fabs(sum) * 1e-15; ++n) {
            term *= x / (a + n);
            sum += term;
        }
        return 1.0 - sum * std::exp(logPrefix);
    }
    const double tiny = 1e-300;
    double b = x + 1 - a;
    double c = 1 / tiny;
    double d = 1 / b;
    double h = d;
    for (int i = 1; i < 1000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        d = std::fabs(d) < tiny ? tiny : d;
        c = b + an / c;
        c = std::fabs(c) < tiny ? tiny : c;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < 1e-15) {
            break;
        }
    }
    return std::exp(logPrefix) * h;
}

struct ChiSquare
{
    double statistic = 0;
    int degreesOfFreedom = 0;
    double pValue = 1;
};

// Pearson's test of observed counts against exact probabilities (same
// indexes). Classes whose expected count is under 5 are pooled with their
// neighbours, walking from the smaller index, so that every class tested
// expects at least 5; classes of probability zero must be observed zero times
// and are left out.
inline ChiSquare chiSquare(const std::vector<long>& observed, const std::vector<double>& probabilities)
{
    const double total = static_cast<double>(std::accumulate(observed.begin(), observed.end(), 0L));
    std::vector<double> expectedPooled;
    std::vector<double> observedPooled;
    double e = 0;
    double o = 0;
    for (std::size_t i = 0; i < probabilities.size(); ++i) {
        if (probabilities[i] == 0) {
            continue;
        }
        e += probabilities[i] * total;
        o += static_cast<double>(observed[i]);
        if (e >= 5) {
            expectedPooled.push_back(e);
            observedPooled.push_back(o);
            e = 0;
            o = 0;
        }
    }
    if (!expectedPooled.empty()) {
        expectedPooled.back() += e;
        observedPooled.back() += o;
    }
    ChiSquare result;
    for (std::size_t i = 0; i < expectedPooled.size(); ++i) {
        const double diff = observedPooled[i] - expectedPooled[i];
        result.statistic += diff * diff / expectedPooled[i];
    }
    result.degreesOfFreedom = static_cast<int>(expectedPooled.size()) - 1;
    result.pValue = upperGamma(result.degreesOfFreedom / 2.0, result.statistic / 2.0);
    return result;
}

} // namespace dealstatistics
