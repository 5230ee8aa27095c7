#pragma once
// A restaurant's order-table row written as words: one word a customer, the customers' own orders
// first, then after a "+" (a customer stage's spares) or a "/" (a timed stage's extra pictures)
// what follows them.

#include <string>
#include <vector>

struct OrderWords {
    std::vector<std::string> own;
    std::vector<std::string> after;
};
OrderWords SplitOrderRow(const std::string& orders);
