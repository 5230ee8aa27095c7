#pragma once
// What every host does to run the game, kept in one place: installs the platform services into the
// Director, starts the game through its hooks (or the demo scene), and ends it as a process end would.

#include <memory>

#include "engine/platform/UrlOpener.h"
#include "hosts/headless/HeadlessGame.h"

namespace engine {
class Clock;
}

namespace headless {

class HostSetup {
public:
    // Files (the data and asset folders), audio (no device opened: that is the host's choice), saved
    // settings, the web client, message boxes, links (the ones the opener lets through go to
    // `openUrl`), randomness from the seed, a view of the visible size and the host bridge's native
    // handlers. A null clock keeps the Director's.
    static void installServices(const Options& options, engine::UrlOpener::Handler openUrl,
                                std::unique_ptr<engine::Clock> clock);
    // Creates the application object and runs its launch hook; the demo scene instead when asked for
    // or when no game is linked.
    static void startGame(bool demo);
    // Scenes and schedules first, then the game's globals, then the services.
    static void endGame();
};

}  // namespace headless
