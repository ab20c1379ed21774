#pragma once

#include "platform/basic/arrays.h"

#include <type_traits>
#include <vector>

namespace divers {

// Reorders index(1..n) so that the keys cles(index(i)) are in decreasing order
// (index(1) gets the largest key). A Shell sort with the gaps n/2, n/4, ...,
// 1 that never moves a key past an equal one: the order of equal keys, which
// decides the printed order of tied competitors, is the one that sorting
// each chain of positions a gap apart, in turn, without disturbing equal
// keys, gives. Any such sort of a chain gives the same order; an insertion
// does it in the fewest steps.
template <typename Keys>
void tri(int n, const Keys& cles, platform::basic::Array1<int>& index)
{
    if (n <= 0) {
        return;
    }
    platform::basic::checkedIndex(n, index.upper());
    // The passes move copies of the ids and of their keys side by side, so
    // that each comparison reads a key at hand rather than through an id.
    using Key = std::decay_t<decltype(cles(index(1)))>;
    std::vector<int> ids(static_cast<std::size_t>(n) + 1);
    std::vector<Key> keys(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
        ids[static_cast<std::size_t>(i)] = index(i);
        keys[static_cast<std::size_t>(i)] = cles(index(i));
    }
    for (std::size_t gap = static_cast<std::size_t>(n / 2); gap > 0; gap /= 2) {
        for (std::size_t i = gap + 1; i <= static_cast<std::size_t>(n); ++i) {
            const Key key = keys[i];
            const int id = ids[i];
            std::size_t j = i;
            while (j > gap && keys[j - gap] < key) {
                keys[j] = keys[j - gap];
                ids[j] = ids[j - gap];
                j -= gap;
            }
            keys[j] = key;
            ids[j] = id;
        }
    }
    for (int i = 1; i <= n; ++i) {
        index(i) = ids[static_cast<std::size_t>(i)];
    }
}

} // namespace divers
