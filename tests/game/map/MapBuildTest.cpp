// What the map shows when it is entered: planes, boards, buttons and gift boxes from the saved
// progress.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/game/map/MapFixture.h"

namespace maptest {
namespace {

// Writes progress keys into a fresh store, enters the map through the fixture and compares the
// nodes it built with what that progress should show. Keys have to be set before enterMap(),
// because the checks look at a map built from the store as it stood on entry. Tests that call
// bonusTaken() first keep the daily bonus popup away; the ones about the bonus leave it due or set
// its date keys themselves. Loops over cases share one store, so a key keeps its value until a
// later case writes it.
class MapBuild : public MapTest {};

TEST_F(MapBuild, FirstVisitShowsRestaurantOneAndOpensTheDailyBonus) {
    LevelSelect* m = enterMap();
    ASSERT_NE(m, nullptr);
    // Buttons show for the whole first restaurant, levels 1 to 25, but only level 1, the one open
    // level, carries its number.
    for (int g = 1; g <= 145; ++g) {
        EXPECT_EQ(m->LevelButton[g]->isVisible(), g <= 25) << g;
        EXPECT_EQ(m->LevelNoLabel[g]->isVisible(), g == 1) << g;
        EXPECT_FALSE(m->LevelStar[g]->isVisible()) << g;
    }
    EXPECT_EQ(m->LevelButton[1]->getPictureName(), "selection_button_1.png");
    EXPECT_EQ(m->LevelButton[2]->getPictureName(), "selection_button_2.png");
    EXPECT_EQ(m->LevelNoLabel[7]->getString(), "7");

    EXPECT_EQ(m->RestaurantBoard[1]->getName(), "UpgradeOpen");
    EXPECT_EQ(m->RestaurantBoard[1]->getPictureName(), "selection_board_1_2.png");
    EXPECT_TRUE(m->BoardLight[1]->isVisible());
    EXPECT_EQ(m->BoardLight[1]->getNumberOfRunningActions(), 1u);
    // Indexed like BoardKeyLabel, one below the board it belongs to: board 2 uses entry 1 and
    // board 5 entry 4, the one that needs 35 keys. Entry 0 is filler.
    const char* counters[] = {"", "0/25", "0/25", "0/25", "0/35"};
    for (int n = 2; n <= 5; ++n) {
        EXPECT_EQ(m->RestaurantBoard[n]->getName(), "") << n;
        EXPECT_EQ(m->RestaurantBoard[n]->getPictureName(), "selection_board_2_1.png") << n;
        EXPECT_EQ(m->BoardKeyLabel[n - 1]->getString(), counters[n - 1]) << n;
        EXPECT_TRUE(m->BoardKeyLabel[n - 1]->isVisible()) << n;
    }
    for (int d = 1; d <= 4; ++d)
        EXPECT_EQ(m->GiftBox[d]->isVisible(), d == 1) << d;
    EXPECT_EQ(m->GiftBox[1]->getPosition(), engine::Vec2(3483, 329 + 50));
    EXPECT_EQ(m->GiftBoxLabel[1]->getString(), "0/25");

    EXPECT_EQ(m->LifeLabel->getString(), "5/");
    EXPECT_EQ(m->LifeMaxLabel->getString(), "5");
    EXPECT_EQ(m->DiamondLabel->getString(), "50");
    for (int k = 1; k <= 4; ++k)
        EXPECT_FALSE(m->MenuEntry[k]->isVisible()) << k;

    // The daily bonus comes first, before anything else of the poll.
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(AlertNo, 18);
    EXPECT_EQ(popup()->getLocalZOrder(), 105);
    EXPECT_EQ(savedInt("StoreDate"), 1);
    EXPECT_TRUE(savedBool("isToadayBonus"));
}

TEST_F(MapBuild, EveryEntryAsksForAnInterstitialAndClearsThePlayFlags) {
    bonusTaken();
    isLevelFail = true;
    isFindNewJob = true;
    enterMap();
    enterMap();
    EXPECT_FALSE(isLevelFail);
    EXPECT_FALSE(isFindNewJob);
    const std::string calls = game().dump("calls");
    size_t count = 0;
    // Each search resumes one character past the last hit, so a call is counted once and two
    // entries give exactly 2.
    for (size_t at = calls.find("loadAdmob"); at != std::string::npos; at = calls.find("loadAdmob", at + 1))
        ++count;
    EXPECT_EQ(count, 2u);
}

// Counted from 650, the planes shift in the ratio 1:2:4. Level 7 gives 650 - 255 = 395, 650 - 510
// = 140 and 650 - 1020 = -370. The rows sit on both sides of a change of start (6 and 7, 30 and
// 31, 138 and 139), and 139 to 145 share the last one.
TEST_F(MapBuild, TheHighestOpenLevelPicksTheStartOfThePlanes) {
    struct Case {
        int whichLevel;
        float back, middle, front;
    };
    const Case cases[] = {
        {0, 650, 650, 650},          {6, 650, 650, 650},          {7, 395, 140, -370},
        {30, -110, -870, -2390},     {31, -370, -1390, -3430},    {138, -3310, -7270, -15190},
        {139, -3575, -7800, -16250}, {145, -3575, -7800, -16250},
    };
    bonusTaken();
    for (const Case& c : cases) {
        game().setInt("WhichLevel", c.whichLevel);
        LevelSelect* m = enterMap();
        EXPECT_FLOAT_EQ(m->BackPlane->getPositionX(), c.back) << c.whichLevel;
        EXPECT_FLOAT_EQ(m->MiddlePlane->getPositionX(), c.middle) << c.whichLevel;
        EXPECT_FLOAT_EQ(m->FrontPlane->getPositionX(), c.front) << c.whichLevel;
        EXPECT_FLOAT_EQ(m->FrontPlane->getPositionY(), 384) << c.whichLevel;
    }
}

// Buttons follow the gifts and numbers follow WhichLevel: with gift 1 open and level 30 reached,
// buttons run to 50 and numbers stop at 30.
TEST_F(MapBuild, AnOpenGiftRevealsItsRestaurant) {
    bonusTaken();
    game().setInt("WhichLevel", 30);
    game().setBool("isGiftOpen1", true);
    game().setInt("LevelStarValue2", 2);
    game().setInt("LevelStarValue3", 7);
    // With these nine counts at 1, board 2 is expected with the picture selection_board_1_1.png
    // and no light, unlike board 1 on a first visit.
    for (int t = 12; t <= 20; ++t)
        game().setInt("TaskClaimCount" + std::to_string(t), 1);
    LevelSelect* m = enterMap();
    for (int g = 1; g <= 145; ++g) {
        EXPECT_EQ(m->LevelButton[g]->isVisible(), g <= 50) << g;
        EXPECT_EQ(m->LevelNoLabel[g]->isVisible(), g <= 30) << g;
    }
    EXPECT_EQ(m->LevelStar[2]->getPictureName(), "selection_button_star_2.png");
    EXPECT_TRUE(m->LevelStar[2]->isVisible());
    // The saved value is 7, yet the picture stops at three stars.
    EXPECT_EQ(m->LevelStar[3]->getPictureName(), "selection_button_star_3.png");
    EXPECT_EQ(m->RestaurantBoard[2]->getName(), "UpgradeOpen");
    EXPECT_EQ(m->RestaurantBoard[2]->getPictureName(), "selection_board_1_1.png");
    EXPECT_FALSE(m->BoardLight[2]->isVisible());
    EXPECT_FALSE(m->BoardKeyLabel[1]->isVisible());
    EXPECT_EQ(m->RestaurantBoard[3]->getName(), "");
    // Only the box of the first unopened gift shows, so opening gift 1 brings up box 2.
    for (int d = 1; d <= 4; ++d)
        EXPECT_EQ(m->GiftBox[d]->isVisible(), d == 2) << d;
    EXPECT_EQ(m->GiftBox[2]->getPosition(), engine::Vec2(6467, 274 + 50));
}

// Four gifts cover five restaurants because the first needs none. WhichLevel is not raised here,
// so the buttons show by the gifts alone.
TEST_F(MapBuild, AllGiftsOpenShowEveryLevelAndNoBox) {
    bonusTaken();
    for (int d = 1; d <= 4; ++d)
        game().setBool("isGiftOpen" + std::to_string(d), true);
    LevelSelect* m = enterMap();
    for (int g = 1; g <= 145; ++g)
        EXPECT_TRUE(m->LevelButton[g]->isVisible()) << g;
    for (int d = 1; d <= 4; ++d) {
        EXPECT_FALSE(m->GiftBox[d]->isVisible()) << d;
        EXPECT_FALSE(m->BoardKeyLabel[d]->isVisible()) << d;
    }
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(m->RestaurantBoard[n]->getName(), "UpgradeOpen") << n;
}

TEST_F(MapBuild, ANewDayMakesTheDailyBonusDueAgain) {
    // The flag already says the bonus was taken, so only the stored date can make it due.
    game().setBool("isToadayBonus", true);
    game().setInt("StoreDate", 31);
    enterMap();
    EXPECT_EQ(AlertNo, 18);
    EXPECT_EQ(savedInt("StoreDate"), 1);
}

// Due means that today is later than the stored date as a whole, year and month included. A match
// or a mismatch of the day number alone decides nothing.
TEST_F(MapBuild, TheDailyBonusFallsDueOnALaterDateNotOnAnotherDayOfTheMonth) {
    struct Date {
        int year, month, day;
    };
    struct Case {
        Date opened, today;
        bool due;
    };
    const Case cases[] = {
        {{2026, 3, 10}, {2026, 3, 11}, true},
        {{2026, 3, 10}, {2026, 4, 10}, true},  // a month later on the same day
        {{2026, 3, 10}, {2026, 3, 10}, false},
        {{2025, 12, 31}, {2026, 1, 31}, true},  // across the year
        {{2026, 3, 11}, {2026, 3, 10}, false},  // the clock moved back a day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.opened.day << "." << c.opened.month << " -> " << c.today.day
                                        << "." << c.today.month);
        freshScene();
        game().clockSet(Noon(c.today.year, c.today.month, c.today.day));
        game().setBool("isToadayBonus", true);
        game().setInt("StoreDate", c.opened.day);
        // The store counts months from 0 and years from 1900, as struct tm does: 10 March 2026 is
        // kept as 10, 2 and 126.
        game().setInt("StoreMonth", c.opened.month - 1);
        game().setInt("Storeyear", c.opened.year - 1900);
        enterMap();
        // AlertNo lives outside the map and could still hold 18 from an earlier popup, so a popup
        // must be present too.
        EXPECT_EQ(AlertNo == 18 && popup() != nullptr, c.due);
        // Opening the bonus moves the stored date to today. When it is not due the date stays,
        // even if it lies ahead of the clock.
        const Date kept = c.due ? c.today : c.opened;
        EXPECT_EQ(savedInt("StoreDate"), kept.day);
        EXPECT_EQ(savedInt("StoreMonth"), kept.month - 1);
        EXPECT_EQ(savedInt("Storeyear"), kept.year - 1900);
        EXPECT_TRUE(savedBool("isToadayBonus"));
    }

    // nothing was lost while the clock stood a day back: the day after the last opening is due
    freshScene();
    // The last case leaves 11 March stored, so 12 March is one day later.
    game().clockSet(Noon(2026, 3, 12));
    enterMap();
    EXPECT_EQ(AlertNo, 18);
    EXPECT_EQ(savedInt("StoreDate"), 12);
}

// Only the writing of the picture is checked; its look is for a person to judge. MAP_SCREENSHOT
// chooses the path, and without it the picture goes into the test's data folder.
TEST_F(MapBuild, LooksLikeAMap) {
    bonusTaken();
    game().setInt("WhichLevel", 25);
    game().setInt("LevelStarValue24", 3);
    game().setInt("KeyValue1", 12);
    enterMap();
    game().run(0.5);
    const char* out = std::getenv("MAP_SCREENSHOT");
    EXPECT_TRUE(game().screenshot(out ? out : data.path() + "/map.png"));
}

}  // namespace
}  // namespace maptest
