#pragma once
// A quick player of Sandwich stages: it reads the headless host's view of the scene and taps as a player
// would: full coffee cups, finished sandwiches and bowls to the customers waiting for them, grilled
// sandwiches onto free plates, the sauce or egg and the chocolate or fruit the waiting orders need,
// bread for every sandwich still to make, the ice-cream mix when bowls are short, and burnt or
// unwanted food into the bin where the stage allows it.

#include <map>
#include <string>
#include <vector>

#include "tests/game/restaurants/player/DumpView.h"
#include "tests/game/restaurants/player/Orders.h"

namespace player {
namespace sandwich {

inline bool IsSandwichKey(const std::string& k) {
    return k == "S_S" || k == "K_S" || k == "E_S" || k == "KE_S";
}
inline bool IsIceCreamKey(const std::string& k) {
    return k == "S_I" || k == "C_I" || k == "F_I" || k == "CF_I";
}
inline bool IsSandwichDish(const std::string& k) {
    return k == "Juice" || IsSandwichKey(k) || IsIceCreamKey(k);
}

// The toppings a dish holds: 1 sauce and 2 egg on a sandwich, 1 chocolate and 2 fruit on ice cream.
inline unsigned ToppingsOf(const std::string& k) {
    unsigned t = 0;
    if (k == "K_S" || k == "KE_S" || k == "C_I" || k == "CF_I") t |= 1u << 1;
    if (k == "E_S" || k == "KE_S" || k == "F_I" || k == "CF_I") t |= 1u << 2;
    return t;
}

// What the player sees of the stage in one look.
struct View : StageLook, Customers {
    Box bread, mix;
    bool mixShown = false;
    bool freezerRunning = false;
    int bowlPlaces = 0;  // the bowls the freezer fills
    Box toppings[4], iceToppings[4];
    bool toppingShown[4] = {}, iceToppingShown[4] = {};
    std::vector<Slot> grill;
    std::vector<Plate> plates;
    std::vector<Plate> bowls;  // every bowl place the freezer fills, in order
    std::vector<Box> fullCups;
};

// A station the kitchen owns stands on the counter; the others wait off the screen.
inline bool OnCounter(const ShownNode& n) {
    return Shown(n) && BoxOf(n).x < 1024;
}

// The toppings a dish's pictures show: `prefix` then "<level>_<topping>_<level>.png".
inline void ReadToppings(const ShownNode& dish, const char* prefix, Plate& p) {
    const size_t at = std::string(prefix).size() + 2;
    for (const ShownNode& part : dish.children) {
        const std::string& pp = part.picture;
        if (!StartsWith(pp, prefix) || pp.size() <= at || !Shown(part)) continue;
        const int t = pp[at] - '0';
        if (t < 1 || t > 2) continue;
        p.toppings |= 1u << t;
        ++p.count;
    }
}

inline View LookSandwich(const headless::SceneView& view) {
    View v;
    std::vector<Plate> bowls;
    ReadLayer(view, "Sandwich", v, [&](const ShownNode& n, int index, const std::string& pic) {
        if (StartsWith(pic, "sandwich_bread_")) v.bread = BoxOf(n);
        if (StartsWith(pic, "sandwich_plate_"))
            for (const ShownNode& c : n.children) {
                if (!StartsWith(c.picture, "sandwich_fry_")) continue;
                Plate p;
                p.shown = Shown(c);
                p.base = p.shown;
                p.key = c.name;
                p.box = BoxOf(c);
                if (p.shown) ReadToppings(c, "sandwich_decoration", p);
                v.plates.push_back(p);
            }
        if (StartsWith(pic, "sandwich_fryer")) ReadSlots(n, "sandwich_fry_", v.grill);
        if (StartsWith(pic, "sandwich_decorationplate_") && pic.size() > 25) {
            const int t = pic[25] - '0';
            if (t >= 1 && t <= 2) {
                v.toppings[t] = BoxOf(n);
                v.toppingShown[t] = OnCounter(n);
            }
        }
        if (StartsWith(pic, "ice_decorationplate_") && pic.size() > 20) {
            const int t = pic[20] - '0';
            if (t >= 1 && t <= 2) {
                v.iceToppings[t] = BoxOf(n);
                v.iceToppingShown[t] = OnCounter(n);
            }
        }
        if (StartsWith(pic, "sandwich_coffee_cup_") && Shown(n) && n.tag == 10)
            v.fullCups.push_back(BoxOf(n));
        if (StartsWith(pic, "ice_liquid_")) {
            v.mix = BoxOf(n);
            v.mixShown = OnCounter(n);
        }
        if (StartsWith(pic, "ice_freeze")) v.freezerRunning = n.actions > 0;
        if (StartsWith(pic, "ice_plate_") && pic.size() > 10) v.bowlPlaces = pic[10] - '0';
        // the kitchen's own bowls (a thrown one flies without a name)
        const std::string& name = n.name;
        if (StartsWith(pic, "ice_bowl_") && (name.empty() || IsIceCreamKey(name)) && n.z != 60) {
            Plate b;
            b.shown = Shown(n) && IsIceCreamKey(name);
            b.base = b.shown;
            b.key = name;
            b.box = BoxOf(n);
            if (b.shown) ReadToppings(n, "ice_decoration", b);
            bowls.push_back(b);
        }
        ReadCustomer(n, index, &IsSandwichDish, v);
    });
    if (!v.mixShown) v.bowlPlaces = 0;
    bowls.resize(std::min(bowls.size(), static_cast<size_t>(std::max(v.bowlPlaces, 0))));
    v.bowls = std::move(bowls);
    return v;
}

class SandwichPlayer : public KitchenPlayer {
public:
    using KitchenPlayer::KitchenPlayer;

protected:
    bool plan() override {
        const View v = LookSandwich(look());
        const double now = game_.elapsed();
        // a dim screen's note is left alone
        if (!playable(v, now, false)) return v.found;
        const TapBox tapBox = this->tapBox();

        std::map<std::string, int> want = Wanted(v.waiting);

        // coffee
        ServeGlasses(v.fullCups, want, tapBox);

        // finished sandwiches and bowls to the customers who wait for them
        const std::vector<Plate> plates =
            AfterServing(v.plates, ServePlates(v.plates, want, plateTaps_, now, tapBox));
        const std::vector<Plate> bowls =
            AfterServing(v.bowls, ServePlates(v.bowls, want, bowlTaps_, now, tapBox));

        std::vector<std::string> sandwiches, ices;
        for (const auto& [k, n] : want)
            for (int i = 0; i < n; ++i)
                (IsSandwichKey(k) ? sandwiches : ices).push_back(k);
        // customers walking in: their dishes are made ahead
        for (const std::string& k : arrivals_.Coming(v.moving))
            if (k != "Juice") (IsSandwichKey(k) ? sandwiches : ices).push_back(k);
        std::erase_if(ices, [](const std::string& k) { return !IsIceCreamKey(k); });

        // burnt sandwiches off the grill, where that is allowed; cooked ones onto free plates
        int emptyPlates = EmptyPlaces(plates);
        int cooking = 0, cookedWaiting = 0, freeSlots = 0;
        for (const Slot& s : v.grill) {
            if (!s.shown) {
                ++freeSlots;
            } else if (s.state == "TikkiBurn") {
                if (!dustbin_) tap(s.box);
            } else if (s.state == "TikkiCooked" && emptyPlates > 0) {
                --emptyPlates;
                tap(s.box);
            } else {
                ++cooking;
                cookedWaiting += s.state == "TikkiCooked";
            }
        }

        // sauce or egg where it brings a plate nearer to an order
        const int matched = Score(plates, sandwiches, ToppingsOf).matched;
        if (const int t = BestTopping(plates, sandwiches, ToppingsOf, v.toppingShown, 2)) tap(v.toppings[t]);

        // bread for every sandwich no plate or grill slot will become, while the plates can take
        // what the grill makes before it burns
        int stuck = 0;
        for (const Plate& p : plates)
            stuck += p.shown;
        stuck -= matched;
        const int need = static_cast<int>(sandwiches.size()) - matched - cooking;
        if (need > 0 && freeSlots > 0 && cooking < static_cast<int>(plates.size()) - stuck &&
            now - lastBread_ > 0.25) {
            lastBread_ = now;
            tap(v.bread);
        }

        // the mix when the bowls are short and some place is free
        const int bowlsMatched = Score(bowls, ices, ToppingsOf).matched;
        const int emptyBowls = EmptyPlaces(bowls);
        if (v.mixShown && !v.freezerRunning && emptyBowls > 0 &&
            static_cast<int>(ices.size()) > bowlsMatched && now - lastMix_ > 0.25) {
            lastMix_ = now;
            tap(v.mix);
        }
        if (const int t = BestTopping(bowls, ices, ToppingsOf, v.iceToppingShown, 2)) tap(v.iceToppings[t]);

        // a plate or bowl no order can use, when none is free, goes into the bin
        if (!dustbin_ && emptyPlates == 0 && (need > 0 || cookedWaiting > 0))
            ThrowUnwanted(plates, std::vector<bool>(plates.size()), sandwiches, ToppingsOf, plateTaps_, now,
                          tapBox);
        if (!dustbin_ && emptyBowls == 0 && static_cast<int>(ices.size()) > bowlsMatched)
            ThrowUnwanted(bowls, std::vector<bool>(bowls.size()), ices, ToppingsOf, bowlTaps_, now, tapBox);
        return true;
    }

private:
    PlateTaps plateTaps_, bowlTaps_;
    Arrivals arrivals_;
    double lastBread_ = -9;
    double lastMix_ = -9;
};

}  // namespace sandwich

using sandwich::SandwichPlayer;

}  // namespace player
