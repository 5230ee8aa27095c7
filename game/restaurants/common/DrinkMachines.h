#pragma once
// The drink machines of a kitchen: each slot is a machine with a radial timer and one glass. All
// machines fill together when the stage starts; a served glass is filled again by its own machine.
// A full glass waits at its serving place with tag 10; a served one is hidden with tag 9.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class ProgressBar;
class Sprite;
}  // namespace engine

constexpr int kGlassFull = 10;
constexpr int kGlassServed = 9;

// Where one slot's machine, filling glass and full glass stand (design points).
struct DrinkPlace {
    engine::Vec2 machine, glass, ready;
};

// The pictures of a restaurant's machines.
struct DrinkPictures {
    const char* idle;    // the machine at rest
    const char* frames;  // "%d" frames 1..4 of the making animation (null: none)
    std::string glass;   // the glass
};

// How a restaurant's machines and glasses stand on the layer.
struct DrinkStyle {
    bool screenScale = true;            // machines at (scaleX, scaleY); else minscale times below
    float machineScale = 1;             // with minscale
    int machineZ[4] = {0, 51, 51, 51};  // [1..3]
    int glassZ = 51;
};

class DrinkMachines {
public:
    // The machines with their timers on the layer at z 51 (places [1..count]).
    void BuildMachines(engine::Node* layer, int count, const DrinkPlace* places,
                       const DrinkPictures& pictures, const DrinkStyle& style = {});
    // The glasses, hidden at their machines.
    void BuildGlasses(engine::Node* layer);

    // The pictures the machines and glasses show: at rest, making, the glass and the timer.
    void Pictures(std::vector<std::string>& pictures) const;

    // The first fill of every slot; then each full glass slides to its place in 0.5 s.
    void MakeJuiceAtLevelStart(bool instant);
    // The refill of one slot (its glass hidden); the glass slides out in 0.2 s.
    void MakeJuice(int slot, bool instant);
    void ResetJuiceProgress(int slot);
    // Takes a full glass for serving: hidden, tag 9, refilled.
    void Serve(int slot, bool instant);
    void Pause(bool pause);

    // Seconds of one fill.
    float FillTime(bool instant) const;
    int Count() const { return count_; }

    engine::Sprite* Mixer[4] = {};
    engine::Sprite* JuiceTimerBack[4] = {};
    engine::ProgressBar* JuiceTimerBar[4] = {};
    engine::Sprite* JuiceTimerFront[4] = {};
    engine::Sprite* Glass[4] = {};
    engine::Vec2 GlassPos[4];
    engine::Vec2 ReadyGlassPos[4];
    // The restaurant's own show while a slot fills (given the fill's seconds) and when it is full.
    std::function<void(int slot, float seconds)> onFillStart;
    std::function<void(int slot)> onFillEnd;

private:
    void StartMaking(int slot, float seconds);
    // The making animation's frames; empty when the machines have none.
    const std::vector<std::string>& MakingFrames() const;
    void FillEnd(int slot, float slide);

    DrinkPictures pictures_;
    mutable std::vector<std::string> makingFrames_;  // made at the first look
    DrinkStyle style_;
    int count_ = 0;
};
