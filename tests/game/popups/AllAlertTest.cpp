// The popup frame: every kind's panel and close button, the opening, the touch switch, the close
// routine and the per-frame poll.

#include <gtest/gtest.h>

#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/Settings.h"
#include "tests/game/popups/PopupTest.h"

namespace {

// Opens popups by kind, runs the game clock for a known time, taps the close button by its picture
// and reads back AlertNo, the globals, the store and the popup's own nodes. Where a page shows a
// level, select comes before open, because the page is built from that choice. A tap meant to be
// taken comes after the 0.6 s opening, and about half a second more lets the closing finish.
class AllAlertTest : public PopupTest {};

struct KindCase {
    int kind;
    const char* panel;
    float closeX, closeY;
};

// Kinds 1 to 22 without a gap. NoPopupForAKindOutsideTheTable uses 0 and 23 as the neighbours, so
// a new kind changes both places. A closeX above 1024, such as 4600, puts the button off the
// screen.
constexpr KindCase kKinds[] = {
    {1, "alert_start.png", 454, 526},
    {2, "alert_done1.png", 450, 530},
    {3, "alert_failed.png", 433, 515},
    {4, "alert_life.png", 482, 536},
    {5, "alert_life1.png", 465, 274},
    {6, "alert_reward.png", 443, 485},
    {7, "alert_reward_diamond.png", 4600, 2320},
    {8, "alert_reward1.png", 581, 484},
    {9, "alert_achievement.png", 630, 546},
    {10, "alert_achievement_hint.png", 4600, 2320},
    {11, "start_note_board.png", 4600, 2320},
    {12, "alert_pause.png", 4600, 2320},
    {13, "alert_customer_add.png", 512, 382},
    {14, "alert_time_add.png", 512, 382},
    {15, "alert_no_more_job.png", 447, 515},
    {16, "alert_reset1.png", 4600, 2320},
    {17, "alert_booster_reward.png", 646, 490},
    {18, "alert_daily_bonus.png", 6460, 4900},
    {19, "alert_unlock_key.png", 432, 284},
    {20, "alert_settings.png", 348, 370},
    {21, "alert_rate_us.png", 546, 383},
    {22, "select_booster.png", 720, 643},
};

// Gives null when no scene is running or the scene is empty, so callers assert on it before asking
// for the class name.
engine::Node* runningLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
}

TEST_F(AllAlertTest, EveryKindOpensWithItsPanelAndClosesWithItsCloseButton) {
    bonusTakenToday();
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.kind);
        // Level 2 is used because stage 1 of level 1 carries the key, and kind 2 would then show
        // alert_done2.png instead of the panel in the table.
        select(1, 2, 1, 2);
        // Cleared for each kind: closing 13 or 14 sets it, and the check after the close expects
        // it from those two alone.
        isOutOfTime_Ch_Close = false;
        // the task-done page is opened only for a task waiting to be announced
        Settings().setBoolForKey("isTaskDone1", c.kind == 10);
        AllAlert* popup = open(c.kind);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->Panel->getPictureName(), c.panel);
        EXPECT_EQ(popup->CloseButton->getPictureName(), "alert_close.png");
        EXPECT_EQ(popup->CloseButton->getPosition(), engine::Vec2(c.closeX, c.closeY));
        // Runs past the 0.6 s pop-in, since a tap before its end is ignored.
        game().run(0.7);
        EXPECT_EQ(popup->DimLayer->getPictureName(), "black_screen.png");
        EXPECT_EQ(popup->DimLayer->getOpacity(), 150);

        if (c.closeX > 1024) {
            // these pages leave through their own buttons: the close button is off the screen
            EXPECT_EQ(popupUp(), popup);
            continue;
        }
        ASSERT_TRUE(game().tapSprite("alert_close.png"));
        game().run(0.45);
        EXPECT_EQ(AlertNo, 0);
        EXPECT_EQ(isOutOfTime_Ch_Close, c.kind == 13 || c.kind == 14);
        if (c.kind == 2 || c.kind == 3) {
            // back to the level map after a 0.25 s fade
            game().run(0.3);
            ASSERT_NE(runningLayer(), nullptr);
            EXPECT_STREQ(runningLayer()->getClassName(), "LevelSelect");
            EXPECT_FALSE(engine::Director::getInstance()->isPaused());
        } else {
            EXPECT_EQ(popupUp(), nullptr);
        }
    }
}

TEST_F(AllAlertTest, NoPopupForAKindOutsideTheTable) {
    for (int kind : {0, 23, -1}) {
        // The kind is not an argument: create reads it from AlertNo, which has to be set first. 0,
        // the value a closed popup leaves, opens nothing.
        AlertNo = kind;
        EXPECT_EQ(AllAlert::create(), nullptr) << kind;
    }
}

TEST_F(AllAlertTest, LevelDoneOfAKeyLevelShowsTheKeyPanel) {
    select(1, 1, 1);  // stage 1 of level 1 carries the key
    AllAlert* popup = open(2);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(isKeyLevel);
    EXPECT_EQ(popup->Panel->getPictureName(), "alert_done2.png");
}

TEST_F(AllAlertTest, TouchIsRefusedDuringTheOpeningAndAcceptedAfter) {
    struct Case {
        int kind;
        double refusedAt, acceptedAt;
    };
    // Pop-in 0.6 s; the note board 0.3 s; the pause page at once. Kinds 13 and 11 are used
    // because their close taps are visible through isOutOfTime_Ch_Close / the popup going.
    for (auto c : {Case{13, 0.5, 0.65}, Case{14, 0.55, 0.62}}) {
        SCOPED_TRACE(c.kind);
        isOutOfTime_Ch_Close = false;
        AllAlert* popup = open(c.kind);
        game().run(c.refusedAt);
        ASSERT_TRUE(game().tapSprite("alert_close.png"));
        // The tap is sent either way; tag 10 on the close button is what tells that the popup took
        // it.
        EXPECT_NE(popup->CloseButton->getTag(), 10);
        game().run(c.acceptedAt - c.refusedAt);
        ASSERT_TRUE(game().tapSprite("alert_close.png"));
        EXPECT_EQ(popup->CloseButton->getTag(), 10);
        game().run(0.5);
        EXPECT_TRUE(isOutOfTime_Ch_Close);
    }
}

TEST_F(AllAlertTest, OpeningScalesAndTouchSwitchByKind) {
    options.width = 1280;  // scaleX 1.25, scaleY 1, minscale 1
    // The new width takes effect in SetUp, so the fixture is rebuilt by hand; the closing TearDown
    // that gtest runs then matches this second SetUp.
    TearDown();
    SetUp();
    struct Case {
        int kind;
        double touchAfter;
        float scaleX, scaleY;
    };
    // The note board takes each axis's own scale and stretches to 1.25 by 1; kinds 12 and 20 use
    // the smaller scale on both axes and keep their shape.
    for (auto c : {Case{11, 0.3, 1.25f, 1.0f}, Case{12, 0.0, 1.0f, 1.0f}, Case{20, 0.6, 1.0f, 1.0f}}) {
        SCOPED_TRACE(c.kind);
        AllAlert* popup = open(c.kind);
        if (c.touchAfter > 0) {
            EXPECT_FALSE(popup->TouchListener->isEnabled());
            // Stops 0.05 s short of the switch, and the 0.1 s below crosses it: for kind 11 the
            // checks fall at 0.25 and 0.35 s, around 0.3.
            game().run(c.touchAfter - 0.05);
            EXPECT_FALSE(popup->TouchListener->isEnabled());
        }
        game().run(0.1);
        EXPECT_TRUE(popup->TouchListener->isEnabled());
        EXPECT_FLOAT_EQ(popup->Panel->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(popup->Panel->getScaleY(), c.scaleY);
    }
}

TEST_F(AllAlertTest, LevelFailedPausesTheDirectorUntilItsCloseButton) {
    bonusTakenToday();
    select(1, 2, 1, 2);
    open(3);
    game().run(0.7);
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    ASSERT_TRUE(game().tapSprite("alert_close.png"));
    // The tap itself lifts the pause, before the 0.45 s of closing have run.
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    game().run(0.45);
    EXPECT_EQ(AlertNo, 0);
    game().run(0.3);
    ASSERT_NE(runningLayer(), nullptr);
    EXPECT_STREQ(runningLayer()->getClassName(), "LevelSelect");
}

TEST_F(AllAlertTest, LevelHeaderByKindAndLevelNumber) {
    struct Case {
        int kind, getno;
        engine::Vec2 level, stage;
    };
    // A three-digit number needs more room, so the stage label moves right: from 310 to 325 on
    // kind 1, 312 to 322 on kind 3 and 312 to 325 on kind 12.
    for (auto c : {
             Case{1, 99, {225, 526}, {310, 526}},
             Case{1, 100, {224, 526}, {325, 526}},
             Case{2, 12, {225, 526}, {310, 526}},
             Case{3, 99, {227, 511}, {312, 511}},
             Case{3, 120, {227, 511}, {322, 511}},
             Case{12, 5, {227, 500}, {312, 500}},
             Case{12, 145, {227, 500}, {325, 500}},
         }) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.getno);
        select(1, 2, 3, c.getno);
        AllAlert* popup = open(c.kind);
        ASSERT_NE(popup->LevelLabel, nullptr);
        EXPECT_EQ(popup->LevelLabel->getString(), "LEVEL " + std::to_string(c.getno) + " - ");
        EXPECT_EQ(popup->StageLabel->getString(), " 3");
        EXPECT_EQ(popup->LevelLabel->getPosition(), c.level);
        EXPECT_EQ(popup->StageLabel->getPosition(), c.stage);
        EXPECT_EQ(popup->LevelLabel->getParent(), popup->Panel);
        // Kind 3 pauses the director and its close button is not tapped here, so the pause is
        // lifted before the next case.
        engine::Director::getInstance()->resume();
    }
    for (int kind : {4, 11, 13}) {
        EXPECT_EQ(open(kind)->LevelLabel, nullptr) << kind;
    }
}

TEST_F(AllAlertTest, TwoQuickTapsOnTheCloseButtonCloseOnce) {
    open(13);
    game().run(0.7);
    ASSERT_TRUE(game().tapSprite("alert_close.png"));
    game().step();
    ASSERT_TRUE(game().tapSprite("alert_close.png"));
    AllAlert* popup = popupUp();
    ASSERT_NE(popup, nullptr);
    // A second close would have added another action to the panel and played the button sound
    // again.
    EXPECT_EQ(popup->Panel->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(soundsPlayed("button.mp3"), 1);
    game().run(0.5);
    EXPECT_EQ(popupUp(), nullptr);
}

TEST_F(AllAlertTest, ClosingForgetsARequestedVideo) {
    open(6);
    game().run(0.7);
    isVideoForDiamond = true;
    isVideoForLife = true;
    ASSERT_TRUE(game().tapSprite("alert_close.png"));
    game().run(0.5);
    EXPECT_FALSE(isVideoForDiamond);
    EXPECT_FALSE(isVideoForLife);
}

TEST_F(AllAlertTest, AClosedPromotionPopupSwitchesTouchOn) {
    AllAlert* popup = open(13);
    EXPECT_FALSE(popup->TouchListener->isEnabled());
    // The next poll takes the 20, puts RingIndex back to 0 and turns touch on at once, without
    // waiting for the 0.6 s opening.
    RingIndex = 20;
    game().step();
    EXPECT_EQ(RingIndex, 0);
    EXPECT_TRUE(popup->TouchListener->isEnabled());
}

TEST_F(AllAlertTest, APendingVideoIsLeftAloneOnPagesThatDoNotOwnIt) {
    // only the level done page's double-coin video and the daily bonus video are the popup's
    for (int kind : {1, 4, 6, 11, 13}) {
        SCOPED_TRACE(kind);
        select(1, 2, 1, 2);
        TotalLocalCoin = 40;
        // With the double-coin request set, the page's kind is the only reason the video is left
        // alone. The last part turns this round: kind 2 is open but the request is missing, and
        // the video stays too.
        isCoinDoubleAd = true;
        open(kind);
        game().setBool("V4VC_VideoAdd", true);
        game().run(0.2);
        EXPECT_TRUE(Settings().getBoolForKey("V4VC_VideoAdd"));
        EXPECT_EQ(TotalLocalCoin, 40);
        EXPECT_TRUE(isCoinDoubleAd);
    }
    isCoinDoubleAd = false;
    open(2);
    game().setBool("V4VC_VideoAdd", true);
    game().run(0.2);
    EXPECT_TRUE(Settings().getBoolForKey("V4VC_VideoAdd"));
    EXPECT_EQ(TotalLocalCoin, 40);
}

// The level done and lives pages are not in the game yet; their nodes stand in here as the
// pages will build them.
TEST_F(AllAlertTest, TheDoubleCoinVideoDoublesTheStageCoinsOnce) {
    select(1, 2, 1, 2);
    AllAlert* popup = open(2);
    popup->CoinLabel = engine::Label::createWithTTF("40", "Arial_Rounded_MT_Bold.ttf", 30);
    popup->Panel->addChild(popup->CoinLabel);
    popup->DoubleCoinButton = engine::Sprite::create("bt_double_coin.png");
    popup->Panel->addChild(popup->DoubleCoinButton);
    TotalLocalCoin = 40;
    isCoinDoubleAd = true;
    game().setBool("V4VC_VideoAdd", true);
    // Spans several frames: the poll that takes the video also clears the request, so 40 becomes
    // 80 and not 160.
    game().run(0.2);
    EXPECT_FALSE(Settings().getBoolForKey("V4VC_VideoAdd"));
    EXPECT_FALSE(isCoinDoubleAd);
    EXPECT_EQ(TotalLocalCoin, 80);
    EXPECT_EQ(popup->CoinLabel->getString(), "80");
    EXPECT_FALSE(popup->DoubleCoinButton->isVisible());
    EXPECT_EQ(soundsPlayed("particle.mp3"), 1);
}

TEST_F(AllAlertTest, TheLivesVideoButtonTurnsOffWhenTheLivesAreFull) {
    AllAlert* popup = open(4);
    popup->VideoButton = engine::Sprite::create("alert_life_button2.png");
    popup->Panel->addChild(popup->VideoButton);
    game().setInt("TotalLife", 4);
    game().step();
    EXPECT_EQ(popup->VideoButton->getOpacity(), 255);
    // The poll reads TotalLife from the store again, so one step is enough. At 5 the lives are
    // full and the button changes picture and drops to opacity 254; at 4 it stayed at 255.
    game().setInt("TotalLife", 5);
    game().step();
    EXPECT_EQ(popup->VideoButton->getOpacity(), 254);
    EXPECT_EQ(popup->VideoButton->getPictureName(), "alert_life_button2_1.png");
}

TEST_F(AllAlertTest, NothingAnswersWhileTheMysteryBoxIsUp) {
    open(13);
    // The opening is over by now, so only isMysteryAlertShow can be what stops the tap.
    game().run(0.7);
    isMysteryAlertShow = true;
    ASSERT_TRUE(game().tapSprite("alert_close.png"));
    game().run(0.5);
    EXPECT_NE(popupUp(), nullptr);
    EXPECT_FALSE(isOutOfTime_Ch_Close);
    // A global outlives the test, and left set it could block taps in later ones.
    isMysteryAlertShow = false;
}

TEST_F(AllAlertTest, TheDailyBonusPageTakesItsVideo) {
    open(18);
    game().setBool("V4VC_VideoAdd", true);
    game().step();
    EXPECT_FALSE(Settings().getBoolForKey("V4VC_VideoAdd"));
}

TEST_F(AllAlertTest, HintHandsWaitHiddenAndToolEntryRunsAfterHalfASecond) {
    AllAlert* popup = open(4);
    for (engine::Sprite* hand : popup->HintHands) {
        EXPECT_EQ(hand->getPictureName(), "Indication_Hand.png");
        EXPECT_FALSE(hand->isVisible());
        EXPECT_EQ(hand->getLocalZOrder(), 16);
    }
    EXPECT_FLOAT_EQ(popup->HintHands[0]->getScale(), 0.7f);
    EXPECT_EQ(popup->TutorialStep, 0);
    // The step is still 0 right after opening and moves to 1 once the half second has passed.
    game().run(0.6);
    EXPECT_EQ(popup->TutorialStep, 1);
}

}  // namespace
