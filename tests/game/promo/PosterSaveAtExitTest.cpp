// An exit while the kept poster is being saved. The game runs in a child process (this test binary
// again), takes a 2048 x 2048 noise poster from the loopback server in real time and ends at a moment
// timed into the save: while the picture is encoded, and while its file is written. Every end must be
// a clean one: no thread of ours still running once the host has ended, exit status 0, nothing from
// the sanitizers of the asan build, and the slot's file whole or not there, with no temporary left.

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "game/app/GameState.h"
#include "hosts/headless/HeadlessGame.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PictureFixture.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kChildMoment = "POSTER_EXIT_MOMENT";
constexpr const char* kChildData = "POSTER_EXIT_DATA";
constexpr const char* kChildWeb = "POSTER_EXIT_WEB";

// The child: the game until the moment, then the host's end and the process's exit.
[[noreturn]] void runChild(const std::string& moment) {
    const std::string data = std::getenv(kChildData);
    headless::Options options;
    options.dataDir = data;
    options.webBase = std::getenv(kChildWeb);
    options.now = 1767225600;
    options.webRealTime = true;
    {
        headless::HeadlessGame game(options);
        game.launch();
        const auto until = Clock::now() + std::chrono::seconds(60);
        while (isWebPosterLoaded != 1 && Clock::now() < until) {
            game.step();
            SDL_Delay(1);
        }
        // The drop-in takes 0.8 s; its last frame hands the picture to a worker.
        game.run(1.0);
        // "keep+N": N ms after that frame; "write+N": N ms after the worker began the file.
        const bool inWrite = moment.rfind("write+", 0) == 0;
        if (inWrite) {
            while (!std::filesystem::exists(data + "/webPoster1.png.tmp") &&
                   !std::filesystem::exists(data + "/webPoster1.png") && Clock::now() < until)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::atoi(moment.c_str() + moment.find('+') + 1)));
    }
    // The host's end is over: no thread but this one may run on into the process's end.
    std::string others;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == std::to_string(getpid())) continue;
        std::ifstream comm(task.path() / "comm");
        others += std::string(std::istreambuf_iterator<char>(comm), std::istreambuf_iterator<char>());
    }
    if (!others.empty()) {
        std::fprintf(stderr, "threads still running at the exit:\n%s", others.c_str());
        std::exit(3);
    }
    std::exit(0);
}

struct Ended {
    int status = -1;
    std::string errors;
};

Ended runChildAt(const std::string& moment, const std::string& data, const std::string& web,
                 const std::string& errorFile) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.push_back(std::string(kChildMoment) + "=" + moment);
    env.push_back(std::string(kChildData) + "=" + data);
    env.push_back(std::string(kChildWeb) + "=" + web);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    std::string filter = "--gtest_filter=PosterSaveAtExit.AnExitTimedIntoTheSaveEndsCleanly";
    char* argv[] = {self.data(), filter.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Ended ended;
    if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data()) == 0) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid) ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(errorFile);
    ended.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return ended;
}

bool reportsAFault(const std::string& errors) {
    for (const char* sign : {"Sanitizer", "runtime error", "Tracer caught signal", "SUMMARY:"})
        if (errors.find(sign) != std::string::npos) return true;
    return false;
}

TEST(PosterSaveAtExit, AnExitTimedIntoTheSaveEndsCleanly) {
    if (const char* moment = std::getenv(kChildMoment)) runChild(moment);

    testsupport::LoopbackServer server;
    testsupport::LoopbackServer::Answer banner;
    banner.body = "{\"banner1\": [{\"bannerlandscape\": \"" + server.url("/poster.jpg") +
                  "\", \"bannerportrait\": \"\", \"ituneslink\": \"market://details?id=exit\"}]}";
    server.serve("/webservice/api/banner/71", banner);
    testsupport::LoopbackServer::Answer noGames;
    noGames.body = "{\"moregame\": []}";
    server.serve("/webservice/api/moregames/71", noGames);
    testsupport::LoopbackServer::Answer picture;
    picture.body = testsupport::EncodedPicture(2048, 2048, testsupport::PictureContent::Noise,
                                               engine::ImageFormat::JPEG);
    picture.contentType = "image/jpeg";
    server.serve("/poster.jpg", picture);

    testsupport::TempDir logs;
    for (const char* moment : {"keep+0", "keep+250", "write+0", "write+3", "write+30"}) {
        SCOPED_TRACE(moment);
        testsupport::TempDir data;
        const Ended ended = runChildAt(moment, data.path(), server.baseUrl(), logs.file("stderr.txt"));
        EXPECT_EQ(ended.status, 0) << ended.errors;
        EXPECT_FALSE(reportsAFault(ended.errors)) << ended.errors;
        EXPECT_FALSE(std::filesystem::exists(data.file("webPoster1.png.tmp"))) << "a save left half-written";
        if (std::filesystem::exists(data.file("webPoster1.png"))) {
            SDL_Surface* kept = IMG_Load(data.file("webPoster1.png").c_str());
            ASSERT_NE(kept, nullptr) << IMG_GetError();
            EXPECT_EQ(kept->w, 2048);
            EXPECT_EQ(kept->h, 2048);
            SDL_FreeSurface(kept);
        }
    }
}

}  // namespace
