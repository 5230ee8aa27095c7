#pragma once
// The script's way into the game's effect unit, which no scene calls: a function by its name, with
// its arguments as script words in the function's own order.

#include <string>
#include <vector>

#include "hosts/headless/SceneDump.h"

namespace headless {

// Arguments: a node by the name of a node in the running scene (a probe), a point as X,Y in the
// design frame, a rectangle as X,Y,W,H in picture pixels, bools as true/false, numbers and names as
// they are. A result is logged as "call FUNCTION: VALUE" (floats as %g, a sprite by its picture).
// Returns why the call could not be made; empty when it ran.
std::string callUnit(const std::string& function, const std::vector<std::string>& args,
                     const DesignFrame& frame);

// Replaces the running scene, with no transition, by the createScene() of a leftover screen
// (LoadingScreen, LastScreen or SettingPanel), which no scene of the game opens. False for another name.
bool openLeftoverScene(const std::string& name);

}  // namespace headless
