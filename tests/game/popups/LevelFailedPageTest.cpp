// The level-failed page: the life it takes, the frozen restaurant behind it, retry and upgrades.

#include <gtest/gtest.h>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Skeleton.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "tests/game/popups/LevelFlowTest.h"

namespace {

// Checks what a lost stage costs and where its page leads. lost() stores the lives, selects the
// stage, opens the page and runs 0.7 s, past the moment at which the page pauses the director.
// That pause is shared state: a test that opens the page again has to resume first or leave
// through a button, and TearDown() resumes for the rest.
class LevelFailedPageTest : public LevelFlowTest {
protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        bonusTakenToday();
    }

    // The page over the lost stage 2 of Burger level 2, popped in and holding the director.
    AllAlert* lost(int lives, int restaurant = 1) {
        game().setInt("TotalLife", lives);
        // The lives are kept twice, as a saved setting and as a global, and both must start equal
        // because the page lowers both.
        TotalLife = lives;
        select(restaurant, 2, 2, 2);
        AllAlert* popup = open(3);
        game().run(0.7);
        return popup;
    }

    void TearDown() override {
        // The director outlives the test, so a pause left on would reach the base class's teardown
        // and the next test.
        engine::Director::getInstance()->resume();
        LevelFlowTest::TearDown();
    }
};

TEST_F(LevelFailedPageTest, TakesOneLifeAndRestartsTheMysteryCountAndTheBooster) {
    struct Case {
        int lives, left;
    };
    // The last case shows the lower limit: with no life left the count stays at 0 and does not
    // become -1.
    for (auto c : {Case{3, 2}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.lives);
        game().setInt("MistyLevelNo", 4);
        game().setInt("WhichBooster", 2);
        isDoubleCoinBoosterActive = true;
        AllAlert* popup = lost(c.lives);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Settings().getIntegerForKey("TotalLife"), c.left);
        EXPECT_EQ(TotalLife, c.left);
        EXPECT_EQ(Settings().getIntegerForKey("MistyLevelNo"), 0);
        EXPECT_EQ(Settings().getIntegerForKey("WhichBooster"), 0);
        EXPECT_FALSE(isDoubleCoinBoosterActive);
        EXPECT_NE(popup->FailBoard.GoalIcon, nullptr);
        ASSERT_NE(popup->ChefAnimation, nullptr);
        EXPECT_EQ(popup->ChefAnimation->getPosition(), engine::Vec2(326, 205));
        EXPECT_EQ(findPicture(popup->Panel, "alert_failed_button1.png")->getPosition(),
                  engine::Vec2(339, 76));
        EXPECT_EQ(findPicture(popup->Panel, "alert_failed_button2.png")->getPosition(),
                  engine::Vec2(132, 76));
        engine::Director::getInstance()->resume();
    }
}

TEST_F(LevelFailedPageTest, TheStageBehindFreezesOnceThePageHasPoppedIn) {
    // The test builds the scene itself because it needs something moving behind the page. The
    // sprite covers 100 in 10 s, so in the one second after the pause it would move by 10 if the
    // stage were not frozen.
    engine::Scene* scene = freshScene();
    auto* customer = engine::Sprite::create("black_screen.png");
    scene->addChild(customer);
    customer->runAction(engine::MoveBy::create(10, engine::Vec2(100, 0)));
    select(1, 2, 2, 2);
    AlertNo = 3;
    scene->addChild(AllAlert::create(), AlertZOrder, AlertTag);
    game().run(0.5);
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    game().run(0.2);
    ASSERT_TRUE(engine::Director::getInstance()->isPaused());
    const float x = customer->getPositionX();
    game().run(1.0);
    EXPECT_EQ(customer->getPositionX(), x);
}

TEST_F(LevelFailedPageTest, RetryWithoutALifeLeadsToTheLivesPageOnTheMap) {
    // Opening the page takes the only life, so the retry button finds none.
    lost(1);
    ASSERT_EQ(TotalLife, 0);
    const int sounds = soundsPlayed("button.mp3");
    ASSERT_TRUE(game().tapSprite("alert_failed_button1.png"));
    // The retry leaves this flag behind, and the level map then shows page 4. No button sound is
    // played on this way.
    EXPECT_TRUE(isOpenLifeAlert);
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_EQ(soundsPlayed("button.mp3"), sounds);
    game().run(0.5);
    EXPECT_EQ(runningLayerClass(), "LevelSelect");
    EXPECT_EQ(AlertNo, 4);
}

TEST_F(LevelFailedPageTest, UpgradeOpensTheKitchenScreenOfTheStagesRestaurantAndLetsTheDirectorRun) {
    // Restaurants count from 1, so the first entry is a filler.
    const char* screens[] = {"", "Burger_Upgrade", "Steak_Upgrade", "Donut_Upgrade"};
    for (int restaurant = 1; restaurant <= 3; ++restaurant) {
        SCOPED_TRACE(restaurant);
        lost(3, restaurant);
        ASSERT_TRUE(game().tapSprite("alert_failed_button2.png"));
        game().run(0.5);
        // The page left the director paused, and the kitchen screen could not run if the button
        // did not resume it.
        EXPECT_FALSE(engine::Director::getInstance()->isPaused());
        EXPECT_EQ(runningLayerClass(), screens[restaurant]);
    }
}

}  // namespace
