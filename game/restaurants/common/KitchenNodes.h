#pragma once
// How a kitchen places its sprites: on the layer at a design point scaled to the screen.

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "game/restaurants/common/StageLayers.h"

namespace engine {
class Audio;
class FiniteTimeAction;
class Node;
class Sprite;
}  // namespace engine

// The engine's audio, and a call as a step of an action sequence: what every kitchen times.
engine::Audio* Audio();
engine::FiniteTimeAction* Call(std::function<void()> f);

// A sprite on the layer at design point `at` times (scaleX, scaleY); drawn for the whole frame
// (`screenScale`) it takes (scaleX, scaleY) as its scale, else minscale.
engine::Sprite* OnLayer(engine::Node* layer, const std::string& picture, engine::Vec2 at, bool screenScale,
                        int z);
// The centre of a node in its own points.
engine::Vec2 Centre(const engine::Node* node);

// A picture's name kept with the levels it names, made again only when one of them changes: a serve
// formats none.
struct NamedPicture {
    int first = -1, second = -1;
    std::string name;

    // The name for the levels (one, two): `make()` writes it again only when one of them changed.
    template <class Make>
    const std::string& For(int one, int two, Make make) {
        if (first != one || second != two) {
            first = one;
            second = two;
            name = make();
        }
        return name;
    }
};

// The squash of a pressed station, tray or glass, from and back to its scale (x, y).
void Press(engine::Node* node, float x, float y);
// Food put down (and shown): a short squash about the node's own scale and back in `back` s.
engine::FiniteTimeAction* Pop(engine::Node* node, bool show, float back = 0.1f);
// The same squash coming back to the node's x scale on both axes.
engine::FiniteTimeAction* Squash(engine::Node* node, bool show, float back = 0.1f);
// A tapped plate: the squash with a quick way back.
engine::FiniteTimeAction* PlatePress(engine::Node* node);
// A served dish on its plate: `dish` at the plate's centre, over `under` where one is named, all
// drawn at global z `globalZ`. Returns the plate.
engine::Sprite* DishOnPlate(const std::string& plate, const std::string& dish,
                            int globalZ = kFlyingFoodGlobalZ, const std::string& under = "");
// Thrown food: a sprite of `picture`, drawn over the kitchen, jumps from `from` into the dustbin at
// `to`, shrinks and goes. Returns the flying sprite (a kitchen may hang parts of the dish on it).
engine::Sprite* ThrowAway(engine::Node* layer, const std::string& picture, engine::Vec2 from,
                          engine::Vec2 to);
