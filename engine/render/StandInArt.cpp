#include "engine/render/StandInArt.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {
// The only size the colour emoji font has: its glyphs are bitmaps scaled down into each box.
constexpr int kEmojiPoints = 109;
constexpr int kLargestCaption = 22;
constexpr Color4B kInk{30, 24, 20, 255};

uint8_t clampByte(float v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// t > 0 towards white, t < 0 towards black.
Color4B shade(Color4B c, float t) {
    auto one = [t](uint8_t v) { return t >= 0 ? clampByte(v + (255 - v) * t) : clampByte(v * (1 + t)); };
    return {one(c.r), one(c.g), one(c.b), c.a};
}

// Numbered variants of one family: each number its own shade.
Color4B variantFill(Color4B fill, const std::vector<int>& numbers) {
    static constexpr float kShades[] = {0, -0.3f, 0.32f, -0.5f, 0.55f};
    if (numbers.empty()) return fill;
    int n = std::max(1, numbers.back());
    return shade(fill, kShades[(n - 1) % 5]);
}

void blendPixel(SDL_Surface* s, int x, int y, Color4B c, float coverage) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h || coverage <= 0) return;
    uint8_t* d = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    int sa = coverage >= 1 ? c.a : static_cast<int>(c.a * coverage + 0.5f);
    if (sa == 0) return;
    int da = d[3];
    if (sa == 255 || da == 0) {
        d[0] = c.r, d[1] = c.g, d[2] = c.b, d[3] = static_cast<uint8_t>(sa);
        return;
    }
    int outA = sa + da * (255 - sa) / 255;
    const uint8_t src[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i)
        d[i] = static_cast<uint8_t>((src[i] * sa + d[i] * da * (255 - sa) / 255) / outA);
    d[3] = static_cast<uint8_t>(outA);
}

// `replace`: the span takes the colour as it is, see-through or not, instead of blending over.
void fillSpan(SDL_Surface* s, int x0, int x1, int y, Color4B c, bool replace = false) {
    if (y < 0 || y >= s->h) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, s->w);
    if (x0 >= x1) return;
    if (c.a == 255 || replace) {
        SDL_Rect r{x0, y, x1 - x0, 1};
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        return;
    }
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = x0; x < x1; ++x) {
        uint8_t* d = row + x * 4;
        if (d[3] == 0) {
            d[0] = c.r, d[1] = c.g, d[2] = c.b, d[3] = c.a;
        } else {
            blendPixel(s, x, y, c, 1);
        }
    }
}

// A rounded rectangle with smoothed corners; the rows between the corners are filled as spans.
void fillRounded(SDL_Surface* s, int x, int y, int w, int h, int radius, Color4B c, bool replace = false) {
    if (w <= 0 || h <= 0) return;
    radius = std::clamp(radius, 0, std::min(w, h) / 2);
    for (int j = 0; j < h; ++j) {
        bool corner = j < radius || j >= h - radius;
        if (!corner) {
            fillSpan(s, x, x + w, y + j, c, replace);
            continue;
        }
        float py = j + 0.5f;
        float cy = j < radius ? radius : h - radius;
        fillSpan(s, x + radius, x + w - radius, y + j, c, replace);
        for (int i = 0; i < radius; ++i) {
            float px = i + 0.5f;
            float d = std::sqrt((px - radius) * (px - radius) + (py - cy) * (py - cy)) - radius;
            blendPixel(s, x + i, y + j, c, 0.5f - d);
            blendPixel(s, x + w - 1 - i, y + j, c, 0.5f - d);
        }
    }
}

void fillEllipse(SDL_Surface* s, float cx, float cy, float rx, float ry, Color4B c) {
    if (rx <= 0 || ry <= 0) return;
    float r = std::min(rx, ry);
    auto coverage = [&](int x, int y) {
        float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
        return 0.5f - (std::sqrt(dx * dx + dy * dy) - 1) * r;
    };
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y) {
        float dy = (y + 0.5f - cy) / ry;
        float inner = 1 - dy * dy;
        float half = inner > 0 ? rx * std::sqrt(inner) : 0;
        int x0 = static_cast<int>(std::floor(cx - half)) - 2, x1 = static_cast<int>(std::ceil(cx + half)) + 2;
        // Near the top and bottom every pixel of the row is an edge; elsewhere only its ends are.
        bool rim = std::fabs(y + 0.5f - cy) > ry - 2;
        int i0 = rim ? x1 : static_cast<int>(std::ceil(cx - half)) + 2;
        int i1 = rim ? x1 : static_cast<int>(std::floor(cx + half)) - 2;
        for (int x = x0; x < std::min(i0, x1); ++x)
            blendPixel(s, x, y, c, coverage(x, y));
        if (i0 < i1) fillSpan(s, i0, i1, y, c);
        for (int x = std::max(i1, i0); x <= x1; ++x)
            blendPixel(s, x, y, c, coverage(x, y));
    }
}

// A framed rounded shape: the frame colour, then the fill inset by the frame's width.
void framed(SDL_Surface* s, int x, int y, int w, int h, int radius, int frame, Color4B edge, Color4B fill) {
    fillRounded(s, x, y, w, h, radius, edge);
    // The fill replaces the frame under it: a see-through panel shows what is behind it, not its frame.
    fillRounded(s, x + frame, y + frame, w - 2 * frame, h - 2 * frame, radius - frame, fill, true);
}

// Area-averaged scaling of `src` into the box, with premultiplied colour so edges stay clean.
void blendScaled(SDL_Surface* src, SDL_Surface* dst, int bx, int by, int bw, int bh) {
    if (bw <= 0 || bh <= 0) return;
    for (int y = 0; y < bh; ++y) {
        int sy0 = y * src->h / bh, sy1 = std::max(sy0 + 1, (y + 1) * src->h / bh);
        for (int x = 0; x < bw; ++x) {
            int sx0 = x * src->w / bw, sx1 = std::max(sx0 + 1, (x + 1) * src->w / bw);
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = sy0; sy < sy1; ++sy) {
                const uint8_t* p = static_cast<uint8_t*>(src->pixels) + sy * src->pitch + sx0 * 4;
                for (int sx = sx0; sx < sx1; ++sx, p += 4) {
                    double pa = p[3];
                    r += p[0] * pa;
                    g += p[1] * pa;
                    b += p[2] * pa;
                    a += pa;
                }
            }
            if (a <= 0) continue;
            double n = (sy1 - sy0) * (sx1 - sx0);
            Color4B c{clampByte(static_cast<float>(r / a)), clampByte(static_cast<float>(g / a)),
                      clampByte(static_cast<float>(b / a)), 255};
            blendPixel(dst, bx + x, by + y, c, static_cast<float>(a / n / 255));
        }
    }
}

// One or two lines, broken only between words.
bool setWhole(const std::vector<std::string>& lines, const std::string& text) {
    if (lines.empty() || lines.size() > 2) return false;
    std::string joined = lines.size() == 1 ? lines[0] : lines[0] + " " + lines[1];
    std::string flat = text;
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    return joined == flat;
}

// Turns the pixels over in place, left for right or top for bottom.
void mirrorPixels(SDL_Surface* s, Mirror mirror) {
    auto* pixels = static_cast<uint8_t*>(s->pixels);
    if (mirror == Mirror::Horizontal) {
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(pixels + y * s->pitch);
            std::reverse(row, row + s->w);
        }
    } else if (mirror == Mirror::Vertical) {
        std::vector<uint8_t> line(static_cast<size_t>(s->w) * 4);
        for (int y = 0; y < s->h / 2; ++y) {
            uint8_t* a = pixels + y * s->pitch;
            uint8_t* b = pixels + (s->h - 1 - y) * s->pitch;
            std::copy(a, a + line.size(), line.data());
            std::copy(b, b + line.size(), a);
            std::copy(line.begin(), line.end(), b);
        }
    }
}

// Moods a customer's animations play, with the face shown for each.
struct Mood {
    const char* word;
    const char* face;
};
constexpr Mood kMoods[] = {{"happy", "😀"}, {"smile", "🙂"}, {"sad", "😟"}, {"angry", "😠"}};

const char* faceOf(const std::string& mood) {
    for (const Mood& m : kMoods)
        if (mood == m.word) return m.face;
    return "";
}

SDL_Surface* newSurface(Size size) {
    int w = static_cast<int>(std::lround(size.width)), h = static_cast<int>(std::lround(size.height));
    if (w <= 0 || h <= 0 || w > StandInTable::kMaxSide || h > StandInTable::kMaxSide) return nullptr;
    // SDL hands the pixels over cleared: every stand-in starts see-through.
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
}
}  // namespace

StandInArt::~StandInArt() {
    for (auto& [glyph, pixels] : glyphs_)
        if (pixels) SDL_FreeSurface(pixels);
    if (emoji_) TTF_CloseFont(emoji_);
}

TTF_Font* StandInArt::emojiFont() {
    if (emojiTried_) return emoji_;
    emojiTried_ = true;
    fonts_.getFont(GAME_FALLBACK_FONT, kSmallestCaption);  // starts SDL_ttf
    emoji_ = TTF_WasInit() ? TTF_OpenFont(GAME_EMOJI_FONT, kEmojiPoints) : nullptr;
    if (!emoji_) log("StandInArt: no colour emoji font %s, goods are drawn as captions", GAME_EMOJI_FONT);
    return emoji_;
}

SDL_Surface* StandInArt::glyphPixels(const std::string& glyph) {
    if (auto it = glyphs_.find(glyph); it != glyphs_.end()) return it->second;
    TTF_Font* font = emojiFont();
    SDL_Surface* rgba = nullptr;
    if (font) {
        if (SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, glyph.c_str(), SDL_Color{255, 255, 255, 255})) {
            rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(drawn);
        }
    }
    // A glyph the font lacks is not asked for again.
    glyphs_[glyph] = rgba;
    return rgba;
}

bool StandInArt::drawGlyph(SDL_Surface* target, const std::string& glyph, int x, int y, int w, int h) {
    if (glyph.empty()) return false;
    SDL_Surface* rgba = glyphPixels(glyph);
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) return false;
    float fit = std::min(static_cast<float>(w) / rgba->w, static_cast<float>(h) / rgba->h);
    int gw = std::max(1, static_cast<int>(rgba->w * fit)), gh = std::max(1, static_cast<int>(rgba->h * fit));
    blendScaled(rgba, target, x + (w - gw) / 2, y + (h - gh) / 2, gw, gh);
    return true;
}

void StandInArt::drawCaption(SDL_Surface* target, const std::string& text, int x, int y, int w, int h,
                             int largest, Color4B color, bool top) {
    if (text.empty() || w <= 0 || h <= 0) return;
    TextStyle style;
    style.fontFile = GAME_FALLBACK_FONT;
    style.hAlign = TextHAlignment::CENTER;
    style.vAlign = top ? TextVAlignment::TOP : TextVAlignment::CENTER;
    // Unhinted, glyphs load several times faster, and a launch sets a dozen captions.
    for (int size : {largest, kSmallestCaption})
        if (TTF_Font* font = fonts_.getFont(style.fontFile, size);
            font && TTF_GetFontHinting(font) != TTF_HINTING_NONE)
            TTF_SetFontHinting(font, TTF_HINTING_NONE);
    // The largest size when it sets the caption on one or two lines inside the box, else the
    // smallest, cut off at the box: two sizes only, as each size loads its glyphs again.
    int points = kSmallestCaption;
    if (largest > kSmallestCaption) {
        style.pointSize = largest;
        style.dimensions = Size(static_cast<float>(w - 2), 0);
        if (setWhole(fonts_.layoutLines(text, style), text) && fonts_.measure(text, style).height <= h - 2)
            points = largest;
    }
    style.pointSize = points;
    style.dimensions = Size(static_cast<float>(w - 2), static_cast<float>(h - 2));
    // A dark rim made of the text itself, moved a pixel each way: a font outline would drop the
    // font's glyph cache at every switch.
    style.color = Color4B(kInk.r, kInk.g, kInk.b, color.a);
    SDL_Surface* rim = fonts_.render(text, style);
    style.color = color;
    SDL_Surface* face = fonts_.render(text, style);
    // Set in a box of its own, which a mirrored picture gets turned over, so that it reads right
    // where the picture's mirror puts it.
    SDL_Surface* box = newSurface(Size(static_cast<float>(w), static_cast<float>(h)));
    if (box) {
        if (rim)
            for (auto [dx, dy] : {std::pair{0, 1}, {2, 1}, {1, 0}, {1, 2}})
                blendOver(rim, box, dx, dy, 255);
        if (face) blendOver(face, box, 1, 1, 255);
        mirrorPixels(box, mirror_);
        blendOver(box, target, x, y, 255);
        SDL_FreeSurface(box);
    }
    if (rim) SDL_FreeSurface(rim);
    if (face) SDL_FreeSurface(face);
}

void StandInArt::drawBody(SDL_Surface* s, Color4B fill, const std::string& face) {
    int w = s->w, h = s->h;
    float headR = std::min(w * 0.22f, h * 0.16f);
    float headY = headR + 2;
    int bodyTop = static_cast<int>(headY + headR * 0.8f);
    int bodyW = static_cast<int>(w * 0.62f);
    int bodyH = h - bodyTop;
    framed(s, (w - bodyW) / 2, bodyTop, bodyW, bodyH, std::min(bodyW, bodyH) / 3, 3, shade(fill, -0.55f),
           fill);
    fillEllipse(s, w / 2.0f, headY, headR, headR, shade(fill, -0.55f));
    fillEllipse(s, w / 2.0f, headY, headR - 3, headR - 3, shade(fill, 0.45f));
    // A mood shows as the face itself.
    int faceSide = static_cast<int>(headR * 1.6f);
    if (!face.empty())
        drawGlyph(s, face, static_cast<int>(w / 2.0f - faceSide / 2.0f),
                  static_cast<int>(headY - faceSide / 2.0f), faceSide, faceSide);
}

void StandInArt::drawHint(SDL_Surface* s, const StandInLook& look, float scale) {
    // The point in the surface's pixels (y down).
    const float px = look.marks[0].at.x * scale, py = (look.size.height - look.marks[0].at.y) * scale;
    const float ring = 62 * scale;
    // A ring, clear inside: the station it marks stays readable.
    const float band = 6 * scale;
    for (int y = static_cast<int>(py - ring - band) - 1; y <= static_cast<int>(py + ring + band) + 1; ++y)
        for (int x = static_cast<int>(px - ring - band) - 1; x <= static_cast<int>(px + ring + band) + 1;
             ++x) {
            const float d = std::hypot(x + 0.5f - px, y + 0.5f - py) - ring;
            blendPixel(s, x, y, Color4B(255, 220, 30, 240), std::min(0.5f + d, 0.5f + band - d));
        }
    // Below the point the hand points up at it; near the bottom edge it points down from above.
    // Hand and caption keep inside the picture: an item by the screen's edge still gets both whole.
    const auto inside = [&](float centre, int side) {
        return std::clamp(static_cast<int>(centre - side / 2.0f), 0, std::max(0, s->w - side));
    };
    const int hand = static_cast<int>(96 * scale);
    const bool fromAbove = look.marks[0].at.y < 150;
    const int hx = inside(px, hand);
    const int hy = fromAbove ? static_cast<int>(py - ring - hand) : static_cast<int>(py + ring * 0.35f);
    drawGlyph(s, fromAbove ? "👇" : "👆", hx, hy, hand, hand);
    const int cw = static_cast<int>(280 * scale), ch = static_cast<int>(40 * scale);
    const int cy = fromAbove ? hy - ch : hy + hand;
    drawCaption(s, look.caption, inside(px, cw), cy, cw, ch, kSmallestCaption, Color4B(255, 240, 120, 255));
}

void StandInArt::drawMarks(SDL_Surface* s, const StandInLook& look, float scale) {
    // A hint's first mark is its hand's point, drawn with the hand.
    for (size_t i = look.kind == StandInKind::Hint ? 1 : 0; i < look.marks.size(); ++i) {
        const StandInLook::Mark& mark = look.marks[i];
        const int x = static_cast<int>(mark.at.x * scale),
                  y = static_cast<int>((look.size.height - mark.at.y) * scale);
        // Words are plain ASCII; anything else is a colour glyph.
        const bool glyph = static_cast<unsigned char>(mark.text[0]) >= 0x80;
        if (glyph) {
            const int side = static_cast<int>(48 * scale);
            drawGlyph(s, mark.text, x - side / 2, y - side / 2, side, side);
        } else {
            const int w = static_cast<int>(220 * scale), h = static_cast<int>(34 * scale);
            drawCaption(s, mark.text, x - w / 2, y - h / 2, w, h, kLargestCaption,
                        Color4B(255, 240, 120, 255));
        }
    }
}

std::string StandInArt::moodOf(const std::string& animation) {
    for (const Mood& m : kMoods)
        if (animation.size() >= std::strlen(m.word) &&
            animation.compare(animation.size() - std::strlen(m.word), std::string::npos, m.word) == 0)
            return m.word;
    return {};
}

SDL_Surface* StandInArt::draw(const StandInLook& look, Mirror mirror) {
    mirror_ = mirror;
    if (look.kind == StandInKind::Dim || look.kind == StandInKind::Background) {
        if (look.size.width < 1 || look.size.height < 1 || look.size.width > StandInTable::kMaxSide ||
            look.size.height > StandInTable::kMaxSide)
            return nullptr;
        // One column: a dim is one colour, a background a wall over a floor in its lower third.
        const Color4B fill = variantFill(look.fill, look.numbers);
        bool floor = look.kind == StandInKind::Background;
        SDL_Surface* s = newSurface(Size(1, floor ? 3 : 1));
        if (!s) return nullptr;
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, fill.r, fill.g, fill.b, fill.a));
        if (floor) {
            Color4B below = shade(fill, -0.18f);
            SDL_Rect lower{0, 2, 1, 1};
            SDL_FillRect(s, &lower, SDL_MapRGBA(s->format, below.r, below.g, below.b, below.a));
        }
        return s;
    }
    // A glow without glyph or text is soft anyway: half its pixels in each direction.
    bool glow = look.kind == StandInKind::Marker && look.glyph.empty() && look.caption.empty() &&
                std::max(look.size.width, look.size.height) > 200;
    // A hint covers the screen but marks one spot: half its pixels, like a glow.
    bool half = glow || look.kind == StandInKind::Hint;
    SDL_Surface* s = newSurface(half ? look.size * 0.5f : look.size);
    if (!s) return nullptr;
    const int w = s->w, h = s->h;
    const Color4B fill = variantFill(look.fill, look.numbers);
    const Color4B dark = shade(fill, -0.5f);
    const int side = std::min(w, h);
    bool glyphDrawn = false;
    switch (look.kind) {
        case StandInKind::Dim:
        case StandInKind::Background:
            break;
        case StandInKind::Panel: {
            int frame = std::clamp(side / 40, 3, 6);
            framed(s, 0, 0, w, h, std::min(28, side / 5), frame, dark, fill);
            int band = std::min(52, h / 5);
            fillRounded(s, frame * 3, frame * 2, w - frame * 6, band, band / 2, shade(fill, 0.25f));
            // The game writes its own title on the band: the panel's name goes small into a corner.
            int strip = std::min(24, h / 6);
            drawCaption(s, look.caption, frame * 3, h - frame - strip, std::min(w / 3, 240), strip,
                        kSmallestCaption, Color4B(255, 255, 255, 150));
            break;
        }
        case StandInKind::Button: {
            framed(s, 0, 0, w, h, std::min(24, side * 2 / 5), std::clamp(side / 20, 2, 4), dark, fill);
            // The lit upper half tells a button from a board at a glance.
            int inset = std::clamp(side / 10, 3, 8);
            fillRounded(s, inset, inset, w - 2 * inset, (h - 2 * inset) / 2, std::min(16, side / 4),
                        shade(fill, 0.28f));
            int m = std::clamp(side / 12, 2, 8);
            int textX = m;
            if (!look.glyph.empty() && (look.caption.empty() || w * 5 >= h * 9)) {
                // A wide button shows its glyph at the left of its caption.
                int box = look.caption.empty() ? w - 2 * m : h - 2 * m;
                glyphDrawn = drawGlyph(s, look.glyph, m, m, box, h - 2 * m);
                if (glyphDrawn) textX = m + box;
            }
            if (!glyphDrawn || !look.caption.empty())
                drawCaption(s, look.caption, textX, m, w - m - textX, h - 2 * m, kLargestCaption,
                            Color4B::WHITE);
            break;
        }
        case StandInKind::Board: {
            framed(s, 0, 0, w, h, std::min(14, side / 3), std::clamp(side / 30, 2, 4), shade(fill, 0.45f),
                   fill);
            int m = std::clamp(side / 12, 2, 8);
            bool tall = h >= 90;
            drawCaption(s, look.caption, m, m, w - 2 * m, tall ? std::min(40, h / 3) : h - 2 * m,
                        kLargestCaption, Color4B(255, 255, 255, 235), tall);
            break;
        }
        case StandInKind::Icon:
        case StandInKind::Marker: {
            if (look.kind == StandInKind::Icon)
                framed(s, 0, 0, w, h, side / 4, std::clamp(side / 24, 1, 3), dark, fill);
            else if (fill.a > 0)
                fillEllipse(s, w / 2.0f, h / 2.0f, w / 2.0f, h / 2.0f, fill);
            int m = std::max(1, side / 10);
            // The row's own caption goes under the glyph: an upgrade's name and level, an order's
            // toppings, a box's goods.
            const bool under = look.titled && !look.glyph.empty() && h >= 44;
            const int strip = under ? std::clamp(h / 4, kSmallestCaption + 2, 28) : 0;
            glyphDrawn = drawGlyph(s, look.glyph, m, m, w - 2 * m, h - 2 * m - strip);
            if (!glyphDrawn)
                drawCaption(s, look.caption, 2, 2, w - 4, h - 4, kLargestCaption, Color4B::WHITE);
            else if (under)
                drawCaption(s, look.caption, 1, h - strip - 1, w - 2, strip, kLargestCaption, Color4B::WHITE);
            break;
        }
        case StandInKind::Bar:
            framed(s, 0, 0, w, h, h / 2, std::clamp(h / 10, 1, 3), dark, fill);
            drawCaption(s, look.caption, h / 2, 0, w - h, h, kLargestCaption, Color4B::WHITE);
            break;
        case StandInKind::Character: {
            // The caption (a customer's mood) above the head, where the counters do not hide it.
            const std::string mood = moodOf(look.caption);
            int strip = std::min(24, h / 5);
            SDL_Surface* body = newSurface(Size(static_cast<float>(w), static_cast<float>(h - strip)));
            if (body) {
                drawBody(body, fill, faceOf(mood));
                blendOver(body, s, 0, strip, 255);
                SDL_FreeSurface(body);
            }
            drawCaption(s, mood.empty() ? look.caption : mood, 0, 0, w, strip, kSmallestCaption,
                        Color4B::WHITE);
            break;
        }
        case StandInKind::Hint:
            drawHint(s, look, static_cast<float>(w) / look.size.width);
            break;
    }
    drawMarks(s, look, static_cast<float>(w) / look.size.width);
    return s;
}

SDL_Surface* StandInArt::drawFigure(const StandInLook& look, Size size, const std::string& animation,
                                    Mirror mirror) {
    StandInLook figure = look;
    figure.size = size;
    figure.kind = StandInKind::Character;
    // A row without a caption is a layer of another figure (a chef drawn behind the table): no name.
    figure.caption = look.caption.empty() ? std::string() : animation;
    return draw(figure, mirror);
}

}  // namespace engine
