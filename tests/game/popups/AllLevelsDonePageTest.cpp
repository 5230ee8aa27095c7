// The end of the run: keep playing, or reset the progress to a new game's and start over.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <variant>

#include "engine/platform/SavedSettings.h"
#include "engine/scene/Sprite.h"
#include "game/app/Settings.h"
#include "game/map/LevelSelect.h"
#include "tests/game/popups/PopupTest.h"
#include "tests/support/Probe.h"

namespace {

using testsupport::NodesOf;
using testsupport::Showing;
using Value = std::variant<int, bool, std::string>;

class AllLevelsDonePageTest : public PopupTest {
protected:
    static std::map<std::string, Value> store() {
        std::map<std::string, Value> all;
        for (const auto& e : Settings().entries())
            all[e.key] = e.value;
        return all;
    }

    void tapNode(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Vec2 at = centreOf(node);
        game().tap(at.x, at.y);
    }

    // Every level won: the level map greets with the page.
    void toLevelMapAfterTheLastLevel() {
        game().setBool("isAllLevelDone", true);
        game().setBool("isAllLevelShow", true);
        engine::Director::getInstance()->replaceScene(LevelSelect::createScene());
        game().run(0.8);
    }

    engine::Node* firstPageButton(const char* picture) {
        return Showing(testsupport::FindInScene<AllAlert>()->Panel, picture);
    }

    // The confirmation's buttons are the ones off the panel.
    engine::Node* confirmButton(const char* picture) {
        for (engine::Node* node : NodesOf(testsupport::FindInScene<AllAlert>()))
            if (node->getPictureName() == picture &&
                node->getParent() != testsupport::FindInScene<AllAlert>()->Panel)
                return node;
        return nullptr;
    }
};

TEST_F(AllLevelsDonePageTest, ResetPutsEveryProgressKeyBackToItsFirstRunValue) {
    const std::map<std::string, Value> firstRun = store();
    ASSERT_TRUE(std::get<bool>(firstRun.at("isFirstTime")));

    // a whole run's worth of progress, wallet, switches and leftovers
    for (const auto& [key, value] : firstRun) {
        if (std::holds_alternative<int>(value)) game().setInt(key, std::get<int>(value) + 7);
        if (std::holds_alternative<bool>(value)) game().setBool(key, !std::get<bool>(value));
    }
    game().setInt("CharacterStayTime", 9);
    game().setBool("isDailyBonusClaim3", true);
    game().setInt("StoreHourForSpin", 11);
    game().setInt("Steak_TikkiValue", 3);
    game().setInt("Burger_UnlockItem1", 1);
    game().setInt("BonusStoreYear", 126);
    bonusTakenToday();
    toLevelMapAfterTheLastLevel();
    ASSERT_NE(testsupport::FindInScene<AllAlert>(), nullptr);
    ASSERT_EQ(AlertNo, 16);

    tapNode(firstPageButton("alert_reset_button1.png"));
    tapNode(confirmButton("alert_reset_button1.png"));

    // kept: the switches, the poster turn, the first-run mark, today's bonus offer and the bonus
    // calendar (and the launch's own marks, which no first run writes)
    const std::set<std::string> kept = {
        "isSound",         "isBgSound",   "getPosterTurnIndex", "isFirstTime",    "isStartBgSound",
        "V4VC_PlayVideo1", "StoreDate",   "NextClaimNo",        "BonusStoreDate", "BonusStoreMonth",
        "isBonusReset",    "DayClaimNo1", "DayClaimNo2",        "DayClaimNo3",    "DayClaimNo4",
        "DayClaimNo5",     "DayClaimNo6", "DayClaimNo7"};
    const std::map<std::string, Value> after = store();
    for (const auto& [key, value] : firstRun) {
        SCOPED_TRACE(key);
        if (key == "isToadayBonus") {
            // today's offer stays; the fresh map below may still offer a new game's first bonus
            continue;
        }
        if (kept.count(key))
            EXPECT_NE(after.at(key), value);
        else
            EXPECT_EQ(after.at(key), value);
    }
    EXPECT_EQ(Settings().getIntegerForKey("CharacterStayTime"), 1);
    EXPECT_FALSE(Settings().getBoolForKey("isDailyBonusClaim3"));
    EXPECT_EQ(Settings().getIntegerForKey("StoreHourForSpin"), 0);
    EXPECT_EQ(Settings().getIntegerForKey("Steak_TikkiValue"), 1);
    EXPECT_EQ(Settings().getIntegerForKey("Burger_UnlockItem1"), 1);
    EXPECT_EQ(Settings().getIntegerForKey("BonusStoreYear"), 126);
    EXPECT_EQ(TotalCoin, 0);
    EXPECT_EQ(TotalDiamond, 50);
    EXPECT_EQ(TotalLife, 5);
    EXPECT_EQ(DoneLevelCount, 0);

    game().run(0.5);
    // the new level map no longer opens the page (AlertNo keeps 16 until a popup opens)
    ASSERT_NE(testsupport::RunningLayer<LevelSelect>(), nullptr);
    EXPECT_EQ(testsupport::FindInScene<AllAlert>(), nullptr);
    EXPECT_FALSE(Settings().getBoolForKey("isAllLevelShow"));
}

TEST_F(AllLevelsDonePageTest, KeepPlayingChangesNothingAndThePageGreetsAgain) {
    bonusTakenToday();
    game().setInt("TotalCoin", 900);
    game().setInt("WhichLevel", 145);
    toLevelMapAfterTheLastLevel();
    ASSERT_EQ(AlertNo, 16);
    tapNode(firstPageButton("alert_reset_button2.png"));
    game().run(0.8);
    EXPECT_EQ(Settings().getIntegerForKey("TotalCoin"), 900);
    EXPECT_EQ(Settings().getIntegerForKey("WhichLevel"), 145);
    EXPECT_TRUE(Settings().getBoolForKey("isAllLevelShow"));
    ASSERT_NE(testsupport::FindInScene<AllAlert>(), nullptr);
    EXPECT_EQ(AlertNo, 16);
}

TEST_F(AllLevelsDonePageTest, AfterTheResetTodaysBonusIsNotPaidAgain) {
    // the first visit of the day claims day 1 of the bonus
    engine::Director::getInstance()->replaceScene(LevelSelect::createScene());
    game().run(0.8);
    ASSERT_EQ(AlertNo, 18);
    ASSERT_TRUE(game().tapSprite("alert_daily_bonus_button1.png"));
    game().run(1.5);
    ASSERT_EQ(Settings().getIntegerForKey("TotalCoin"), 200);
    ASSERT_TRUE(game().tapSprite("alert_daily_bonus_button2.png"));
    game().run(1.0);

    toLevelMapAfterTheLastLevel();
    ASSERT_EQ(AlertNo, 16);
    tapNode(firstPageButton("alert_reset_button1.png"));
    tapNode(confirmButton("alert_reset_button1.png"));
    game().run(1.0);

    // the fresh map opens no bonus, and the bonus page shows today's claim as taken
    LevelSelect* map = testsupport::RunningLayer<LevelSelect>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getChildByTag(AlertTag), nullptr);
    EXPECT_EQ(Settings().getIntegerForKey("DayClaimNo1"), 1);
    tapNode(map->MenuButton);
    game().run(0.5);
    tapNode(map->MenuEntry[3]);
    game().run(0.8);
    ASSERT_EQ(AlertNo, 18);
    EXPECT_FALSE(game().tapSprite("alert_daily_bonus_button1.png"));
    game().run(1.5);
    EXPECT_EQ(Settings().getIntegerForKey("TotalCoin"), 0);

    // the next day goes on with day 2
    game().clockSet(engine::Director::getInstance()->getClock()->now() + 86400);
    engine::Director::getInstance()->replaceScene(LevelSelect::createScene());
    game().run(0.8);
    ASSERT_EQ(AlertNo, 18);
    AllAlert* bonus = testsupport::FindInScene<AllAlert>();
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->BonusDay, 2);
}

TEST_F(AllLevelsDonePageTest, ConfirmationHoldsTheFirstPageUntilItsNo) {
    bonusTakenToday();
    game().setInt("TotalCoin", 900);
    toLevelMapAfterTheLastLevel();
    tapNode(firstPageButton("alert_reset_button1.png"));
    game().run(0.3);
    EXPECT_NE(Showing(testsupport::FindInScene<AllAlert>(), "alert_reset2.png")->getScaleX(), 0);

    // under the confirmation the first page's "no" does not answer
    tapNode(firstPageButton("alert_reset_button2.png"));
    game().run(0.3);
    EXPECT_EQ(AlertNo, 16);
    ASSERT_NE(testsupport::FindInScene<AllAlert>(), nullptr);

    tapNode(confirmButton("alert_reset_button2.png"));
    EXPECT_EQ(Showing(testsupport::FindInScene<AllAlert>(), "alert_reset2.png")->getScaleX(), 0);
    EXPECT_EQ(Settings().getIntegerForKey("TotalCoin"), 900);
    game().run(0.3);
    tapNode(firstPageButton("alert_reset_button1.png"));
    EXPECT_NE(Showing(testsupport::FindInScene<AllAlert>(), "alert_reset2.png")->getScaleX(), 0);
}

}  // namespace
