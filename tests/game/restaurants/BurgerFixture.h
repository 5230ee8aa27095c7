#pragma once
// Burger stages opened the way the player opens them: the level-start popup's play button, a fade,
// then the scene; with helpers to find its nodes and to tap them.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/restaurants/burger/Burger.h"
#include "tests/game/restaurants/RestaurantFixture.h"

class BurgerTest : public RestaurantTest {
protected:
    // Both tutorials done unless a test wants them.
    void tutorialsDone(bool done = true) {
        game().setBool("isHintDone", done);
        game().setBool("isTomatoHintDone", done);
    }

    // Opens the stage from its level-start popup; the scene is up and its goal note showing.
    Burger* startStage(int level, int stage) {
        indexScene = 1;  // past the title, as its Play button leaves it
        select(1, level, stage, level);
        open(1);
        game().run(0.7);
        EXPECT_TRUE(game().tapSprite("alert_start_button3.png"));
        game().run(0.5);
        return burger();
    }

    // Opens the stage and lets the goal note close: the stage has started.
    Burger* playStage(int level, int stage) {
        Burger* b = startStage(level, stage);
        game().run(6);
        return b;
    }

    // Opens the stage and steps to the frame in which it starts (the goal note has closed).
    Burger* startedStage(int level, int stage) {
        isOneTime = false;
        Burger* b = startStage(level, stage);
        stepToStart();
        return b;
    }

    static int nodeCount(const engine::Node* node) {
        int n = 1;
        for (const engine::Node* child : node->getChildren())
            n += nodeCount(child);
        return n;
    }

    static Burger* burger() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* b = dynamic_cast<Burger*>(child)) return b;
        return nullptr;
    }

    // Buns on the first free plates and patties in the first free pans.
    void startBurgers(Burger* b, int count) {
        for (int i = 0; i < count; ++i) {
            tapNode(b->BunStation);
            tapNode(b->PattyStation);
        }
    }

    // Moves every cooked patty onto a bun.
    void finishBurgers(Burger* b) {
        for (int p = 1; p <= b->NoOfFrayer; ++p)
            if (b->FryPatty[p]->isVisible() && b->FryPatty[p]->getName() == "TikkiCooked")
                tapNode(b->FryPatty[p]);
    }

    static bool logHas(const std::string& text) {
        for (const std::string& line : engine::Log::lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};
