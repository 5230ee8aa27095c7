// The level-done page: diamonds, coins, the key, the double-coin booster and video, the mystery box
// and the end of the game.

#include <gtest/gtest.h>

#include "engine/platform/SavedSettings.h"
#include "game/app/Settings.h"
#include "game/goals/StageGoalTable.h"
#include "tests/game/popups/LevelFlowTest.h"

namespace {

// Opens the page of a won stage and checks what it pays out, what it shows and where it leads.
// Data reaches the page through globals such as TotalLocalCoin and DoneLevelCount and through
// saved settings, so a test sets these first and then calls won(), which picks the stage and opens
// the page. Coins and keys are settled while the page opens; the video button, the booster's new
// coin number and the mystery box follow as game().run() moves time on. A finished video is
// reported through game().host() and counts at the next step.
class LevelDonePageTest : public LevelFlowTest {
protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        bonusTakenToday();
    }

    // The page over a restaurant-like scene whose stage was just won with `coins`.
    AllAlert* won(int level, int stage, int coins) {
        select(1, level, stage, level);
        // Must be set before the page opens, because the double-coin booster multiplies this
        // number during the opening: 45 is already 90 when won() returns.
        TotalLocalCoin = coins;
        return open(2);
    }

    static int boostersOwned() {
        // Adds up the saved counts of all three kinds, so a test can tell that one booster was
        // gained without knowing which kind it was.
        int sum = 0;
        for (int k = 1; k <= 3; ++k)
            sum += Settings().getIntegerForKey("BoosterNo" + std::to_string(k));
        return sum;
    }

    // The first level of Burger whose key is not on `stage`, and one whose key is.
    static int levelWithKeyOn(int stage, bool on) {
        int level = 1;
        // Runs on until "the key is on this stage" equals `on`. With stage 1 and false it steps
        // past the levels whose key is on stage 1. There is no upper limit, so the table must hold
        // a level that fits.
        while ((StageGoalTable::keyStage(1, level) == stage) != on)
            ++level;
        return level;
    }
};

TEST_F(LevelDonePageTest, DiamondsCoinsAndTheKeyByStage) {
    struct Case {
        int stage;
        bool key;
        const char* diamonds;
        engine::Vec2 diamondsAt, coinsAt;
    };
    // The diamonds are twice the stage number: 2, 4 and 6. On a key stage both numbers sit further
    // left, the diamonds at 123 instead of 162 and the coins at 236 instead of 300.
    for (auto c : {Case{1, false, "2", {162, 150}, {300, 150}}, Case{3, false, "6", {162, 150}, {300, 150}},
                   Case{2, true, "4", {123, 148}, {236, 148}}}) {
        SCOPED_TRACE(c.stage);
        // Saved again for each case, because the key case raises it to 8 and the count would
        // otherwise carry over.
        game().setInt("KeyValue1", 7);
        AllAlert* popup = won(levelWithKeyOn(c.stage, c.key), c.stage, 45);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(isKeyLevel, c.key);
        EXPECT_EQ(popup->Panel->getPictureName(), c.key ? "alert_done2.png" : "alert_done1.png");
        EXPECT_EQ(popup->CoinLabel->getString(), "45");
        EXPECT_EQ(popup->CoinLabel->getPosition(), c.coinsAt);
        bool diamondsFound = false;
        // The diamond label is found by elimination: it is the label on the panel that is none of
        // the three the popup has members for. diamondsFound keeps the loop from passing when
        // there is no such label.
        for (engine::Node* child : popup->Panel->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            if (!label || label == popup->CoinLabel || label == popup->LevelLabel ||
                label == popup->StageLabel)
                continue;
            EXPECT_EQ(label->getString(), c.diamonds);
            EXPECT_EQ(label->getPosition(), c.diamondsAt);
            diamondsFound = true;
        }
        EXPECT_TRUE(diamondsFound);
        EXPECT_EQ(Settings().getIntegerForKey("KeyValue1"), c.key ? 8 : 7);
        EXPECT_EQ(Settings().getIntegerForKey("WhichBooster"), 0);
    }
}

TEST_F(LevelDonePageTest, TheDoubleCoinBoosterShowsTheDoubledCoinsLater) {
    isDoubleCoinBoosterActive = true;
    AllAlert* popup = won(2, 1, 45);
    EXPECT_FALSE(isDoubleCoinBoosterActive);
    EXPECT_EQ(TotalLocalCoin, 90);
    // The total is doubled at the opening, but the label keeps the old number for at least 2.0 s
    // and shows the new one by 2.3 s.
    game().run(2.0);
    EXPECT_EQ(popup->CoinLabel->getString(), "45");
    game().run(0.3);
    EXPECT_EQ(popup->CoinLabel->getString(), "90");
    EXPECT_EQ(soundsPlayed("particle.mp3"), 1);
}

TEST_F(LevelDonePageTest, EverySixthPageOffersTheVideoThatDoublesTheCoinsOnce) {
    for (int page = 1; page <= 5; ++page) {
        game().setInt("MistyLevelNo", 0);  // no mystery box in the way
        AllAlert* popup = won(2, 1, 30);
        game().run(0.7);
        EXPECT_FALSE(popup->DoubleCoinButton->isVisible()) << page;
    }
    // Both doublings apply to this page: the booster makes 60 of the 30 coins at the opening, and
    // the video makes 120 of the 60.
    isDoubleCoinBoosterActive = true;  // the booster and the video multiply
    AllAlert* popup = won(2, 1, 30);
    EXPECT_FALSE(popup->DoubleCoinButton->isVisible());
    game().run(0.7);
    ASSERT_TRUE(popup->DoubleCoinButton->isVisible());

    ASSERT_TRUE(game().tapSprite("bt_double_coin.png"));
    EXPECT_TRUE(isCoinDoubleAd);
    EXPECT_EQ(hostCalls("loadAdcolony_Reward"), 1);
    game().run(0.3);
    // Plays the part of the host reporting a finished video. The report is only picked up by the
    // next step, which is why the checks come after it.
    ASSERT_TRUE(game().host("myCppFunction"));
    game().step();
    EXPECT_EQ(TotalLocalCoin, 120);
    EXPECT_FALSE(isCoinDoubleAd);
    EXPECT_FALSE(Settings().getBoolForKey("V4VC_VideoAdd"));
    EXPECT_FALSE(popup->DoubleCoinButton->isVisible());
    EXPECT_EQ(popup->CoinLabel->getString(), "120");

    // a second report doubles nothing: no video of this page is pending
    ASSERT_TRUE(game().host("myCppFunction"));
    game().step();
    EXPECT_EQ(TotalLocalCoin, 120);

    // the seventh page does not offer it
    popup = won(2, 1, 30);
    game().run(0.7);
    EXPECT_FALSE(popup->DoubleCoinButton->isVisible());
}

TEST_F(LevelDonePageTest, ADoubleCoinTapWithAVideoPendingAsksForNoOther) {
    // Makes the next page the sixth, so that it offers the video without five openings before it.
    DoneLevelCount = 5;
    AllAlert* popup = won(2, 1, 30);
    EXPECT_EQ(popup->DoubleCoinButton->getParent(), popup);
    // The button hangs on the popup itself and not on the panel, so its place has to be scaled by
    // the popup's own factors.
    EXPECT_EQ(popup->DoubleCoinButton->getPosition(), engine::Vec2(933 * popup->scaleX, 72 * popup->scaleY));
    game().run(0.7);
    // Set just before the tap, since a step would take the flag. The tap then finds a report
    // waiting and asks the host for no new video.
    game().setBool("V4VC_VideoAdd", true);
    isCoinDoubleAd = false;
    ASSERT_TRUE(game().tapSprite("bt_double_coin.png"));
    EXPECT_EQ(hostCalls("loadAdcolony_Reward"), 0);
    game().step();  // the pending report doubles the coins
    EXPECT_EQ(TotalLocalCoin, 60);
}

TEST_F(LevelDonePageTest, LeavingThePageForgetsAPendingDoubleCoinVideo) {
    for (const char* exit : {"alert_done_button1.png", "alert_close.png"}) {
        SCOPED_TRACE(exit);
        // Set on each pass, because either way out needs a page that offers the video.
        DoneLevelCount = 5;
        AllAlert* popup = won(2, 1, 30);
        game().run(0.7);
        ASSERT_TRUE(game().tapSprite("bt_double_coin.png"));
        ASSERT_TRUE(isCoinDoubleAd);
        game().run(0.3);
        ASSERT_TRUE(game().tapSprite(exit));
        game().run(0.8);
        EXPECT_FALSE(isCoinDoubleAd);
        EXPECT_EQ(runningLayerClass(), "LevelSelect");
        // the video finishing on the map is no longer a double-coin video
        ASSERT_TRUE(game().host("myCppFunction"));
        game().step();
        EXPECT_EQ(TotalLocalCoin, 30);
        EXPECT_NE(popup, nullptr);
    }
}

TEST_F(LevelDonePageTest, ContinueLeadsToTheLevelMapAndKeepsTheKind) {
    won(2, 1, 30);
    game().run(0.7);
    ASSERT_TRUE(game().tapSprite("alert_done_button1.png"));
    game().run(0.4);
    EXPECT_EQ(runningLayerClass(), "LevelSelect");
    EXPECT_EQ(AlertNo, 2);
}

TEST_F(LevelDonePageTest, TheFifthWinInARowOpensTheMysteryBoxWithAFreeBooster) {
    // Three wins are already counted. The first win here makes it 4 and shows no box; the second
    // is the fifth, which sets the count back to 0 and opens the box.
    game().setInt("MistyLevelNo", 3);
    won(2, 1, 30);
    EXPECT_EQ(Settings().getIntegerForKey("MistyLevelNo"), 4);
    EXPECT_FALSE(isMysteryAlertShow);

    // Taken before the box appears. The booster is given by the time the box is up, and the last
    // check shows that closing the box gives no second one.
    const int before = boostersOwned();
    AllAlert* popup = won(2, 2, 30);
    EXPECT_TRUE(isMysteryAlertShow);
    EXPECT_EQ(Settings().getIntegerForKey("MistyLevelNo"), 0);
    game().run(1.0);
    EXPECT_EQ(popup->MysteryPanel, nullptr);
    // busy until 1.4 s: the continue button does nothing
    ASSERT_TRUE(game().tapSprite("alert_done_button1.png"));
    game().run(0.3);  // 1.3 s: the box is up and growing
    ASSERT_NE(popup->MysteryPanel, nullptr);
    EXPECT_EQ(boostersOwned(), before + 1);
    EXPECT_EQ(popup->MysteryPanel->getPictureName(), "alert_mystery_box1.png");
    game().run(1.0);  // 2.3 s: opened
    EXPECT_EQ(popup->MysteryPanel->getPictureName(), "alert_mystery_box2.png");
    EXPECT_FALSE(popup->MysteryButton->isVisible());
    // nothing under the box answers
    game().tap(512, 60);
    ASSERT_TRUE(game().tapSprite("alert_close.png"));
    game().run(0.6);  // 2.9 s: its button is shown
    EXPECT_EQ(popupUp(), popup);
    EXPECT_EQ(AlertNo, 2);
    ASSERT_TRUE(popup->MysteryButton->isVisible());
    ASSERT_TRUE(game().tapSprite("alert_mystery_box_button.png"));
    EXPECT_FALSE(isMysteryAlertShow);
    EXPECT_FALSE(popup->MysteryShade->isVisible());
    // Closing the box shrinks it to nothing, after which the page's own continue button answers
    // again.
    game().run(0.4);
    EXPECT_EQ(popup->MysteryPanel->getScale(), 0);
    ASSERT_TRUE(game().tapSprite("alert_done_button1.png"));
    game().run(0.4);
    EXPECT_EQ(runningLayerClass(), "LevelSelect");
    EXPECT_EQ(boostersOwned(), before + 1);
}

TEST_F(LevelDonePageTest, AFailedStageRestartsTheMysteryCount) {
    // One more win would open the box from here. The failed stage sets the count to 0, so the win
    // that follows makes it 1.
    game().setInt("MistyLevelNo", 4);
    select(1, 2, 1, 2);
    open(3);
    EXPECT_EQ(Settings().getIntegerForKey("MistyLevelNo"), 0);
    // The failed page pauses the shared director once it has popped in, and the next page needs a
    // running one.
    engine::Director::getInstance()->resume();
    won(2, 1, 30);
    EXPECT_EQ(Settings().getIntegerForKey("MistyLevelNo"), 1);
    EXPECT_FALSE(isMysteryAlertShow);
}

TEST_F(LevelDonePageTest, WinningTheLastMissingStageOfAllLevelsMarksTheGameDone) {
    for (int g = 1; g <= 145; ++g)
        game().setInt("LevelStarValue" + std::to_string(g), 3);
    // One level short of 3 is enough to keep the game from being marked as done. The page checks
    // the stars while it opens, so no time has to pass before the setting is read.
    game().setInt("LevelStarValue145", 2);
    won(2, 1, 30);
    EXPECT_FALSE(Settings().getBoolForKey("isAllLevelDone"));
    game().setInt("LevelStarValue145", 3);
    won(2, 1, 30);
    EXPECT_TRUE(Settings().getBoolForKey("isAllLevelDone"));
}

}  // namespace
