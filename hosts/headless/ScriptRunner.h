#pragma once
// Runs the headless script language over a HeadlessGame: one command per line, dumps as JSON
// lines on the output. A bad line is a script error (exit 2); a failed expect is exit 1.

#include <iosfwd>
#include <string>

namespace headless {

class HeadlessGame;

struct ScriptResult {
    int exitCode = 0;
    std::string error;  // "line N: reason" for a script error or a failed expect
};

ScriptResult runScript(HeadlessGame& game, std::istream& script, std::ostream& out);

}  // namespace headless
