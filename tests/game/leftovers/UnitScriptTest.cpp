// The effect unit through game-headless script lines, as a tester reaches it: probes placed in the
// running game, call lines with their results in the log, and the dumps that show what happened.

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

// Runs the headless game as a separate process on a small script and checks its exit code, its
// JSON dumps and its error text. runGame writes the script, waits for the game to end and returns
// a ScriptRun. The tests then parse single dumps and search the node trees with named, first and
// hasClass, or tally list entries with count. Dumps are found by position, so the order of the
// dump lines in a script and the indexes in its test must change together.
struct ScriptRun {
    int exitCode = -1;
    std::vector<std::string> dumps;
    std::string err;
};

// The options are pasted into a shell command unquoted, so "--size 2048x1152" arrives as two
// arguments. The data folder is a fresh temporary one for each run, so no saved settings carry
// over from one run to the next.
ScriptRun runGame(const std::string& script, const std::string& options = "") {
    testsupport::TempDir dir;
    // The unnamed stream is closed at the end of this statement, so the script is fully on disk
    // before the game opens it.
    std::ofstream(dir.file("script.txt")) << script;
    std::string cmd = std::string(TEST_HEADLESS_BIN) + " --offline --data " + dir.path() + " " + options +
                      " " + dir.file("script.txt") + " 2>" + dir.file("err.txt");
    ScriptRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string out;
    char buffer[4096];
    size_t n;
    // Output is read to its end before pclose. Waiting first could hang, since a game with more
    // output than the pipe holds would block on writing.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    int status = pclose(pipe);
    // WEXITSTATUS has a meaning only after a normal exit; a game ended by a signal is reported as
    // -1, which no test here expects.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        run.dumps.push_back(line);
    std::stringstream err;
    // pclose has waited for the game, so the error file is complete. If it is empty, the insertion
    // sets the stream's fail bit, and str() still returns an empty string.
    err << std::ifstream(dir.file("err.txt")).rdbuf();
    run.err = err.str();
    return run;
}

// RapidJSON reports a syntax error through the document and does not throw, so a broken line shows
// up at the first member access. The document owns its values: the node pointers found in it are
// good only while it lives, which is why the tests keep it in a local.
rapidjson::Document parse(const std::string& json) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    return doc;
}

// Depth first, the node before its children, so the first match in scene order wins; nullptr when
// the name is nowhere below.
const rapidjson::Value* named(const rapidjson::Value& node, const char* name) {
    if (std::string(node["name"].GetString()) == name) return &node;
    for (const auto& child : node["children"].GetArray())
        if (const rapidjson::Value* found = named(child, name)) return found;
    return nullptr;
}

// Every node showing the picture, in scene-graph order (a menu item and its image sprites alike).
void showing(const rapidjson::Value& node, const char* picture, std::vector<const rapidjson::Value*>& out) {
    if (std::string(node["picture"].GetString()) == picture) out.push_back(&node);
    for (const auto& child : node["children"].GetArray())
        showing(child, picture, out);
}

// A parent is visited before its children, so for a button this gives the menu item and not the
// image sprite inside it, and the x and y read from it are the button's own.
const rapidjson::Value* first(const rapidjson::Value& scene, const char* picture) {
    std::vector<const rapidjson::Value*> all;
    showing(scene, picture, all);
    return all.empty() ? nullptr : all.front();
}

// The name must match in full: a RingAlertExtra does not count as a RingAlert, and a base class is
// not found through a derived one.
bool hasClass(const rapidjson::Value& node, const char* name) {
    if (std::string(node["class"].GetString()) == name) return true;
    for (const auto& child : node["children"].GetArray())
        if (hasClass(child, name)) return true;
    return false;
}

// The comparison adds 1 or 0 for each entry. An entry without the key as a string would break the
// read, so the list must be of one kind.
int count(const rapidjson::Document& list, const char* key, const char* value) {
    int n = 0;
    for (const auto& entry : list.GetArray())
        n += std::string(entry[key].GetString()) == value;
    return n;
}

TEST(UnitScript, TheIssuesChecksHoldThroughProbeAndCallLines) {
    // The coin lines try both sides of the price: 500 coins pay for the Spoon and leave 0, while
    // 499 are one short of the Fork and stay 499.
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
    // Indexes follow the script: globals 0, settings 1, scenes 2 and 3, calls 4 and 5, scene 6,
    // audio 7, scene 8, log 9. A dump added in the middle shifts all those after it.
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
    // The pointer is looked up again because each dump is a separate document; the old one would
    // still show the bowl at -500.
    bowl = named(back["scene"], "bowl");
    EXPECT_NEAR((*bowl)["y"].GetFloat(), 400, 0.01) << "back by 1.2 s";

    auto before = parse(r.dumps[4]), after = parse(r.dumps[5]);
    // Differences are compared so that calls made before the first dump do not matter. Of the two
    // identical ShowAd lines both hide the ad, but just one loads a new one.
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
    // The probe stood at x 150, so it ends at -750. The two runs add up to 1 + 3.55 = 4.55 s, and
    // by then the picture is back to the one it was placed with.
    EXPECT_NEAR((*tool)["x"].GetFloat(), 150 - 900, 0.01)
        << "a mirrored tool has left to the left by 4.5 s and three frames";
    EXPECT_STREQ((*tool)["picture"].GetString(), "water1.png");

    auto log = parse(r.dumps[9]);
    std::vector<std::string> results;
    for (const auto& line : log.GetArray())
        if (std::string(line.GetString()).rfind("call ", 0) == 0) results.push_back(line.GetString());
    // Eight call lines ran, yet three results are logged: the exit, entry and ShowAd calls leave
    // no line that starts with "call ".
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
    // The screen is 2 times the design width and 1.5 times its height, yet the numbers below are
    // those of the script: 400 - 900 = -500 for the bowl, and the lid exactly at its 300,200.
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
        // A bad line ends its script, so each row needs a run of its own.
        ScriptRun r = runGame(c.script);
        EXPECT_EQ(r.exitCode, 2) << c.script;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
}

TEST(UnitScript, OpenSceneRunsTheLoadingScreenToTheTitle) {
    ScriptRun r = runGame(R"(open-scene LoadingScreen
run 8.2
dump audio
run 0.2
dump audio
expect globals.isCBInterShow == -1
run 0.6
expect globals.indexScene == 0
dump scene
dump calls
)");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 4u);
    auto at8s2 = parse(r.dumps[0]), at8s4 = parse(r.dumps[1]);
    EXPECT_EQ(count(at8s2, "file", "Char_jump.mp3"), 1);
    EXPECT_EQ(count(at8s2, "file", "main panel tap.mp3"), 8);
    // The two audio dumps bracket the last woosh: seven by 8.2 s, the eighth by 8.4 s. The title
    // is checked 0.6 s later, at 9 s.
    EXPECT_EQ(count(at8s2, "file", "item go woosh.mp3"), 7);
    EXPECT_EQ(count(at8s4, "file", "item go woosh.mp3"), 8);
    auto scene = parse(r.dumps[2]);
    EXPECT_TRUE(hasClass(scene["scene"], "MainScreen"));
    EXPECT_FALSE(hasClass(scene["scene"], "LoadingScreen"));
    EXPECT_EQ(count(parse(r.dumps[3]), "method", "hideAd"), 3) << "the two titles' and the loading screen's";
}

TEST(UnitScript, OpenSceneRunsThePhotoScreenFromTheTitle) {
    ScriptRun r = runGame(R"(open-scene LastScreen
run 0.4
dump calls
run 0.2
dump calls
expect globals.indexScene == 1
dump scene
tap 572 55
run 0.5
dump calls
open-scene LastScreen
run 0.6
dump scene
tap 692 52
run 0.5
key back
dump scene
key back
run 0.5
tap 452 55
run 1.2
dump scene
dump calls
)");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 8u);
    // The ad request falls between 0.4 and 0.6 s after the screen opens, so the first dump must
    // not have it yet.
    EXPECT_EQ(count(parse(r.dumps[0]), "method", "loadChartboost"), 0);
    EXPECT_EQ(count(parse(r.dumps[1]), "method", "loadChartboost"), 1);
    auto entrance = parse(r.dumps[2]);
    const rapidjson::Value* title = first(entrance["scene"], "title_photo.png");
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ((*title)["x"].GetFloat(), 230);
    EXPECT_FLOAT_EQ((*title)["y"].GetFloat(), 580);
    EXPECT_EQ(count(parse(r.dumps[3]), "method", "ShareImageJNI"), 1);

    // the second screen shows the snapshot the share wrote, the full 1024 x 768 of it
    auto second = parse(r.dumps[4]);
    const rapidjson::Value* photo = nullptr;
    // A std::function, because the lambda calls itself by name. The photo's picture is a path that
    // depends on the run's folder, so only its ending is compared; that ending is 18 characters
    // long, and the length check asks for a folder in front of it.
    std::function<void(const rapidjson::Value&)> find = [&](const rapidjson::Value& n) {
        const std::string picture = n["picture"].GetString();
        if (!photo && picture.size() > 18 && picture.ends_with("/RenderedImage.jpg")) photo = &n;
        for (const auto& c : n["children"].GetArray())
            find(c);
    };
    find(second["scene"]);
    ASSERT_NE(photo, nullptr);
    // Entries 2 and 3 of the box are its width and height.
    EXPECT_FLOAT_EQ((*photo)["box"][2].GetFloat(), 1024);
    EXPECT_FLOAT_EQ((*photo)["box"][3].GetFloat(), 768);

    EXPECT_TRUE(hasClass(parse(r.dumps[5])["scene"], "RingAlert")) << "a key release dims";
    auto map = parse(r.dumps[6]);
    EXPECT_TRUE(hasClass(map["scene"], "LevelSelect")) << "the next release gave the home button back";
    auto calls = parse(r.dumps[7]);
    // Counts the host calls whose first argument holds the store id, so a showMoreApps call for
    // another page would not pass for this one.
    int storePage = 0;
    for (const auto& c : calls.GetArray())
        if (std::string(c["method"].GetString()) == "showMoreApps")
            storePage +=
                std::string(c["args"][0].GetString()).find("com.velmora.pannora2") != std::string::npos;
    EXPECT_EQ(storePage, 1);
}

TEST(UnitScript, OpenSceneRunsTheSettingsPanel) {
    // The second tap aims at (288, 700), where the sound button arrives after the fold-out, so the
    // 0.3 s run before it is needed.
    ScriptRun r = runGame(R"(open-scene SettingPanel
run 0.1
tap 68 700
run 0.3
dump scene
tap 288 700
expect settings.isSound == false
dump audio
dump scene
key back
expect globals.AlertIndexEx == 51
dump scene
)");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 4u);
    auto folded = parse(r.dumps[0]);
    struct Case {
        const char* picture;
        float x, y;
    };
    for (Case c : {Case{"BT_Home.png", 178, 700}, Case{"BT_Sound.png", 288, 700},
                   Case{"BT_Level_MoreApps.png", 68, 600}}) {
        const rapidjson::Value* item = first(folded["scene"], c.picture);
        ASSERT_NE(item, nullptr) << c.picture;
        EXPECT_FLOAT_EQ((*item)["x"].GetFloat(), c.x) << c.picture;
        EXPECT_FLOAT_EQ((*item)["y"].GetFloat(), c.y) << c.picture;
    }
    // Later calls overwrite earlier ones, so the last volume set is kept. Starting at -1 makes the
    // check fail if no such call came, which a start at 0 would hide.
    float music = -1;
    auto sounds = parse(r.dumps[1]);
    for (const auto& a : sounds.GetArray())
        if (std::string(a["call"].GetString()) == "setBackgroundMusicVolume") music = a["volume"].GetFloat();
    EXPECT_EQ(music, 0.0f);
    auto muted = parse(r.dumps[2]);
    // The search covers the whole scene, so no node at all may still show the old picture.
    EXPECT_EQ(first(muted["scene"], "BT_Sound.png"), nullptr);
    const rapidjson::Value* mute = first(muted["scene"], "BT_Mute.png");
    ASSERT_NE(mute, nullptr);
    EXPECT_FLOAT_EQ((*mute)["x"].GetFloat(), 288);
    auto exitPanel = parse(r.dumps[3]);
    EXPECT_TRUE(hasClass(exitPanel["scene"], "RingAlertExtra"));
}

TEST(UnitScript, OpenSceneKnowsOnlyTheThreeScreens) {
    ScriptRun r = runGame("open-scene LevelSelect\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("line 1: no such scene: LevelSelect"), std::string::npos) << r.err;
}

TEST(UnitScript, HelpListsTheLeftoversLines) {
    // The script is empty and --help does the work. The text comes on standard output, so it lands
    // in dumps, one entry for each line.
    ScriptRun r = runGame("", "--help");
    EXPECT_EQ(r.exitCode, 0);
    std::string help;
    for (const std::string& line : r.dumps)
        help += line + "\n";
    for (const char* line : {"open-scene LoadingScreen|LastScreen|SettingPanel",
                             "probe NAME PICTURE X Y [TAG]", "call FUNCTION ARG..."})
        EXPECT_NE(help.find(line), std::string::npos) << line << " in " << help;
}

}  // namespace
