#pragma once
// Steak stages opened the way the player opens them: the level-start popup's play button, a fade,
// then the scene.

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/restaurants/steak/Steak.h"
#include "tests/game/popups/LevelFlowTest.h"

class SteakTest : public LevelFlowTest {
protected:
    // Both tutorials done unless a test wants them.
    void tutorialsDone(bool done = true) {
        game().setBool("isHintDone1", done);
        game().setBool("isLimeHintDone", done);
    }

    // Opens the stage from its level-start popup; the scene is up and its goal note showing. A
    // booster (0 and up) is chosen on the popup, which resets the choice when it is built.
    Steak* startStage(int level, int stage, int booster = -1) {
        indexScene = 1;  // past the title, as its Play button leaves it
        select(2, level, stage, 25 + level);
        open(1);
        game().run(0.7);
        if (booster >= 0) game().setInt("WhichBooster", booster);
        EXPECT_TRUE(game().tapSprite("alert_start_button3.png"));
        game().run(0.5);
        return steak();
    }

    // Opens the stage and steps to the frame in which it starts (the goal note has closed).
    Steak* startedStage(int level, int stage) {
        isOneTime = false;
        Steak* s = startStage(level, stage);
        for (int frame = 0; frame < 60 * 10 && !isOneTime; ++frame)
            game().step();
        EXPECT_TRUE(isOneTime);
        return s;
    }

    // Steps until the condition holds (at most `seconds`); false if it never did.
    template <class F>
    bool runUntil(F condition, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) + 1; ++frame) {
            if (condition()) return true;
            game().step();
        }
        return condition();
    }

    // Taps the centre of a node as a player would.
    void tapNode(const engine::Node* node) {
        const engine::Vec2 at = centreOf(node);
        game().tap(at.x, at.y);
    }

    static Steak* steak() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* s = dynamic_cast<Steak*>(child)) return s;
        return nullptr;
    }
};
