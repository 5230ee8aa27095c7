#pragma once
// A quick player of Donut stages: it reads the headless host's scene dump and taps as a player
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

struct FryerSlot {
    bool shown = false;
    std::string state;
    Box box;
};

// What the player sees of the stage in one dump.
struct View : Customers {
    bool found = false;
    bool popup = false;
    bool dimmed = false;
    Box tray;
    // [1..3] cream bowls, [4] the sprinkle box
    Box toppings[5];
    bool toppingShown[5] = {};
    std::vector<Plate> plates;
    std::vector<FryerSlot> fryer;
    std::vector<Box> fullGlasses;
};

inline bool OnScreen(const Box& b) {
    return b.x < 1024 && b.y < 768 && b.x + b.w > 0 && b.y + b.h > 0;
}

inline View LookDonut(const std::string& dump) {
    View v;
    rapidjson::Document doc;
    const rapidjson::Value* layer = FindLayer(doc, dump, "Donut");
    if (!layer) return v;
    v.found = true;
    int index = -1;
    for (const auto& n : (*layer)["children"].GetArray()) {
        ++index;
        const std::string pic = Str(n, "picture");
        if (n["tag"].GetInt() == 999) v.popup = true;
        if (pic == "black_screen.png" && Shown(n)) v.dimmed = true;
        if (StartsWith(pic, "donut_base_plate_")) v.tray = BoxOf(n);
        if (StartsWith(pic, "donut_decoration_") || StartsWith(pic, "donut_sprinkle_bowl_")) {
            const int t = StartsWith(pic, "donut_sprinkle_bowl_") ? 4 : pic[17] - '0';
            if (t >= 1 && t <= 4) {
                v.toppings[t] = BoxOf(n);
                v.toppingShown[t] = Shown(n) && OnScreen(v.toppings[t]);
            }
        }
        if (StartsWith(pic, "donut_plate_"))
            for (const auto& c : n["children"].GetArray()) {
                if (!StartsWith(Str(c, "picture"), "plate_donut_")) continue;
                Plate p;
                p.shown = Shown(c);
                const Dish d = DishOf(Str(c, "name"));
                p.cream = d.cream > 0 ? d.cream : 0;
                p.sprinkles = d.sprinkles;
                p.box = BoxOf(c);
                v.plates.push_back(p);
            }
        if (StartsWith(pic, "donut_fryer_"))
            for (const auto& c : n["children"].GetArray())
                if (StartsWith(Str(c, "picture"), "donut"))
                    v.fryer.push_back({Shown(c), Str(c, "name"), BoxOf(c)});
        if (StartsWith(pic, "juice_") && Shown(n) && n["tag"].GetInt() == 10)
            v.fullGlasses.push_back(BoxOf(n));
        ReadCustomer(n, index, IsDonutKey, v);
    }
    return v;
}

class DonutPlayer : public KitchenPlayer {
public:
    // `dustbinStage`: thrown food fails the stage, so nothing is ever thrown away.
    DonutPlayer(headless::HeadlessGame& game, bool dustbinStage)
        : KitchenPlayer(game), dustbin_(dustbinStage) {}

    bool decide() override {
        planned_.clear();
        const View v = LookDonut(game_.dump("scene"));
        if (!v.found || v.popup || v.dimmed) return v.found;
        const double now = game_.elapsed();

        std::map<std::string, int> want;
        for (const std::string& k : v.waiting)
            ++want[k];

        // drinks
        for (const Box& g : v.fullGlasses)
            if (want["Juice"] > 0) {
                --want["Juice"];
                tap(g);
            }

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
        for (const FryerSlot& s : v.fryer)
            if (s.shown && s.state == "TikkiBurn" && !dustbin_) tap(s.box);

        // the donuts still to serve, the longest waiting customers' first
        std::vector<std::string> donuts;
        for (const std::string& k : queue_.Oldest(v, now))
            if (served[k]-- <= 0) donuts.push_back(k);
        for (const std::string& k : arrivals_.Coming(v.moving))
            donuts.push_back(k);

        // cooked donuts onto the free plates, lowest first
        for (const FryerSlot& s : v.fryer) {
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
        int frying = 0, freeSlots = 0;
        for (const FryerSlot& s : v.fryer) {
            if (!s.shown)
                ++freeSlots;
            else if (s.state != "TikkiBurn")
                ++frying;
        }
        int emptyPlates = 0;
        for (const Plate& p : plates)
            emptyPlates += !p.shown;
        if (static_cast<int>(donuts.size()) - matched > frying && frying < emptyPlates && freeSlots > 0 &&
            now - lastFry_ > 0.25) {
            lastFry_ = now;
            tap(v.tray);
        }

        // a plate no order can use, when no plate is free, goes into the bin
        if (!dustbin_ && emptyPlates == 0 && (!donuts.empty() || frying > 0))
            for (size_t p = 0; p < plates.size(); ++p) {
                if (!plates[p].shown || !plateTaps_.Ready(p, now)) continue;
                std::vector<Plate> without = plates;
                without[p] = Plate{};
                if (Score(without, donuts).matched < matched) continue;
                plateTaps_.Mark(p, now);
                tap(plates[p].box);
                tap(plates[p].box);
                break;
            }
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

    bool dustbin_;
    PlateTaps plateTaps_;
    Arrivals arrivals_;
    Queue queue_;
    double lastFry_ = -9;
};

}  // namespace donut

using donut::DonutPlayer;

}  // namespace player
