#pragma once
// The headless host's side of the host bridge: every host method the game calls is recorded, and
// "isConnected" answers what the script says.

#include <string>

namespace headless {

class HostCalls {
public:
    static void install(bool online);
    static void setOnline(bool online);
    // [{"method": NAME, "args": [...]}, ...], oldest first.
    static std::string dump();
};

}  // namespace headless
