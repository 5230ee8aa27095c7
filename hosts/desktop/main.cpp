// game-desktop: the game in a window, for a person to play.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "hosts/desktop/DesktopGame.h"
#include "hosts/headless/HostArguments.h"

namespace {

constexpr const char* kUsage =
    "usage: game-desktop [--data DIR] [--assets DIR] [--size WxH] [--seed N] [--web URL] [--web-ca FILE]\n"
    "                    [--online|--offline] [--demo] [--frames N] [--screenshot FILE]\n"
    "  --data DIR     saved settings, documents and F12 screenshots\n"
    "                 (default $XDG_DATA_HOME/restaurant-game, else ~/.local/share/restaurant-game)\n"
    "  --assets DIR   the game's asset folder (default the source tree's)\n"
    "  --size WxH     the window at launch, which is the game's visible size (default 1024x768)\n"
    "  --seed N       the game's random seed\n"
    "  --web URL      the web-service base address; --web-ca FILE trusts an extra CA certificate for it\n"
    "  --online       the host tells the game it has a connection (the default)\n"
    "  --offline      the host tells the game it has none: no web poster, lists or downloads\n"
    "  --demo         the engine's demo scene instead of the game\n"
    "  --frames N     quit after N drawn frames (for tests and tools)\n"
    "  --screenshot FILE   save the last frame as a PNG when the game quits (with --frames N, after\n"
    "                 frame N)\n"
    "keys: Escape, Backspace = back; F12 = screenshot into the data folder; close the window to quit\n";

// The XDG rule: a relative XDG_DATA_HOME is to be ignored.
std::string defaultDataFolder() {
    // An absolute XDG_DATA_HOME wins, then an absolute HOME. With XDG_DATA_HOME unset and
    // HOME=/home/me the result is /home/me/.local/share/restaurant-game.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (std::filesystem::path(xdg) / "restaurant-game").string();
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return (std::filesystem::path(home) / ".local/share/restaurant-game").string();
    // Empty means that neither variable gave a usable folder; main() turns that into an error.
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    desktop::DesktopOptions options;
    // A reference into options, so what is filled in through it, here and after the loop, is what
    // the window receives.
    headless::Options& game = options.game;
    headless::HostArguments args("game-desktop", kUsage, argc, argv);
    while (args.next()) {
        const std::string& a = args.current();
        // The options shared with the other hosts are tried first; only what readShared() does not
        // take reaches the tests below.
        if (args.readShared(game)) continue;
        if (a == "--screenshot") {
            options.screenshot = args.value();
        } else if (a == "--frames") {
            const std::string v = args.value();
            int64_t frames = 0;
            // Text that is not a whole number, zero and negative counts all go to args.bad():
            // "--frames 0" is refused, "--frames 1" is the smallest accepted.
            if (!headless::ParseWholeNumber(v, frames) || frames <= 0)
                args.bad("--frames wants a number above 0, not " + v);
            options.frames = static_cast<long>(frames);
        } else if (a == "--help" || a == "-h") {
            // Help ends the program at once, so later arguments are not read and no data folder is
            // made.
            std::fputs(kUsage, stdout);
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            args.bad("unknown option " + a);
        } else {
            args.bad("unexpected argument " + a);
        }
    }

    // The default is used only when no --data was given. If it is empty too, the program leaves
    // with status 2 before making a folder or a window.
    if (game.dataDir.empty()) game.dataDir = defaultDataFolder();
    if (game.dataDir.empty()) {
        std::fprintf(stderr, "game-desktop: no HOME to keep the data in; give --data DIR\n");
        return 2;
    }
    args.makeDataFolder(game.dataDir);
    if (game.assetsDir.empty()) game.assetsDir = GAME_ASSET_DIR;

    // Built last, when the options are complete and the data folder has been dealt with; the
    // result of run() becomes the process's exit status.
    desktop::DesktopGame window(options);
    return window.run();
}
