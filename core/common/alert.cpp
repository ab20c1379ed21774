#include "core/common/alert.h"

#include "core/common/busywait.h"

#include "platform/system/desktop.h"

namespace divers {

void attente(int n)
{
    for (int i = 1; i <= n; ++i) {
        platform::system::beep();
        double wait = 0.4;
        minitel::pause(wait);
    }
}

} // namespace divers
