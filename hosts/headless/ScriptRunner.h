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

// Runs the script's lines on a running game.
ScriptResult runScript(HeadlessGame& game, std::istream& script, std::ostream& out);
// The same on a game opened but not started: the lines before any other that only prepare the store
// (`set`, `stations`) are written first, then the game starts (also when the script ends there), so
// the launch reads what they wrote.
ScriptResult runScriptFromLaunch(HeadlessGame& game, std::istream& script, std::ostream& out);

}  // namespace headless
