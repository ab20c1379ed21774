#include "core/common/busywait.h"

#include "platform/basic/clock.h"

#include <cmath>
#include <cstdint>

namespace minitel {

void pause(double& seconds)
{
    platform::basic::busyWait(static_cast<std::int64_t>(std::ceil(seconds * 1000.0)));
    seconds = 0;
}

} // namespace minitel
