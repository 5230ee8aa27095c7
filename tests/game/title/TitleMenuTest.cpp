// The title's menu and keys as the player meets them: the sound switch and the music it governs, the
// rate, more-games and info buttons, the back key, and the one popup the title may have open.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/platform/SavedSettings.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/title/MainScreen.h"
#include "tests/game/title/TitleProbe.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/LoopbackServer.h"

namespace {

using titletest::calls;
using titletest::countTagged;

// countTagged and popupZ look for this tag only among the direct children of the MainScreen layer,
// so a popup attached anywhere else would count as absent.
constexpr int TitlePopupTag = 1005;
constexpr const char* kStorePage = "market://details?id=com.velmora.pannora2";  // the build's default
constexpr const char* kDeveloperPage = "market://search?q=pub:Velmora";         // the build's default

// The sound and rate items stay off screen; the player never sees them, but a tap there reaches them.
constexpr float kSoundItemX = 2800, kSoundItemY = 6500 + 32;
constexpr float kRateItemX = 9650, kRateItemY = 601;

// Picks the track start and volume calls out of the audio records, keeping their order. The
// records pile up across titles until clearRecords, so the size counts calls since the last clear,
// not those of the current title.
std::vector<engine::Audio::Record> music() {
    std::vector<engine::Audio::Record> out;
    for (const auto& r : engine::Director::getInstance()->getAudio()->records())
        if (r.call == "playBackgroundMusic" || r.call == "setBackgroundMusicVolume") out.push_back(r);
    return out;
}

// The count is cumulative too: a test either clears the records first or compares against a count
// taken earlier.
int effects(const std::string& file) {
    int n = 0;
    for (const auto& r : engine::Director::getInstance()->getAudio()->records())
        if (r.call == "playEffect" && r.file == file) ++n;
    return n;
}

// Gives the z of the first child with the popup tag. With no popup it gives -1, which fails the
// comparisons with 101 and 105.
int popupZ(headless::HeadlessGame& game) {
    for (const auto& c : titletest::titleChildren(game))
        if (c.tag == TitlePopupTag) return c.z;
    return -1;
}

class OfflineTitleMenu : public testsupport::HeadlessTest {
protected:
    // The switch is set in the constructor, which googletest runs before SetUp and before the test
    // body.
    OfflineTitleMenu() { options.online = false; }
};

TEST_F(OfflineTitleMenu, TheMusicStartsOnceAtTheVolumeTheSavedSwitchGives) {
    game().step();
    // The order matters as well as the count: the volume has to be set before the track starts, or
    // a muted game would sound briefly at launch.
    auto first = music();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].call, "setBackgroundMusicVolume");
    EXPECT_EQ(first[0].volume, 1.0f);
    EXPECT_EQ(first[1].call, "playBackgroundMusic");
    EXPECT_EQ(first[1].file, "bg .mp3");
    EXPECT_TRUE(first[1].loop);

    // a second title of the run (the level map's way back) leaves the music alone
    LevelNumber = 7;
    // This and the level number are made nonzero so that the zeros checked below prove that the
    // second title reset them.
    indexScene = 1;
    engine::Director::getInstance()->replaceScene(MainScreen::createScene());
    game().run(1);
    // Nothing was cleared since the launch, so both entries still belong to the first title.
    EXPECT_EQ(music().size(), 2u);
    EXPECT_EQ(calls(game(), "hideAd").size(), 2u) << "each title hides the banner";
    EXPECT_EQ(LevelNumber, 0);
    EXPECT_EQ(indexScene, 0);

    // muted, then launched again: the track starts silent rather than at full volume
    game().setBool("isSound", false);
    // Dropping the first launch's records lets the size of two below count the relaunch alone.
    engine::Director::getInstance()->getAudio()->clearRecords();
    game().restart();
    game().step();
    auto next = music();
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0].call, "setBackgroundMusicVolume");
    EXPECT_EQ(next[0].volume, 0.0f);
    EXPECT_EQ(next[1].file, "bg .mp3");
}

TEST_F(OfflineTitleMenu, TheSoundItemTwiceReturnsTheSwitchToOn) {
    game().run(3);
    engine::Director::getInstance()->getAudio()->clearRecords();
    struct Step {
        bool isSound;
        float volume;
        const char* picture;
    };
    // The first tap mutes and the second restores, so the volumes run 0, then 1. The switch
    // carries over from one pass to the next; the rows cannot be reordered.
    for (const Step& s : {Step{false, 0.0f, "BT_Mute.png"}, Step{true, 1.0f, "BT_Sound.png"}}) {
        game().tap(kSoundItemX, kSoundItemY);
        game().run(0.5);
        EXPECT_EQ(Settings().getBoolForKey("isSound"), s.isSound);
        // The second pass still sees the first pass's volume record, which is why only the last
        // entry is compared.
        auto volumes = music();
        ASSERT_FALSE(volumes.empty());
        EXPECT_EQ(volumes.back().volume, s.volume);
        EXPECT_TRUE(titletest::node(game(), s.picture).has_value()) << s.picture;
    }
    EXPECT_EQ(effects("button.mp3"), 2);
}

TEST_F(OfflineTitleMenu, RateOpensTheGamesOwnStorePage) {
    game().run(4);  // it moves further out from 2.5 s to 3.5 s
    game().tap(kRateItemX, kRateItemY);
    game().step();
    // Each entry is the argument list of one host call, so at(0) is the address handed over, and a
    // size of one means the tap acted once.
    auto opened = calls(game(), "showMoreApps");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].at(0), kStorePage);
}

TEST_F(OfflineTitleMenu, TheInfoButtonOpensTheSocialPanelAndNothingElseOpensOverIt) {
    game().run(3);
    ASSERT_TRUE(game().tapSprite("BT_info.png"));
    game().step();
    EXPECT_EQ(AlertIndexEx, 3);
    ASSERT_EQ(countTagged(game(), TitlePopupTag), 1);
    EXPECT_EQ(popupZ(game()), 105);
    // Taken after the panel opened, so the click of the info button is already included and any
    // further click would raise it.
    int sounds = effects("button.mp3");
    // Both inputs arrive while the panel is up. An accepted back key would have changed
    // AlertIndexEx to 51, as it does on a title with no popup.
    game().keyBack();
    game().tap(764, 296);  // Play
    game().step();
    EXPECT_EQ(countTagged(game(), TitlePopupTag), 1);
    EXPECT_EQ(AlertIndexEx, 3) << "the back key asked for no exit panel";
    EXPECT_EQ(effects("button.mp3"), sounds);
    EXPECT_EQ(effects("particle.mp3"), 0) << "Play is blocked while the panel is open";
}

TEST_F(OfflineTitleMenu, TheBackKeyOpensTheExitConfirmation) {
    game().run(3);
    game().keyBack();
    game().step();
    EXPECT_EQ(AlertIndexEx, 51);
    ASSERT_EQ(countTagged(game(), TitlePopupTag), 1);
    // The exit panel sits at z 101, the social panel at 105, so the z tells which kind was opened
    // as well as the index does.
    EXPECT_EQ(popupZ(game()), 101);
    EXPECT_EQ(effects("button.mp3"), 1);
}

// Online, with a web service that answers the poster and the list only after the intro.
class SlowWebTitle : public testsupport::HeadlessTest {
protected:
    // The last argument of answer is a delay in milliseconds: thirty seconds, against less than
    // eight seconds of game time stepped by the test.
    SlowWebTitle() {
        for (const char* path :
             {"/webservice/api/banner/71", "/webservice/api/moregames/71", "/webservice/api/singlegame/71"})
            server.serve(path, titletest::answer("{}", 200, 30000));
        options.webBase = server.baseUrl();
        options.online = true;
        options.webRealTime = true;  // the answers come after the intro, in real time
    }
    // As a member it exists before the constructor body asks for its address, and it lives until
    // the fixture is destroyed, after the test body and TearDown.
    testsupport::LoopbackServer server;
};

TEST_F(SlowWebTitle, InputWaitsForTheEndOfTheIntro) {
    // Five seconds falls inside the intro. The later 2.6 bring the total to just over 7.6, past
    // the moment at about 7.5 when input returns.
    game().run(5);
    game().keyBack();
    game().step();
    EXPECT_EQ(countTagged(game(), TitlePopupTag), 0) << "the hidden list switched input off";
    EXPECT_EQ(countTagged(game(), 1001), 1) << "the more-games preloader";
    EXPECT_EQ(countTagged(game(), 102), 1) << "the web poster";
    EXPECT_TRUE(isSplash);
    game().run(2.6);
    game().keyBack();
    game().step();
    EXPECT_EQ(countTagged(game(), TitlePopupTag), 1) << "the intro gave input back at about 7.5 s";
    EXPECT_EQ(AlertIndexEx, 51);
}

class WebTitle : public testsupport::HeadlessTest {
protected:
    WebTitle() {
        options.webBase = server.baseUrl();
        options.online = true;
    }
    testsupport::LoopbackServer server;  // answers nothing: every popup gives up at once
};

// The list needs both conditions: at least 16 bytes in the file and the icon flag set. Row one is
// a single byte short and row three lacks only the flag; each falls back to the developer page.
TEST_F(WebTitle, MoreGamesShowsTheListOnlyWhenItIsWholeElseTheDeveloperPage) {
    struct Case {
        size_t fileBytes;
        int allIcons;
        bool list;
    };
    const Case cases[] = {
        {15, 1, false},
        {16, 1, true},
        {16, 0, false},
    };
    // Lets the first title finish its intro before the loop starts replacing it.
    game().run(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fileBytes << " bytes, all icons " << c.allIcons);
        engine::Log::clear();
        // A fresh title for each row removes the list opened by the row before; otherwise the
        // third row would still find a popup.
        engine::Director::getInstance()->replaceScene(MainScreen::createScene());
        game().step();
        EXPECT_TRUE(titletest::logHas("web poster")) << "every online title opens the web poster";
        game().run(8);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the tap. It holds nothing but blanks, so its length decides here, not its content.
        std::ofstream(data.path() + "/moregame.json", std::ios::binary) << std::string(c.fileBytes, ' ');
        isLoadedAllImageFromServer = c.allIcons;
        // Host calls accumulate over the rows, hence a difference is checked instead of a total.
        size_t before = calls(game(), "showMoreApps").size();
        ASSERT_TRUE(game().tapSprite("bt_more_game.png"));
        game().step();
        auto opened = calls(game(), "showMoreApps");
        EXPECT_EQ(countTagged(game(), TitlePopupTag), c.list ? 1 : 0);
        if (c.list) {
            EXPECT_EQ(opened.size(), before);
            EXPECT_TRUE(isLoadMoreGames);
        } else {
            ASSERT_EQ(opened.size(), before + 1);
            EXPECT_EQ(opened.back().at(0), kDeveloperPage);
        }
    }
}

// The click is heard, yet neither the list nor the developer page opens; online, the same button
// always leads to one of the two in the rows tested above.
TEST_F(OfflineTitleMenu, OfflineMoreGamesOnlyPopsAndSounds) {
    game().run(3);
    ASSERT_TRUE(game().tapSprite("bt_more_game.png"));
    game().step();
    EXPECT_EQ(effects("button.mp3"), 1);
    EXPECT_TRUE(calls(game(), "showMoreApps").empty());
    EXPECT_EQ(countTagged(game(), TitlePopupTag), 0);
}

}  // namespace
