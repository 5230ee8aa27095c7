// The Donut upgrade screen: its cards and prices, the sprinkles held at level 1 from a stored 0, its
// four cloches opened creams first, the first-visit gate on local level 3, its badges, and what a
// purchase leaves in the keys the Donut restaurant reads when its next stage starts (the restaurant
// itself is not in the game yet, so the keys are the check).

#include <string>

#include "game/app/FirstRunDefaults.h"
#include "game/upgrades/Donut_Upgrade.h"
#include "tests/game/upgrades/UpgradeFixture.h"
#include "tests/support/KitchenLevels.h"

namespace upgradetest {
namespace {

// Binds the shared fixture to the Donut screen. Tests pass 0 seconds to catch a slide still
// running, and 1.5 when they are about to tap.
class DonutUpgrade : public UpgradeTest {
protected:
    Donut_Upgrade* donut(double seconds = 0.6) { return enter<Donut_Upgrade>(seconds); }
};

TEST_F(DonutUpgrade, CardsReadTheirLevelsTimesAndPrices) {
    // The last cloche lifts above 64, so 66 leaves no item locked and every row reads an open
    // card.
    game().setInt("WhichLevel", 66);  // every cloche lifted
    Donut_Upgrade* s = donut();
    ASSERT_NE(s, nullptr);
    // clang-format off
    const CardText cases[] = {
        {1, "Donut Plate",      "2",  "3",  "3700", nullptr, nullptr},
        {2, "Donut Fryer",      "2",  "3",  "4200", "5",     "4"},
        {3, "Juice Machine",    "1",  "2",  "3700", "5",     "4"},
        {4, "Donut",            "8",  "10", "4700", nullptr, nullptr},
        {5, "Juice Glass",      "16", "20", "3700", nullptr, nullptr},
        {6, "Sprinkles",        "12", "14", "6700", nullptr, nullptr},
        {7, "Chocolate Cream",  "10", "12", "3700", nullptr, nullptr},
        {8, "Strawberry Cream", "12", "14", "4700", nullptr, nullptr},
        {9, "Grape Cream",      "14", "16", "5700", nullptr, nullptr},
    };
    // clang-format on
    for (const CardText& c : cases) {
        expectCard(s, c);
        // The suffix _1 holds for all nine items, including the plate and the fryer, whose first
        // level is 2, and the sprinkles, whose stored value is 0.
        EXPECT_EQ(s->ItemPicture[c.item]->getPictureName(),
                  "upgrade_donut" + std::to_string(c.item) + "_1.png");
    }
    // the juice glass's done card alone keeps a trailing blank
    EXPECT_EQ(text(s->DoneTitle[5]), "Juice Glass ");
    EXPECT_EQ(text(s->DoneTitle[4]), "Donut");
    // a stored 0 is shown as level 1; the key stays 0 until the restaurant or a purchase writes it
    EXPECT_EQ(s->ItemLevel[6], 1);
    EXPECT_EQ(saved().getIntegerForKey("Donut_SprinkleBoxValue"), 0);
    // This is the note's text before any tap; tapping cloche 3 changes it to "Level 7".
    EXPECT_EQ(text(s->LockNoteLabel), "Level 3");
}

TEST_F(DonutUpgrade, OnTheFirstRunTheSprinklesWaitUnderTheirClocheAtLevelOne) {
    Donut_Upgrade* s = donut();
    // A locked item is parked along y on this screen: 3840 is ten times the open 384, while x
    // stays at 772. The cloche itself stays on the board.
    EXPECT_EQ(s->ItemPicture[6]->getPosition(), engine::Vec2(772, 3840));
    EXPECT_EQ(s->ItemPicture[6]->getTag(), 10);
    EXPECT_EQ(s->ItemPicture[6]->getPictureName(), "upgrade_donut6_1.png");
    EXPECT_TRUE(s->ItemCloche[1]->isVisible());
    EXPECT_EQ(s->ItemCloche[1]->getPosition(), engine::Vec2(772, 419));
    EXPECT_EQ(text(s->NowLabel[6]), "12");
    EXPECT_EQ(text(s->NextLabel[6]), "14");
    EXPECT_EQ(s->ItemPrice[6], 6700);
    for (int i = 1; i <= 9; ++i)
        EXPECT_FALSE(s->RecommendedBadge[i]->isVisible()) << i;
}

// Flags are numbered in opening order, but cloches are not: items 7, 8 and 9 use cloches 2, 3 and
// 4, and the sprinkles, opened last, use cloche 1.
TEST_F(DonutUpgrade, EachClocheLiftsOnceCreamsFirstAndAProgressResetLeavesItsFlag) {
    struct Case {
        int threshold, item, cloche;
        const char* key;
        float x, y;
    };
    const Case cases[] = {
        {52, 7, 2, "Donut_UnlockItem1", 210, 188},
        {56, 8, 3, "Donut_UnlockItem2", 495, 191},
        {60, 9, 4, "Donut_UnlockItem3", 771, 191},
        {64, 6, 1, "Donut_UnlockItem4", 772, 384},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Unlike on the Burger screen, the row's threshold is itself still locked: cream 7 stays
        // under its cloche at 52 and opens at 53.
        game().setInt("WhichLevel", c.threshold);
        Donut_Upgrade* s = donut();
        expectLocked(s, c.item, c.cloche, {c.x, c.y * 10}, c.key);

        game().setInt("WhichLevel", c.threshold + 1);
        s = donut(0);
        expectFirstOpening(s, c.item, c.cloche, {c.x, c.y}, c.key);
    }

    // The reset takes progress back but not the flags. The two answer different questions:
    // progress decides whether an item is locked, the flag only whether its slide still has to
    // play.
    WriteProgressResetDefaults(saved());
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(saved().getIntegerForKey("Donut_UnlockItem" + std::to_string(k)), 1) << k;
    Donut_Upgrade* s = donut();
    EXPECT_EQ(s->ItemPicture[7]->getTag(), 10);
    EXPECT_TRUE(s->ItemCloche[2]->isVisible());
    // Progress passes all thresholds again, and since the flags survived, the cloches are gone at
    // once without sliding.
    game().setInt("WhichLevel", 70);
    s = donut(0);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FALSE(s->ItemCloche[k]->isVisible()) << k;
        EXPECT_EQ(s->ItemCloche[k]->getNumberOfRunningActions(), 0u) << k;
    }
}

TEST_F(DonutUpgrade, AFirstBuildPastLevelFifteenLiftsAllFourClochesTogether) {
    // The lowest value above all four thresholds, the highest of which is 64.
    game().setInt("WhichLevel", 65);
    Donut_Upgrade* s = donut(0);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(saved().getIntegerForKey("Donut_UnlockItem" + std::to_string(k)), 1) << k;
        EXPECT_EQ(s->ItemCloche[k]->getNumberOfRunningActions(), 1u) << k;
    }
}

TEST_F(DonutUpgrade, OnLocalLevelThreeAClocheTapDoesNothingSinceNothingSetsTheFirstVisitFlag) {
    // At 53 only cloche 2 has lifted. Cloche 3 needs 57, which is local level 7 when counted from
    // 50, and that is the number its note names.
    game().setInt("WhichLevel", 53);
    struct Case {
        int levelNumber;
        bool noteOpens;
    };
    for (const Case& c : {Case{3, false}, Case{2, true}}) {
        SCOPED_TRACE(c.levelNumber);
        LevelNumber = c.levelNumber;
        // The longer run gives the slide of cloche 2 time before the tap on its neighbour.
        Donut_Upgrade* s = donut(1.5);
        // Read again in each pass because sounds add up over both; only the difference shows
        // whether this tap clicked.
        const int sounds = soundsPlayed("button.mp3");
        tapNode(s->ItemCloche[3]);
        game().run(0.9);
        EXPECT_EQ(s->LockNote->getScale() > 0, c.noteOpens);
        EXPECT_EQ(soundsPlayed("button.mp3"), sounds + (c.noteOpens ? 1 : 0));
        if (c.noteOpens) {
            EXPECT_EQ(text(s->LockNoteLabel), "Level 7");
        }
    }
    // The flag is still false after both passes, so the blocked tap on level 3 did not set it
    // either.
    EXPECT_FALSE(saved().getBoolForKey("isUpgradeFirstTime"));
}

// Progress is counted from 50, so 54 means four levels and 55 means five. The plate needs more
// than four and gains its badge only in the last row.
TEST_F(DonutUpgrade, BadgesCountTheLevelsReachedInTheDonutRestaurant) {
    struct Case {
        int whichLevel;
        bool badges[10];
    };
    // clang-format off
    const Case cases[] = {
        {50, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {54, {0, 0, 1, 1, 0, 0, 0, 0, 0, 0}},  // 4 is not above the plate's 4
        {55, {0, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.whichLevel);
        game().setInt("WhichLevel", c.whichLevel);
        Donut_Upgrade* s = donut();
        for (int i = 1; i <= 9; ++i)
            EXPECT_EQ(s->RecommendedBadge[i]->isVisible(), c.badges[i]) << i;
    }
}

TEST_F(DonutUpgrade, ExactlyThePlatesPriceBuysItAndADoubleTapBuysOneLevel) {
    // 3700 is exactly the first price, leaving 0. 8900 is 3700 plus the next price of 5200, so a
    // second purchase would be affordable; only that row shows that the double tap itself is
    // limited to one level.
    for (int coins : {3700, 8900}) {
        SCOPED_TRACE(coins);
        // The previous pass bought level 3, so the plate is put back to its first level.
        game().setInt("Donut_NoOfPlate", 2);
        setCoins(coins);
        Donut_Upgrade* s = donut();
        openCard(s, 1);
        ASSERT_EQ(s->BuyButton[1]->getTag(), 10);
        doubleTap(s->BuyButton[1]);
        game().run(1);
        // the next Donut stage reads three plates
        EXPECT_EQ(saved().getIntegerForKey("Donut_NoOfPlate"), 3);
        EXPECT_EQ(saved().getIntegerForKey("TotalCoin"), coins - 3700);
        EXPECT_EQ(s->PriceLabel[1]->getString(), "5200");
        EXPECT_EQ(s->ItemPicture[1]->getPictureName(), "upgrade_donut1_2.png");
    }
}

// The purchase counts from the level shown, not the level stored: a stored 0 goes straight to 2,
// just as a stored 1 does.
TEST_F(DonutUpgrade, SprinklesBoughtFromAStoredZeroReachLevelTwo) {
    struct Case {
        int stored;
        const char* why;
    };
    // the restaurant has not granted them yet (0), or has (1): either way the card showed level 1
    for (const Case& c : {Case{0, "not granted"}, Case{1, "granted"}}) {
        SCOPED_TRACE(c.why);
        game().setInt("WhichLevel", 66);
        game().setInt("Donut_SprinkleBoxValue", c.stored);
        // The first pass ends with this flag set, so it is cleared to make the second pass prove
        // it again.
        game().setBool("isTaskDone31", false);
        // Exactly both steps: 6700 leaves 8200, and 8200 leaves 0.
        setCoins(6700 + 8200);
        Donut_Upgrade* s = donut(1.5);
        openCard(s, 6);
        tapNode(s->BuyButton[6]);
        game().run(0.6);
        EXPECT_EQ(saved().getIntegerForKey("Donut_SprinkleBoxValue"), 2);
        EXPECT_EQ(saved().getIntegerForKey("TotalCoin"), 8200);
        EXPECT_EQ(s->NowLabel[6]->getString(), "14");
        EXPECT_EQ(s->NextLabel[6]->getString(), "16");
        EXPECT_EQ(s->PriceLabel[6]->getString(), "8200");
        EXPECT_EQ(s->ItemPicture[6]->getPictureName(), "upgrade_donut6_2.png");

        // The card is opened again for the second step, which reaches top level 3, sets the task
        // flag and gives the picture tag 10.
        openCard(s, 6);
        tapNode(s->BuyButton[6]);
        game().run(0.6);
        EXPECT_EQ(saved().getIntegerForKey("Donut_SprinkleBoxValue"), 3);
        EXPECT_EQ(saved().getIntegerForKey("TotalCoin"), 0);
        EXPECT_TRUE(saved().getBoolForKey("isTaskDone31"));
        EXPECT_EQ(s->ItemPicture[6]->getTag(), 10);
    }
}

TEST_F(DonutUpgrade, ACreamBoughtFromLevelOneShowsTheLevelTwoPairAsAFreshBuildDoes) {
    game().setInt("WhichLevel", 53);
    // Enough for one step only.
    setCoins(3700);
    Donut_Upgrade* s = donut(1.5);
    openCard(s, 7);
    tapNode(s->BuyButton[7]);
    game().run(0.6);
    EXPECT_EQ(saved().getIntegerForKey("Donut_BowlValue1"), 2);
    // These labels were updated in place by the purchase, from 10 and 12 to 12 and 14. The screen
    // is then built anew from the stored level and must read the same.
    EXPECT_EQ(s->NowLabel[7]->getString(), "12");
    EXPECT_EQ(s->NextLabel[7]->getString(), "14");
    s = donut();
    EXPECT_EQ(s->NowLabel[7]->getString(), "12");
    EXPECT_EQ(s->NextLabel[7]->getString(), "14");
    // 5200 is the price of the step from level 2 to 3, read from the rebuilt screen.
    EXPECT_EQ(s->ItemPrice[7], 5200);
}

TEST_F(DonutUpgrade, EveryPictureOfTheScreenHasAStandIn) {
    game().setInt("WhichLevel", 66);
    testsupport::BuyKitchenLevel("Donut_NoOfPlate", 4);
    // Two visits show the donut's first and second pictures, with all cloches lifted and the plate
    // at its top level, before the gathered names are checked once.
    for (int level : {1, 2}) {
        testsupport::BuyKitchenLevel("Donut_DonutNo", level);
        donut(1.5);
    }
    EXPECT_EQ(unmatchedPictures(), "") << "no stand-in row for these";
}

}  // namespace
}  // namespace upgradetest
