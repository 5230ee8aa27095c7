// The launch hook through the headless host: display factors, first and later launches, the
// wallet mirrors, and the host's entry points.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include "engine/director/Director.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/SavedSettings.h"
#include "game/app/AdmobHelper.h"
#include "game/app/GameState.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/TempDir.h"

namespace {

rapidjson::Document parse(const std::string& json) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    return doc;
}

// The factors are the visible size over 1024 x 768: 1280 x 720 gives 1280 / 1024 = 1.25 and 720 /
// 768 = 0.9375, and minscale is the smaller of the two. The square case fixes the tie: equal sides
// count as orientation 2, portrait.
TEST(Launch, DisplayFactorsAndOrientationFollowTheVisibleSize) {
    struct Case {
        int w, h;
        float sx, sy, min;
        int orientation;
    };
    const Case cases[] = {
        {1024, 768, 1.0f, 1.0f, 1.0f, 1},
        {1280, 720, 1.25f, 0.9375f, 0.9375f, 1},
        {768, 1024, 0.75f, 4.0f / 3, 0.75f, 2},
        {800, 800, 800.0f / 1024, 800.0f / 768, 800.0f / 1024, 2},
    };
    for (const Case& c : cases) {
        // A new folder for each size makes each launch a first one, so no saved value passes from
        // one case to the next.
        testsupport::TempDir dir;
        headless::Options o;
        o.dataDir = dir.path();
        o.width = c.w;
        o.height = c.h;
        headless::HeadlessGame game(o);
        game.launch();
        game.step();
        EXPECT_FLOAT_EQ(scaleX, c.sx) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(scaleY, c.sy) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(minscale, c.min) << c.w << "x" << c.h;
        EXPECT_EQ(deviceOrientation, c.orientation) << c.w << "x" << c.h;
        auto log = parse(game.dump("log"));
        // The last orientation line is the one compared, so a line left in the log by an earlier
        // case would do no harm.
        std::string last;
        for (auto& line : log.GetArray())
            if (std::string(line.GetString()) == "Landscape" || std::string(line.GetString()) == "Portrait")
                last = line.GetString();
        EXPECT_EQ(last, c.orientation == 1 ? "Landscape" : "Portrait");
    }
}

// Tests on this fixture call no launch() themselves; they begin with a game that has already been
// through its first launch.
class LaunchOnEmptyStore : public testsupport::HeadlessTest {};

// Launch has to fill two places, the saved settings and the globals that mirror them, so the same
// 50 diamonds, 5 lives and 0 coins are looked up in both.
TEST_F(LaunchOnEmptyStore, FirstRunWritesTheDefaultsAndMirrorsTheWallet) {
    game().step();
    auto s = parse(game().dump("settings"));
    EXPECT_EQ(s["TotalDiamond"].GetInt(), 50);
    EXPECT_EQ(s["TotalLife"].GetInt(), 5);
    EXPECT_EQ(s["TotalCoin"].GetInt(), 0);
    EXPECT_EQ(s["LevelValue1"].GetInt(), 1);
    EXPECT_EQ(s["LevelValue2"].GetInt(), 0);
    EXPECT_EQ(s["WhichLevel"].GetInt(), 1);
    EXPECT_TRUE(s["isFirstTime"].GetBool());
    EXPECT_FALSE(s["V4VC_PlayVideo1"].GetBool());
    auto g = parse(game().dump("globals"));
    EXPECT_EQ(g["TotalDiamond"].GetInt(), 50);
    EXPECT_EQ(g["TotalLife"].GetInt(), 5);
    EXPECT_EQ(g["TotalCoin"].GetInt(), 0);
    EXPECT_EQ(g["DoneLevelCount"].GetInt(), 0);
    EXPECT_EQ(g["AnimationList"].Size(), 4u);
    // Looking at the last of the four entries checks the order of the list as well as its length.
    EXPECT_STREQ(g["AnimationList"][3].GetString(), "_animation_angry");
}

// The seeds are of two kinds. 1234 coins and LevelValue2 at 3 must survive the restart, while the
// two flags are set to true so that a launch which puts them back to false can be seen to do it.
TEST_F(LaunchOnEmptyStore, ALaterLaunchKeepsProgressAndRewritesOnlyTheEveryLaunchKeys) {
    game().setInt("TotalCoin", 1234);
    game().setBool("isStartBgSound", true);
    game().setBool("V4VC_PlayVideo1", true);
    game().setInt("LevelValue2", 3);
    game().restart();
    game().step();
    auto s = parse(game().dump("settings"));
    EXPECT_EQ(s["TotalCoin"].GetInt(), 1234);
    EXPECT_EQ(s["LevelValue2"].GetInt(), 3);
    EXPECT_FALSE(s["V4VC_PlayVideo1"].GetBool());
    // The global is read as well as the setting: after a restart it has to be filled again from
    // the store.
    EXPECT_EQ(TotalCoin, 1234);
    // "isStartBgSound" went back to false at launch, so the title starts the music again this run
    bool music = false;
    auto audio = parse(game().dump("audio"));
    for (auto& call : audio.GetArray())
        music |= std::string(call["call"].GetString()) == "playBackgroundMusic";
    EXPECT_TRUE(music);
    // A relaunch that appended to the list without emptying it would leave 8 entries here.
    EXPECT_EQ(parse(game().dump("globals"))["AnimationList"].Size(), 4u);
}

// A true "isFirstTime" tells launch that the defaults are already stored, and it checks no
// further. TotalDiamond therefore reads 0, not the 50 of a real first run.
TEST(LaunchOnPreparedStore, AStoreMarkedFirstTimeWithoutItsDefaultsIsNotRepaired) {
    testsupport::TempDir dir;
    // The store is a temporary, closed at the end of this statement, so it is gone before the game
    // opens the same folder.
    engine::SavedSettings(dir.path()).setBoolForKey("isFirstTime", true);
    headless::Options o;
    o.dataDir = dir.path();
    headless::HeadlessGame game(o);
    game.launch();
    auto s = parse(game.dump("settings"));
    EXPECT_FALSE(s.HasMember("TotalDiamond"));
    EXPECT_EQ(TotalDiamond, 0);
}

// A marked store is not repaired, as the test above shows, so the mark must never reach the disk
// ahead of the defaults. Whatever a killed launch leaves behind, the next launch has to end with
// the same settings as an undisturbed one.
TEST(LaunchOnPreparedStore, AFirstLaunchKilledDuringTheDefaultsWritesThemAllNextTime) {
    testsupport::TempDir reference;
    std::string full;
    {
        headless::Options o;
        o.dataDir = reference.path();
        headless::HeadlessGame game(o);
        game.launch();
        full = game.dump("settings");
    }
    // The delays aim at different points of the launch, from before the program has opened its
    // store to well into the run. Where a kill really lands depends on the machine, so the
    // expected result is the same for each.
    for (int delayMs : {0, 2, 5, 10, 20}) {
        testsupport::TempDir dir;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            execl(TEST_HEADLESS_BIN, TEST_HEADLESS_BIN, "--data", dir.path().c_str(), "/dev/null",
                  (char*)nullptr);
            // Reached only if execl fails. _exit skips the static destructors and exit handlers,
            // which belong to the parent's copy of this test program.
            _exit(127);
        }
        usleep(delayMs * 1000);
        kill(child, SIGKILL);
        // Waiting for the child makes sure that it is dead and its file locks are released before
        // this process opens the same folder.
        waitpid(child, nullptr, 0);
        headless::Options o;
        o.dataDir = dir.path();
        headless::HeadlessGame game(o);
        game.launch();
        EXPECT_EQ(game.dump("settings"), full) << "killed after " << delayMs << " ms";
    }
}

// Coming back must continue the same scene object, not build a new one, so the pointer from before
// is compared.
TEST_F(LaunchOnEmptyStore, BackgroundStopsFramesAndPausesMusicForegroundResumesBoth) {
    auto* director = engine::Director::getInstance();
    engine::Scene* before = director->getRunningScene();
    game().background();
    EXPECT_FALSE(director->isAnimating());
    game().foreground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(director->getRunningScene(), before);
    auto audio = parse(game().dump("audio"));
    // Size() is unsigned, so with fewer than two calls the index Size() - 2 would wrap round to a
    // huge number.
    ASSERT_GE(audio.Size(), 2u);
    EXPECT_STREQ(audio[audio.Size() - 2]["call"].GetString(), "pauseBackgroundMusic");
    EXPECT_STREQ(audio[audio.Size() - 1]["call"].GetString(), "resumeBackgroundMusic");
}

class EntryPoints : public testsupport::HeadlessTest {};

// The second pass finds both flags already true and must leave them so: a repeated report neither
// toggles nor clears them.
TEST_F(EntryPoints, AFinishedVideoSetsBothSavedFlagsOnceOrTwice) {
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(game().host("myCppFunction"));
        auto s = parse(game().dump("settings"));
        EXPECT_TRUE(s["V4VC_PlayVideo1"].GetBool());
        EXPECT_TRUE(s["V4VC_VideoAdd"].GetBool());
    }
}

TEST_F(EntryPoints, AvailabilityKeepsTheLastAnswer) {
    game().host("AvailAd");
    EXPECT_TRUE(isAvail);
    game().host("NotAvailAd");
    EXPECT_FALSE(isAvail);
}

TEST_F(EntryPoints, InitGameHandsSixIdentifiersToTheHost) {
    engine::HostBridge::clearCalls();  // the title's own calls
    game().host("initGameViaNative");
    auto calls = parse(game().dump("calls"));
    ASSERT_EQ(calls.Size(), 1u);
    EXPECT_STREQ(calls[0]["method"].GetString(), "loadApp");
    const auto& args = calls[0]["args"];
    ASSERT_EQ(args.Size(), 6u);
    // The separator at index 27 has 27 characters before it and 10 after, which makes the 38. The
    // first identifier has '~' there and the next three have '/'.
    for (int i = 0; i < 4; ++i) {
        std::string id = args[i].GetString();
        EXPECT_EQ(id.size(), 38u) << id;
        EXPECT_EQ(id[27], i == 0 ? '~' : '/') << id;
    }
    // The last two arguments are empty but still have to be passed, because the host method takes
    // six.
    EXPECT_STREQ(args[4].GetString(), "");
    EXPECT_STREQ(args[5].GetString(), "");
}

TEST_F(EntryPoints, MessageBannerAndEndEntries) {
    game().host("myInternetMessage");
    auto messages = parse(game().dump("messages"));
    ASSERT_EQ(messages.Size(), 1u);
    EXPECT_STREQ(messages[0]["title"].GetString(), "No Ad to show");
    EXPECT_STREQ(messages[0]["message"].GetString(), "");
    // Showing and hiding a banner must store nothing, so the whole settings text is compared. The
    // second hide covers the case where no banner is up.
    std::string before = game().dump("settings");
    game().host("ShowBannerAd");
    game().host("HideBannerAd");
    game().host("HideBannerAd");
    EXPECT_EQ(game().dump("settings"), before);
    game().host("endGame");
    // One frame runs between the request to end and the question whether the game still runs.
    game().step();
    EXPECT_FALSE(game().isRunning());
}

TEST_F(EntryPoints, TheConnectionCheckIsFalseWhenTheHostCannotAnswer) {
    engine::HostBridge::clearCalls();  // the title's own calls
    game().setOnline(true);
    EXPECT_TRUE(AdmobHelper::isInternetConnected());
    game().setOnline(false);
    EXPECT_FALSE(AdmobHelper::isInternetConnected());
    engine::HostBridge::clearNatives();
    EXPECT_FALSE(AdmobHelper::isInternetConnected());
    AdmobHelper::loadAdmob();  // a missing method is no call and no error
    // The online and the offline question each reached the host, which makes 2 calls. After
    // clearNatives() neither the third question nor loadAdmob() adds one.
    EXPECT_EQ(parse(game().dump("calls")).Size(), 2u);
}

}  // namespace

namespace {

// A first launch commits its defaults in one transaction; a later launch, which finds every value
// already held, commits only what changed.
TEST(LaunchCommits, AFirstLaunchIsAFewCommitsAndALaterOneFewerStill) {
    testsupport::TempDir dir;
    headless::Options o;
    o.dataDir = dir.path();
    o.now = 1767225600;
    o.online = false;
    headless::HeadlessGame game(o);
    game.launch();
    auto* settings = engine::Director::getInstance()->getSavedSettings();
    // "isStartBgSound", the defaults, "V4VC_PlayVideo1" (and the store's own creation)
    settings->sync();
    EXPECT_LE(settings->commitCount(), 4u);
    // The number of entries gives the commit limit its meaning: at least 623 values in at most 4
    // commits cannot have been committed one by one.
    EXPECT_GE(settings->entries().size(), 623u);
    game.restart();
    // The restart may replace the store, so the pointer from before it is not used again.
    settings = engine::Director::getInstance()->getSavedSettings();
    // "isStartBgSound" back to false after the title's music set it, at most
    settings->sync();
    EXPECT_LE(settings->commitCount(), 2u) << "a later launch rewrote values it already had";
}

}  // namespace
