#include "core/scores/boards.h"

namespace divers {

int vulnerabilityOfBoard(int n)
{
    if (n <= 0) {
        return 0;
    }
    // Boards 1..16 of the standard cycle; board 17 plays as board 1.
    static const int cycle[16] = {1, 2, 3, 4, 2, 3, 4, 1, 3, 4, 1, 2, 4, 1, 2, 3};
    return cycle[(n - 1) % 16];
}

void vulnerable(int n, double& v)
{
    v = vulnerabilityOfBoard(n);
}

} // namespace divers
