/*
 * Turns styled text into pixels. layout() is the shared step: it takes a font from getFont(),
 * splits and wraps the text and works out line widths and the box, and measure() and render() both
 * start from its result, so text is drawn at the size it was measured. Fonts stay open in one map
 * until the destructor, and the outline setting each font carries is shared state that has to be
 * back at 0 before text is measured.
 */
#include "engine/render/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/AssetPath.h"

namespace engine {

namespace {
constexpr int kMinPointSize = 1;
constexpr int kMaxPointSize = 512;
// A box larger than this is a layout error; refusing it keeps one label from taking a gigabyte.
constexpr int kMaxSurfaceSide = 8192;

int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Byte length of the UTF-8 sequence starting with `lead`.
size_t utf8Length(unsigned char lead) {
    if (lead >= 0xf0) return 4;
    if (lead >= 0xe0) return 3;
    if (lead >= 0xc0) return 2;
    return 1;
}

// Splits a word wider than the box between characters.
void breakWord(TTF_Font* font, const std::string& word, int width, std::vector<std::string>& lines,
               std::string& current) {
    for (size_t i = 0; i < word.size();) {
        size_t n = std::min(utf8Length(static_cast<unsigned char>(word[i])), word.size() - i);
        std::string next = current + word.substr(i, n);
        // The empty check gives a line at least one character, even one wider than the box. With
        // characters 10 wide and a width of 25, "abcde" gives "ab" and "cd" and leaves "e" in
        // current for the next word to join.
        if (!current.empty() && textWidth(font, next) > width) {
            lines.push_back(current);
            current = word.substr(i, n);
        } else {
            current = std::move(next);
        }
        i += n;
    }
}

// Greedy wrapping at spaces. An empty paragraph still yields one empty line, which keeps blank
// lines in the text. Leading spaces vanish, because an empty current takes the next word without a
// space; repeated spaces inside a line are kept.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int width, std::vector<std::string>& lines) {
    std::string current;
    size_t start = 0;
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) end = paragraph.size();
        std::string word = paragraph.substr(start, end - start);
        std::string candidate = current.empty() ? word : current + " " + word;
        if (textWidth(font, candidate) <= width) {
            current = std::move(candidate);
        } else {
            if (!current.empty()) lines.push_back(current);
            current.clear();
            // breakWord() leaves a word that fits whole in current, so this also serves words of
            // ordinary length that start a new line.
            breakWord(font, word, width, lines, current);
        }
        start = end + 1;
    }
    lines.push_back(current);
}

void drawLine(TTF_Font* font, const std::string& line, Color4B color, SDL_Surface* target, int x, int y) {
    // Rendered opaque, because blendOver() applies the colour's own alpha; setting it here too
    // would apply it twice.
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{color.r, color.g, color.b, 255});
    if (!glyphs) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return;
    blendOver(rgba, target, x, y, color.a);
    SDL_FreeSurface(rgba);
}
}  // namespace

void blendOver(SDL_Surface* src, SDL_Surface* dst, int x, int y, uint8_t alpha) {
    for (int sy = 0; sy < src->h; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= dst->h) continue;
        auto* s = static_cast<uint8_t*>(src->pixels) + sy * src->pitch;
        auto* d = static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch;
        for (int sx = 0; sx < src->w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= dst->w) continue;
            uint8_t* sp = s + sx * 4;
            uint8_t* dp = d + dx * 4;
            int sa = sp[3] * alpha / 255;
            // Skipping here keeps the divisor outA from being zero, since it is never less than
            // sa. For sa 128 over an opaque pixel, outA is 128 + 255 * 127 / 255 = 255.
            if (sa == 0) continue;
            int da = dp[3];
            int outA = sa + da * (255 - sa) / 255;
            for (int c = 0; c < 3; ++c)
                dp[c] = static_cast<uint8_t>((sp[c] * sa + dp[c] * da * (255 - sa) / 255) / outA);
            dp[3] = static_cast<uint8_t>(outA);
        }
    }
}

FontCache::~FontCache() {
    // A missing font's key shares the fallback's TTF_Font: close each font once.
    std::vector<TTF_Font*> open;
    for (auto& [key, font] : fonts_)
        if (font && std::find(open.begin(), open.end(), font) == open.end()) open.push_back(font);
    for (TTF_Font* font : open)
        TTF_CloseFont(font);
    fonts_.clear();
    if (initialized_) TTF_Quit();
}

TTF_Font* FontCache::getFont(const std::string& file, int pointSize) {
    if (!initialized_) {
        if (TTF_Init() != 0) {
            log("FontCache: cannot start SDL_ttf: %s", SDL_GetError());
            return nullptr;
        }
        initialized_ = true;
    }
    pointSize = std::clamp(pointSize, kMinPointSize, kMaxPointSize);
    auto key = std::make_pair(file, pointSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;

    TTF_Font* font = nullptr;
    std::string path = file == GAME_FALLBACK_FONT ? file : assetPath(file);
    if (!path.empty()) font = TTF_OpenFont(path.c_str(), pointSize);
    // The name test stops the recursion after one step when the fallback itself cannot be opened.
    // reported_ holds names without sizes, so a font missing at several sizes is logged once.
    if (!font && file != GAME_FALLBACK_FONT) {
        if (reported_.insert(file).second)
            log("FontCache: missing font %s, using %s", file.c_str(), GAME_FALLBACK_FONT);
        font = getFont(GAME_FALLBACK_FONT, pointSize);
    } else if (!font && reported_.insert(file).second) {
        log("FontCache: missing fallback font %s", GAME_FALLBACK_FONT);
    }
    // Stored under the requested name even when it is the fallback or null, so a missing file is
    // looked for once per size and not on every call.
    fonts_[key] = font;
    return font;
}

FontCache::Block FontCache::layout(const std::string& text, const TextStyle& style) {
    Block block;
    TTF_Font* font = getFont(style.fontFile, style.pointSize);
    if (!font) return block;
    // The font object is shared through the cache, so the outline is cleared before measuring; its
    // room is added to the box further down.
    TTF_SetFontOutline(font, 0);
    int outline = std::max(0, style.outlineSize);
    // The outline takes its room from both sides: width 200 with outline 3 wraps at 194. Zero or
    // less, from an unset width or an outline that fills it, means no wrapping.
    int wrapWidth = style.dimensions.width > 0 ? static_cast<int>(style.dimensions.width) - 2 * outline : 0;

    size_t start = 0;
    // Empty text gives no lines at all, while a newline at the end of the text adds a last empty
    // line.
    while (start <= text.size() && !text.empty()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        if (wrapWidth > 0)
            wrapParagraph(font, paragraph, wrapWidth, block.lines);
        else
            block.lines.push_back(paragraph);
        start = end + 1;
    }
    int widest = 0;
    for (auto& line : block.lines) {
        block.widths.push_back(textWidth(font, line));
        widest = std::max(widest, block.widths.back());
    }
    block.lineSkip = TTF_FontLineSkip(font);
    int count = static_cast<int>(block.lines.size());
    // The last line counts with its full height, not its skip: 3 lines with skip 20 and height 18
    // make 58.
    block.textHeight = count == 0 ? 0 : (count - 1) * block.lineSkip + TTF_FontHeight(font);
    block.box.width = style.dimensions.width > 0 ? style.dimensions.width
                      : count == 0               ? 0.0f
                                                 : static_cast<float>(widest + 2 * outline);
    block.box.height = style.dimensions.height > 0 ? style.dimensions.height
                       : count == 0                ? 0.0f
                                                   : static_cast<float>(block.textHeight + 2 * outline);
    return block;
}

std::vector<std::string> FontCache::layoutLines(const std::string& text, const TextStyle& style) {
    return layout(text, style).lines;
}

Size FontCache::measure(const std::string& text, const TextStyle& style) {
    return layout(text, style).box;
}

SDL_Surface* FontCache::render(const std::string& text, const TextStyle& style) {
    Block block = layout(text, style);
    int w = static_cast<int>(std::ceil(block.box.width));
    int h = static_cast<int>(std::ceil(block.box.height));
    if (block.lines.empty() || w <= 0 || h <= 0) return nullptr;
    if (w > kMaxSurfaceSide || h > kMaxSurfaceSide) {
        log("FontCache: text box %dx%d is too large to draw", w, h);
        return nullptr;
    }
    TTF_Font* font = getFont(style.fontFile, style.pointSize);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, 0);

    int outline = std::max(0, style.outlineSize);
    int inner = w - 2 * outline;
    int top = outline;
    // Negative when the text is taller than a fixed box: without an outline, 58 of text in 40
    // gives -18, so centred text starts 9 above the box and blendOver() cuts off both ends.
    int spare = h - 2 * outline - block.textHeight;
    if (style.vAlign == TextVAlignment::CENTER) top += spare / 2;
    if (style.vAlign == TextVAlignment::BOTTOM) top += spare;

    for (size_t i = 0; i < block.lines.size(); ++i) {
        if (block.lines[i].empty()) continue;
        int x = outline;
        if (style.hAlign == TextHAlignment::CENTER) x += (inner - block.widths[i]) / 2;
        if (style.hAlign == TextHAlignment::RIGHT) x += inner - block.widths[i];
        int y = top + static_cast<int>(i) * block.lineSkip;
        if (outline > 0) {
            // Outlined glyphs come out larger by the outline on each side, so they are shifted
            // back by it to sit behind the fill drawn next. The reset to 0 serves that fill and
            // later measuring.
            TTF_SetFontOutline(font, outline);
            drawLine(font, block.lines[i], style.outlineColor, surface, x - outline, y - outline);
            TTF_SetFontOutline(font, 0);
        }
        drawLine(font, block.lines[i], style.color, surface, x, y);
    }
    return surface;
}

}  // namespace engine
