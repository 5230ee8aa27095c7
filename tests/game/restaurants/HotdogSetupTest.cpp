// The Hotdog's stage set-up: scene, station grants, kitchen levels, coins, order table, boards,
// header and kitchen build.

#include <string>
#include <vector>

#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/app/SceneExits.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/goals/StageGoalTable.h"
#include "game/restaurants/hotdog/HotdogOrderTable.h"
#include "tests/game/restaurants/HotdogFixture.h"

namespace {

std::string Text(const engine::Label* label) {
    return label ? label->getString() : std::string("<none>");
}

// A customer's ordered codes, run together.
std::string Order(const Hotdog* h, int customer) {
    // The dish count is looked up under the global SubLevelNumber, so the answer fits only the
    // stage started last: read a stage's orders before starting the next one. Customers and dishes
    // count from 1. A record may hold codes past its dish count, and those are left out. Codes run
    // from 1 to 6, one digit each, so "65" can only mean dish 6 followed by dish 5.
    std::string out;
    for (int j = 1; j <= h->DishCount[SubLevelNumber][customer]; ++j)
        out += std::to_string(h->OrderRecords[customer][j]);
    return out;
}

TEST_F(HotdogTest, OpensAsRestaurantFourWithItsGoalNote) {
    tutorialsDone();
    EXPECT_EQ(RestaurantScene(4), &Hotdog::createScene);
    Hotdog* h = startStage(1, 1);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(runningLayerClass(), "Hotdog");
    EXPECT_NE(h->getChildByTag(AlertTag), nullptr);
    EXPECT_EQ(AlertNo, 11);
    EXPECT_EQ(Ch_StayTime, 40);
    EXPECT_EQ(Ch_Time, 10);
    EXPECT_EQ(Picture(h->BackgroundSprite), "hotdog_bg.png");
    EXPECT_EQ(h->Customers.LookPoolCount, 15);
}

TEST_F(HotdogTest, OrderTableAppliedToTheStage) {
    tutorialsDone();
    Hotdog* h = startStage(1, 1);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->TargetValue, 100);
    // The first index is the restaurant, the same 4 that RestaurantScene and the goal table take.
    EXPECT_EQ(h->TargetValue, LevelTarget[4][1][1]);
    EXPECT_EQ(CustomerCount[1], 7);
    EXPECT_EQ(h->HeaderCounter, 7);
    EXPECT_EQ(Text(h->Header.HeaderCounterLabel), "7");
    // Ten records for seven customers: the last three, "11", "12" and "1", are the spares that a
    // stage without a clock holds beyond its own customers. The header counts 7, while Customers
    // counts 7 + 3 = 10.
    const char* orders[] = {"12", "2", "1", "12", "1", "2", "11", "11", "12", "1"};
    for (int m = 1; m <= 10; ++m)
        EXPECT_EQ(Order(h, m), orders[m - 1]) << m;
    EXPECT_EQ(h->Customers.Count(), 10);
    EXPECT_TRUE(h->OrderProblems.empty());

    // On a clock stage the header counts from the clock's 30 and not from the customers, and
    // twelve extras replace the three spares: 8 + 12 = 20. Customer 9 is therefore the first extra
    // and customer 20 the last.
    Hotdog* timed = startStage(4, 2);
    ASSERT_NE(timed, nullptr);
    EXPECT_TRUE(isTimer);
    EXPECT_EQ(timed->HeaderCounter, 30);
    EXPECT_EQ(CustomerCount[4], 8);
    EXPECT_EQ(timed->Customers.Count(), 20);
    EXPECT_EQ(Order(timed, 9), "13");
    EXPECT_EQ(Order(timed, 10), "2");
    EXPECT_EQ(Order(timed, 20), "12");

    Hotdog* fries = startStage(18, 2);
    ASSERT_NE(fries, nullptr);
    EXPECT_EQ(CustomerCount[18], 21);
    // The stage has 21 customers of its own, so these three are extras: 23 - 21 = 2, the second,
    // then the fifth and the eighth. The band that begins at level 18 has fries as its second
    // extra.
    for (int m : {23, 26, 29}) {
        EXPECT_EQ(Order(fries, m), "6") << m;
        EXPECT_EQ(fries->Customers.OrderIcon[m][1]->getName(), "Fries") << m;
    }
    EXPECT_EQ(Order(fries, 31), "65");

    // a record that holds a code past the order: one icon, the further code kept unread
    Hotdog* leaf = startStage(12, 2);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(Order(leaf, 4), "4");
    EXPECT_EQ(leaf->OrderRecords[4][2], 2);
    EXPECT_EQ(leaf->Customers.OrderIcon[4][1]->getName(), "L_H");
    EXPECT_EQ(leaf->Customers.OrderIcon[4][2], nullptr);

    // The same with a two-dish order: the dish count stops after "65", and the third code stays in
    // the record without becoming part of the order.
    Hotdog* spare = startStage(22, 3);
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(Order(spare, 26), "65");
    EXPECT_EQ(spare->OrderRecords[26][3], 2);
}

// L34 S2: the order table has a 90 s clock with twelve extras; the stage goals make it a coin
// stage with Angry and no clock, and they hold: 34 customers and the spares of levels 18-35.
TEST_F(HotdogTest, LevelThirtyFourStageTwoIsACustomerStage) {
    tutorialsDone();
    // The coin sum below holds only with each of these upgrades at level 3, because the dish coins
    // are read from them when the stage starts.
    for (const char* key : {"Hotdog_HotdogNo", "Hotdog_TikkiValue", "Hotdog_MayonnaiseValue",
                            "Hotdog_LettuceValue", "Hotdog_NoOfGlassUpgade", "Hotdog_FriesBoxValue"})
        game().setInt(key, 3);
    Hotdog* h = startStage(34, 2);
    ASSERT_NE(h, nullptr);
    // The goal table decides whether there is a clock. Without one, the header falls back to the
    // 34 customers and the stage gets three spares, 34 + 3 = 37.
    EXPECT_FALSE(isTimer);
    EXPECT_EQ(h->HeaderCounter, 34);
    EXPECT_EQ(Text(h->Header.HeaderCounterLabel), "34");
    EXPECT_EQ(h->Customers.Count(), 37);
    EXPECT_EQ(Order(h, 35), "65");
    EXPECT_EQ(Order(h, 36), "32");
    EXPECT_EQ(Order(h, 37), "4");
    EXPECT_TRUE(h->OrderProblems.empty());
    // its own 34 customers at a full kitchen earn 1803 coins at best, for a goal of 1800
    const int sausage = h->BunCoin + h->SausageCoin;
    // Indexed by item code, with 0 unused. At level 3 the bun and the sausage bring 10 each, so
    // code 1 is worth 20, code 5 is 20 + 14 + 16 = 50 and code 6 is 25. An order "65" then adds
    // 75.
    const int coins[] = {0,
                         sausage,
                         h->JuiceCoin,
                         sausage + h->MayonnaiseCoin,
                         sausage + h->LeafCoin,
                         sausage + h->MayonnaiseCoin + h->LeafCoin,
                         h->FriesCoin};
    // The loop ends at customer 34, so the spares add nothing. The sum is only 3 coins above the
    // goal, so lowering a coin value or swapping in a cheaper dish can put the target out of reach
    // of the dish coins alone.
    int best = 0;
    for (int m = 1; m <= 34; ++m)
        for (int j = 1; j <= h->DishCount[2][m]; ++j)
            best += coins[h->OrderRecords[m][j]];
    EXPECT_EQ(best, 1803);
    EXPECT_EQ(h->TargetValue, 1800);
}

// Every row agrees with the stage goal table on the clock and passes its own checks; the bands of
// the twelve extras split at levels 11, 15 and 18.
TEST_F(HotdogTest, EveryRowAgreesWithTheGoalTable) {
    int timedRows = 0, dishes[HotdogOrderTable::kItemCodes + 1] = {};
    for (const HotdogStageRow& row : HotdogOrderTable::rows()) {
        SCOPED_TRACE(testing::Message() << row.level << "/" << row.stage);
        const std::optional<StageGoal> goal = StageGoalTable::find(4, row.level, row.stage);
        ASSERT_TRUE(goal);
        // Both sides are yes or no: a row with seconds must be a clock stage in the goal table,
        // and a row with none must not be.
        EXPECT_EQ(goal->timer, row.seconds > 0);
        timedRows += row.seconds > 0;
        // The goal's timer flag picks what follows the row's own customers, the twelve extras or
        // the three spares. The message below calls front() on the problems, which is fine for an
        // empty list because the streamed text is evaluated only when the check fails.
        const HotdogStageOrders orders = HotdogOrderTable::Apply(row, goal->timer);
        EXPECT_TRUE(orders.problems.empty()) << orders.problems.front();
        EXPECT_LE(orders.records.size(), 49u);
        for (const std::string& r : orders.records)
            dishes[r[0] - '0'] += 1;
    }
    // 35 levels of 3 stages each.
    EXPECT_EQ(HotdogOrderTable::rows().size(), 105u);
    EXPECT_EQ(timedRows, 43);  // 44 in the order table's own form, less L34 S2

    using Runs = std::vector<std::string>;
    // Level 3 has no extras at all. The pairs that follow sit on both sides of each split: 10 and
    // 11, 14 and 15, 17 and 18. The last band runs on unchanged to level 35. The index here counts
    // from 0, so [10] is the eleventh extra.
    EXPECT_EQ(HotdogOrderTable::TimeOutExtraRecords(3), Runs{});
    EXPECT_EQ(HotdogOrderTable::TimeOutExtraRecords(10)[0], "13");
    EXPECT_EQ(HotdogOrderTable::TimeOutExtraRecords(11)[0], "43");
    EXPECT_EQ(HotdogOrderTable::TimeOutExtraRecords(14)[10], "4");
    EXPECT_EQ(HotdogOrderTable::TimeOutExtraRecords(15)[0], "45");
    EXPECT_EQ(HotdogOrderTable::TimeOutExtraRecords(17)[1], "2");
    EXPECT_EQ(HotdogOrderTable::TimeOutExtraRecords(18)[1], "6");
    EXPECT_EQ(HotdogOrderTable::TimeOutExtraRecords(35), HotdogOrderTable::TimeOutExtraRecords(18));

    // a broken row: too many customers, an unknown code, a dish before its station, few spares
    std::string many;
    // Builds 48 one-dish orders. The part after the plus sign holds the spares, here two where
    // three are needed.
    for (int i = 0; i < 48; ++i)
        many += "1 ";
    const HotdogStageRow broken{2, 1, 48, 0, ""};
    const std::string text = many + "+ 11 7";
    const HotdogStageRow row{broken.level, broken.stage, broken.customers, 0, text.c_str()};
    const HotdogStageOrders orders = HotdogOrderTable::Apply(row, false);
    // At most 49 records fit and three are kept for the spares, so 48 customers are cut to 46.
    // Records 0 to 45 are the customers and 46 to 48 the spares.
    EXPECT_EQ(orders.customers, 46);
    EXPECT_EQ(orders.records.size(), 49u);
    EXPECT_EQ(orders.records[47], "11");  // code 7 names no dish, the second dish missing
    EXPECT_EQ(orders.records[48], "1");   // a missing spare
    EXPECT_FALSE(orders.problems.empty());
    // On level 3 neither bowl nor the fries station has arrived yet, so codes 3, 6 and 5 are too
    // early. Each is replaced by the plain hot dog, code 1, and the number of dishes stays: "36"
    // becomes "11" and "5" becomes "1". The three problems match the three replaced codes.
    const HotdogStageRow early{3, 1, 2, 0, "36 5 + 11 12 1"};
    const HotdogStageOrders mended = HotdogOrderTable::Apply(early, false);
    EXPECT_EQ(mended.records[0], "11");
    EXPECT_EQ(mended.records[1], "1");
    EXPECT_EQ(mended.problems.size(), 3u);
}

// The board's icons carry the dish of their item code whatever picture the kitchen levels give.
TEST_F(HotdogTest, BoardIconsByItemCode) {
    tutorialsDone();
    for (const char* key : {"Hotdog_HotdogNo", "Hotdog_TikkiValue", "Hotdog_MayonnaiseValue",
                            "Hotdog_LettuceValue", "Hotdog_NoOfGlassUpgade", "Hotdog_FriesBoxValue"})
        game().setInt(key, 3);
    Hotdog* h = startStage(20, 1);
    ASSERT_NE(h, nullptr);
    // Indexed by item code like the keys below, with an empty entry at 0 because codes start at 1.
    // With the upgrades at 3 the pictures carry that level, while the keys would be the same at
    // any level.
    const char* names[] = {"",
                           "icon_hotdog3_sausage_3.png",
                           "icon_tea_cup3.png",
                           "icon_hotdog3_sausage3_sauce3.png",
                           "icon_hotdog3_sausage3_leaf3.png",
                           "icon_hotdog3_sausage3_sauce3_leaf3.png",
                           "icon_fries3.png"};
    const char* keys[] = {"", "S_H", "Juice", "M_H", "L_H", "ML_H", "Fries"};
    for (int code = 1; code <= 6; ++code)
        EXPECT_EQ(h->ItemCodeNames[code], names[code]);
    // First index the number of dishes in the order, second the dish's place in it, both from 1.
    // The icons stack downwards: one dish sits at y 84, two at 111 and 50, three at 145, 95 and
    // 36.
    const engine::Vec2 places[4][4] = {
        {}, {{}, {61, 84}}, {{}, {61, 111}, {61, 50}}, {{}, {61, 145}, {61, 95}, {61, 36}}};
    for (int m = 1; m <= h->Customers.Count(); ++m) {
        const int d = h->DishCount[1][m];
        for (int j = 1; j <= d; ++j) {
            const int code = h->OrderRecords[m][j];
            const engine::Sprite* icon = h->Customers.OrderIcon[m][j];
            ASSERT_NE(icon, nullptr);
            // The node's name holds the dish key and its picture the look at the current kitchen
            // level, so the two are checked separately.
            EXPECT_EQ(icon->getName(), keys[code]) << m << "/" << j;
            EXPECT_EQ(Picture(icon), names[code]) << m << "/" << j;
            EXPECT_EQ(icon->getPosition(), places[d][j]) << m << "/" << j;
        }
    }
    // customer 2 orders three dishes: icons 50 and 59 apart
    ASSERT_EQ(h->DishCount[1][2], 3);
    // 145 - 95 = 50 for the upper pair and 95 - 36 = 59 for the lower one, so the spacing is
    // uneven and cannot be replaced by one constant step.
    EXPECT_FLOAT_EQ(
        h->Customers.OrderIcon[2][1]->getPositionY() - h->Customers.OrderIcon[2][2]->getPositionY(), 50);
    EXPECT_FLOAT_EQ(
        h->Customers.OrderIcon[2][2]->getPositionY() - h->Customers.OrderIcon[2][3]->getPositionY(), 59);
    // the code, not the picture: the sausage code of level 1 keeps its underscore
    EXPECT_EQ(Format("icon_hotdog%d_sausage_%d.png", 1, 2), "icon_hotdog1_sausage_2.png");
}

TEST_F(HotdogTest, LikeIconsOnLikeStagesOnly) {
    tutorialsDone();
    Hotdog* like = startStage(2, 3);
    ASSERT_NE(like, nullptr);
    // Stops the test if the goal table no longer makes 2/3 a like stage, since the loop below
    // would then check the wrong kind of stage.
    ASSERT_TRUE(isLikeTarget);
    for (int m = 1; m <= like->Customers.Count(); ++m)
        EXPECT_NE(like->Customers.LikeIcon[m], nullptr) << m;
    Hotdog* coin = startStage(2, 1);
    ASSERT_NE(coin, nullptr);
    for (int m = 1; m <= coin->Customers.Count(); ++m)
        EXPECT_EQ(coin->Customers.LikeIcon[m], nullptr) << m;
}

TEST_F(HotdogTest, StationsGrantedOnTheirLevel) {
    tutorialsDone();
    struct Case {
        int level;
        const char* key;
        int before, after;
    };
    // A grant lifts a station to its first owned state and never lowers it: on level 4 a count of
    // 0 becomes 1 and 2 stays 2. Level 11 gives the second bowl only to a player who has the
    // first, so 1 becomes 2 but 0 stays 0. Level 5 grants nothing, even with no bowl owned.
    const Case cases[] = {
        {4, "Hotdog_NoOfDecoration", 0, 1},  {4, "Hotdog_NoOfDecoration", 2, 2},
        {11, "Hotdog_NoOfDecoration", 0, 0}, {11, "Hotdog_NoOfDecoration", 1, 2},
        {18, "Hotdog_FriesBoxNo", 0, 1},     {18, "Hotdog_FriesBoxNo", 2, 2},
        {5, "Hotdog_NoOfDecoration", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.key << " " << c.before);
        // Both counts go back to 0 before the case writes its own, because the grant is stored in
        // the settings and would otherwise carry over into the next case.
        game().setInt("Hotdog_NoOfDecoration", 0);
        game().setInt("Hotdog_FriesBoxNo", 0);
        game().setInt(c.key, c.before);
        Hotdog* h = startStage(c.level, 1);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(Settings().getIntegerForKey(c.key), c.after);
    }
    // the granted bowl shows on that very stage
    game().setInt("Hotdog_NoOfDecoration", 0);
    Hotdog* four = startStage(4, 1);
    ASSERT_NE(four, nullptr);
    EXPECT_TRUE(four->DecorationBowls[1]->isVisible());
    EXPECT_EQ(four->DecorationBowls[1]->getPosition(), engine::Vec2(515, 99));
    // An unowned bowl is still built, but parked at this far point, away from the counter.
    EXPECT_EQ(four->DecorationBowls[2]->getPosition(), engine::Vec2(4260, 900));
}

TEST_F(HotdogTest, CoinValuesByKitchenLevel) {
    tutorialsDone();
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        for (const char* key : {"Hotdog_HotdogNo", "Hotdog_TikkiValue", "Hotdog_MayonnaiseValue",
                                "Hotdog_LettuceValue", "Hotdog_NoOfGlassUpgade", "Hotdog_FriesBoxValue"})
            game().setInt(key, level);
        Hotdog* h = startStage(2, 1);
        ASSERT_NE(h, nullptr);
        const int i = level - 1;
        // Bun and sausage share one price list, so a plain hot dog brings twice the bun value: 8 +
        // 8 = 16 at level 2, or 16 + 12 = 28 with sauce.
        const int bun[] = {6, 8, 10}, sauce[] = {10, 12, 14}, leaf[] = {12, 14, 16}, tea[] = {10, 15, 20},
                  fries[] = {15, 20, 25};
        EXPECT_EQ(h->BunCoin, bun[i]);
        EXPECT_EQ(h->SausageCoin, bun[i]);
        EXPECT_EQ(h->MayonnaiseCoin, sauce[i]);
        EXPECT_EQ(h->LeafCoin, leaf[i]);
        EXPECT_EQ(h->JuiceCoin, tea[i]);
        EXPECT_EQ(h->FriesCoin, fries[i]);
    }
}

TEST_F(HotdogTest, KitchenByLevels) {
    tutorialsDone();
    game().setInt("Hotdog_NoOfPlate", 4);
    game().setInt("Hotdog_NoOfFrayer", 3);
    game().setInt("Hotdog_JuiceMachineValue", 2);
    game().setInt("Hotdog_NoOfDecoration", 2);
    game().setInt("Hotdog_FriesBoxNo", 3);
    Hotdog* h = startStage(10, 1);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Picture(h->PlateTray), "hotdog_plate_3.png");
    EXPECT_EQ(h->PlateTray->getPosition(), engine::Vec2(509, 275));
    EXPECT_EQ(h->BunSlots[3]->getPosition(), engine::Vec2(92, 181));
    EXPECT_FLOAT_EQ(h->BunSlots[3]->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(h->BunSlots[2]->getScale(), 1.0f);
    EXPECT_FALSE(h->BunSlots[1]->isVisible());
    EXPECT_EQ(Picture(h->FryerSprite), "hotdog_fryer_2.png");
    // Fryer level 3 gives three sausage places, and the slot for the fourth stays null instead of
    // holding a hidden sprite. Code that walks the slots has to allow for that.
    EXPECT_EQ(h->FryerSausages[4], nullptr);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_FALSE(h->FryerSausages[p]->isVisible());
        ASSERT_NE(h->FryerFire[p], nullptr);
        EXPECT_FALSE(h->FryerFire[p]->isVisible()) << p;  // only a burnt sausage shows its fire
        EXPECT_FALSE(h->FryerSteam[p]->isVisible()) << p;
    }
    EXPECT_EQ(h->FryerSausages[1]->getPosition(), engine::Vec2(218, 124));
    // both bowls owned: the leaf's placed but hidden below level 11
    EXPECT_TRUE(h->DecorationBowls[1]->isVisible());
    // Two separate rules meet here: owning the bowl decides where it stands, and the level reached
    // decides whether it is visible.
    EXPECT_EQ(h->DecorationBowls[2]->getPosition(), engine::Vec2(654, 99));
    EXPECT_FALSE(h->DecorationBowls[2]->isVisible());
    // two cups at the kettle, resting at their points
    EXPECT_EQ(Picture(h->JuiceMachineSprite), "hotdog_tea_kettle_2.png");
    EXPECT_EQ(h->Glasses[3], nullptr);
    // At the stage start the cup is not yet at its resting point: (867, 397) against (756, 354).
    // It gets there by sliding once the kettle has boiled.
    EXPECT_EQ(h->Glasses[1]->getPosition(), engine::Vec2(867, 397));
    EXPECT_EQ(h->GlassRestPositions[1], engine::Vec2(756, 354));
    EXPECT_EQ(h->GlassRestPositions[2], engine::Vec2(844, 307));
    // the fries station follows the kettle's picture; hidden below level 18 with its boxes built
    EXPECT_EQ(Picture(h->FriesFryer), "hotdog_fries_fryer_2.png");
    EXPECT_FALSE(h->FriesFryer->isVisible());
    // The first number in the overlay's name follows the fries box count, 3 here and 1 on level 18
    // below, while the fryer picture follows the kettle.
    EXPECT_EQ(Picture(h->FriesFryerOverlay), "hotdog_fries_fryer_3_1.png");
    EXPECT_EQ(h->FriesBoxPos[3], engine::Vec2(962, 201));
    EXPECT_EQ(h->FriesBoxes[1]->getPosition(), engine::Vec2(821, 79));
    EXPECT_EQ(h->DustbinSprite->getPosition(), engine::Vec2(54, 66));
    EXPECT_EQ(Picture(h->TutorialHighlight), "hotdog_bun_plate_indication.png");
    EXPECT_EQ(Text(h->TutorialText), "Tap on hotdog bun.");

    game().setInt("Hotdog_NoOfDecoration", 1);
    game().setInt("Hotdog_FriesBoxNo", 1);
    Hotdog* twelve = startStage(12, 1);
    ASSERT_NE(twelve, nullptr);
    // The reverse of the case above: level 12 makes the second bowl visible, but only one is
    // owned, so it stays parked. The grant belongs to level 11 alone and does not catch up here.
    EXPECT_TRUE(twelve->DecorationBowls[2]->isVisible());
    EXPECT_EQ(twelve->DecorationBowls[2]->getPosition(), engine::Vec2(4260, 900));

    Hotdog* eighteen = startStage(18, 1);
    ASSERT_NE(eighteen, nullptr);
    EXPECT_TRUE(eighteen->FriesFryer->isVisible());
    EXPECT_EQ(Picture(eighteen->FriesFryerOverlay), "hotdog_fries_fryer_1_1.png");
    EXPECT_EQ(eighteen->FriesBoxPos[1], engine::Vec2(857, 201));
    EXPECT_EQ(Picture(eighteen->TutorialHighlight), "hotdog_fries_fryer_indication.png");
    EXPECT_EQ(Text(eighteen->TutorialText), "Tap on fryer");

    // With no bowl owned, level 3 leaves the first one hidden and parked. Starting level 4 from
    // the same setting grants it and turns the tutorial to the mayonnaise bowl.
    game().setInt("Hotdog_NoOfDecoration", 0);
    Hotdog* three = startStage(3, 1);
    ASSERT_NE(three, nullptr);
    EXPECT_FALSE(three->DecorationBowls[1]->isVisible());
    EXPECT_EQ(three->DecorationBowls[1]->getPosition(), engine::Vec2(4260, 900));
    Hotdog* four = startStage(4, 1);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(Text(four->TutorialText), "Tap on mayonnaise bowl.");
    EXPECT_EQ(Picture(four->TutorialHighlight), "hotdog_sauce_indication.png");
}

TEST_F(HotdogTest, HeaderByStage) {
    tutorialsDone();
    struct Case {
        int level, stage;
        const char* bar;
        const char* icon1;
        const char* icon2;
        bool clock;
        const char* target;
        float targetX;
    };
    // The bar's number is one more than the count of condition icons. The target label moves right
    // as its text grows: x is 327 for one digit, 335 for two and 353 for four. An empty icon name
    // means that the slot holds no sprite.
    const Case cases[] = {
        {1, 3, "header_1.png", "", "", false, "8", 327},
        {34, 1, "header_2.png", "header_condition_2.png", "", false, "1870", 353},
        {11, 1, "header_3.png", "header_condition_2.png", "header_condition_3.png", false, "12", 335},
        {9, 1, "header_2.png", "header_condition_3.png", "", true, "19", 335},
        {4, 2, "header_1.png", "", "", true, "12", 335},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.stage);
        Hotdog* h = startStage(c.level, c.stage);
        ASSERT_NE(h, nullptr);
        const LevelHeader& hd = h->Header;
        EXPECT_EQ(Picture(hd.HeaderBar), c.bar);
        EXPECT_EQ(Picture(hd.HeaderConditionIcon1), *c.icon1 ? c.icon1 : "<none>");
        EXPECT_EQ(Picture(hd.HeaderConditionIcon2), *c.icon2 ? c.icon2 : "<none>");
        // A single icon sits at x 503, but with two the first moves to 506 to pair with the one at
        // 560, so the first icon's place depends on whether there is a second.
        if (*c.icon2) {
            EXPECT_EQ(hd.HeaderConditionIcon1->getPosition(), engine::Vec2(506, 36));
            EXPECT_EQ(hd.HeaderConditionIcon2->getPosition(), engine::Vec2(560, 36));
        } else if (*c.icon1) {
            EXPECT_EQ(hd.HeaderConditionIcon1->getPosition(), engine::Vec2(503, 36));
        }
        EXPECT_EQ(hd.HeaderClockIcon->isVisible(), c.clock);
        EXPECT_EQ(hd.HeaderCustomerIcon->isVisible(), !c.clock);
        EXPECT_EQ(Text(hd.HeaderTargetLabel), c.target);
        EXPECT_FLOAT_EQ(hd.HeaderTargetLabel->getPositionX(), c.targetX);
        EXPECT_EQ(Picture(hd.HeaderTargetIcon), "header_target_" + std::to_string(h->TargetKind) + ".png");
    }
}

// The stand's own icon list (one cell a stage: the condition pictures 1 Dustbin, 2 Burn, 3 Angry
// in slot order) agrees with the stage goal table, and the header draws it.
TEST(HotdogStageLists, ConditionIconsAgreeWithTheGoalTable) {
    // One line per level, one column per stage. The digits keep the slot order, so "31" on 14/3
    // puts Angry first, while "23" on 11/1 puts Burn before Angry.
    const char* icons[35][3] = {
        {"", "", ""},    {"1", "", ""},   {"2", "3", ""}, {"", "", "2"},   {"", "1", ""},   {"2", "3", ""},
        {"1", "", ""},   {"2", "", ""},   {"3", "", "1"}, {"2", "3", "3"}, {"23", "2", ""}, {"", "1", "1"},
        {"2", "", ""},   {"3", "", "31"}, {"3", "1", ""}, {"2", "1", "3"}, {"1", "", ""},   {"2", "1", "2"},
        {"1", "3", "3"}, {"3", "3", "1"}, {"1", "3", ""}, {"", "3", "1"},  {"", "3", "2"},  {"3", "3", ""},
        {"", "1", "3"},  {"1", "3", ""},  {"", "3", "3"}, {"", "3", "2"},  {"3", "3", ""},  {"", "1", "3"},
        {"1", "3", ""},  {"", "3", "3"},  {"", "3", "2"}, {"2", "3", ""},  {"", "1", "3"},
    };
    int angry = 0;
    for (int level = 1; level <= 35; ++level)
        for (int stage = 1; stage <= 3; ++stage) {
            SCOPED_TRACE(testing::Message() << level << "/" << stage);
            const std::optional<StageGoal> goal = StageGoalTable::find(4, level, stage);
            ASSERT_TRUE(goal);
            // Rebuilds the cell from the goal's conditions in their stored order, so a swapped
            // pair fails just as a missing one does. A condition of another kind would add no
            // digit.
            std::string fromGoal;
            for (int i = 0; i < goal->conditionCount; ++i) {
                const LevelCondition c = goal->conditions[i];
                if (c == LevelCondition::Dustbin) fromGoal += "1";
                if (c == LevelCondition::Burn) fromGoal += "2";
                if (c == LevelCondition::Angry) fromGoal += "3";
                angry += c == LevelCondition::Angry;
            }
            EXPECT_EQ(fromGoal, icons[level - 1][stage - 1]);
        }
    // A total for the whole restaurant, equal to the number of 3s in the list above; an Angry
    // condition added or dropped on purpose has to change both.
    EXPECT_EQ(angry, 33);
}

// Every stage builds its whole scene without an order problem, a header mismatch or a picture the
// stand-in table does not know.
TEST_F(HotdogTest, EveryStageBuilds) {
    tutorialsDone();
    for (int level = 1; level <= 35; ++level)
        for (int stage = 1; stage <= 3; ++stage) {
            SCOPED_TRACE(testing::Message() << level << "/" << stage);
            // Emptied before each stage, so a complaint found afterwards belongs to the level and
            // stage named in the trace.
            engine::Log::clear();
            Hotdog* h = startStage(level, stage);
            ASSERT_NE(h, nullptr);
            EXPECT_TRUE(h->OrderProblems.empty());
            // Twelve extras with a clock, three spares without: 8 + 12 = 20 on 4/2 and 7 + 3 = 10
            // on 1/1.
            EXPECT_EQ(h->Customers.Count(), CustomerCount[level] + (isTimer ? 12 : 3));
            for (const std::string& line : engine::Log::lines()) {
                EXPECT_EQ(line.find("condition icons asked"), std::string::npos) << line;
                EXPECT_EQ(line.find("orders:"), std::string::npos) << line;
                EXPECT_EQ(line.find("no stand-in row"), std::string::npos) << line;
                EXPECT_EQ(line.find("Kitchen:"), std::string::npos) << line;
            }
        }
}

TEST_F(HotdogTest, TemplateHintWithoutItsHand) {
    tutorialsDone();
    Hotdog* h = startStage(1, 1);
    ASSERT_NE(h, nullptr);
    // Takes away the hand sprite before the tap, so the shared tap handling has to get past a null
    // hand and still set ToolTapped to 1.
    h->IndicationHands[1] = nullptr;
    h->ToolTapCommon();
    EXPECT_EQ(h->ToolTapped, 1);
}

}  // namespace
