// The level-start page: stars, key, goal board with its bubbles, booster choice, play and upgrade.

#include <gtest/gtest.h>

#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/goals/StageGoalTable.h"
#include "game/map/LevelSelect.h"
#include "tests/game/popups/PopupTest.h"

namespace {

// Opens the level-start page of chosen stages and checks what it shows and what its icons and
// buttons do. openStage() selects the stage, opens the page and waits out its pop-in, after which
// taps are answered. What the page shows is read from StartBoard for the goal and its conditions,
// and by picture name from the panel's children for stars, key and boosters. The chosen booster
// lives in the saved setting WhichBooster, which the page clears at each opening. The shop test
// starts from the real level map, because the map answers the page's request.
class LevelStartPageTest : public PopupTest {
protected:
    // The level-start page of a stage, open and taking touches.
    AllAlert* openStage(int restaurant, int level, int stage) {
        select(restaurant, level, stage);
        AllAlert* popup = open(1);
        game().run(0.7);
        return popup;
    }
};

TEST_F(LevelStartPageTest, GoalBoardByStage) {
    struct Condition {
        const char* picture;
        // The node's name, which tells the kind of condition apart from its picture.
        const char* name;
        engine::Vec2 at;
        // The text in the bubble of this condition.
        const char* hint;
    };
    struct Case {
        int restaurant, level, stage;
        // Null where a case leaves the goal unchecked, as for level 15 of restaurant 5; there the
        // conditions alone are compared.
        const char* goalPicture;
        // The goal moves left as conditions are added: x is 198 with none, 125 with one and 88
        // with two. The number follows about 84 to its right.
        engine::Vec2 goalAt;
        const char* number;
        engine::Vec2 numberAt;
        const char* sentence;
        std::vector<Condition> conditions;
    };
    // clang-format off
    const Case cases[] = {
        {1, 1, 1, "alert_start_icon2.png", {198, 294}, "180", {281, 294}, "Earn 180 coins to complete this level.", {}},
        {1, 3, 2, "alert_start_icon4.png", {125, 294}, "11", {210, 294}, "Collect 11 Likes to complete this level.", {{"alert_start_icon6.png", "Burn", {334, 294}, "Don't burn out food."}}},
        {1, 18, 1, "alert_start_icon3.png", {88, 294}, "60", {172, 294}, "Serve 60 dishes to complete this level.", {{"alert_start_icon1.png", "Timer", {293, 294}, "Maximun Time of this level."}, {"alert_start_icon6.png", "Burn", {368, 294}, "Don't burn out food."}}},
        {5, 15, 1, nullptr, {}, nullptr, {}, nullptr, {{"alert_start_icon1.png", "Timer", {293, 294}, "Maximun Time of this level."}, {"alert_start_icon7.png", "Angry", {368, 294}, "Don\u2019t angry any customers and let nobody leaves."}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.restaurant << " " << c.level << " " << c.stage);
        AllAlert* popup = openStage(c.restaurant, c.level, c.stage);
        const LevelStartGoalBoard& board = popup->StartBoard;
        ASSERT_NE(board.goalIcon, nullptr);
        EXPECT_EQ(board.goalIcon->getParent(), popup->Panel);
        EXPECT_EQ(board.targetLabel->getParent(), popup->Panel);
        // Bubbles exist from the start at scale 0, which keeps them unseen until their icon is
        // tapped.
        EXPECT_EQ(board.goalBubble->getScale(), 0);
        EXPECT_EQ(board.goalBubble->getPosition(), engine::Vec2(36, 104));
        if (c.goalPicture) {
            EXPECT_EQ(board.goalIcon->getPictureName(), c.goalPicture);
            EXPECT_EQ(board.goalIcon->getPosition(), c.goalAt);
            EXPECT_EQ(board.targetLabel->getString(), c.number);
            EXPECT_EQ(board.targetLabel->getPosition(), c.numberAt);
            EXPECT_EQ(board.goalBubbleLabel->getString(), c.sentence);
        }
        // Has to hold before the loop below, which uses ConditionNo to index the expected
        // conditions and would run past their end if it were larger.
        ASSERT_EQ(ConditionNo, static_cast<int>(c.conditions.size()));
        for (int i = 1; i <= ConditionNo; ++i) {
            const Condition& want = c.conditions[i - 1];
            ASSERT_NE(board.conditionIcons[i], nullptr);
            EXPECT_EQ(board.conditionIcons[i]->getPictureName(), want.picture);
            EXPECT_EQ(board.conditionIcons[i]->getName(), want.name);
            EXPECT_EQ(board.conditionIcons[i]->getPosition(), want.at);
            EXPECT_EQ(board.conditionBubbleLabels[i]->getString(), want.hint);
            EXPECT_EQ(board.conditionBubbles[i]->getScale(), 0);
        }
        // Slots the stage does not use must be null: slot 2 with one condition, both slots with
        // none.
        for (int i = ConditionNo + 1; i <= 2; ++i)
            EXPECT_EQ(board.conditionIcons[i], nullptr);
    }
}

TEST_F(LevelStartPageTest, AStageWithoutConditionsShowsOnlyTheGoal) {
    AllAlert* popup = openStage(5, 25, 1);
    EXPECT_EQ(ConditionNo, 0);
    ASSERT_NE(popup->StartBoard.goalIcon, nullptr);
    EXPECT_EQ(popup->StartBoard.goalIcon->getPosition(), engine::Vec2(198, 294));
    EXPECT_EQ(popup->StartBoard.conditionIcons[1], nullptr);
}

TEST_F(LevelStartPageTest, AGoalBubblePopsForTwoSecondsAndDoesNotRestartWhileUp) {
    // This stage has a goal and two conditions, so one page offers both kinds of bubble.
    AllAlert* popup = openStage(1, 18, 1);
    const LevelStartGoalBoard& board = popup->StartBoard;
    ASSERT_TRUE(game().tapSprite("alert_start_icon3.png"));
    game().run(0.25);
    EXPECT_FLOAT_EQ(board.goalBubble->getScale(), 1);
    EXPECT_EQ(board.conditionBubbles[1]->getScale(), 0);
    game().run(1.0);
    // The second tap comes at 1.25 s. Had it started the bubble anew, the bubble would be just 1.1
    // s old at 2.35 s and still up; at scale 0 it has kept to the first tap's time.
    ASSERT_TRUE(game().tapSprite("alert_start_icon3.png"));  // still up: no new pop
    game().run(1.1);                                         // 2.35 s after the first tap
    EXPECT_EQ(board.goalBubble->getScale(), 0);
    // No action may be left over, or the bubble could pop again later.
    EXPECT_EQ(board.goalBubble->getNumberOfRunningActions(), 0u);
    // The timer is the first condition here, so bubble 1 opens while the goal's bubble stays
    // closed.
    ASSERT_TRUE(game().tapSprite("alert_start_icon1.png"));
    game().run(0.25);
    EXPECT_FLOAT_EQ(board.conditionBubbles[1]->getScale(), 1);
    EXPECT_EQ(board.goalBubble->getScale(), 0);
}

TEST_F(LevelStartPageTest, StarsOfWonStagesAndTheKeyOverItsStage) {
    // the first level whose key stage is 1, 2 and 3
    for (int keyStage = 1; keyStage <= 3; ++keyStage) {
        int level = 1;
        // Takes the lowest level with the key on the wanted stage. The loop has no limit and
        // relies on the table having such a level for each of the three stages.
        while (StageGoalTable::keyStage(1, level) != keyStage)
            ++level;
        for (int stage = 1; stage <= 3; ++stage) {
            SCOPED_TRACE(testing::Message() << "level " << level << " stage " << stage);
            AllAlert* popup = openStage(1, level, stage);
            // The key belongs to the level, so its stage is the same whichever stage is opened.
            EXPECT_EQ(popup->KeyStarNo, keyStage);
            std::vector<std::string> shown;
            engine::Sprite* key = nullptr;
            for (engine::Node* child : popup->Panel->getChildren()) {
                const std::string picture = child->getPictureName();
                // Stars are collected in the order of the panel's children, and the comparison
                // below expects star 1 before star 2.
                if (picture.starts_with("alert_start_star") && child->isVisible()) shown.push_back(picture);
                if (picture == "alert_start_key.png") key = static_cast<engine::Sprite*>(child);
            }
            // Indexed by the opened stage, with a filler at 0. Opening stage 3 means that stages 1
            // and 2 are won, so two stars show; stage 1 shows none.
            const std::vector<std::string> won[] = {
                {}, {}, {"alert_start_star1.png"}, {"alert_start_star1.png", "alert_start_star2.png"}};
            EXPECT_EQ(shown, won[stage]);
            ASSERT_NE(key, nullptr);
            // The key hangs over the star of its own stage, at x 132, 272 or 401.
            const float keyX[] = {0, 132, 272, 401};
            EXPECT_EQ(key->getPosition(), engine::Vec2(keyX[keyStage], 460));
        }
    }
}

// The page's booster slot i as the player sees it.
struct Slot {
    // A slot is locked when none of its boosters is owned, and chosen when its mark is visible.
    bool locked, chosen;
    std::string count;
    // False while the slot is chosen, as the mark then takes the place of the number.
    bool countShown;
};

// Reads the slot from the node tree by picture names. The slot's picture holds the lock and the
// box, and the box holds the mark and the label with the number. Parts that are not found leave
// their fields false or empty.
Slot slotOf(const AllAlert* popup, int i) {
    const std::string picture = "alert_start_booster_" + std::to_string(i) + ".png";
    for (engine::Node* child : popup->Panel->getChildren()) {
        if (child->getPictureName() != picture) continue;
        Slot s{};
        for (engine::Node* part : child->getChildren()) {
            if (part->getPictureName() == "alert_start_booster_lock.png") s.locked = part->isVisible();
            if (part->getPictureName() != "alert_start_booster_box.png") continue;
            for (engine::Node* inBox : part->getChildren()) {
                if (inBox->getPictureName() == "alert_start_booster_box_right.png")
                    s.chosen = inBox->isVisible();
                if (auto* label = dynamic_cast<engine::Label*>(inBox)) {
                    s.count = label->getString();
                    s.countShown = label->isVisible();
                    // Checked here so that each look at a slot also checks where its number
                    // stands.
                    EXPECT_EQ(label->getPosition(), engine::Vec2(89, 92));
                }
            }
        }
        return s;
    }
    // Records the failure but lets the test run on, so an empty slot has to be returned after it.
    ADD_FAILURE() << "no slot " << i;
    return {};
}

TEST_F(LevelStartPageTest, OneBoosterAtMostIsChosenAndMirroredInWhichBooster) {
    game().setInt("BoosterNo1", 2);
    game().setInt("BoosterNo2", 0);
    game().setInt("BoosterNo3", 1);
    // An old choice from before the page. The opening must clear it, which the first check below
    // confirms.
    game().setInt("WhichBooster", 2);
    AllAlert* popup = openStage(1, 2, 1);
    EXPECT_EQ(Settings().getIntegerForKey("WhichBooster"), 0);
    EXPECT_FALSE(isDoubleCoinBoosterActive);
    EXPECT_FALSE(slotOf(popup, 1).locked);
    EXPECT_TRUE(slotOf(popup, 2).locked);
    EXPECT_EQ(slotOf(popup, 2).count, "0");
    EXPECT_EQ(slotOf(popup, 1).count, "2");

    struct Step {
        int tap, whichBooster;
        bool chosen1, chosen3;
    };
    // Tapping slot 1 chooses it, and tapping 3 moves the choice there. A second tap on 3 takes it
    // back and stores 0. The last tap chooses 3 again, so that the page is closed with a choice
    // standing.
    for (auto s : {Step{1, 1, true, false}, Step{3, 3, false, true}, Step{3, 0, false, false},
                   Step{3, 3, false, true}}) {
        SCOPED_TRACE(s.tap);
        ASSERT_TRUE(game().tapSprite("alert_start_booster_" + std::to_string(s.tap) + ".png"));
        game().run(0.3);
        EXPECT_EQ(Settings().getIntegerForKey("WhichBooster"), s.whichBooster);
        EXPECT_EQ(slotOf(popup, 1).chosen, s.chosen1);
        // Mark and number exclude each other: a chosen slot hides how many are owned.
        EXPECT_EQ(slotOf(popup, 1).countShown, !s.chosen1);
        EXPECT_EQ(slotOf(popup, 3).chosen, s.chosen3);
        EXPECT_EQ(slotOf(popup, 3).countShown, !s.chosen3);
    }

    // closed without playing: the next opening starts with no choice
    ASSERT_TRUE(game().tapSprite("alert_close.png"));
    game().run(0.5);
    EXPECT_EQ(AlertNo, 0);
    popup = openStage(1, 2, 1);
    EXPECT_EQ(Settings().getIntegerForKey("WhichBooster"), 0);
    EXPECT_FALSE(slotOf(popup, 3).chosen);
}

TEST_F(LevelStartPageTest, ABoosterNoneOwnedOfHandsOverToTheShop) {
    // opened from the level map, which answers the hand-over
    bonusTakenToday();
    game().setInt("BoosterNo2", 0);
    engine::Director::getInstance()->replaceScene(LevelSelect::createScene());
    game().run(0.2);
    LevelSelect* map = testsupport::RunningLayer<LevelSelect>();
    ASSERT_NE(map, nullptr);
    // The page is opened by the map itself, which puts it under AlertTag where the test looks for
    // it.
    testsupport::TapNode(game(), map->LevelButton[1]);
    game().run(0.7);
    ASSERT_EQ(AlertNo, 1);
    ASSERT_NE(map->getChildByTag(AlertTag), nullptr);

    ASSERT_TRUE(game().tapSprite("alert_start_booster_2.png"));
    // A booster of which none is owned is not chosen by the tap.
    EXPECT_EQ(Settings().getIntegerForKey("WhichBooster"), 0);
    // one poll later the shop is up on the map, on its booster packs, and the request is taken
    game().step();
    // The shop stands under the same tag as the page before it. The cast gives null both for no
    // popup and for a node of another class, so one assertion covers both.
    AllAlert* shop = dynamic_cast<AllAlert*>(map->getChildByTag(AlertTag));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(AlertNo, 22);
    EXPECT_EQ(shop->Panel->getPictureName(), "select_booster.png");
    EXPECT_NE(testsupport::Showing(shop, "select_booster_button3.png"), nullptr);
    EXPECT_FALSE(isAddPurchaseAlert);
    // Another second of polling must not open a second shop: the same popup is still up.
    game().run(1.0);
    EXPECT_EQ(map->getChildByTag(AlertTag), shop);
    EXPECT_EQ(AlertNo, 22);
}

TEST_F(LevelStartPageTest, UpgradeOpensTheKitchenScreenOfTheStagesRestaurant) {
    // The index is the restaurant, which counts from 1.
    const char* screens[] = {"", "Burger_Upgrade", "Steak_Upgrade", "Donut_Upgrade"};
    for (int restaurant = 1; restaurant <= 3; ++restaurant) {
        SCOPED_TRACE(restaurant);
        openStage(restaurant, 2, 1);
        ASSERT_TRUE(game().tapSprite("alert_start_button1.png"));
        game().run(0.5);
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        // Needed before front(), which must not be called on an empty list.
        ASSERT_FALSE(scene->getChildren().empty());
        EXPECT_STREQ(scene->getChildren().front()->getClassName(), screens[restaurant]);
    }
}

TEST_F(LevelStartPageTest, UpgradeOpensTheHotdogAndSandwichKitchenScreens) {
    // Each pair holds the restaurant's number and the class of its kitchen screen.
    for (const auto& [restaurant, screen] :
         {std::pair{4, "Hotdog_Upgrade"}, std::pair{5, "Sandwich_Upgrade"}}) {
        SCOPED_TRACE(screen);
        openStage(restaurant, 2, 1);
        ASSERT_TRUE(game().tapSprite("alert_start_button1.png"));
        game().run(0.5);
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_FALSE(scene->getChildren().empty());
        EXPECT_STREQ(scene->getChildren().front()->getClassName(), screen);
    }
}

TEST_F(LevelStartPageTest, AStageOutsideTheTableGetsOnlyItsPanelAndCloseButton) {
    select(1, 26, 1);  // Burger has 25 levels
    AllAlert* popup = open(1);
    ASSERT_NE(popup, nullptr);
    // With no entry in the table there is no goal to draw, so the board's pointers stay null. A
    // reader of StartBoard has to allow for that.
    EXPECT_EQ(popup->StartBoard.goalIcon, nullptr);
    for (engine::Node* child : popup->Panel->getChildren()) {
        EXPECT_NE(child->getPictureName(), "alert_start_button3.png");
        EXPECT_NE(child->getPictureName(), "alert_start_booster_1.png");
    }
    game().run(0.7);
    // Even this bare page must close as usual and set AlertNo back to 0.
    ASSERT_TRUE(game().tapSprite("alert_close.png"));
    game().run(0.5);
    EXPECT_EQ(popupUp(), nullptr);
    EXPECT_EQ(AlertNo, 0);
}

}  // namespace
