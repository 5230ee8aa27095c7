#pragma once
// A quick player of Donut stages: it reads the headless host's view of the scene and taps as a player
// would: glasses and finished donuts to the customers waiting for them, cooked donuts onto free
// plates, the cream or sprinkles that bring a plate nearer to an order (each lands on the lowest
// plate without it), a raw donut for every order no plate will become, and burnt or unwanted food
// into the bin where the stage allows it.

#include <map>
#include <string>
#include <vector>

#include "tests/game/restaurants/player/DumpView.h"
#include "tests/game/restaurants/player/Orders.h"

namespace player {
namespace donut {

// A plated donut: its cream (0 none, 1 chocolate, 2 strawberry, 3 grape) and sprinkles.
struct Plate {
    bool shown = false;
    int cream = 0;
    bool sprinkles = false;
    Box box;
};

struct Dish {
    int cream = -1;  // -1: no donut
    bool sprinkles = false;
};

// The donut a dish name stands for.
inline Dish DishOf(const std::string& k) {
    static const std::map<std::string, Dish> kDishes = {
        {"S_D", {0, false}}, {"C_D", {1, false}},  {"ST_D", {2, false}},   {"G_D", {3, false}},
        {"SP_D", {0, true}}, {"SP_CD", {1, true}}, {"SP_ST_D", {2, true}}, {"SP_GD", {3, true}},
    };
    const auto it = kDishes.find(k);
    return it == kDishes.end() ? Dish{} : it->second;
}

inline bool IsDonutKey(const std::string& k) {
    return DishOf(k).cream >= 0;
}

// What the player sees of the stage in one look.
struct View : StageLook, Customers {
    Box tray;
    // [1..3] cream bowls, [4] the sprinkle box
    Box toppings[5];
    bool toppingShown[5] = {};
    std::vector<Plate> plates;
    std::vector<Slot> fryer;
    std::vector<Box> fullGlasses;
};

inline bool OnScreen(const Box& b) {
    return b.x < 1024 && b.y < 768 && b.x + b.w > 0 && b.y + b.h > 0;
}

inline View LookDonut(const headless::SceneView& view) {
    View v;
    ReadLayer(view, "Donut", v, [&](const ShownNode& n, int index, const std::string& pic) {
        if (StartsWith(pic, "donut_base_plate_")) v.tray = BoxOf(n);
        if (StartsWith(pic, "donut_decoration_") || StartsWith(pic, "donut_sprinkle_bowl_")) {
            const int t = StartsWith(pic, "donut_sprinkle_bowl_") ? 4 : pic[17] - '0';
            if (t >= 1 && t <= 4) {
                v.toppings[t] = BoxOf(n);
                v.toppingShown[t] = Shown(n) && OnScreen(v.toppings[t]);
            }
        }
        if (StartsWith(pic, "donut_plate_"))
            for (const ShownNode& c : n.children) {
                if (!StartsWith(c.picture, "plate_donut_")) continue;
                Plate p;
                p.shown = Shown(c);
                const Dish d = DishOf(c.name);
                p.cream = d.cream > 0 ? d.cream : 0;
                p.sprinkles = d.sprinkles;
                p.box = BoxOf(c);
                v.plates.push_back(p);
            }
        if (StartsWith(pic, "donut_fryer_")) ReadSlots(n, "donut", v.fryer);
        if (StartsWith(pic, "juice_") && Shown(n) && n.tag == 10) v.fullGlasses.push_back(BoxOf(n));
        ReadCustomer(n, index, IsDonutKey, v);
    });
    return v;
}

class DonutPlayer : public KitchenPlayer {
public:
    using KitchenPlayer::KitchenPlayer;

protected:
    bool plan() override {
        const View v = LookDonut(look());
        const double now = game_.elapsed();
        // a dim screen's note is left alone
        if (!playable(v, now, false)) return v.found;
        const TapBox tapBox = this->tapBox();

        std::map<std::string, int> want = Wanted(v.waiting);
        ServeGlasses(v.fullGlasses, want, tapBox);

        // finished donuts to the customers who wait for them
        std::vector<Plate> plates = v.plates;
        std::map<std::string, int> served;
        for (size_t p = 0; p < plates.size(); ++p) {
            if (!plates[p].shown) continue;
            const std::string key = KeyOf(plates[p]);
            if (want[key] <= 0 || !plateTaps_.Ready(p, now)) continue;
            --want[key];
            ++served[key];
            plateTaps_.Mark(p, now);
            tap(plates[p].box);
            plates[p] = Plate{};
        }

        // burnt donuts out, where that is allowed
        if (!dustbin_) ThrowBurnt(v.fryer, tapBox);

        // the donuts still to serve, the longest waiting customers' first
        std::vector<std::string> donuts;
        for (const std::string& k : queue_.Oldest(v, now))
            if (served[k]-- <= 0) donuts.push_back(k);
        for (const std::string& k : arrivals_.Coming(v.moving))
            donuts.push_back(k);

        // cooked donuts onto the free plates, lowest first
        for (const Slot& s : v.fryer) {
            if (!s.shown || s.state != "TikkiCooked") continue;
            Plate* free = nullptr;
            for (Plate& p : plates)
                if (!p.shown && !free) free = &p;
            if (!free) break;
            const Box at = free->box;
            *free = Plate{true, 0, false, at};
            tap(s.box);
        }

        // the cream or sprinkles that bring a plate nearer to an order
        for (int round = 0; round < 3; ++round) {
            const FitRank before = Score(plates, donuts);
            int best = 0;
            FitRank bestRank = before;
            std::vector<Plate> bestPlates;
            for (int t = 1; t <= 4; ++t) {
                if (!v.toppingShown[t]) continue;
                std::vector<Plate> after = plates;
                if (!Put(after, t)) continue;
                const FitRank r = Score(after, donuts);
                if (r > bestRank) {
                    best = t;
                    bestRank = r;
                    bestPlates = std::move(after);
                }
            }
            if (!best) break;
            plates = std::move(bestPlates);
            tap(v.toppings[best]);
        }

        // a raw donut for every order no plate will become, while a plate is free to take it
        const int matched = Score(plates, donuts).matched;
        const SlotCount fryer = CountSlots(v.fryer);
        const int frying = fryer.cooking;
        const int emptyPlates = EmptyPlaces(plates);
        if (static_cast<int>(donuts.size()) - matched > frying && frying < emptyPlates && fryer.free > 0 &&
            now - lastFry_ > 0.25) {
            lastFry_ = now;
            tap(v.tray);
        }

        // a plate no order can use, when no plate is free, goes into the bin
        if (!dustbin_ && emptyPlates == 0 && (!donuts.empty() || frying > 0))
            ThrowUnwantedBy(
                plates, std::vector<bool>(plates.size()),
                [&](const std::vector<Plate>& ps) { return Score(ps, donuts).matched; }, plateTaps_, now,
                tapBox);
        return true;
    }

private:
    static std::string KeyOf(const Plate& p) {
        static const char* kKeys[2][4] = {{"S_D", "C_D", "ST_D", "G_D"},
                                          {"SP_D", "SP_CD", "SP_ST_D", "SP_GD"}};
        return kKeys[p.sprinkles][p.cream];
    }

    // Topping 1..3 (a cream) or 4 (sprinkles) onto the lowest plate without it, as the game puts it.
    static bool Put(std::vector<Plate>& plates, int t) {
        for (Plate& p : plates) {
            if (!p.shown || (t == 4 ? p.sprinkles : p.cream > 0)) continue;
            if (t == 4)
                p.sprinkles = true;
            else
                p.cream = t;
            return true;
        }
        return false;
    }

    static Fit FitOf(const Plate& p, const std::string& key) {
        const Dish d = DishOf(key);
        if (!p.shown || d.cream < 0) return {};
        if ((p.cream && p.cream != d.cream) || (p.sprinkles && !d.sprinkles)) return {};
        return {true, p.cream == d.cream && p.sprinkles == d.sprinkles, (p.cream > 0) + p.sprinkles};
    }
    static FitRank Score(const std::vector<Plate>& plates, const std::vector<std::string>& donuts) {
        return BestMatch(plates, donuts, FitOf);
    }

    PlateTaps plateTaps_;
    Arrivals arrivals_;
    Queue queue_;
    double lastFry_ = -9;
};

}  // namespace donut

using donut::DonutPlayer;

}  // namespace player
