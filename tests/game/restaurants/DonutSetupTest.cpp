// The Donut's stage set-up: scene, free stations, kitchen levels, order table, header, kitchen
// build and customers.

#include <set>
#include <string>

#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/ProgressBar.h"
#include "game/app/Settings.h"
#include "game/goals/StageGoalTable.h"
#include "game/restaurants/donut/DonutOrderTable.h"
#include "tests/game/restaurants/DonutFixture.h"

namespace {

std::string Text(const engine::Label* label) {
    return label ? label->getString() : std::string("<none>");
}

std::string Picture(const engine::Node* node) {
    return node ? node->getPictureName() : std::string("<none>");
}

TEST_F(DonutTest, OpensFromLevelStartWithItsGoalNoteAndTimings) {
    tutorialsDone();
    struct Case {
        int level, stage, stay, arrive;
    };
    // 25/3 has the Angry condition like 3/3 and still keeps 40 and 10, so the quick timings do not
    // follow from that condition alone.
    for (const Case& c : {Case{3, 3, 30, 8}, Case{3, 2, 40, 10}, Case{1, 1, 40, 10}, Case{25, 3, 40, 10}}) {
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.stage);
        Donut* d = startStage(c.level, c.stage);
        ASSERT_NE(d, nullptr);
        EXPECT_NE(d->getChildByTag(AlertTag), nullptr);
        // 11 is the goal note, which is still up because startStage does not dismiss it.
        EXPECT_EQ(AlertNo, 11);
        EXPECT_EQ(Ch_StayTime, c.stay);
        EXPECT_EQ(Ch_Time, c.arrive);
        EXPECT_EQ(Picture(d->BackgroundSprite), "donut_bg.png");
    }
}

TEST_F(DonutTest, OrderTableAppliedToTheStage) {
    tutorialsDone();
    struct Case {
        int level, stage;
        int n;
        int counter;
        int firstExtra;
        std::vector<std::vector<int>> extras;  // the first extras' codes
        int lastCustomer;
    };
    // The counter is seconds on a clock stage and customers otherwise. Extras begin at n + 1 and
    // number 12 on a clock stage, 3 on the others: 4/2 has 13 + 12 = 25 customers, 1/1 has 9 + 3 =
    // 12.
    const Case cases[] = {
        {1, 1, 9, 9, 10, {{1, 1}, {1, 2}, {1}}, 12},
        {4, 2, 13, 32, 14, {{1, 3}, {2}, {2, 3}}, 25},
        // timed in the order table, a customer stage of 27 in the goal table, which holds
        {11, 1, 27, 27, 28, {{5, 4}, {1, 3}, {2}}, 30},
        {15, 1, 27, 90, 28, {{9, 4}, {3}, {2, 7}}, 39},
        {25, 1, 35, 105, 36, {{9, 4}, {3}, {2, 7}}, 47},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.stage);
        Donut* d = startStage(c.level, c.stage);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(CustomerCount[c.level], c.n);
        EXPECT_EQ(d->HeaderCounter, c.counter);
        EXPECT_EQ(Text(d->Header.HeaderCounterLabel), std::to_string(c.counter));
        EXPECT_EQ(d->Customers.Count(), c.lastCustomer);
        for (size_t e = 0; e < c.extras.size(); ++e) {
            // Extras follow the stage's own customers in one numbering: on 4/2, e = 0 is customer
            // 14.
            const int m = c.firstExtra + static_cast<int>(e);
            ASSERT_EQ(d->DishCount[c.stage][m], static_cast<int>(c.extras[e].size())) << m;
            for (size_t j = 0; j < c.extras[e].size(); ++j) {
                // Dish places count from 1 in the scene and from 0 in the case list, hence j + 1.
                EXPECT_EQ(d->OrderRecords[m][j + 1], c.extras[e][j]) << m;
                EXPECT_EQ(d->Customers.OrderIcon[m][j + 1]->getName(),
                          DonutOrderTable::DishKey(c.extras[e][j]));
            }
        }
        // The place after the last customer has no dishes, which shows that the list ends where it
        // should.
        EXPECT_EQ(d->DishCount[c.stage][c.lastCustomer + 1], 0);
        EXPECT_TRUE(d->OrderProblems.empty());
    }
}

TEST_F(DonutTest, FirstStageOrdersAndFurtherStoredCodes) {
    tutorialsDone();
    Donut* d = startStage(1, 1);
    ASSERT_NE(d, nullptr);
    const int dishes[] = {2, 1, 1, 2, 2, 1, 1, 1, 2, 2, 2, 1};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(d->DishCount[1][m], dishes[m - 1]) << m;
    // Customer 1 orders a plain donut, code 1, and a juice, code 2.
    EXPECT_EQ(d->OrderRecords[1][1], 1);
    EXPECT_EQ(d->OrderRecords[1][2], 2);
    EXPECT_EQ(d->Customers.OrderIcon[1][1]->getName(), "S_D");
    EXPECT_EQ(Picture(d->Customers.OrderIcon[1][2]), "thumb_juice_1.png");
    EXPECT_EQ(d->Customers.OrderIcon[1][2]->getName(), "Juice");

    // a record stores a code more than the customer orders; the board shows one dish
    Donut* s = startStage(15, 3);
    ASSERT_NE(s, nullptr);
    // DishCount, not the length of the record, decides what is shown: codes 5 and 2 stay in the
    // record but get no icon, so code reading OrderRecords must stop at the count.
    EXPECT_EQ(s->DishCount[3][3], 1);
    EXPECT_EQ(s->OrderRecords[3][1], 1);
    EXPECT_EQ(s->OrderRecords[3][2], 5);
    EXPECT_EQ(s->OrderRecords[3][3], 2);
    EXPECT_EQ(s->Customers.OrderIcon[3][2], nullptr);
}

// The icons stand on the board at their places: a one-dish board in its middle, three dishes
// 50 and 54 apart.
TEST_F(DonutTest, OrderIconPlacesByDishCount) {
    tutorialsDone();
    Donut* d = startStage(10, 1);  // customer 3 orders three dishes, customer 1 one
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->DishCount[1][3], 3);
    EXPECT_EQ(d->Customers.OrderIcon[3][1]->getPosition(), engine::Vec2(61, 146));
    EXPECT_EQ(d->Customers.OrderIcon[3][2]->getPosition(), engine::Vec2(61, 96));
    EXPECT_EQ(d->Customers.OrderIcon[3][3]->getPosition(), engine::Vec2(61, 42));
    // The served tick shares its icon's place, so moving one means moving the other.
    EXPECT_EQ(d->Customers.ServedTick[3][3]->getPosition(), engine::Vec2(61, 42));
    ASSERT_EQ(d->DishCount[1][1], 1);
    // One dish stands at 84, while two stand at 111 and 50, 61 apart; the places depend on the
    // count and are not cut from the three-dish layout.
    EXPECT_EQ(d->Customers.OrderIcon[1][1]->getPosition(), engine::Vec2(61, 84));
    ASSERT_EQ(d->DishCount[1][2], 2);
    EXPECT_EQ(d->Customers.OrderIcon[2][1]->getPosition(), engine::Vec2(61, 111));
    EXPECT_EQ(d->Customers.OrderIcon[2][2]->getPosition(), engine::Vec2(61, 50));
    // looks repeat every 15 customers, the first 15 all differ
    std::set<int> looks;
    for (int m = 1; m <= 15; ++m)
        looks.insert(d->Customers.CustomerLook[m]);
    // The set drops repeats, so 15 entries mean that no look came up twice. Customer 16 then
    // starts the same sequence again.
    EXPECT_EQ(looks.size(), 15u);
    EXPECT_EQ(d->Customers.CustomerLook[16], d->Customers.CustomerLook[1]);
    EXPECT_EQ(d->Customers.CustomerLook[17], d->Customers.CustomerLook[2]);
}

TEST_F(DonutTest, HeaderByStage) {
    tutorialsDone();
    struct Case {
        int level, stage;
        const char* bar;
        const char* board;
        const char* icon1;
        const char* icon2;
        bool clock;
    };
    // The bar's number is one more than the count of conditions other than Timer: 4/2 has only the
    // clock and gets header_1, 15/1 adds Angry and gets header_2, 11/1 has Burn and Angry and gets
    // header_3. The board is number 1 with a clock and 2 without. An empty icon string stands for
    // an icon that is not built.
    const Case cases[] = {
        {4, 2, "header_1.png", "header_board1.png", "", "", true},
        {15, 1, "header_2.png", "header_board1.png", "header_condition_3.png", "", true},
        {11, 1, "header_3.png", "header_board2.png", "header_condition_2.png", "header_condition_3.png",
         false},
        {12, 3, "header_3.png", "header_board2.png", "header_condition_2.png", "header_condition_1.png",
         false},
        {1, 1, "header_1.png", "header_board2.png", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.stage);
        Donut* d = startStage(c.level, c.stage);
        ASSERT_NE(d, nullptr);
        const LevelHeader& h = d->Header;
        EXPECT_EQ(Picture(h.HeaderBar), c.bar);
        EXPECT_EQ(Picture(h.HeaderBoard), c.board);
        EXPECT_EQ(Picture(h.HeaderConditionIcon1), *c.icon1 ? c.icon1 : "<none>");
        EXPECT_EQ(Picture(h.HeaderConditionIcon2), *c.icon2 ? c.icon2 : "<none>");
        // A lone icon stands at 503, but the first of a pair at 502, so the two layouts are
        // checked apart.
        if (*c.icon1 && !*c.icon2) {
            EXPECT_EQ(h.HeaderConditionIcon1->getPosition(), engine::Vec2(503, 36));
        }
        if (*c.icon2) {
            EXPECT_EQ(h.HeaderConditionIcon1->getPosition(), engine::Vec2(502, 36));
            EXPECT_EQ(h.HeaderConditionIcon2->getPosition(), engine::Vec2(558, 36));
        }
        // The clock and the customer icon both exist on every header; exactly one of them is
        // visible.
        EXPECT_EQ(h.HeaderClockIcon->isVisible(), c.clock);
        EXPECT_EQ(h.HeaderCustomerIcon->isVisible(), !c.clock);
        EXPECT_EQ(Picture(h.HeaderTargetIcon), "header_target_" + std::to_string(d->TargetKind) + ".png");
        const std::string target = Text(h.HeaderTargetLabel);
        EXPECT_EQ(target, std::to_string(d->TargetValue));
        // The offset is looked up by the number of digits in the target. The index is capped at 4,
        // so a longer number would use the four-digit offset and not read further along the table.
        EXPECT_FLOAT_EQ(
            h.HeaderTargetLabel->getPositionX(),
            310 + LevelHeader::TargetLabelOffset[std::min<int>(4, static_cast<int>(target.size()))]);
        EXPECT_FLOAT_EQ(h.HeaderDoneLabel->getPositionX(), 295);
    }
    // four digits stand 43 right of the slash
    Donut* d = startStage(1, 1);
    // A second header is built on the open stage so that the target can be chosen freely: 1200 has
    // four digits and picks the offset 43.
    LevelHeader bare;
    bare.Build(d, false, 0);
    bare.SetHeader(std::nullopt, 1, 1200, 9);
    EXPECT_FLOAT_EQ(bare.HeaderTargetLabel->getPositionX(), 310 + 43);
}

TEST_F(DonutTest, StationsGrantedOnTheirLevelsFromTheValueBelowOnly) {
    tutorialsDone();
    struct Case {
        int level;
        const char* key;
        int before, after;
    };
    // A grant raises the stored value by one step and only from the step just below. Level 7 turns
    // 1 bowl into 2 but leaves 0 alone, and level 3 leaves a store with 2 bowls at 2 instead of
    // lowering it to 1. Levels 4 and 16 grant nothing for these keys.
    const Case cases[] = {
        {3, "Donut_NoOfBowl", 0, 1},          {3, "Donut_NoOfBowl", 2, 2},
        {7, "Donut_NoOfBowl", 0, 0},          {7, "Donut_NoOfBowl", 1, 2},
        {11, "Donut_NoOfBowl", 2, 3},         {4, "Donut_NoOfBowl", 0, 0},
        {15, "Donut_SprinkleBoxValue", 0, 1}, {15, "Donut_SprinkleBoxValue", 2, 2},
        {16, "Donut_SprinkleBoxValue", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.key << " " << c.before);
        // The value has to be stored before the stage opens, since opening it makes the grant.
        Settings().setIntegerForKey(c.key, c.before);
        Donut* d = startStage(c.level, 1);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(Settings().getIntegerForKey(c.key), c.after);
    }
}

TEST_F(DonutTest, KitchenByLevels) {
    tutorialsDone();
    engine::SavedSettings& s = Settings();
    // The stored levels shape the whole kitchen, so they are set before startStage; level 6 is a
    // level without a bowl or sprinkle grant that would change them.
    s.setIntegerForKey("Donut_NoOfPlate", 4);
    s.setIntegerForKey("Donut_NoOfFrayer", 3);
    s.setIntegerForKey("Donut_NoOfBowl", 2);
    s.setIntegerForKey("Donut_JuiceMachineValue", 2);
    Donut* d = startStage(6, 1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Picture(d->PlateTray), "donut_plate_3.png");
    for (int k = 1; k <= 4; ++k) {
        ASSERT_NE(d->Plates[k], nullptr);
        EXPECT_FALSE(d->Plates[k]->isVisible());
        // With four plates on the tray, the third and fourth are drawn at nine tenths of full
        // size.
        EXPECT_FLOAT_EQ(d->Plates[k]->getScaleX(), k >= 3 ? 0.9f : 1.0f);
    }
    EXPECT_EQ(Picture(d->FryerSprite), "donut_fryer_2.png");
    EXPECT_NE(d->FryerDonuts[3], nullptr);
    // Slots above the stored fryer count are null and not merely hidden, so loops over the fryer
    // must stop at that count.
    EXPECT_EQ(d->FryerDonuts[4], nullptr);
    for (int k = 1; k <= 3; ++k) {
        // the fire shows only over a burnt donut
        ASSERT_NE(d->FryerFire[k], nullptr);
        EXPECT_FALSE(d->FryerFire[k]->isVisible());
        EXPECT_FALSE(d->FryerSteam[k]->isVisible());
    }
    EXPECT_EQ(d->CreamBowls[1]->getPosition(), engine::Vec2(282 * scaleX, 176 * scaleY));
    EXPECT_TRUE(d->CreamBowls[1]->isVisible());
    // Two bowls are stored, so bowl 2 has its proper place even while the level keeps it hidden.
    EXPECT_EQ(d->CreamBowls[2]->getPosition(), engine::Vec2(313 * scaleX, 271 * scaleY));
    EXPECT_FALSE(d->CreamBowls[2]->isVisible());  // below level 7
    // The third bowl is not owned, yet it exists: it is placed far out to the right, so its
    // pointer can still be used.
    EXPECT_EQ(d->CreamBowls[3]->getPosition(), engine::Vec2(4260 * scaleX, 900 * scaleY));
    EXPECT_FALSE(d->SprinkleBoxSprite->isVisible());
    EXPECT_EQ(Picture(d->PlateSprinkles[1]), "donut_sprinkle_1.png");
    // A level 2 machine has two glasses and the third is null. Both start at the same point, away
    // from their resting places.
    EXPECT_EQ(d->Glasses[3], nullptr);
    for (int g = 1; g <= 2; ++g)
        EXPECT_EQ(d->Glasses[g]->getPosition(), engine::Vec2(91 * scaleX, 126 * scaleY));
    // Resting places are kept unscaled, unlike the node positions checked above. Whoever moves a
    // glass there has to multiply by scaleX and scaleY.
    EXPECT_EQ(d->GlassRestPositions[1], engine::Vec2(98, 276));
    EXPECT_EQ(d->GlassRestPositions[2], engine::Vec2(212, 365));
}

TEST_F(DonutTest, CoinValuesAndPicturesByKitchenLevel) {
    tutorialsDone();
    engine::SavedSettings& s = Settings();
    // Bowl 2 gets no stored level, and its pictures below carry C1, while bowls 1 and 3 show their
    // stored 3 and 2.
    s.setIntegerForKey("Donut_DonutNo", 2);
    s.setIntegerForKey("Donut_BowlValue1", 3);
    s.setIntegerForKey("Donut_BowlValue3", 2);
    s.setIntegerForKey("Donut_SprinkleBoxValue", 1);
    s.setIntegerForKey("Donut_NoOfGlassUpgade", 2);
    Donut* d = startStage(16, 3);
    ASSERT_NE(d, nullptr);
    // Each part has its own price by its own level. A sprinkled donut from bowl 1 is worth 10 + 14
    // + 12 = 36 at these levels.
    EXPECT_EQ(d->DonutCoin, 10);
    EXPECT_EQ(d->CreamCoin[1], 14);
    EXPECT_EQ(d->CreamCoin[2], 12);
    EXPECT_EQ(d->CreamCoin[3], 16);
    EXPECT_EQ(d->SprinkleCoin, 12);
    EXPECT_EQ(d->JuiceCoin, 20);
    // Codes 3 to 5 are the three creams and 7 to 9 the same creams with sprinkles, so adding
    // sprinkles adds 4; code 6 is a plain donut with sprinkles. The digits in the names follow the
    // kitchen levels.
    const char* names[10] = {"",
                             "thumb_2.png",
                             "thumb_juice_2.png",
                             "thumb_donut_C3.png",
                             "thumb_st_C1.png",
                             "thumb_grape_C2.png",
                             "thumb_d2_s1.png",
                             "thumb_donut_C3_S1.png",
                             "thumb_st_C1_S1.png",
                             "thumb_grape_C2_S1.png"};
    for (int code = 1; code <= 9; ++code) {
        EXPECT_EQ(d->ItemCodeNames[code], names[code]) << code;
        // A picture name must lead back to the same dish as its code whatever level digits it
        // carries: thumb_donut_C3_S1.png and code 7 both give SP_CD.
        EXPECT_EQ(DonutOrderTable::DishKeyOf(names[code]), DonutOrderTable::DishKey(code)) << code;
    }
    // a level-0 sprinkle picture names no dish; icons take their names from their codes
    EXPECT_EQ(DonutOrderTable::DishKeyOf("thumb_d1_s0.png"), "");
    EXPECT_EQ(d->Customers.OrderIcon[1][1]->getName(), "SP_CD");
}

TEST_F(DonutTest, OrderCheckMendsBadData) {
    // A row gives level, stage, customers and seconds, then the orders and the extras' orders, one
    // digit for each dish: "17" is a customer asking for codes 1 and 7.
    const DonutStageRow bad{3, 1, 3, 0, "17 1234 2", "11 5 1"};
    const DonutStageOrders o = DonutOrderTable::Apply(bad, false);
    // Three customers and three extras make six records, counted from 0 here, so index 4 is the
    // second extra.
    ASSERT_EQ(o.records.size(), 6u);
    EXPECT_EQ(o.records[0][1], 1);  // code 7 before level 15
    EXPECT_EQ(o.dishCounts[1], 3);  // four dishes cut to three
    EXPECT_EQ(o.dishCounts[4], 2);  // a spare's one-code record padded to its two dishes
    EXPECT_EQ(o.records[4][0], 1);  // code 5 before level 11
    EXPECT_EQ(o.records[4][1], 1);
    // One problem for each mend: code 7 replaced, four dishes cut, the short record padded and
    // code 5 replaced. Code 4 in the second order adds none, as it went with the cut.
    EXPECT_EQ(o.problems.size(), 4u);

    const DonutStageRow many{
        20, 1, 40, 90, "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", ""};
    const DonutStageOrders cut = DonutOrderTable::Apply(many, true);
    // 40 customers are cut to 37, and the 12 extras of a clock stage bring the counts to 49. The
    // extras are made up although the row lists none.
    EXPECT_EQ(cut.customers, 37);
    EXPECT_EQ(cut.dishCounts.size(), 49u);
    EXPECT_FALSE(cut.problems.empty());
}

TEST_F(DonutTest, CustomerMoodsOnTheQuickStage) {
    tutorialsDone();
    Donut* d = startedStage(3, 3);  // Angry stage, patience 30
    ASSERT_NE(d, nullptr);
    // Waiting for mood 1 first sets the zero point, so the times below count from the change of
    // mood and not from the customer's arrival.
    ASSERT_TRUE(runUntil([&] { return d->Customers.MoodStage[1] == 1; }, 2));
    game().run(6.9);
    EXPECT_EQ(d->Customers.MoodStage[1], 1);
    // The change comes between 6.9 and 7.1 s. Another 14 s reaches 21.1, just beyond three steps
    // of 7, which is mood 4.
    game().run(0.2);
    EXPECT_EQ(d->Customers.MoodStage[1], 2);
    game().run(14);
    EXPECT_EQ(d->Customers.MoodStage[1], 4);
    // Reaching mood 4 is enough to break the Angry condition; the customer need not have left.
    EXPECT_TRUE(d->BlackScreen->isVisible());
    EXPECT_EQ(Text(d->FailLabel), "Keep customers happy and let nobody leaves.");
}

TEST_F(DonutTest, CustomerMoodsAndLeaving) {
    tutorialsDone();
    Donut* d = startedStage(1, 2);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(runUntil([&] { return d->Customers.MoodStage[1] == 1; }, 2));
    for (int mood = 2; mood <= 4; ++mood) {
        // Moods change 10 s apart. The first run stops at 9.9 and the next 0.2 s passes 10; later
        // runs use 9.8 because 0.1 s of the next step is already spent, giving checks at 19.9 and
        // 20.1, then 29.9 and 30.1.
        game().run(mood == 2 ? 9.9 : 9.8);
        EXPECT_EQ(d->Customers.MoodStage[1], mood - 1);
        game().run(0.2);
        EXPECT_EQ(d->Customers.MoodStage[1], mood);
    }
    EXPECT_FALSE(d->Customers.Gone[1]);
    // This brings the wait to 40.1 s, just over the stay time of 40, so the customer is gone.
    game().run(10);
    EXPECT_TRUE(d->Customers.Gone[1]);
    // 1/2 has no Angry condition, so a customer may leave without a note.
    EXPECT_FALSE(d->BlackScreen->isVisible());
    EXPECT_EQ(d->CustomersLeft, 8);
}

// Every stage builds its whole scene without an order problem and without a picture the stand-in
// table does not know.
TEST_F(DonutTest, EveryStageBuilds) {
    tutorialsDone();
    // The log is scanned once after the loops, so lines from earlier tests are cleared first.
    engine::Log::clear();
    for (int level = 1; level <= 25; ++level)
        for (int stage = 1; stage <= 3; ++stage) {
            SCOPED_TRACE(testing::Message() << level << "/" << stage);
            Donut* d = startStage(level, stage);
            ASSERT_NE(d, nullptr);
            EXPECT_FALSE(d->StageRefused);
            EXPECT_TRUE(d->OrderProblems.empty());
            // Extras follow the stage's own customers, 12 with a clock and 3 without, matching the
            // order table test.
            EXPECT_EQ(d->Customers.Count(), CustomerCount[level] + (isTimer ? 12 : 3));
            for (int m = 1; m <= d->Customers.Count(); ++m)
                for (int j = 1; j <= d->DishCount[stage][m]; ++j)
                    EXPECT_NE(d->Customers.OrderIcon[m][j]->getName(), "") << m;
        }
    // Builds can log a trouble without failing, so the lines from all 75 stages are searched for
    // the known complaints.
    for (const std::string& line : engine::Log::lines()) {
        EXPECT_EQ(line.find("condition icons asked"), std::string::npos) << line;
        EXPECT_EQ(line.find("orders:"), std::string::npos) << line;
        EXPECT_EQ(line.find("no stand-in row"), std::string::npos) << line;
        EXPECT_EQ(line.find("no order picture"), std::string::npos) << line;
    }
}

}  // namespace

namespace {

// The Donut's own stage lists against the stage goal table, which holds. The fail-slot table
// names every stage's conditions in slot order (0 none, 1 Timer, 5 Dustbin, 6 Burn, 7 Angry).
TEST(DonutStageLists, AgreeWithTheGoalTable) {
    // Level 0 is an empty row, so a level indexes the table directly, while a stage needs one
    // taken off. Slot order matters: {1, 7} and {7, 1} would not match.
    const int slots[26][3][2] = {
        {},
        {{0, 0}, {0, 0}, {0, 0}},
        {{5, 0}, {0, 0}, {0, 0}},
        {{7, 0}, {6, 0}, {7, 0}},
        {{0, 0}, {1, 0}, {6, 0}},
        {{1, 0}, {5, 0}, {0, 0}},
        {{6, 0}, {7, 0}, {0, 0}},
        {{5, 0}, {0, 0}, {0, 0}},
        {{6, 0}, {0, 0}, {1, 0}},
        {{1, 7}, {1, 0}, {5, 0}},
        {{7, 0}, {6, 0}, {1, 7}},
        {{6, 7}, {1, 6}, {0, 0}},
        {{0, 0}, {0, 0}, {6, 5}},
        {{1, 6}, {0, 0}, {1, 0}},
        {{7, 0}, {1, 0}, {7, 5}},
        {{1, 7}, {5, 0}, {0, 0}},
        {{6, 0}, {1, 5}, {7, 0}},
        {{5, 0}, {1, 0}, {1, 0}},
        {{1, 6}, {1, 5}, {6, 0}},
        {{5, 0}, {1, 7}, {7, 0}},
        {{0, 0}, {7, 0}, {1, 5}},
        {{1, 5}, {1, 7}, {0, 0}},
        {{0, 0}, {1, 7}, {5, 0}},
        {{1, 0}, {1, 7}, {1, 6}},
        {{7, 0}, {6, 0}, {1, 0}},
        {{1, 0}, {5, 0}, {1, 7}},
    };
    const std::set<std::pair<int, int>> angry = {
        {3, 1},  {3, 3},  {6, 2},  {9, 1},  {10, 1}, {10, 3}, {11, 1}, {14, 1}, {14, 3}, {15, 1},
        {16, 3}, {19, 2}, {19, 3}, {20, 2}, {21, 2}, {22, 2}, {23, 2}, {24, 1}, {25, 3}};
    const std::set<std::pair<int, int>> burn = {{3, 2},  {4, 3},  {6, 1},  {8, 1},  {10, 2},
                                                {11, 1}, {11, 2}, {12, 3}, {13, 1}, {16, 1},
                                                {18, 1}, {18, 3}, {23, 3}, {24, 2}};
    const std::set<std::pair<int, int>> dustbin = {{2, 1},  {5, 2},  {7, 1},  {9, 3},  {12, 3},
                                                   {14, 3}, {15, 2}, {16, 2}, {17, 1}, {18, 2},
                                                   {19, 1}, {20, 3}, {21, 1}, {22, 3}, {25, 2}};
    // Differences are collected and not asserted one at a time, so a single run reports each stage
    // that disagrees.
    std::vector<std::string> slips;
    for (int level = 1; level <= 25; ++level)
        for (int stage = 1; stage <= 3; ++stage) {
            const std::string at = std::to_string(level) + "/" + std::to_string(stage);
            const std::optional<StageGoal> goal = StageGoalTable::find(3, level, stage);
            ASSERT_TRUE(goal) << at;
            // Unfilled slots stay 0, the number the table uses for none; the comparison leans on
            // the numeric values of LevelCondition.
            int listed[2] = {};
            for (int i = 0; i < goal->conditionCount && i < 2; ++i)
                listed[i] = static_cast<int>(goal->conditions[i]);
            if (listed[0] != slots[level][stage - 1][0] || listed[1] != slots[level][stage - 1][1])
                slips.push_back("slots " + at);
            const std::pair<int, int> key{level, stage};
            auto has = [&](LevelCondition c) {
                return listed[0] == static_cast<int>(c) || listed[1] == static_cast<int>(c);
            };
            // Comparing the two truths with != catches both a stage missing from the list and one
            // listed without the condition.
            if (has(LevelCondition::Angry) != (angry.count(key) > 0)) slips.push_back("angry " + at);
            if (has(LevelCondition::Burn) != (burn.count(key) > 0)) slips.push_back("burn " + at);
            if (has(LevelCondition::Dustbin) != (dustbin.count(key) > 0)) slips.push_back("dustbin " + at);
            const std::optional<DonutStageRow> row = DonutOrderTable::find(level, stage);
            ASSERT_TRUE(row) << at;
            // In the order table, seconds above 0 mean a clock, which should agree with the goal's
            // timer flag.
            if ((row->seconds > 0) != goal->timer) slips.push_back("clock " + at);
        }
    // the order table times 11/1, which the goal table runs as a customer stage
    EXPECT_EQ(slips, (std::vector<std::string>{"clock 11/1"}));
}

}  // namespace
