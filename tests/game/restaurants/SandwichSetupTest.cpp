// The Sandwich's stage set-up: scene, grants, booster, kitchen levels, order table, header,
// customers and kitchen.

#include <map>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Skeleton.h"
#include "game/app/Settings.h"
#include "game/goals/StageGoalTable.h"
#include "game/restaurants/sandwich/SandwichOrderTable.h"
#include "tests/game/restaurants/SandwichFixture.h"
#include "tests/support/KitchenLevels.h"

namespace {

std::string Text(const engine::Label* label) {
    return label ? label->getString() : std::string("<none>");
}

// Same rule as Text: a node that was never built shows up as a failed comparison, not as a crash.
std::string Picture(const engine::Node* node) {
    return node ? node->getPictureName() : std::string("<none>");
}

TEST_F(SandwichTest, IsRestaurantFiveAndOpensWithItsGoalNote) {
    tutorialsDone();
    // startStage stops while the goal note is still open; startedStage would wait until it had
    // closed, and the popup checks below would fail.
    Sandwich* s = startStage(1, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->getChildByTag(AlertTag), nullptr);  // the goal note
    EXPECT_EQ(AlertNo, 11);
    EXPECT_EQ(Picture(s->BackgroundSprite), "sandwich_bg.png");
    // These two times set the pace of the stage: a customer stays 40 s, and arrivals come 10 s
    // apart.
    EXPECT_EQ(Ch_StayTime, 40);
    EXPECT_EQ(Ch_Time, 10);
    EXPECT_EQ(s->Customers.LookPoolCount, 15);
}

TEST_F(SandwichTest, FirstStageAsWritten) {
    tutorialsDone();
    Sandwich* s = startStage(1, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(CustomerCount[1], 8);
    // Eight customers are counted towards the stage and three spares follow them, 8 + 3 = 11.
    EXPECT_EQ(s->Customers.Count(), 11);
    // Customers are numbered from 1, so entry 0 is a filler. Entries 9 to 11 are the spares.
    const int dishes[12] = {0, 2, 1, 2, 1, 2, 2, 1, 2, 2, 2, 1};
    for (int m = 1; m <= 11; ++m)
        EXPECT_EQ(s->DishCount[1][m], dishes[m]) << m;
    EXPECT_EQ(s->OrderRecord[3][1], 2);
    EXPECT_EQ(s->OrderRecord[3][2], 2);
    EXPECT_EQ(s->OrderRecord[10][2], 2);  // the second spare (1, 2)
    EXPECT_EQ(s->Customers.OrderIcon[1][1]->getName(), "S_S");
    EXPECT_EQ(s->Customers.OrderIcon[1][2]->getName(), "Juice");
    EXPECT_EQ(Picture(s->Customers.OrderIcon[1][2]), "icon_coffee_cup1.png");
    // icons stacked by the customer's dish count
    EXPECT_EQ(s->Customers.OrderIcon[1][1]->getPosition(), engine::Vec2(61, 111));
    EXPECT_EQ(s->Customers.OrderIcon[2][1]->getPosition(), engine::Vec2(61, 84));

    const LevelHeader& h = s->Header;
    EXPECT_EQ(Picture(h.HeaderBar), "header_1.png");
    EXPECT_EQ(h.HeaderBar->getPosition(), engine::Vec2(574 * scaleX, 733 * scaleY));
    EXPECT_EQ(Picture(h.HeaderBoard), "header_board2.png");
    // The header shows the eight counted customers, without the spares.
    EXPECT_EQ(Text(h.HeaderCounterLabel), "8");
    EXPECT_EQ(Text(h.HeaderTargetLabel), "120");
}

TEST_F(SandwichTest, TimedStageFourTwoWithTheBigCoffeeMachine) {
    tutorialsDone();
    testsupport::BuyKitchenLevel("Sandwich_JuiceMachineValue", 3);
    // Starting without a freezer lets the test see the grant that entering level 4 makes.
    game().setInt("Sandwich_IceCreamMachineNo", 0);
    Sandwich* s = startStage(4, 2);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(isTimer);
    // A timed stage gets twelve extra customers in place of the three spares: 9 + 12 = 21.
    EXPECT_EQ(s->Customers.Count(), 21);
    const int extra[13] = {0, 2, 1, 2, 2, 1, 2, 2, 1, 2, 2, 1, 2};
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(s->DishCount[2][9 + i], extra[i]) << i;
    EXPECT_EQ(s->OrderRecord[10][1], 1);  // band 4..6: (1, 3)
    EXPECT_EQ(s->OrderRecord[10][2], 3);
    EXPECT_EQ(s->Customers.OrderIcon[10][2]->getName(), "S_I");
    EXPECT_EQ(Picture(s->Header.HeaderBoard), "header_board1.png");
    EXPECT_EQ(Text(s->Header.HeaderCounterLabel), "35");

    // Positions are written for the design size and multiplied by scaleX and scaleY, as the scene
    // does. Entry 0 is unused.
    const float cups[4] = {0, 438, 520, 603};
    const float timers[4] = {0, 432, 515, 598};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(s->coffeeCup[i]->getPositionX(), cups[i] * scaleX);
        EXPECT_FLOAT_EQ(s->coffeeCup[i]->getPositionY(), 43 * scaleY);
        EXPECT_FLOAT_EQ(s->coffeeTimerFrame[i]->getPositionX(), timers[i] * scaleX);
    }
    // entering level 4 grants the freezer, built on this very stage
    EXPECT_EQ(Settings().getIntegerForKey("Sandwich_IceCreamMachineNo"), 1);
    EXPECT_EQ(s->iceCreamMachineNo, 1);
    EXPECT_TRUE(s->freezer->isVisible());
    EXPECT_EQ(Picture(s->freezer), "ice_freeze1_1.png");
    EXPECT_EQ(s->iceBowl[1]->getPosition(), engine::Vec2(454 * scaleX, 227 * scaleY));
    EXPECT_EQ(s->iceBowl[2]->getPosition(), engine::Vec2(305 * scaleX, 79 * scaleY));
}

// A level raises its station by one step, and only from the value directly below. Level 16 turns 1
// into 2 but leaves 0 at 0, and level 7 leaves 1 alone, so opening a level again never grants
// twice.
TEST_F(SandwichTest, StationGrantsOnlyFromTheValueJustBelow) {
    tutorialsDone();
    struct Case {
        int level;
        const char* key;
        int before, after;
    };
    // The last case uses level 12, one past the level that grants the first ice cream topping, so
    // its 0 must stay 0.
    const Case cases[] = {
        {7, "Sandwich_NoOfDecoration", 0, 1},          {7, "Sandwich_NoOfDecoration", 1, 1},
        {16, "Sandwich_NoOfDecoration", 1, 2},         {16, "Sandwich_NoOfDecoration", 0, 0},
        {4, "Sandwich_IceCreamMachineNo", 2, 2},       {11, "Sandwich_IceCreamNoOfDecoration", 0, 1},
        {20, "Sandwich_IceCreamNoOfDecoration", 1, 2}, {12, "Sandwich_IceCreamNoOfDecoration", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.key << " " << c.before);
        // The value is written before the stage opens because the grant is made, and saved, while
        // the stage is being set up.
        game().setInt(c.key, c.before);
        ASSERT_NE(startStage(c.level, 1), nullptr);
        EXPECT_EQ(Settings().getIntegerForKey(c.key), c.after);
    }
}

TEST_F(SandwichTest, KitchenKeysAreClampedOnRead) {
    tutorialsDone();
    // Each value lies outside its range, some above and some below. Plates saved as 9 are read as
    // 3, and a coffee machine saved as -4 is read as 1. The topping counts end at 2, and the ice
    // cream topping may go down to 0.
    const std::map<std::string, int> saved = {
        {"Sandwich_NoOfPlate", 9},          {"Sandwich_NoOfFrayer", 0},
        {"Sandwich_JuiceMachineValue", -4}, {"Sandwich_SauceValue", 7},
        {"Sandwich_IceCreamMachineNo", 8},  {"Sandwich_NoOfDecoration", 5},
        {"Sandwich_SandwichNo", 0},         {"Sandwich_IceCreamNoOfDecoration", -1},
    };
    for (const auto& [key, value] : saved)
        game().setInt(key.c_str(), value);
    Sandwich* s = startStage(12, 2);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->noOfPlate, 3);
    EXPECT_EQ(s->noOfFrayer, 1);
    EXPECT_EQ(s->juiceMachineValue, 1);
    EXPECT_EQ(s->sauceValue, 3);
    EXPECT_EQ(s->iceCreamMachineNo, 3);
    EXPECT_EQ(s->noOfDecoration, 2);
    EXPECT_EQ(s->sandwichNo, 1);
    EXPECT_EQ(s->iceCreamNoOfDecoration, 0);
    // Prices follow the clamped levels: sandwich level 1 gives 6 coins and sauce level 3 gives 12.
    EXPECT_EQ(s->breadCoin, 6);
    EXPECT_EQ(s->sauceCoin, 12);
    // The third plate exists because 9 was cut to 3 before the plates were built.
    EXPECT_NE(s->plateSandwich[3], nullptr);
    EXPECT_EQ(Picture(s->griddle), "sandwich_fryer1.png");
    // the sauce and egg stations stand in their places
    EXPECT_EQ(s->toppingStation[1]->getPosition(), engine::Vec2(712 * scaleX, 232 * scaleY));
    EXPECT_EQ(s->toppingStation[2]->getPosition(), engine::Vec2(695 * scaleX, 314 * scaleY));
}

TEST_F(SandwichTest, GriddleAndPlatesByLevel) {
    tutorialsDone();
    testsupport::BuyKitchenLevel("Sandwich_NoOfFrayer", 3);
    testsupport::BuyKitchenLevel("Sandwich_NoOfPlate", 2);
    Sandwich* s = startStage(2, 1);
    ASSERT_NE(s, nullptr);
    // Pans shrink with their number, and each raw sandwich is drawn 0.1 smaller than its pan.
    const float pans[4] = {0, 1, 0.9f, 0.8f};
    const float raw[4] = {0, 0.9f, 0.8f, 0.7f};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(s->pan[i]->getScaleX(), pans[i]);
        EXPECT_FLOAT_EQ(s->rawSandwich[i]->getScaleX(), raw[i]);
        // The order runs 3, 2, 1, so pan 1 lies in front of the pans behind it.
        EXPECT_EQ(s->pan[i]->getLocalZOrder(), 4 - i);
        EXPECT_FALSE(s->rawSandwich[i]->isVisible());
    }
    EXPECT_EQ(Picture(s->plateStand), "sandwich_plate_2.png");
    // Plates beyond the level bought aren't built at all, so their slots stay null, unlike the
    // freezer and the mix, which exist but are hidden.
    EXPECT_EQ(s->plateSandwich[3], nullptr);
    // before level 4 no ice cream: the freezer, mix and bowls are hidden, the plate formed with 1
    EXPECT_FALSE(s->freezer->isVisible());
    EXPECT_FALSE(s->iceLiquid->isVisible());
    EXPECT_EQ(Picture(s->icePlate), "ice_plate_1.png");
    EXPECT_FALSE(s->toppingStation[1]->isVisible());
    EXPECT_EQ(Text(s->hintLabel), "Tap on raw sandwich.");
}

// The note's picture and text are chosen by level even when the tutorials are done. Level 9 has no
// note of its own and gets the raw sandwich one; in each case the note stays hidden.
TEST_F(SandwichTest, TutorialNotesByLevel) {
    tutorialsDone();
    struct Case {
        int level;
        const char* picture;
        const char* text;
    };
    for (const Case& c : {Case{4, "ice_cream_liquid_indication.png", "Tap on icecream mix."},
                          Case{7, "sandwich_decoration_indication.png", "Tap on ketchup."},
                          Case{9, "sandwich_indication.png", "Tap on raw sandwich."}}) {
        Sandwich* s = startStage(c.level, 1);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(Picture(s->hintPicture), c.picture);
        EXPECT_EQ(Text(s->hintLabel), c.text);
        EXPECT_FALSE(s->hintNote->isVisible());
    }
}

TEST_F(SandwichTest, ConditionIconsFollowTheGoalTable) {
    tutorialsDone();
    Sandwich* s = startStage(14, 3);
    ASSERT_NE(s, nullptr);
    const LevelHeader& h = s->Header;
    EXPECT_EQ(Picture(h.HeaderBar), "header_3.png");
    EXPECT_EQ(Picture(h.HeaderConditionIcon1), "header_condition_3.png");  // Angry
    EXPECT_EQ(Picture(h.HeaderConditionIcon2), "header_condition_1.png");  // Dustbin
    // With two conditions the first icon stands to the left of the second, in the goal table's
    // order.
    EXPECT_LT(h.HeaderConditionIcon1->getPositionX(), h.HeaderConditionIcon2->getPositionX());

    // With a single condition, its icon takes the first place whichever condition it is.
    s = startStage(15, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Picture(s->Header.HeaderConditionIcon1), "header_condition_3.png");
    s = startStage(27, 3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Picture(s->Header.HeaderConditionIcon1), "header_condition_1.png");

    s = startStage(25, 3);  // timed: twelve extras
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(isTimer);
    // 30 regular customers and twelve extras make 42.
    EXPECT_EQ(s->Customers.Count(), 42);
}

TEST_F(SandwichTest, UltraCookerIsSpentAndCounted) {
    tutorialsDone();
    // This early choice is lost when the popup is built, so the same key is set again further
    // down.
    game().setInt("WhichBooster", 1);
    game().setInt("UltraCookerCount", 2);
    game().setInt("BoosterNo1", 4);
    // The task starts unfinished with its alert flag set, so both changes made by the third use of
    // the cooker can be seen.
    game().setBool("isTaskDone67", false);
    game().setBool("Alert_Open67", true);
    // the level-start popup resets the booster choice when it is built: choose it on its way out
    indexScene = 1;
    select(5, 2, 2, 112);
    open(1);
    game().run(0.7);
    game().setInt("WhichBooster", 1);
    ASSERT_TRUE(game().tapSprite("alert_start_button3.png"));
    game().run(0.5);
    Sandwich* s = sandwich();
    ASSERT_NE(s, nullptr);
    engine::SavedSettings& st = Settings();
    EXPECT_TRUE(s->isUltraCooker);
    EXPECT_FALSE(s->isInstantCook);
    // The choice is cleared as the stage takes it, so the next stage doesn't get the booster for
    // nothing.
    EXPECT_EQ(st.getIntegerForKey("WhichBooster"), 0);
    EXPECT_EQ(st.getIntegerForKey("UltraCookerCount"), 3);
    EXPECT_TRUE(st.getBoolForKey("isTaskDone67"));
    EXPECT_FALSE(st.getBoolForKey("Alert_Open67"));
    // Exactly one of the four boosters held is spent.
    EXPECT_EQ(st.getIntegerForKey("BoosterNo1"), 3);
}

TEST_F(SandwichTest, CustomersWaitLeftAndRightThenArriveTenSecondsApart) {
    tutorialsDone();
    Sandwich* s = startedStage(2, 3);  // N = 9
    ASSERT_NE(s, nullptr);
    // Customers wait off screen, odd ones on the left and even ones on the right. The three spares
    // start again from the left, so customers 9 and 10 both stand there. Entries 0 to 4 aren't
    // checked.
    const float x[13] = {0, -500, 1200, -500, 1200, -500, 1200, -500, 1200, -500, -500, 1200, -500};
    for (int m = 5; m <= 12; ++m)
        EXPECT_FLOAT_EQ(s->Customers.CustomerSkeleton[m]->getPositionX(), x[m] * scaleX) << m;
    EXPECT_EQ(s->Customers.CustomerSkeleton[1]->getName(), "CH1");
    EXPECT_EQ(s->Customers.CustomerSkeleton[4]->getName(), "CH4");
    // The order is the customer total plus 2 minus the number: 13 for customer 1, falling by one
    // for each later customer, so earlier ones stand in front.
    EXPECT_EQ(s->Customers.CustomerSkeleton[1]->getLocalZOrder(), 12 + 2 - 1);
    EXPECT_TRUE(s->isBreadTapEnabled && s->isGrillTapEnabled && s->isPlateTapEnabled &&
                s->isToppingTapEnabled && s->isCupTapEnabled && s->isIceMixTapEnabled && s->isBowlTapEnabled);
    for (int k = 1; k <= 4; ++k) {
        // The looks come 0.1, 10.1, 20.1 and 30.1 s after the start, each just after an arrival is
        // due.
        game().run(k == 1 ? 0.1 : 10);
        EXPECT_EQ(s->Customers.ArrivalCount, k);
    }
    // the first leaves unserved 40 s after sitting; customer 5 comes from the left in 2 s
    game().run(1 + 40 - 30 + 0.5);
    // A customer who leaves unserved still counts as dealt with, so the counter goes from 9 to 8.
    EXPECT_EQ(Text(s->Header.HeaderCounterLabel), "8");
    EXPECT_EQ(s->Customers.LastCustomerNo, 5);
    // Customer 5 takes the seat that customer 1 left.
    EXPECT_EQ(s->Customers.Seat[5], 1);
}

TEST_F(SandwichTest, TutorialStartsWithOneCustomerAndOnlyItsGates) {
    tutorialsDone(false);
    Sandwich* s = startedStage(1, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isBreadTapEnabled);
    EXPECT_FALSE(s->isPlateTapEnabled || s->isCupTapEnabled || s->isToppingTapEnabled);
    // Taps stay off until customer 1 has sat down, even though the bread gate is already open.
    EXPECT_FALSE(s->TouchListener->isEnabled());
    // 15 s is longer than the usual 10 s between arrivals, so a second customer would have come if
    // the tutorial weren't holding the others back.
    game().run(15);
    EXPECT_EQ(s->Customers.ArrivalCount, 1);

    Sandwich* ice = startedStage(4, 1);
    ASSERT_NE(ice, nullptr);
    EXPECT_TRUE(ice->isIceMixTapEnabled);
    // Only the mix can be tapped at first; the bowl waits until the freezer has filled it.
    EXPECT_FALSE(ice->isBreadTapEnabled || ice->isBowlTapEnabled);
    // customer 1 of 4/1 orders the ice cream its tutorial serves
    EXPECT_EQ(ice->OrderRecord[1][1], 3);

    Sandwich* sauce = startedStage(7, 1);
    ASSERT_NE(sauce, nullptr);
    // The sauce tutorial lets the player grill and plate a sandwich freely and holds back the
    // topping and the cups.
    EXPECT_TRUE(sauce->isBreadTapEnabled && sauce->isGrillTapEnabled && sauce->isPlateTapEnabled);
    EXPECT_FALSE(sauce->isToppingTapEnabled || sauce->isCupTapEnabled);
    EXPECT_EQ(sauce->OrderRecord[1][1], 4);
}

// Every stage builds its whole scene without an order problem and without a picture the stand-in
// table does not know.
TEST_F(SandwichTest, EveryStageBuilds) {
    tutorialsDone();
    // Level 3 of these three gives the largest number of plates, pans and cups, so the most nodes
    // and pictures are built.
    for (const char* key : {"Sandwich_NoOfPlate", "Sandwich_NoOfFrayer", "Sandwich_JuiceMachineValue"})
        testsupport::BuyKitchenLevel(key, 3);
    // Cleared once the kitchen is bought, so the lines searched at the end come from the stages
    // built below.
    engine::Log::clear();
    for (int level = 1; level <= 35; ++level)
        for (int stage = 1; stage <= 3; ++stage) {
            SCOPED_TRACE(testing::Message() << level << "/" << stage);
            Sandwich* s = startStage(level, stage);
            ASSERT_NE(s, nullptr);
            EXPECT_TRUE(s->OrderProblems.empty());
            // Twelve extras on a timed stage, three spares on the others.
            EXPECT_EQ(s->Customers.Count(), CustomerCount[level] + (isTimer ? 12 : 3));
            for (int m = 1; m <= s->Customers.Count(); ++m)
                for (int d = 1; d <= s->Customers.Dishes(m); ++d) {
                    ASSERT_NE(s->Customers.OrderIcon[m][d], nullptr);
                    // the icon's name follows its item code
                    EXPECT_EQ(s->Customers.OrderIcon[m][d]->getName(),
                              SandwichOrderTable::DishKey(s->OrderRecord[m][d]));
                }
        }
    // Searched once after all 105 stages, since a missing picture or a bad order is only logged
    // and doesn't stop a stage from being built.
    for (const std::string& line : engine::Log::lines()) {
        EXPECT_EQ(line.find("condition icons asked"), std::string::npos) << line;
        EXPECT_EQ(line.find("orders:"), std::string::npos) << line;
        EXPECT_EQ(line.find("no stand-in row"), std::string::npos) << line;
        EXPECT_EQ(line.find("no order picture"), std::string::npos) << line;
    }
}

}  // namespace

namespace {

// The order table's rules over all 105 stages, and whether each goal is reachable at all: a
// coin goal by the dearest kitchen, a dish goal by the dishes, a like goal by the customers.
TEST(SandwichOrderTable, EveryStageKeepsTheRulesAndCanReachItsGoal) {
    FillLevelTarget();
    // The coin values of the most expensive kitchen, so a goal out of reach here is out of reach
    // for every player. A plain sandwich brings 14 and a coffee 25.
    const SandwichOrderTable::Coins dearest{14, 12, 14, 25, 8, 8, 14, 16};
    std::vector<std::string> unreachable;
    // Collects the item codes met so far. This relies on the rows being in order of play, since
    // the first meeting of a code is compared with its first level.
    std::set<int> firstSeen;
    for (const SandwichStageRow& row : SandwichOrderTable::rows()) {
        const std::string at = std::to_string(row.level) + "/" + std::to_string(row.stage);
        SCOPED_TRACE(at);
        const std::optional<StageGoal> goal = StageGoalTable::find(5, row.level, row.stage);
        ASSERT_TRUE(goal);
        EXPECT_EQ(goal->timer, row.seconds > 0);
        const SandwichStageOrders applied = SandwichOrderTable::Apply(row, goal->timer);
        EXPECT_TRUE(applied.problems.empty());
        // Apply adds the extras or the spares after the row's own customers, so the list is longer
        // than the row by 12 or 3.
        ASSERT_EQ(static_cast<int>(applied.orders.size()), row.customers + (goal->timer ? 12 : 3));

        int mix[4] = {};
        int coins = 0, dishes = 0;
        for (int m = 0; m < row.customers; ++m) {
            // The list counts from 0, while the scene numbers its customers from 1.
            const SandwichOrder& order = applied.orders[static_cast<size_t>(m)];
            ASSERT_GE(order.size(), 1u);
            ASSERT_LE(order.size(), 3u);
            mix[order.size()] += 1;
            bool coffeeSeen = false;
            for (int code : order) {
                EXPECT_LE(SandwichOrderTable::FirstLevel(code), row.level) << code;
                // Once a coffee (code 2) has been seen, only more coffees may follow: (1, 2) and
                // (2, 2) pass, (2, 1) fails.
                EXPECT_TRUE(!coffeeSeen || code == 2) << "coffee before food";
                coffeeSeen = coffeeSeen || code == 2;
                if (!firstSeen.count(code)) {
                    // A new dish must first appear on stage 1 of the level that introduces it,
                    // neither earlier nor later.
                    EXPECT_EQ(SandwichOrderTable::FirstLevel(code), row.level) << code;
                    EXPECT_EQ(row.stage, 1) << code;
                    firstSeen.insert(code);
                }
                coins += SandwichOrderTable::DishCoins(code, dearest);
                dishes += 1;
            }
        }
        // a timed stage runs to its clock: its twelve extras may be served too
        if (goal->timer)
            for (size_t m = static_cast<size_t>(row.customers); m < applied.orders.size(); ++m)
                for (int code : applied.orders[m]) {
                    coins += SandwichOrderTable::DishCoins(code, dearest);
                    dishes += 1;
                }
        // The mix was counted over the row's own customers only, so the extras don't disturb these
        // totals.
        EXPECT_EQ(mix[1], row.oneDish);
        EXPECT_EQ(mix[2], row.twoDish);
        EXPECT_EQ(mix[3], row.threeDish);
        // Spares are left out, because a goal must be reachable without relying on them.
        const int customers = row.customers + (goal->timer ? 12 : 0);
        const int reach = goal->kind == TargetKind::Coin    ? coins
                          : goal->kind == TargetKind::Plate ? dishes
                                                            : customers;
        // Stages are collected by name, so a failure lists all of them at once instead of stopping
        // at the first.
        if (reach < goal->target) unreachable.push_back(at);
    }
    // Every one of the nine item codes must be ordered somewhere in the campaign.
    EXPECT_EQ(firstSeen.size(), 9u);
    EXPECT_EQ(unreachable, std::vector<std::string>{});
}

TEST(SandwichOrderTable, ExtrasAndSparesByBand) {
    // Level 3 lies before the first band and 200 after the last; both give an empty list, so
    // callers must check before they index it.
    EXPECT_TRUE(SandwichOrderTable::TimeOutExtraOrders(3).empty());
    EXPECT_TRUE(SandwichOrderTable::TimeOutExtraOrders(200).empty());
    EXPECT_EQ(SandwichOrderTable::TimeOutExtraOrders(23)[0], (SandwichOrder{7, 5}));
    EXPECT_EQ(SandwichOrderTable::TimeOutExtraOrders(10)[1], (SandwichOrder{4}));
    // Spares can differ within a level: stage 1 of level 4 gets a sandwich with ice cream, stage 2
    // two plain sandwiches.
    EXPECT_EQ(SandwichOrderTable::SpareOrders(4, 1)[0], (SandwichOrder{1, 3}));
    EXPECT_EQ(SandwichOrderTable::SpareOrders(4, 2)[0], (SandwichOrder{1, 1}));
    EXPECT_EQ(SandwichOrderTable::SpareOrders(29, 1)[1], (SandwichOrder{9, 7}));
    for (int code = 1; code <= 9; ++code)
        EXPECT_FALSE(SandwichOrderTable::DishKey(code).empty());
    EXPECT_EQ(SandwichOrderTable::DishKey(8), "KE_S");
    EXPECT_EQ(SandwichOrderTable::DishKey(9), "CF_I");
    const SandwichOrderTable::Coins first{6, 8, 10, 15, 4, 4, 10, 12};
    // With the first kitchen's prices 6 + 15 = 21, the same sum that the coin stage pays for
    // customer 1's order.
    EXPECT_EQ(SandwichOrderTable::DishCoins(1, first) + SandwichOrderTable::DishCoins(2, first), 21);
}

}  // namespace

namespace {

// The Sandwich's own stage lists against the stage goal table, which holds: the angry list lacks
// 3/1 and 22/2 and no list has 27/3's Dustbin; every other entry agrees.
TEST(SandwichStageLists, AgreeWithTheGoalTableButForTheKnownSlips) {
    using Stages = std::set<std::pair<int, int>>;
    const Stages burn = {{3, 2},  {4, 3},  {6, 1},  {8, 1},  {10, 2}, {11, 1}, {11, 2},
                         {13, 1}, {16, 1}, {18, 1}, {18, 3}, {23, 3}, {28, 3}, {33, 3}};
    const Stages dustbin = {{2, 1},  {5, 2},  {7, 1},  {9, 3},  {12, 3}, {14, 3}, {15, 2},
                            {16, 2}, {17, 1}, {18, 2}, {19, 1}, {20, 3}, {21, 1}, {22, 3},
                            {25, 2}, {26, 1}, {30, 2}, {31, 1}, {32, 3}, {35, 2}};
    const Stages angry = {{6, 2},  {9, 1},  {10, 1}, {10, 3}, {14, 1}, {14, 3}, {15, 1},
                          {16, 3}, {19, 2}, {19, 3}, {20, 2}, {21, 2}, {23, 2}, {24, 1},
                          {24, 2}, {25, 3}, {26, 2}, {27, 2}, {28, 2}, {29, 1}, {29, 2},
                          {30, 3}, {31, 2}, {32, 2}, {33, 2}, {34, 1}, {34, 2}, {35, 3}};
    std::vector<std::string> slips;
    for (int level = 1; level <= 35; ++level)
        for (int stage = 1; stage <= 3; ++stage) {
            const std::optional<StageGoal> goal = StageGoalTable::find(5, level, stage);
            ASSERT_TRUE(goal);
            // Indexed by the condition's enum value, so that value must stay below 8.
            bool has[8] = {};
            for (int i = 0; i < goal->conditionCount; ++i)
                has[static_cast<int>(goal->conditions[i])] = true;
            const std::string at = std::to_string(level) + "/" + std::to_string(stage);
            const std::pair<int, int> key{level, stage};
            // The two sides are compared as yes or no, so an entry missing from the list and an
            // entry too many both count as slips.
            if (has[static_cast<int>(LevelCondition::Burn)] != (burn.count(key) > 0))
                slips.push_back("burn " + at);
            if (has[static_cast<int>(LevelCondition::Dustbin)] != (dustbin.count(key) > 0))
                slips.push_back("dustbin " + at);
            if (has[static_cast<int>(LevelCondition::Angry)] != (angry.count(key) > 0))
                slips.push_back("angry " + at);
        }
    // Slips are gathered in order of level and stage, so the expected names must keep that order.
    // A new difference fails the test, and so does the disappearance of a known one.
    EXPECT_EQ(slips, (std::vector<std::string>{"angry 3/1", "angry 22/2", "dustbin 27/3"}));
}

}  // namespace
