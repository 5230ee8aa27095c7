#pragma once
// Steak stages opened the way the player opens them: the level-start popup's play button, a fade,
// then the scene.

#include "game/restaurants/steak/Steak.h"
#include "tests/game/restaurants/RestaurantFixture.h"

class SteakTest : public RestaurantTest<Steak, 2, 25> {
protected:
    // Both tutorials done unless a test wants them.
    void tutorialsDone(bool done = true) {
        game().setBool("isHintDone1", done);
        game().setBool("isLimeHintDone", done);
    }

    static Steak* steak() { return scene(); }
};
