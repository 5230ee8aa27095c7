#pragma once
// A quick player of Hotdog stages: it reads the headless host's view of the scene and taps as a player
// would: tea cups and fries boxes to the customers waiting for them, finished hot dogs to theirs,
// cooked sausages onto buns, the toppings the waiting orders need, a sausage for every bun that
// waits for one, a bun for every hot dog still to make, the fries fryer when fries are wanted, and
// burnt or unwanted food into the bin where the stage allows it. Every part goes to the lowest
// plate that fits it, as the kitchen puts it there.

#include <algorithm>
#include <bit>
#include <map>
#include <string>
#include <vector>

#include "tests/game/restaurants/player/DumpView.h"
#include "tests/game/restaurants/player/Orders.h"

namespace player {
namespace hotdog {

// What the player sees of the stage in one look.
struct View : StageLook {
    Box bunTray, sausageTray;
    Box bowls[4];
    bool bowlShown[4] = {};
    std::vector<Plate> plates;
    std::vector<Slot> slots;
    std::vector<Box> readyCups, readyBoxes;
    int emptyBoxes = 0;
    bool friesOpen = false, frying = false;
    Box friesFryer;
    Customers customers;
};

inline bool IsHotdogKey(const std::string& k) {
    return k == "S_H" || k == "M_H" || k == "L_H" || k == "ML_H";
}

// The toppings (bit 1 mayonnaise, 2 lettuce leaf) a hot dog name holds.
inline unsigned ToppingsOf(const std::string& k) {
    unsigned t = 0;
    if (k == "M_H" || k == "ML_H") t |= 1u << 1;
    if (k == "L_H" || k == "ML_H") t |= 1u << 2;
    return t;
}

inline bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// A picture of a numbered family: the prefix, then the number and ".png".
inline bool Numbered(const std::string& pic, const char* prefix) {
    const size_t n = std::string(prefix).size();
    return StartsWith(pic, prefix) && pic.size() > n && Digit(pic[n]) && pic.compare(n + 1, 4, ".png") == 0;
}

inline View LookHotdog(const headless::SceneView& view) {
    View v;
    ReadLayer(view, "Hotdog", v, [&](const ShownNode& n, int index, const std::string& pic) {
        const bool shown = Shown(n);
        if (StartsWith(pic, "hotdog_plate_bun_")) v.bunTray = BoxOf(n);
        if (StartsWith(pic, "hotdog_plate_sausage_")) v.sausageTray = BoxOf(n);
        if (StartsWith(pic, "hotdog_decorationplate_")) {
            const int t = pic[23] - '0';
            if (t >= 1 && t <= 2) {
                v.bowls[t] = BoxOf(n);
                v.bowlShown[t] = shown && v.bowls[t].x < 1024;
            }
        }
        if (Numbered(pic, "hotdog_plate_"))
            for (const ShownNode& c : n.children) {
                if (c.picture != "hotdog_bun_back.png") continue;
                Plate p;
                p.shown = Shown(c);
                p.key = c.name;
                p.box = BoxOf(c);
                for (const ShownNode& part : c.children) {
                    const std::string& pp = part.picture;
                    if (!Shown(part)) continue;
                    if (StartsWith(pp, "hotdog_sausage_")) p.base = true;
                    if (StartsWith(pp, "hotdog_decoration")) {
                        const int t = pp[17] - '0';
                        if (t >= 1 && t <= 2) {
                            p.toppings |= 1u << t;
                            ++p.count;
                        }
                    }
                }
                v.plates.push_back(p);
            }
        if (StartsWith(pic, "hotdog_fryer_")) ReadSlots(n, "hotdog_fry_sausage_", v.slots);
        if (StartsWith(pic, "hotdog_tea_cup_") && shown && n.tag == 10 && n.actions == 0)
            v.readyCups.push_back(BoxOf(n));
        if (Numbered(pic, "hotdog_fries_fryer_")) {
            v.friesOpen = shown;
            v.friesFryer = BoxOf(n);
            // the basket shows while a batch fries
            for (const ShownNode& c : n.children)
                if (StartsWith(c.picture, "hotdog_fries_fryer_") && Shown(c)) v.frying = true;
        }
        if (Numbered(pic, "hotdog_fries_")) {
            if (!shown)
                ++v.emptyBoxes;
            else if (n.tag == 10 && n.actions == 0)
                v.readyBoxes.push_back(BoxOf(n));
        }
        ReadCustomer(
            n, index, [](const std::string& k) { return k == "Fries" || IsHotdogKey(k); }, v.customers);
    });
    return v;
}

class HotdogPlayer : public KitchenPlayer {
public:
    using KitchenPlayer::KitchenPlayer;

protected:
    bool plan() override {
        const View v = LookHotdog(look());
        const double now = game_.elapsed();
        if (!playable(v, now)) return v.found;
        const TapBox tapBox = this->tapBox();

        std::map<std::string, int> want = Wanted(v.customers.waiting);
        // a cup or a box at a time, a press (0.11 s) apart: the next look sees the one taken
        if (!v.readyCups.empty() && want["Juice"] > 0 && now - lastCup_ > 0.15) {
            lastCup_ = now;
            ServeGlasses({v.readyCups.front()}, want, tapBox);
        }
        int boxesLeft = static_cast<int>(v.readyBoxes.size());
        if (boxesLeft > 0 && want["Fries"] > 0 && now - lastBox_ > 0.15) {
            lastBox_ = now;
            --want["Fries"];
            --boxesLeft;
            tap(v.readyBoxes.front());
        }
        const std::vector<bool> served = ServePlates(v.plates, want, plateTaps_, now, tapBox);

        // the dishes still to make: the waiting ones, then those of customers walking in
        const std::vector<std::string> coming = arrivals_.Coming(v.customers.moving);
        int fries = want["Fries"];
        want.erase("Fries");
        std::vector<std::string> hotdogs = Dishes(want);
        for (const std::string& k : coming) {
            if (k == "Fries")
                ++fries;
            else
                hotdogs.push_back(k);
        }

        // a batch of fries whenever more are wanted than the boxes hold
        if (v.friesOpen && !v.frying && v.emptyBoxes > 0 && fries > boxesLeft && now - lastFry_ > 0.5) {
            lastFry_ = now;
            tap(v.friesFryer);
        }

        // burnt sausages out, where that is allowed
        if (!dustbin_) ThrowBurnt(v.slots, tapBox);

        const std::vector<Plate> plates = AfterServing(v.plates, served);

        // a cooked sausage onto the lowest bun that waits for one
        int bunsWaiting = 0;
        for (const Plate& p : plates)
            bunsWaiting += p.shown && !p.base;
        for (const Slot& s : v.slots)
            if (s.shown && s.state == "TikkiCooked" && bunsWaiting > 0) {
                tap(s.box);
                break;
            }

        // each plate, lowest first, is meant for the dish it can still become that needs the most
        // toppings: a bowl puts its topping on the lowest plate that can take it, so that plate
        // must want it
        std::vector<unsigned> meant(plates.size());
        std::vector<bool> taken(hotdogs.size());
        for (size_t p = 0; p < plates.size(); ++p) {
            if (!plates[p].shown) continue;
            int best = -1;
            for (size_t d = 0; d < hotdogs.size(); ++d) {
                const unsigned need = ToppingsOf(hotdogs[d]);
                if (taken[d] || (plates[p].toppings & ~need)) continue;
                if (best < 0 || std::popcount(need) > std::popcount(ToppingsOf(hotdogs[best])))
                    best = static_cast<int>(d);
            }
            if (best < 0) continue;
            taken[best] = true;
            meant[p] = ToppingsOf(hotdogs[best]) | 1u;  // bit 0: meant for some dish
        }
        const int matched = static_cast<int>(std::count(taken.begin(), taken.end(), true));
        for (int t = 1; t <= 2; ++t) {
            if (!v.bowlShown[t] || now - lastBowl_[t] < 0.25) continue;
            for (size_t p = 0; p < plates.size(); ++p) {
                const Plate& plate = plates[p];
                if (!plate.shown || !plate.base || plate.count >= 2 || (plate.toppings & (1u << t))) continue;
                if (meant[p] & (1u << t)) {
                    lastBowl_[t] = now;
                    tap(v.bowls[t]);
                }
                break;
            }
        }

        // a sausage for every bun still without one
        const SlotCount slots = CountSlots(v.slots);
        int needSausage = 0;
        for (size_t p = 0; p < plates.size(); ++p)
            needSausage += plates[p].shown && !plates[p].base && meant[p] != 0;
        if (needSausage > slots.cooking && slots.free > 0 && now - lastSausage_ > 0.25) {
            lastSausage_ = now;
            tap(v.sausageTray);
        }

        // a bun for every hot dog no plate will become
        const int emptyPlates = EmptyPlaces(plates);
        if (static_cast<int>(hotdogs.size()) > matched && emptyPlates > 0 && now - lastBun_ > 0.25) {
            lastBun_ = now;
            tap(v.bunTray);
        }

        // a plate no order can use, when no plate is free, goes into the bin
        if (!dustbin_ && emptyPlates == 0 && matched < static_cast<int>(hotdogs.size()))
            for (size_t p = 0; p < plates.size(); ++p) {
                if (!plates[p].shown || meant[p] != 0 || !plateTaps_.Ready(p, now)) continue;
                plateTaps_.Mark(p, now);
                tap(plates[p].box);
                tap(plates[p].box);
                break;
            }
        return true;
    }

private:
    PlateTaps plateTaps_;
    Arrivals arrivals_;
    double lastBowl_[3] = {-9, -9, -9};
    double lastCup_ = -9, lastBox_ = -9, lastFry_ = -9, lastSausage_ = -9, lastBun_ = -9;
};

}  // namespace hotdog

using hotdog::HotdogPlayer;

}  // namespace player
