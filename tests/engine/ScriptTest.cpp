// The game-headless script runner, as a tool user runs it: exit codes, errors with line numbers,
// dumps as one JSON document per line.

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

namespace {

struct ScriptRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The data folder in the output reads DATA, so two runs compare equal.
ScriptRun runHeadless(const std::string& script, const std::string& args = "--demo", bool fromStdin = false) {
    testsupport::TempDir dir;
    std::ofstream(dir.file("script.txt")) << script;
    std::string cmd = std::string(TEST_HEADLESS_BIN) + " --data " + dir.path() + " " + args + " " +
                      (fromStdin ? "- < " : "") + dir.file("script.txt") + " 2>" + dir.file("err.txt");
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
    for (size_t at; (at = run.out.find(dir.path())) != std::string::npos;)
        run.out.replace(at, dir.path().size(), "DATA");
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

// Whether the file holds a whole PNG: its signature first and its closing IEND chunk last.
bool WholePng(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const std::string signature("\x89PNG\r\n\x1a\n", 8), end("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    return bytes.size() > signature.size() + end.size() && bytes.rfind(signature, 0) == 0 &&
           bytes.compare(bytes.size() - end.size(), end.size(), end) == 0;
}

// A kill while a screenshot is being written leaves the last whole picture at its path, never a cut one.
TEST(Script, AKillDuringAScreenshotLeavesTheLastWholePicture) {
    testsupport::TempDir dir;
    std::string script = "run 0.5\n";
    for (int i = 0; i < 400; ++i)
        script += "screenshot " + dir.file("shot.png") + "\nrun 0.02\n";
    std::ofstream(dir.file("script.txt")) << script;
    int cut = 0;
    for (int kill = 0; kill < 12; ++kill) {
        std::filesystem::remove(dir.file("shot.png"));
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            execl(TEST_HEADLESS_BIN, TEST_HEADLESS_BIN, "--demo", "--data", dir.path().c_str(),
                  dir.file("script.txt").c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // the first picture is whole, then the kill lands somewhere in the stream that follows
        for (int wait = 0; wait < 2000 && !std::filesystem::exists(dir.file("shot.png")); ++wait)
            usleep(5000);
        usleep(static_cast<useconds_t>(3000 * kill + 1000));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(std::filesystem::exists(dir.file("shot.png")));
        cut += !WholePng(dir.file("shot.png"));
    }
    EXPECT_EQ(cut, 0) << cut << " of 12 kills left a cut picture";
}

TEST(Script, ADashOrNoScriptReadsStandardInput) {
    for (const char* args : {"--demo -", "--demo"}) {
        SCOPED_TRACE(args);
        testsupport::TempDir dir;
        std::ofstream(dir.file("script.txt")) << "set int Coins 7\ndump settings\n";
        std::string cmd = std::string(TEST_HEADLESS_BIN) + " --data " + dir.path() + " " + args + " < " +
                          dir.file("script.txt") + " 2>/dev/null";
        FILE* pipe = popen(cmd.c_str(), "r");
        std::string out;
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_NE(out.find("\"Coins\":7"), std::string::npos) << out;
    }
}

// The text of --help and its exit status.
std::string helpText(int& status) {
    FILE* pipe = popen((std::string(TEST_HEADLESS_BIN) + " --help 2>/dev/null").c_str(), "r");
    std::string help;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        help.append(buffer, n);
    status = pclose(pipe);
    return help;
}

TEST(Script, HelpListsEveryCommandAndOption) {
    int status = 0;
    const std::string help = helpText(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "help is not an error";
    for (const char* word : {"run SECONDS",
                             "tap X Y",
                             "tap-sprite PICTURE [N]",
                             "topmost first",
                             "drag X1 Y1 X2 Y2 SECONDS",
                             "key back",
                             "host ENTRY",
                             "online | offline",
                             "clock +SECONDS | clock EPOCH",
                             "background | foreground",
                             "restart",
                             "dump scene|settings|globals|calls|audio|log|messages",
                             "screenshot FILE.png",
                             "set int|bool|string KEY VALUE",
                             "stations LEVEL",
                             "expect PATH OP VALUE",
                             "--data DIR",
                             "--assets DIR",
                             "--size WxH",
                             "--seed N",
                             "--now EPOCH",
                             "--web URL",
                             "--web-ca FILE",
                             "--web-real-time",
                             "--online",
                             "--offline",
                             "--demo",
                             "standard input when it is - or absent"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
}

TEST(Script, ABadArgumentIsNamedInOneLineThenTheUsage) {
    struct Case {
        const char* args;
        const char* line;
    };
    const Case cases[] = {
        {"--demo --bogus", "game-headless: unknown option --bogus"},
        {"--demo --size 10", "game-headless: --size wants WxH, not 10"},
        {"--demo --size 10x20x", "game-headless: --size wants WxH, not 10x20x"},
        {"--demo --seed many", "game-headless: --seed wants a number, not many"},
        {"--demo --now 12ab", "game-headless: --now wants seconds since 1970, not 12ab"},
        {"--demo --data --offline", "game-headless: --data needs a value, not the option --offline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ScriptRun r = runHeadless("run 0.1\n", c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.line);
        EXPECT_EQ(r.err.find("usage: game-headless"), r.err.find('\n') + 1) << r.err;
    }
}

TEST(Script, AMissingDataFolderIsMadeAndKeepsTheSettingsOverARestart) {
    testsupport::TempDir dir;
    const std::string fresh = dir.file("new/deeper");
    ScriptRun r = runHeadless("set int Coins 7\nrestart\ndump settings\n", "--data " + fresh);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"Coins\":7"), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find("in memory"), std::string::npos) << r.err;

    // under a plain file no folder can be made: named in one line, and nothing runs
    std::ofstream(dir.file("plain")) << "x";
    const std::string blocked = dir.file("plain/data");
    r = runHeadless("dump settings\n", "--demo --data " + blocked);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("game-headless: cannot make the data folder " + blocked + ": ", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

TEST(Script, AMissingAssetFolderIsAnError) {
    testsupport::TempDir dir;
    ScriptRun r = runHeadless("run 0.1\n", "--assets " + dir.file("no-assets"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "game-headless: no asset folder " + dir.file("no-assets") + "\n");
}

// The help's own lines for reaching a restaurant, run as a script, open the Steak's first level.
TEST(Script, TheHelpsLinesReachARestaurant) {
    int status = 0;
    const std::string help = helpText(status);
    const size_t section = help.find("reaching a restaurant from a script");
    ASSERT_NE(section, std::string::npos);
    std::istringstream lines(help.substr(help.find('\n', help.find("):", section)) + 1));
    std::string script;
    for (std::string line; std::getline(lines, line) && line.rfind("  ", 0) == 0;) {
        // the command stands before the first run of blanks that starts its note
        const std::string command = line.substr(2, line.find("  ", 2) - 2);
        if (!command.empty() && command[0] != ' ') script += command + "\n";
    }
    ASSERT_NE(script.find("set int WhichLevel 26"), std::string::npos) << script;
    script += "run 2\nexpect globals.MainLevelNumber == 2\nexpect globals.LevelNumber == 1\n";
    script += "expect scene.scene.children.0.class == Steak\n";
    ScriptRun r = runHeadless(script, "--offline");
    EXPECT_EQ(r.exitCode, 0) << script << r.err.substr(r.err.rfind("game-headless:"));
}

// The first node (depth first) whose picture starts with `prefix`, or null.
const rapidjson::Value* findPicture(const rapidjson::Value& node, const std::string& prefix) {
    if (node.HasMember("picture") && node["picture"].IsString() &&
        std::string(node["picture"].GetString()).rfind(prefix, 0) == 0)
        return &node;
    if (!node.HasMember("children")) return nullptr;
    for (const rapidjson::Value& child : node["children"].GetArray())
        if (const rapidjson::Value* found = findPicture(child, prefix)) return found;
    return nullptr;
}

// The help's route to stage 1 of global level `global` of restaurant `restaurant` (with the
// `stations` line when asked), up to the frame after its start button: the map on 1 January 2026.
std::string RouteTo(int restaurant, int global, bool stations) {
    std::string script;
    for (int gift = 1; gift < restaurant; ++gift)
        script += "set bool isGiftOpen" + std::to_string(gift) + " true\n";
    const std::string level = std::to_string(global);
    script += "set int WhichLevel " + level + "\nset int LevelValue" + level + " 1\n";
    if (stations) script += "stations " + level + "\n";
    script +=
        "run 8.5\ntap-sprite play.png\nrun 2.5\n"
        "tap-sprite alert_daily_bonus_button1.png\nrun 1.5\ntap-sprite "
        "alert_daily_bonus_button2.png\n"
        "run 1\ntap-sprite selection_button_1.png\nrun 1\ntap-sprite alert_start_button3.png\n";
    return script;
}
constexpr const char* kRouteArgs = "--offline --now 1767225600";

// A jump to a later level, as the help shows it, plays that level with the stations its
// restaurant's earlier levels hand out on entry once the script says `stations LEVEL`; without it
// they stay off the counter while the level orders what they make.
TEST(Script, TheStationsLineGivesAJumpTheStationsOfTheLevelsBeforeIt) {
    struct Case {
        int restaurant, global, local;
        const char* station;  // the picture of the first station the restaurant hands out
    };
    const Case cases[] = {
        {1, 5, 5, "burger_decorationplate_1_"},      // tomato, given on level 3
        {2, 30, 5, "steak_decoration_1_"},           // lime, level 3
        {3, 55, 5, "donut_decoration_1_"},           // chocolate cream, level 3
        {4, 81, 6, "hotdog_decorationplate_1_"},     // mayonnaise, level 4
        {5, 118, 8, "sandwich_decorationplate_1_"},  // sauce, level 7
    };
    for (const Case& c : cases) {
        for (bool stations : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.station << (stations ? " with" : " without") << " stations");
            std::string script = RouteTo(c.restaurant, c.global, stations) + "run 1.5\n";
            script += "expect globals.MainLevelNumber == " + std::to_string(c.restaurant) + "\n";
            script += "expect globals.LevelNumber == " + std::to_string(c.local) + "\ndump scene\n";
            ScriptRun r = runHeadless(script, kRouteArgs);
            ASSERT_EQ(r.exitCode, 0) << r.err.substr(r.err.rfind("game-headless:"));
            rapidjson::Document doc;
            doc.Parse(r.out.c_str());
            ASSERT_FALSE(doc.HasParseError());
            const rapidjson::Value* station = findPicture(doc["scene"], c.station);
            ASSERT_NE(station, nullptr);
            const auto& box = (*station)["box"];
            const float x = box[0].GetFloat() + box[2].GetFloat() / 2,
                        y = box[1].GetFloat() + box[3].GetFloat() / 2;
            const bool onCounter = x >= 0 && x <= 1024 && y >= 0 && y <= 768;
            EXPECT_EQ(onCounter, stations) << "its centre stands at " << x << ", " << y;
            EXPECT_TRUE((*station)["visible"].GetBool());
        }
    }
    ScriptRun r = runHeadless("stations 146\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("line 1: no level 146 (1 to 145) to give the stations of"), std::string::npos)
        << r.err;
}

// Every tutorial hint shown (a pointer picture "..._indication.png") and every note text ("Tap on
// ...") shown, in the dumped scene.
void CollectShownHints(const rapidjson::Value& node, std::vector<std::string>& shown) {
    if (!node["visible"].GetBool()) return;
    const std::string picture = node["picture"].GetString(), text = node["text"].GetString();
    if (picture.find("_indication") != std::string::npos) shown.push_back(picture);
    if (text.rfind("Tap on", 0) == 0) shown.push_back(text);
    for (const rapidjson::Value& child : node["children"].GetArray())
        CollectShownHints(child, shown);
}

// The `stations` line leaves a jump where a real run stands: the tutorials of the levels before
// it are done. A level's own tutorial then shows its hint alone once the dish it adds to is made.
TEST(Script, TheStationsLineLeavesTheEarlierLevelsTutorialsDone) {
    struct Case {
        int restaurant, global;
        const char* firstKey;  // the saved bool of the restaurant's first tutorial
        const char* dish;      // the taps that make the dish, unhinted
        std::vector<std::string> hint;
    };
    const Case cases[] = {
        {1,
         3,
         "isHintDone",
         "tap-sprite plate_bun_1.png\nrun 0.5\ntap-sprite plate_tikki_1.png\nrun 6\n"
         "tap-sprite burger_fry_tikki_1_2.png\n",
         {"burger_tomato_indication.png", "Tap on tomato."}},
        {5,
         117,
         "isHintDone4",
         "tap-sprite sandwich_bread_1.png\nrun 7\ntap-sprite sandwich_fry_1_2.png\n",
         {"sandwich_decoration_indication.png", "Tap on ketchup."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.global);
        // the first level's tutorial is done, as a run that won level 1 left it
        const std::string script = RouteTo(c.restaurant, c.global, true) + "run 6\n" + c.dish +
                                   "run 1\nexpect settings." + c.firstKey + " == true\ndump scene\n";
        ScriptRun r = runHeadless(script, kRouteArgs);
        ASSERT_EQ(r.exitCode, 0) << r.err.substr(r.err.rfind("game-headless:"));
        rapidjson::Document doc;
        doc.Parse(r.out.c_str());
        ASSERT_FALSE(doc.HasParseError());
        std::vector<std::string> shown;
        CollectShownHints(doc["scene"], shown);
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> expected = c.hint;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
    }
}

// Whether a visible label of the scene reads `text`.
bool ShowsText(const rapidjson::Value& node, const std::string& text) {
    if (!node["visible"].GetBool()) return false;
    if (node["text"].GetString() == text) return true;
    for (const rapidjson::Value& child : node["children"].GetArray())
        if (ShowsText(child, text)) return true;
    return false;
}

// A script's first set lines prepare the store before the launch, so the game starts from them: the
// map's header shows the coins set, over the first run's values, which a fresh folder still gets.
TEST(Script, TheFirstSetLinesAreWrittenBeforeTheGameLaunches) {
    const std::string script =
        "set int StoreDate 10\nset bool isToadayBonus true\nset int TotalCoin 20000\n"
        "set bool isGiftOpen1 true\nset int WhichLevel 26\nset int LevelValue26 1\nstations 26\n"
        "run 8.5\ntap-sprite play.png\nrun 2.5\n"
        "expect globals.TotalCoin == 20000\nexpect settings.TotalDiamond == 50\n"
        "expect settings.WhichLevel == 26\ndump scene\n"
        // a later one waits for the next launch
        "set int TotalCoin 300\nexpect globals.TotalCoin == 20000\nrestart\nexpect globals.TotalCoin == "
        "300\n";
    ScriptRun r = runHeadless(script, kRouteArgs);
    ASSERT_EQ(r.exitCode, 0) << r.err.substr(r.err.rfind("game-headless:"));
    rapidjson::Document doc;
    doc.Parse(r.out.c_str());
    ASSERT_FALSE(doc.HasParseError());
    EXPECT_TRUE(ShowsText(doc["scene"], "20000"));
}

// The title asks the web service for three documents at once; each answer takes 100 ms of real time.
TEST(Script, WebAnswersLandInTheFrameAfterTheirRequestSoTwoRunsDumpTheSame) {
    testsupport::LoopbackServer server(testsupport::LoopbackServer::Scheme::Https);
    testsupport::LoopbackServer::Answer slow;
    slow.body = "{}";
    slow.delayMs = 100;
    for (const char* path :
         {"/webservice/api/banner/71", "/webservice/api/moregames/71", "/webservice/api/singlegame/71"})
        server.serve(path, slow);
    const std::string args =
        "--now 1767225600 --online --web " + server.baseUrl() + " --web-ca " + server.caFile();
    const std::string script = "run 0.05\ndump log\nrun 1\ndump scene\ndump globals\n";
    ScriptRun first = runHeadless(script, args, true);
    ScriptRun second = runHeadless(script, args, true);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.out.find("Path= DATA/bannerFile.json"), std::string::npos)
        << "the answers came within three virtual frames, though each took 100 ms: " << first.out;

    // In real time the same script ends its first 0.05 s long before the answers.
    ScriptRun realTime = runHeadless(script, args + " --web-real-time", true);
    ASSERT_EQ(realTime.exitCode, 0) << realTime.err;
    std::string firstLog = realTime.out.substr(0, realTime.out.find('\n'));
    EXPECT_EQ(firstLog.find("Path= DATA/bannerFile.json"), std::string::npos) << firstLog;
}

}  // namespace
