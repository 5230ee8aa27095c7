#pragma once
// A library opened at run time rather than at exec: what only some runs need (the web client's
// libcurl, the picture codecs) then costs nothing at launch. Each library is loaded once and
// stays loaded for the life of the process.

#include <string>

namespace engine {

class SharedLibrary {
public:
    // Opens `soname` (e.g. "libcurl.so.4") with every symbol bound now; check loaded().
    explicit SharedLibrary(const char* soname);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // True when the library and every symbol asked for so far were found.
    bool loaded() const { return handle_ && error_.empty(); }
    // Why not, for a log line.
    const std::string& error() const { return error_; }

    // The function `name` typed as `Function` (pass the declaration's decltype); null when absent.
    template <class Function>
    Function* function(const char* name) {
        return reinterpret_cast<Function*>(find(name));
    }

private:
    void* find(const char* name);

    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace engine
