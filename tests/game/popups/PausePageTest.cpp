// The pause page over a paused restaurant: resume where the stage stood, or quit for a life.

#include <gtest/gtest.h>

#include "engine/actions/ActionInterval.h"
#include "engine/platform/SavedSettings.h"
#include "game/app/Settings.h"
#include "tests/game/popups/LevelFlowTest.h"

namespace {

// Opens the pause popup over a scene that stands in for a running stage and checks what its
// buttons do to the director, the looping sound and the saved lives. The helper paused() starts a
// sound and a moving sprite, halts both and then adds the popup; the tests tap buttons by picture
// and read the outcome from the audio records, the settings and the globals. The loop is followed
// by its id in soundply, so paused() has to run before effectCalls().
class PausePageTest : public LevelFlowTest {
protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        bonusTakenToday();
    }
    // The director is shared by the whole process, so a test that fails while paused would
    // otherwise hand a halted director to whatever runs next.
    void TearDown() override {
        engine::Director::getInstance()->resume();
        LevelFlowTest::TearDown();
    }

    // A stage running with its looping sound and a clock hand that moves, then paused the way a
    // restaurant's pause button does it.
    AllAlert* paused() {
        engine::Scene* scene = freshScene();
        clockHand = engine::Sprite::create("black_screen.png");
        scene->addChild(clockHand);
        // 100 points in 100 seconds: the hand stands near 0.5 when the pause falls, and any later
        // advance shows that actions run again.
        clockHand->runAction(engine::MoveBy::create(100, engine::Vec2(100, 0)));
        engine::Audio* audio = engine::Director::getInstance()->getAudio();
        soundply = static_cast<int>(audio->playEffect("burger_loop.mp3", true));
        game().run(0.5);
        engine::Director::getInstance()->pause();
        audio->pauseEffect(static_cast<unsigned>(soundply));
        select(1, 2, 1, 2);
        // create() takes no kind, so the stage and AlertNo have to be set before it.
        AlertNo = 12;
        AllAlert* popup = AllAlert::create();
        scene->addChild(popup, AlertZOrder, AlertTag);
        return popup;
    }

    // Matches on the id as well as the call, so other sounds in the records do not count.
    int effectCalls(const std::string& call) {
        int count = 0;
        for (const auto& r : engine::Director::getInstance()->getAudio()->records())
            if (r.call == call && r.id == static_cast<unsigned>(soundply)) ++count;
        return count;
    }

    engine::Sprite* clockHand = nullptr;
};

TEST_F(PausePageTest, ResumeInTheFirstFrameGoesOnWhereTheStageStood) {
    AllAlert* popup = paused();
    game().step();
    const float x = clockHand->getPositionX();
    game().run(1.0);
    EXPECT_EQ(clockHand->getPositionX(), x);
    // Actions stand still under the pause, so the panel has to be at minscale without growing into
    // it.
    EXPECT_FLOAT_EQ(popup->Panel->getScale(), popup->minscale);

    ASSERT_TRUE(game().tapSprite("alert_pause_button2.png"));
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_EQ(effectCalls("resumeEffect"), 1);
    EXPECT_EQ(popupUp(), nullptr);
    EXPECT_EQ(AlertNo, 12);
    game().run(1.0);
    EXPECT_GT(clockHand->getPositionX(), x);
}

TEST_F(PausePageTest, QuitCancelledThenResumedTakesNoLife) {
    game().setInt("TotalLife", 3);
    game().setInt("MistyLevelNo", 2);
    AllAlert* popup = paused();
    game().step();
    ASSERT_TRUE(game().tapSprite("alert_pause_button1.png"));
    engine::Node* confirmation = findPicture(popup, "alert_life_lost.png");
    ASSERT_NE(confirmation, nullptr);
    EXPECT_FLOAT_EQ(confirmation->getScale(), popup->minscale);
    // the pause panel's buttons wait while the confirmation is open
    ASSERT_TRUE(game().tapSprite("alert_pause_button2.png"));
    EXPECT_EQ(popupUp(), popup);
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());

    ASSERT_TRUE(game().tapSprite("alert_close.png"));
    // Cancelling scales the confirmation to zero and leaves the popup up, after which the pause
    // panel's resume button answers again.
    EXPECT_EQ(confirmation->getScale(), 0);
    EXPECT_EQ(popupUp(), popup);
    ASSERT_TRUE(game().tapSprite("alert_pause_button2.png"));
    EXPECT_EQ(popupUp(), nullptr);
    EXPECT_EQ(Settings().getIntegerForKey("TotalLife"), 3);
    EXPECT_EQ(Settings().getIntegerForKey("MistyLevelNo"), 2);
}

TEST_F(PausePageTest, AConfirmedQuitCostsALifeAndStopsTheStagesSound) {
    struct Case {
        int lives, left;
    };
    // A quit takes one life, 3 to 2, but never goes below zero: 0 stays 0.
    for (auto c : {Case{3, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.lives);
        game().setInt("TotalLife", c.lives);
        TotalLife = c.lives;
        game().setInt("MistyLevelNo", 4);
        paused();
        game().step();
        ASSERT_TRUE(game().tapSprite("alert_pause_button1.png"));
        ASSERT_TRUE(game().tapSprite("alert_life_lost_button.png"));
        EXPECT_FALSE(engine::Director::getInstance()->isPaused());
        EXPECT_EQ(Settings().getIntegerForKey("TotalLife"), c.left);
        EXPECT_EQ(TotalLife, c.left);
        EXPECT_EQ(Settings().getIntegerForKey("MistyLevelNo"), 0);
        EXPECT_EQ(effectCalls("stopEffect"), 1);
        EXPECT_EQ(effectCalls("resumeEffect"), 0);
        game().run(0.4);
        EXPECT_EQ(runningLayerClass(), "LevelSelect");
    }
}

}  // namespace
