// game-headless: runs the game in virtual time from a script (a file, or standard input).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "hosts/headless/HeadlessGame.h"
#include "hosts/headless/ScriptRunner.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: game-headless [--data DIR] [--assets DIR] [--size WxH] [--seed N] [--now EPOCH]\n"
                 "                     [--web URL] [--web-ca FILE] [--online|--offline] [--demo] [script]\n");
    return 2;
}

// The script lines that reach the game's effect unit, which no scene of the game calls.
constexpr const char* kUnitLinesHelp =
    "script lines for the leftover screens and the effect unit:\n"
    "  open-scene LoadingScreen|LastScreen|SettingPanel\n"
    "                                 replace the running scene, with no transition, by that screen\n"
    "  probe NAME PICTURE X Y [TAG]   add to the running scene a node named NAME at design point (X, Y):\n"
    "                                 a particle system for a .plist, a skeleton for a .json, else a sprite\n"
    "  call FUNCTION ARG...           call a function of the unit, its arguments in its own order: a node\n"
    "                                 by its probe's NAME, a point X,Y (design frame), a rectangle X,Y,W,H,\n"
    "                                 bools true/false; a result is logged as \"call FUNCTION: VALUE\"\n"
    "                                 (e.g. call CommonEntryEffect bowl 3 false, call CheckCoin 500 Spoon)\n";

}  // namespace

int main(int argc, char** argv) {
    headless::Options options;
    std::string scriptFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "game-headless: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--data") {
            options.dataDir = value();
        } else if (a == "--assets") {
            options.assetsDir = value();
        } else if (a == "--size") {
            std::string v = value();
            if (std::sscanf(v.c_str(), "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
                options.height <= 0)
                return usage();
        } else if (a == "--seed") {
            options.seed = std::strtoull(value().c_str(), nullptr, 10);
        } else if (a == "--now") {
            options.now = std::strtoll(value().c_str(), nullptr, 10);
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
        } else if (a == "--help" || a == "-h") {
            usage();
            std::fputs(kUnitLinesHelp, stderr);
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            return usage();
        } else {
            scriptFile = a;
        }
    }

    bool madeData = options.dataDir.empty();
    headless::HeadlessGame game(options);
    if (madeData) std::fprintf(stderr, "game-headless: data folder %s\n", game.options().dataDir.c_str());
    game.launch();

    headless::ScriptResult result;
    if (scriptFile.empty()) {
        result = headless::runScript(game, std::cin, std::cout);
    } else {
        std::ifstream in(scriptFile);
        if (!in) {
            std::fprintf(stderr, "game-headless: cannot read %s\n", scriptFile.c_str());
            return 2;
        }
        result = headless::runScript(game, in, std::cout);
    }
    if (result.exitCode != 0) std::fprintf(stderr, "game-headless: %s\n", result.error.c_str());
    return result.exitCode;
}
