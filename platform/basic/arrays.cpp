/*
 * Keeps the throw behind the arrays' index checks out of line; an array never sized reports
 * "outside 0..-1".
 */
#include "platform/basic/arrays.h"

#include <stdexcept>
#include <string>

namespace platform::basic {

void indexOutOfBounds(long index, long upper)
{
    throw std::out_of_range("array index " + std::to_string(index) + " outside 0.." + std::to_string(upper));
}

} // namespace platform::basic
