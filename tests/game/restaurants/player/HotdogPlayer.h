#pragma once
// A quick player of Hotdog stages: it reads the headless host's scene dump and taps as a player
// would: tea cups and fries boxes to the customers waiting for them, finished hot dogs to theirs,
// cooked sausages onto buns, the toppings the waiting orders need, a sausage for every bun that
// waits for one, a bun for every hot dog still to make, the fries fryer when fries are wanted, and
// burnt or unwanted food into the bin where the stage allows it. Every part goes to the lowest
// plate that fits it, so each plate is given the order it can still become that needs the most.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "tests/game/restaurants/player/DumpView.h"

namespace player {
namespace hotdog {

struct Plate {
    bool shown = false;
    std::string key;
    bool sausage = false;
    std::array<bool, 3> topping{};  // [1] mayonnaise, [2] leaf
    int toppings = 0;
    Box box;
};

struct Slot {
    bool shown = false;
    std::string state;
    Box box;
};

// What the player sees of the stage in one dump.
struct View {
    bool found = false;
    bool popup = false;
    bool dimmed = false;
    Box dimmer;
    Box bunTray, sausageTray;
    Box bowls[3];
    bool bowlShown[3] = {};
    std::vector<Plate> plates;
    std::vector<Slot> slots;
    std::vector<Box> readyCups, readyBoxes;
    int emptyBoxes = 0;
    bool friesOpen = false, frying = false;
    Box friesFryer;
    std::vector<std::string> waiting;   // dish names waiting customers still want
    std::vector<std::string> arriving;  // dish names of customers walking in
};

inline bool IsHotdogKey(const std::string& k) {
    return k == "S_H" || k == "M_H" || k == "L_H" || k == "ML_H";
}

inline std::array<bool, 3> ToppingsOf(const std::string& k) {
    return {false, k == "M_H" || k == "ML_H", k == "L_H" || k == "ML_H"};
}

inline bool Digit(char c) {
    return c >= '0' && c <= '9';
}

inline View LookHotdog(const std::string& dump) {
    View v;
    rapidjson::Document doc;
    const rapidjson::Value* layer = FindLayer(doc, dump, "Hotdog");
    if (!layer) return v;
    v.found = true;
    for (const auto& n : (*layer)["children"].GetArray()) {
        const std::string pic = Str(n, "picture");
        const bool shown = Shown(n);
        if (n["tag"].GetInt() == 999) v.popup = true;
        if (pic == "black_screen.png" && shown) {
            v.dimmed = true;
            v.dimmer = BoxOf(n);
        }
        if (StartsWith(pic, "hotdog_plate_bun_")) v.bunTray = BoxOf(n);
        if (StartsWith(pic, "hotdog_plate_sausage_")) v.sausageTray = BoxOf(n);
        if (StartsWith(pic, "hotdog_decorationplate_")) {
            const int t = pic[23] - '0';
            if (t >= 1 && t <= 2) {
                v.bowls[t] = BoxOf(n);
                v.bowlShown[t] = shown && v.bowls[t].x < 1024;
            }
        }
        if (StartsWith(pic, "hotdog_plate_") && pic.size() > 13 && Digit(pic[13]))
            for (const auto& c : n["children"].GetArray()) {
                if (Str(c, "picture") != "hotdog_bun_back.png") continue;
                Plate p;
                p.shown = Shown(c);
                p.key = Str(c, "name");
                p.box = BoxOf(c);
                for (const auto& part : c["children"].GetArray()) {
                    const std::string pp = Str(part, "picture");
                    if (!Shown(part)) continue;
                    if (StartsWith(pp, "hotdog_sausage_")) p.sausage = true;
                    if (StartsWith(pp, "hotdog_decoration")) {
                        const int t = pp[17] - '0';
                        if (t >= 1 && t <= 2) {
                            p.topping[t] = true;
                            ++p.toppings;
                        }
                    }
                }
                v.plates.push_back(p);
            }
        if (StartsWith(pic, "hotdog_fryer_"))
            for (const auto& c : n["children"].GetArray())
                if (StartsWith(Str(c, "picture"), "hotdog_fry_sausage_"))
                    v.slots.push_back({Shown(c), Str(c, "name"), BoxOf(c)});
        if (StartsWith(pic, "hotdog_tea_cup_") && shown && n["tag"].GetInt() == 10 &&
            n["actions"].GetInt() == 0)
            v.readyCups.push_back(BoxOf(n));
        if (StartsWith(pic, "hotdog_fries_fryer_") && pic.size() > 19 && Digit(pic[19]) && pic[20] == '.') {
            v.friesOpen = shown;
            v.friesFryer = BoxOf(n);
            for (const auto& c : n["children"].GetArray())
                if (StartsWith(Str(c, "picture"), "hotdog_fries_fryer_") && Shown(c)) v.frying = true;
        }
        if (StartsWith(pic, "hotdog_fries_") && pic.size() > 13 && Digit(pic[13])) {
            if (!shown)
                ++v.emptyBoxes;
            else if (n["tag"].GetInt() == 10 && n["actions"].GetInt() == 0)
                v.readyBoxes.push_back(BoxOf(n));
        }
        if (Str(n, "class") == "Skeleton")
            for (const auto& board : n["children"].GetArray()) {
                if (Str(board, "picture") != "customer_food_board.png") continue;
                bool waiting = false;
                for (const auto& c : board["children"].GetArray())
                    if (Str(c, "class") == "ProgressBar") waiting = c["actions"].GetInt() > 0;
                std::vector<std::string> keys;
                for (const auto& c : board["children"].GetArray()) {
                    const std::string key = Str(c, "name");
                    if (key == "Juice" || key == "Fries" || IsHotdogKey(key)) keys.push_back(key);
                }
                // walking in from either side towards a seat
                const float x = n["x"].GetFloat();
                const bool entering = !waiting && n["actions"].GetInt() > 0 && x > -400 && x < 1100;
                auto& into = waiting ? v.waiting : v.arriving;
                if (waiting || entering) into.insert(into.end(), keys.begin(), keys.end());
            }
    }
    return v;
}

class HotdogPlayer : public KitchenPlayer {
public:
    // `dustbinStage`: thrown food fails the stage, so nothing is ever thrown away.
    HotdogPlayer(headless::HeadlessGame& game, bool dustbinStage)
        : KitchenPlayer(game), dustbin_(dustbinStage) {}

    bool decide() override {
        planned_.clear();
        const View v = LookHotdog(game_.dump("scene"));
        if (!v.found || v.popup) return v.found;
        // a broken condition: the note is read and tapped away, the stage is lost
        if (v.dimmed) {
            if (game_.elapsed() - lastNote_ > 1) {
                lastNote_ = game_.elapsed();
                tap(v.dimmer);
            }
            return true;
        }
        const double now = game_.elapsed();

        std::map<std::string, int> want;
        for (const std::string& k : v.waiting)
            ++want[k];

        // drinks and fries first: they need no making
        for (const Box& cup : v.readyCups)
            if (want["Juice"] > 0 && now - lastCup_ > 0.15) {
                --want["Juice"];
                lastCup_ = now;
                tap(cup);
            }
        for (const Box& box : v.readyBoxes)
            if (want["Fries"] > 0 && now - lastBox_ > 0.15) {
                --want["Fries"];
                lastBox_ = now;
                tap(box);
            }
        int friesToCome = want["Fries"];
        for (const std::string& k : v.arriving)
            friesToCome += k == "Fries";
        const int friesReady = static_cast<int>(v.readyBoxes.size());
        if (v.friesOpen && !v.frying && v.emptyBoxes > 0 && friesToCome > friesReady &&
            now - lastFry_ > 0.5) {
            lastFry_ = now;
            tap(v.friesFryer);
        }

        // finished hot dogs to the customers who wait for them
        std::vector<Plate> plates = v.plates;
        for (size_t p = 0; p < plates.size(); ++p) {
            Plate& plate = plates[p];
            if (!plate.shown || !IsHotdogKey(plate.key) || want[plate.key] <= 0) continue;
            if (now - lastPlateTap_[p] < 0.45) continue;
            --want[plate.key];
            lastPlateTap_[p] = now;
            tap(plate.box);
            plate = Plate{};
        }

        // burnt sausages out, where that is allowed
        for (const Slot& s : v.slots)
            if (s.shown && s.state == "TikkiBurn" && !dustbin_) tap(s.box);

        // the hot dogs still to make: the waiting ones, then those of customers walking in
        std::vector<std::string> dishes;
        for (const auto& [k, n] : want)
            for (int i = 0; i < n && IsHotdogKey(k); ++i)
                dishes.push_back(k);
        for (const std::string& k : v.arriving)
            if (IsHotdogKey(k)) dishes.push_back(k);

        // each plate, lowest first, becomes the dish it can reach that needs the most toppings
        std::vector<std::string> target(plates.size());
        std::vector<bool> used(dishes.size());
        int unplated = 0;
        for (size_t p = 0; p < plates.size(); ++p) {
            if (!plates[p].shown) continue;
            int best = -1;
            for (size_t d = 0; d < dishes.size(); ++d) {
                if (used[d] || !Reaches(plates[p], dishes[d])) continue;
                if (best < 0 || Needs(dishes[d]) > Needs(dishes[best])) best = static_cast<int>(d);
            }
            if (best >= 0) {
                used[best] = true;
                target[p] = dishes[best];
            }
        }
        for (size_t d = 0; d < dishes.size(); ++d)
            unplated += !used[d];

        // a cooked sausage onto the lowest bun that waits for one
        bool bunWaits = false;
        for (const Plate& p : plates)
            bunWaits = bunWaits || (p.shown && !p.sausage);
        for (const Slot& s : v.slots)
            if (bunWaits && s.shown && s.state == "TikkiCooked") {
                tap(s.box);
                break;
            }

        // a topping when the plate it would land on wants it
        for (int t = 1; t <= 2; ++t) {
            if (!v.bowlShown[t] || now - lastBowl_[t] < 0.25) continue;
            for (size_t p = 0; p < plates.size(); ++p) {
                const Plate& plate = plates[p];
                if (!plate.shown || !plate.sausage || plate.toppings >= 2 || plate.topping[t]) continue;
                if (!target[p].empty() && ToppingsOf(target[p])[t]) {
                    lastBowl_[t] = now;
                    tap(v.bowls[t]);
                }
                break;
            }
        }

        // a sausage for every bun still without one
        int cooking = 0, freeSlots = 0;
        for (const Slot& s : v.slots) {
            if (!s.shown)
                ++freeSlots;
            else if (s.state != "TikkiBurn")
                ++cooking;
        }
        int needSausage = 0;
        for (size_t p = 0; p < plates.size(); ++p)
            needSausage += plates[p].shown && !plates[p].sausage && !target[p].empty();
        if (needSausage > cooking && freeSlots > 0 && now - lastSausage_ > 0.25) {
            lastSausage_ = now;
            tap(v.sausageTray);
        }

        // a bun for every hot dog no plate will become
        int emptyPlates = 0;
        for (const Plate& p : plates)
            emptyPlates += !p.shown;
        if (unplated > 0 && emptyPlates > 0 && now - lastBun_ > 0.25) {
            lastBun_ = now;
            tap(v.bunTray);
        }

        // a plate no order can use, when no plate is free, goes into the bin
        if (!dustbin_ && emptyPlates == 0 && unplated > 0)
            for (size_t p = 0; p < plates.size(); ++p) {
                if (!plates[p].shown || !target[p].empty() || now - lastPlateTap_[p] < 0.45) continue;
                lastPlateTap_[p] = now;
                tap(plates[p].box);
                tap(plates[p].box);
                break;
            }
        return true;
    }

private:
    // A plate can still become the dish: its toppings are a part of the dish's.
    static bool Reaches(const Plate& p, const std::string& key) {
        const std::array<bool, 3> need = ToppingsOf(key);
        return !(p.topping[1] && !need[1]) && !(p.topping[2] && !need[2]);
    }
    static int Needs(const std::string& key) {
        const std::array<bool, 3> t = ToppingsOf(key);
        return t[1] + t[2];
    }

    bool dustbin_;
    double lastPlateTap_[8] = {-9, -9, -9, -9, -9, -9, -9, -9};
    double lastBowl_[3] = {-9, -9, -9};
    double lastCup_ = -9, lastBox_ = -9, lastFry_ = -9, lastSausage_ = -9, lastBun_ = -9, lastNote_ = -9;
};

}  // namespace hotdog

using hotdog::HotdogPlayer;

}  // namespace player
