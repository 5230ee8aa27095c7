// The Hotdog and Sandwich upgrade screens: their cards, locks, badges and purchases, and the saved
// levels their restaurants read on the next stage.

#include <string>

#include "engine/base/Log.h"
#include "engine/director/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "game/app/Text.h"
#include "game/promo/RingAlertExtra.h"
#include "game/upgrades/Hotdog_Upgrade.h"
#include "game/upgrades/Sandwich_Upgrade.h"
#include "tests/game/upgrades/UpgradeFixture.h"
#include "tests/support/KitchenLevels.h"

namespace upgradetest {
namespace {

// A null label reads as "(none)" instead of crashing, so a table can expect a missing label the
// same way it expects a text. The done-card time checks below rely on this for items that have no
// time.
std::string text(const engine::Label* label) {
    return label ? label->getString() : "(none)";
}

// One row per item. The price is kept as text because it is compared with both the label and the
// number behind it. A null nowTime means the card must have no time label at all, and nextTime is
// then not looked at.
struct CardCase {
    int item;
    const char *now, *next, *price, *nowTime, *nextTime;
};

// Takes a pointer range, so tables of any length fit, and a test may list only the items it
// changed. The item number indexes the screen's arrays directly. The trace names the item, since
// the failing line is the same for every row.
void expectCards(UpgradeScreen* s, const CardCase* begin, const CardCase* end) {
    for (const CardCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->item);
        EXPECT_EQ(text(s->NowLabel[c->item]), c->now);
        EXPECT_EQ(text(s->NextLabel[c->item]), c->next);
        EXPECT_EQ(text(s->PriceLabel[c->item]), c->price);
        // The label is only text, so the number the screen holds is checked as well. The two could
        // otherwise drift apart unnoticed.
        EXPECT_EQ(std::to_string(s->ItemPrice[c->item]), c->price);
        if (c->nowTime) {
            EXPECT_EQ(text(s->NowTimeLabel[c->item]), c->nowTime);
            EXPECT_EQ(text(s->NextTimeLabel[c->item]), c->nextTime);
        } else {
            EXPECT_EQ(s->NowTimeLabel[c->item], nullptr);
        }
    }
}

// Shared by the tests of both screens. Its helper takes the base UpgradeScreen, so the same
// purchase steps work for either restaurant.
class HotdogSandwichUpgrade : public UpgradeTest {
protected:
    // Buys the item from its open card and lets the card redraw.
    void buy(UpgradeScreen* s, int item) {
        // The wallet has to cover the price before this is called. On the buy button, tag 10 goes
        // with a price that can be paid and tag 9 with one that cannot. A failed ASSERT leaves
        // only this helper, so the calling test carries on with its own checks.
        openCard(s, item);
        ASSERT_EQ(s->BuyButton[item]->getTag(), 10) << item;
        tapNode(s->BuyButton[item]);
        game().run(0.6);
    }
};

TEST_F(HotdogSandwichUpgrade, HotdogFirstRunCardsReadTheirLevelsTimesAndPrices) {
    game().setInt("WhichLevel", 93);  // every item open
    Hotdog_Upgrade* s = enter<Hotdog_Upgrade>();
    ASSERT_NE(s, nullptr);
    // Entering the screen must not write the fries fryer's key. The stored 0 stays, and only the
    // screen's own copy is raised to 1, as ItemLevel[4] shows further down.
    EXPECT_EQ(saved().getIntegerForKey("Hotdog_FriesBoxNo"), 0);
    // clang-format off
    const CardCase cases[] = {
        {1,  "2",  "3",  "4700", nullptr, nullptr},
        {2,  "2",  "3",  "3700", "5",     "4"},
        {3,  "1",  "2",  "2700", "5",     "4"},
        {4,  "1",  "2",  "4200", "5",     "4"},  // stored 0, shown as 1
        {5,  "10", "15", "3200", nullptr, nullptr},
        {6,  "15", "20", "4200", nullptr, nullptr},
        {7,  "6",  "8",  "5200", nullptr, nullptr},
        {8,  "6",  "8",  "5700", nullptr, nullptr},
        {9,  "12", "14", "7700", nullptr, nullptr},
        {10, "10", "12", "7200", nullptr, nullptr},
    };
    // clang-format on
    expectCards(s, std::begin(cases), std::end(cases));
    EXPECT_EQ(s->ItemLevel[4], 1);
    EXPECT_EQ(s->ItemPicture[4]->getPictureName(), "upgrade_hotdog4_1.png");
    EXPECT_EQ(s->ItemPicture[1]->getPictureName(), "upgrade_hotdog1_1.png");
    // No cover has been tapped yet, so this is the value the lock note starts with. It matches
    // cover 1, the last Hotdog group: 93 in WhichLevel is level 18 of this restaurant, an offset
    // of 75.
    EXPECT_EQ(s->LockLevel, 18);
    EXPECT_EQ(text(s->LockNoteLabel), "Level 18");
    // Slot 0 is a blank in each of these tables, so the item number can be used as the index.
    const char* titles[] = {"",      "Hotdog Plate", "Hotdog Fryer", "Tea Kettle",   "Fries Fryer", "Tea Cup",
                            "Fries", "Hotdog Bun",   "Sausage",      "Cabbage Leaf", "Mayonnaise"};
    // Items 2 to 4 show a time and have their titles at 365 instead of 345. The close button does
    // not follow one rule, because item 4 has it at 355 while items 2 and 3 have it at 365, so the
    // heights are listed one by one.
    const float closeY[] = {0, 340, 365, 365, 355, 340, 340, 340, 340, 340, 340};
    const char* doneTimes[] = {"",       "(none)", "3",      "3",      "3",     "(none)",
                               "(none)", "(none)", "(none)", "(none)", "(none)"};
    // The done cards are filled in even though no item is at its top level here. Their values can
    // therefore be checked on a first run: the tea cup goes 10, 15, 20, and its done card already
    // says 20.
    const char* maxValues[] = {"", "4", "4", "3", "3", "20", "25", "10", "10", "16", "14"};
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text(s->CardTitle[i]), titles[i]);
        EXPECT_EQ(text(s->DoneTitle[i]), titles[i]);
        EXPECT_EQ(s->CardCloseButton[i]->getPositionY(), closeY[i]);
        EXPECT_EQ(s->CardTitle[i]->getPositionY(), i >= 2 && i <= 4 ? 365 : 345);
        EXPECT_EQ(text(s->MaxTimeLabel[i]), doneTimes[i]);
        EXPECT_EQ(text(s->MaxValueLabel[i]), maxValues[i]);
    }
    // no tutorial overlay on this screen
    std::string pictures;
    // Joins the pictures of the direct children, with a space after each, so that a single search
    // covers them all.
    for (const engine::Node* child : s->getChildren())
        pictures += child->getPictureName() + " ";
    EXPECT_EQ(pictures.find("indication_burger_juice_upgrade.png"), std::string::npos);
    EXPECT_EQ(pictures.find("black_half.png"), std::string::npos);
    // Starts at 3, so nothing is asserted about the log for the plate and the hotdog fryer. The
    // Sandwich test below counts the lines for all twelve of its items.
    for (int i = 3; i <= 10; ++i)
        EXPECT_TRUE(testsupport::LogHas("price set is " + std::to_string(s->ItemPrice[i]))) << i;
}

TEST_F(HotdogSandwichUpgrade, HotdogSecondStepsAndTopLevels) {
    game().setInt("WhichLevel", 93);
    // The levels are stored before the screen is entered, because the cards are checked as they
    // stand on entry. Changing a key later in this test is followed by a new enter for the same
    // reason.
    testsupport::BuyKitchenLevel("Hotdog_NoOfPlate", 3);
    testsupport::BuyKitchenLevel("Hotdog_NoOfFrayer", 3);
    testsupport::BuyKitchenLevel("Hotdog_JuiceMachineValue", 2);
    testsupport::BuyKitchenLevel("Hotdog_FriesBoxNo", 2);
    testsupport::BuyKitchenLevel("Hotdog_NoOfGlassUpgade", 2);
    Hotdog_Upgrade* s = enter<Hotdog_Upgrade>();
    // clang-format off
    const CardCase cases[] = {
        {1, "3",  "4",  "6200", nullptr, nullptr},
        {2, "3",  "4",  "5200", "4",     "3"},
        {3, "2",  "3",  "4200", "4",     "3"},
        {4, "2",  "3",  "5700", "4",     "3"},
        {5, "15", "20", "4700", nullptr, nullptr},
    };
    // clang-format on
    expectCards(s, std::begin(cases), std::end(cases));
    // The Hotdog plate starts at level 2, so its picture number is one less than its level: level
    // 3 shows picture 2.
    EXPECT_EQ(s->ItemPicture[1]->getPictureName(), "upgrade_hotdog1_2.png");

    testsupport::BuyKitchenLevel("Hotdog_NoOfPlate", 4);
    testsupport::BuyKitchenLevel("Hotdog_FriesBoxNo", 3);
    s = enter<Hotdog_Upgrade>();
    // The plate tops out at 4 and the fries fryer at 3, yet both end on picture 3, because the
    // plate's first level is 2.
    for (int item : {1, 4}) {
        EXPECT_EQ(s->ItemPicture[item]->getPictureName(), Format("upgrade_hotdog%d_3.png", item));
        // On an item's picture, tag 10 means that it cannot be upgraded, either because it is
        // locked or, as here, because it is at its top. This is the reverse of the buy button,
        // where 10 means that the purchase can go ahead. The price drops to 0 along with it.
        EXPECT_EQ(s->ItemPicture[item]->getTag(), 10);
        EXPECT_EQ(s->ItemPrice[item], 0);
    }
    // A tap on an item at its top level opens the done card. The run gives the card time to grow
    // to its full scale, minscale.
    tapNode(s->ItemPicture[4]);
    game().run(0.8);
    EXPECT_FLOAT_EQ(s->DoneCard[4]->getScale(), s->minscale);
    EXPECT_EQ(text(s->MaxValueLabel[4]), "3");
    EXPECT_EQ(text(s->MaxTimeLabel[4]), "3");
}

TEST_F(HotdogSandwichUpgrade, SandwichFirstRunCardsReadTheirLevelsTimesAndPrices) {
    game().setInt("WhichLevel", 130);  // every item open
    // The log lines are counted at the end of this test, so lines left from earlier would spoil
    // the total of 12. The clear has to come before the screen is entered, since entering is what
    // logs the prices.
    engine::Log::clear();
    Sandwich_Upgrade* s = enter<Sandwich_Upgrade>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(saved().getIntegerForKey("Sandwich_IceCreamMachineNo"), 0);
    // clang-format off
    const CardCase cases[] = {
        {1,  "1",  "2",  "4700", nullptr, nullptr},
        {2,  "1",  "2",  "4200", "5",     "4"},
        {3,  "1",  "2",  "3700", "5",     "4"},
        {4,  "1",  "2",  "4200", "5",     "4"},  // stored 0, shown as 1
        {5,  "10", "12", "4700", nullptr, nullptr},
        {6,  "12", "14", "5700", nullptr, nullptr},
        {7,  "8",  "10", "4700", nullptr, nullptr},
        {8,  "10", "12", "5700", nullptr, nullptr},
        {9,  "4",  "6",  "4700", nullptr, nullptr},
        {10, "4",  "6",  "4200", nullptr, nullptr},
        {11, "6",  "10", "4200", nullptr, nullptr},
        {12, "15", "20", "3700", nullptr, nullptr},
    };
    // clang-format on
    expectCards(s, std::begin(cases), std::end(cases));
    const char* maxValues[] = {"", "3", "3", "3", "3", "14", "16", "12", "14", "8", "8", "14", "25"};
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s->ItemPicture[i]->getPictureName(), Format("upgrade_sandwich%d_1.png", i));
        // All twelve close buttons share one place here, unlike those of the Hotdog screen, where
        // the height depends on the item.
        EXPECT_EQ(s->CardCloseButton[i]->getPosition(), engine::Vec2(468, 340));
        EXPECT_EQ(s->CardTitle[i]->getPositionY(), i >= 2 && i <= 4 ? 365 : 345);
        EXPECT_EQ(text(s->MaxValueLabel[i]), maxValues[i]);
        EXPECT_EQ(text(s->MaxTimeLabel[i]), i >= 2 && i <= 4 ? "3" : "(none)");
    }
    // every item, the plate and the fryer too, logs its price
    int logged = 0;
    // A search from the back limited to position 0 matches only at the start of the line. The
    // result counts as 0 or 1 in the sum.
    for (const std::string& line : engine::Log::lines())
        logged += line.rfind("price set is ", 0) == 0;
    EXPECT_EQ(logged, 12);
    EXPECT_EQ(s->ItemPicture[4]->getPosition(), engine::Vec2(823, 602));
    EXPECT_EQ(s->LockLevel, 3);
}

TEST_F(HotdogSandwichUpgrade, SandwichFryerAndFreezerCardsFollowTheirLevel) {
    // 114 opens only the first Sandwich group, items 4, 9 and 10. Items 5 and 6 are still locked,
    // yet their cards must already show the stored level 2.
    game().setInt("WhichLevel", 114);
    testsupport::BuyKitchenLevel("Sandwich_NoOfFrayer", 2);
    testsupport::BuyKitchenLevel("Sandwich_IceCreamMachineNo", 2);
    testsupport::BuyKitchenLevel("Sandwich_ChocolateValue", 2);
    testsupport::BuyKitchenLevel("Sandwich_FruitValue", 2);
    Sandwich_Upgrade* s = enter<Sandwich_Upgrade>();
    // clang-format off
    const CardCase cases[] = {
        {2, "2",  "3",  "5700", "4", "3"},
        {4, "2",  "3",  "5700", "4", "3"},
        {5, "12", "14", "6200", nullptr, nullptr},
        {6, "14", "16", "7200", nullptr, nullptr},
    };
    // clang-format on
    expectCards(s, std::begin(cases), std::end(cases));
    // The Sandwich fryer starts at level 1, so picture and level have the same number, unlike the
    // Hotdog plate.
    EXPECT_EQ(s->ItemPicture[2]->getPictureName(), "upgrade_sandwich2_2.png");
}

TEST_F(HotdogSandwichUpgrade, HotdogGroupsOpenPastTheirThresholdsTheFriesTwoTogether) {
    // The items and cloches run in parallel: entry k of one belongs to entry k of the other. In
    // the last case item 4 sits under cover 1 and item 6 under cover 2, and both share one key.
    struct Case {
        int whichLevel;
        const char* key;
        std::vector<int> items, cloches;
    };
    const Case cases[] = {
        {79, "Hotdog_UnlockItem1", {10}, {4}},
        {86, "Hotdog_UnlockItem2", {9}, {3}},
        {93, "Hotdog_UnlockItem3", {4, 6}, {1, 2}},
    };
    // Indexed by item number, with empty places for the items these groups do not contain. The
    // locked table holds the same x with ten times the y, so 388 becomes 3880 and the picture is
    // far above the screen.
    const engine::Vec2 places[] = {{},         {}, {}, {},         {211, 388}, {},
                                   {770, 398}, {}, {}, {598, 185}, {812, 195}};
    const engine::Vec2 locked[] = {{},          {}, {}, {},          {211, 3880}, {},
                                   {770, 3980}, {}, {}, {598, 1850}, {812, 1950}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // One short of the threshold, to pin the exact value at which the group opens. The key
        // must still be 0 after this visit, or the slide would be used up before the player could
        // see it.
        game().setInt("WhichLevel", c.whichLevel - 1);
        Hotdog_Upgrade* s = enter<Hotdog_Upgrade>();
        for (size_t k = 0; k < c.items.size(); ++k) {
            EXPECT_EQ(s->ItemPicture[c.items[k]]->getTag(), 10);
            EXPECT_EQ(s->ItemPicture[c.items[k]]->getPosition(), locked[c.items[k]]);
            EXPECT_TRUE(s->ItemCloche[c.cloches[k]]->isVisible());
        }
        EXPECT_EQ(saved().getIntegerForKey(c.key), 0);

        game().setInt("WhichLevel", c.whichLevel);
        // Entered with no running time, so the checks catch the slide at its start. The key is
        // already written, the picture is already in its open place but hidden, and the cover has
        // its one action running.
        s = enter<Hotdog_Upgrade>(0);
        EXPECT_EQ(saved().getIntegerForKey(c.key), 1);
        for (size_t k = 0; k < c.items.size(); ++k) {
            EXPECT_EQ(s->ItemPicture[c.items[k]]->getPosition(), places[c.items[k]]);
            EXPECT_FALSE(s->ItemPicture[c.items[k]]->isVisible());
            EXPECT_EQ(s->ItemCloche[c.cloches[k]]->getNumberOfRunningActions(), 1u);
        }
        // Long enough for the cover to finish its slide. Only then is the picture visible and the
        // cover gone, and the tag is no longer the locked 10.
        game().run(1.3);
        for (size_t k = 0; k < c.items.size(); ++k) {
            EXPECT_TRUE(s->ItemPicture[c.items[k]]->isVisible());
            EXPECT_NE(s->ItemPicture[c.items[k]]->getTag(), 10);
            EXPECT_FALSE(s->ItemCloche[c.cloches[k]]->isVisible());
        }
    }
}

TEST_F(HotdogSandwichUpgrade, SandwichFirstGroupSlidesThreeCoversWithOneWrite) {
    // One below the first Sandwich threshold, so all seven covers are on and items 4 to 10 are
    // locked behind them.
    game().setInt("WhichLevel", 113);
    Sandwich_Upgrade* s = enter<Sandwich_Upgrade>();
    for (int m = 1; m <= 7; ++m)
        EXPECT_TRUE(s->ItemCloche[m]->isVisible()) << m;
    for (int i = 4; i <= 10; ++i)
        EXPECT_EQ(s->ItemPicture[i]->getTag(), 10) << i;
    // This item's x changes too: it is 803 while locked and 823 once open, so the open place
    // cannot be worked out from the locked one by the y alone.
    EXPECT_EQ(s->ItemPicture[4]->getPosition(), engine::Vec2(803, 6020));

    game().setInt("WhichLevel", 114);
    s = enter<Sandwich_Upgrade>(0);
    EXPECT_EQ(saved().getIntegerForKey("Sandwich_UnlockItem1"), 1);
    // Covers 1, 6 and 7 lie over items 4, 9 and 10. They move together under the single key
    // checked above.
    for (int m : {1, 6, 7})
        EXPECT_EQ(s->ItemCloche[m]->getNumberOfRunningActions(), 1u) << m;
    for (int m : {2, 3, 4, 5})
        EXPECT_EQ(s->ItemCloche[m]->getNumberOfRunningActions(), 0u) << m;
    EXPECT_EQ(s->ItemPicture[4]->getPosition(), engine::Vec2(823, 602));
    EXPECT_EQ(s->ItemPicture[9]->getPosition(), engine::Vec2(165, 194));
    EXPECT_EQ(s->ItemPicture[10]->getPosition(), engine::Vec2(370, 179));
    game().run(1.3);
    for (int m : {1, 6, 7})
        EXPECT_FALSE(s->ItemCloche[m]->isVisible()) << m;
    for (int i : {4, 9, 10})
        EXPECT_TRUE(s->ItemPicture[i]->isVisible()) << i;
    // Reaching the first threshold must leave the other groups' keys at 0, so that each still gets
    // its own slide later.
    for (int k = 2; k <= 5; ++k)
        EXPECT_EQ(saved().getIntegerForKey("Sandwich_UnlockItem" + std::to_string(k)), 0) << k;

    // the egg's cover at 126, the later groups in their own order
    game().setInt("WhichLevel", 126);
    s = enter<Sandwich_Upgrade>(0);
    EXPECT_EQ(s->ItemCloche[5]->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(s->ItemCloche[3]->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(s->ItemCloche[3]->isVisible());
    // This cover was lifted at 114 and its key is already 1, so it is hidden from the start and
    // does not slide a second time.
    EXPECT_FALSE(s->ItemCloche[1]->isVisible());
    EXPECT_EQ(s->ItemCloche[1]->getNumberOfRunningActions(), 0u);
}

TEST_F(HotdogSandwichUpgrade, SandwichBadgesAtItsThirdLevelAreThePlateAndTheFryerOnly) {
    game().setInt("WhichLevel", 113);
    Sandwich_Upgrade* s = enter<Sandwich_Upgrade>();
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(s->RecommendedBadge[i]->isVisible(), i <= 2) << i;
    EXPECT_EQ(s->RecommendedBadge[1]->getPosition(), engine::Vec2(86, 141));

    // the Hotdog's own offset: its tea kettle's first step above 2, the sausage above 3
    game().setInt("WhichLevel", 78);
    // 78 is level 3 of the Hotdog restaurant, by its offset of 75. Since 3 is above 2, the tea
    // kettle gets its badge, but 3 is not above 3, so the sausage does not.
    Hotdog_Upgrade* h = enter<Hotdog_Upgrade>();
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(h->RecommendedBadge[i]->isVisible(), i == 3) << i;
}

TEST_F(HotdogSandwichUpgrade, ClocheTapsDoNothingOnLevelThreeAndNameTheirLevelOtherwise) {
    struct Case {
        bool hotdog;
        int cloche;
        const char* note;
    };
    // The note gives the level within the restaurant, not WhichLevel. The Hotdog's 79 reads as
    // Level 4 after taking off 75, and the Sandwich's 126 reads as Level 16 after taking off 110.
    const Case cases[] = {
        {true, 4, "Level 4"},  {true, 3, "Level 11"},  {true, 1, "Level 18"},  {false, 3, "Level 20"},
        {false, 6, "Level 4"}, {false, 2, "Level 11"}, {false, 5, "Level 16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hotdog ? "hotdog " : "sandwich ") + std::to_string(c.cloche));
        // WhichLevel decides which covers are on, and 1 keeps them all. LevelNumber, set in the
        // inner loop, is a separate global and decides whether a tap on a cover is answered.
        game().setInt("WhichLevel", 1);
        for (int level : {3, 2}) {
            LevelNumber = level;
            UpgradeScreen* s =
                c.hotdog ? static_cast<UpgradeScreen*>(enter<Hotdog_Upgrade>()) : enter<Sandwich_Upgrade>();
            // The count carries over between rounds, so each tap is compared with the count taken
            // just before it.
            const int sounds = soundsPlayed("button.mp3");
            tapNode(s->ItemCloche[c.cloche]);
            game().run(0.9);
            if (level == 3) {
                EXPECT_EQ(soundsPlayed("button.mp3"), sounds);
                EXPECT_EQ(s->LockNote->getScale(), 0);
                EXPECT_NE(s->UpgradeBackground->getTag(), 10);
            } else {
                EXPECT_FLOAT_EQ(s->LockNote->getScale(), s->minscale);
                EXPECT_EQ(text(s->LockNoteLabel), c.note);
            }
        }
    }
    // at level 3 the rest of the screen still answers
    LevelNumber = 3;
    Sandwich_Upgrade* s = enter<Sandwich_Upgrade>();
    openCard(s, 1);
    EXPECT_FLOAT_EQ(s->UpgradeCard[1]->getScale(), s->minscale);
}

TEST_F(HotdogSandwichUpgrade, TheFirstPurchasesReadAsTheNextStageWillReadThem) {
    // The restaurants are not built yet: these are the saved keys their next stage reads.
    setCoins(2700);
    Hotdog_Upgrade* h = enter<Hotdog_Upgrade>();
    buy(h, 3);
    EXPECT_EQ(saved().getIntegerForKey("Hotdog_JuiceMachineValue"), 2);
    EXPECT_EQ(saved().getIntegerForKey("TotalCoin"), 0);
    EXPECT_EQ(text(h->NowLabel[3]), "2");
    EXPECT_EQ(text(h->NextLabel[3]), "3");
    EXPECT_EQ(text(h->NowTimeLabel[3]), "4");
    EXPECT_EQ(text(h->NextTimeLabel[3]), "3");
    EXPECT_EQ(text(h->PriceLabel[3]), "4200");
    // With no coins left the next step at 4200 cannot be paid, so the redrawn card must also
    // switch its button to 9.
    EXPECT_EQ(h->BuyButton[3]->getTag(), 9);

    // Covers both steps of the plate. The first leaves 6200, which is just the price of the
    // second, so a wrong charge in either step would show.
    setCoins(4700 + 6200);
    Sandwich_Upgrade* s = enter<Sandwich_Upgrade>();
    buy(s, 1);
    // the bought card shrinks away by itself
    EXPECT_EQ(s->UpgradeCard[1]->getScale(), 0);
    EXPECT_EQ(saved().getIntegerForKey("Sandwich_NoOfPlate"), 2);
    EXPECT_EQ(text(s->NowLabel[1]), "2");
    EXPECT_EQ(s->ItemPicture[1]->getPictureName(), "upgrade_sandwich1_2.png");
    // The task belongs to the top level, 3, so buying level 2 must leave it unset.
    EXPECT_FALSE(saved().getBoolForKey("isTaskDone48"));
    buy(s, 1);
    EXPECT_EQ(saved().getIntegerForKey("Sandwich_NoOfPlate"), 3);
    EXPECT_TRUE(saved().getBoolForKey("isTaskDone48"));
    EXPECT_EQ(saved().getIntegerForKey("TotalCoin"), 0);
    EXPECT_EQ(s->ItemPicture[1]->getTag(), 10);
    EXPECT_EQ(s->ItemPicture[1]->getPictureName(), "upgrade_sandwich1_3.png");
}

TEST_F(HotdogSandwichUpgrade, TheTeaCupBoughtTwiceMarksItsTask) {
    // The two steps of the tea cup together. 7900 less 3200 leaves 4700 for the second step.
    setCoins(3200 + 4700);
    Hotdog_Upgrade* s = enter<Hotdog_Upgrade>();
    buy(s, 5);
    EXPECT_EQ(text(s->NowLabel[5]), "15");
    EXPECT_EQ(text(s->NextLabel[5]), "20");
    EXPECT_FALSE(saved().getBoolForKey("isTaskDone37"));
    buy(s, 5);
    EXPECT_EQ(saved().getIntegerForKey("Hotdog_NoOfGlassUpgade"), 3);
    EXPECT_TRUE(saved().getBoolForKey("isTaskDone37"));
    EXPECT_EQ(s->ItemPicture[5]->getTag(), 10);

    // the same pair as a screen opened at level 2
    game().setInt("Hotdog_NoOfGlassUpgade", 2);
    s = enter<Hotdog_Upgrade>();
    EXPECT_EQ(text(s->NowLabel[5]), "15");
    EXPECT_EQ(text(s->NextLabel[5]), "20");
}

TEST_F(HotdogSandwichUpgrade, AStationStoredAtZeroRisesToLevelTwoForItsFirstStep) {
    // Neither restaurant reads a 0 as more than "not granted yet": each grants 1 only while the key
    // holds 0 and keeps a level bought higher, so the paid step buys a real level.
    struct Case {
        bool hotdog;
        int item;
        const char* key;
        int price;
    };
    // Each item costs exactly what the wallet is given, so a charge for any other step would leave
    // coins over or fail.
    const Case cases[] = {
        {true, 4, "Hotdog_FriesBoxNo", 4200},
        {false, 4, "Sandwich_IceCreamMachineNo", 4200},
        {false, 9, "Sandwich_IceCreamBowlValue", 4700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        game().setInt("WhichLevel", 130);
        game().setInt(c.key, 0);
        setCoins(c.price);
        // 130 opens every group, and covers that lift for the first time slide on entry. The
        // longer run lets them finish before the item is tapped.
        UpgradeScreen* s =
            c.hotdog ? static_cast<UpgradeScreen*>(enter<Hotdog_Upgrade>(1.5)) : enter<Sandwich_Upgrade>(1.5);
        EXPECT_EQ(text(s->NowLabel[c.item]), c.item == 4 ? "1" : "4");
        buy(s, c.item);
        // The 0 counts as level 1 from the start, so one paid step stores 2. If the raw value were
        // raised instead, 0 would become 1 and the player would have paid for what the card
        // already showed.
        EXPECT_EQ(saved().getIntegerForKey(c.key), 2);
        EXPECT_EQ(saved().getIntegerForKey("TotalCoin"), 0);
        EXPECT_EQ(s->ItemPicture[c.item]->getPictureName(),
                  Format(c.hotdog ? "upgrade_hotdog%d_2.png" : "upgrade_sandwich%d_2.png", c.item));
        EXPECT_EQ(text(s->NowLabel[c.item]), c.item == 4 ? "2" : "6");
    }
}

TEST_F(HotdogSandwichUpgrade, PurchasesRereadTheWalletAndTheLevelAndNeverGoBelowZero) {
    struct Case {
        bool hotdog;
        int item;
        const char* key;
        int price;
    };
    const Case cases[] = {
        {true, 2, "Hotdog_NoOfFrayer", 3700},
        {false, 2, "Sandwich_NoOfFrayer", 4200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The 10 spare coins show that the price is taken once. After the Hotdog fryer's 3700,
        // only 10 are left, far too few for a second step.
        setCoins(c.price + 10);
        UpgradeScreen* s =
            c.hotdog ? static_cast<UpgradeScreen*>(enter<Hotdog_Upgrade>()) : enter<Sandwich_Upgrade>();
        // The two fryers start at different levels, 2 and 1, so the checks are made relative to
        // the level found on entry.
        const int first = saved().getIntegerForKey(c.key);
        openCard(s, c.item);
        // a double tap before the purchase runs
        const engine::Vec2 at = testsupport::CentreOf(s->BuyButton[c.item]);
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        // Both taps go straight to the dispatcher with no game time in between, so the second
        // arrives before the card has been able to redraw or close.
        for (int i = 0; i < 2; ++i) {
            dispatcher->touchesBegan({{0, at}});
            dispatcher->touchesEnded({{0, at}});
        }
        game().run(1);
        EXPECT_EQ(saved().getIntegerForKey(c.key), first + 1);
        EXPECT_EQ(saved().getIntegerForKey("TotalCoin"), 10);
        // a second call with the mirror of the wallet still full
        TotalCoin = 100000;
        s->UpgradeAction(c.item);
        game().run(1);
        EXPECT_EQ(saved().getIntegerForKey(c.key), first + 1);
        EXPECT_EQ(saved().getIntegerForKey("TotalCoin"), 10);

        // at the top level, whatever the wallet
        game().setInt(c.key, c.hotdog ? 4 : 3);
        setCoins(100000);
        s->UpgradeAction(c.item);
        game().run(1);
        EXPECT_EQ(saved().getIntegerForKey(c.key), c.hotdog ? 4 : 3);
        EXPECT_EQ(saved().getIntegerForKey("TotalCoin"), 100000);
    }
}

TEST_F(HotdogSandwichUpgrade, LevelsOutsideTheirRangeAreClampedOnRead) {
    // 99 comes down to the plate's top of 4, and -5 comes up to the sausage's lowest level of 1,
    // whose card then reads 6. The two values after them are the ends of the int range, where any
    // arithmetic done before the clamp could overflow.
    game().setInt("Hotdog_NoOfPlate", 99);
    game().setInt("Hotdog_TikkiValue", -5);
    game().setInt("Sandwich_NoOfPlate", 2147483647);
    // Written as a subtraction because 2147483648 does not fit in an int, so the lowest value
    // cannot be written as a plain negative int literal.
    game().setInt("Sandwich_EggValue", -2147483647 - 1);
    Hotdog_Upgrade* h = enter<Hotdog_Upgrade>();
    EXPECT_EQ(h->ItemLevel[1], 4);
    EXPECT_EQ(h->ItemPicture[1]->getPictureName(), "upgrade_hotdog1_3.png");
    EXPECT_EQ(h->ItemLevel[8], 1);
    EXPECT_EQ(text(h->NowLabel[8]), "6");
    Sandwich_Upgrade* s = enter<Sandwich_Upgrade>();
    EXPECT_EQ(s->ItemLevel[1], 3);
    EXPECT_EQ(s->ItemPicture[1]->getTag(), 10);
    EXPECT_EQ(s->ItemLevel[8], 1);
    EXPECT_EQ(s->ItemPrice[8], 5700);
}

TEST_F(HotdogSandwichUpgrade, TheHeaderOffersItsVideoAndOnlyTheBackKeyOpensTheExitPanel) {
    for (bool hotdog : {true, false}) {
        SCOPED_TRACE(hotdog ? "hotdog" : "sandwich");
        UpgradeScreen* s =
            hotdog ? static_cast<UpgradeScreen*>(enter<Hotdog_Upgrade>()) : enter<Sandwich_Upgrade>();
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        // The escape key, sent as a raw press and release, must open nothing. The exit panel comes
        // only from keyBack at the end of the loop.
        dispatcher->keyPressed(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
        dispatcher->keyReleased(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
        EXPECT_EQ(s->getChildByTag(AlertTag), nullptr);
        // a video the screen did not ask for is left to its owner
        isVideoForDiamond = false;
        game().setBool("V4VC_VideoAdd", true);
        game().run(0.1);
        EXPECT_EQ(s->getChildByTag(AlertTag), nullptr);
        game().setBool("V4VC_VideoAdd", false);

        tapNode(s->HeaderButton);
        game().run(0.7);
        EXPECT_NE(s->getChildByTag(AlertTag), nullptr);
        EXPECT_EQ(AlertNo, 6);
        ASSERT_TRUE(game().tapSprite("alert_reward_button.png"));
        game().setBool("V4VC_VideoAdd", true);
        // One step is enough for the screen to notice the reward, move from alert 6 to alert 7 and
        // clear the saved flag, so the same video is not paid out twice.
        game().step();
        EXPECT_EQ(AlertNo, 7);
        EXPECT_FALSE(saved().getBoolForKey("V4VC_VideoAdd"));
        // The exit panel uses the same tag, so the reward alert has to go first or the next lookup
        // could find it instead.
        s->removeChildByTag(AlertTag);
        game().keyBack();
        EXPECT_NE(dynamic_cast<RingAlertExtra*>(s->getChildByTag(AlertTag)), nullptr);
        EXPECT_EQ(AlertIndexEx, 51);
    }
}

TEST_F(HotdogSandwichUpgrade, EveryPictureOfBothScreensHasAStandIn) {
    game().setInt("WhichLevel", 130);
    // Different levels bring different pictures, so the screens are entered once for each level of
    // one item from each restaurant.
    for (int level : {1, 2, 3}) {
        for (const char* key : {"Hotdog_NoOfGlassUpgade", "Sandwich_EggValue"})
            testsupport::BuyKitchenLevel(key, level);
        enter<Hotdog_Upgrade>(1.5);
        enter<Sandwich_Upgrade>(1.5);
    }
    std::string unmatched;
    engine::TextureCache& cache = *engine::Director::getInstance()->getTextureCache();
    // The names are joined so that a failure prints every picture that is missing, not just a
    // count.
    for (const std::string& name : cache.unmatchedPictures())
        unmatched += " " + name;
    EXPECT_EQ(unmatched, "");
}

}  // namespace
}  // namespace upgradetest
