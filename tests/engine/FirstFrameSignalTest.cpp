// The word a host gives a launch bench: "first frame" on the pipe that GAME_FIRST_FRAME_FD names,
// once, after its first frame; nothing before a frame has run, and never into a descriptor that is
// not a pipe (a stray number must not write into a file of the game's).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TempDir.h"

namespace {

// Runs game-headless on the script with `given` at descriptor 3 and the variable naming it; the
// exit status.
int runWithDescriptor(const testsupport::TempDir& dir, const std::string& script, int given) {
    const std::string scriptFile = dir.file("script.txt");
    std::ofstream(scriptFile) << script;
    const std::string data = dir.file("data");
    pid_t child = fork();
    if (child == 0) {
        dup2(given, 3);
        setenv("GAME_FIRST_FRAME_FD", "3", 1);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execl(TEST_HEADLESS_BIN, TEST_HEADLESS_BIN, "--offline", "--data", data.c_str(), scriptFile.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readAll(int fd) {
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    return text;
}

}  // namespace

TEST(FirstFrameSignal, SaysFirstFrameOnThePipeOnceAFrameHasRun) {
    struct Case {
        const char* script;
        const char* said;
    };
    for (const Case c : {Case{"run 0.5\n", "first frame\n"}, Case{"set int TotalCoin 5\n", ""}}) {
        testsupport::TempDir dir;
        int ends[2];
        ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
        EXPECT_EQ(runWithDescriptor(dir, c.script, ends[1]), 0) << c.script;
        close(ends[1]);
        EXPECT_EQ(readAll(ends[0]), c.said) << c.script;
        close(ends[0]);
    }
}

TEST(FirstFrameSignal, NeverWritesIntoADescriptorThatIsNotAPipe) {
    testsupport::TempDir dir;
    const std::string file = dir.file("not-a-pipe");
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(runWithDescriptor(dir, "run 0.5\n", fd), 0);
    close(fd);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "");
}
