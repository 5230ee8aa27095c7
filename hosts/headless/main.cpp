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
