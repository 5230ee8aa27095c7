#pragma once
// Donut stages opened the way the player opens them: the level-start popup's play button, a fade,
// then the scene; with helpers to find its nodes and to tap them.

#include <string>

#include "engine/scene/Sprite.h"
#include "game/restaurants/donut/Donut.h"
#include "tests/game/restaurants/RestaurantFixture.h"

class DonutTest : public RestaurantTest<Donut, 3, 50> {
protected:
    // Both tutorials done unless a test wants them.
    void tutorialsDone(bool done = true) {
        game().setBool("isHintDone2", done);
        game().setBool("isCreamHintDone", done);
    }

    static Donut* donut() { return scene(); }
};
