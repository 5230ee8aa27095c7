#pragma once
// The maker's "singlegame" document: the promoted games, each an icon address and a store link.
// It comes from the web, so every member is checked; a document of any other shape names no game.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PromotedGame {
    std::string icon;
    std::string ituneslink;
};

// The games in document order, or nothing (with a log line saying why) unless the root is an object
// whose "singlegame" is an array of objects with string "icon" and "ituneslink".
std::optional<std::vector<PromotedGame>> ParseSingleGameDocument(std::string_view body);
