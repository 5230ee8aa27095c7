#pragma once
// A quick player of Burger stages: it reads the headless host's view of the scene and taps as a player
// would: glasses and finished burgers to the customers waiting for them, cooked patties onto buns,
// the toppings the waiting orders need, a patty for every bun that waits for one, a bun for every
// burger still to make, and burnt or unwanted food into the bin where the stage allows it.

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "tests/game/restaurants/player/DumpView.h"
#include "tests/game/restaurants/player/Orders.h"

namespace player {
namespace burger {

// What the player sees of the stage in one look.
struct View : StageLook {
    Box bunStation, pattyStation;
    Box trays[4];
    bool trayShown[4] = {};
    std::vector<Plate> plates;
    std::vector<Slot> pans;
    std::vector<Box> fullGlasses;
    Customers customers;
};

inline bool IsBurgerKey(const std::string& k) {
    return k == "S_B" || k == "T_B" || k == "L_B" || k == "C_B" || k == "TL_B" || k == "TC_B" || k == "LC_B";
}

// The toppings (bit 1 tomato, 2 lettuce, 3 cheese) a burger name holds.
inline unsigned ToppingsOf(const std::string& k) {
    unsigned t = 0;
    if (k == "T_B" || k == "TL_B" || k == "TC_B") t |= 1u << 1;
    if (k == "L_B" || k == "TL_B" || k == "LC_B") t |= 1u << 2;
    if (k == "C_B" || k == "TC_B" || k == "LC_B") t |= 1u << 3;
    return t;
}

inline View LookBurger(const headless::SceneView& view) {
    View v;
    ReadLayer(view, "Burger", v, [&](const ShownNode& n, int index, const std::string& pic) {
        if (StartsWith(pic, "plate_bun_")) v.bunStation = BoxOf(n);
        if (StartsWith(pic, "plate_tikki_")) v.pattyStation = BoxOf(n);
        if (StartsWith(pic, "burger_decorationplate_")) {
            const int t = pic[23] - '0';
            if (t >= 1 && t <= 3) {
                v.trays[t] = BoxOf(n);
                v.trayShown[t] = Shown(n) && v.trays[t].x < 1024;
            }
        }
        if (StartsWith(pic, "plate_") && !StartsWith(pic, "plate_bun_") && !StartsWith(pic, "plate_tikki_"))
            for (const ShownNode& c : n.children) {
                if (c.picture != "burger_bun_base.png") continue;
                Plate p;
                p.shown = Shown(c);
                p.key = c.name;
                p.box = BoxOf(c);
                for (const ShownNode& part : c.children) {
                    const std::string& pp = part.picture;
                    if (StartsWith(pp, "burger_tikki_")) p.base = part.visible;
                    if (StartsWith(pp, "burger_decoration") && part.visible) {
                        const int t = pp[17] - '0';
                        if (t >= 1 && t <= 3) {
                            p.toppings |= 1u << t;
                            ++p.count;
                        }
                    }
                }
                v.plates.push_back(p);
            }
        if (StartsWith(pic, "burger_gas_")) ReadSlots(n, "burger_fry_tikki_", v.pans);
        if (StartsWith(pic, "glass_") && !StartsWith(pic, "glass_tray") && !StartsWith(pic, "glass_thumb") &&
            Shown(n) && n.tag == 10)
            v.fullGlasses.push_back(BoxOf(n));
        ReadCustomer(n, index, IsBurgerKey, v.customers);
    });
    return v;
}

class BurgerPlayer : public KitchenPlayer {
public:
    using KitchenPlayer::KitchenPlayer;

protected:
    bool plan() override {
        const View v = LookBurger(look());
        const double now = game_.elapsed();
        if (!playable(v, now)) return v.found;
        const TapBox tapBox = this->tapBox();

        std::map<std::string, int> want = Wanted(v.customers.waiting);
        ServeGlasses(v.fullGlasses, want, tapBox);
        const std::vector<bool> served = ServePlates(v.plates, want, plateTaps_, now, tapBox);

        // burnt patties out, where that is allowed
        if (!dustbin_) ThrowBurnt(v.pans, tapBox);

        std::vector<std::string> burgers = Dishes(want);
        const std::vector<std::string> coming = arrivals_.Coming(v.customers.moving);
        burgers.insert(burgers.end(), coming.begin(), coming.end());
        const std::vector<Plate> plates = AfterServing(v.plates, served);

        // a cooked patty onto the first bun that waits for one
        int bunsWaiting = 0;
        for (const Plate& p : plates)
            bunsWaiting += p.shown && !p.base;
        for (const Slot& pan : v.pans)
            if (pan.shown && pan.state == "TikkiCooked" && bunsWaiting > 0) {
                --bunsWaiting;
                tap(pan.box);
                break;
            }

        // a topping where it brings a plate nearer to an order
        const int matched = Score(plates, burgers, ToppingsOf).matched;
        if (const int t = BestTopping(plates, burgers, ToppingsOf, v.trayShown, 2)) tap(v.trays[t]);

        // a patty for every bun still without one
        const SlotCount pans = CountSlots(v.pans);
        int needPatty = 0;
        for (const Plate& p : plates)
            needPatty += p.shown && !p.base;
        if (needPatty > pans.cooking && pans.free > 0 && now - lastPatty_ > 0.25) {
            lastPatty_ = now;
            tap(v.pattyStation);
        }

        // a bun for every burger no plate will become
        const int emptyPlates = EmptyPlaces(plates);
        if (static_cast<int>(burgers.size()) > matched && emptyPlates > 0 && now - lastBun_ > 0.25) {
            lastBun_ = now;
            tap(v.bunStation);
        }

        // a plate no order can use, when no plate is free, goes into the bin
        if (!dustbin_ && emptyPlates == 0 && !burgers.empty())
            ThrowUnwanted(plates, served, burgers, ToppingsOf, plateTaps_, now, tapBox);
        return true;
    }

private:
    PlateTaps plateTaps_;
    Arrivals arrivals_;
    double lastPatty_ = -9;
    double lastBun_ = -9;
};

}  // namespace burger

using burger::BurgerPlayer;

}  // namespace player
