#pragma once
// The cooking slots of a pan, grill or fryer: a tray tap drops raw food into the first free slot,
// it cooks over the station's cook time, turns "TikkiCooked" and, unless the first tutorial runs
// or Ultra Cooker is on, burns 12 s later ("TikkiBurn", steam and fire, the Burn condition). One
// "fry.mp3" loop plays while any slot holds food. The kitchen keeps its slot nodes and says how
// its food looks, how it is put down and what its tutorial shows.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class FiniteTimeAction;
class ParticleEffect;
class ProgressBar;
class Sprite;
}  // namespace engine

class RestaurantFrame;

class FryStation {
public:
    // The kitchen's nodes of each slot, arrays indexed 1..slots (owned by the scene graph).
    struct Slots {
        engine::Sprite** food = nullptr;  // hidden while the slot is free; its name is the CookState
        engine::Sprite** timerBacks = nullptr;
        engine::ProgressBar** bars = nullptr;
        engine::Sprite** timerFronts = nullptr;
        engine::ParticleEffect** steam = nullptr;  // entries may be null (effect not loaded)
        engine::ParticleEffect** fire = nullptr;
    };
    // What differs from kitchen to kitchen.
    struct Kitchen {
        // The food's look at step 1 raw, 2 cooked, 3 burnt.
        std::function<void(int slot, int step)> show;
        // The put-down of raw food (a pop); null: shown at once.
        std::function<engine::FiniteTimeAction*(engine::Sprite* food)> place;
        // The first tutorial runs: cooked food never burns and its timer goes.
        std::function<bool()> tutorial;
        // The tutorial's next hint once the food in the slot is cooked.
        std::function<void(int slot)> cookedHint;
    };

    explicit FryStation(RestaurantFrame& frame) : frame_(frame) {}

    // `slots` in use (2..4); `cookLevel` picks the cook time (FoodCookTime[cookLevel - 1]).
    void Bind(const Slots& nodes, int slots, int cookLevel, bool instantCook, bool ultraCooker,
              Kitchen kitchen);

    // The tray tap: raw food into the first free slot, which it returns; 0 when every slot is in use.
    int Drop();
    void MakeTikki(int slot);
    void BurnTikki(int slot);
    void SetNormalTikkiProgress(int slot);
    void SetBurnTikkiProgress(int slot);
    // The loop stops once no slot holds food.
    void FrySoundCheck();
    // The food leaves the slot (onto a plate, into the bin): hidden, "TikkiNotCooked", the steam and
    // fire of a burnt one out, its countdown cancelled. The caller runs FrySoundCheck when the food has gone.
    void Empty(int slot);
    // Holds or lets go of every slot's countdown.
    void PauseBars(bool pause);

    // The slots' own pictures (their cook and burn timers); the food's look is the kitchen's.
    static void Pictures(std::vector<std::string>& pictures);

    bool Busy() const;
    int Count() const { return count_; }

    bool isFrySoundOn = false;
    int CookTime = 0;

private:
    bool Valid(int slot) const { return slot >= 1 && slot <= count_; }
    void Cooked(int slot);
    void Burnt(int slot);

    RestaurantFrame& frame_;
    Slots nodes_;
    Kitchen kitchen_;
    int count_ = 0;
    int cookLevel_ = 2;
    bool instant_ = false;
    bool ultra_ = false;
};
