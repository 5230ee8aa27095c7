#pragma once
// Sandwich stages opened the way the player opens them: the level-start popup's play button, a
// fade, then the scene.

#include "game/restaurants/sandwich/Sandwich.h"
#include "tests/game/restaurants/RestaurantFixture.h"

class SandwichTest : public RestaurantTest<Sandwich, 5, 110> {
protected:
    // The three tutorials done unless a test wants them.
    void tutorialsDone(bool done = true) {
        for (const char* key : {"isHintDone4", "isICHintDone", "isSauceHintDone"})
            game().setBool(key, done);
    }

    // A grilled sandwich on the first free plate: bread, the cook time, the grill.
    void grilledToPlate(Sandwich* s, double cook = 5.3) {
        tapNode(s->breadStack);
        game().run(cook);
        tapNode(s->rawSandwich[1]);
        game().run(0.2);
    }

    static Sandwich* sandwich() { return scene(); }
};
