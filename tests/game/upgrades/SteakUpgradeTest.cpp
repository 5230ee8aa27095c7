// The Steak upgrade screen: its cards and prices, its four covers in key order with their one-time
// slides, its badges, and what a purchase leaves in the keys the Steak restaurant reads when its
// next stage starts (the restaurant itself is not in the game yet, so the keys are the check).

#include <string>

#include "game/app/FirstRunDefaults.h"
#include "game/upgrades/Steak_Upgrade.h"
#include "tests/game/upgrades/UpgradeFixture.h"
#include "tests/support/KitchenLevels.h"

namespace upgradetest {
namespace {

class SteakUpgrade : public UpgradeTest {
protected:
    // The default gives an ordinary entry time to settle. Tests pass 0 to catch a cover at the
    // start of its slide, and 1.5 to let the slides finish before they tap.
    Steak_Upgrade* steak(double seconds = 0.6) { return enter<Steak_Upgrade>(seconds); }
};

TEST_F(SteakUpgrade, CardsReadTheirLevelsTimesAndPrices) {
    game().setInt("WhichLevel", 38);  // every cover lifted
    Steak_Upgrade* s = steak();
    ASSERT_NE(s, nullptr);
    // clang-format off
    const CardText cases[] = {
        {1, "Steak Plate",  "2",  "3",  "3500", nullptr, nullptr},
        {2, "Steak Fryer",  "2",  "3",  "4000", "5",     "4"},
        {3, "Cola Machine", "1",  "2",  "3500", "5",     "4"},
        {4, "Lime",         "10", "12", "4500", nullptr, nullptr},
        {5, "Lettuce Leaf", "12", "14", "5000", nullptr, nullptr},
        {6, "Cola Glass",   "15", "20", "3500", nullptr, nullptr},
        {7, "Ketchup",      "14", "16", "6000", nullptr, nullptr},
        {8, "Pesto",        "12", "14", "5500", nullptr, nullptr},
        {9, "Steak",        "8",  "10", "4000", nullptr, nullptr},
    };
    // clang-format on
    for (const CardText& c : cases) {
        expectCard(s, c);
        EXPECT_EQ(s->ItemPicture[c.item]->getPictureName(),
                  "upgrade_steak" + std::to_string(c.item) + "_1.png");
    }
    // Items with a time use a different card from those without: the cola machine has
    // alert_upgrade_2, the plate alert_upgrade_1. The done cards differ in the same way, done3 for
    // the fryer and done2 for the steak.
    EXPECT_EQ(s->UpgradeCard[1]->getPictureName(), "alert_upgrade_1.png");
    EXPECT_EQ(s->UpgradeCard[3]->getPictureName(), "alert_upgrade_2.png");
    EXPECT_EQ(s->DoneCard[2]->getPictureName(), "alert_upgrade_done3.png");
    EXPECT_EQ(s->DoneCard[9]->getPictureName(), "alert_upgrade_done2.png");
    EXPECT_EQ(text(s->LockNoteLabel), "Level 3");
}

TEST_F(SteakUpgrade, TopLevelsShowTheDoneCardValues) {
    // Listed in item order, so keys[i] belongs to item i + 1. The names do not match the titles
    // everywhere: Steak_CabbagePestoValue is the Ketchup, item 7, and Steak_LimePestoValue is the
    // Pesto, item 8.
    const char* keys[] = {"Steak_NoOfPlate",         "Steak_NoOfFrayer",     "Steak_JuiceMachineValue",
                          "Steak_LimeValue",         "Steak_CabbageValue",   "Steak_NoOfGlassUpgade",
                          "Steak_CabbagePestoValue", "Steak_LimePestoValue", "Steak_SteakNo"};
    // The plate and the fryer start at level 2 and end at 4, the others run from 1 to 3. Each
    // therefore has two steps and ends on picture 3.
    const int tops[] = {4, 4, 3, 3, 3, 3, 3, 3, 3};
    for (int i = 0; i < 9; ++i)
        testsupport::BuyKitchenLevel(keys[i], tops[i]);
    game().setInt("WhichLevel", 38);
    Steak_Upgrade* s = steak();
    const char* values[] = {"", "4", "4", "3", "14", "16", "25", "18", "16", "12"};
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s->ItemPicture[i]->getPictureName(), "upgrade_steak" + std::to_string(i) + "_3.png");
        EXPECT_EQ(s->ItemPicture[i]->getTag(), 10);
        EXPECT_EQ(s->ItemPrice[i], 0);
        EXPECT_EQ(text(s->MaxValueLabel[i]), values[i]);
    }
    EXPECT_EQ(text(s->MaxTimeLabel[2]), "3");
    EXPECT_EQ(text(s->MaxTimeLabel[3]), "3");
}

TEST_F(SteakUpgrade, StoredLevelsOutsideAnItemsRangeCountAsItsNearestLevel) {
    game().setInt("Steak_NoOfPlate", 99);
    // A stored 0 becomes 2 here, not 1, because the fryer's lowest level is 2. The steak below has
    // 1 as its lowest, so its -7 becomes 1 and the card reads 8.
    game().setInt("Steak_NoOfFrayer", 0);
    game().setInt("Steak_SteakNo", -7);
    Steak_Upgrade* s = steak();
    EXPECT_EQ(s->ItemLevel[1], 4);
    EXPECT_EQ(s->ItemPicture[1]->getTag(), 10);
    EXPECT_EQ(s->ItemPrice[1], 0);
    EXPECT_EQ(s->ItemLevel[2], 2);
    EXPECT_EQ(s->ItemPrice[2], 4000);
    EXPECT_EQ(s->ItemLevel[9], 1);
    EXPECT_EQ(text(s->NowLabel[9]), "8");
}

TEST_F(SteakUpgrade, EachCoverLiftsOnceInKeyOrderAndAProgressResetLeavesItsKey) {
    struct Case {
        int whichLevel, item, cover;
        const char* key;
        float x, y;
    };
    // Items and covers do not open in number order: cover 4 over item 8 goes at 35, before cover 3
    // over item 7 at 38. The keys are numbered by the order of opening, so Steack_UnlockItem3
    // belongs to cover 4.
    const Case cases[] = {
        {28, 4, 1, "Steack_UnlockItem1", 210, 396},
        {32, 5, 2, "Steack_UnlockItem2", 493, 396},
        {35, 8, 4, "Steack_UnlockItem3", 487, 192},
        {38, 7, 3, "Steack_UnlockItem4", 213, 192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // One below the threshold first, so the case proves the exact value and starts with the
        // key still unwritten.
        game().setInt("WhichLevel", c.whichLevel - 1);
        Steak_Upgrade* s = steak();
        // locked: ten times its y, out of sight
        expectLocked(s, c.item, c.cover, {c.x, c.y * 10}, c.key);
        EXPECT_EQ(s->ItemCloche[c.cover]->getPosition(), engine::Vec2(c.x, c.y + 35));

        game().setInt("WhichLevel", c.whichLevel);
        s = steak(0);
        expectFirstOpening(s, c.item, c.cover, {c.x, c.y}, c.key);

        // A second visit at the same level. The key is now 1, so the cover is gone at once and no
        // action runs on it.
        s = steak(0);
        EXPECT_FALSE(s->ItemCloche[c.cover]->isVisible());
        EXPECT_EQ(s->ItemCloche[c.cover]->getNumberOfRunningActions(), 0u);
    }

    // a new game locks the items again; opened again, they show at once without a slide
    WriteProgressResetDefaults(saved());
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(saved().getIntegerForKey("Steack_UnlockItem" + std::to_string(k)), 1) << k;
    Steak_Upgrade* s = steak();
    EXPECT_EQ(s->ItemPicture[4]->getTag(), 10);
    EXPECT_TRUE(s->ItemCloche[1]->isVisible());
    // Past the last threshold of 38, so all four covers would slide together if the reset had
    // cleared their keys.
    game().setInt("WhichLevel", 40);
    s = steak(0);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FALSE(s->ItemCloche[k]->isVisible()) << k;
        EXPECT_EQ(s->ItemCloche[k]->getNumberOfRunningActions(), 0u) << k;
    }
}

TEST_F(SteakUpgrade, AtLevel28TheKetchupAndPestoCoversNameTheirLevelsEvenOnLocalLevelThree) {
    game().setInt("WhichLevel", 28);
    LevelNumber = 3;  // no first-visit gate on this screen
    // At 28 the first cover lifts on this entry, so the longer run lets its slide end before the
    // other covers are tapped.
    Steak_Upgrade* s = steak(1.5);
    EXPECT_EQ(s->ItemPicture[4]->getPosition(), engine::Vec2(210, 396));
    struct Case {
        int cover;
        const char* note;
    };
    // The levels in the notes are the opening values less 25: cover 3 opens at 38 and says 13,
    // cover 4 at 35 says 10, cover 2 at 32 says 7.
    for (const Case& c : {Case{3, "Level 13"}, Case{4, "Level 10"}, Case{2, "Level 7"}}) {
        SCOPED_TRACE(c.cover);
        tapNode(s->ItemCloche[c.cover]);
        game().run(0.9);
        EXPECT_FLOAT_EQ(s->LockNote->getScale(), s->minscale);
        EXPECT_EQ(text(s->LockNoteLabel), c.note);
        // The note is closed before the next round, so each cover is tapped on a clear screen and
        // the note has to open again from scale 0.
        tapNode(s->LockNoteButton);
        game().run(1.0);
        EXPECT_EQ(s->LockNote->getScale(), 0);
    }
}

TEST_F(SteakUpgrade, BadgesCountTheLevelsReachedInTheSteakRestaurant) {
    struct Case {
        int whichLevel;
        bool badges[10];
    };
    // clang-format off
    const Case cases[] = {
        {26, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {27, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // 2 is not above the cola machine's 2
        {31, {0, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
        {32, {0, 1, 1, 1, 0, 0, 0, 0, 0, 1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.whichLevel);
        game().setInt("WhichLevel", c.whichLevel);
        Steak_Upgrade* s = steak();
        for (int i = 1; i <= 9; ++i)
            EXPECT_EQ(s->RecommendedBadge[i]->isVisible(), c.badges[i]) << i;
    }
}

TEST_F(SteakUpgrade, ExactlyThePlatesPriceBuysItAndLeavesNoCoins) {
    setCoins(3500);
    Steak_Upgrade* s = steak();
    openCard(s, 1);
    ASSERT_EQ(s->BuyButton[1]->getTag(), 10);
    tapNode(s->BuyButton[1]);
    game().run(0.6);
    // the next Steak stage reads three plates
    EXPECT_EQ(saved().getIntegerForKey("Steak_NoOfPlate"), 3);
    EXPECT_EQ(saved().getIntegerForKey("TotalCoin"), 0);
    EXPECT_EQ(s->CoinLabel->getString(), "0");
    EXPECT_EQ(s->NowLabel[1]->getString(), "3");
    EXPECT_EQ(s->NextLabel[1]->getString(), "4");
    EXPECT_EQ(s->PriceLabel[1]->getString(), "5000");
    EXPECT_EQ(s->ItemPicture[1]->getPictureName(), "upgrade_steak1_2.png");
    // The next step costs 5000 and the wallet is empty, so the button goes from 10 to 9 in the
    // same redraw.
    EXPECT_EQ(s->BuyButton[1]->getTag(), 9);
}

TEST_F(SteakUpgrade, ADoubleTapBuysOneLevelAndTheTopLevelSetsItsTask) {
    // Enough for both steps, 3500 and 5000. After the first tap the wallet could still pay for the
    // second, so it is not a lack of coins that holds the double tap to one level.
    setCoins(8500);
    Steak_Upgrade* s = steak();
    openCard(s, 1);
    doubleTap(s->BuyButton[1]);
    game().run(1);
    EXPECT_EQ(saved().getIntegerForKey("Steak_NoOfPlate"), 3);
    EXPECT_EQ(saved().getIntegerForKey("TotalCoin"), 5000);
    EXPECT_FALSE(saved().getBoolForKey("isTaskDone12"));

    // the second step, priced from the stored level: 5000, the last coin
    openCard(s, 1);
    tapNode(s->BuyButton[1]);
    game().run(0.6);
    EXPECT_EQ(saved().getIntegerForKey("Steak_NoOfPlate"), 4);
    EXPECT_EQ(saved().getIntegerForKey("TotalCoin"), 0);
    EXPECT_TRUE(saved().getBoolForKey("isTaskDone12"));
    EXPECT_EQ(s->ItemPicture[1]->getTag(), 10);
    EXPECT_EQ(s->ItemPicture[1]->getPictureName(), "upgrade_steak1_3.png");
    // and a call past the top buys nothing
    setCoins(100000);
    // The wallet is full again, so only the stored top level can stop this call.
    s->UpgradeAction(1);
    EXPECT_EQ(saved().getIntegerForKey("Steak_NoOfPlate"), 4);
    EXPECT_EQ(saved().getIntegerForKey("TotalCoin"), 100000);
}

TEST_F(SteakUpgrade, APurchaseBeforeTheLastOnesRedrawPaysTheStepOfTheStoredLevel) {
    setCoins(8500);
    Steak_Upgrade* s = steak();
    openCard(s, 1);
    // Called directly, with no game time before the next call, so the second purchase happens
    // while the card still shows the old step.
    s->UpgradeAction(1);
    // the card still reads 3500 until it has shrunk; the stored level 3 asks 5000
    ASSERT_EQ(s->ItemPrice[1], 3500);
    s->UpgradeAction(1);
    EXPECT_EQ(saved().getIntegerForKey("Steak_NoOfPlate"), 4);
    EXPECT_EQ(saved().getIntegerForKey("TotalCoin"), 0);
    // A third call finds the top level and an empty wallet, and the run after it lets the pending
    // redraws finish. Neither may change the level or the coins.
    s->UpgradeAction(1);
    game().run(1);
    EXPECT_EQ(saved().getIntegerForKey("Steak_NoOfPlate"), 4);
    EXPECT_EQ(saved().getIntegerForKey("TotalCoin"), 0);
}

TEST_F(SteakUpgrade, PurchasesRaiseTheKeysTheRestaurantReads) {
    game().setInt("WhichLevel", 38);
    // More than the 19000 the four purchases cost together, so coins never decide the result.
    setCoins(100000);
    Steak_Upgrade* s = steak(1.5);
    struct Case {
        int item;
        const char* key;
        int level, price;
        const char *now, *next, *nowTime, *nextTime;
    };
    // clang-format off
    const Case cases[] = {
        {2, "Steak_NoOfFrayer",        3, 4000, "3",  "4",  "4", "3"},
        {3, "Steak_JuiceMachineValue", 2, 3500, "2",  "3",  "4", "3"},
        {7, "Steak_CabbagePestoValue", 2, 6000, "16", "18", nullptr, nullptr},  // the Ketchup
        {8, "Steak_LimePestoValue",    2, 5500, "14", "16", nullptr, nullptr},  // the Pesto
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Read afresh in each round, because the wallet runs down from one purchase to the next
        // and each price is checked as a difference.
        const int coins = saved().getIntegerForKey("TotalCoin");
        openCard(s, c.item);
        tapNode(s->BuyButton[c.item]);
        game().run(0.6);
        EXPECT_EQ(saved().getIntegerForKey(c.key), c.level);
        EXPECT_EQ(saved().getIntegerForKey("TotalCoin"), coins - c.price);
        EXPECT_EQ(s->NowLabel[c.item]->getString(), c.now);
        EXPECT_EQ(s->NextLabel[c.item]->getString(), c.next);
        if (c.nowTime) {
            EXPECT_EQ(s->NowTimeLabel[c.item]->getString(), c.nowTime);
            EXPECT_EQ(s->NextTimeLabel[c.item]->getString(), c.nextTime);
        }
    }
}

TEST_F(SteakUpgrade, EveryPictureOfTheScreenHasAStandIn) {
    game().setInt("WhichLevel", 40);
    // The plate at its top brings in the pictures of a finished item, while the steak's levels 1
    // and 2 in the loop bring in those of the earlier steps.
    testsupport::BuyKitchenLevel("Steak_NoOfPlate", 4);
    for (int level : {1, 2}) {
        testsupport::BuyKitchenLevel("Steak_SteakNo", level);
        steak(1.5);
    }
    EXPECT_EQ(unmatchedPictures(), "") << "no stand-in row for these";
}

}  // namespace
}  // namespace upgradetest
