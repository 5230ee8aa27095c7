// The data folder as people start games on it: one game holds it alone (a second one, or eleven
// started with it, are refused in one line; a kill gives it back), and a folder the game cannot write
// is refused before anything runs. Each game is a real game-headless process.

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/SavedSettings.h"
#include "tests/support/TempDir.h"

namespace {

using testsupport::TempDir;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// A game-headless process reading its script from a pipe, its dumps read line by line, its standard
// error kept in a file.
class Game {
public:
    // `before` runs in the child just before the exec (its exit status 77: the case cannot be made
    // here); `barrier`, when open, is read until it closes first, so that many start at once.
    Game(const std::string& data, const std::string& errFile, int barrier = -1, int barrierEnd = -1,
         const std::function<bool()>& before = nullptr)
        : err_(errFile) {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, 2);
            if (barrierEnd >= 0) close(barrierEnd);
            char byte = 0;
            if (barrier >= 0) (void)!read(barrier, &byte, 1);
            if (before && !before()) _exit(77);
            execl(TEST_HEADLESS_BIN, TEST_HEADLESS_BIN, "--offline", "--data", data.c_str(), "-",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        in_ = in[1];
        out_ = out[0];
    }
    ~Game() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (in_ >= 0) close(in_);
        if (out_ >= 0) close(out_);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void send(const std::string& lines) {
        ASSERT_EQ(write(in_, lines.data(), lines.size()), ssize_t(lines.size()));
    }
    // The next line of standard output; empty when the game ended or gave none within 60 s.
    std::string readLine() {
        for (;;) {
            const size_t end = buffered_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffered_.substr(0, end);
                buffered_.erase(0, end + 1);
                return line;
            }
            pollfd ready{out_, POLLIN, 0};
            char chunk[65536];
            ssize_t got = 0;
            if (poll(&ready, 1, 60000) <= 0 || (got = read(out_, chunk, sizeof chunk)) <= 0) return {};
            buffered_.append(chunk, static_cast<size_t>(got));
        }
    }
    // Ends the script and waits: the exit status, -1 for a signal.
    int finish() {
        close(in_);
        in_ = -1;
        return wait(0);
    }
    // The exit status once the process has ended by itself, -2 while it runs.
    int exited() { return wait(WNOHANG); }
    void killHard() {
        kill(pid_, SIGKILL);
        wait(0);
    }
    std::string err() const { return readAll(err_); }
    // Everything left on standard output, for a process that has ended.
    std::string out() {
        char chunk[65536];
        for (ssize_t got; (got = read(out_, chunk, sizeof chunk)) > 0;)
            buffered_.append(chunk, static_cast<size_t>(got));
        return buffered_;
    }

private:
    int wait(int flags) {
        if (reaped_) return status_;
        int status = 0;
        const pid_t done = waitpid(pid_, &status, flags);
        if (done == 0) return -2;
        reaped_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return status_;
    }

    std::string err_;
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    bool reaped_ = false;
    int status_ = -1;
    std::string buffered_;
};

std::string inUse(const std::string& data) {
    return "game-headless: the data folder " + data + " is in use by another game\n";
}

// A second game on the folder while it is held: refused in one line, its script never run.
void expectRefused(const TempDir& logs, const std::string& data) {
    Game second(data, logs.file("second.txt"));
    second.send("set int Coins 1\ndump settings\n");
    EXPECT_EQ(second.finish(), 2);
    EXPECT_EQ(second.out(), "");
    EXPECT_EQ(second.err(), inUse(data));
}

}  // namespace

TEST(DataFolder, ASecondGameIsRefusedWhileTheFirstRunsAndAKillGivesTheFolderBack) {
    TempDir logs;
    const std::string data = logs.file("data");
    {
        Game first(data, logs.file("first.txt"));
        first.send("set int Coins 7\ndump settings\n");
        EXPECT_NE(first.readLine().find("\"Coins\":7"), std::string::npos) << first.err();
        expectRefused(logs, data);
        // a restart is the same game: it keeps the folder
        first.send("restart\ndump settings\n");
        EXPECT_NE(first.readLine().find("\"Coins\":7"), std::string::npos) << "the first game's write";
        expectRefused(logs, data);
        first.killHard();
    }
    Game next(data, logs.file("next.txt"));
    next.send("dump settings\n");
    EXPECT_NE(next.readLine().find("\"Coins\":7"), std::string::npos) << next.err();
    expectRefused(logs, data);
    EXPECT_EQ(next.finish(), 0) << next.err();
    EXPECT_EQ(engine::SavedSettings(data).getIntegerForKey("Coins"), 7);
}

TEST(DataFolder, OfTwelveGamesStartedAtOnceOnANewFolderOneRunsAndElevenAreRefused) {
    TempDir logs;
    const std::string data = logs.file("new/data");
    int barrier[2];
    ASSERT_EQ(pipe2(barrier, O_CLOEXEC), 0);
    std::vector<std::unique_ptr<Game>> games;
    for (int i = 0; i < 12; ++i) {
        games.push_back(std::make_unique<Game>(data, logs.file("err" + std::to_string(i) + ".txt"),
                                               barrier[0], barrier[1]));
        games.back()->send("set int Coins " + std::to_string(100 + i) + "\ndump settings\n");
    }
    close(barrier[0]);
    close(barrier[1]);  // all go
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int refused = 0, running = -1;
    for (bool waiting = true; waiting && std::chrono::steady_clock::now() < deadline;) {
        refused = 0;
        running = -1;
        for (int i = 0; i < 12; ++i) {
            const int status = games[i]->exited();
            if (status == 2 && games[i]->err() == inUse(data)) ++refused;
            if (status == -2) running = i;
        }
        waiting = refused < 11;
        if (waiting) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(refused, 11);
    ASSERT_GE(running, 0);
    Game& winner = *games[running];
    EXPECT_NE(winner.readLine().find("\"Coins\":" + std::to_string(100 + running)), std::string::npos);
    EXPECT_EQ(winner.finish(), 0);
    EXPECT_EQ(winner.err().find("SavedSettings:"), std::string::npos) << "the store ran read-only\n"
                                                                      << winner.err();
    EXPECT_EQ(engine::SavedSettings(data).getIntegerForKey("Coins"), 100 + running);
}

namespace {

// Root's overrides of file permissions, gone for good from this child and what it runs.
bool withoutFileOverride() {
    if (geteuid() != 0) return true;
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        if (prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0) return false;
    return true;
}

}  // namespace

// Nothing this run did would be kept: refused in one line that names the folder, nothing started.
TEST(DataFolder, AFolderTheGameCannotWriteIsRefusedInOneLine) {
    struct Case {
        const char* what;
        std::function<bool(const std::string& data)> make;    // in the test; false: not here
        std::function<bool(const std::string& data)> before;  // in the game's process before its exec
        const char* reason;
    };
    const Case cases[] = {
        {"a read-only folder", [](const std::string& data) { return chmod(data.c_str(), 0555) == 0; },
         [](const std::string&) { return withoutFileOverride(); }, "Permission denied"},
        {"another user's folder",
         [](const std::string& data) { return geteuid() == 0 && chown(data.c_str(), 65534, 65534) == 0; },
         [](const std::string&) { return withoutFileOverride(); }, "Permission denied"},
        {"a read-only mount", [](const std::string&) { return true; },
         [](const std::string& data) {
             return unshare(CLONE_NEWNS) == 0 &&
                    mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                    mount(data.c_str(), data.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                    mount(nullptr, data.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
         },
         "Read-only file system"},
    };
    std::string skipped;
    int ran = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir logs;
        chmod(logs.path().c_str(), 0755);  // the folder's parent stays open to its user
        const std::string data = logs.file("data");
        ASSERT_TRUE(std::filesystem::create_directory(data));
        if (!c.make(data)) {
            skipped += std::string("\n  ") + c.what + ": not made here (root only)";
            continue;
        }
        Game game(data, logs.file("err.txt"), -1, -1, [&] { return c.before(data); });
        game.send("set int Coins 7\ndump settings\n");
        const int status = game.finish();
        if (status == 77) {
            skipped += std::string("\n  ") + c.what + ": this machine does not allow it";
            continue;
        }
        ++ran;
        EXPECT_EQ(status, 2);
        EXPECT_EQ(game.out(), "");
        EXPECT_EQ(game.err(),
                  "game-headless: cannot write to the data folder " + data + ": " + c.reason + "\n");
        EXPECT_FALSE(std::filesystem::exists(data + "/settings.db"));
    }
    if (!skipped.empty()) std::printf("cases not run:%s\n", skipped.c_str());
    if (ran == 0) GTEST_SKIP() << "no unwritable folder can be made here:" << skipped;
}

// The lock is the folder's own: no "game.lock" in it, gone, replaced or another user's, lets a second
// game in beside the first, which plays on with its writes. Every game runs without root's overrides,
// as a player's would.
TEST(DataFolder, NoFileInTheFolderLetsASecondGameInBesideTheFirst) {
    struct Case {
        const char* what;
        std::function<bool(const TempDir& logs, const std::string& data)> before;  // the first game
        std::function<bool(const TempDir& logs, const std::string& data)> under;   // while it runs
    };
    const auto nothing = [](const TempDir&, const std::string&) { return true; };
    const std::string lock = "/game.lock";
    const Case cases[] = {
        {"a plain folder", nothing, nothing},
        {"\"game.lock\" deleted under the holder", nothing,
         [&](const TempDir&, const std::string& data) {
             std::error_code error;
             std::filesystem::remove(data + lock, error);
             return !error;
         }},
        {"\"game.lock\" a directory",
         [&](const TempDir&, const std::string& data) {
             return std::filesystem::create_directory(data + lock);
         },
         nothing},
        {"\"game.lock\" a link",
         [&](const TempDir& logs, const std::string& data) {
             std::ofstream(logs.file("elsewhere")) << "x";
             return symlink(logs.file("elsewhere").c_str(), (data + lock).c_str()) == 0;
         },
         nothing},
        {"\"game.lock\" of mode 000 and another owner",
         [&](const TempDir&, const std::string& data) {
             std::ofstream(data + lock) << "";
             // only root can give a file away; mode 000 shuts out its owner just the same
             if (geteuid() == 0 && chown((data + lock).c_str(), 65534, 65534) != 0) return false;
             return chmod((data + lock).c_str(), 0) == 0;
         },
         nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir logs;
        const std::string data = logs.file("data");
        ASSERT_TRUE(std::filesystem::create_directory(data));
        ASSERT_TRUE(c.before(logs, data));
        Game first(data, logs.file("first.txt"), -1, -1, withoutFileOverride);
        first.send("set int Coins 7\ndump settings\n");
        ASSERT_NE(first.readLine().find("\"Coins\":7"), std::string::npos) << first.err();
        ASSERT_TRUE(c.under(logs, data));

        Game second(data, logs.file("second.txt"), -1, -1, withoutFileOverride);
        second.send("set int Coins 1\ndump settings\n");
        EXPECT_EQ(second.finish(), 2);
        EXPECT_TRUE(second.out().empty()) << "the second game ran its script";
        EXPECT_EQ(second.err(), inUse(data));

        first.send("set int Coins 8\ndump settings\n");
        EXPECT_NE(first.readLine().find("\"Coins\":8"), std::string::npos) << first.err();
        EXPECT_EQ(first.finish(), 0) << first.err();
        EXPECT_EQ(engine::SavedSettings(data).getIntegerForKey("Coins"), 8);
    }
}

// A folder the game can write but not lock (here: not open for reading) is refused like one in use:
// nothing would keep a second game out.
TEST(DataFolder, AFolderThatCannotBeLockedIsRefusedInOneLine) {
    TempDir logs;
    chmod(logs.path().c_str(), 0755);
    const std::string data = logs.file("data");
    ASSERT_TRUE(std::filesystem::create_directory(data));
    ASSERT_EQ(chmod(data.c_str(), 0300), 0);
    Game game(data, logs.file("err.txt"), -1, -1, withoutFileOverride);
    game.send("set int Coins 7\ndump settings\n");
    const int status = game.finish();
    if (status == 77) GTEST_SKIP() << "root's overrides cannot be dropped here";
    EXPECT_EQ(status, 2);
    EXPECT_EQ(game.out(), "");
    EXPECT_EQ(game.err(), "game-headless: cannot lock the data folder " + data + ": Permission denied\n");
    chmod(data.c_str(), 0755);
    EXPECT_FALSE(std::filesystem::exists(data + "/settings.db"));
}
