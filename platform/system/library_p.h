#pragma once

// Private to platform/: the parts of platform that pull in libraries the
// program needs only now and then (the Minitel lines, printing to a
// printer or a PDF) are built as loadable libraries of their own, loaded
// the first time they are used, so that a start of the program does not
// load and relocate their libraries.

#include <string>

namespace platform::system::detail {

// The loadable library `fileName`, looked for in the folder of the code that
// holds platform (the program, or platform's own shared library) and in the
// `lib` folder beside it, then its entry point `symbol`; null when either
// cannot be found, with the reason in `why`. The library stays loaded for
// the rest of the run.
void* loadPlatformLibrary(const char* fileName, const char* symbol, std::string& why);

// The table of functions a loadable library hands out through its entry
// point `symbol`, a function without arguments returning `const Api*`:
// loaded on the first call and kept for the run; null when it cannot be, the
// reason then in `why` (on every call).
template<typename Api>
const Api* platformLibraryApi(const char* fileName, const char* symbol, std::string& why)
{
    static std::string failure;
    static const Api* const api = [&] {
        void* entry = loadPlatformLibrary(fileName, symbol, failure);
        return entry ? reinterpret_cast<const Api* (*)()>(entry)() : nullptr;
    }();
    why = failure;
    return api;
}

} // namespace platform::system::detail
