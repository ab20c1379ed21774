#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <vector>

// The program's mutable globals kept outside the state structs (a message
// told once a run, a value noted on arriving at a screen line, a buffer not
// yet written) each enrol here once, when their file is initialised, with
// the value a fresh run holds. resetEnrolled() puts every one back to it:
// the tests start each case from a fresh run that way, whatever the
// previous case left.
namespace platform::basic {

struct EnrolledGlobal
{
    std::string name;            // the variable, as its file names it
    std::function<void()> reset; // puts the initial value back
    // Whether it holds its initial value; empty for a type that cannot be
    // compared.
    std::function<bool()> fresh;
};

void enrol(EnrolledGlobal global);
const std::vector<EnrolledGlobal>& enrolledGlobals();
void resetEnrolled();

// Enrols `global` with the value it holds now (its initial one, when called
// right after its definition). Returns true, so that a file enrols its
// globals by initialising a constant:
//     int g_count = 0;
//     const bool g_countEnrolled = platform::basic::enrolGlobal(g_count, "g_count");
template<typename T>
bool enrolGlobal(T& global, std::string name)
{
    EnrolledGlobal entry{std::move(name), [&global, initial = global] { global = initial; }, {}};
    if constexpr (std::equality_comparable<T>)
        entry.fresh = [&global, initial = global] { return global == initial; };
    enrol(std::move(entry));
    return true;
}

} // namespace platform::basic
