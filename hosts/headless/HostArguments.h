#pragma once
// The command line of the game's programs, read the same way by each: the options every host takes
// (data and asset folders, size, seed, web service, connection, demo) are read here, a host reads
// its own, and a bad argument is named in one line, then the usage, and the program exits 2.

#include <cstdint>
#include <string>

#include "hosts/headless/HeadlessGame.h"

namespace headless {

class HostArguments {
public:
    // `program` opens every line said; `usage` is printed after a bad argument.
    HostArguments(const char* program, const char* usage, int argc, char** argv);

    // Steps to the next argument; false after the last.
    bool next();
    const std::string& current() const { return current_; }
    // The value that follows the current option; none, or one that begins with "--", is a bad argument.
    std::string value();

    // Reads the current argument into `options` when it is one every host takes; false when it is
    // not. An asset folder that does not exist is refused here, in one line.
    bool readShared(Options& options);

    // Makes the data folder `dir` where it is missing; one that cannot be made (a file is in the
    // way, no permission) is refused here, in one line.
    void makeDataFolder(const std::string& dir) const;

    // Says `problem` in one line, then the usage, on standard error, and exits 2.
    [[noreturn]] void bad(const std::string& problem) const;
    // Says `problem` in one line on standard error and exits 2.
    [[noreturn]] void refuse(const std::string& problem) const;

private:
    const char* program_;
    const char* usage_;
    int argc_;
    char** argv_;
    int index_ = 0;
    std::string current_;
};

// The whole text is a decimal number that fits.
bool ParseWholeNumber(const std::string& text, int64_t& number);

}  // namespace headless
