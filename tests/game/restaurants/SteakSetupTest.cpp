// The Steak's stage set-up: scene, kitchen levels, booster, order table, customers, kitchen and
// header.

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/SavedSettings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Skeleton.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/goals/StageGoalTable.h"
#include "game/restaurants/steak/SteakOrderTable.h"
#include "tests/game/restaurants/SteakFixture.h"

namespace {

std::string Text(const engine::Label* label) {
    return label ? label->getString() : std::string("<none>");
}

std::string Picture(const engine::Node* node) {
    return node ? node->getPictureName() : std::string("<none>");
}

// For positions set straight on the screen, where x and y have separate factors. Plates, grill
// steaks and order icons are compared with plain Vec2 values instead, so wrapping those in this
// helper would break their checks.
engine::Vec2 Scaled(float x, float y) {
    return {x * scaleX, y * scaleY};
}

// Order icons of every customer of the stage, counted by picture and by name.
std::map<std::string, int> IconsBy(const Steak* s, bool byName) {
    // Customers and their dish places count from 1. A customer with fewer than three dishes has
    // null icons in the remaining places, and these are skipped. One map serves both groupings: by
    // name gives dish keys such as "S_S", by picture gives file names that also carry the kitchen
    // level.
    std::map<std::string, int> out;
    for (int m = 1; m <= s->Customers.Count(); ++m)
        for (int d = 1; d <= 3; ++d)
            if (const engine::Sprite* icon = s->Customers.OrderIcon[m][d])
                ++out[byName ? icon->getName() : icon->getPictureName()];
    return out;
}

// Sums the groups of IconsBy. Each icon adds one to exactly one key, so grouping by picture would
// give the same total.
int IconCount(const Steak* s) {
    int n = 0;
    for (const auto& [name, count] : IconsBy(s, true))
        n += count;
    return n;
}

// Reads the stage while its goal note is still up, so the figures are the starting ones: nobody
// has walked in, nothing cooks and the done label shows 0.
TEST_F(SteakTest, FirstStageOpensWithItsWholeScene) {
    tutorialsDone();
    Steak* s = startStage(1, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->getChildByTag(AlertTag), nullptr);  // the goal note
    EXPECT_EQ(AlertNo, 11);
    EXPECT_EQ(Ch_StayTime, 40);
    EXPECT_EQ(Ch_Time, 10);
    // CustomerCount holds the stage's own customers without the spares. The line built from it is
    // longer: 10 here, 13 in Customers.Count().
    EXPECT_EQ(CustomerCount[1], 10);
    EXPECT_EQ(s->HeaderCounter, 10);

    const LevelHeader& h = s->Header;
    EXPECT_EQ(Text(h.HeaderCounterLabel), "10");
    EXPECT_EQ(Text(h.HeaderTargetLabel), "150");
    // The labels move away from the slash by an amount that grows with the number shown: 34 for
    // "150" and 15 for "0". A later test pins the five-digit amounts, 43 and 39.
    EXPECT_FLOAT_EQ(h.HeaderTargetLabel->getPositionX(), h.HeaderSlashLabel->getPositionX() + 34);
    EXPECT_EQ(Text(h.HeaderDoneLabel), "0");
    EXPECT_FLOAT_EQ(h.HeaderDoneLabel->getPositionX(), h.HeaderSlashLabel->getPositionX() - 15);
    EXPECT_EQ(Picture(h.HeaderBar), "header_1.png");
    EXPECT_EQ(Picture(h.HeaderBoard), "header_board2.png");
    // An untimed stage counts customers, so the customer icon shows and the clock stays hidden.
    EXPECT_TRUE(h.HeaderCustomerIcon->isVisible());
    EXPECT_FALSE(h.HeaderClockIcon->isVisible());

    // 13 customers (10 and the spares); their 19 order pictures named by dish
    EXPECT_EQ(s->Customers.Count(), 13);
    // The same icons are grouped twice. 10 steaks and 9 colas make 19 icons, which is also the
    // figure the order table test expects for stage 1/1.
    const std::map<std::string, int> pictures = IconsBy(s, false);
    const std::map<std::string, int> names = IconsBy(s, true);
    EXPECT_EQ(pictures,
              (std::map<std::string, int>{{"steak_thumb_1.png", 10}, {"steak_glass_thumb_1.png", 9}}));
    EXPECT_EQ(names, (std::map<std::string, int>{{"S_S", 10}, {"Juice", 9}}));
    const CustomerLine& c = s->Customers;
    // The height of the first icon is not fixed: customer 1, who has two dishes, starts at 111 and
    // goes on at 50, while customer 2 starts at 84.
    EXPECT_EQ(c.OrderIcon[1][1]->getPosition(), engine::Vec2(61, 111));
    EXPECT_EQ(c.OrderIcon[1][2]->getPosition(), engine::Vec2(61, 50));
    EXPECT_EQ(c.OrderIcon[2][1]->getPosition(), engine::Vec2(61, 84));
    // off the screen by the side they come from; boards and ticks at scale 0, bars full
    const float from[14] = {0, -500, 1200, -500, 1200, 1200, 1200, 1200, 1200, 1200, 1200, -500, 1200, -500};
    // Index 0 of the table is a filler, so m is the customer's own number. Customers 1 and 3 wait
    // on the left, 2 and 4 on the right, 5 to 10 on the right, and the spares 11 to 13 go left,
    // right, left.
    for (int m = 1; m <= 13; ++m) {
        SCOPED_TRACE(m);
        EXPECT_FLOAT_EQ(c.CustomerSkeleton[m]->getPositionX(), from[m] * scaleX);
        EXPECT_FLOAT_EQ(c.OrderBoard[m]->getScale(), 0);
        EXPECT_FLOAT_EQ(c.ServedTick[m][1]->getScale(), 0);
        EXPECT_FLOAT_EQ(c.PatienceBar[m]->getPercentage(), 100);
        EXPECT_EQ(c.LikeIcon[m], nullptr);  // a coin stage
    }
    // The first four customers carry the names "CH1" to "CH4" before they arrive, so a name alone
    // does not prove that a customer has sat down. The kitchen tests check the position as well.
    for (int seat = 1; seat <= 4; ++seat)
        EXPECT_EQ(c.CustomerSkeleton[seat]->getName(), "CH" + std::to_string(seat));
    // The set drops repeats. Fifteen different integers with 0 as the smallest and 14 as the
    // largest can only be 0 to 14 with none left out, so the pool may be shuffled without
    // upsetting the test.
    std::set<int> looks(std::begin(c.LookPool), std::end(c.LookPool));
    EXPECT_EQ(looks.size(), 15u);
    EXPECT_EQ(*looks.begin(), 0);
    EXPECT_EQ(*looks.rbegin(), 14);

    // the first-run kitchen
    EXPECT_EQ(Picture(s->PlateTable), "steak_table_1.png");
    EXPECT_EQ(s->PlateTable->getPosition(), Scaled(519, 310));
    EXPECT_EQ(Picture(s->Grill), "steak_grill_1.png");
    EXPECT_EQ(s->Grill->getPosition(), Scaled(871, 295));
    EXPECT_EQ(s->Plates[1]->getPosition(), engine::Vec2(80, 54));
    EXPECT_EQ(s->Plates[2]->getPosition(), engine::Vec2(260, 53));
    // The first-run kitchen has two plates, and the places beyond them stay null. Code that walks
    // the plates has to stop at the owned number or test for null.
    EXPECT_EQ(s->Plates[3], nullptr);
    EXPECT_FALSE(s->Plates[1]->isVisible());
    EXPECT_EQ(s->GrillSteaks[1]->getPosition(), engine::Vec2(245, 110));
    EXPECT_EQ(s->GrillSteaks[1]->getLocalZOrder(), 52);
    EXPECT_FALSE(s->GrillSteaks[2]->isVisible());
    EXPECT_EQ(Picture(s->SteakBox), "steak_plate_steak_1.png");
    ASSERT_EQ(s->Drinks.Count(), 1);
    EXPECT_EQ(s->Drinks.Mixer[1]->getPosition(), Scaled(98, 422));
    EXPECT_EQ(Picture(s->Drinks.Glass[1]), "steak_big_glass_1.png");
    // The glass is built hidden beside its machine. ReadyGlassPos is a different point, (183,
    // 195), where the kitchen test finds the full glass once the machine has finished.
    EXPECT_EQ(s->Drinks.Glass[1]->getPosition(), Scaled(135, 423));
    EXPECT_FALSE(s->Drinks.Glass[1]->isVisible());
    EXPECT_EQ(s->Drinks.ReadyGlassPos[1], Scaled(183, 195));
    // Toppings that are not owned are still created, but hidden and parked far off at (4260, 900).
    // The array therefore has no nulls, and both the position and the visibility tell an owned
    // station from a missing one.
    for (int t = 1; t <= 4; ++t) {
        EXPECT_EQ(s->Decorations[t]->getPosition(), Scaled(4260, 900)) << t;
        EXPECT_FALSE(s->Decorations[t]->isVisible()) << t;
    }
    // The pointer and its note get the level's content even though both tutorials are marked done,
    // so their picture and text say nothing about whether a tutorial is running.
    EXPECT_EQ(Picture(s->TutorialPointer), "steak_tikki_indication.png");
    EXPECT_EQ(Text(s->TutorialNoteLabel), "Tap on raw steak.");
    EXPECT_EQ(s->DustbinSprite->getPosition(), Scaled(178, 30));
    // The prices of an unimproved kitchen. A plain steak and a cola make 8 + 15 = 23, the total
    // the coin test reaches; steak, lime and pesto make 8 + 10 + 12 = 30, the pesto steak's price
    // in the toppings test.
    EXPECT_EQ(s->SteakCoins, 8);
    EXPECT_EQ(s->LimeCoins, 10);
    EXPECT_EQ(s->CabbageCoins, 12);
    EXPECT_EQ(s->LimePestoCoins, 12);
    EXPECT_EQ(s->CabbagePestoCoins, 14);
    EXPECT_EQ(s->GlassCoins, 15);
    EXPECT_TRUE(s->OrderProblems.empty());
}

// Covers an untimed and a timed stage, both kinds of board, and headers with no, one and two
// conditions. Stage 4/1 is the one row with the shorter patience and gap, 30 and 8 instead of 40
// and 10.
TEST_F(SteakTest, StagesByTimingHeaderAndIcons) {
    tutorialsDone();
    struct Case {
        int level, stage;
        int stay, gap;
        const char* bar;
        const char* board;
        const char* counter;
        int icons;
        const char* condition1;  // "" none
        const char* condition2;
    };
    // The counter is seconds on the timed rows 4/2 and 13/1, and customers on the others. Timed
    // stages also get 20 extra pictures: 4/2 has 21 + 20 = 41 icons, while 13/1 has 62 + 20 = 82
    // pictures but shows 81, one being surplus.
    const Case cases[] = {
        {4, 1, 30, 8, "header_2.png", "header_board2.png", "13", 28, "header_condition_3.png", ""},
        {4, 2, 40, 10, "header_1.png", "header_board1.png", "50", 41, "", ""},
        {13, 1, 40, 10, "header_2.png", "header_board1.png", "110", 81, "header_condition_2.png", ""},
        {14, 3, 40, 10, "header_3.png", "header_board2.png", "26", 55, "header_condition_3.png",
         "header_condition_1.png"},
        {11, 1, 40, 10, "header_3.png", "header_board2.png", "27", 58, "header_condition_2.png",
         "header_condition_3.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.stage);
        Steak* s = startStage(c.level, c.stage);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(Ch_StayTime, c.stay);
        EXPECT_EQ(Ch_Time, c.gap);
        const LevelHeader& h = s->Header;
        EXPECT_EQ(Picture(h.HeaderBar), c.bar);
        EXPECT_EQ(Picture(h.HeaderBoard), c.board);
        EXPECT_EQ(Text(h.HeaderCounterLabel), c.counter);
        EXPECT_EQ(IconCount(s), c.icons);
        EXPECT_EQ(Picture(h.HeaderConditionIcon1), *c.condition1 ? c.condition1 : "<none>");
        EXPECT_EQ(Picture(h.HeaderConditionIcon2), *c.condition2 ? c.condition2 : "<none>");
        // A lone icon sits at 503, and a pair sits at 502 and 558. Position is checked only where
        // an icon is expected, since the null pointer could not be read.
        if (*c.condition2) {
            EXPECT_EQ(h.HeaderConditionIcon1->getPosition(), engine::Vec2(502, 36));
            EXPECT_EQ(h.HeaderConditionIcon2->getPosition(), engine::Vec2(558, 36));
        } else if (*c.condition1) {
            EXPECT_EQ(h.HeaderConditionIcon1->getPosition(), engine::Vec2(503, 36));
        }
        EXPECT_TRUE(s->OrderProblems.empty());
    }

    // 13-1: the first extra takes the surplus sauce steak before the band run, whose last cola is
    // never shown
    Steak* s = startStage(13, 1);
    // 40 customers are 28 of the stage and 12 extras, so number 29 is the first extra. The surplus
    // CP_S goes to it and pushes the level's run C_S, CP_S, LP_S back by one place: 29 gets CP_S
    // and C_S, 30 starts with CP_S, 31 with LP_S.
    ASSERT_NE(s, nullptr);
    const std::map<std::string, int> names = IconsBy(s, true);
    EXPECT_EQ(names.at("Juice"), 24);
    EXPECT_EQ(names.at("CP_S"), 15);
    EXPECT_EQ(s->Customers.Count(), 40);
    EXPECT_EQ(s->Customers.OrderIcon[29][1]->getName(), "CP_S");
    EXPECT_EQ(s->Customers.OrderIcon[29][2]->getName(), "C_S");
    EXPECT_EQ(s->Customers.OrderIcon[30][1]->getName(), "CP_S");
    EXPECT_EQ(s->Customers.OrderIcon[31][1]->getName(), "LP_S");
    EXPECT_EQ(s->Customers.OrderIcon[40][2]->getName(), "LP_S");
    // extras past the three spare places wait on the left
    EXPECT_FLOAT_EQ(s->Customers.CustomerSkeleton[29]->getPositionX(), -500 * scaleX);
    EXPECT_FLOAT_EQ(s->Customers.CustomerSkeleton[30]->getPositionX(), 1200 * scaleX);
    EXPECT_FLOAT_EQ(s->Customers.CustomerSkeleton[40]->getPositionX(), -500 * scaleX);

    // 17-3 the same way with its surplus plain steak
    s = startStage(17, 3);
    // The surplus S_S leads here, and the run follows with C_S and CP_S, the same order as on
    // 13/1.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Customers.OrderIcon[30][1]->getName(), "S_S");
    EXPECT_EQ(s->Customers.OrderIcon[30][2]->getName(), "C_S");
    EXPECT_EQ(s->Customers.OrderIcon[31][1]->getName(), "CP_S");
    EXPECT_TRUE(s->OrderProblems.empty());
}

// A station is granted only on levels 3, 7, 10 and 13, and only when the player owns exactly the
// one before it. On level 13, three becomes four but two stays two; on level 7, none stays none.
// Opening level 3 again with one station adds nothing.
TEST_F(SteakTest, FreeToppingStationsComeOneByOne) {
    tutorialsDone();
    struct Case {
        int level, before, after;
    };
    for (const Case& c : {Case{3, 0, 1}, Case{3, 1, 1}, Case{7, 1, 2}, Case{10, 2, 3}, Case{13, 3, 4},
                          Case{13, 2, 2}, Case{7, 0, 0}, Case{8, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.level << " with " << c.before);
        game().setInt("Steak_NoOfDecoration", c.before);
        Steak* s = startStage(c.level, 1);
        ASSERT_NE(s, nullptr);
        // Both places are checked because the grant has to be saved as well as used: the setting
        // carries it to the next stage, the scene's field serves this one.
        EXPECT_EQ(Settings().getIntegerForKey("Steak_NoOfDecoration"), c.after);
        EXPECT_EQ(s->NoOfDecoration, c.after);
    }
    // level 3 teaches the lime
    game().setInt("Steak_NoOfDecoration", 0);
    // The count was put back to 0 just before, because the loop leaves 1 behind. Opening level 3
    // then grants the lime, so station 1 stands at its place while station 2 is still parked.
    Steak* s = startStage(3, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Picture(s->TutorialPointer), "steak_lime_indication.png");
    EXPECT_EQ(Text(s->TutorialNoteLabel), "Tap on lime.");
    EXPECT_EQ(s->Decorations[1]->getPosition(), Scaled(447, 110));
    EXPECT_TRUE(s->Decorations[1]->isVisible());
    EXPECT_EQ(s->Decorations[2]->getPosition(), Scaled(4260, 900));
}

TEST_F(SteakTest, FullKitchen) {
    tutorialsDone();
    // Four plates and four grill slots are shown with picture number 3. The number in a picture
    // name is not the number of places.
    for (const char* key : {"Steak_NoOfPlate", "Steak_NoOfFrayer"})
        game().setInt(key, 4);
    game().setInt("Steak_JuiceMachineValue", 3);
    game().setInt("Steak_NoOfDecoration", 4);
    for (const char* key : {"Steak_NoOfGlassUpgade", "Steak_LimeValue", "Steak_CabbageValue",
                            "Steak_LimePestoValue", "Steak_CabbagePestoValue", "Steak_SteakNo"})
        game().setInt(key, 3);
    Steak* s = startStage(8, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Picture(s->PlateTable), "steak_table_3.png");
    EXPECT_EQ(Picture(s->Grill), "steak_grill_3.png");
    EXPECT_EQ(s->Plates[3]->getPosition(), engine::Vec2(94, 164));
    EXPECT_EQ(s->Plates[4]->getPosition(), engine::Vec2(253, 165));
    EXPECT_FLOAT_EQ(s->Plates[4]->getScale(), 0.9f);
    EXPECT_EQ(s->GrillSteaks[4]->getPosition(), engine::Vec2(214, 212));
    // Slot 0 is empty so that m can index both tables directly. The values are unscaled and go
    // through Scaled in the loop.
    const engine::Vec2 machines[4] = {{}, {58, 355}, {111, 386}, {165, 414}};
    const engine::Vec2 glasses[4] = {{}, {91, 377}, {158, 416}, {220, 446}};
    ASSERT_EQ(s->Drinks.Count(), 3);
    for (int m = 1; m <= 3; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(s->Drinks.Mixer[m]->getPosition(), Scaled(machines[m].x, machines[m].y));
        // The order falls as the number rises, 55, 54, 53, so machine 1, which has the smallest y,
        // has the highest order where the machines overlap.
        EXPECT_EQ(s->Drinks.Mixer[m]->getLocalZOrder(), 56 - m);
        EXPECT_FLOAT_EQ(s->Drinks.Mixer[m]->getScale(), 0.9f * minscale);
        EXPECT_EQ(s->Drinks.Glass[m]->getPosition(), Scaled(glasses[m].x, glasses[m].y));
        EXPECT_EQ(Picture(s->SmallGlasses3[m]), "steak_small_glass3_3.png");
        EXPECT_FALSE(s->SmallGlasses3[m]->isVisible());
    }
    // level 8: lime and leaf out, pesto and sauce placed but hidden
    for (int t = 1; t <= 4; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Picture(s->Decorations[t]), "steak_decoration_" + std::to_string(t) + "_3.png");
        // All four stations are owned, but visibility follows the level: pesto is first ordered on
        // level 10 and sauce on 13, so on level 8 only the first two show. The hidden ones still
        // get their real place, as the check of station 3 shows, and are not parked.
        EXPECT_EQ(s->Decorations[t]->isVisible(), t <= 2);
    }
    EXPECT_EQ(s->Decorations[3]->getPosition(), Scaled(324, 127));
    EXPECT_EQ(s->SteakCoins, 12);
    EXPECT_EQ(s->GlassCoins, 25);
    EXPECT_EQ(s->CabbagePestoCoins, 18);
    // Order pictures carry the kitchen's level, so an improved steak and glass turn up as number 3
    // in the customers' orders too.
    EXPECT_EQ(s->OrderQueue[0], "steak_thumb_3.png");  // 8-1 opens with S G
    EXPECT_EQ(s->OrderQueue[1], "steak_glass_thumb_3.png");
}

// Saved values outside their range are pulled to the nearest end. Too low gives the first level:
// table 1, one machine, a steak at 8 coins. Too high gives the last: grill 3, a cola at 25 coins,
// four toppings. Level 1 grants no station, so the 4 comes from the clamp alone.
TEST_F(SteakTest, KitchenKeysAreClampedOnRead) {
    tutorialsDone();
    game().setInt("Steak_NoOfPlate", 0);
    game().setInt("Steak_NoOfFrayer", 9);
    game().setInt("Steak_JuiceMachineValue", -3);
    game().setInt("Steak_SteakNo", 0);
    game().setInt("Steak_NoOfGlassUpgade", 7);
    game().setInt("Steak_NoOfDecoration", 12);
    Steak* s = startStage(1, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Picture(s->PlateTable), "steak_table_1.png");
    EXPECT_EQ(Picture(s->Grill), "steak_grill_3.png");
    EXPECT_EQ(s->Drinks.Count(), 1);
    EXPECT_EQ(s->SteakCoins, 8);
    EXPECT_EQ(s->GlassCoins, 25);
    EXPECT_EQ(s->NoOfDecoration, 4);
    EXPECT_EQ(s->OrderQueue.front(), "steak_thumb_1.png");
}

TEST_F(SteakTest, BoosterOfTheLevelStart) {
    tutorialsDone();
    struct Case {
        int which, uses, owned;
        int usesAfter, ownedAfter;
        bool task;
    };
    // Each row gives uses and stock before and after. The use count goes up even when none is
    // owned, the stock never drops below 0, and UltraCooker's count stays at 20 although one is
    // still taken from the stock.
    const Case cases[] = {
        {2, 2, 5, 3, 4, true},     // DoubleCoin: task 66 at three uses
        {1, 20, 2, 20, 1, false},  // UltraCooker past its cap still uses one
        {3, 0, 0, 1, 0, false},    // none owned: the count stays at 0
        {4, 0, 3, 0, 3, false},    // no such booster: nothing used
    };
    // Number 4 is not a booster, so it borrows the counter and the task of DoubleCoin to prove
    // that these stay untouched.
    const char* counters[5] = {"", "UltraCookerCount", "DoubleCoinCount", "InstantCookCount",
                               "DoubleCoinCount"};
    const int tasks[5] = {0, 67, 66, 65, 66};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.which);
        // Number 4 has no stock key of its own and is checked against BoosterNo3, whose 3 must
        // still be 3 afterwards.
        const int kind = std::min(c.which, 3);
        game().setInt(counters[c.which], c.uses);
        game().setInt(Format("BoosterNo%d", kind).c_str(), c.owned);
        // The rows share saved settings. The first row sets task 66, and the last one expects it
        // unset, so without this reset the last row would fail.
        game().setBool(Format("isTaskDone%d", tasks[c.which]).c_str(), false);
        isDoubleCoinBoosterActive = false;
        Steak* s = startStage(1, 2, c.which);
        ASSERT_NE(s, nullptr);
        engine::SavedSettings& saved = Settings();
        // The choice is cleared while the stage opens, so one booster serves one stage and is not
        // taken again by the next.
        EXPECT_EQ(saved.getIntegerForKey("WhichBooster"), 0);
        EXPECT_EQ(saved.getIntegerForKey(counters[c.which]), c.usesAfter);
        EXPECT_EQ(saved.getIntegerForKey(Format("BoosterNo%d", kind).c_str()), c.ownedAfter);
        EXPECT_EQ(saved.getBoolForKey(Format("isTaskDone%d", tasks[c.which]).c_str()), c.task);
        EXPECT_EQ(isDoubleCoinBoosterActive, c.which == 2);
        EXPECT_EQ(s->isUltraCooker, c.which == 1);
        EXPECT_EQ(s->isInstantCook, c.which == 3);
        // The flag is a global that outlives the scene. Left set, it would carry double coins into
        // whatever runs next.
        isDoubleCoinBoosterActive = false;
    }
}

TEST_F(SteakTest, HeaderNeverDividesByAZeroTargetNorOverrunsItsShifts) {
    tutorialsDone();
    Steak* s = startStage(1, 1);
    ASSERT_NE(s, nullptr);
    LevelHeader& h = s->Header;
    // Five digits move the done label 39 from the slash, against 15 for a single 0. The percentage
    // is integer arithmetic and is not capped: 1234500 / 150 = 8230.
    h.Refresh(12345);
    EXPECT_FLOAT_EQ(h.HeaderDoneLabel->getPositionX(), h.HeaderSlashLabel->getPositionX() - 39);
    EXPECT_EQ(h.TargetPercent, 12345 * 100 / 150);
    LevelHeader bare;
    bare.Build(s, false, 0);
    // The third argument is the target. With 0 there is nothing to divide by, and Refresh reports
    // 100 percent whatever is done.
    bare.SetHeader(std::nullopt, 1, 0, 10);
    bare.Refresh(5);
    EXPECT_EQ(bare.TargetPercent, 100);
    LevelHeader wide;
    wide.Build(s, false, 0);
    wide.SetHeader(std::nullopt, 1, 54321, 10);
    EXPECT_FLOAT_EQ(wide.HeaderTargetLabel->getPositionX(), 310 + 43);
}

TEST_F(SteakTest, BackKeyOpensOneExitPanel) {
    tutorialsDone();
    Steak* s = startStage(1, 1);
    ASSERT_NE(s, nullptr);
    // The goal note carries AlertTag as well, so it has to be gone before the key is pressed.
    // Otherwise the lookup below would find the note and take it for the exit panel.
    game().run(6);  // the goal note is gone
    ASSERT_EQ(s->getChildByTag(AlertTag), nullptr);
    game().keyBack();
    engine::Node* panel = s->getChildByTag(AlertTag);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(s->TouchListener->isEnabled());
    // A second press while the panel is up must not add another. getChildByTag returns a single
    // node and would hide a duplicate, so the children are counted one by one.
    game().keyBack();
    int panels = 0;
    for (const engine::Node* child : s->getChildren())
        panels += child->getTag() == AlertTag;
    EXPECT_EQ(panels, 1);
}

// Every stage builds its whole scene without an order problem and without a picture the stand-in
// table does not know.
TEST_F(SteakTest, EveryStageBuilds) {
    tutorialsDone();
    // The log is emptied first so that lines written by earlier tests cannot fail this one.
    engine::Log::clear();
    for (int level = 1; level <= 25; ++level)
        for (int stage = 1; stage <= 3; ++stage) {
            SCOPED_TRACE(testing::Message() << level << "/" << stage);
            Steak* s = startStage(level, stage);
            ASSERT_NE(s, nullptr);
            EXPECT_TRUE(s->OrderProblems.empty());
            // A timed stage has 12 customers beyond its own and any other stage 3. isTimer is set
            // by the stage just opened, so it must be read after startStage.
            EXPECT_EQ(s->Customers.Count(), CustomerCount[level] + (isTimer ? 12 : 3));
        }
    // The log is searched for the messages of set-up trouble, which would not fail a stage by
    // themselves. A change to the wording of those messages would make this check pass without
    // testing anything.
    for (const std::string& line : engine::Log::lines()) {
        EXPECT_EQ(line.find("condition icons asked"), std::string::npos) << line;
        EXPECT_EQ(line.find("orders:"), std::string::npos) << line;
        EXPECT_EQ(line.find("no order picture left"), std::string::npos) << line;
        EXPECT_EQ(line.find("Kitchen:"), std::string::npos) << line;
    }
    engine::TextureCache& cache = *engine::Director::getInstance()->getTextureCache();
    // Gathers the names so that a failure tells which pictures are unknown and not just how many.
    std::string unmatched;
    for (const std::string& name : cache.unmatchedPictures())
        unmatched += " " + name;
    EXPECT_EQ(cache.unmatchedCount(), 0u) << "no stand-in row for" << unmatched;
}

}  // namespace

namespace {

// The table's own pictures, letter by letter.
std::string Letters(const SteakStageRow& row) {
    // Joins orders, spares and surplus and drops the blanks, so the blanks in a row are for
    // reading only and the length is the number of pictures.
    std::string out;
    for (const char* text : {row.orders, row.spares, row.surplus})
        for (const char* c = text; *c; ++c)
            if (*c != ' ') out += *c;
    return out;
}

TEST(SteakOrderTable, RowsHoldTheirCountsAndRules) {
    // pictures each stage pushes itself, by level and stage
    const int pictures[26][3] = {
        {},           {19, 19, 19}, {22, 20, 19}, {21, 22, 21}, {28, 21, 24}, {27, 35, 31}, {36, 37, 37},
        {39, 32, 42}, {42, 43, 37}, {40, 46, 55}, {57, 57, 50}, {59, 51, 53}, {57, 65, 52}, {62, 59, 48},
        {55, 44, 59}, {50, 57, 50}, {56, 52, 58}, {60, 56, 57}, {54, 55, 61}, {60, 54, 59}, {66, 63, 59},
        {55, 64, 66}, {76, 56, 71}, {67, 68, 63}, {68, 67, 62}, {64, 76, 72}};
    // the first level each letter may be ordered on: the kitchen grants its topping there
    const std::map<char, int> firstLevel = {{'S', 1}, {'G', 1}, {'L', 3}, {'C', 7}, {'P', 10}, {'K', 13}};
    ASSERT_EQ(SteakOrderTable::rows().size(), 75u);
    const SteakPictureLevels levels;
    for (int level = 1; level <= 25; ++level)
        for (int stage = 1; stage <= 3; ++stage) {
            SCOPED_TRACE(testing::Message() << level << "/" << stage);
            // The optional is asserted before it is used, so a missing row ends the test with its
            // level and stage in the trace.
            const std::optional<SteakStageRow> row = SteakOrderTable::find(level, stage);
            ASSERT_TRUE(row);
            const std::string letters = Letters(*row);
            EXPECT_EQ(static_cast<int>(letters.size()), pictures[level][stage - 1]);
            for (char c : letters)
                EXPECT_GE(level, firstLevel.at(c)) << c;
            const bool timed = row->seconds > 0;
            const SteakStageOrders orders = SteakOrderTable::Apply(*row, timed, levels);
            EXPECT_TRUE(orders.problems.empty());
            EXPECT_EQ(orders.customers, row->customers);
            EXPECT_EQ(orders.dishCounts.size(), static_cast<size_t>(row->customers + (timed ? 12 : 3)));
            int dishes = 0;
            // A customer has three icon places and needs at least one dish, which sets the bounds
            // 1 and 3.
            for (int d : orders.dishCounts) {
                EXPECT_GE(d, 1);
                EXPECT_LE(d, 3);
                dishes += d;
            }
            // Works on a copy, because the run of 20 is added for timed stages only. For 4/2, 21 +
            // 20 = 41 pictures must equal the dishes, as it has no surplus.
            std::vector<std::string> queue = orders.pictures;
            if (timed) SteakOrderTable::AppendExtraRun(queue, level, levels);
            // every customer's dishes are covered; only the named stages push more
            const int surplus = static_cast<int>(std::string(row->surplus).size());
            EXPECT_EQ(static_cast<int>(queue.size()), dishes + surplus);
        }
}

TEST(SteakOrderTable, PicturesDishKeysAndBandRuns) {
    // The levels come in the order steak, glass, lime, cabbage, pesto, sauce. Topping pictures
    // hold two numbers, the steak's first: steak 2 with cabbage 2 gives
    // "steak_thumb2_cabbage_2.png". Pesto and sauce have no underscore before the last number.
    const SteakPictureLevels levels{2, 3, 1, 2, 3, 3};
    EXPECT_EQ(SteakOrderTable::Picture('S', levels), "steak_thumb_2.png");
    EXPECT_EQ(SteakOrderTable::Picture('G', levels), "steak_glass_thumb_3.png");
    EXPECT_EQ(SteakOrderTable::Picture('L', levels), "steak_thumb2_lime_1.png");
    EXPECT_EQ(SteakOrderTable::Picture('C', levels), "steak_thumb2_cabbage_2.png");
    EXPECT_EQ(SteakOrderTable::Picture('P', levels), "steak_thumb2_pesto3.png");
    EXPECT_EQ(SteakOrderTable::Picture('K', levels), "steak_thumb2_sauce3.png");
    EXPECT_EQ(SteakOrderTable::Picture('X', levels), "");
    // The reverse way must be exact. Level 4 does not exist, "lime2" lacks its underscore and a
    // burger is no Steak dish, so all three give an empty key.
    const std::map<std::string, std::string> keys = {
        {"steak_thumb_3.png", "S_S"},        {"steak_glass_thumb_1.png", "Juice"},
        {"steak_thumb3_lime_1.png", "L_S"},  {"steak_thumb1_cabbage_3.png", "C_S"},
        {"steak_thumb2_pesto1.png", "LP_S"}, {"steak_thumb3_sauce2.png", "CP_S"},
        {"steak_thumb_4.png", ""},           {"steak_thumb2_lime2.png", ""},
        {"burger_thumb_1.png", ""}};
    for (const auto& [picture, key] : keys)
        EXPECT_EQ(SteakOrderTable::DishKeyOf(picture), key) << picture;

    const SteakPictureLevels first;
    struct Case {
        int level;
        const char* firstTwo[2];
        const char* third;
    };
    // The run depends on the level: S G L on 4, C L C on 9, C P C on 10 and 12, C K P on 13. Level
    // 2, which has no timed stage, falls to the same run as 13.
    for (const Case& c :
         {Case{4, {"steak_thumb_1.png", "steak_glass_thumb_1.png"}, "steak_thumb1_lime_1.png"},
          Case{9, {"steak_thumb1_cabbage_1.png", "steak_thumb1_lime_1.png"}, "steak_thumb1_cabbage_1.png"},
          Case{10, {"steak_thumb1_cabbage_1.png", "steak_thumb1_pesto1.png"}, "steak_thumb1_cabbage_1.png"},
          Case{12, {"steak_thumb1_cabbage_1.png", "steak_thumb1_pesto1.png"}, "steak_thumb1_cabbage_1.png"},
          Case{13, {"steak_thumb1_cabbage_1.png", "steak_thumb1_sauce1.png"}, "steak_thumb1_pesto1.png"},
          Case{2, {"steak_thumb1_cabbage_1.png", "steak_thumb1_sauce1.png"}, "steak_thumb1_pesto1.png"}}) {
        SCOPED_TRACE(c.level);
        std::vector<std::string> run;
        SteakOrderTable::AppendExtraRun(run, c.level, first);
        ASSERT_EQ(run.size(), 20u);
        EXPECT_EQ(run[0], c.firstTwo[0]);
        EXPECT_EQ(run[1], c.firstTwo[1]);
        EXPECT_EQ(run[2], c.third);
    }
}

// A row too large for the scene's customer tables is cut to fit, and a short queue is filled.
TEST(SteakOrderTable, OversizedRowsAndShortQueuesAreMended) {
    const SteakPictureLevels levels;
    const SteakStageRow big{
        1,  1, 40, 100, "S S S S S S S S S S S S S S S S S S S S S S S S S S S S S S S S S S S S S S S S",
        "", ""};
    // The cut leaves room for the extras: 37 customers and the 12 of a timed stage make 49 dish
    // counts. The cut is also reported in problems.
    const SteakStageOrders orders = SteakOrderTable::Apply(big, true, levels);
    EXPECT_EQ(orders.customers, 37);
    EXPECT_EQ(orders.dishCounts.size(), 49u);
    EXPECT_FALSE(orders.problems.empty());

    std::vector<std::string> queue = {"steak_thumb_1.png"};
    std::vector<std::string> problems;
    // Two customers with 2 and 1 dishes need 3 pictures but get 1. The queue is filled in place
    // with plain steaks, and the message gives the length it had before the filling.
    SteakOrderTable::CheckQueue({2, 1}, queue, levels, problems);
    EXPECT_EQ(queue.size(), 3u);
    EXPECT_EQ(queue.back(), "steak_thumb_1.png");
    EXPECT_EQ(problems, (std::vector<std::string>{"1 pictures for 3 dishes"}));
}

// The Steak's own stage lists (timed stages, header icons, the Angry, Burn and Dustbin watchers and
// the fail slots) against the stage goal table, which holds.
TEST(SteakStageLists, AgreeWithTheGoalTable) {
    const std::set<std::pair<int, int>> timed = {
        {4, 2},  {5, 1},  {8, 3},  {9, 1},  {9, 2},  {10, 3}, {11, 2}, {12, 3}, {13, 1},
        {13, 3}, {14, 2}, {15, 1}, {16, 2}, {17, 2}, {17, 3}, {18, 1}, {18, 2}, {19, 2},
        {20, 3}, {21, 1}, {22, 2}, {23, 1}, {23, 2}, {23, 3}, {24, 3}, {25, 1}, {25, 3}};
    // header icons in board order: D Dustbin, B Burn, A Angry
    const char* icons[26][3] = {{},
                                {"", "", ""},
                                {"D", "", ""},
                                {"A", "B", ""},
                                {"A", "", "B"},
                                {"", "D", ""},
                                {"B", "A", ""},
                                {"D", "", ""},
                                {"B", "", ""},
                                {"A", "", "D"},
                                {"A", "B", "A"},
                                {"BA", "B", ""},
                                {"", "D", "D"},
                                {"B", "", ""},
                                {"A", "", "AD"},
                                {"A", "D", ""},
                                {"B", "D", "A"},
                                {"D", "", ""},
                                {"B", "D", "B"},
                                {"D", "A", "A"},
                                {"", "A", "D"},
                                {"D", "A", ""},
                                {"", "A", "D"},
                                {"", "A", "B"},
                                {"A", "A", ""},
                                {"", "D", "A"}};
    const std::set<std::pair<int, int>> angry = {
        {3, 1},  {4, 1},  {6, 2},  {9, 1},  {10, 1}, {10, 3}, {11, 1}, {14, 1}, {14, 3}, {15, 1},
        {16, 3}, {19, 2}, {19, 3}, {20, 2}, {21, 2}, {22, 2}, {23, 2}, {24, 1}, {24, 2}, {25, 3}};
    const std::set<std::pair<int, int>> burn = {{3, 2},  {4, 3},  {6, 1},  {8, 1},  {10, 2}, {11, 1},
                                                {11, 2}, {13, 1}, {16, 1}, {18, 1}, {18, 3}, {23, 3}};
    const std::set<std::pair<int, int>> dustbin = {{2, 1},  {5, 2},  {7, 1},  {9, 3},  {12, 2}, {12, 3},
                                                   {14, 3}, {15, 2}, {16, 2}, {17, 1}, {18, 2}, {19, 1},
                                                   {20, 3}, {21, 1}, {22, 3}, {25, 2}};
    // the fail slot of a stage's one extra condition (0 none; the two two-condition stages by icon)
    const int slots[26][3] = {{},        {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {0, 1, 0}, {1, 1, 0},
                              {1, 0, 0}, {1, 0, 0}, {2, 0, 1}, {1, 1, 2}, {1, 2, 0}, {0, 1, 2}, {2, 0, 0},
                              {1, 0, 1}, {2, 1, 0}, {1, 2, 1}, {1, 0, 0}, {2, 2, 1}, {1, 2, 1}, {0, 1, 2},
                              {2, 1, 0}, {0, 2, 1}, {0, 2, 2}, {1, 1, 0}, {0, 1, 2}};
    // Any other condition becomes '?', which matches no entry in the lists and so shows up as a
    // slip.
    const auto letter = [](LevelCondition c) {
        return c == LevelCondition::Dustbin ? 'D'
               : c == LevelCondition::Burn  ? 'B'
               : c == LevelCondition::Angry ? 'A'
                                            : '?';
    };
    // Mismatches are collected and compared once at the end, so a single run names all the stages
    // that disagree.
    std::vector<std::string> slips;
    for (int level = 1; level <= 25; ++level)
        for (int stage = 1; stage <= 3; ++stage) {
            const std::optional<StageGoal> goal = StageGoalTable::find(2, level, stage);
            ASSERT_TRUE(goal) << level << "/" << stage;
            const std::string at = std::to_string(level) + "/" + std::to_string(stage);
            const std::pair<int, int> key{level, stage};
            std::string shown;
            int slot = 0;
            // The clock is left out of the icons but still takes its place in the count. On 9/1 it
            // is the first condition, so Angry gets slot 2; with two other conditions the first
            // one decides the slot.
            for (int i = 0; i < goal->conditionCount; ++i)
                if (goal->conditions[i] != LevelCondition::Timer) {
                    shown += letter(goal->conditions[i]);
                    if (slot == 0) slot = i + 1;
                }
            if (goal->timer != (timed.count(key) == 1)) slips.push_back("timed " + at);
            if (shown != icons[level][stage - 1]) slips.push_back("icons " + at);
            // Compares presence on both sides, so a stage missing from the list and a stage listed
            // without the condition are both reported.
            if ((shown.find('A') != std::string::npos) != (angry.count(key) == 1))
                slips.push_back("angry " + at);
            if ((shown.find('B') != std::string::npos) != (burn.count(key) == 1))
                slips.push_back("burn " + at);
            if ((shown.find('D') != std::string::npos) != (dustbin.count(key) == 1))
                slips.push_back("dustbin " + at);
            if (slot != slots[level][stage - 1]) slips.push_back("slot " + at);
            // The clock is kept in two tables: a row's seconds must be above 0 exactly where the
            // goal table says the stage is timed.
            const SteakStageRow row = *SteakOrderTable::find(level, stage);
            if ((row.seconds > 0) != goal->timer) slips.push_back("seconds " + at);
        }
    EXPECT_EQ(slips, std::vector<std::string>{});
}

}  // namespace
