/*
 * Wraps dlopen and dlsym, keeping the first failure's text so that one loaded() check covers a run
 * of lookups.
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* soname) {
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = why ? why : std::string("cannot open ") + soname;
    }
}

void* SharedLibrary::find(const char* name) {
    if (!handle_) return nullptr;
    // Clears any older error, so the dlerror() below can only describe this lookup.
    dlerror();
    void* symbol = dlsym(handle_, name);
    if (!symbol && error_.empty()) {
        const char* why = dlerror();
        error_ = why ? why : std::string("no symbol ") + name;
    }
    return symbol;
}

}  // namespace engine
