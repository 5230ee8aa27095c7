#pragma once
// Sandwich stages opened the way the player opens them: the level-start popup's play button, a
// fade, then the scene.

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/Settings.h"
#include "game/restaurants/sandwich/Sandwich.h"
#include "tests/game/popups/LevelFlowTest.h"

class SandwichTest : public LevelFlowTest {
protected:
    // The three tutorials done unless a test wants them.
    void tutorialsDone(bool done = true) {
        for (const char* key : {"isHintDone4", "isICHintDone", "isSauceHintDone"})
            game().setBool(key, done);
    }

    // Opens the stage from its level-start popup; the scene is up and its goal note showing.
    Sandwich* startStage(int level, int stage) {
        indexScene = 1;  // past the title, as its Play button leaves it
        select(5, level, stage, 110 + level);
        open(1);
        game().run(0.7);
        EXPECT_TRUE(game().tapSprite("alert_start_button3.png"));
        game().run(0.5);
        return sandwich();
    }

    // Opens the stage and steps to the frame in which it starts (the goal note has closed).
    Sandwich* startedStage(int level, int stage) {
        isOneTime = false;
        Sandwich* s = startStage(level, stage);
        for (int frame = 0; frame < 60 * 10 && !isOneTime; ++frame)
            game().step();
        EXPECT_TRUE(isOneTime);
        return s;
    }

    // Taps the centre of a node as a player would.
    void tapNode(const engine::Node* node) {
        const engine::Vec2 at = centreOf(node);
        game().tap(at.x, at.y);
    }

    // A grilled sandwich on the first free plate: bread, the cook time, the grill.
    void grilledToPlate(Sandwich* s, double cook = 5.3) {
        tapNode(s->breadStack);
        game().run(cook);
        tapNode(s->rawSandwich[1]);
        game().run(0.2);
    }

    static Sandwich* sandwich() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* s = dynamic_cast<Sandwich*>(child)) return s;
        return nullptr;
    }
};
