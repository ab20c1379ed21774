#pragma once

#include "platform/basic/arrays.h"

namespace divers {

// Reorders index(1..n) so that the keys cles(index(i)) are in decreasing order
// (index(1) gets the largest key). A Shell sort that never swaps equal keys:
// the order of equal keys decides the printed order of tied competitors.
template <typename Keys>
void tri(int n, const Keys& cles, platform::basic::Array1<int>& index)
{
    int gap = n / 2;
    while (gap > 0) {
        int limit = n - gap;
        int last = 0;
        do {
            last = 0;
            for (int i = 1; i <= limit; ++i) {
                if (cles(index(i)) < cles(index(i + gap))) {
                    const int swap = index(i);
                    index(i) = index(i + gap);
                    index(i + gap) = swap;
                    last = i;
                }
            }
            limit = last;
        } while (last != 0);
        gap /= 2;
    }
}

} // namespace divers
