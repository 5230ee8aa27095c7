/*
 * Splits a row at white space; from the first "+" or "/" on, words go to `after`, and the signs
 * are dropped.
 */
#include "game/restaurants/common/OrderRow.h"

#include <sstream>

OrderWords SplitOrderRow(const std::string& orders) {
    OrderWords out;
    std::istringstream words(orders);
    bool split = false;
    for (std::string w; words >> w;) {
        if (w == "+" || w == "/") {
            split = true;
            continue;
        }
        (split ? out.after : out.own).push_back(std::move(w));
    }
    return out;
}
