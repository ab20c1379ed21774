#include "platform/system/library_p.h"

#include <filesystem>

#include <dlfcn.h>

namespace platform::system::detail {

namespace {

// The folder of the file (program or shared library) this code was loaded
// from.
std::filesystem::path folderOfThisCode()
{
    Dl_info info = {};
    if (::dladdr(reinterpret_cast<void*>(&loadPlatformLibrary), &info) == 0 || info.dli_fname == nullptr)
        return {};
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(info.dli_fname, error);
    return error ? std::filesystem::path(info.dli_fname).parent_path() : file.parent_path();
}

} // namespace

void* loadPlatformLibrary(const char* fileName, const char* symbol, std::string& why)
{
    const std::filesystem::path folder = folderOfThisCode();
    why = std::string(fileName) + ": not found";
    for (const std::filesystem::path& candidate : {folder / fileName, folder.parent_path() / "lib" / fileName}) {
        void* library = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            if (std::filesystem::exists(candidate))
                why = ::dlerror();
            continue;
        }
        if (void* entry = ::dlsym(library, symbol))
            return entry;
        why = std::string(fileName) + ": no " + symbol;
        return nullptr;
    }
    return nullptr;
}

} // namespace platform::system::detail
