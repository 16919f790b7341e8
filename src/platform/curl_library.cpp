// curl_library.cpp: opening libcurl by its stable name and resolving the calls the web loader makes.
#include "platform/curl_library.h"

#include <dlfcn.h>

namespace platform {

namespace {
// The target's type comes from the field, declared from curl's own header, so the cast yields the
// matching signature. A missing symbol leaves null in the field and returns false.
template <class Function> bool resolve(void* handle, const char* name, Function& into) {
    into = reinterpret_cast<Function>(dlsym(handle, name));
    return into != nullptr;
}
} // namespace

std::unique_ptr<CurlLibrary> CurlLibrary::open() {
    // RTLD_NOW binds the library's functions here, so a broken install fails at this call and not
    // in the middle of a transfer.
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    std::unique_ptr<CurlLibrary> curl(new CurlLibrary);
    // The object owns the handle from here on, so the early return for a missing symbol closes the
    // library too.
    curl->m_handle = handle;
    const bool complete =
        resolve(handle, "curl_global_init", curl->globalInit) &&
        resolve(handle, "curl_global_cleanup", curl->globalCleanup) &&
        resolve(handle, "curl_easy_init", curl->easyInit) && resolve(handle, "curl_easy_setopt", curl->easySetopt) &&
        resolve(handle, "curl_easy_getinfo", curl->easyGetinfo) &&
        resolve(handle, "curl_easy_cleanup", curl->easyCleanup) &&
        resolve(handle, "curl_multi_init", curl->multiInit) &&
        resolve(handle, "curl_multi_add_handle", curl->multiAddHandle) &&
        resolve(handle, "curl_multi_remove_handle", curl->multiRemoveHandle) &&
        resolve(handle, "curl_multi_perform", curl->multiPerform) &&
        resolve(handle, "curl_multi_info_read", curl->multiInfoRead) &&
        resolve(handle, "curl_multi_poll", curl->multiPoll) &&
        resolve(handle, "curl_multi_wakeup", curl->multiWakeup) &&
        resolve(handle, "curl_multi_cleanup", curl->multiCleanup);
    if (!complete) return nullptr;
    return curl;
}

// The resolved pointers lead into the library, so none may be called after this.
CurlLibrary::~CurlLibrary() {
    if (m_handle) dlclose(m_handle);
}

} // namespace platform
