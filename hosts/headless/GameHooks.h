#pragma once
// What the hosts need of the game: start it, emulate a new process, list its globals and call its
// native entry points. Empty when the build has no game yet (the demo scene runs instead).

#include <string>
#include <vector>

namespace headless {

struct GameHooks {
    bool linked = false;
    // The host start hook: creates the application object.
    void (*start)() = nullptr;
    // Puts every shared global back to its value at load, as a new process would have it.
    void (*resetGlobals)() = nullptr;
    std::string (*dumpGlobals)() = nullptr;
    struct Entry {
        const char* name;
        void (*call)();
    };
    std::vector<Entry> entries;
    // Gives what playing up to global level 1..145 leaves: the free stations that the levels of its
    // restaurant up to it hand out on entry, and the tutorials of the levels before it done; false
    // for another number.
    bool (*reachLevel)(int globalLevel) = nullptr;
    // Writes what a first launch writes to the store, when no launch has written it yet, so that
    // settings prepared before a launch lie over the first run's values instead of under them.
    void (*writeFirstRun)() = nullptr;
};

const GameHooks& gameHooks();

}  // namespace headless
