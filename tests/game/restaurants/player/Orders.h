#pragma once
// What every kitchen player does with the customers' orders: reading their boards (what the
// seated wait for, what those walking in will want), matching the plates to those orders, serving
// plates and glasses, and spacing the taps on a plate so that two serves never read as a double tap.

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/game/restaurants/player/DumpView.h"

namespace player {

// The customers as one look sees them.
struct Customers {
    std::vector<std::string> waiting;  // dish names seated customers still want
    std::vector<int> waitingIndex;     // the scene-graph index of the customer of each
    // customers on the move: scene-graph index, x, and the dish names on their board
    struct Moving {
        int index;
        float x;
        std::vector<std::string> keys;
    };
    std::vector<Moving> moving;
};

// Reads a child of the restaurant layer that is a customer's figure with its order board; `isDish`
// picks the dish names (and "Juice") among the board's icons.
inline void ReadCustomer(const ShownNode& n, int index, const std::function<bool(const std::string&)>& isDish,
                         Customers& out) {
    if (!IsClass(n, "Skeleton")) return;
    for (const ShownNode& board : n.children) {
        if (board.picture != "customer_food_board.png") continue;
        bool waiting = false;
        for (const ShownNode& c : board.children)
            if (IsClass(c, "ProgressBar")) waiting = c.actions > 0;
        std::vector<std::string> keys;
        for (const ShownNode& c : board.children) {
            const std::string& key = c.name;
            if (key == "Juice" || isDish(key)) keys.push_back(key);
        }
        if (waiting) {
            out.waiting.insert(out.waiting.end(), keys.begin(), keys.end());
            out.waitingIndex.insert(out.waitingIndex.end(), keys.size(), index);
        } else if (n.actions > 0 && !keys.empty())
            out.moving.push_back({index, n.at.x, keys});
    }
}

// Tells the customers walking in to their seats (from the right, or rightwards) from those who
// leave, look by look; the dishes of those coming are made ahead.
class Arrivals {
public:
    // The dishes (drinks left out) the customers coming in will want.
    std::vector<std::string> Coming(const std::vector<Customers::Moving>& moving) {
        std::vector<std::string> dishes;
        std::map<int, float> seen;
        for (const Customers::Moving& m : moving) {
            seen[m.index] = m.x;
            const auto before = lastX_.find(m.index);
            const bool entering = m.x > 770 || (before != lastX_.end() && m.x > before->second + 0.01f);
            if (!entering) continue;
            for (const std::string& k : m.keys)
                if (k != "Juice") dishes.push_back(k);
        }
        lastX_ = std::move(seen);
        return dishes;
    }

private:
    std::map<int, float> lastX_;
};

// The waiting customers in the order they sat down, look by look: the dishes (drinks left out)
// of the longest waiting first. With `left`, only as many of each dish as are still unserved.
class Queue {
public:
    std::vector<std::string> Oldest(const Customers& c, double now,
                                    std::map<std::string, int>* left = nullptr) {
        std::map<int, double> seen;
        for (int index : c.waitingIndex) {
            const auto before = since_.find(index);
            seen[index] = before == since_.end() ? now : before->second;
        }
        since_ = std::move(seen);
        std::vector<size_t> order;
        for (size_t i = 0; i < c.waiting.size(); ++i)
            if (c.waiting[i] != "Juice") order.push_back(i);
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return since_[c.waitingIndex[a]] < since_[c.waitingIndex[b]];
        });
        std::vector<std::string> dishes;
        for (size_t i : order) {
            const std::string& k = c.waiting[i];
            if (left && (*left)[k]-- <= 0) continue;
            dishes.push_back(k);
        }
        return dishes;
    }

private:
    std::map<int, double> since_;
};

inline std::map<std::string, int> Wanted(const std::vector<std::string>& waiting) {
    std::map<std::string, int> want;
    for (const std::string& k : waiting)
        ++want[k];
    return want;
}

// The dishes (drinks left out) still wanted.
inline std::vector<std::string> Dishes(const std::map<std::string, int>& want) {
    std::vector<std::string> dishes;
    for (const auto& [k, n] : want)
        for (int i = 0; i < n && k != "Juice"; ++i)
            dishes.push_back(k);
    return dishes;
}

// A serving plate: its dish name, whether its base (patty, steak) is on, and its toppings as bits.
struct Plate {
    bool shown = false;
    std::string key;
    bool base = false;
    unsigned toppings = 0;
    int count = 0;
    Box box;
};

// The toppings a dish name holds, as the bits of its kitchen's toppings.
using ToppingsOf = unsigned (*)(const std::string&);

// The best matching of plates to wanted dishes: dishes matched, then plates exactly ready, then
// toppings already in place.
struct Rank {
    int matched = 0, exact = 0, toppings = 0;
    auto operator<=>(const Rank&) const = default;
};

namespace detail {
inline void Search(const std::vector<Plate>& plates, const std::vector<std::string>& dishes, ToppingsOf of,
                   size_t p, std::vector<bool>& used, Rank at, Rank& best) {
    if (p == plates.size()) {
        best = std::max(best, at);
        return;
    }
    Search(plates, dishes, of, p + 1, used, at, best);
    if (!plates[p].shown) return;
    std::vector<std::string> tried;
    for (size_t d = 0; d < dishes.size(); ++d) {
        if (used[d] || std::find(tried.begin(), tried.end(), dishes[d]) != tried.end()) continue;
        const unsigned need = of(dishes[d]);
        // a plate can still become the dish: its toppings are a part of the dish's
        if (plates[p].toppings & ~need) continue;
        tried.push_back(dishes[d]);
        used[d] = true;
        const bool exact = plates[p].base && plates[p].toppings == need;
        Search(plates, dishes, of, p + 1, used,
               {at.matched + 1, at.exact + exact, at.toppings + plates[p].count}, best);
        used[d] = false;
    }
}
}  // namespace detail

inline Rank Score(const std::vector<Plate>& plates, const std::vector<std::string>& dishes, ToppingsOf of) {
    Rank best;
    std::vector<bool> used(dishes.size());
    detail::Search(plates, dishes, of, 0, used, Rank{}, best);
    return best;
}

// The topping (1..3, 0 for none) whose station, tapped now, brings the plates nearer to the
// dishes. A station puts its topping on the first plate with a base that lacks it and holds fewer
// than `most` toppings; `station[t]` says which stations stand on the counter.
inline int BestTopping(const std::vector<Plate>& plates, const std::vector<std::string>& dishes,
                       ToppingsOf of, const bool (&station)[4], int most) {
    const Rank before = Score(plates, dishes, of);
    for (int t = 1; t <= 3; ++t) {
        if (!station[t]) continue;
        std::vector<Plate> after = plates;
        bool placed = false;
        for (Plate& p : after) {
            if (!p.shown || !p.base || p.count >= most || (p.toppings & (1u << t))) continue;
            p.toppings |= 1u << t;
            ++p.count;
            placed = true;
            break;
        }
        if (placed && Score(after, dishes, of) > before) return t;
    }
    return 0;
}

// A plate against a wanted dish: whether it can still become it, is it already, and how many of
// its parts are in place.
struct Fit {
    bool reaches = false;
    bool exact = false;
    int parts = 0;
};

// The same matching for plates whose parts do not fit in bits: dishes matched, then plates exactly ready,
// then parts already in place, then the earlier dishes of the list served first.
struct FitRank {
    int matched = 0, exact = 0, parts = 0, early = 0;
    auto operator<=>(const FitRank&) const = default;
};

// `fit(plate, dish)` judges one plate against one dish; a plate that is not shown reaches none.
template <class Plate, class FitOf>
FitRank BestMatch(const std::vector<Plate>& plates, const std::vector<std::string>& dishes,
                  const FitOf& fit) {
    FitRank best;
    std::vector<bool> used(dishes.size());
    std::function<void(size_t, FitRank)> search = [&](size_t p, FitRank at) {
        if (p == plates.size()) {
            best = std::max(best, at);
            return;
        }
        search(p + 1, at);
        std::vector<std::string> tried;
        for (size_t d = 0; d < dishes.size(); ++d) {
            if (used[d] || std::find(tried.begin(), tried.end(), dishes[d]) != tried.end()) continue;
            const Fit f = fit(plates[p], dishes[d]);
            if (!f.reaches) continue;
            tried.push_back(dishes[d]);
            used[d] = true;
            search(p + 1, {at.matched + 1, at.exact + f.exact, at.parts + f.parts,
                           at.early + static_cast<int>(dishes.size() - d)});
            used[d] = false;
        }
    };
    search(0, FitRank{});
    return best;
}

// The last tap on each plate: a plate is tapped again only once the double tap's window has
// closed, unless the tap means to throw its food away.
class PlateTaps {
public:
    static constexpr double kSpacing = 0.45;
    bool Ready(size_t p, double now) const { return p < 8 && now - last_[p] >= kSpacing; }
    void Mark(size_t p, double now) {
        if (p < 8) last_[p] = now;
    }

private:
    double last_[8] = {-9, -9, -9, -9, -9, -9, -9, -9};
};

// Full glasses to the customers who wait for a drink.
inline void ServeGlasses(const std::vector<Box>& fullGlasses, std::map<std::string, int>& want,
                         const TapBox& tap) {
    for (const Box& g : fullGlasses)
        if (want["Juice"] > 0) {
            --want["Juice"];
            tap(g);
        }
}

// Finished plates to the customers who wait for them; which plates were served.
inline std::vector<bool> ServePlates(const std::vector<Plate>& plates, std::map<std::string, int>& want,
                                     PlateTaps& taps, double now, const TapBox& tap) {
    std::vector<bool> served(plates.size());
    for (size_t p = 0; p < plates.size(); ++p) {
        const Plate& plate = plates[p];
        if (!plate.shown || plate.key.empty() || plate.key == "Juice") continue;
        const auto w = want.find(plate.key);
        if (w == want.end() || w->second <= 0 || !taps.Ready(p, now)) continue;
        --w->second;
        served[p] = true;
        taps.Mark(p, now);
        tap(plate.box);
    }
    return served;
}

// The plates left once the served ones are empty.
inline std::vector<Plate> AfterServing(const std::vector<Plate>& plates, const std::vector<bool>& served) {
    std::vector<Plate> left;
    for (size_t p = 0; p < plates.size(); ++p)
        left.push_back(served[p] ? Plate{} : plates[p]);
    return left;
}

// A plate whose loss matches no fewer dishes (`matched(plates)`) goes into the bin by a double
// tap. True when one did.
template <class Plate, class Matched>
bool ThrowUnwantedBy(const std::vector<Plate>& plates, const std::vector<bool>& served,
                     const Matched& matched, PlateTaps& taps, double now, const TapBox& tap) {
    const int before = matched(plates);
    for (size_t p = 0; p < plates.size(); ++p) {
        if (!plates[p].shown || served[p] || !taps.Ready(p, now)) continue;
        std::vector<Plate> without = plates;
        without[p] = Plate{};
        if (matched(without) < before) continue;
        taps.Mark(p, now);
        tap(plates[p].box);
        tap(plates[p].box);
        return true;
    }
    return false;
}

// A plate no wanted dish can use goes into the bin by a double tap. True when one did.
inline bool ThrowUnwanted(const std::vector<Plate>& plates, const std::vector<bool>& served,
                          const std::vector<std::string>& dishes, ToppingsOf of, PlateTaps& taps, double now,
                          const TapBox& tap) {
    return ThrowUnwantedBy(
        plates, served, [&](const std::vector<Plate>& ps) { return Score(ps, dishes, of).matched; }, taps,
        now, tap);
}

// Burnt food off its slots into the bin.
inline void ThrowBurnt(const std::vector<Slot>& slots, const TapBox& tap) {
    for (const Slot& s : slots)
        if (s.shown && s.state == "TikkiBurn") tap(s.box);
}

// The slots with food cooking (not burnt) and the free ones.
struct SlotCount {
    int cooking = 0, free = 0;
};
inline SlotCount CountSlots(const std::vector<Slot>& slots) {
    SlotCount n;
    for (const Slot& s : slots) {
        if (!s.shown)
            ++n.free;
        else if (s.state != "TikkiBurn")
            ++n.cooking;
    }
    return n;
}

// The places (plates, bowls) with nothing on them.
template <class Plate>
int EmptyPlaces(const std::vector<Plate>& plates) {
    int n = 0;
    for (const Plate& p : plates)
        n += !p.shown;
    return n;
}

}  // namespace player
