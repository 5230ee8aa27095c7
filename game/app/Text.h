#pragma once
// printf-style text for labels and saved-key families ("LevelValue%d"), the game's one helper for it.

#include <cstdio>
#include <string>

template <class... Ints>
std::string Format(const char* pattern, Ints... values) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}
