#pragma once
// Draws the stand-in of an absent picture into pixels once, when the texture cache first meets it: a
// shape and colour by kind, a colour emoji for goods and tokens, a readable caption, and for skeletons
// a figure with the animation it plays (a customer's mood above its head).

#include <string>
#include <unordered_map>

#include "engine/render/FontCache.h"
#include "engine/render/StandInTable.h"
#include "engine/render/Texture.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class StandInArt {
public:
    // Captions are set no smaller than this (design pixels of the font's size), but for a word that
    // would break at it: that one takes the tight size.
    static constexpr int kSmallestCaption = 16;
    static constexpr int kTightCaption = 12;

    StandInArt() = default;
    ~StandInArt();
    StandInArt(const StandInArt&) = delete;
    StandInArt& operator=(const StandInArt&) = delete;

    // A new RGBA32 surface of the look's size (the caller frees it); null when it cannot be made. A
    // flat look without text (a dim, a background, a large glow) gets fewer pixels, to be stretched:
    // a launch does not wait for megabytes of one colour.
    // `mirror`: the picture is shown mirrored that way, so its captions are drawn turned to read right.
    SDL_Surface* draw(const StandInLook& look, Mirror mirror = Mirror::None);
    // A skeleton's figure of `size`: head and body in the look's colour and, above the head, the
    // mood of the animation now playing (or its name).
    SDL_Surface* drawFigure(const StandInLook& look, Size size, const std::string& animation,
                            Mirror mirror = Mirror::None);
    // The mood an animation's name plays ("happy", "smile", "sad", "angry"), or empty.
    static std::string moodOf(const std::string& animation);

private:
    // False when no colour glyph could be drawn (no emoji font, or the font lacks it).
    bool drawGlyph(SDL_Surface* target, const std::string& glyph, int x, int y, int w, int h);
    void drawCaption(SDL_Surface* target, const std::string& text, int x, int y, int w, int h, int largest,
                     Color4B color, bool top = false);
    void drawBody(SDL_Surface* target, Color4B fill, const std::string& face);
    // A full-screen tutorial hint: a light veil, a ring round the point it names and a hand at it.
    void drawHint(SDL_Surface* target, const StandInLook& look, float scale);
    // The look's marks; `scale` is the surface's pixels a design pixel.
    void drawMarks(SDL_Surface* target, const StandInLook& look, float scale);
    TTF_Font* emojiFont();
    // The glyph as the font draws it (RGBA32), decoded once for every stand-in that shows it.
    SDL_Surface* glyphPixels(const std::string& glyph);

    FontCache fonts_;
    Mirror mirror_ = Mirror::None;  // of the picture being drawn
    TTF_Font* emoji_ = nullptr;
    bool emojiTried_ = false;
    std::unordered_map<std::string, SDL_Surface*> glyphs_;
};

}  // namespace engine
