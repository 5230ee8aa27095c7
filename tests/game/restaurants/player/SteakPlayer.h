#pragma once
// A quick player of Steak stages: it reads the headless host's view of the scene and taps as a player
// would: full cola glasses and finished plates to the customers waiting for them, cooked steaks
// onto free plates, the toppings (in either order) that bring a plate nearer to an order, a raw
// steak for every dish no plate or grill steak will become, the lime while the lime tutorial asks
// for it, and burnt or unwanted food into the bin where the stage allows it.

#include <algorithm>
#include <bit>
#include <map>
#include <string>
#include <vector>

#include "tests/game/restaurants/player/DumpView.h"
#include "tests/game/restaurants/player/Orders.h"

namespace player {
namespace steak {

// The toppings by their station: 1 lime, 2 leaf, 3 pesto (goes with lime), 4 sauce (with the leaf).
constexpr int kPartner[5] = {0, 3, 4, 1, 2};

inline bool IsSteakKey(const std::string& k) {
    return k == "S_S" || k == "L_S" || k == "C_S" || k == "LP_S" || k == "CP_S";
}

// The toppings (bit 1 lime, 2 leaf, 3 pesto, 4 sauce) a plate's name holds.
inline unsigned ToppingsOf(const std::string& k) {
    if (k == "L_S") return 1u << 1;
    if (k == "C_S") return 1u << 2;
    if (k == "LP_S") return 1u << 1 | 1u << 3;
    if (k == "CP_S") return 1u << 2 | 1u << 4;
    if (k == "OnlyLimePesto_S") return 1u << 3;
    if (k == "OnlyCabbagePesto_S") return 1u << 4;
    return 0;
}

// What the player sees of the stage in one look.
struct View : StageLook {
    bool limeHint = false;  // the lime tutorial waits for the lime
    Box tray;
    Box stations[5];
    bool stationShown[5] = {};
    std::vector<Plate> plates;
    std::vector<int> firstTopping;  // per plate: the station of its first topping, 0 for none
    std::vector<Slot> grill;
    std::vector<Box> fullGlasses;
    Customers customers;
};

inline View LookSteak(const headless::SceneView& view) {
    View v;
    ReadLayer(view, "Steak", v, [&](const ShownNode& n, int index, const std::string& pic) {
        if (pic == "steak_lime_indication.png" && Shown(n)) v.limeHint = true;
        if (StartsWith(pic, "steak_plate_steak_")) v.tray = BoxOf(n);
        if (StartsWith(pic, "steak_decoration_")) {
            const int t = pic[17] - '0';
            if (t >= 1 && t <= 4) {
                v.stations[t] = BoxOf(n);
                v.stationShown[t] = Shown(n) && v.stations[t].x < 1024;
            }
        }
        if (StartsWith(pic, "steak_table_"))
            for (const ShownNode& c : n.children) {
                if (!StartsWith(c.picture, "steak_plate_cutlet_")) continue;
                Plate p;
                p.shown = Shown(c);
                p.key = c.name;
                p.base = p.shown;  // a plate is set out with its steak on
                p.toppings = p.shown ? ToppingsOf(p.key) : 0;
                p.count = std::popcount(p.toppings);
                p.box = BoxOf(c);
                int first = 0;
                for (int t = 1; t <= 4 && p.count == 1; ++t)
                    if (p.toppings & (1u << t)) first = t;
                v.plates.push_back(p);
                v.firstTopping.push_back(first);
            }
        if (StartsWith(pic, "steak_grill_")) ReadSlots(n, "steak_cutlet_", v.grill);
        if (StartsWith(pic, "steak_big_glass_") && Shown(n) && n.tag == 10) v.fullGlasses.push_back(BoxOf(n));
        ReadCustomer(n, index, IsSteakKey, v.customers);
    });
    return v;
}

class SteakPlayer : public KitchenPlayer {
public:
    // On a dustbin stage a steak is put on only when a plate will be free for it (a burnt one would
    // hold its grill place).
    using KitchenPlayer::KitchenPlayer;

protected:
    bool plan() override {
        const View v = LookSteak(look());
        const double now = game_.elapsed();
        if (!playable(v, now)) return v.found;
        const TapBox tapBox = this->tapBox();

        // the lime tutorial holds the kitchen until the lime is tapped
        if (v.limeHint) {
            if (now - lastLimeHint_ > 0.5) {
                lastLimeHint_ = now;
                tap(v.stations[1]);
            }
            return true;
        }

        std::map<std::string, int> want = Wanted(v.customers.waiting);
        ServeGlasses(v.fullGlasses, want, tapBox);
        const std::vector<bool> served = ServePlates(v.plates, want, plateTaps_, now, tapBox);

        // burnt steaks out, where that is allowed
        if (!dustbin_) ThrowBurnt(v.grill, tapBox);

        // the dishes still wanted, those waited for longest first, then those of customers coming
        std::map<std::string, int> left = want;
        std::vector<std::string> dishes = queue_.Oldest(v.customers, now, &left);
        const std::vector<std::string> coming = arrivals_.Coming(v.customers.moving);
        dishes.insert(dishes.end(), coming.begin(), coming.end());
        // toppings go to the dishes that can be on the plates now, the longest waited for
        std::vector<std::string> urgent = dishes;
        if (urgent.size() > v.plates.size()) urgent.resize(v.plates.size());
        std::vector<Plate> plates = AfterServing(v.plates, served);
        std::vector<int> first = v.firstTopping;
        for (size_t p = 0; p < plates.size(); ++p)
            if (served[p]) first[p] = 0;

        // cooked steaks onto the free plates
        const int emptyPlates = EmptyPlaces(plates);
        int freeForSteaks = emptyPlates;
        for (const Slot& s : v.grill)
            if (s.shown && s.state == "TikkiCooked" && freeForSteaks > 0) {
                --freeForSteaks;
                tap(s.box);
            }

        // toppings where they bring a plate nearer to an order: each as the kitchen would place it
        for (int taps = 0; taps < 2; ++taps) {
            const Rank before = Score(plates, urgent, ToppingsOf);
            bool tapped = false;
            for (int t = 1; t <= 4 && !tapped; ++t) {
                if (!v.stationShown[t]) continue;
                std::vector<Plate> after = plates;
                std::vector<int> afterFirst = first;
                if (!Place(after, afterFirst, t)) continue;
                if (Score(after, urgent, ToppingsOf) > before) {
                    tap(v.stations[t]);
                    plates = std::move(after);
                    first = std::move(afterFirst);
                    tapped = true;
                }
            }
            if (!tapped) break;
        }

        // a raw steak for every dish no plate or steak on the grill will become
        const int matched = Score(plates, dishes, ToppingsOf).matched;
        const SlotCount grill = CountSlots(v.grill);
        const int onGrill = grill.cooking;
        int shownPlates = 0;
        for (const Plate& p : plates)
            shownPlates += p.shown;
        const bool plateFor = !dustbin_ || onGrill + shownPlates < static_cast<int>(plates.size()) + 2;
        if (static_cast<int>(dishes.size()) > matched + onGrill && grill.free > 0 && plateFor &&
            now - lastTray_ > 0.25) {
            lastTray_ = now;
            tap(v.tray);
        }

        // a plate no order can use, when no plate is free, goes into the bin
        if (!dustbin_ && emptyPlates == 0 && !dishes.empty())
            ThrowUnwanted(plates, served, dishes, ToppingsOf, plateTaps_, now, tapBox);
        return true;
    }

private:
    // Topping `t` onto the first plate that takes it, as the kitchen places it: an empty-topped
    // plate takes any, a plate with one topping only its partner, a plate never the same twice.
    static bool Place(std::vector<Plate>& plates, std::vector<int>& first, int t) {
        for (size_t p = 0; p < plates.size(); ++p) {
            Plate& plate = plates[p];
            if (!plate.shown || plate.count >= 2 || (plate.toppings & (1u << t))) continue;
            if (plate.count == 1 && first[p] != kPartner[t]) continue;
            if (plate.count == 0) first[p] = t;
            plate.toppings |= 1u << t;
            ++plate.count;
            return true;
        }
        return false;
    }

    PlateTaps plateTaps_;
    Arrivals arrivals_;
    Queue queue_;
    double lastTray_ = -9;
    double lastLimeHint_ = -9;
};

}  // namespace steak

using steak::SteakPlayer;

}  // namespace player
