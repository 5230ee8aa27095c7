// The effect unit through game-headless script lines, as a tester reaches it: probes placed in the
// running game, call lines with their results in the log, and the dumps that show what happened.

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

struct ScriptRun {
    int exitCode = -1;
    std::vector<std::string> dumps;
    std::string err;
};

ScriptRun runGame(const std::string& script, const std::string& options = "") {
    testsupport::TempDir dir;
    std::ofstream(dir.file("script.txt")) << script;
    std::string cmd = std::string(TEST_HEADLESS_BIN) + " --offline --data " + dir.path() + " " + options +
                      " " + dir.file("script.txt") + " 2>" + dir.file("err.txt");
    ScriptRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        run.dumps.push_back(line);
    std::stringstream err;
    err << std::ifstream(dir.file("err.txt")).rdbuf();
    run.err = err.str();
    return run;
}

rapidjson::Document parse(const std::string& json) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    return doc;
}

const rapidjson::Value* named(const rapidjson::Value& node, const char* name) {
    if (std::string(node["name"].GetString()) == name) return &node;
    for (const auto& child : node["children"].GetArray())
        if (const rapidjson::Value* found = named(child, name)) return found;
    return nullptr;
}

int count(const rapidjson::Document& list, const char* key, const char* value) {
    int n = 0;
    for (const auto& entry : list.GetArray())
        n += std::string(entry[key].GetString()) == value;
    return n;
}

TEST(UnitScript, TheIssuesChecksHoldThroughProbeAndCallLines) {
    ScriptRun r = runGame(R"(dump globals
dump settings
probe bowl bowl.png 500 400 7
call CommonExitEffect bowl 3
dump scene
call CommonEntryEffect bowl 3 false
run 1.2
dump scene
dump calls
call ShowAd false true
call ShowAd false true
dump calls
expect globals.ShowAddWork == true
call ShowAd false false
expect globals.ShowAddWork == true
set int CoinCount 500
call CheckCoin 500 Spoon
expect settings.CoinCount == 0
expect settings.Spoon == true
set int CoinCount 499
call CheckCoin 500 Fork
expect settings.CoinCount == 499
probe tool water1.png 150 120 999
probe stream stream.plist 400 260
probe fill bowl_fill.png 400 200
call WaterUsed tool 400,300 stream fill 150,120 true false
run 1
dump scene
dump audio
run 3.55
dump scene
dump log
)");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 10u);

    auto globals = parse(r.dumps[0]);
    EXPECT_EQ(globals["fryoil"].GetInt(), 0);
    EXPECT_TRUE(globals["ShowAddWork"].GetBool());
    EXPECT_EQ(globals["isCBInterShow"].GetInt(), -1);
    EXPECT_FALSE(globals["isDebug"].GetBool());
    EXPECT_FALSE(parse(r.dumps[1]).HasMember("CoinCount")) << "no first-run default";

    auto scene = parse(r.dumps[2]);
    const rapidjson::Value* bowl = named(scene["scene"], "bowl");
    ASSERT_NE(bowl, nullptr);
    EXPECT_EQ((*bowl)["tag"].GetInt(), 7);
    EXPECT_FLOAT_EQ((*bowl)["y"].GetFloat(), -500) << "900 down at once";
    auto back = parse(r.dumps[3]);
    bowl = named(back["scene"], "bowl");
    EXPECT_NEAR((*bowl)["y"].GetFloat(), 400, 0.01) << "back by 1.2 s";

    auto before = parse(r.dumps[4]), after = parse(r.dumps[5]);
    EXPECT_EQ(count(after, "method", "loadAdmob") - count(before, "method", "loadAdmob"), 1);
    EXPECT_EQ(count(after, "method", "hideAd") - count(before, "method", "hideAd"), 2);

    auto pouring1s = parse(r.dumps[6]);
    const rapidjson::Value* tool = named(pouring1s["scene"], "tool");
    EXPECT_STREQ((*tool)["picture"].GetString(), "water3.png");
    bool pouring = false;
    auto audio = parse(r.dumps[7]);
    for (const auto& a : audio.GetArray())
        pouring |= std::string(a["file"].GetString()) == "pour_milk.mp3" && a["loop"].GetBool();
    EXPECT_TRUE(pouring);
    auto gone = parse(r.dumps[8]);
    tool = named(gone["scene"], "tool");
    EXPECT_NEAR((*tool)["x"].GetFloat(), 150 - 900, 0.01)
        << "a mirrored tool has left to the left by 4.5 s and three frames";
    EXPECT_STREQ((*tool)["picture"].GetString(), "water1.png");

    auto log = parse(r.dumps[9]);
    std::vector<std::string> results;
    for (const auto& line : log.GetArray())
        if (std::string(line.GetString()).rfind("call ", 0) == 0) results.push_back(line.GetString());
    EXPECT_EQ(results, (std::vector<std::string>{"call CheckCoin: true", "call CheckCoin: false",
                                                 "call WaterUsed: 5.2"}));
}

TEST(UnitScript, ProbesAndPointsAreInTheDesignFrameOnAnyScreen) {
    ScriptRun r = runGame(
        "probe bowl bowl.png 500 400\nprobe lid lid.png 0 0\n"
        "call CommonExitEffect bowl 3\ncall ComeBowlEffect lid 300,200\nrun 1\ndump scene\n",
        "--size 2048x1152");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto scene = parse(r.dumps.at(0));
    const rapidjson::Value* bowl = named(scene["scene"], "bowl");
    const rapidjson::Value* lid = named(scene["scene"], "lid");
    ASSERT_TRUE(bowl && lid);
    EXPECT_NEAR((*bowl)["x"].GetFloat(), 500, 0.01);
    EXPECT_NEAR((*bowl)["y"].GetFloat(), -500, 0.01) << "900 design points down";
    EXPECT_NEAR((*lid)["x"].GetFloat(), 300, 0.01);
    EXPECT_NEAR((*lid)["y"].GetFloat(), 200, 0.01);
}

TEST(UnitScript, ABadCallOrProbeLineStopsTheScriptWithItsReason) {
    struct Case {
        const char* script;
        const char* reason;
    };
    // clang-format off
    const Case cases[] = {
        {"call Fly\n", "line 1: call Fly: no function Fly"},
        {"call CommonExitEffect\n", "line 1: call CommonExitEffect: CommonExitEffect takes 2 arguments"},
        {"call CommonExitEffect nobody 3\n", "no node named nobody in the running scene"},
        {"probe b b.png 1 1\ncall CommonExitEffect b down\n", "line 2: call CommonExitEffect: not an integer: down"},
        {"probe b b.png 1 1\ncall ComeBowlEffect b 1;2\n", "not a point X,Y: 1;2"},
        {"probe s s.plist 1 1\ncall EffectMove s\n", "s is a ParticleEffect, not the kind asked for"},
        {"probe b b.png 1 1\ncall ShowAd yes 2\n", "not an integer: yes"},
        {"probe b b.png 1\n", "line 1: usage: probe NAME PICTURE X Y [TAG]"},
    };
    // clang-format on
    for (const Case& c : cases) {
        ScriptRun r = runGame(c.script);
        EXPECT_EQ(r.exitCode, 2) << c.script;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
}

TEST(UnitScript, HelpListsTheTwoLines) {
    ScriptRun r = runGame("", "--help");
    EXPECT_EQ(r.exitCode, 0);
    std::string help;
    for (const std::string& line : r.dumps)
        help += line + "\n";
    EXPECT_NE(help.find("probe NAME PICTURE X Y [TAG]"), std::string::npos) << help;
    EXPECT_NE(help.find("call FUNCTION ARG..."), std::string::npos) << help;
}

}  // namespace
