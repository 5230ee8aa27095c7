/*
 * Plays a game with random inputs in a forked child and reports how the child ended. The parent
 * reads script lines from a pipe until it closes, then judges the exit status, so a crash or hang
 * costs only the child. In the child, each input is chosen from the current scene dump, sent up
 * the pipe and run through the script runner. One generator, seeded by the run, feeds the opening
 * modes and the later choices, so the order of draws is part of what a seed means.
 */
#include "tests/support/RandomPlayer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "hosts/headless/GameHooks.h"
#include "hosts/headless/HeadlessGame.h"
#include "hosts/headless/ScriptRunner.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

namespace testsupport {

namespace {

constexpr float kWidth = 1024, kHeight = 768;

struct Target {
    std::string picture;
    float x = 0, y = 0;  // the centre
    float w = 0, h = 0;
    bool small = false;  // a button or card rather than a backdrop
};

// The centres of the visible sprites on screen, from the scene dump (walked without recursion).
std::vector<Target> visibleSprites(const std::string& sceneJson) {
    std::vector<Target> found;
    rapidjson::Document doc;
    if (!engine::ParseJson(doc, sceneJson) || !doc.IsObject() || !doc.HasMember("scene")) return found;
    // A stack of nodes still to visit. The pointers lead into doc, which is not changed during the
    // walk.
    std::vector<const rapidjson::Value*> open{&doc["scene"]};
    while (!open.empty()) {
        const rapidjson::Value& node = *open.back();
        open.pop_back();
        // A hidden node is dropped along with its children, which are hidden with it even when
        // their own flag says visible.
        if (!node.IsObject() || !node.HasMember("visible") || !node["visible"].GetBool()) continue;
        const rapidjson::Value& box = node["box"];
        const std::string picture = node["picture"].GetString();
        if (!picture.empty() && box.IsArray() && box.Size() == 4 && box[2].GetDouble() > 0 &&
            box[3].GetDouble() > 0) {
            const float x = static_cast<float>(box[0].GetDouble() + box[2].GetDouble() / 2);
            const float y = static_cast<float>(box[1].GetDouble() + box[3].GetDouble() / 2);
            // Small means under an eighth of the screen, 98304 square units: 300 x 300 is 90000
            // and counts, 320 x 320 is 102400 and does not.
            const bool small = box[2].GetDouble() * box[3].GetDouble() < kWidth * kHeight / 8;
            if (x >= 0 && x <= kWidth && y >= 0 && y <= kHeight)
                found.push_back({picture, x, y, static_cast<float>(box[2].GetDouble()),
                                 static_cast<float>(box[3].GetDouble()), small});
        }
        // Children are visited even when the node itself has no picture or lies off screen.
        for (const rapidjson::Value& child : node["children"].GetArray())
            open.push_back(&child);
    }
    return found;
}

// Two decimals, so 0.5 becomes "0.50". The game is played from this same text, so the rounding
// cannot make a replay differ from the run.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

class Player {
public:
    explicit Player(const RandomRun& run) : random_(run.seed) {}

    // The next input, chosen from what the screen shows now.
    std::vector<std::string> next(headless::HeadlessGame& game) {
        std::vector<std::string> lines;
        // The roll splits 100 ways: 50 for sprite taps, 8 for taps anywhere, 6 for drags, 6 for
        // back, 12 for waiting, 3 for background, 2 for restart, 3 for clock shifts, 4 for the
        // connection and 6 for host entries.
        const int roll = pick(0, 99);
        if (roll < 50) {
            auto sprites = visibleSprites(game.dump("scene"));
            // mostly the buttons and cards: they lead on to the popups and scenes
            std::vector<Target> small;
            for (const Target& t : sprites)
                if (t.small) small.push_back(t);
            // Rolls 0 to 31 aim at a sprite's centre, 32 to 49 anywhere in its box.
            const bool within = roll >= 32;  // a point inside a panel finds what it hides
            // Four times in five a centre tap picks among the small sprites only, if there are
            // any.
            if (!within && !small.empty() && pick(0, 4) > 0) sprites.swap(small);
            // With no sprite in sight no tap is made, and the turn is just the wait at the end.
            if (!sprites.empty()) {
                const Target& t = sprites[static_cast<size_t>(pick(0, static_cast<int>(sprites.size()) - 1))];
                // A sprite centred at 500 and 200 wide is tapped between 400 and 600.
                const float x = within ? t.x + static_cast<float>(uniform(-0.5, 0.5)) * t.w : t.x;
                const float y = within ? t.y + static_cast<float>(uniform(-0.5, 0.5)) * t.h : t.y;
                lines.push_back("tap " + number(x) + " " + number(y) + "  # " + (within ? "in " : "") +
                                t.picture);
            }
        } else if (roll < 58) {
            lines.push_back("tap " + number(pick(0, 1024)) + " " + number(pick(0, 768)));
        } else if (roll < 64) {
            lines.push_back("drag " + number(pick(0, 1024)) + " " + number(pick(0, 768)) + " " +
                            number(pick(0, 1024)) + " " + number(pick(0, 768)) + " " +
                            number(uniform(0.1, 1.0)));
        } else if (roll < 70) {
            lines.push_back("key back");
        } else if (roll < 82) {
            lines.push_back("run " + number(uniform(0.1, 5.0)));
        } else if (roll < 85) {
            lines.push_back("background");
            lines.push_back("run " + number(uniform(0.1, 3.0)));
            lines.push_back("foreground");
        } else if (roll < 87) {
            lines.push_back("restart");
        } else if (roll < 90) {
            lines.push_back(pick(0, 1) ? "clock +86400" : "clock -86400");
        } else if (roll < 94) {
            lines.push_back(pick(0, 1) ? "online" : "offline");
        } else {
            const auto& entries = headless::gameHooks().entries;
            if (!entries.empty())
                lines.push_back(
                    std::string("host ") +
                    entries[static_cast<size_t>(pick(0, static_cast<int>(entries.size()) - 1))].name);
        }
        // the game answers in the frames after an input
        lines.push_back("run " + number(uniform(0.1, 1.5)));
        return lines;
    }

    // A reference, so what the modes draw moves the same sequence that next() goes on with.
    std::mt19937_64& random() { return random_; }

private:
    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
    double uniform(double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(random_);
    }

    std::mt19937_64 random_;
};

// The picture is saved to a temporary file and read back as raw bytes before the folder object
// goes out of scope.
std::string pngOf(int w, int h) {
    TempDir dir;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 40, 160, 90, 255));
    IMG_SavePNG(surface, dir.file("p.png").c_str());
    SDL_FreeSurface(surface);
    std::ifstream in(dir.file("p.png"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The maker's service as the game knows it: the five poster slots, the more-games list and the
// promoted game, with their pictures.
void serveTheMakersService(LoopbackServer& server) {
    using Answer = LoopbackServer::Answer;
    auto json = [](const std::string& body) {
        Answer a;
        a.body = body;
        return a;
    };
    Answer picture;
    picture.contentType = "image/png";
    picture.body = pngOf(120, 90);
    // serve() takes its answer by value, so the same object can be refilled for the next picture.
    server.serve("/pics/icon.png", picture);
    picture.body = pngOf(940, 700);
    server.serve("/pics/poster.png", picture);
    const std::string store = "market://details?id=com.maker.game";
    std::string banner = "{";
    // Gives one object with the keys "banner1" to "banner5", each an array of one entry. The
    // picture links hold the server's real port, which is known once it is constructed.
    for (int slot = 1; slot <= 5; ++slot)
        banner += std::string(slot > 1 ? ", " : "") + "\"banner" + std::to_string(slot) +
                  "\": [{\"bannerlandscape\": \"" + server.url("/pics/poster.png") +
                  "\", \"bannerportrait\": \"" + server.url("/pics/poster.png") + "\", \"ituneslink\": \"" +
                  store + "\"}]";
    server.serve("/webservice/api/banner/71", json(banner + "}"));
    std::string games = "{\"moregame\": [";
    for (int i = 1; i <= 6; ++i)
        games += std::string(i > 1 ? ", " : "") + "{\"icon\": \"" + server.url("/pics/icon.png") +
                 "\", \"ituneslink\": \"" + store + "\", \"appname\": \"Game " + std::to_string(i) + "\"}";
    server.serve("/webservice/api/moregames/71", json(games + "]}"));
    server.serve("/webservice/api/singlegame/71",
                 json("{\"singlegame\": [{\"icon\": \"" + server.url("/pics/icon.png") +
                      "\", \"ituneslink\": \"" + store + "\"}]}"));
}

void sendLine(int fd, const std::string& line) {
    const std::string text = line + "\n";
    for (size_t sent = 0; sent < text.size();) {
        const ssize_t n = write(fd, text.data() + sent, text.size() - sent);
        // _exit skips exit handlers and the flushing of stdio buffers, which the child shares as
        // copies from its parent.
        if (n <= 0) _exit(3);
        sent += static_cast<size_t>(n);
    }
}

// The child: plays the run, sending each line before it is played.
[[noreturn]] void playInChild(const RandomRun& run, int out) {
    // Unless handled, SIGALRM kills the process, which the parent reports as a hang. A timeout of
    // 0 would set no alarm at all.
    alarm(static_cast<unsigned>(run.timeoutSeconds));
    engine::Log::setEchoToStderr(false);
    {
        // The inner block makes the game, the service and the data folder go through their
        // destructors, which _exit would skip. The game is declared last and so goes first, while
        // its web service is still up.
        TempDir data;
        headless::Options options;
        options.dataDir = data.path();
        options.now = run.now;
        options.seed = run.seed;
        options.online = false;
        std::unique_ptr<LoopbackServer> service;
        if (run.web) {
            service = std::make_unique<LoopbackServer>();
            serveTheMakersService(*service);
            options.webBase = service->baseUrl();
            options.online = true;
        }
        headless::HeadlessGame game(options);
        game.launch();
        Player player(run);
        std::vector<std::string> lines;
        // The modes write their lines before the first random input, so adding one that draws
        // numbers changes the rest of the run for the same seed.
        for (const auto& mode : run.modes)
            mode(player.random(), lines);
        lines.push_back("run 8.5");  // the title's intro
        std::ostringstream ignored;
        auto play = [&](const std::vector<std::string>& batch) {
            for (const std::string& line : batch) {
                // Sent first, so that a line which crashes the game is already the last one in the
                // parent's script.
                sendLine(out, line);
                std::istringstream one(line);
                const headless::ScriptResult result = headless::runScript(game, one, ignored);
                if (result.exitCode != 0) {
                    sendLine(out, "# script error: " + result.error);
                    _exit(2);
                }
                ignored.str("");
            }
        };
        play(lines);
        for (int i = 0; i < run.actions; ++i) {
            play(player.next(game));
            // The restart goes through play() too, so it stands in the script and a replay does
            // the same.
            if (!game.isRunning()) play({"restart"});  // the game ended itself (endGame, exit panel)
        }
        // Sent before the teardown: a failed run whose script ends with this line broke while
        // things were being destroyed.
        sendLine(out, "# played to the end: " + number(game.elapsed()) + " s of game time");
    }
    _exit(0);
}

}  // namespace

// The script begins with a line that gives the seed, clock and connection mode needed to play it
// again, and the child's lines follow it.
RandomRunResult PlayRandomRun(const RandomRun& run) {
    RandomRunResult result;
    result.script = "# seed " + std::to_string(run.seed) + ": game-headless " +
                    (run.web ? "--online --web URL-OF-THE-NETS-LOOPBACK-SERVICE" : "--offline") + " --now " +
                    std::to_string(run.now) + " --seed " + std::to_string(run.seed) + " SCRIPT\n";
    int ends[2];
    if (pipe(ends) != 0) {
        result.failure = "no pipe";
        return result;
    }
    // Output still in stdio buffers would be copied by fork and could be printed by both
    // processes.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        result.failure = "no fork";
        return result;
    }
    if (child == 0) {
        close(ends[0]);
        playInChild(run, ends[1]);
    }
    // The parent must drop its own write end, or the read below would never see the end of the
    // stream.
    close(ends[1]);
    char buffer[4096];
    // Read to the end before waiting: a pipe holds only so much, and a child blocked on a full one
    // would never exit.
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
        result.script.append(buffer, static_cast<size_t>(n));
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Only a normal exit with status 0 passes. The child uses 2 for a script error and 3 for a
    // failed write; a signal is named in the failure text.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        result.passed = true;
    } else if (WIFSIGNALED(status)) {
        result.failure = std::string("killed by signal ") + strsignal(WTERMSIG(status)) +
                         (WTERMSIG(status) == SIGALRM ? " (a hang)" : "");
    } else {
        result.failure =
            "exit status " + std::to_string(WEXITSTATUS(status)) +
            (WEXITSTATUS(status) == 2 ? " (script error)" : " (a sanitizer report or a failure)");
    }
    return result;
}

}  // namespace testsupport
