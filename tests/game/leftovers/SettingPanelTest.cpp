// The settings panel opened by a script: its seven buttons and their first states, the fold-out, the
// sound switch, pause, the guards, the back key's exit panel, the camera's way to the photo screen,
// and the popups nothing opens, which leave input off for good.

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/leftovers/LastScreen.h"
#include "game/leftovers/SettingPanel.h"
#include "game/promo/PromoLinks.h"
#include "game/promo/PromoModes.h"
#include "game/promo/RingAlertExtra.h"
#include "game/promo/RingAlert_MoreGame.h"
#include "game/title/MainScreen.h"
#include "tests/game/leftovers/ScreensFixture.h"

namespace {

using engine::MenuItemImage;
using engine::Vec2;
using leftovertest::ScreensTest;
using testsupport::RunningLayer;
using testsupport::Showing;

// The menu's order.
enum Item { Sound, Home, MoreApps, MenuButton, Next, Pause, Camera, ItemCount };

// Drives a settings panel opened through the fixture's open and checks it by its menu items,
// sounds, host calls and globals. openPanel comes first in each test: it fills panel and items,
// which tap, unfold and menuButtonPops use without a check. Item indexes that vector directly, so
// its order must stay the order of the buttons in the panel's menu. Tests tap where a player
// could, and call a handler with nullptr where its own guard is the point.
class SettingPanelTest : public ScreensTest {
protected:
    SettingPanel* openPanel() {
        panel = open<SettingPanel>("SettingPanel");
        items = menuItems(panel);
        EXPECT_EQ(items.size(), static_cast<size_t>(ItemCount));
        return panel;
    }
    // A tap at the item's centre, as the player would.
    void tap(Item item) { testsupport::TapNode(game(), items[item]); }
    // A quarter second covers both the slide and the menu button's pop. A second tap sooner than
    // that would be dropped, because the button is off while it pops.
    void unfold() {
        tap(MenuButton);
        game().run(0.25);
    }
    // The pop is a running action on the menu button, so zero right after onMenu means the handler
    // returned before starting one.
    int menuButtonPops() const { return items[MenuButton]->getNumberOfRunningActions(); }

    // Both point into the panel opened last. A test that calls openPanel twice must not keep item
    // pointers from the first panel.
    SettingPanel* panel = nullptr;
    std::vector<MenuItemImage*> items;
};

TEST_F(SettingPanelTest, TheSevenButtonsStartAsTheMenuAlone) {
    openPanel();
    struct Case {
        Item item;
        const char* picture;
        Vec2 at;
        bool shown, enabled;
    };
    // Sound, Home and MoreApps wait hidden on the menu button's own spot, (68, 700), where the
    // fold-out starts. Camera and Pause both begin with Home's picture, so a button has to be told
    // apart by its index and not by what it shows.
    for (Case c : {Case{MenuButton, "BT_Menu.png", {68, 700}, true, true},
                   Case{Sound, "BT_Sound.png", {68, 700}, false, true},
                   Case{Home, "BT_Home.png", {68, 700}, false, true},
                   Case{MoreApps, "BT_Level_MoreApps.png", {68, 700}, false, true},
                   Case{Next, "BT_Next.png", {920, 680}, false, false},
                   Case{Camera, "BT_Home.png", {920, 700}, false, true},
                   Case{Pause, "BT_Home.png", {68, 600}, false, false}}) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(normalPicture(items[c.item]), c.picture);
        EXPECT_EQ(items[c.item]->getPosition(), c.at);
        EXPECT_EQ(items[c.item]->isVisible(), c.shown);
        EXPECT_EQ(items[c.item]->isEnabled(), c.enabled);
    }
    EXPECT_EQ(menuOf(panel)->getLocalZOrder(), 12);

    // with the debug flag the next button starts shown and answering
    isDebug = true;
    // The flag is set before a fresh panel is opened because it is the starting state that depends
    // on it; the panel above was built without it.
    openPanel();
    EXPECT_TRUE(items[Next]->isVisible());
    EXPECT_TRUE(items[Next]->isEnabled());
    // The checks above are EXPECTs, so a failure still gets here and the global flag is put back.
    isDebug = false;
}

TEST_F(SettingPanelTest, OneTapFoldsOutHomeSoundAndMoreAppsAndTheNextFoldsThemBack) {
    openPanel();
    tap(MenuButton);
    EXPECT_EQ(played("button.mp3"), 1);
    tap(MenuButton);  // the pop still runs: the button is off
    EXPECT_EQ(played("button.mp3"), 1);
    game().run(0.25);
    // The offsets from the menu button are 110 and 220 to the right and 100 down: 68 + 110 = 178
    // for Home, 68 + 220 = 288 for Sound, 700 - 100 = 600 for MoreApps.
    EXPECT_EQ(items[Home]->getPosition(), Vec2(178, 700));
    EXPECT_EQ(items[Sound]->getPosition(), Vec2(288, 700));
    EXPECT_EQ(items[MoreApps]->getPosition(), Vec2(68, 600));
    for (Item i : {Home, Sound, MoreApps, MenuButton}) {
        EXPECT_TRUE(items[i]->isVisible()) << i;
        EXPECT_TRUE(items[i]->isEnabled()) << i;
    }

    tap(MenuButton);
    game().run(0.25);
    for (Item i : {Home, Sound, MoreApps}) {
        EXPECT_EQ(items[i]->getPosition(), Vec2(68, 700)) << i;
        EXPECT_FALSE(items[i]->isVisible()) << i;
    }
}

TEST_F(SettingPanelTest, TheSoundButtonSavesTheSwitchAndSetsTheMusic) {
    openPanel();
    // The switch has to start on, or the tap below would turn it on and the checks that follow
    // would be reversed.
    ASSERT_TRUE(Settings().getBoolForKey("isSound"));
    EXPECT_EQ(normalPicture(items[Sound]), "BT_Sound.png");
    unfold();
    // Unfolding clicks too, so the count is taken after it and the sound tap must add exactly one.
    const int clicks = played("button.mp3");
    tap(Sound);
    EXPECT_FALSE(Settings().getBoolForKey("isSound"));
    EXPECT_EQ(lastVolume("setBackgroundMusicVolume"), 0.0f);
    EXPECT_EQ(normalPicture(items[Sound]), "BT_Mute.png");
    EXPECT_EQ(items[Sound]->getSelectedImage()->getPictureName(), "BT_Mute.png");
    // The click is still asked for although the same tap has just saved the switch as off.
    EXPECT_EQ(played("button.mp3"), clicks + 1);

    // a panel opened muted shows the mute picture; one tap turns the music back on
    openPanel();
    EXPECT_EQ(normalPicture(items[Sound]), "BT_Mute.png");
    // The records are not cleared between the two panels, so the 0 may still be the first panel's.
    // What this rules out is a muted opening that turns the music back up.
    EXPECT_EQ(lastVolume("setBackgroundMusicVolume"), 0.0f);
    unfold();
    tap(Sound);
    EXPECT_TRUE(Settings().getBoolForKey("isSound"));
    EXPECT_EQ(lastVolume("setBackgroundMusicVolume"), 1.0f);
    EXPECT_EQ(normalPicture(items[Sound]), "BT_Sound.png");
}

TEST_F(SettingPanelTest, TheBackKeyOpensTheExitPanelOnceAndItBlocksTheButtons) {
    openPanel();
    game().keyBack();
    // The exit panel hangs under the same tag as the more-games list, so the cast is what tells
    // the two apart.
    auto* exitPanel = dynamic_cast<RingAlertExtra*>(panel->getChildByTag(MoreGamesTag));
    ASSERT_NE(exitPanel, nullptr);
    EXPECT_EQ(exitPanel->getLocalZOrder(), 101);
    EXPECT_EQ(AlertIndexEx, ExitConfirm);
    EXPECT_EQ(played("button.mp3"), 1);
    game().keyBack();
    EXPECT_EQ(played("button.mp3"), 1);
    EXPECT_EQ(panel->getChildrenCount(), 2u);  // the menu and the one exit panel

    // under the panel the buttons do nothing, but pause still answers
    panel->onMenu(nullptr);
    panel->onSound(nullptr);
    panel->onHome(nullptr);
    panel->onMoreGame(nullptr);
    panel->onNextLevel(nullptr);
    EXPECT_EQ(played("button.mp3"), 1);
    EXPECT_EQ(menuButtonPops(), 0);
    // The menu itself stays enabled: the silence above comes from the handlers' own guards, which
    // is why they are called directly.
    EXPECT_TRUE(menuOf(panel)->isEnabled());
    panel->onPause(nullptr);
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    // The director is shared, so the second call sets it running again before the test ends.
    panel->onPause(nullptr);
}

TEST_F(SettingPanelTest, PauseTogglesTheDirectorAndOnlyTheNormalPicture) {
    openPanel();
    // Pause starts hidden and disabled, so it must be shown before a tap can reach it.
    panel->PushBtnshow();
    EXPECT_TRUE(items[Pause]->isVisible());
    tap(Pause);
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    // The tag carries the state along with the picture: 10 while paused, 110 once running again.
    EXPECT_EQ(items[Pause]->getTag(), 10);
    EXPECT_EQ(normalPicture(items[Pause]), "BT_Play.png");
    EXPECT_EQ(items[Pause]->getSelectedImage()->getPictureName(), "BT_Home.png");

    // paused: the menu, sound, more-apps and camera buttons do nothing
    const int clicks = played("button.mp3");
    tap(MenuButton);
    panel->onSound(nullptr);
    panel->onMoreGame(nullptr);
    panel->onCamera(nullptr);
    EXPECT_EQ(played("button.mp3"), clicks);
    EXPECT_EQ(played("camera.mp3"), 0);

    tap(Pause);
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_EQ(items[Pause]->getTag(), 110);
    EXPECT_EQ(normalPicture(items[Pause]), "BT_Pause.png");
    tap(Pause);
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    tap(Pause);
}

TEST_F(SettingPanelTest, HomeFadesToTheTitle) {
    // Set away from 0 so that the 0 at the end proves the way home changed it.
    indexScene = 1;
    openPanel();
    unfold();
    tap(Home);
    // The menu goes off with the tap, before the fade, so a second tap cannot start another change
    // of scene.
    EXPECT_FALSE(menuOf(panel)->isEnabled());
    EXPECT_EQ(audio()->records().back().call, "playEffect");
    game().run(0.6);
    EXPECT_NE(RunningLayer<MainScreen>(), nullptr);
    EXPECT_EQ(indexScene, 0);
}

TEST_F(SettingPanelTest, TheCameraLeadsToThePhotoScreenOnlyWhenShown) {
    openPanel();
    // The camera button is enabled from the start but hidden, so this silence shows that the
    // handler looks at visibility.
    panel->onCamera(nullptr);
    EXPECT_EQ(played("camera.mp3"), 0);

    items[Camera]->setVisible(true);
    tap(Camera);
    EXPECT_EQ(played("camera.mp3"), 1);
    // These two runs bracket the change of screen: the same panel still runs 0.45 s after the tap,
    // and the photo screen has replaced it by 0.55 s.
    game().run(0.45);
    EXPECT_EQ(RunningLayer<SettingPanel>(), panel);
    game().run(0.1);
    EXPECT_NE(RunningLayer<LastScreen>(), nullptr);
}

TEST_F(SettingPanelTest, MoreAppsOpensTheListUnderTagMoreGamesOrTheDeveloperPage) {
    isLoadedAllImageFromServer = 1;
    game().setOnline(true);
    // With the game online and the images loaded, this flag alone picks the branch: false sends
    // the player to the developer page through the host, true opens the list inside the panel.
    isLoadMoreGames = false;
    openPanel();
    unfold();
    tap(MoreApps);
    auto links = testsupport::HostCalls(game(), "showMoreApps");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0][0], PromoLinks::developerPage);

    isLoadMoreGames = true;
    game().run(0.5);
    tap(MoreApps);
    EXPECT_NE(dynamic_cast<RingAlert_MoreGame*>(panel->getChildByTag(MoreGamesTag)), nullptr);
    // Still the one call from the first tap, so the list opened in place of the page and not along
    // with it.
    EXPECT_EQ(testsupport::HostCallCount(game(), "showMoreApps"), 1);
    // the list is up: the back key opens no exit panel over it
    game().keyBack();
    EXPECT_EQ(testsupport::FindInScene<RingAlertExtra>(), nullptr);
}

TEST_F(SettingPanelTest, TheNextButtonAsksForAnAdAndLeavesInputOff) {
    openPanel();
    // Without the debug flag the next button starts hidden and disabled; ViewDone brings it up
    // with the star particles, which makes the tap below possible.
    panel->ViewDone();
    EXPECT_TRUE(items[Next]->isVisible());
    EXPECT_NE(Showing(panel, "starSuccess.plist"), nullptr);
    tap(Next);
    EXPECT_EQ(hostCalls("loadAdmob"), 1);
    EXPECT_FALSE(menuOf(panel)->isEnabled());
    game().run(5);
    game().keyBack();
    EXPECT_EQ(panel->getChildByTag(MoreGamesTag), nullptr);
}

TEST_F(SettingPanelTest, OnlyNextMovesEveryOtherButtonOutOfTheFrame) {
    openPanel();
    panel->OnlyNextBtn();
    for (Item i : {MenuButton, Sound, Home, MoreApps, Pause}) {
        EXPECT_FALSE(items[i]->isVisible()) << i;
        EXPECT_FALSE(items[i]->isEnabled()) << i;
        EXPECT_EQ(items[i]->getPosition(), Vec2(952226, 690)) << i;
    }
    EXPECT_TRUE(items[Next]->isVisible());
    // Next moves as well, from its starting (920, 680) to (956, 690).
    EXPECT_EQ(items[Next]->getPosition(), Vec2(956, 690));
}

// Kept as they are: nothing closes these popups, and their buttons leave input off for good.
TEST_F(SettingPanelTest, TheServiceAndRepairPopupsLeaveInputOffForGood) {
    struct Case {
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*open)(SettingPanel*);
        const char* board;
        const char* button;
    };
    auto service = [](SettingPanel* p) { p->CrateServicePopup(); };
    auto repair = [](SettingPanel* p) { p->RepairViewDone(); };
    // The repair popup comes twice, once for each button: the first tap turns the menu off, so the
    // other answer needs a panel of its own.
    for (Case c :
         {Case{service, "Alert_service.png", "BT_Ok.png"}, Case{repair, "Alert_service1.png", "BT_Yes.png"},
          Case{repair, "Alert_service1.png", "BT_No.png"}}) {
        SCOPED_TRACE(c.button);
        openPanel();
        c.open(panel);
        engine::Node* pipe = Showing(panel, "Alert_service_pipe.png");
        ASSERT_NE(pipe, nullptr);
        // The pipe starts above the 768-high frame and drops 950 in about a second, 1682 - 950 =
        // 732, carrying the board and its buttons into reach. A tap before that would miss them.
        EXPECT_EQ(pipe->getPosition(), Vec2(513, 1682));
        game().run(1.05);
        EXPECT_NEAR(pipe->getPositionY(), 732, 0.5);
        EXPECT_NE(Showing(pipe, c.board), nullptr);
        // the popup blocks the menu button even before its own buttons are touched
        panel->onMenu(nullptr);
        EXPECT_EQ(menuButtonPops(), 0);

        const int clicks = played("button.mp3");
        testsupport::TapNode(game(), Showing(pipe, c.button));
        EXPECT_EQ(played("button.mp3"), clicks + 1);
        EXPECT_FALSE(menuOf(panel)->isEnabled());
        game().run(1);
        EXPECT_FALSE(menuOf(panel)->isEnabled());
        game().keyBack();
        EXPECT_EQ(panel->getChildByTag(MoreGamesTag), nullptr);
        EXPECT_NE(Showing(panel, "black_screen.png"), nullptr);  // still up
    }
}

TEST_F(SettingPanelTest, TheMiniGameOfferShowsAfterASecondAndAnswersNothing) {
    openPanel();
    panel->HaveUPlayMiniGame();
    EXPECT_EQ(hostCalls("loadChartboost"), 1);
    EXPECT_EQ(played("particle.mp3"), 1);
    EXPECT_EQ(played("cheer.mp3"), 1);
    engine::Node* shade = Showing(panel, "black_screen.png");
    engine::Node* board = Showing(panel, "Alert_mini_game.png");
    ASSERT_NE(board, nullptr);
    // The sounds and the ad request come at once, while the shade waits for its second. The board
    // is then at full size by 1.55 s, and the tap has to wait for that.
    EXPECT_FALSE(shade->isVisible());
    game().run(1.05);
    EXPECT_TRUE(shade->isVisible());
    game().run(0.5);
    EXPECT_FLOAT_EQ(board->getScaleX(), 1);
    const int clicks = played("button.mp3");
    testsupport::TapNode(game(), Showing(board, "BT_Yes.png"));
    EXPECT_EQ(played("button.mp3"), clicks);
}

class SettingPanelWideTest : public SettingPanelTest {
protected:
    // The size is set in the constructor because googletest runs it before SetUp, where the game
    // is launched.
    SettingPanelWideTest() {
        options.width = 1280;
        options.height = 720;
    }
};

TEST_F(SettingPanelWideTest, TheFoldOutStepsByTheSmallerScaleFromTheMenuButton) {
    openPanel();
    // The scales are 1280 / 1024 = 1.25 across and 720 / 768 = 0.9375 down, and the smaller one is
    // kept. The menu button's place follows the width, 68 * 1.25 = 85, but the steps follow the
    // smaller scale: Home lands 110 * 0.9375 = 103.125 to its right, at 188.125.
    ASSERT_FLOAT_EQ(minscale, 0.9375f);
    const Vec2 menuAt = items[MenuButton]->getPosition();
    EXPECT_FLOAT_EQ(menuAt.x, 68 * 1.25f);
    unfold();
    EXPECT_FLOAT_EQ(items[Home]->getPositionX() - menuAt.x, 110 * minscale);
    EXPECT_FLOAT_EQ(items[Sound]->getPositionX() - menuAt.x, 220 * minscale);
    EXPECT_FLOAT_EQ(menuAt.y - items[MoreApps]->getPositionY(), 100 * scaleY);
    EXPECT_FLOAT_EQ(items[MoreApps]->getPositionX(), menuAt.x);
}

}  // namespace
