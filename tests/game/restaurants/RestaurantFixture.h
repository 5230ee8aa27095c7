#pragma once
// A restaurant's stages opened the way the player opens them: the level-start popup's play button,
// a fade, then the scene; with helpers to find its nodes and to tap them.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameConstants.h"
#include "game/app/Settings.h"
#include "game/restaurants/common/RestaurantFrame.h"
#include "tests/game/popups/LevelFlowTest.h"

// Any restaurant's stage opened the way the player opens it: the level-start popup's play button,
// a fade, then the scene.
class StageTest : public LevelFlowTest {
protected:
    // Opens the stage from its level-start popup; the scene's frame is up (null if none came) and
    // its goal note showing. A booster (0 and up) is chosen on the popup, which resets the choice
    // when it is built.
    RestaurantFrame* openStage(int restaurant, int level, int stage, int booster = -1) {
        indexScene = 1;  // past the title, as its Play button leaves it
        select(restaurant, level, stage, ToGlobalLevel(restaurant, level));
        open(1);
        game().run(0.7);
        if (booster >= 0) game().setInt("WhichBooster", booster);
        EXPECT_TRUE(game().tapSprite("alert_start_button3.png"));
        game().run(0.5);
        return testsupport::RunningLayer<RestaurantFrame>();
    }

    // Steps to the frame in which the open stage starts (its goal note has closed).
    void stepToStart() {
        for (int frame = 0; frame < 60 * 10 && !isOneTime; ++frame)
            game().step();
        EXPECT_TRUE(isOneTime);
    }

    static RestaurantFrame* runningFrame() { return testsupport::RunningLayer<RestaurantFrame>(); }

    // Steps until the condition holds (at most `seconds`); false if it never did.
    template <class F>
    bool runUntil(F condition, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) + 1; ++frame) {
            if (condition()) return true;
            game().step();
        }
        return condition();
    }

    // Answers the open continue offer with a video, as the player does: the offer's video button
    // asks the host for one, and the host reports it watched.
    void watchOfferVideo() {
        ASSERT_TRUE(game().tapSprite("alert_customer_add_button2.png"));
        ASSERT_TRUE(game().host("myCppFunction"));
    }
};

// Scene is the restaurant's layer class; its stages are map levels kLevelBase + 1 onwards.
template <class Scene, int kRestaurant, int kLevelBase>
class RestaurantTest : public StageTest {
protected:
    // Opens the stage from its level-start popup; the scene is up and its goal note showing. A
    // booster (0 and up) is chosen on the popup, which resets the choice when it is built.
    Scene* startStage(int level, int stage, int booster = -1) {
        openStage(kRestaurant, level, stage, booster);
        return scene();
    }

    // Opens the stage and lets the goal note close: the stage has started.
    Scene* playStage(int level, int stage) {
        Scene* b = startStage(level, stage);
        game().run(6);
        return b;
    }

    // Opens the stage and steps to the frame in which it starts (the goal note has closed).
    Scene* startedStage(int level, int stage) {
        isOneTime = false;
        Scene* b = startStage(level, stage);
        stepToStart();
        return b;
    }

    // Opens a stage with a booster chosen on its level-start popup (five of boosters 1 and 3 held)
    // and steps until it starts.
    Scene* startWithBooster(int level, int stage, int booster) {
        game().setInt("BoosterNo1", 5);
        game().setInt("BoosterNo3", 5);
        select(kRestaurant, level, stage, kLevelBase + level);
        isOneTime = false;
        open(1);
        game().run(0.7);
        game().setInt("WhichBooster", booster);
        EXPECT_TRUE(game().tapSprite("alert_start_button3.png"));
        game().run(0.5);
        Scene* b = scene();
        EXPECT_TRUE(runUntil([] { return isOneTime; }, 8));
        return b;
    }

    // Declines the open continue offer: the stage is judged at once and lost; level failed opens
    // a second later and takes a life.
    void declineOfferAndFail(const Scene* stage) {
        const int lives = Settings().getIntegerForKey("TotalLife");
        ASSERT_TRUE(game().tapSprite("alert_close.png"));
        ASSERT_TRUE(runUntil([] { return AlertNo == 0; }, 1));
        game().run(0.9);
        EXPECT_EQ(stage->getChildByTag(AlertTag), nullptr);
        game().run(0.2);
        EXPECT_EQ(AlertNo, 3);
        EXPECT_EQ(Settings().getIntegerForKey("TotalLife"), lives - 1);
    }

    static int nodeCount(const engine::Node* node) {
        int n = 1;
        for (const engine::Node* child : node->getChildren())
            n += nodeCount(child);
        return n;
    }

    static Scene* scene() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* b = dynamic_cast<Scene*>(child)) return b;
        return nullptr;
    }

    // Taps the centre of a node as a player would.
    void tapNode(const engine::Node* node) {
        const engine::Vec2 at = centreOf(node);
        game().tap(at.x, at.y);
    }

    static bool logHas(const std::string& text) {
        for (const std::string& line : engine::Log::lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};
