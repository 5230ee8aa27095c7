// The Burger upgrade screen as it is built: the cards' numbers and prices, the locks and their
// one-time slides, the top levels, the badges, and what odd stored levels become.

#include <string>

#include "engine/actions/ActionInterval.h"
#include "tests/game/upgrades/UpgradeFixture.h"
#include "tests/support/KitchenLevels.h"

namespace upgradetest {
namespace {

using BurgerUpgradeBuild = UpgradeTest;

// The table covers items 1 to 6, and the nullptr pairs mark cards without a time. Items 7 to 9 are
// still locked on a first run, so they are checked through their titles, positions and cloches.
TEST_F(BurgerUpgradeBuild, FirstRunCardsReadTheirLevelsTimesAndPrices) {
    Burger_Upgrade* s = enter();
    ASSERT_NE(s, nullptr);
    // clang-format off
    const CardText cases[] = {
        {1, "Burger Plate", "2",  "3",  "2000", nullptr, nullptr},
        {2, "Patty Fryer",  "2",  "3",  "1500", "5",     "4"},
        {3, "Juice Mixer",  "1",  "2",  "1500", "5",     "4"},
        {4, "Burger Bun",   "6",  "8",  "2500", nullptr, nullptr},
        {5, "Beef Patty",   "6",  "8",  "3500", nullptr, nullptr},
        {6, "Juice Glass",  "12", "14", "3000", nullptr, nullptr},
    };
    // clang-format on
    for (const CardText& c : cases)
        expectCard(s, c);
    // Items are numbered from 1 and slot 0 of the arrays is not read. On a buy button, tag 9 goes
    // with the grey picture and tag 10 with the normal one; a card at scale 0 is closed.
    for (int i = 1; i <= 9; ++i) {
        // an empty wallet greys every step
        EXPECT_EQ(s->BuyButton[i]->getTag(), 9) << i;
        EXPECT_EQ(s->BuyButton[i]->getPictureName(), "alert_upgrade_button1.png") << i;
        EXPECT_FALSE(s->RecommendedBadge[i]->isVisible()) << i;
        EXPECT_EQ(s->UpgradeCard[i]->getScale(), 0) << i;
    }
    // The blank first entry keeps each title at its item's own number.
    const std::string titles[] = {"",           "Burger Plate", "Patty Fryer", "Juice Mixer", "Burger Bun",
                                  "Beef Patty", "Juice Glass",  "Tomato",      "Lettuce",     "Cheese"};
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(text(s->CardTitle[i]), titles[i]);
        EXPECT_EQ(text(s->DoneTitle[i]), titles[i]);
    }
    // tomato, lettuce and cheese wait off the board under their cloches
    const float lockedX[] = {0, 0, 0, 0, 0, 0, 0, 2120, 5000, 7720};
    // A locked item is parked at ten times its open x: 212 becomes 2120, 500 becomes 5000 and 772
    // becomes 7720. Cloches have their own numbering, item minus 6, so item 7 waits under cloche
    // 1.
    for (int i = 7; i <= 9; ++i) {
        // On an item picture tag 10 marks a locked item, and also one at its top level; it does
        // not mean what the same number means on a buy button.
        EXPECT_EQ(s->ItemPicture[i]->getTag(), 10) << i;
        EXPECT_EQ(s->ItemPicture[i]->getPositionX(), lockedX[i]) << i;
        EXPECT_TRUE(s->ItemCloche[i - 6]->isVisible()) << i;
    }
    EXPECT_EQ(saved().getIntegerForKey("Burger_UnlockItem1"), 0);
    EXPECT_TRUE(isUpgrageScreen);
}

// The price is compared inclusively: 2000 coins pay for the plate's 2000, while 1999 do not. The
// fryer's button is the control that must not change.
TEST_F(BurgerUpgradeBuild, APriceEqualToTheWalletKeepsItsButtonAndOneCoinShortGreysIt) {
    for (int coins : {2000, 1999}) {
        SCOPED_TRACE(coins);
        setCoins(coins);
        Burger_Upgrade* s = enter();
        EXPECT_EQ(s->BuyButton[1]->getTag(), coins == 2000 ? 10 : 9);
        EXPECT_EQ(s->BuyButton[1]->getPictureName(),
                  coins == 2000 ? "alert_upgrade_button.png" : "alert_upgrade_button1.png");
        // the fryer's 1500 is paid either way
        EXPECT_EQ(s->BuyButton[2]->getTag(), 10);
    }
}

TEST_F(BurgerUpgradeBuild, SecondStepsReadTheirNextLevels) {
    // The fryer starts at level 2, the mixer and the bun at level 1, so 3, 2 and 2 put each of
    // them one step above its start.
    testsupport::BuyKitchenLevel("Burger_NoOfFrayer", 3);
    testsupport::BuyKitchenLevel("Burger_JuiceMachineValue", 2);
    testsupport::BuyKitchenLevel("Burger_BurgerNo", 2);
    Burger_Upgrade* s = enter();
    EXPECT_EQ(text(s->NowLabel[2]), "3");
    EXPECT_EQ(text(s->NextLabel[2]), "4");
    EXPECT_EQ(text(s->NowTimeLabel[2]), "4");
    EXPECT_EQ(text(s->NextTimeLabel[2]), "3");
    EXPECT_EQ(s->ItemPrice[2], 3000);
    EXPECT_EQ(text(s->NowLabel[3]), "2");
    EXPECT_EQ(text(s->NextTimeLabel[3]), "3");
    EXPECT_EQ(s->ItemPrice[3], 3000);
    EXPECT_EQ(text(s->NowLabel[4]), "8");
    EXPECT_EQ(text(s->NextLabel[4]), "10");
    EXPECT_EQ(s->ItemPrice[4], 4000);
    // The last number in the picture name is the step, not the stored level: fryer level 3 and bun
    // level 2 both show step 2.
    EXPECT_EQ(s->ItemPicture[2]->getPictureName(), "upgrade_burger2_2.png");
    EXPECT_EQ(s->ItemPicture[4]->getPictureName(), "upgrade_burger4_2.png");
}

TEST_F(BurgerUpgradeBuild, ItemsAtTheirTopLevelShowTheDoneCardValues) {
    // Level 11 opens the last of the three cloches, so the picture tag 10 checked below comes from
    // the top level and not from a lock.
    game().setInt("WhichLevel", 11);
    const char* keys[] = {"Burger_NoOfPlate",   "Burger_NoOfFrayer",   "Burger_JuiceMachineValue",
                          "Burger_BurgerNo",    "Burger_TikkiValue",   "Burger_NoOfGlassUpgade",
                          "Burger_TomatoValue", "Burger_LettuceValue", "Burger_CheeseValue"};
    // Plate and fryer run from 2 to 4 and the other items from 1 to 3, which gives every item
    // three steps and explains the shared suffix _3 below.
    const int tops[] = {4, 4, 3, 3, 3, 3, 3, 3, 3};
    for (int i = 0; i < 9; ++i)
        testsupport::BuyKitchenLevel(keys[i], tops[i]);
    Burger_Upgrade* s = enter();
    const char* values[] = {"", "4", "4", "3", "10", "10", "16", "12", "14", "16"};
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s->ItemPicture[i]->getPictureName(), "upgrade_burger" + std::to_string(i) + "_3.png");
        EXPECT_EQ(s->ItemPicture[i]->getTag(), 10);
        // With no further level to buy, the price falls to 0.
        EXPECT_EQ(s->ItemPrice[i], 0);
        EXPECT_EQ(text(s->MaxValueLabel[i]), values[i]);
        // For items 1 to 3 this progress is past the badge threshold, so there it is the top level
        // that hides the badge.
        EXPECT_FALSE(s->RecommendedBadge[i]->isVisible());
    }
    EXPECT_EQ(text(s->MaxTimeLabel[2]), "3");
    EXPECT_EQ(text(s->MaxTimeLabel[3]), "3");
}

TEST_F(BurgerUpgradeBuild, StoredLevelsOutsideAnItemsRangeCountAsItsNearestLevel) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    game().setInt("Burger_NoOfPlate", -2147483647 - 1);
    game().setInt("Burger_NoOfFrayer", 9);
    game().setInt("Burger_CheeseValue", 2147483647);
    game().setInt("Burger_BurgerNo", 0);
    Burger_Upgrade* s = enter();
    // The lower bound is the item's own first level: the plate rises to 2, while the bun's stored
    // 0 rises to 1. Above the range, the fryer's 9 drops to 4 and the cheese's largest int to 3.
    EXPECT_EQ(s->ItemLevel[1], 2);
    EXPECT_EQ(text(s->NowLabel[1]), "2");
    EXPECT_EQ(s->ItemPrice[1], 2000);
    EXPECT_EQ(s->ItemLevel[2], 4);
    EXPECT_EQ(s->ItemPicture[2]->getTag(), 10);
    EXPECT_EQ(s->ItemPrice[2], 0);
    EXPECT_EQ(s->ItemLevel[9], 3);
    EXPECT_EQ(s->ItemLevel[4], 1);
    EXPECT_EQ(text(s->NowLabel[4]), "6");
    EXPECT_EQ(s->ItemPicture[4]->getPictureName(), "upgrade_burger4_1.png");
}

// The plate's threshold moves with its level: at level 2 progress 4 is enough, at level 3 progress
// 14 is not but 16 is, and at level 4 no progress brings a badge. The fryer shows the strict
// comparison, hidden at 3 and shown at 4.
TEST_F(BurgerUpgradeBuild, BadgesShowOnlyWhereTheLevelReachedIsStrictlyAboveTheThreshold) {
    struct Case {
        int whichLevel, plateLevel;
        bool badges[10];
    };
    // clang-format off
    const Case cases[] = {
        {1,  2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {3,  2, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
        {4,  2, {0, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
        {16, 3, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {14, 3, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {30, 4, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.whichLevel);
        game().setInt("WhichLevel", c.whichLevel);
        // Only the plate's level changes between rows; the other items keep theirs, so their
        // badges depend on progress alone.
        testsupport::BuyKitchenLevel("Burger_NoOfPlate", c.plateLevel);
        Burger_Upgrade* s = enter();
        for (int i = 1; i <= 9; ++i)
            EXPECT_EQ(s->RecommendedBadge[i]->isVisible(), c.badges[i]) << i;
    }
}

TEST_F(BurgerUpgradeBuild, TheFourthLevelReachedBadgesThePlateTheFryerAndTheJuiceMixer) {
    game().setInt("WhichLevel", 4);
    Burger_Upgrade* s = enter();
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(s->RecommendedBadge[i]->isVisible(), i <= 3) << s->CardTitle[i]->getString();
        // the badge rocks and runs its frames from the build on, shown or not
        EXPECT_EQ(s->RecommendedBadge[i]->getNumberOfRunningActions(), 2u) << i;
        // The badge is a child of the item picture, so it travels with it, and the position
        // checked after the loop is relative to that picture.
        EXPECT_EQ(s->RecommendedBadge[i]->getParent(), s->ItemPicture[i]) << i;
    }
    EXPECT_EQ(s->RecommendedBadge[1]->getPosition(), engine::Vec2(102, 158));
}

// Each row visits the screen three times: one level short, at the threshold, and again at the
// threshold. The threshold is inclusive here, so item 7 is locked at 2 and opens at 3. Progress
// rises from row to row, so later items are still unopened when their turn comes.
TEST_F(BurgerUpgradeBuild, AnItemUnlocksWithItsSlideOnceAndWithoutItAfterwards) {
    struct Case {
        int whichLevel, item, cloche;
        const char* key;
        float x, y;
    };
    const Case cases[] = {
        {3, 7, 1, "Burger_UnlockItem1", 212, 185},
        {7, 8, 2, "Burger_UnlockItem2", 500, 191},
        {11, 9, 3, "Burger_UnlockItem3", 772, 189},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        game().setInt("WhichLevel", c.whichLevel - 1);
        Burger_Upgrade* s = enter();
        expectLocked(s, c.item, c.cloche, {c.x * 10, c.y}, c.key);

        game().setInt("WhichLevel", c.whichLevel);
        // Zero seconds are run after the build, so the slide is still in progress when it is
        // inspected.
        s = enter(0);
        expectFirstOpening(s, c.item, c.cloche, {c.x, c.y}, c.key);

        s = enter(0);
        EXPECT_TRUE(s->ItemPicture[c.item]->isVisible());
        EXPECT_FALSE(s->ItemCloche[c.cloche]->isVisible());
        // The flag stored by the previous visit turns the slide off: the cloche is hidden at once
        // with no action on it.
        EXPECT_EQ(s->ItemCloche[c.cloche]->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(BurgerUpgradeBuild, JumpingPastSeveralThresholdsSlidesThemTogether) {
    game().setInt("WhichLevel", 12);
    Burger_Upgrade* s = enter(0);
    for (int k = 1; k <= 3; ++k) {
        // The flags are already 1 although no time has passed, so they are written during the
        // build and not when a slide ends.
        EXPECT_EQ(saved().getIntegerForKey("Burger_UnlockItem" + std::to_string(k)), 1);
        EXPECT_EQ(s->ItemCloche[k]->getNumberOfRunningActions(), 1u) << k;
    }
}

TEST_F(BurgerUpgradeBuild, EveryPictureOfTheScreenHasAStandIn) {
    game().setInt("WhichLevel", 12);
    testsupport::BuyKitchenLevel("Burger_NoOfPlate", 4);
    // The two bun levels bring up different pictures of the same card, and the plate at its top
    // level adds a done card. Pictures are gathered over both visits before the single check at
    // the end.
    for (int level : {1, 2}) {
        testsupport::BuyKitchenLevel("Burger_BurgerNo", level);
        enter(1.5);  // the badges run through their frames
    }
    EXPECT_EQ(unmatchedPictures(), "") << "no stand-in row for these";
}

}  // namespace
}  // namespace upgradetest
