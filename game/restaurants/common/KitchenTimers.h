#pragma once
// The timers of a kitchen station: a radial fill over a back and under a front picture, and the
// cook and burn times every restaurant shares.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class FiniteTimeAction;
class Node;
class ParticleEffect;
class ProgressBar;
class Sprite;
}  // namespace engine

// Seconds a cooked item waits before it burns.
constexpr float kBurnSeconds = 12.0f;

// Seconds to cook at a station count (2..4 stations: FoodCookTime[count - 1]); 0 with InstantCook.
float CookSeconds(int stations, bool instant);
// Seconds a drink machine (or the Hotdog's fries fryer) takes at its level 1..3 (JuiceMakeTime; a
// level outside counts as the nearest); 0 with InstantCook.
float MakeSeconds(int level, bool instant);

// A radial timer of `fill` at the centre of `back`, with `front` over it; 0 % at start.
engine::ProgressBar* AddRadialTimer(engine::Sprite* back, const char* fill, const char* front,
                                    engine::Sprite** frontOut = nullptr);

// A cooking item's timer: "timer1_1.png" beside the item (30 right, 20 up of its centre) with its
// radial fill and front; returns the back.
engine::Sprite* AddItemTimer(engine::Sprite* item, engine::ProgressBar** bar, engine::Sprite** front);

// The steam and fire of a cooking item, hidden on it until the item burns; either may fail to load
// and stays null.
void AddBurnEffects(engine::Sprite* item, engine::ParticleEffect** steam, engine::ParticleEffect** fire);

// The timer's picture set ("timer%d_1.png" back, "_2" fill, "_3" front); its countdown is
// cancelled and its fill set to 0 %. Its visibility stays as it was.
void ResetRadialTimer(engine::Sprite* back, engine::Sprite* front, engine::ProgressBar* bar, int set);
// The three pictures of timer set `set` (back, fill, front): set 1 counts a cook, set 2 a burn.
std::vector<std::string> TimerPictures(int set);

// The double-tap window of a station's items (plates): a second tap on the same item within
// 0.3 s throws its content away. Each item counts its own taps.
class DoubleTap {
public:
    static constexpr float kWindow = 0.3f;
    // Counts a tap on item 1..4; true when it is the second tap inside the item's window.
    bool Tap(int item);
    // The window of the item closes (0.3 s after each counted tap).
    void Close(int item);
    // The item was emptied: its count starts again.
    void Clear(int item);

    // A tap on an item still holding food: counted, its window closes 0.3 s later (an action on
    // `host`), and the second tap inside it runs `throwAway`.
    void Count(engine::Node* host, int item, const std::function<void()>& throwAway);

    // The squash of a tapped plate, made from its scale at the tap.
    using PressAction = engine::FiniteTimeAction* (*)(engine::Node*);
    // A tap on plate `plate` (its sprite `sprite`): the button sound, `press` unless the plate is
    // moving already, then `serve`; a plate the serve left holding food counts the tap (Count).
    void TapPlate(engine::Node* host, int plate, engine::Sprite* sprite, PressAction press,
                  const std::function<void()>& serve, const std::function<void()>& throwAway);

    int TapCount[5] = {};
    bool PlateTapped[5] = {};
    int LastTappedPlate = 0;
};
