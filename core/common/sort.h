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
template<typename Keys>
void tri(int n, const Keys& cles, platform::basic::Array1<int>& index)
{
    if (n <= 0) {
        return;
    }
    platform::basic::checkedIndex(n, index.upper());
    // The passes move each id together with a copy of its key, so that each
    // comparison reads a key at hand rather than through an id.
    using Key = std::decay_t<decltype(cles(index(1)))>;
    struct Entry
    {
        Key key;
        int id;
    };
    std::vector<Entry> entries(static_cast<std::size_t>(n) + 1);
    bool inOrder = true;
    for (int i = 1; i <= n; ++i) {
        Entry& entry = entries[static_cast<std::size_t>(i)];
        entry.id = index(i);
        entry.key = cles(entry.id);
        inOrder = inOrder && (i == 1 || entries[static_cast<std::size_t>(i) - 1].key >= entry.key);
    }
    // Keys already in decreasing order (each at most the one before it, so
    // none is NaN) are left as they are: no pass would move one.
    if (inOrder) {
        return;
    }
    for (std::size_t gap = static_cast<std::size_t>(n / 2); gap > 0; gap /= 2) {
        for (std::size_t i = gap + 1; i <= static_cast<std::size_t>(n); ++i) {
            // Most entries already stand after their neighbour a gap back:
            // those cost one comparison.
            if (!(entries[i - gap].key < entries[i].key)) {
                continue;
            }
            const Entry entry = entries[i];
            std::size_t j = i;
            do {
                entries[j] = entries[j - gap];
                j -= gap;
            } while (j > gap && entries[j - gap].key < entry.key);
            entries[j] = entry;
        }
    }
    for (int i = 1; i <= n; ++i) {
        index(i) = entries[static_cast<std::size_t>(i)].id;
    }
}

} // namespace divers
