/*
 * Finds libcurl at run time and hands its functions out as one table of pointers. The first call
 * to curlApi() loads the library, fills the table and initialises curl; later calls give back the
 * same result.
 */
#include "platform/comm/curlapi.h"

#include <dlfcn.h>

namespace platform::comm::detail {

namespace {

template<typename Function>
bool bind(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

bool load(CurlApi& api)
{
    // RTLD_NOW resolves the library's symbols here, so an unusable libcurl fails at load and not
    // in the middle of a transfer.
    void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    const bool bound = bind(library, "curl_global_init", api.global_init)
        && bind(library, "curl_easy_init", api.easy_init) && bind(library, "curl_easy_reset", api.easy_reset)
        && bind(library, "curl_easy_setopt", api.easy_setopt) && bind(library, "curl_easy_perform", api.easy_perform)
        && bind(library, "curl_easy_cleanup", api.easy_cleanup)
        && bind(library, "curl_easy_strerror", api.easy_strerror) && bind(library, "curl_easy_escape", api.easy_escape)
        && bind(library, "curl_free", api.free) && bind(library, "curl_slist_append", api.slist_append)
        && bind(library, "curl_slist_free_all", api.slist_free_all);
    // The library stays loaded for the rest of the run: handles may outlive
    // any one transfer.
    return bound && api.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

} // namespace

const CurlApi* curlApi()
{
    // Must stand before `loaded`, whose initialiser fills it. A failed load is remembered too:
    // later calls return null without another try.
    static CurlApi api{};
    static const bool loaded = load(api);
    return loaded ? &api : nullptr;
}

} // namespace platform::comm::detail
