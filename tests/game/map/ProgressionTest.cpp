// Which level the map offers after a win at the end of a restaurant, and the gift box that opens
// the next restaurant.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/game/map/MapFixture.h"

namespace maptest {
namespace {

class Progression : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        bonusTaken();
    }
    void stars(int first, int last, int value) {
        for (int g = first; g <= last; ++g)
            game().setInt("LevelStarValue" + std::to_string(g), value);
    }
    void giftsOpen(int count) {
        for (int d = 1; d <= count; ++d)
            game().setBool("isGiftOpen" + std::to_string(d), true);
    }
    // The last stage of a level has just been won.
    LevelSelect* afterWin() {
        isLevelDone = true;
        SubLevelNumber = 3;
        TotalLocalCoin = 0;
        return enterMap();
    }
};

TEST_F(Progression, FinishingRestaurantOneWithItsKeysOpensGiftOne) {
    game().setInt("WhichLevel", 25);
    stars(1, 25, 3);
    game().setInt("KeyValue1", 25);
    LevelSelect* m = afterWin();
    game().run(1.3);
    // The planes scroll to the box before it opens.
    EXPECT_FALSE(savedBool("isGiftOpen1"));
    game().run(1.0);
    EXPECT_FLOAT_EQ(m->BackPlane->getPositionX(), -95);
    EXPECT_FLOAT_EQ(m->MiddlePlane->getPositionX(), -840);
    EXPECT_FLOAT_EQ(m->FrontPlane->getPositionX(), -2330);
    EXPECT_TRUE(savedBool("isGiftOpen1"));
    EXPECT_EQ(savedInt("WhichLevel"), 26);
    EXPECT_EQ(savedInt("LevelValue26"), 1);
    EXPECT_EQ(popup(), nullptr);
    game().run(1.2);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(AlertNo, 1);
    EXPECT_EQ(MainLevelNumber, 2);
    EXPECT_EQ(LevelNumber, 1);
    EXPECT_EQ(Getno, 26);
    EXPECT_EQ(SubLevelNumber, 1);
    for (int g = 26; g <= 50; ++g)
        EXPECT_TRUE(m->LevelButton[g]->isVisible()) << g;
    EXPECT_FALSE(m->LevelButton[51]->isVisible());
    EXPECT_EQ(m->LevelButton[26]->getPictureName(), "selection_button_1.png");
    EXPECT_TRUE(m->LevelNoLabel[26]->isVisible());
    EXPECT_FALSE(m->GiftBox[1]->isVisible());
    EXPECT_TRUE(m->GiftBox[2]->isVisible());
    EXPECT_FALSE(m->GiftBoxLid[1]->isVisible());
    EXPECT_TRUE(m->TouchListener->isEnabled());
}

TEST_F(Progression, GiftFourNeedsThirtyFiveKeys) {
    struct Case {
        int keys;
        bool opens;
    };
    for (const Case c : {Case{34, false}, Case{35, true}}) {
        freshScene();
        game().setInt("WhichLevel", 110);
        giftsOpen(3);
        stars(1, 110, 3);
        game().setInt("KeyValue4", c.keys);
        afterWin();
        game().run(4.0);
        EXPECT_EQ(savedBool("isGiftOpen4"), c.opens) << c.keys;
        EXPECT_EQ(savedInt("WhichLevel"), c.opens ? 111 : 110) << c.keys;
        // Short of keys with every level done: the not-enough-keys page, not a finished stage.
        EXPECT_EQ(AlertNo, c.opens ? 1 : 19) << c.keys;
        if (c.opens) {
            EXPECT_EQ(MainLevelNumber, 5);
            EXPECT_EQ(LevelNumber, 1);
        }
    }
}

TEST_F(Progression, AnUnfinishedRestaurantOffersItsNextLevel) {
    struct Case {
        int lastStars, keys, offered, stage;
    };
    // Last level not finished: that level at its next stage; finished but keys short: the first
    // level with fewer than three stars.
    for (const Case c : {Case{2, 25, 25, 3}, Case{3, 24, 7, 2}}) {
        freshScene();
        game().setInt("WhichLevel", 25);
        stars(1, 24, 3);
        game().setInt("LevelStarValue7", 1);
        game().setInt("LevelStarValue25", c.lastStars);
        game().setInt("LevelValue25", 3);
        game().setInt("LevelValue7", 2);
        game().setInt("KeyValue1", c.keys);
        afterWin();
        game().run(1.3);
        EXPECT_EQ(AlertNo, 1) << c.lastStars;
        EXPECT_EQ(Getno, c.offered) << c.lastStars;
        EXPECT_EQ(MainLevelNumber, 1);
        EXPECT_EQ(LevelNumber, c.offered);
        EXPECT_EQ(SubLevelNumber, c.stage);
        EXPECT_FALSE(savedBool("isGiftOpen1"));
    }
}

TEST_F(Progression, TheLastRestaurantFinishedOpensNothing) {
    game().setInt("WhichLevel", 145);
    giftsOpen(4);
    stars(1, 145, 3);
    LevelSelect* m = afterWin();
    game().run(1.3);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(m->TouchListener->isEnabled());
}

TEST_F(Progression, AStaleUnlockedLevelGetsNoStartPopup) {
    // "WhichLevel" names a level whose stages are all done: no start page for a fourth stage.
    game().setInt("WhichLevel", 9);
    game().setInt("LevelValue9", 4);
    afterWin();
    game().run(1.3);
    EXPECT_EQ(AlertNo, 15);
}

}  // namespace
}  // namespace maptest
