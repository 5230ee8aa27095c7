// The frame of the upgrade screen: the back key and its exit panel, the finished video, the diamond
// credit, and the closed panel giving touches back.

#include "engine/director/EventDispatcher.h"
#include "engine/director/EventListener.h"
#include "game/popups/AllAlert.h"
#include "game/promo/RingAlertExtra.h"
#include "tests/game/upgrades/UpgradeFixture.h"

namespace upgradetest {
namespace {

using UpgradeFrame = UpgradeTest;
using engine::EventKeyboard;

// Sends press and release straight to the dispatcher and steps no frame, so the checks after it
// see what the dispatch alone changed.
void release(EventKeyboard::KeyCode key) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->keyPressed(key);
    dispatcher->keyReleased(key);
}

TEST_F(UpgradeFrame, TheBackKeyOpensOneExitPanelAndItsCloseGivesTouchesBack) {
    Burger_Upgrade* s = enter();
    game().keyBack();
    auto* panel = dynamic_cast<RingAlertExtra*>(s->getChildByTag(AlertTag));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 101);
    EXPECT_EQ(AlertIndexEx, 51);
    EXPECT_FALSE(s->TouchListener->isEnabled());
    EXPECT_EQ(soundsPlayed("button.mp3"), 1);
    game().keyBack();
    // Still one sound: the second press was swallowed while the panel was up.
    EXPECT_EQ(soundsPlayed("button.mp3"), 1);

    // the panel's close leaves RingIndex for the screen's poll
    game().run(1.5);
    engine::Node* close = testsupport::Showing(panel, "alert_close.png");
    ASSERT_NE(close, nullptr);
    tapNode(close);
    ASSERT_TRUE(testsupport::StepUntil(
        game(), [&] { return s->getChildByTag(AlertTag) == nullptr; }, 300));
    // One more frame after the panel has left, so that the screen's poll has had its turn with
    // RingIndex whichever of the two ran first.
    game().step();
    EXPECT_EQ(RingIndex, 0);
    EXPECT_TRUE(s->TouchListener->isEnabled());
    EXPECT_EQ(screen(), s);
    game().keyBack();
    EXPECT_NE(s->getChildByTag(AlertTag), nullptr);
}

TEST_F(UpgradeFrame, OnlyTheBackKeyAnswers) {
    Burger_Upgrade* s = enter();
    for (auto key : {EventKeyboard::KeyCode::KEY_ENTER, EventKeyboard::KeyCode::KEY_SPACE,
                     EventKeyboard::KeyCode::KEY_NONE}) {
        release(key);
        EXPECT_EQ(s->getChildByTag(AlertTag), nullptr);
        EXPECT_TRUE(s->TouchListener->isEnabled());
    }
    EXPECT_EQ(soundsPlayed("button.mp3"), 0);
}

// Two flags work together: the saved V4VC_VideoAdd says a video has finished, and
// isVideoForDiamond says this screen asked for it. Both must be true, and both are cleared when
// the reward page goes up.
TEST_F(UpgradeFrame, AFinishedVideoBecomesARewardPageOnlyWhenThisScreenAskedForIt) {
    Burger_Upgrade* s = enter();
    // a video someone else asked for is left to its owner
    isVideoForDiamond = false;
    game().setBool("V4VC_VideoAdd", true);
    game().run(0.1);
    EXPECT_EQ(s->getChildByTag(AlertTag), nullptr);
    EXPECT_TRUE(saved().getBoolForKey("V4VC_VideoAdd"));
    // Cleared by hand; left true, it would meet the offer's own isVideoForDiamond below and stand
    // in for a video that has not ended.
    game().setBool("V4VC_VideoAdd", false);

    // the free-reward offer asks for one; its end replaces the offer by the reward page, once
    tapNode(s->HeaderButton);
    game().run(0.7);
    ASSERT_TRUE(game().tapSprite("alert_reward_button.png"));
    EXPECT_TRUE(isVideoForDiamond);
    // Kept for the comparison only: after the next step the offer may be gone, so it must not be
    // dereferenced.
    auto* offer = s->getChildByTag(AlertTag);
    game().setBool("V4VC_VideoAdd", true);
    game().step();
    auto* reward = s->getChildByTag(AlertTag);
    ASSERT_NE(reward, nullptr);
    EXPECT_NE(reward, offer);
    EXPECT_EQ(AlertNo, 7);
    EXPECT_FALSE(saved().getBoolForKey("V4VC_VideoAdd"));
    EXPECT_FALSE(isVideoForDiamond);
    game().run(0.5);
    EXPECT_EQ(s->getChildByTag(AlertTag), reward);
}

// The exit panel goes away here without a tap on its close button, so replacing it has to switch
// touches back on as well.
TEST_F(UpgradeFrame, AVideoThatRemovesTheExitPanelGivesTouchesBack) {
    Burger_Upgrade* s = enter();
    game().keyBack();
    ASSERT_FALSE(s->TouchListener->isEnabled());
    isVideoForDiamond = true;
    game().setBool("V4VC_VideoAdd", true);
    game().step();
    EXPECT_NE(dynamic_cast<AllAlert*>(s->getChildByTag(AlertTag)), nullptr);
    EXPECT_TRUE(s->TouchListener->isEnabled());
}

// The saved total, its mirror and the label move at different times: the 5 diamonds reach the
// first two in one frame, while the label waits Delay_Value, here one second.
TEST_F(UpgradeFrame, DiamondsAreCreditedAndTheLabelFollowsAfterTheDelay) {
    Burger_Upgrade* s = enter();
    const int before = saved().getIntegerForKey("TotalDiamond");
    Delay_Value = 1;
    DiamonAddNo = 5;
    game().step();
    EXPECT_EQ(saved().getIntegerForKey("TotalDiamond"), before + 5);
    EXPECT_EQ(TotalDiamond, before + 5);
    EXPECT_EQ(DiamonAddNo, 0);
    EXPECT_EQ(s->DiamondLabel->getString(), std::to_string(before));
    game().run(1.05);
    EXPECT_EQ(s->DiamondLabel->getString(), std::to_string(before + 5));

    // Zero is nothing to add, and a negative amount must be neither taken off the total nor reset.
    for (int pending : {0, -3}) {
        DiamonAddNo = pending;
        game().step();
        EXPECT_EQ(DiamonAddNo, pending);
        EXPECT_EQ(saved().getIntegerForKey("TotalDiamond"), before + 5);
    }
    // Puts the globals back, so that the -3 does not outlive the test.
    DiamonAddNo = 0;
    Delay_Value = 0;
}

TEST_F(UpgradeFrame, TheClosedPanelSignalLeavesTouchesOnWhenTheyWereAlreadyOn) {
    Burger_Upgrade* s = enter();
    // Raises the signal by hand with no panel up: it must be consumed, and must not toggle a
    // listener that is already on.
    RingIndex = 20;
    game().step();
    EXPECT_EQ(RingIndex, 0);
    EXPECT_TRUE(s->TouchListener->isEnabled());
}

}  // namespace
}  // namespace upgradetest
