/*
 * Walks argv one option at a time, turning the options the hosts share into fields of an Options
 * and ending the process at the first bad one. A caller loops on next() and offers each argument
 * to readShared(); a false return leaves the argument to the caller, which fetches an option's
 * text through value(). Both next() and value() move the same index, so a value is consumed once
 * and does not come back as an option.
 */
#include "hosts/headless/HostArguments.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace headless {

namespace {

// The conversion must stop exactly at the end of the text, so "12x" fails at the x, and a number
// too large for the type fails through the error code.
template <typename Number>
bool parseNumber(const std::string& text, Number& number) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return !text.empty() && error == std::errc() && stop == end;
}

}  // namespace

bool ParseWholeNumber(const std::string& text, int64_t& number) {
    return parseNumber(text, number);
}

HostArguments::HostArguments(const char* program, const char* usage, int argc, char** argv)
    : program_(program), usage_(usage), argc_(argc), argv_(argv) {}

bool HostArguments::next() {
    if (index_ + 1 >= argc_) return false;
    current_ = argv_[++index_];
    return true;
}

std::string HostArguments::value() {
    // current_ still names the option here, because only next() changes it, so the message can say
    // which option lacks its value.
    if (index_ + 1 >= argc_) bad(current_ + " needs a value");
    // "--data --offline" is a forgotten value, not a folder named "--offline"; "./--x" still names one
    const std::string v = argv_[++index_];
    if (v.rfind("--", 0) == 0) bad(current_ + " needs a value, not the option " + v);
    return v;
}

bool HostArguments::readShared(Options& options) {
    const std::string& a = current_;
    if (a == "--data") {
        options.dataDir = value();
    } else if (a == "--assets") {
        options.assetsDir = value();
        // a game drawn from no assets at all is a typing slip, not a run
        std::error_code error;
        if (!std::filesystem::is_directory(options.assetsDir, error))
            refuse("no asset folder " + options.assetsDir);
    } else if (a == "--size") {
        const std::string v = value();
        char rest = 0;
        // The trailing %c catches leftovers: "800x600" fills two fields and passes, while
        // "800x600a" fills three and "800" only one, so both are turned down.
        if (std::sscanf(v.c_str(), "%dx%d%c", &options.width, &options.height, &rest) != 2 ||
            options.width <= 0 || options.height <= 0)
            bad("--size wants WxH, not " + v);
    } else if (a == "--seed") {
        const std::string v = value();
        if (!parseNumber(v, options.seed)) bad("--seed wants a number, not " + v);
    } else if (a == "--web") {
        options.webBase = value();
    } else if (a == "--web-ca") {
        options.webCa = value();
    } else if (a == "--online") {
        options.online = true;
    } else if (a == "--offline") {
        options.online = false;
    } else if (a == "--demo") {
        options.demo = true;
    } else {
        return false;
    }
    return true;
}

void HostArguments::makeDataFolder(const std::string& dir) const {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error || !std::filesystem::is_directory(dir))
        refuse("cannot make the data folder " + dir + ": " + (error ? error.message() : "not a folder"));
}

void HostArguments::bad(const std::string& problem) const {
    std::fprintf(stderr, "%s: %s\n", program_, problem.c_str());
    std::fputs(usage_, stderr);
    std::exit(2);
}

void HostArguments::refuse(const std::string& problem) const {
    std::fprintf(stderr, "%s: %s\n", program_, problem.c_str());
    std::exit(2);
}

}  // namespace headless
