// The continue offers of a lost stage: for 50 diamonds or for a video, or declined.

#include <gtest/gtest.h>

#include "engine/platform/SavedSettings.h"
#include "game/app/Settings.h"
#include "tests/game/popups/LevelFlowTest.h"

namespace {

// Checks both ways to accept a continue offer, which opens as alert 13 or 14 depending on the
// kind. The helper sets the saved balance and its global mirror separately before opening, so a
// test can make them disagree and see which one pays. Diamond tests tap the first button and look
// at the balance and the flag of that kind. Video tests tap the second button, count the requests
// to the host and play the finished video through a host call, which leaves V4VC_VideoAdd set.
class ContinueOfferPageTest : public LevelFlowTest {
protected:
    // The offer of a lost stage, popped in.
    AllAlert* offer(int kind, int savedDiamonds, int mirror) {
        game().setInt("TotalDiamond", savedDiamonds);
        TotalDiamond = mirror;
        select(1, 2, 1, 2);
        AllAlert* popup = open(kind);
        game().run(0.7);
        return popup;
    }
};

TEST_F(ContinueOfferPageTest, FiftyDiamondsBuyTheContinueOfTheKind) {
    struct Case {
        int kind, diamonds, mirror;
        bool taken;
        int left;
    };
    // The price is 50, so 120 leaves 70 and 49 is refused. In the last two rows the mirror
    // disagrees: 49 saved with 100 mirrored buys nothing, while 60 saved with 0 mirrored pays and
    // leaves 10. The saved balance decides.
    for (auto c : {Case{13, 50, 50, true, 0}, Case{14, 120, 120, true, 70}, Case{13, 49, 49, false, 49},
                   Case{14, 49, 100, false, 49}, Case{13, 60, 0, true, 10}}) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.diamonds << " " << c.mirror);
        // Rows that buy set these flags, so each row has to start with them cleared.
        isCustomerAdd_UseDiamond = false;
        isTimeFinish = false;
        isOutOfTime_Ch_Close = false;
        AllAlert* popup = offer(c.kind, c.diamonds, c.mirror);
        ASSERT_TRUE(game().tapSprite("alert_customer_add_button1.png"));
        EXPECT_EQ(Settings().getIntegerForKey("TotalDiamond"), c.left);
        EXPECT_EQ(isCustomerAdd_UseDiamond, c.taken && c.kind == 13);
        EXPECT_EQ(isTimeFinish, c.taken && c.kind == 14);
        EXPECT_FALSE(isOutOfTime_Ch_Close);
        // The number stays even after a purchase has taken the popup away.
        EXPECT_EQ(AlertNo, c.kind);
        if (c.taken) {
            EXPECT_EQ(TotalDiamond, c.left);
            EXPECT_EQ(popupUp(), nullptr);
        } else {
            EXPECT_EQ(popupUp(), popup);
        }
    }
}

TEST_F(ContinueOfferPageTest, ShortOfDiamondsTheNoteShowsOnceForItsTime) {
    AllAlert* popup = offer(13, 49, 49);
    engine::Node* note = findPicture(popup->Panel, "alert_start_note_board.png");
    ASSERT_NE(note, nullptr);
    // The note is on the panel from the start, shrunk to nothing.
    EXPECT_EQ(note->getScale(), 0);
    const int sounds = soundsPlayed("button.mp3");
    ASSERT_TRUE(game().tapSprite("alert_customer_add_button1.png"));
    game().run(0.25);
    EXPECT_FLOAT_EQ(note->getScale(), 1);
    game().run(1.0);
    ASSERT_TRUE(game().tapSprite("alert_customer_add_button1.png"));  // no restart
    EXPECT_EQ(soundsPlayed("button.mp3"), sounds + 2);
    game().run(1.1);  // 2.35 s after the first tap
    // A restart by the second tap would put the note only 1.1 s into its run here, so scale 0
    // shows that the first run went on undisturbed.
    EXPECT_EQ(note->getScale(), 0);
    EXPECT_EQ(Settings().getIntegerForKey("TotalDiamond"), 49);
}

TEST_F(ContinueOfferPageTest, AVideoContinueForgetsItsPurposeWhenTheRestaurantTakesIt) {
    AllAlert* popup = offer(14, 0, 0);
    ASSERT_TRUE(game().tapSprite("alert_customer_add_button2.png"));
    EXPECT_EQ(hostCalls("loadAdcolony_Reward"), 1);
    // Kind 14 marks its request with this flag; kind 13 uses isVideoForContinue.
    EXPECT_TRUE(isVideoForDiamond);
    EXPECT_FALSE(isVideoForLife);
    EXPECT_EQ(popupUp(), popup);
    game().run(0.3);
    ASSERT_TRUE(game().host("myCppFunction"));
    // what the restaurant does with the finished video
    engine::SavedSettings& settings = Settings();
    ASSERT_TRUE(settings.getBoolForKey("V4VC_VideoAdd"));
    // The restaurant's part is played by hand: clear the report, then remove the popup by its tag.
    // The purpose flag is checked one frame later.
    settings.setBoolForKey("V4VC_VideoAdd", false);
    engine::Director::getInstance()->getRunningScene()->removeChildByTag(AlertTag);
    game().step();
    EXPECT_FALSE(isVideoForDiamond);
}

TEST_F(ContinueOfferPageTest, TheVideoItAskedForIsNotAskedForAgainOnceItHasEnded) {
    offer(13, 0, 0);
    ASSERT_TRUE(game().tapSprite("alert_customer_add_button2.png"));
    game().run(0.3);
    ASSERT_TRUE(game().host("myCppFunction"));
    // a second tap before the next poll: the restaurant takes the video that has ended
    ASSERT_TRUE(game().tapSprite("alert_customer_add_button2.png"));
    EXPECT_EQ(hostCalls("loadAdcolony_Reward"), 1);
    // The report must survive the second tap, because the restaurant still has to take it.
    EXPECT_TRUE(Settings().getBoolForKey("V4VC_VideoAdd"));
}

TEST_F(ContinueOfferPageTest, AReportNobodyAskedForIsClearedWhenTheOfferOpens) {
    // Left standing, this report would keep the video button from asking for a video, as in the
    // test before.
    game().setBool("V4VC_VideoAdd", true);
    offer(13, 0, 0);
    EXPECT_FALSE(Settings().getBoolForKey("V4VC_VideoAdd"));
    ASSERT_TRUE(game().tapSprite("alert_customer_add_button2.png"));
    EXPECT_EQ(hostCalls("loadAdcolony_Reward"), 1);
    EXPECT_TRUE(isVideoForContinue);
}

TEST_F(ContinueOfferPageTest, TheVideoButtonAnswersOverAPausedRestaurant) {
    offer(13, 0, 0);
    engine::Director::getInstance()->pause();
    ASSERT_TRUE(game().tapSprite("alert_customer_add_button2.png"));
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    engine::Director::getInstance()->pause();  // the restaurant freezes again mid-bounce
    game().run(0.3);
    ASSERT_TRUE(game().tapSprite("alert_customer_add_button2.png"));
    // No video has ended in between, so the second tap makes a new request.
    EXPECT_EQ(hostCalls("loadAdcolony_Reward"), 2);
    // The director is a shared instance, so it must not stay paused after the test.
    engine::Director::getInstance()->resume();
}

}  // namespace
