#pragma once
// Dishes built on plates from a base and toppings (1..3), as several kitchens make them: which
// waiting dish each plate can still become, and which topping brings the plates nearer to the orders.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/game/restaurants/player/DumpView.h"

namespace player {

using Toppings = std::array<bool, 4>;  // [1..3]

struct Plate {
    bool shown = false;
    std::string key;
    bool base = false;  // the cooked part is on it
    Toppings topping{};
    int toppings = 0;
    Box box;
};

// Taps on plates kept apart, so that a serving tap never becomes half of a double tap that throws
// the plate away; the throw itself is two taps in one look.
class PlateTaps {
public:
    static constexpr double kApart = 0.45;  // longer than the game's double-tap window
    bool Ready(size_t plate, double now) const { return plate >= 8 || now - last_[plate] >= kApart; }
    void Mark(size_t plate, double now) {
        if (plate < 8) last_[plate] = now;
    }

private:
    double last_[8] = {-9, -9, -9, -9, -9, -9, -9, -9};
};

// A kitchen's dishes by their toppings: `of(name)` says which toppings a dish name holds.
class PlateMatch {
public:
    using ToppingsOf = Toppings (*)(const std::string&);
    explicit PlateMatch(ToppingsOf of) : of_(of) {}

    // The best matching of plates to wanted dishes: dishes matched, then plates exactly ready,
    // then toppings already in place.
    struct Rank {
        int matched = 0, exact = 0, toppings = 0;
        auto operator<=>(const Rank&) const = default;
    };
    Rank Score(const std::vector<Plate>& plates, const std::vector<std::string>& dishes) const {
        Rank best;
        std::vector<bool> used(dishes.size());
        Search(plates, dishes, 0, used, Rank{}, best);
        return best;
    }

    // The topping (1..3, 0 for none) whose station, tapped now, brings the plates nearer to the
    // dishes. A station puts its topping on the first plate with a base that lacks it and holds
    // fewer than `most` toppings.
    int BestTopping(const std::vector<Plate>& plates, const std::vector<std::string>& dishes,
                    const bool (&station)[4], int most) const {
        const Rank before = Score(plates, dishes);
        for (int t = 1; t <= 3; ++t) {
            if (!station[t]) continue;
            std::vector<Plate> after = plates;
            bool placed = false;
            for (Plate& p : after) {
                if (!p.shown || !p.base || p.toppings >= most || p.topping[t]) continue;
                p.topping[t] = true;
                ++p.toppings;
                placed = true;
                break;
            }
            if (placed && Score(after, dishes) > before) return t;
        }
        return 0;
    }

    // The first plate that `may` lets be tapped and that no dish needs (as many dishes match
    // without it), or -1.
    template <class May>
    int Spare(const std::vector<Plate>& plates, const std::vector<std::string>& dishes, May may) const {
        const int matched = Score(plates, dishes).matched;
        for (size_t p = 0; p < plates.size(); ++p) {
            if (!plates[p].shown || !may(p)) continue;
            std::vector<Plate> without = plates;
            without[p] = Plate{};
            if (Score(without, dishes).matched >= matched) return static_cast<int>(p);
        }
        return -1;
    }

private:
    // A plate can still become the dish: its toppings are a part of the dish's.
    bool Reaches(const Plate& p, const std::string& key) const {
        const Toppings need = of_(key);
        for (int t = 1; t <= 3; ++t)
            if (p.topping[t] && !need[t]) return false;
        return true;
    }
    bool Exact(const Plate& p, const std::string& key) const {
        if (!p.base) return false;
        const Toppings need = of_(key);
        for (int t = 1; t <= 3; ++t)
            if (p.topping[t] != need[t]) return false;
        return true;
    }
    void Search(const std::vector<Plate>& plates, const std::vector<std::string>& dishes, size_t p,
                std::vector<bool>& used, Rank at, Rank& best) const {
        if (p == plates.size()) {
            best = std::max(best, at);
            return;
        }
        Search(plates, dishes, p + 1, used, at, best);
        if (!plates[p].shown) return;
        std::vector<std::string> tried;
        for (size_t b = 0; b < dishes.size(); ++b) {
            if (used[b] || std::find(tried.begin(), tried.end(), dishes[b]) != tried.end()) continue;
            if (!Reaches(plates[p], dishes[b])) continue;
            tried.push_back(dishes[b]);
            used[b] = true;
            Search(plates, dishes, p + 1, used,
                   {at.matched + 1, at.exact + Exact(plates[p], dishes[b]), at.toppings + plates[p].toppings},
                   best);
            used[b] = false;
        }
    }

    ToppingsOf of_;
};

}  // namespace player
