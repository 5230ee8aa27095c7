// Each restaurant's first stage as the player sees it: the customers' boards, the header and the
// kitchen's stations each in a place of their own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/game/restaurants/BurgerFixture.h"
#include "tests/game/restaurants/DonutFixture.h"
#include "tests/game/restaurants/HotdogFixture.h"
#include "tests/game/restaurants/SandwichFixture.h"
#include "tests/game/restaurants/SteakFixture.h"
#include "tests/support/Probe.h"

namespace {

// Screenshots for a person to look at go to $STANDIN_SHOTS when it is set.
void keepShot(headless::HeadlessGame& game, const std::string& name) {
    const char* folder = std::getenv("STANDIN_SHOTS");
    if (!folder) return;
    game.screenshot((std::filesystem::path(folder) / name).string());
    std::ofstream((std::filesystem::path(folder) / (name + ".json")).string()) << game.dump("scene");
}

}  // namespace

struct Box {
    std::string picture;
    engine::Rect rect;
};

// The boxes of the shown nodes whose picture begins with one of the prefixes.
std::vector<Box> boxesOf(const std::vector<std::string>& prefixes) {
    std::vector<Box> boxes;
    for (engine::Node* node : testsupport::NodesOf(engine::Director::getInstance()->getRunningScene())) {
        const std::string picture = node->getPictureName();
        if (picture.empty() || !testsupport::IsShown(node)) continue;
        for (const std::string& prefix : prefixes)
            if (picture.rfind(prefix, 0) == 0) {
                const engine::Size size = node->getContentSize();
                const engine::Vec2 a = node->convertToWorldSpace({0, 0});
                const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
                boxes.push_back({picture, engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y),
                                                       std::fabs(b.x - a.x), std::fabs(b.y - a.y))});
                break;
            }
    }
    return boxes;
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    // Touching edges and a pixel of antialiasing are not an overlap.
    return a.getMinX() + 1 < b.getMaxX() && b.getMinX() + 1 < a.getMaxX() && a.getMinY() + 1 < b.getMaxY() &&
           b.getMinY() + 1 < a.getMaxY();
}

std::string describe(const Box& box) {
    return box.picture + " (" + std::to_string(static_cast<int>(box.rect.getMinX())) + ", " +
           std::to_string(static_cast<int>(box.rect.getMinY())) + ", " +
           std::to_string(static_cast<int>(box.rect.size.width)) + " x " +
           std::to_string(static_cast<int>(box.rect.size.height)) + ")";
}

// The seated customers' boards, the header and the kitchen's stations: none over another, and every
// station whole on the screen.
void expectApart(const std::vector<std::string>& stations) {
    const engine::Rect screen(0, 0, 1024, 768);
    std::vector<Box> boxes = boxesOf(stations);
    for (const Box& station : boxes)
        EXPECT_TRUE(station.rect.getMinX() >= 0 && station.rect.getMinY() >= 0 &&
                    station.rect.getMaxX() <= screen.getMaxX() && station.rect.getMaxY() <= screen.getMaxY())
            << describe(station) << " is cut off by the screen's edge";
    for (const Box& board : boxesOf({"customer_food_board.png"}))
        if (overlap(board.rect, screen)) boxes.push_back(board);
    for (const Box& header : boxesOf({"header_1.png", "header_2.png", "header_3.png", "bt_pause.png"}))
        boxes.push_back(header);
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(overlap(boxes[i].rect, boxes[j].rect))
                << describe(boxes[i]) << " overlaps " << describe(boxes[j]);
}

template <class Fixture>
class StageTour : public Fixture {
protected:
    void tour(const std::string& name, const std::vector<std::string>& stations) {
        this->tutorialsDone();
        this->playStage(1, 1);
        keepShot(this->game(), name + "_start.png");
        expectApart(stations);
        this->game().run(20);
        keepShot(this->game(), name + "_20s.png");
        expectApart(stations);
    }
    // A tutorial's first hint, as a newcomer meets it.
    void tutorial(const std::string& name, int level) {
        this->tutorialsDone(false);
        this->playStage(level, 1);
        this->game().run(3);
        keepShot(this->game(), name + "_tutorial" + std::to_string(level) + ".png");
    }
};

using BurgerTour = StageTour<BurgerTest>;
using SteakTour = StageTour<SteakTest>;
using DonutTour = StageTour<DonutTest>;
using HotdogTour = StageTour<HotdogTest>;
using SandwichTour = StageTour<SandwichTest>;

TEST_F(BurgerTour, FirstStageBoardsHeaderAndStationsStandApart) {
    tour("burger", {"plate_bun_", "plate_tikki_", "burger_dustbin", "plate_1", "burger_gas_", "mixer_",
                    "glass_tray", "burger_decorationplate_"});
}
TEST_F(SteakTour, FirstStageBoardsHeaderAndStationsStandApart) {
    tour("steak", {"steak_plate_steak_", "steak_dustbin", "steak_table_1", "steak_table_2", "steak_table_3",
                   "steak_grill_", "steak_cola_machine", "steak_decoration_"});
}
TEST_F(DonutTour, FirstStageBoardsHeaderAndStationsStandApart) {
    tour("donut", {"donut_base_plate_", "donut_dustbin_", "donut_plate_", "donut_fryer_", "mixer1_",
                   "donut_decoration_", "donut_sprinkle_bowl_"});
}
TEST_F(HotdogTour, FirstStageBoardsHeaderAndStationsStandApart) {
    tour("hotdog", {"hotdog_plate_sausage_", "hotdog_dustbin", "hotdog_plate_", "hotdog_fryer_",
                    "hotdog_tea_kettle_", "hotdog_decorationplate_", "hotdog_fries_fryer_"});
}
TEST_F(SandwichTour, FirstStageBoardsHeaderAndStationsStandApart) {
    tour("sandwich",
         {"sandwich_coffee_machine_", "sandwich_dustbin", "sandwich_plate_", "sandwich_bread_",
          "sandwich_fryer", "ice_plate_", "ice_liquid_", "ice_freeze", "sandwich_decorationplate_"});
}

TEST_F(BurgerTour, Tutorials) {
    for (int level : {1, 3})
        tutorial("burger", level);
}
TEST_F(SteakTour, Tutorials) {
    for (int level : {1, 3})
        tutorial("steak", level);
}
TEST_F(DonutTour, Tutorials) {
    for (int level : {1, 3})
        tutorial("donut", level);
}
TEST_F(HotdogTour, Tutorials) {
    for (int level : {1, 4, 18})
        tutorial("hotdog", level);
}
TEST_F(SandwichTour, Tutorials) {
    for (int level : {1, 4, 7})
        tutorial("sandwich", level);
}

#include "tests/game/popups/PopupTest.h"

class PopupTour : public PopupTest {
protected:
    PopupTour() { options.online = false; }
};

TEST_F(PopupTour, EveryKind) {
    bonusTakenToday();
    for (int kind = 1; kind <= 22; ++kind) {
        for (int stage : {1, 2}) {
            select(1, 1, stage, 1);
            open(kind);
            game().run(2);
            keepShot(game(), "popup" + std::to_string(kind) + "_" + std::to_string(stage) + ".png");
            // level failed freezes what is behind it: the next kind opens on a running director
            engine::Director::getInstance()->resume();
        }
    }
}

#include "game/goals/StageGoalTable.h"
#include "game/map/LevelSelect.h"
#include "game/upgrades/Burger_Upgrade.h"
#include "game/upgrades/Donut_Upgrade.h"
#include "game/upgrades/Hotdog_Upgrade.h"
#include "game/upgrades/Sandwich_Upgrade.h"
#include "game/upgrades/Steak_Upgrade.h"

// The level note, pause, the quit panel, the continue offer and level failed, as a stage shows them.
TEST_F(BurgerTour, StageFlow) {
    tutorialsDone();
    startStage(1, 2);
    game().run(1);
    keepShot(game(), "flow_level_note.png");
    game().run(6);
    ASSERT_TRUE(game().tapSprite("bt_pause.png"));
    game().run(1);
    keepShot(game(), "flow_pause.png");
    ASSERT_TRUE(game().tapSprite("alert_pause_button1.png"));  // quit
    game().run(1);
    keepShot(game(), "flow_quit.png");
}

TEST_F(BurgerTour, StageLost) {
    tutorialsDone();
    playStage(1, 2);
    ASSERT_TRUE(runUntil([] { return AlertNo == 13 || AlertNo == 14; }, 400));
    game().run(1);
    keepShot(game(), "flow_continue_offer.png");
    ASSERT_TRUE(game().tapSprite("alert_close.png"));
    ASSERT_TRUE(runUntil([] { return AlertNo == 3; }, 3));
    game().run(1.5);
    keepShot(game(), "flow_level_failed.png");
}

// Level done over the restaurant that was won: a key level's and a plain one's.
TEST_F(BurgerTour, StageWon) {
    tutorialsDone();
    for (int stage : {1, 2}) {
        Burger* b = startedStage(1, stage);
        ASSERT_NE(b, nullptr);
        TotalLocalCoin = 1234;
        b->ReachedValue = 1000;
        b->CustomersDone = 99;
        b->CheckLevelDone();
        ASSERT_TRUE(runUntil([] { return AlertNo == 2; }, 5));
        game().run(2);
        keepShot(game(), "flow_level_done" + std::to_string(stage) + ".png");
        engine::Director::getInstance()->resume();
    }
}

// A timed Sandwich stage: its clock beside the coffee machine.
TEST_F(SandwichTour, TimedStage) {
    tutorialsDone();
    for (int level = 2; level <= 10; ++level)
        for (int stage = 1; stage <= 3; ++stage) {
            const auto goal = StageGoalTable::find(5, level, stage);
            if (!goal || goal->conditionCount < 1 || goal->conditions[0] != LevelCondition::Timer) continue;
            playStage(level, stage);
            game().run(10);
            keepShot(game(), "sandwich_timed.png");
            return;
        }
}

TEST_F(PopupTour, MapAndUpgradeScreens) {
    bonusTakenToday();
    auto show = [&](engine::Scene* scene, const std::string& name) {
        engine::Director::getInstance()->replaceScene(scene);
        game().run(2);
        keepShot(game(), name);
    };
    show(LevelSelect::createScene(), "map.png");
    // The map's own popups, opened by their buttons.
    for (auto [button, name] : {std::pair{"purchase_button.png", "shop.png"},
                                {"achievement_button.png", "tasks.png"},
                                {"video_ad_button.png", "video.png"},
                                {"booster_reward_button.png", "boosters.png"},
                                {"BT_menu.png", "menu.png"}}) {
        ASSERT_TRUE(game().tapSprite(button)) << button;
        game().run(1.5);
        keepShot(game(), name);
        if (std::string(button) == "BT_menu.png" && game().tapSprite("BT_settings.png")) {
            game().run(1.5);
            keepShot(game(), "settings.png");
        }
        show(LevelSelect::createScene(), "map.png");
    }
    show(Burger_Upgrade::createScene(), "upgrade_burger.png");
    // A card of each kind: a count (plates), a timed station (fryer) and a dish's value (bun).
    if (auto* screen = dynamic_cast<Burger_Upgrade*>(
            engine::Director::getInstance()->getRunningScene()->getChildren().front())) {
        for (int item : {1, 2, 4}) {
            testsupport::TapNode(game(), screen->ItemPicture[item]);
            game().run(1);
            keepShot(game(), "upgrade_card" + std::to_string(item) + ".png");
            testsupport::TapNode(game(), screen->CardCloseButton[item]);
            game().run(1);
        }
    }
    show(Steak_Upgrade::createScene(), "upgrade_steak.png");
    show(Donut_Upgrade::createScene(), "upgrade_donut.png");
    show(Hotdog_Upgrade::createScene(), "upgrade_hotdog.png");
    show(Sandwich_Upgrade::createScene(), "upgrade_sandwich.png");
}

// The stage conditions as the level start, the goal note and level failed show them.
TEST_F(PopupTour, StageConditions) {
    bonusTakenToday();
    struct Case {
        int restaurant, level, stage, global;
    };
    for (Case c : {Case{1, 16, 2, 16}, Case{2, 14, 3, 39}, Case{2, 11, 1, 36}}) {
        for (int kind : {1, 11, 3}) {
            select(c.restaurant, c.level, c.stage, c.global);
            open(kind);
            game().run(kind == 11 ? 1.6 : 2);
            keepShot(game(), "conditions" + std::to_string(c.global) + "_" + std::to_string(c.stage) + "_" +
                                 std::to_string(kind) + ".png");
            engine::Director::getInstance()->resume();
        }
    }
}

// Today's bonus claimed: the next day's card under its stamp.
TEST_F(PopupTour, DailyBonusClaimedToday) {
    bonusTakenToday();
    const engine::Clock::LocalTime today = engine::Director::getInstance()->getClock()->localTime();
    game().setInt("BonusStoreDate", today.day);
    game().setInt("BonusStoreMonth", today.month - 1);
    game().setInt("BonusStoreYear", today.year - 1900);
    game().setInt("NextClaimNo", 2);
    game().setInt("DayClaimNo1", 1);
    open(18);
    game().run(2);
    keepShot(game(), "daily_bonus_claimed.png");
}
