// game-headless: runs the game in virtual time from a script (a file, or standard input).

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "hosts/headless/HeadlessGame.h"
#include "hosts/headless/HostArguments.h"
#include "hosts/headless/ScriptRunner.h"

namespace {

// Given to HostArguments and also printed by --help; the two texts below are printed by --help
// only. The options and script lines are spelled out by hand, so a change to the parsing in main
// must be repeated here.
constexpr const char* kUsage =
    "usage: game-headless [options] [SCRIPT | -]\n"
    "Runs the game in virtual time (60 frames a second, no window) from a script: the file SCRIPT, or\n"
    "standard input when it is - or absent. Dumps are one JSON document per line on standard output.\n"
    "\n"
    "options:\n"
    "  --data DIR       writable folder (saved settings, downloads); default a new temporary folder,\n"
    "                   printed on standard error\n"
    "  --assets DIR     the game's asset folder; default the source tree's assets/\n"
    "  --size WxH       visible size handed to the game; default 1024x768\n"
    "  --seed N         seed of the game's random numbers; default 1\n"
    "  --now EPOCH      local clock at start, in seconds since 1970; default the system time\n"
    "  --web URL        web-service base address, e.g. https://127.0.0.1:8443; default $GAME_WEB_BASE\n"
    "                   or none (web requests then fail at once)\n"
    "  --web-ca FILE    an extra CA certificate (PEM) trusted for the web service\n"
    "  --web-real-time  web answers and their pictures arrive in real time; by default a frame waits\n"
    "                   for the requests in flight (bounded by the client's timeouts) and the pictures\n"
    "                   being decoded, so an answer lands in the frame after its request and a script\n"
    "                   gives the same dumps on every run\n"
    "  --online         the host's isConnected answer is true (the default)\n"
    "  --offline        the host's isConnected answer is false\n"
    "  --demo           run the engine's demo scene instead of the game\n"
    "  --help, -h       this text\n"
    "\n"
    "script lines (# starts a comment; \"double quotes\" keep blanks in a word):\n"
    "  run SECONDS                  advance virtual time by whole frames\n"
    "  tap X Y                      touch down and up at a design-space point (1024 x 768 frame, y up)\n"
    "  tap-sprite PICTURE [N]       tap the centre of the Nth (default 1) visible node showing PICTURE,\n"
    "                               counted topmost first: the one drawn last is 1\n"
    "  drag X1 Y1 X2 Y2 SECONDS     touch down at the first point, move to the second over SECONDS\n"
    "                               (one move a frame), lift\n"
    "  key back                     the back key\n"
    "  host ENTRY                   call a native entry point by its short name (myCppFunction,\n"
    "                               AvailAd, endGame, ...)\n"
    "  online | offline             change the host's isConnected answer\n"
    "  clock +SECONDS | clock EPOCH move the local clock by seconds (+ or -), or set it\n"
    "  background | foreground      the app leaves or returns to the screen\n"
    "  restart                      end the game and launch it again on the same data folder\n"
    "  dump scene|settings|globals|calls|audio|log|messages\n"
    "                               print one JSON document on one line\n"
    "  screenshot FILE.png          draw the frame with the software renderer and save it\n"
    "  set int|bool|string KEY VALUE  write a saved setting (to prepare a state); the set and stations\n"
    "                               lines before any other line are written before the game launches,\n"
    "                               so it reads them; a later one of a value the game reads at launch\n"
    "                               (the wallet, say) takes effect at the next restart\n"
    "  stations LEVEL               save what a run up to LEVEL (1 to 145) leaves: the free stations\n"
    "                               (topping trays, cream bowls, sprinkles, fries fryer, ice-cream\n"
    "                               freezer) that the levels of its restaurant up to LEVEL hand out on\n"
    "                               entry, and the tutorials of every level before LEVEL done\n"
    "  expect PATH OP VALUE         exit 1 unless the dumped value holds; PATH is a dump name then keys\n"
    "                               and indices (settings.TotalCoin, scene.scene.children.0.name),\n"
    "                               OP one of == != < <= > >=\n"
    "\n"
    "exit status: 0 done, 1 an expect failed, 2 a bad option or script line, or a data folder in use\n"
    "  by another game or one it cannot write or lock.\n";

// How a script gets into a restaurant: the map opens a level only when the saved keys say so.
constexpr const char* kRestaurantHelp =
    "\nreaching a restaurant from a script (here the Steak's first level, level 26; levels 26, 51, 76\n"
    "and 111 begin restaurants 2 to 5):\n"
    "  set bool isGiftOpen1 true         every gift box before the restaurant opened (isGiftOpen1 up\n"
    "                                    to isGiftOpen4 for the Sandwich), so its level buttons show\n"
    "  set int WhichLevel 26             the level is open: the map opens levels 1 up to WhichLevel\n"
    "  set int LevelValue26 1            the level's stage to play, 1 to 3\n"
    "  stations 26                       the stations its restaurant's earlier levels hand out (a later\n"
    "                                    level's orders need them) and the earlier tutorials done\n"
    "  run 8.5                           the title, then the map\n"
    "  tap-sprite play.png\n"
    "  run 2.5\n"
    "  tap-sprite alert_daily_bonus_button1.png   the day's first map opens the daily bonus: claim\n"
    "  run 1.5                                    (a folder that had today's bonus skips these four)\n"
    "  tap-sprite alert_daily_bonus_button2.png   and close it\n"
    "  run 1\n"
    "  tap-sprite selection_button_1.png  the highest open level, drawn last of the open buttons\n"
    "  run 1\n"
    "  tap-sprite alert_start_button3.png         play on its level-start page\n";

// The script lines that reach the game's effect unit, which no scene of the game calls.
constexpr const char* kUnitLinesHelp =
    "\nscript lines for the leftover screens and the effect unit:\n"
    "  open-scene LoadingScreen|LastScreen|SettingPanel\n"
    "                                 replace the running scene, with no transition, by that screen\n"
    "  probe NAME PICTURE X Y [TAG]   add to the running scene a node named NAME at design point (X, Y):\n"
    "                                 a particle system for a .plist, a skeleton for a .json, else a sprite\n"
    "  call FUNCTION ARG...           call a function of the unit, its arguments in its own order: a node\n"
    "                                 by its probe's NAME, a point X,Y (design frame), a rectangle X,Y,W,H,\n"
    "                                 bools true/false; a result is logged as \"call FUNCTION: VALUE\"\n"
    "                                 (e.g. call CommonEntryEffect bowl 3 false, call CheckCoin 500 Spoon)\n";

}  // namespace

// Works in a fixed order: options, data folder, game, script. Failures in the folder, the game or
// opening the script file return 2 from here; once the script runs, its own exit code is returned.
int main(int argc, char** argv) {
    headless::Options options;
    // Empty means standard input. The last script word on the command line counts: "a.txt -" reads
    // standard input, "- a.txt" reads the file.
    std::string scriptFile;
    headless::HostArguments args("game-headless", kUsage, argc, argv);
    while (args.next()) {
        const std::string& a = args.current();
        // Gets the first look at each word. Options such as --data, --size and --offline have no
        // branch below, so one that is not taken here would end up as an unknown option.
        if (args.readShared(options)) continue;
        if (a == "--now") {
            const std::string v = args.value();
            // 64 bits wide, so a clock beyond 2147483647 seconds, the limit of a signed 32-bit
            // count, still fits.
            int64_t now = 0;
            if (!headless::ParseWholeNumber(v, now)) args.bad("--now wants seconds since 1970, not " + v);
            options.now = now;
        } else if (a == "--web-real-time") {
            options.webRealTime = true;
        } else if (a == "--help" || a == "-h") {
            // Help was asked for, so it goes to standard output with status 0. This returns at
            // once: later words are not read, no folder is made and no game is created.
            std::fputs(kUsage, stdout);
            std::fputs(kUnitLinesHelp, stdout);
            std::fputs(kRestaurantHelp, stdout);
            return 0;
        } else if (a == "-") {
            // This test must come before the one for a leading dash, which would otherwise report
            // "-" as an unknown option.
            scriptFile.clear();  // standard input
        } else if (!a.empty() && a[0] == '-') {
            args.bad("unknown option " + a);
        } else {
            // An empty word also lands here, and leaves standard input as the source.
            scriptFile = a;
        }
    }

    // Settings kept in memory only would make every `set` before a `restart` a silent loss.
    if (!options.dataDir.empty()) {
        // Must come before the access check, which fails for a folder that does not exist. The
        // check asks for both write and search permission, since creating a file in a directory
        // needs both, and AT_EACCESS tests the effective user, the one file access is really
        // decided by.
        args.makeDataFolder(options.dataDir);
        // A folder the game cannot write (a read-only mount, another user's folder) keeps nothing either.
        if (faccessat(AT_FDCWD, options.dataDir.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
            // errno still holds the reason from faccessat, as no other system call comes between;
            // anything added before this line could overwrite it.
            std::fprintf(stderr, "game-headless: cannot write to the data folder %s: %s\n",
                         options.dataDir.c_str(), std::strerror(errno));
            return 2;
        }
    }

    // Noted from the command line's options. When it is true, options.dataDir is empty, so the
    // path printed below has to come from game.options().
    bool madeData = options.dataDir.empty();
    headless::HeadlessGame game(options);
    // Goes to standard error so that standard output carries only the dumps. It is printed before
    // open(), so the folder is known even when the game then refuses to open.
    if (madeData) std::fprintf(stderr, "game-headless: data folder %s\n", game.options().dataDir.c_str());
    // Opens the game without starting it, as runScriptFromLaunch requires: leading set and
    // stations lines must reach the store before the launch reads it.
    if (!game.open()) {
        std::fprintf(stderr, "game-headless: %s\n", game.refusal().c_str());
        return 2;
    }

    // Declared outside the branches because the file stream lives only inside its own branch,
    // while the result is needed after both.
    headless::ScriptResult result;
    if (scriptFile.empty()) {
        result = headless::runScriptFromLaunch(game, std::cin, std::cout);
    } else {
        // The file is opened only now, after the game, so a wrong script name is reported once the
        // data folder has been set up. Returning from here still destroys the game, which is a
        // local of main.
        std::ifstream in(scriptFile);
        if (!in) {
            std::fprintf(stderr, "game-headless: cannot read %s\n", scriptFile.c_str());
            return 2;
        }
        result = headless::runScriptFromLaunch(game, in, std::cout);
    }
    if (result.exitCode != 0) std::fprintf(stderr, "game-headless: %s\n", result.error.c_str());
    return result.exitCode;
}
