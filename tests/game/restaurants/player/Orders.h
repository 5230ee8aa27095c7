#pragma once
// What every kitchen player knows of the orders: the customers' boards (what the waiting ones
// still want, who is walking in), the best matching of plates to the wanted dishes, and the
// timing of plate taps that keeps a second tap out of the double-tap window.

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/game/restaurants/player/DumpView.h"

namespace player {

// The customers' boards in one dump.
struct Boards {
    std::vector<std::string> waiting;  // dish names waiting customers still want
    std::vector<int> waitingCustomer;  // the scene-graph index of the customer of each
    // customers on the move: scene-graph index, x, and the dish names on their board
    struct Moving {
        int index;
        float x;
        std::vector<std::string> keys;
    };
    std::vector<Moving> moving;
};

// Reads layer child `n` (at `index` among the layer's children) when it is a customer: the dish
// names on its board that `isDish` knows (the juice always), as waiting or on the move.
inline void ReadBoard(const rapidjson::Value& n, int index,
                      const std::function<bool(const std::string&)>& isDish, Boards& out) {
    if (Str(n, "class") != "Skeleton") return;
    for (const auto& board : n["children"].GetArray()) {
        if (Str(board, "picture") != "customer_food_board.png") continue;
        bool waiting = false;
        for (const auto& c : board["children"].GetArray())
            if (Str(c, "class") == "ProgressBar") waiting = c["actions"].GetInt() > 0;
        std::vector<std::string> keys;
        for (const auto& c : board["children"].GetArray()) {
            const std::string key = Str(c, "name");
            if (key == "Juice" || isDish(key)) keys.push_back(key);
        }
        if (waiting) {
            out.waiting.insert(out.waiting.end(), keys.begin(), keys.end());
            out.waitingCustomer.insert(out.waitingCustomer.end(), keys.size(), index);
        } else if (n["actions"].GetInt() > 0 && !keys.empty())
            out.moving.push_back({index, n["x"].GetFloat(), keys});
    }
}

// Customers walking in, from one look to the next: their dishes are made ahead.
class Arrivals {
public:
    // The dishes (but juice) of the customers entering now.
    std::vector<std::string> Entering(const std::vector<Boards::Moving>& moving) {
        std::vector<std::string> dishes;
        std::map<int, float> seen;
        for (const Boards::Moving& m : moving) {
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

// The waiting customers in the order they sat down: the dishes (but juice) of the longest waiting
// first.
class Queue {
public:
    std::vector<std::string> Oldest(const Boards& b, double now) {
        std::map<int, double> seen;
        for (int c : b.waitingCustomer) {
            const auto before = since_.find(c);
            seen[c] = before == since_.end() ? now : before->second;
        }
        since_ = std::move(seen);
        std::vector<size_t> order;
        for (size_t i = 0; i < b.waiting.size(); ++i)
            if (b.waiting[i] != "Juice") order.push_back(i);
        std::stable_sort(order.begin(), order.end(), [&](size_t l, size_t r) {
            return since_[b.waitingCustomer[l]] < since_[b.waitingCustomer[r]];
        });
        std::vector<std::string> dishes;
        for (size_t i : order)
            dishes.push_back(b.waiting[i]);
        return dishes;
    }

private:
    std::map<int, double> since_;
};

// A plate against a wanted dish: whether it can still become it, is it already, and how many of
// its parts are in place.
struct Fit {
    bool reaches = false;
    bool exact = false;
    int parts = 0;
};

// The best matching of plates to wanted dishes: dishes matched, then plates exactly ready, then
// parts already in place, then the earlier dishes of the list served first.
struct Rank {
    int matched = 0, exact = 0, parts = 0, early = 0;
    auto operator<=>(const Rank&) const = default;
};

// `fit(plate, dish)` judges one plate against one dish; a plate that is not shown reaches none.
template <class Plate, class FitOf>
Rank BestMatch(const std::vector<Plate>& plates, const std::vector<std::string>& dishes, const FitOf& fit) {
    Rank best;
    std::vector<bool> used(dishes.size());
    std::function<void(size_t, Rank)> search = [&](size_t p, Rank at) {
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
    search(0, Rank{});
    return best;
}

// Taps on plates 0..7 kept apart by more than the double-tap window (0.3 s) and a look's margin,
// so that a tap that serves nobody never turns the next one into a throw.
class PlateTaps {
public:
    static constexpr double kGap = 0.45;
    bool Ready(size_t plate, double now) const { return now - last_[plate] >= kGap; }
    void Tapped(size_t plate, double now) { last_[plate] = now; }

private:
    double last_[8] = {-9, -9, -9, -9, -9, -9, -9, -9};
};

}  // namespace player
