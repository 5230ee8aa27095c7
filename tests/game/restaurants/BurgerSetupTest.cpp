// The Burger's stage set-up: scene, kitchen levels, booster, order table and header.

#include <set>
#include <string>

#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "game/app/Settings.h"
#include "game/goals/StageGoalTable.h"
#include "game/restaurants/burger/BurgerOrderTable.h"
#include "game/upgrades/Burger_Upgrade.h"
#include "tests/game/restaurants/BurgerFixture.h"
#include "tests/support/Probe.h"

namespace {

std::string Text(const engine::Label* label) {
    return label ? label->getString() : std::string("<none>");
}

std::string Picture(const engine::Node* node) {
    return node ? node->getPictureName() : std::string("<none>");
}

TEST_F(BurgerTest, OpensFromLevelStartWithItsGoalNote) {
    tutorialsDone();
    Burger* b = startStage(1, 1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getChildByTag(AlertTag) != nullptr, true);  // the goal note
    EXPECT_EQ(AlertNo, 11);
    EXPECT_EQ(b->Customers.LastCustomerNo, 4);
    EXPECT_EQ(b->Customers.LookPoolCount, 15);
    EXPECT_EQ(Ch_StayTime, 40);
    EXPECT_EQ(Ch_Time, 10);
}

TEST_F(BurgerTest, HeaderByStage) {
    tutorialsDone();
    // The rows show how the parts go together: header_2 comes with a condition icon, and
    // header_board1 and the clock come with a timed stage. The counter then holds seconds and not
    // customers, such as 50 for 4/2 against 10 for 1/1.
    struct Case {
        int level, stage;
        const char* bar;
        const char* board;
        const char* condition;  // "" none
        bool clock;
        const char* counter;
        const char* target;
        float targetX;
    };
    const Case cases[] = {
        {1, 1, "header_1.png", "header_board2.png", "", false, "10", "180", 310 + 34},
        {4, 2, "header_1.png", "header_board1.png", "", true, "50", "", 0},
        {8, 3, "header_1.png", "header_board1.png", "", true, "100", "", 0},
        {16, 2, "header_2.png", "header_board1.png", "header_condition_1.png", true, "110", "", 0},
        {22, 3, "header_2.png", "header_board1.png", "header_condition_2.png", true, "110", "", 0},
        {3, 3, "header_2.png", "header_board2.png", "header_condition_3.png", false, "11", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.stage);
        Burger* b = startStage(c.level, c.stage);
        ASSERT_NE(b, nullptr);
        const LevelHeader& h = b->Header;
        EXPECT_EQ(Picture(h.HeaderBar), c.bar);
        EXPECT_EQ(Picture(h.HeaderBoard), c.board);
        EXPECT_EQ(Picture(h.HeaderConditionIcon1), *c.condition ? c.condition : "<none>");
        if (*c.condition) {
            EXPECT_EQ(h.HeaderConditionIcon1->getPosition(), engine::Vec2(503, 36));
        }
        EXPECT_EQ(h.HeaderClockIcon->isVisible(), c.clock);
        EXPECT_EQ(h.HeaderCustomerIcon->isVisible(), !c.clock);
        EXPECT_EQ(Text(h.HeaderCounterLabel), c.counter);
        EXPECT_EQ(Text(h.HeaderDoneLabel), "0");
        EXPECT_FLOAT_EQ(h.HeaderDoneLabel->getPositionX(), 295);
        // Only the first row names a target and its place. The other rows leave the text empty and
        // rely on the check by digits below.
        if (*c.target) {
            EXPECT_EQ(Text(h.HeaderTargetLabel), c.target);
            EXPECT_FLOAT_EQ(h.HeaderTargetLabel->getPositionX(), c.targetX);
        }
        // The label's offset is looked up by the length of its text. "180" has three digits and
        // lands at 310 + 34, the same place the first row states outright.
        const int digits = static_cast<int>(Text(h.HeaderTargetLabel).size());
        EXPECT_FLOAT_EQ(h.HeaderTargetLabel->getPositionX(), 310 + LevelHeader::TargetLabelOffset[digits]);
        EXPECT_EQ(Picture(h.HeaderTargetIcon), "header_target_" + std::to_string(b->TargetKind) + ".png");
        EXPECT_EQ(h.HeaderGoalBar->getPercentage(), 0);
        // 4:3 screen: the board stands under its header picture
        EXPECT_FLOAT_EQ(h.HeaderBoardPos.y, 750);
    }
}

TEST_F(BurgerTest, HeaderRefreshKeepsToTheOffsetTables) {
    tutorialsDone();
    Burger* b = startStage(1, 1);
    ASSERT_NE(b, nullptr);
    LevelHeader& h = b->Header;
    struct Case {
        int reached;
        float x;
        int percent;
    };
    // target 180
    for (const Case& c : {Case{7, 295, 3}, Case{52, 285, 28}, Case{180, 278, 100}, Case{2200, 271, 1222},
                          Case{12345, 271, 6858}}) {
        h.Refresh(c.reached);
        EXPECT_FLOAT_EQ(h.HeaderDoneLabel->getPositionX(), c.x) << c.reached;
        EXPECT_EQ(h.TargetPercent, c.percent) << c.reached;
    }
    // a stage without a goal number never divides by it
    LevelHeader bare;
    bare.Build(b, false, 0);
    // Neither a goal nor a target number is passed, so the percentage must come out as 100 for
    // whatever has been reached instead of from a division by zero.
    bare.SetHeader(std::nullopt, 1, 0, 10);
    bare.Refresh(5);
    EXPECT_EQ(bare.TargetPercent, 100);
    EXPECT_FLOAT_EQ(bare.HeaderTargetLabel->getPositionX(), 310 + 17);
}

TEST_F(BurgerTest, OrderTableAppliedToTheStage) {
    tutorialsDone();
    Burger* b = startStage(1, 1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(CustomerCount[1], 10);
    EXPECT_EQ(b->HeaderCounter, 10);
    // Dishes per customer, counted from 0 here and from 1 in the scene. There are 13 entries for
    // 10 customers because three spare ones get orders too, and their sum is the 21 pictures of
    // the queue.
    const int expected[] = {2, 1, 1, 2, 2, 1, 1, 2, 2, 2, 2, 1, 2};
    for (int m = 1; m <= 13; ++m)
        EXPECT_EQ(b->DishCount[1][m], expected[m - 1]) << m;
    ASSERT_EQ(b->OrderQueue.size(), 21u);
    // Customers take their dishes from the queue in order. Customer 1 has two dishes and takes
    // entries 0 and 1, so entry 2 is the first of customer 2.
    EXPECT_EQ(b->OrderQueue[0], "burger_thumb_1.png");
    EXPECT_EQ(b->OrderQueue[1], "glass_thumb_1.png");
    EXPECT_EQ(b->OrderQueue[2], "glass_thumb_1.png");
    EXPECT_EQ(b->Customers.Count(), 13);
    EXPECT_EQ(b->Customers.OrderIcon[1][1]->getName(), "S_B");
    EXPECT_EQ(b->Customers.OrderIcon[1][2]->getName(), "Juice");
    EXPECT_EQ(b->Customers.OrderIcon[2][1]->getName(), "Juice");
    // The place of an icon depends on the size of the order: the first of two dishes sits at
    // height 111, a single dish at 84.
    EXPECT_EQ(b->Customers.OrderIcon[1][1]->getPosition(), engine::Vec2(61, 111));
    EXPECT_EQ(b->Customers.OrderIcon[2][1]->getPosition(), engine::Vec2(61, 84));
    EXPECT_EQ(b->Customers.CustomerSkeleton[1]->getName(), "CH1");
    EXPECT_FLOAT_EQ(b->Customers.CustomerSkeleton[2]->getPositionX(), 1200);
    EXPECT_TRUE(b->OrderProblems.empty());

    Burger* timed = startStage(4, 2);
    ASSERT_NE(timed, nullptr);
    // For a timed stage the counter holds seconds. The 27 customers are the 15 of the row and 12
    // extra ones, who keep arriving while the clock runs.
    EXPECT_EQ(timed->HeaderCounter, 50);
    EXPECT_EQ(CustomerCount[4], 15);
    EXPECT_EQ(timed->OrderQueue.size(), 47u);
    EXPECT_EQ(timed->Customers.Count(), 27);

    Burger* last = startStage(25, 3);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->HeaderCounter, 120);
    EXPECT_EQ(last->Customers.Count(), 47);
}

TEST_F(BurgerTest, PictureLevelsChangeNamesNotOrders) {
    // The first three numbers set the burger, glass and tomato pictures, as the names below show.
    // The queue keeps its order; only the numbers in the names change.
    BurgerPictureLevels levels{3, 2, 3, 1, 1};
    const BurgerStageOrders orders = BurgerOrderTable::Apply(*BurgerOrderTable::find(1, 1), false, levels);
    EXPECT_EQ(orders.pictures[0], "burger_thumb_3.png");
    EXPECT_EQ(orders.pictures[1], "glass_thumb_2.png");
    levels = {2, 1, 3, 1, 1};
    EXPECT_EQ(BurgerOrderTable::Picture('T', levels), "thumb_burger2_tomato3.png");
    // A burger with two toppings carries just the burger's level in its name, so the tomato level
    // of 3 leaves no trace here.
    EXPECT_EQ(BurgerOrderTable::Picture('X', levels), "thumb_burger2_TL.png");
    EXPECT_EQ(BurgerOrderTable::DishKeyOf("thumb_burger2_tomato3.png"), "T_B");
    EXPECT_EQ(BurgerOrderTable::DishKeyOf("thumb_burger3_LC.png"), "LC_B");
    // There is no fourth burger picture, so the name has no dish key and comes back empty instead
    // of being matched to a near one.
    EXPECT_EQ(BurgerOrderTable::DishKeyOf("thumb_burger4_LC.png"), "");
    // the extras' run by level band
    const BurgerPictureLevels one{};
    // The run of extras changes with the trays: tomato up to level 6, lettuce from 7 and cheese
    // from 11, so late customers do not ask for a topping the kitchen cannot give yet.
    EXPECT_EQ(BurgerOrderTable::TimeOutExtraPictures(6, one)[2], "thumb_burger1_tomato1.png");
    EXPECT_EQ(BurgerOrderTable::TimeOutExtraPictures(7, one)[2], "thumb_burger1_lettuce1.png");
    EXPECT_EQ(BurgerOrderTable::TimeOutExtraPictures(11, one)[0], "thumb_burger1_cheese1.png");
    EXPECT_EQ(BurgerOrderTable::TimeOutExtraPictures(25, one).size(), 20u);
}

// Every row checks out against itself and against the stage goal table, which decides whether a
// stage is timed; a broken row is mended so that every dish has a picture.
TEST_F(BurgerTest, EveryRowAgreesWithTheGoalTable) {
    int timedRows = 0;
    for (const BurgerStageRow& row : BurgerOrderTable::rows()) {
        SCOPED_TRACE(testing::Message() << row.level << "/" << row.stage);
        const std::optional<StageGoal> goal = StageGoalTable::find(1, row.level, row.stage);
        ASSERT_TRUE(goal);
        // Seconds in the order row and the timer in the goal table state the same fact twice. A
        // stage timed in one and not in the other would show the wrong counter.
        EXPECT_EQ(goal->timer, row.seconds > 0);
        timedRows += row.seconds > 0;
        BurgerStageOrders orders = BurgerOrderTable::Apply(row, goal->timer, {});
        // A copy is checked, with the extra pictures added on a timed stage, since the dish counts
        // must be met by the whole queue and not by the row's own part alone.
        std::vector<std::string> queue = orders.pictures;
        if (goal->timer)
            for (const std::string& p : BurgerOrderTable::TimeOutExtraPictures(row.level, {}))
                queue.push_back(p);
        BurgerOrderTable::CheckQueue(orders.dishCounts, queue, {}, orders.problems);
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(orders.problems.empty()) << orders.problems.front();
        EXPECT_LE(orders.dishCounts.size(), 49u);
    }
    EXPECT_EQ(timedRows, 25);

    // A malformed row on purpose, with 4 customers. The table still gives out 7 orders, the 4 and
    // three spare, and reports problems instead of stopping.
    const BurgerStageRow broken{1, 1, 4, 0, "BQ J + B"};
    BurgerStageOrders orders = BurgerOrderTable::Apply(broken, false, {});
    EXPECT_EQ(orders.dishCounts.size(), 7u);
    EXPECT_FALSE(orders.problems.empty());
    // CheckQueue changes the counts and pictures it is given. Afterwards the dishes add up to the
    // number of pictures, and each picture has a key, so no customer is left with an order that
    // cannot be served.
    BurgerOrderTable::CheckQueue(orders.dishCounts, orders.pictures, {}, orders.problems);
    int dishes = 0;
    for (int d : orders.dishCounts)
        dishes += d;
    EXPECT_EQ(static_cast<int>(orders.pictures.size()), dishes);
    for (const std::string& p : orders.pictures)
        EXPECT_FALSE(BurgerOrderTable::DishKeyOf(p).empty()) << p;
}

TEST_F(BurgerTest, KitchenByLevels) {
    tutorialsDone();
    game().setInt("Burger_NoOfPlate", 4);
    game().setInt("Burger_NoOfFrayer", 3);
    game().setInt("Burger_JuiceMachineValue", 2);
    game().setInt("Burger_NoOfDecoration", 3);
    Burger* b = startStage(2, 1);
    ASSERT_NE(b, nullptr);
    // The tray's picture number is one less than the number of plates: two plates show plate_1,
    // four show plate_3.
    EXPECT_EQ(Picture(b->PlateTray), "plate_3.png");
    EXPECT_FLOAT_EQ(b->PlateBun[3]->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(b->PlateBun[1]->getScale(), 1.0f);
    EXPECT_TRUE(b->Pan[3]->isVisible());
    // Pan 4 exists but is hidden, while the patty for it is not created at all. Code that walks
    // the pans must therefore stop at the number owned, or check for null.
    EXPECT_FALSE(b->Pan[4]->isVisible());
    EXPECT_EQ(b->FryPatty[4], nullptr);
    EXPECT_EQ(b->Drinks.Count(), 2);
    EXPECT_EQ(b->Drinks.Mixer[1]->getPosition(), engine::Vec2(795, 377));
    // owned trays are placed but hidden below their level
    for (int t = 1; t <= 3; ++t)
        EXPECT_FALSE(b->ToppingTray[t]->isVisible()) << t;
    EXPECT_EQ(b->ToppingTray[3]->getPosition(), engine::Vec2(543, 162));

    // Three trays are still owned, but at level 7 just the first two are shown; cheese stays
    // hidden until its own level.
    Burger* seven = startStage(7, 1);
    ASSERT_NE(seven, nullptr);
    EXPECT_TRUE(seven->ToppingTray[1]->isVisible());
    EXPECT_TRUE(seven->ToppingTray[2]->isVisible());
    EXPECT_FALSE(seven->ToppingTray[3]->isVisible());
}

// The plate bought on the upgrade screen with exactly its price is on the counter of the next stage.
TEST_F(BurgerTest, ThePlateBoughtForExactlyItsPriceIsOnTheNextStage) {
    tutorialsDone();
    Burger* before = startStage(1, 1);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(Picture(before->PlateTray), "plate_1.png");
    EXPECT_EQ(before->PlateBun[3], nullptr);

    // The purse is kept both in the store and in a global, so both are set to the same sum before
    // the upgrade screen opens.
    game().setInt("TotalCoin", 2000);
    TotalCoin = 2000;
    engine::Director::getInstance()->replaceScene(Burger_Upgrade::createScene());
    game().run(0.6);
    Burger_Upgrade* screen = testsupport::RunningLayer<Burger_Upgrade>();
    ASSERT_NE(screen, nullptr);
    // The item is tapped first and its buy button after a wait, the same order in which a player
    // would go through the screen.
    testsupport::TapNode(game(), screen->ItemPicture[1]);
    game().run(0.9);
    testsupport::TapNode(game(), screen->BuyButton[1]);
    game().run(1);
    EXPECT_EQ(Settings().getIntegerForKey("Burger_NoOfPlate"), 3);
    // Zero left shows that the price was the whole 2000, so a purse equal to the price must be
    // accepted and not just a larger one.
    EXPECT_EQ(Settings().getIntegerForKey("TotalCoin"), 0);

    Burger* after = startStage(1, 1);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->NoOfPlate, 3);
    EXPECT_EQ(Picture(after->PlateTray), "plate_2.png");
    // Plates count from 1. The slot past the last one owned stays null, which is checked next.
    for (int p = 1; p <= 3; ++p)
        EXPECT_NE(after->PlateBun[p], nullptr) << p;
    EXPECT_EQ(after->PlateBun[4], nullptr);
}

TEST_F(BurgerTest, CoinValuesByKitchenLevel) {
    tutorialsDone();
    for (int level = 1; level <= 3; ++level) {
        for (const char* key : {"Burger_BurgerNo", "Burger_TikkiValue", "Burger_TomatoValue",
                                "Burger_LettuceValue", "Burger_CheeseValue", "Burger_NoOfGlassUpgade"})
            game().setInt(key, level);
        Burger* b = startStage(1, 2);
        ASSERT_NE(b, nullptr);
        // Level 1 gives 6, 6, 8, 10, 12 and 12, and each further level adds 2 to all six, so level
        // 3 gives 10, 10, 12, 14, 16 and 16.
        const int expected[6] = {4 + 2 * level, 4 + 2 * level,  6 + 2 * level,
                                 8 + 2 * level, 10 + 2 * level, 10 + 2 * level};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(b->ItemCoinValues[i], expected[i]) << level << " " << i;
    }
}

TEST_F(BurgerTest, StationUnlockGrantsATrayOnItsLevel) {
    tutorialsDone();
    struct Case {
        int level, before, after;
    };
    // Levels 3, 7 and 11 grant the first, second and third tray, and a player who already has more
    // keeps them (3 with 2 stays 2). Level 7 with none owned grants nothing, because the first
    // tray is missing. Level 5 is not a granting level.
    for (const Case& c :
         {Case{3, 0, 1}, Case{3, 2, 2}, Case{7, 0, 0}, Case{7, 1, 2}, Case{11, 2, 3}, Case{5, 1, 1}}) {
        game().setInt("Burger_NoOfDecoration", c.before);
        Burger* b = startStage(c.level, 2);
        ASSERT_NE(b, nullptr);
        // The grant is written to the store and not just to the scene, so it is still there when
        // the next stage opens.
        EXPECT_EQ(Settings().getIntegerForKey("Burger_NoOfDecoration"), c.after)
            << c.level << " " << c.before;
        EXPECT_EQ(b->NoOfDecoration, c.after);
    }
    game().setInt("Burger_NoOfDecoration", 0);
    Burger* three = startStage(3, 1);
    EXPECT_TRUE(three->ToppingTray[1]->isVisible());
    EXPECT_EQ(three->ToppingTray[1]->getPosition(), engine::Vec2(393, 167));
}

TEST_F(BurgerTest, BoosterUsedOnceAndCounted) {
    tutorialsDone();
    engine::SavedSettings& s = Settings();
    struct Case {
        int which, owned, counter;
        bool ultra, doubleCoin, instant;
        int ownedAfter, counterAfter;
        bool taskDone;
    };
    // The third row has none left and still expects the booster to work: the choice decides that,
    // the owned number merely stops at 0. Its counter is already at 20 and stays there.
    const Case cases[] = {
        {1, 2, 2, true, false, false, 1, 3, true},     // 2 -> 3 is a milestone
        {2, 1, 3, false, true, false, 0, 4, false},    // 3 -> 4 is not
        {3, 0, 20, false, false, true, 0, 20, false},  // capped counter; never below 0 owned
        {5, 4, 0, false, false, false, 4, 0, false},   // no such booster: nothing used
        {-2, 4, 0, false, false, false, 4, 0, false}, {0, 4, 0, false, false, false, 4, 0, false},
    };
    const char* counters[4] = {"", "UltraCookerCount", "DoubleCoinCount", "InstantCookCount"};
    const int tasks[4] = {0, 67, 66, 65};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.which);
        // For a number that is no booster, the keys of booster 1 are watched instead, to show that
        // nothing was taken from them.
        const int k = c.which >= 1 && c.which <= 3 ? c.which : 1;
        game().setInt("WhichBooster", c.which);
        game().setInt("BoosterNo" + std::to_string(k), c.owned);
        game().setInt(counters[k], c.counter);
        game().setBool("isTaskDone" + std::to_string(tasks[k]), false);
        // the level-start popup resets the booster choice when it is built: choose it on the popup's way out
        select(1, 2, 2, 2);
        open(1);
        game().run(0.7);
        game().setInt("WhichBooster", c.which);
        ASSERT_TRUE(game().tapSprite("alert_start_button3.png"));
        game().run(0.5);
        Burger* b = burger();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->isUltraCookerBoosterActive, c.ultra);
        EXPECT_EQ(isDoubleCoinBoosterActive, c.doubleCoin);
        EXPECT_EQ(b->isInstantCookBoosterActive, c.instant);
        // The choice is cleared in each case, even for 5 and -2, so a booster does not carry over
        // into the next stage.
        EXPECT_EQ(s.getIntegerForKey("WhichBooster"), 0);
        EXPECT_EQ(s.getIntegerForKey(("BoosterNo" + std::to_string(k)).c_str()), c.ownedAfter);
        EXPECT_EQ(s.getIntegerForKey(counters[k]), c.counterAfter);
        EXPECT_EQ(s.getBoolForKey(("isTaskDone" + std::to_string(tasks[k])).c_str()), c.taskDone);
        // This flag is a global and outlives the scene, unlike the other two, which belong to the
        // stage. Left on, it would spoil the next case or another test.
        isDoubleCoinBoosterActive = false;
    }
}

// Every stage builds its whole scene without an order problem and without a picture the stand-in
// table does not know.
TEST_F(BurgerTest, EveryStageBuilds) {
    tutorialsDone();
    // The log is emptied first, so the lines searched at the end come from the stages opened here.
    engine::Log::clear();
    for (int level = 1; level <= 25; ++level)
        for (int stage = 1; stage <= 3; ++stage) {
            SCOPED_TRACE(testing::Message() << level << "/" << stage);
            Burger* b = startStage(level, stage);
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->OrderProblems.empty());
            // A timed stage has 12 customers beyond its own number, others have 3: 15 + 12 = 27
            // for 4/2 and 10 + 3 = 13 for 1/1.
            EXPECT_EQ(b->Customers.Count(), CustomerCount[level] + (isTimer ? 12 : 3));
        }
    // The set-up reports its troubles in the log without stopping, so a stage can look built and
    // still have one. Searching the lines for the three phrases brings these out.
    for (const std::string& line : engine::Log::lines()) {
        EXPECT_EQ(line.find("condition icons asked"), std::string::npos) << line;
        EXPECT_EQ(line.find("orders:"), std::string::npos) << line;
        EXPECT_EQ(line.find("no stand-in row"), std::string::npos) << line;
    }
}

}  // namespace

namespace {

// The Burger's own stage lists against the stage goal table, which holds: the burn list leaves out
// 3/2 (its boards show Burn) and the fail-slot list swaps the slots of 20/2 and 20/3; every other
// entry agrees.
TEST(BurgerStageLists, AgreeWithTheGoalTableButForTheKnownSlips) {
    const std::set<std::pair<int, int>> burn = {{4, 3},  {10, 2}, {11, 1}, {13, 1}, {16, 1},
                                                {18, 1}, {18, 3}, {22, 3}, {24, 2}};
    const std::set<std::pair<int, int>> dustbin = {{2, 1},  {5, 2},  {7, 1},  {8, 2},  {12, 2},
                                                   {15, 2}, {16, 2}, {17, 3}, {19, 3}, {20, 3},
                                                   {21, 1}, {23, 3}, {25, 2}};
    const std::set<std::pair<int, int>> angry = {
        {3, 3},  {6, 2},  {8, 1},  {9, 1},  {9, 3},  {10, 1}, {12, 1}, {14, 1}, {14, 3}, {16, 3},
        {18, 2}, {19, 1}, {19, 2}, {20, 2}, {21, 2}, {22, 2}, {23, 2}, {24, 1}, {25, 3}};
    // the fail slot of each level's stages 1..3 (0 none)
    const int slots[26][3] = {{},        {0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {0, 0, 1}, {0, 1, 0}, {0, 1, 0},
                              {1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, 0},
                              {1, 0, 1}, {0, 1, 0}, {1, 2, 1}, {0, 0, 1}, {2, 2, 1}, {1, 2, 1}, {0, 2, 1},
                              {2, 1, 0}, {0, 2, 2}, {0, 2, 2}, {1, 1, 0}, {0, 1, 2}};
    std::vector<std::string> slips;
    for (int level = 1; level <= 25; ++level)
        for (int stage = 1; stage <= 3; ++stage) {
            const std::optional<StageGoal> goal = StageGoalTable::find(1, level, stage);
            ASSERT_TRUE(goal);
            int slot = 0;
            LevelCondition condition = LevelCondition::None;
            // The timer takes up a place among the conditions but is not one a player can break,
            // so it is passed over while its place still counts. On 20/3 it comes first, which
            // puts Dustbin in slot 2.
            for (int i = 0; i < goal->conditionCount; ++i)
                if (goal->conditions[i] != LevelCondition::Timer) {
                    slot = i + 1;
                    condition = goal->conditions[i];
                }
            const std::string at = std::to_string(level) + "/" + std::to_string(stage);
            const std::pair<int, int> key{level, stage};
            // A set holds a key once at most, so count gives 0 or 1 and can be compared with the
            // truth of the condition. Differences in both directions are caught.
            if ((condition == LevelCondition::Burn) != burn.count(key)) slips.push_back("burn " + at);
            if ((condition == LevelCondition::Dustbin) != dustbin.count(key))
                slips.push_back("dustbin " + at);
            if ((condition == LevelCondition::Angry) != angry.count(key)) slips.push_back("angry " + at);
            if (slot != slots[level][stage - 1]) slips.push_back("slot " + at);
        }
    // Differences are collected and compared as one list, so a failure names them all. For 20/2
    // the list has slot 2 and the goal table 1; for 20/3 it is the other way round.
    EXPECT_EQ(slips, (std::vector<std::string>{"burn 3/2", "slot 20/2", "slot 20/3"}));
}

TEST_F(BurgerTest, LevelTwentyMarksTheSlotsOfTheGoalTable) {
    tutorialsDone();
    Burger* b = startedStage(20, 3);  // timed, Dustbin is its second condition
    ASSERT_NE(b, nullptr);
    tapNode(b->BunStation);
    game().run(0.5);
    // Two taps with no time between them throw the bun away, which breaks the Dustbin condition of
    // this stage.
    tapNode(b->PlateBun[1]);
    tapNode(b->PlateBun[1]);
    // The goal table decides the slot: the timer is first and Dustbin second. The other flag is
    // checked too, so that marking both would not pass.
    EXPECT_TRUE(isCondition2Fail);
    EXPECT_FALSE(isCondition1Fail);

    Burger* angry = startedStage(20, 2);  // Angry is its only condition
    ASSERT_NE(angry, nullptr);
    // Nobody is served, so the first customer to lose patience fails the stage; 35 s is enough for
    // that.
    ASSERT_TRUE(runUntil([&] { return angry->BlackScreen->isVisible(); }, 35));
    EXPECT_TRUE(isCondition1Fail);
    EXPECT_FALSE(isCondition2Fail);
}

}  // namespace
