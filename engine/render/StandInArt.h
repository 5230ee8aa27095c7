#pragma once
// Draws the stand-in of an absent picture into pixels once, when the texture cache first meets it: a
// shape and colour by kind, a colour emoji for goods and tokens, a readable caption, a number badge
// for numbered variants, and for skeletons a figure with the animation it plays.

#include <string>

#include "engine/render/FontCache.h"
#include "engine/render/StandInTable.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class StandInArt {
public:
    // Captions are never set smaller than this (design pixels of the font's size).
    static constexpr int kSmallestCaption = 16;

    StandInArt() = default;
    ~StandInArt();
    StandInArt(const StandInArt&) = delete;
    StandInArt& operator=(const StandInArt&) = delete;

    // A new RGBA32 surface of the look's size (the caller frees it); null when it cannot be made. A
    // flat look without text (a dim, a background, a large glow) gets fewer pixels, to be stretched:
    // a launch does not wait for megabytes of one colour.
    SDL_Surface* draw(const StandInLook& look);
    // A skeleton's figure of `size`: head and body in the look's colour, its number, and the name of
    // the animation now playing under it.
    SDL_Surface* drawFigure(const StandInLook& look, Size size, const std::string& animation);

private:
    // False when no colour glyph could be drawn (no emoji font, or the font lacks it).
    bool drawGlyph(SDL_Surface* target, const std::string& glyph, int x, int y, int w, int h);
    void drawCaption(SDL_Surface* target, const std::string& text, int x, int y, int w, int h, int largest,
                     Color4B color, bool top = false);
    void drawBadge(SDL_Surface* target, int number);
    void drawBody(SDL_Surface* target, const StandInLook& look, Color4B fill);
    TTF_Font* emojiFont();

    FontCache fonts_;
    TTF_Font* emoji_ = nullptr;
    bool emojiTried_ = false;
};

}  // namespace engine
