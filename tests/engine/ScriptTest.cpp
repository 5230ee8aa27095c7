// The game-headless script runner, as a tool user runs it: exit codes, errors with line numbers,
// dumps as one JSON document per line.

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TempDir.h"

namespace {

struct ScriptRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

ScriptRun runHeadless(const std::string& script, const std::string& extra = "") {
    testsupport::TempDir dir;
    std::ofstream(dir.file("script.txt")) << script;
    std::string cmd = std::string(TEST_HEADLESS_BIN) + " --demo --data " + dir.path() + " " + extra + " " +
                      dir.file("script.txt") + " 2>" + dir.file("err.txt");
    ScriptRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(dir.file("err.txt"));
    std::stringstream ss;
    ss << err.rdbuf();
    run.err = ss.str();
    return run;
}

TEST(Script, ScriptErrorsExitTwoWithTheLineAndReason) {
    struct Case {
        const char* script;
        const char* reason;
    };
    const Case cases[] = {
        {"run 1\nfly away\n", "line 2: unknown command: fly"},
        {"tap 10\n", "line 1: usage: tap X Y"},
        {"run soon\n", "line 1: not a number: soon"},
        {"\n\ntap-sprite Nowhere.png\n", "line 3: no visible sprite showing Nowhere.png"},
        {"dump everything\n", "line 1: unknown dump: everything"},
        {"set float X 1\n", "line 1: unknown type: float"},
        {"key home\n", "line 1: unknown key: home"},
    };
    for (const Case& c : cases) {
        ScriptRun r = runHeadless(c.script);
        EXPECT_EQ(r.exitCode, 2) << c.script;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
}

TEST(Script, FailedExpectExitsOneAndShowsBothValues) {
    ScriptRun r = runHeadless("set int Coins 7\nexpect settings.Coins == 8\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("line 2: expect settings.Coins == 8 failed: the value is 7"), std::string::npos)
        << r.err;
    EXPECT_EQ(runHeadless("set int Coins 7\nexpect settings.Coins >= 7\n").exitCode, 0);
}

TEST(Script, DemoSceneDumpsAndTapsThroughTheScript) {
    ScriptRun r = runHeadless(
        "run 1\n"
        "tap-sprite Demo/button.png\n"
        "run 0.1\n"
        "expect scene.scene.children.0.children.2.text == \"taps: 1\"\n"
        "dump scene\n"
        "set bool isSound true\n"
        "dump settings\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream lines(r.out);
    std::string scene, settings;
    std::getline(lines, scene);
    std::getline(lines, settings);
    rapidjson::Document doc;
    doc.Parse(scene.c_str());
    ASSERT_FALSE(doc.HasParseError());
    const auto& root = doc["scene"];
    EXPECT_STREQ(root["class"].GetString(), "Scene");
    EXPECT_TRUE(root["visible"].GetBool());
    EXPECT_EQ(root["box"].Size(), 4u);
    doc.Parse(settings.c_str());
    ASSERT_FALSE(doc.HasParseError());
    EXPECT_TRUE(doc["isSound"].GetBool());
}

TEST(Script, ScreenshotWritesAPicture) {
    testsupport::TempDir dir;
    ScriptRun r = runHeadless("run 0.5\nscreenshot " + dir.file("shot.png") + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream png(dir.file("shot.png"), std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

}  // namespace
