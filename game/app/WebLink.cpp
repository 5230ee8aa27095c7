/*
 * Accepts a link when the text before its first colon is a listed scheme in any letter case and no
 * control character occurs anywhere in it.
 */
#include "game/app/WebLink.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

constexpr std::string_view kOpenableSchemes[] = {
    "http",
    "https",
    "market",
};

}  // namespace

bool IsOpenableLink(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    // The cast matters because tolower is undefined for negative char values. "HTTPS" becomes
    // "https" and matches the table.
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool known = std::find(std::begin(kOpenableSchemes), std::end(kOpenableSchemes), scheme) !=
                 std::end(kOpenableSchemes);
    bool control = std::any_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
    return known && !control;
}
