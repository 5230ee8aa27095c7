// The player's taps, drags and the back key on the map.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/director/TransitionScene.h"
#include "engine/scene/Sprite.h"
#include "game/title/MainScreen.h"
#include "tests/game/map/MapFixture.h"

namespace maptest {
namespace {

// Sends taps, drags and the back key to a map that has been entered, then checks the globals they
// set, the popup that opened or the scene that took over. AlertNo tells which popup was asked for,
// while popup() tells whether one is there. SetUp() marks the daily bonus as taken, since its
// popup would otherwise swallow the first tap. Entering the map again builds a new one, which is
// how the loops get rid of the popup from the case before.
class MapInput : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        bonusTaken();
    }

    // Looks at the direct children of the running scene only, so a caller must first run enough
    // frames for the scene change to finish.
    bool mainScreenRuns() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return false;
        for (engine::Node* child : scene->getChildren())
            if (dynamic_cast<MainScreen*>(child)) return true;
        return false;
    }
};

// Levels are numbered 1 to 145 across the map, and the restaurants hold 25, 25, 25, 35 and 35 of
// them. Level 110 is therefore 110 - 75 = 35 in restaurant 4, and 111 is the first of restaurant
// 5. The rows go up in gifts, so gifts left open by an earlier row do no harm.
TEST_F(MapInput, ALevelTapSelectsItsRestaurantAndStage) {
    struct Case {
        int level, gifts, restaurant, local;
    };
    const Case cases[] = {{1, 0, 1, 1},    {25, 0, 1, 25}, {26, 1, 2, 1},
                          {110, 3, 4, 35}, {111, 4, 5, 1}, {145, 4, 5, 35}};
    for (const Case& c : cases) {
        game().setInt("WhichLevel", c.level);
        game().setInt("LevelValue" + std::to_string(c.level), 2);
        for (int d = 1; d <= c.gifts; ++d)
            game().setBool("isGiftOpen" + std::to_string(d), true);
        LevelSelect* m = enterMap();
        tapNode(m->LevelButton[c.level]);
        EXPECT_EQ(AlertNo, 1) << c.level;
        EXPECT_NE(popup(), nullptr) << c.level;
        EXPECT_EQ(Getno, c.level);
        EXPECT_EQ(MainLevelNumber, c.restaurant) << c.level;
        EXPECT_EQ(LevelNumber, c.local) << c.level;
        EXPECT_EQ(SubLevelNumber, 2) << c.level;
    }
}

TEST_F(MapInput, ALockedLevelDoesNothing) {
    LevelSelect* m = enterMap();
    tapNode(m->LevelButton[2]);
    EXPECT_EQ(popup(), nullptr);
    // A locked button gives no click either, so the tap is ignored before any feedback.
    EXPECT_EQ(game().dump("audio").find("button.mp3"), std::string::npos);
}

TEST_F(MapInput, WithoutLivesALevelOpensTheLivesPopup) {
    game().setInt("TotalLife", 0);
    TotalLife = 0;
    // Stage 4 alone would lead to popup 15; getting 4 instead shows that the lives are checked
    // before the stage.
    game().setInt("LevelValue1", 4);
    LevelSelect* m = enterMap();
    tapNode(m->LevelButton[1]);
    EXPECT_EQ(AlertNo, 4);
}

// Values of 0 and below open stage 1, and 4 and above count as finished, which opens popup 15 and
// leaves the stage alone. The two integer limits check that neither end wraps round.
TEST_F(MapInput, AnOddSavedStageStillOpensTheLevel) {
    struct Case {
        int stored;
        int alertNo, stage;  // stage: SubLevelNumber after the tap (9: untouched)
    };
    const Case cases[] = {
        {0, 1, 1}, {-3, 1, 1}, {INT_MIN, 1, 1}, {2, 1, 2}, {4, 15, 9}, {7, 15, 9}, {INT_MAX, 15, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        freshScene();
        bonusTaken();
        game().setInt("WhichLevel", 3);
        game().setInt("LevelValue3", c.stored);
        // Set again for each case, because an earlier one may have written 1 or 2 and 9 has to
        // mean untouched.
        SubLevelNumber = 9;
        LevelSelect* m = enterMap();
        tapNode(m->LevelButton[3]);
        EXPECT_EQ(AlertNo, c.alertNo);
        EXPECT_NE(popup(), nullptr);
        EXPECT_EQ(SubLevelNumber, c.stage);
    }
}

TEST_F(MapInput, AFinishedLevelOpensNoMoreJob) {
    game().setInt("WhichLevel", 3);
    game().setInt("LevelValue3", 4);
    SubLevelNumber = 2;
    LevelSelect* m = enterMap();
    tapNode(m->LevelButton[3]);
    EXPECT_EQ(AlertNo, 15);
    // The level is still selected although it has no stage left; only SubLevelNumber keeps its
    // earlier value.
    EXPECT_EQ(Getno, 3);
    EXPECT_EQ(LevelNumber, 3);
    EXPECT_EQ(SubLevelNumber, 2);
}

TEST_F(MapInput, HeaderAndSideButtonsOpenTheirPopups) {
    struct Case {
        const char* button;
        int lives, alert;
    };
    // The lives button has two popups: 5 when the lives are full and 4 when one is missing.
    const Case cases[] = {
        {"life", 5, 5},  {"life", 4, 4},  {"reward", 5, 6},   {"tasks", 5, 9},
        {"video", 5, 8}, {"shop", 5, 22}, {"booster", 5, 17},
    };
    for (const Case& c : cases) {
        TotalLife = c.lives;
        LevelSelect* m = enterMap();
        const std::string b = c.button;
        engine::Node* node = b == "life"     ? m->LifeButton
                             : b == "reward" ? m->RewardButton
                             : b == "tasks"  ? m->TasksButton
                             : b == "video"  ? m->VideoButton
                             : b == "shop"   ? m->ShopButton
                                             : m->BoosterButton;
        tapNode(node);
        EXPECT_EQ(AlertNo, c.alert) << c.button << " " << c.lives;
        ASSERT_NE(popup(), nullptr) << c.button;
    }
}

TEST_F(MapInput, TheMenuOpensAndClosesAndItsEntriesAct) {
    LevelSelect* m = enterMap();
    tapNode(m->MenuButton);
    // The menu's state can be read from its button's opacity: 254 while open, 255 while closed.
    EXPECT_EQ(m->MenuButton->getOpacity(), 254);
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(m->MenuEntry[k]->isVisible()) << k;
    tapNode(m->MenuEntry[2]);
    EXPECT_EQ(AlertNo, 21);
    // The popup has to go first, since the map ignores taps while one is up and the menu would
    // stay open.
    m->removeChildByTag(999);
    tapNode(m->MenuButton);
    EXPECT_EQ(m->MenuButton->getOpacity(), 255);
    EXPECT_FALSE(m->MenuEntry[1]->isVisible());
}

TEST_F(MapInput, ATapWhileAPopupIsUpDoesNothing) {
    LevelSelect* m = enterMap();
    tapNode(m->TasksButton);
    ASSERT_EQ(AlertNo, 9);
    const engine::Vec2 lastScroll = m->LastScrollPoint;
    game().tap(300, 300);
    tapNode(m->ShopButton);
    EXPECT_EQ(AlertNo, 9);
    // The scroll point must not move either, so the touch did not even begin a drag behind the
    // popup.
    EXPECT_EQ(m->LastScrollPoint, lastScroll);
}

TEST_F(MapInput, OneTapOnOverlappingTargetsOpensOnePopup) {
    // Gift box 1 stands over level 26; with no lives both would answer the same tap.
    game().setInt("WhichLevel", 26);
    game().setInt("TotalLife", 0);
    TotalLife = 0;
    LevelSelect* m = enterMap();
    const engine::Rect box = m->GiftBox[1]->getBoundingBox();
    const engine::Rect button = m->LevelButton[26]->getBoundingBox();
    ASSERT_LT(box.getMinY(), button.getMaxY());
    // The point lies at the box's middle in x and, in y, halfway between the box's lower edge and
    // the button's upper edge, the band where they overlap. Both boxes are in the front plane's
    // coordinates, hence the conversion before the tap.
    const engine::Vec2 inBoth((box.getMinX() + box.getMaxX()) / 2, (box.getMinY() + button.getMaxY()) / 2);
    const engine::Vec2 world = m->FrontPlane->convertToWorldSpace(inBoth);
    game().tap(world.x, world.y);
    // Counted by hand, because getChildByTag() returns a single node and would hide a second
    // popup.
    int popups = 0;
    for (engine::Node* child : m->getChildren())
        if (child->getTag() == 999) ++popups;
    EXPECT_EQ(popups, 1);
    // The gift box wins; the level would have opened popup 4 for want of lives.
    EXPECT_EQ(AlertNo, 19);
}

// A first-run store has 0 of the 25 keys for this box.
TEST_F(MapInput, GiftBoxShortOfKeysOpensTheUnlockPage) {
    LevelSelect* m = enterMap();
    tapNode(m->GiftBox[1]);
    EXPECT_EQ(AlertNo, 19);
}

// The distance of a move does not matter, only its direction: 1 pixel and 399 pixels both shift
// the front plane by 20, the middle by 10 and the back by 5. A purely vertical move shifts
// nothing.
TEST_F(MapInput, EachMoveEventScrollsOneFixedStepUntilTheEnd) {
    LevelSelect* m = enterMap();
    game().touchDown(500, 400);
    game().touchMove(499, 400);
    EXPECT_FLOAT_EQ(m->FrontPlane->getPositionX(), 650 - 20);
    EXPECT_FLOAT_EQ(m->MiddlePlane->getPositionX(), 650 - 10);
    EXPECT_FLOAT_EQ(m->BackPlane->getPositionX(), 650 - 5);
    game().touchMove(100, 400);
    EXPECT_FLOAT_EQ(m->FrontPlane->getPositionX(), 650 - 40);
    game().touchMove(100, 200);
    EXPECT_FLOAT_EQ(m->FrontPlane->getPositionX(), 650 - 40);
    // Nine moves to the right, of which two bring the front plane from 610 back to 650; the other
    // seven are held at that end.
    for (int x = 101; x < 110; ++x)
        game().touchMove(static_cast<float>(x), 400);
    EXPECT_FLOAT_EQ(m->FrontPlane->getPositionX(), 650);
    EXPECT_FLOAT_EQ(m->BackPlane->getPositionX(), 650);
    game().touchUp(110, 400);

    game().setInt("WhichLevel", 145);
    m = enterMap();
    game().touchDown(900, 400);
    // These 49 moves would take the front plane 980 further, but it stops after 13 steps: -16250 -
    // 13 * 20 = -16510. The slower planes stop with it, after the same 13 steps.
    for (int x = 899; x > 850; --x)
        game().touchMove(static_cast<float>(x), 400);
    game().touchUp(850, 400);
    EXPECT_FLOAT_EQ(m->FrontPlane->getPositionX(), -16510);
    EXPECT_FLOAT_EQ(m->MiddlePlane->getPositionX(), -7800 - 13 * 10);
    EXPECT_FLOAT_EQ(m->BackPlane->getPositionX(), -3575 - 13 * 5);
}

TEST_F(MapInput, BackKeyClosesAnOpenPopupAndGoesToTheTitle) {
    LevelSelect* m = enterMap();
    tapNode(m->TasksButton);
    ASSERT_NE(popup(), nullptr);
    isVideoForLife = true;
    isVideoForDiamond = true;
    game().keyBack();
    EXPECT_EQ(AlertNo, 0);
    EXPECT_FALSE(isVideoForLife);
    EXPECT_FALSE(isVideoForDiamond);
    // Checked before more frames run, because the map may be gone once the title has replaced it.
    EXPECT_EQ(m->getChildByTag(999), nullptr);
    game().run(0.6);
    EXPECT_TRUE(mainScreenRuns());
}

TEST_F(MapInput, EachOpenBoardOpensItsKitchenUpgradeScreen) {
    // Indexed by board number, with entry 0 as filler. Board 1 is open from the start; gifts 1 and
    // 2 open boards 2 and 3.
    const char* screens[] = {"", "Burger_Upgrade", "Steak_Upgrade", "Donut_Upgrade"};
    game().setBool("isGiftOpen1", true);
    game().setBool("isGiftOpen2", true);
    for (int board = 1; board <= 3; ++board) {
        SCOPED_TRACE(board);
        LevelSelect* m = enterMap();
        tapNode(m->RestaurantBoard[board]);
        // Gives the scene change time to finish, so that the running scene is the upgrade
        // screen's.
        game().run(0.5);
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        // front() on an empty list is undefined, so the test stops here if the scene has no
        // children.
        ASSERT_FALSE(scene->getChildren().empty());
        EXPECT_STREQ(scene->getChildren().front()->getClassName(), screens[board]);
        EXPECT_TRUE(isUpgrageScreen);
    }
}

TEST_F(MapInput, TheHotdogAndSandwichBoardsOpenTheirKitchenUpgradeScreens) {
    for (int d = 1; d <= 4; ++d)
        game().setBool("isGiftOpen" + std::to_string(d), true);
    // std::pair turns each literal into a const char*, so both entries have one type although the
    // names differ in length.
    for (const auto& [board, screen] : {std::pair{4, "Hotdog_Upgrade"}, std::pair{5, "Sandwich_Upgrade"}}) {
        SCOPED_TRACE(screen);
        LevelSelect* m = enterMap();
        // Confirms that the gifts opened the board, so a failure after the tap concerns the screen
        // and not the setup.
        ASSERT_EQ(m->RestaurantBoard[board]->getName(), "UpgradeOpen");
        tapNode(m->RestaurantBoard[board]);
        game().run(0.5);
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_FALSE(scene->getChildren().empty());
        EXPECT_STREQ(scene->getChildren().front()->getClassName(), screen);
    }
}

}  // namespace
}  // namespace maptest
