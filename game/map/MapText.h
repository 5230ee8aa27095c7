#pragma once
// printf-style text for the map's labels and saved-key families ("LevelValue%d").

#include <cstdio>
#include <string>

namespace levelmap {

template <class... Ints>
std::string Format(const char* pattern, Ints... values) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

}  // namespace levelmap
