#pragma once
// The customers every kitchen serves, as the scene dump shows them: the dishes on the boards of
// those who wait, and the boards of those still walking in, so that their dishes are made ahead.

#include <map>
#include <string>
#include <vector>

#include "tests/game/restaurants/player/DumpView.h"

namespace player {

struct Boards {
    std::vector<std::string> waiting;  // dish names waiting customers still want
    // customers on the move: scene-graph index, x, and the dish names on their board
    struct Moving {
        int index;
        float x;
        std::vector<std::string> keys;
    };
    std::vector<Moving> moving;
};

// Reads the layer child `n` (at `index`) when it is a customer; `isDish` picks a kitchen's dish
// names out of a board's icons.
inline void ReadCustomer(const rapidjson::Value& n, int index, bool (*isDish)(const std::string&),
                         Boards& out) {
    if (Str(n, "class") != "Skeleton") return;
    for (const auto& board : n["children"].GetArray()) {
        if (Str(board, "picture") != "customer_food_board.png") continue;
        bool waiting = false;
        for (const auto& c : board["children"].GetArray())
            if (Str(c, "class") == "ProgressBar") waiting = c["actions"].GetInt() > 0;
        std::vector<std::string> keys;
        for (const auto& c : board["children"].GetArray()) {
            const std::string key = Str(c, "name");
            if (isDish(key)) keys.push_back(key);
        }
        if (waiting)
            out.waiting.insert(out.waiting.end(), keys.begin(), keys.end());
        else if (n["actions"].GetInt() > 0 && !keys.empty())
            out.moving.push_back({index, n["x"].GetFloat(), keys});
    }
}

// Which of the moving customers walk in (rather than out), from one look to the next.
class Arrivals {
public:
    // The dishes of the customers walking in now.
    std::vector<std::string> Entering(const std::vector<Boards::Moving>& moving) {
        std::vector<std::string> keys;
        std::map<int, float> seen;
        for (const Boards::Moving& m : moving) {
            seen[m.index] = m.x;
            const auto before = lastX_.find(m.index);
            const bool entering = m.x > 770 || (before != lastX_.end() && m.x > before->second + 0.01f);
            if (entering) keys.insert(keys.end(), m.keys.begin(), m.keys.end());
        }
        lastX_ = std::move(seen);
        return keys;
    }

private:
    std::map<int, float> lastX_;
};

}  // namespace player
