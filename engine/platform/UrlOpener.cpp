/*
 * Checks a link's scheme against a short list and its bytes for control characters, then records
 * it and calls the handler if one is set.
 */
#include "engine/platform/UrlOpener.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr std::string_view kAllowedSchemes[] = {
    "http",
    "https",
    "market",
};

std::string schemeOf(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

bool hasControlCharacter(const std::string& url) {
    return std::any_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as below
        // 0x20 without this cast.
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

}  // namespace

bool UrlOpener::openUrl(const std::string& url) {
    std::string scheme = schemeOf(url);
    bool allowed = std::find(std::begin(kAllowedSchemes), std::end(kAllowedSchemes), scheme) !=
                   std::end(kAllowedSchemes);
    // A control character has no business in a link and could split a host's command line.
    if (!allowed || hasControlCharacter(url)) {
        log("UrlOpener: refused to open \"%s\"", url.c_str());
        return false;
    }
    opened_.push_back(url);
    if (handler_) handler_(url);
    return true;
}

}  // namespace engine
