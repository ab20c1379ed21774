#pragma once

#include <curl/curl.h>

// libcurl's functions, loaded the first time the program sends a file. Only
// the internet transfer needs them, and libcurl brings some twenty libraries
// (TLS, Kerberos, LDAP, SSH, ...) whose loading and relocation would
// otherwise be paid at every start of the program.
namespace platform::comm::detail {

struct CurlApi
{
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    void (*easy_reset)(CURL* handle);
    CURLcode (*easy_setopt)(CURL* handle, CURLoption option, ...);
    CURLcode (*easy_perform)(CURL* handle);
    void (*easy_cleanup)(CURL* handle);
    const char* (*easy_strerror)(CURLcode code);
    char* (*easy_escape)(CURL* handle, const char* text, int length);
    void (*free)(void* pointer);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);
};

// The loaded functions with curl's global initialisation done, or null when
// libcurl cannot be loaded (then nothing can be sent).
const CurlApi* curlApi();

} // namespace platform::comm::detail
