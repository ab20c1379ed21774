/*
 * Steps through a comma-separated list one number per call, the caller's pos carrying the place
 * from one call to the next.
 */
#include "core/scores/numberlists.h"

#include "platform/basic/numbers.h"

namespace divers {

void nombresuivant(int& pos, const std::string& liste, int& valeur)
{
    std::string text;
    const int length = static_cast<int>(liste.size());
    if (length > 0) {
        while (true) {
            // In "12,7,0," the first call stops at pos 3 with 12, the second at pos 5 with 7.
            ++pos;
            if (pos > length) {
                // Past the end of the list: reads as the terminating 0.
                break;
            }
            const char c = liste[static_cast<std::size_t>(pos - 1)];
            if (c == ',' || pos == length) {
                break;
            }
            text += c;
        }
    }
    valeur = platform::basic::cint(platform::basic::val(text));
}

} // namespace divers
