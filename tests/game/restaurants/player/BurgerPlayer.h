#pragma once
// A quick player of Burger stages: it reads the headless host's scene dump and taps as a player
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

struct Plate {
    bool shown = false;
    std::string key;
    bool patty = false;
    std::array<bool, 4> topping{};
    int toppings = 0;
    Box box;
};

struct PanState {
    bool shown = false;
    std::string state;
    Box box;
};

// What the player sees of the stage in one dump.
struct View : Boards {
    bool found = false;
    bool popup = false;
    bool dimmed = false;
    Box bunStation, pattyStation;
    Box trays[4];
    bool trayShown[4] = {};
    std::vector<Plate> plates;
    std::vector<PanState> pans;
    std::vector<Box> fullGlasses;
};

inline bool IsBurgerKey(const std::string& k) {
    return k == "S_B" || k == "T_B" || k == "L_B" || k == "C_B" || k == "TL_B" || k == "TC_B" || k == "LC_B";
}

// The toppings (1 tomato, 2 lettuce, 3 cheese) a burger name holds.
inline std::array<bool, 4> ToppingsOf(const std::string& k) {
    std::array<bool, 4> t{};
    t[1] = k == "T_B" || k == "TL_B" || k == "TC_B";
    t[2] = k == "L_B" || k == "TL_B" || k == "LC_B";
    t[3] = k == "C_B" || k == "TC_B" || k == "LC_B";
    return t;
}

inline View LookBurger(const std::string& dump) {
    View v;
    rapidjson::Document doc;
    const rapidjson::Value* layer = FindLayer(doc, dump, "Burger");
    if (!layer) return v;
    v.found = true;
    int index = -1;
    for (const auto& n : (*layer)["children"].GetArray()) {
        ++index;
        const std::string pic = Str(n, "picture");
        if (n["tag"].GetInt() == 999) v.popup = true;
        if (pic == "black_screen.png" && Shown(n)) v.dimmed = true;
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
            for (const auto& c : n["children"].GetArray()) {
                if (Str(c, "picture") != "burger_bun_base.png") continue;
                Plate p;
                p.shown = Shown(c);
                p.key = Str(c, "name");
                p.box = BoxOf(c);
                for (const auto& part : c["children"].GetArray()) {
                    const std::string pp = Str(part, "picture");
                    if (StartsWith(pp, "burger_tikki_")) p.patty = part["visible"].GetBool();
                    if (StartsWith(pp, "burger_decoration") && part["visible"].GetBool()) {
                        const int t = pp[17] - '0';
                        if (t >= 1 && t <= 3) {
                            p.topping[t] = true;
                            ++p.toppings;
                        }
                    }
                }
                v.plates.push_back(p);
            }
        if (StartsWith(pic, "burger_gas_"))
            for (const auto& c : n["children"].GetArray())
                if (StartsWith(Str(c, "picture"), "burger_fry_tikki_"))
                    v.pans.push_back({Shown(c), Str(c, "name"), BoxOf(c)});
        if (StartsWith(pic, "glass_") && !StartsWith(pic, "glass_tray") && !StartsWith(pic, "glass_thumb") &&
            Shown(n) && n["tag"].GetInt() == 10)
            v.fullGlasses.push_back(BoxOf(n));
        ReadBoard(n, index, IsBurgerKey, v);
    }
    return v;
}

class BurgerPlayer : public KitchenPlayer {
public:
    // `dustbinStage`: thrown food fails the stage, so nothing is ever thrown away.
    BurgerPlayer(headless::HeadlessGame& game, bool dustbinStage)
        : KitchenPlayer(game), dustbin_(dustbinStage) {}

    bool decide() override {
        planned_.clear();
        const View v = LookBurger(game_.dump("scene"));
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

        // finished burgers to the customers who wait for them
        std::vector<bool> served(v.plates.size());
        for (size_t p = 0; p < v.plates.size(); ++p) {
            const Plate& plate = v.plates[p];
            if (!plate.shown || !IsBurgerKey(plate.key) || want[plate.key] <= 0) continue;
            if (!plateTaps_.Ready(p, now)) continue;
            --want[plate.key];
            served[p] = true;
            plateTaps_.Tapped(p, now);
            tap(plate.box);
        }

        // burnt patties out, where that is allowed
        for (const PanState& pan : v.pans)
            if (pan.shown && pan.state == "TikkiBurn" && !dustbin_) tap(pan.box);

        std::vector<std::string> burgers;
        for (const auto& [k, n] : want)
            for (int i = 0; i < n && k != "Juice"; ++i)
                burgers.push_back(k);
        // customers walking in: their burgers are made ahead
        for (const std::string& k : arrivals_.Entering(v.moving))
            burgers.push_back(k);
        std::vector<Plate> plates;
        for (size_t p = 0; p < v.plates.size(); ++p)
            plates.push_back(served[p] ? Plate{} : v.plates[p]);

        // a cooked patty onto the first bun that waits for one
        int bunsWaiting = 0;
        for (const Plate& p : plates)
            bunsWaiting += p.shown && !p.patty;
        for (const PanState& pan : v.pans)
            if (pan.shown && pan.state == "TikkiCooked" && bunsWaiting > 0) {
                --bunsWaiting;
                tap(pan.box);
                break;
            }

        // a topping where it brings a plate nearer to an order
        const Rank before = Score(plates, burgers);
        const int matched = before.matched;
        for (int t = 1; t <= 3; ++t) {
            if (!v.trayShown[t]) continue;
            std::vector<Plate> after = plates;
            bool placed = false;
            for (Plate& p : after) {
                if (!p.shown || !p.patty || p.toppings >= 2 || p.topping[t]) continue;
                p.topping[t] = true;
                ++p.toppings;
                placed = true;
                break;
            }
            if (!placed) continue;
            if (Score(after, burgers) > before) {
                tap(v.trays[t]);
                break;
            }
        }

        // a patty for every bun still without one
        int cooking = 0, freePans = 0;
        for (const PanState& pan : v.pans) {
            if (!pan.shown)
                ++freePans;
            else if (pan.state != "TikkiBurn")
                ++cooking;
        }
        int needPatty = 0;
        for (const Plate& p : plates)
            needPatty += p.shown && !p.patty;
        if (needPatty > cooking && freePans > 0 && now - lastPatty_ > 0.25) {
            lastPatty_ = now;
            tap(v.pattyStation);
        }

        // a bun for every burger no plate will become
        int emptyPlates = 0;
        for (const Plate& p : plates)
            emptyPlates += !p.shown;
        if (static_cast<int>(burgers.size()) > matched && emptyPlates > 0 && now - lastBun_ > 0.25) {
            lastBun_ = now;
            tap(v.bunStation);
        }

        // a plate no order can use, when no plate is free, goes into the bin
        if (!dustbin_ && emptyPlates == 0 && !burgers.empty())
            for (size_t p = 0; p < plates.size(); ++p) {
                if (!plates[p].shown || served[p] || !plateTaps_.Ready(p, now)) continue;
                std::vector<Plate> without = plates;
                without[p] = Plate{};
                if (Score(without, burgers).matched < matched) continue;
                plateTaps_.Tapped(p, now);
                tap(plates[p].box);
                tap(plates[p].box);
                break;
            }
        return true;
    }

private:
    // A plate can still become the burger: its toppings are a part of the burger's.
    static Fit FitOf(const Plate& p, const std::string& key) {
        if (!p.shown) return {};
        const std::array<bool, 4> need = ToppingsOf(key);
        bool exact = p.patty;
        for (int t = 1; t <= 3; ++t) {
            if (p.topping[t] && !need[t]) return {};
            exact = exact && p.topping[t] == need[t];
        }
        return {true, exact, p.toppings};
    }
    static Rank Score(const std::vector<Plate>& plates, const std::vector<std::string>& burgers) {
        return BestMatch(plates, burgers, FitOf);
    }

    bool dustbin_;
    PlateTaps plateTaps_;
    Arrivals arrivals_;
    double lastPatty_ = -9;
    double lastBun_ = -9;
};

}  // namespace burger

using burger::BurgerPlayer;

}  // namespace player
