#pragma once
// TrueType fonts by file and point size (SDL2_ttf), with the text measurement and rendering labels use.
// An absent font falls back to DejaVu Sans with one log line, so text is measured the same everywhere.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/TextStyle.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Porter-Duff "over" of straight-alpha RGBA32 `src` onto RGBA32 `dst` at (x, y), scaled by `alpha`;
// what falls outside `dst` is cut off.
void blendOver(SDL_Surface* src, SDL_Surface* dst, int x, int y, uint8_t alpha);

class FontCache {
public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font of an asset name (or absolute path) at a size; the fallback font when absent;
    // null only when the fallback font is absent too.
    TTF_Font* getFont(const std::string& file, int pointSize);

    // The lines `text` is set in: split at '\n', word-wrapped when the style has a width.
    std::vector<std::string> layoutLines(const std::string& text, const TextStyle& style);
    // The size of the text's box (the style's dimensions where they are set).
    Size measure(const std::string& text, const TextStyle& style);
    // The text drawn in an RGBA32 surface of measure()'s size (rounded up); the caller frees it.
    // Null for a box of no area or without a font.
    SDL_Surface* render(const std::string& text, const TextStyle& style);

private:
    struct Block {
        std::vector<std::string> lines;
        std::vector<int> widths;
        int lineSkip = 0;
        int textHeight = 0;
        Size box;
    };
    Block layout(const std::string& text, const TextStyle& style);

    bool initialized_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::unordered_set<std::string> reported_;
};

}  // namespace engine
