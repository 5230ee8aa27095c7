// The rules every restaurant shares, each checked once over the five: the progress keys a win
// writes, and the kitchen read from its table's ranges.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/ParticleEffect.h"
#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/app/SceneExits.h"
#include "game/app/Settings.h"
#include "game/app/TutorialTable.h"
#include "game/restaurants/burger/Burger.h"
#include "game/restaurants/common/RestaurantFrame.h"
#include "game/restaurants/donut/Donut.h"
#include "game/restaurants/hotdog/Hotdog.h"
#include "game/upgrades/Kitchen.h"
#include "tests/game/restaurants/RestaurantFixture.h"
#include "tests/game/restaurants/player/KitchenPlans.h"

namespace {

class SharedRulesTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // every restaurant's tutorials done
        for (const TutorialRow& row : kTutorials)
            game().setBool(row.doneKey, true);
    }

    RestaurantFrame* startedStage(int restaurant, int level, int stage) {
        isOneTime = false;
        RestaurantFrame* f = openStage(restaurant, level, stage);
        stepToStart();
        return f;
    }

    static bool logHas(const std::string& text) {
        for (const std::string& line : engine::Log::lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // Every picture shown under `node`.
    static void Pictures(const engine::Node* node, std::vector<std::string>& out) {
        if (!node->getPictureName().empty()) out.push_back(node->getPictureName());
        for (const engine::Node* child : node->getChildren())
            Pictures(child, out);
    }
};

// One game per restaurant: its rows of a table over the five.
class EachRestaurantTest : public SharedRulesTest, public testing::WithParamInterface<int> {};

// A win writes the progress keys of its global level: the next level opens at its stage 1 (the
// restaurant's last level opens nothing), the level's stage value goes up to 4 and its stars to 3,
// and a replay lowers and skips nothing.
TEST_P(EachRestaurantTest, ProgressKeysOfAWin) {
    engine::SavedSettings& s = Settings();
    const auto key = [](const char* family, int global) { return family + std::to_string(global); };
    struct Case {
        int restaurant, level, stage;
        int which, value, stars, next;                      // saved before (next -1: not written)
        int whichAfter, valueAfter, starsAfter, nextAfter;  // after the win (nextAfter -1: not read)
    };
    // clang-format off
    const Case cases[] = {
        {1, 7, 1,   7, 1, 0, 1,     8, 2, 1, 1},    // the next level opens at its stage 1
        {1, 25, 1,  25, 1, 0, -1,   25, 2, 1, -1},  // the last level opens nothing
        {1, 5, 1,   10, 4, 3, 4,    10, 4, 3, 4},   // a replay lowers and skips nothing
        {1, 5, 3,   10, 3, 2, 4,    10, 4, 3, 4},
        {2, 1, 1,   26, 1, 0, 0,    27, 2, 1, 1},
        {2, 1, 1,   30, 1, 0, 3,    30, 2, 1, 3},
        {3, 24, 1,  74, 1, 0, 0,    75, 2, 1, 1},
        {3, 25, 1,  75, 1, 0, -1,   75, 2, 1, -1},
        {3, 10, 1,  75, 4, 3, 4,    75, 4, 3, 4},
        {4, 34, 1,  109, 1, 0, 0,   110, 2, 1, 1},
        {4, 35, 1,  110, 1, 0, -1,  110, 2, 1, -1},
        {4, 35, 3,  110, 3, 2, -1,  110, 4, 3, -1},  // stars stop at 3, the stage value at 4
        {4, 20, 1,  110, 4, 3, 4,   110, 4, 3, 4},
        {5, 1, 1,   111, 1, 0, 0,   112, 2, 1, 1},
        {5, 35, 1,  145, 1, 0, -1,  145, 2, 1, -1},
    };
    // clang-format on
    int played = 0;
    for (const Case& c : cases) {
        if (c.restaurant != GetParam()) continue;
        ++played;
        SCOPED_TRACE(testing::Message() << "restaurant " << c.restaurant << " " << c.level << "/" << c.stage);
        const int global = kRestaurantLevels[c.restaurant].first - 1 + c.level;
        s.setIntegerForKey("WhichLevel", c.which);
        s.setIntegerForKey(key("LevelValue", global).c_str(), c.value);
        s.setIntegerForKey(key("LevelStarValue", global).c_str(), c.stars);
        if (c.next >= 0) s.setIntegerForKey(key("LevelValue", global + 1).c_str(), c.next);
        RestaurantFrame* f = startedStage(c.restaurant, c.level, c.stage);
        ASSERT_NE(f, nullptr);
        f->ReachedValue = f->TargetValue;
        TotalLocalCoin = f->TargetValue;
        f->StageJudgement();
        EXPECT_TRUE(isLevelDone);
        EXPECT_EQ(s.getIntegerForKey("WhichLevel"), c.whichAfter);
        EXPECT_EQ(s.getIntegerForKey(key("LevelValue", global).c_str()), c.valueAfter);
        EXPECT_EQ(s.getIntegerForKey(key("LevelStarValue", global).c_str()), c.starsAfter);
        if (c.nextAfter >= 0) {
            EXPECT_EQ(s.getIntegerForKey(key("LevelValue", global + 1).c_str()), c.nextAfter);
        }
        game().run(1.1);
        EXPECT_EQ(AlertNo, 2);  // level done
    }
    EXPECT_GT(played, 0);
}

// Every kitchen key of a restaurant's table, saved far below or far above its range, is read as
// the range's end: the stage builds and no picture of the kitchen is named with the stored number.
TEST_F(SharedRulesTest, KitchenKeysAreReadIntoTheirTableRange) {
    // spot checks of the ranges in the kitchens' own numbers
    struct Spot {
        int restaurant;
        const char* key;
        int lo, hi;
    };
    for (const Spot& spot :
         {Spot{1, "Burger_NoOfPlate", 2, 4}, Spot{1, "Burger_NoOfDecoration", 0, 3},
          Spot{2, "Steak_NoOfDecoration", 0, 4}, Spot{3, "Donut_SprinkleBoxValue", 0, 3},
          Spot{4, "Hotdog_FriesBoxNo", 0, 3}, Spot{4, "Hotdog_NoOfDecoration", 0, 2},
          Spot{5, "Sandwich_NoOfPlate", 1, 3}, Spot{5, "Sandwich_IceCreamMachineNo", 0, 3}}) {
        const Kitchen::Range r = Kitchen::RangeOf(*player::kRunKitchens[spot.restaurant].table, spot.key);
        EXPECT_EQ(r.lo, spot.lo) << spot.key;
        EXPECT_EQ(r.hi, spot.hi) << spot.key;
    }
    for (int restaurant = 1; restaurant <= kRestaurantCount; ++restaurant) {
        const KitchenTable& table = *player::kRunKitchens[restaurant].table;
        std::vector<const char*> keys;
        for (const KitchenItemRow& item : table.items)
            keys.push_back(item.key);
        for (const StationUnlockRow& station : table.stationUnlocks)
            keys.push_back(station.key);
        for (const int stored : {-3, 99}) {
            SCOPED_TRACE(testing::Message() << "restaurant " << restaurant << " stored " << stored);
            for (const char* k : keys)
                game().setInt(k, stored);
            engine::Log::clear();
            RestaurantFrame* f = openStage(restaurant, 2, 1);
            ASSERT_NE(f, nullptr);
            for (const char* k : keys) {
                const Kitchen::Range r = Kitchen::RangeOf(table, k);
                const int read = stored < 0 ? r.lo : r.hi;
                EXPECT_TRUE(logHas("Kitchen: " + std::string(k) + " " + std::to_string(stored) +
                                   " taken as " + std::to_string(read)))
                    << k;
            }
            std::vector<std::string> pictures;
            Pictures(f, pictures);
            for (const std::string& p : pictures) {
                EXPECT_EQ(p.find('-'), std::string::npos) << p;
                EXPECT_EQ(p.find("98"), std::string::npos) << p;
                EXPECT_EQ(p.find("99"), std::string::npos) << p;
            }
        }
        for (const char* k : keys)
            game().setInt(k, 0);
    }
}

// A stage its order table lacks is refused once, for every restaurant: one log line, nothing
// built on a customer count another stage left, the booster chosen not taken, and back to the map.
TEST_P(EachRestaurantTest, AStageOutsideTheOrderTableGoesBackToTheMap) {
    const int restaurant = GetParam();
    const int level = kRestaurantLevels[restaurant].count + 1;
    const char* names[] = {"", "Burger", "Steak", "Donut", "Hotdog", "Sandwich"};
    CustomerCount[level] = 30;  // left over from somewhere else
    game().setInt("BoosterNo2", 1);
    game().setInt("WhichBooster", 2);
    select(restaurant, level, 1, kRestaurantLevels[restaurant].first - 1 + level);
    engine::Log::clear();
    engine::Director::getInstance()->replaceScene(RestaurantScene(restaurant)());
    game().step();
    RestaurantFrame* f = runningFrame();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->StageRefused);
    EXPECT_EQ(f->Customers.Count(), 0);
    EXPECT_TRUE(f->OrderQueue.empty());
    const std::string line =
        std::string(names[restaurant]) + ": no stage " + std::to_string(level) + "/1 in the order table";
    int lines = 0;
    for (const std::string& l : engine::Log::lines())
        lines += l.find(line) != std::string::npos;
    EXPECT_EQ(lines, 1) << line;
    EXPECT_EQ(Settings().getIntegerForKey("BoosterNo2"), 1);
    // a tap before the map comes finds no kitchen to answer it
    game().tap(512, 100);
    game().tap(300, 300);
    game().run(1.5);
    EXPECT_EQ(runningLayerClass(), "LevelSelect");
    CustomerCount[level] = 0;
}

INSTANTIATE_TEST_SUITE_P(FiveRestaurants, EachRestaurantTest, testing::Range(1, kRestaurantCount + 1));

// The first cooking slot of a restaurant's fryer, with the tray whose tap fills it.
struct FrySlot {
    engine::Node* tray;
    engine::Sprite *food, *timerBack;
    engine::ParticleEffect *steam, *fire;
    std::string cookedPicture;  // "" where the test does not look
};
struct FryKitchen {
    int restaurant;
    const char* slotsKey;
    FrySlot (*slot)(RestaurantFrame*);
};
// A case printed by its fryer's key: the test's name carries the print, which must be the same in
// every build.
void PrintTo(const FryKitchen& kitchen, std::ostream* out) {
    *out << kitchen.slotsKey;
}
const FryKitchen kFryKitchens[] = {
    {1, "Burger_NoOfFrayer",
     [](RestaurantFrame* f) {
         auto* b = dynamic_cast<Burger*>(f);
         return FrySlot{b->PattyStation,   b->FryPatty[1],   b->CookTimerBack[1],
                        b->SteamEffect[1], b->FireEffect[1], "burger_fry_tikki_1_2.png"};
     }},
    {3, "Donut_NoOfFrayer",
     [](RestaurantFrame* f) {
         auto* d = dynamic_cast<Donut*>(f);
         return FrySlot{d->DonutTray,     d->FryerDonuts[1], d->FryerTimerBacks[1],
                        d->FryerSteam[1], d->FryerFire[1],   ""};
     }},
    {4, "Hotdog_NoOfFrayer",
     [](RestaurantFrame* f) {
         auto* h = dynamic_cast<Hotdog*>(f);
         return FrySlot{h->SausageTray,   h->FryerSausages[1], h->FryerTimerBacks[1],
                        h->FryerSteam[1], h->FryerFire[1],     "hotdog_fry_sausage_1_2.png"};
     }},
};

class FryingTest : public SharedRulesTest, public testing::WithParamInterface<FryKitchen> {};

// Food cooks in FoodCookTime by the number of slots (5, 4, 3 s for 2, 3, 4), at once with Instant
// Cook (with its sparkle), and burns 12 s after, with steam and fire and its timer gone, except
// with Ultra Cooker; 2/2 has no Burn condition, so no note.
TEST_P(FryingTest, CookAndBurnTimes) {
    const FryKitchen& k = GetParam();
    struct Case {
        int slots, booster;  // WhichBooster
        float cook;
        bool burns, sparkle;
    };
    const Case cases[] = {
        {2, 0, 5, true, false},  {3, 0, 4, true, false},
        {4, 0, 3, true, false},  {2, 3, 0, true, true},  // InstantCook
        {2, 1, 5, false, false},                         // UltraCooker
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "restaurant " << k.restaurant << ", " << c.slots << " slots, booster " << c.booster);
        game().setInt(k.slotsKey, c.slots);
        game().setInt("BoosterNo1", 5);
        game().setInt("BoosterNo3", 5);
        isOneTime = false;
        RestaurantFrame* f = openStage(k.restaurant, 2, 2, c.booster);
        ASSERT_NE(f, nullptr);
        stepToStart();
        const FrySlot slot = k.slot(f);
        const engine::Vec2 at = centreOf(slot.tray);
        game().tap(at.x, at.y);
        const double dropped = game().elapsed();
        for (int frame = 0; frame < 8 * 60 && slot.food->getName() != "TikkiCooked"; ++frame)
            game().step();
        ASSERT_EQ(slot.food->getName(), "TikkiCooked");
        EXPECT_NEAR(game().elapsed() - dropped, 0.2 + c.cook, 0.05);
        if (!slot.cookedPicture.empty()) {
            EXPECT_EQ(slot.food->getPictureName(), slot.cookedPicture);
        }
        bool sparkle = false;
        for (engine::Node* child : slot.food->getChildren())
            sparkle = sparkle || child->getPictureName() == "magic.plist";
        EXPECT_EQ(sparkle, c.sparkle);
        EXPECT_EQ(slot.timerBack->isVisible(), c.burns);
        const double cooked = game().elapsed();
        for (int frame = 0; frame < 13 * 60 && slot.food->getName() != "TikkiBurn"; ++frame)
            game().step();
        const bool burnt = slot.food->getName() == "TikkiBurn";
        EXPECT_EQ(burnt, c.burns);
        if (burnt) {
            EXPECT_NEAR(game().elapsed() - cooked, 12, 0.05);
            EXPECT_TRUE(slot.steam->isVisible());
            EXPECT_TRUE(slot.fire->isVisible());
            EXPECT_FALSE(slot.timerBack->isVisible());
            EXPECT_FALSE(f->BlackScreen->isVisible());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FryingKitchens, FryingTest, testing::ValuesIn(kFryKitchens),
                         [](const testing::TestParamInfo<FryKitchen>& info) {
                             return std::string(info.param.slotsKey);
                         });

}  // namespace
