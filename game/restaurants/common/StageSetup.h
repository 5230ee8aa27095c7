#pragma once
// What every restaurant's stage set-up shares: the saved task counters, the booster chosen on the
// level-start popup, the kitchen levels read from their saved keys and the coin value of an item
// at its kitchen level.

#include <span>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// A saved counter that raises one of the game's tasks: below its cap it goes up by one, and on
// reaching one of its milestones the task is marked done and announced on the level map.
struct TaskCounterRule {
    const char* key;
    int cap;
    int milestones[3];
    int task;
};
void TaskCounter(const TaskCounterRule& rule);

// The booster of the stage, taken from "WhichBooster" (1 UltraCooker, 2 DoubleCoin, 3 InstantCook):
// the key goes back to 0, one booster of the kind is used and counted, and DoubleCoin sets the
// shared isDoubleCoinBoosterActive. A value outside 1..3 uses nothing.
struct StageBooster {
    bool ultraCooker = false;
    bool instantCook = false;
};
StageBooster TakeStageBooster();

// One kitchen level: its saved key, the range the kitchen is built for, and the field it fills.
struct KitchenKey {
    const char* key;
    int lo, hi;
    int* field;
};
// Reads every key in order; a missing, zero or out-of-range value is clamped into its range.
void ReadKitchenKeys(std::span<const KitchenKey> keys);

// The coins an item earns at kitchen level 1..3 (0 outside).
int ItemCoinValue(const int (&byLevel)[3], int level);

// A kitchen sprite on the layer at a design point, at full scale (scaleX, scaleY) or at minscale.
engine::Sprite* OnLayer(engine::Node* layer, const std::string& picture, engine::Vec2 at, bool screenScale,
                        int z);
// The centre of a node in its own points.
engine::Vec2 Centre(const engine::Node* node);
// The squash of a pressed station, tray or glass, from and back to its rest scale (x, y).
void Press(engine::Node* node, float x, float y);
