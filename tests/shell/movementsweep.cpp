// Puts every definition the definition screen can hold through F10's check,
// checks again the movement of each accepted one, and prints the counts, the
// refusal reasons and any accepted definition with a fault (there must be
// none). Run by hand: build/bin/movementsweep
#include "tests/shell/movementsweep.h"

#include <cstring>
#include <iostream>

// With --raw: one line per accepted definition with a fault; with --all:
// one line per definition, with F10's reason when it refuses it.
int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--all") == 0) {
        movementsweep::sweep([](const state::DefinitionSection& d, const std::string& reason) {
            std::cout << movementsweep::rawLine(d, reason) << '\n';
        });
        return 0;
    }
    const movementsweep::Summary summary = movementsweep::sweep();
    if (argc > 1 && std::strcmp(argv[1], "--raw") == 0) {
        for (const movementsweep::Fault& fault : summary.acceptedWithFault) {
            std::cout << movementsweep::rawLine(fault) << '\n';
        }
        return 0;
    }
    for (const std::string& line : movementsweep::report(summary)) {
        std::cout << line << '\n';
    }
    return summary.acceptedWithFault.empty() ? 0 : 1;
}
