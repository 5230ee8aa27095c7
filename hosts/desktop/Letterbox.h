#pragma once
// Where the game's visible size sits in a window that may have been resized since launch: scaled to
// fit, centred between black bars, so the game's units never change. Also the way back from a
// window point to a game point.

#include "engine/base/Geometry.h"

struct SDL_Renderer;

namespace desktop {

class Letterbox {
public:
    // `view` in game units, `output` the renderer's size in pixels, `window` the window's size in
    // the points that mouse and finger events use (they differ on high-density screens).
    static Letterbox fit(engine::Size view, engine::Size output, engine::Size window);

    // A window point (y down, from the top left) in game units (y up, from the bottom left).
    engine::Vec2 toView(engine::Vec2 windowPoint) const;
    // Sets the renderer's scale and viewport so that drawing in game units lands in the box.
    void apply(SDL_Renderer* renderer) const;

    float scale() const { return scale_; }
    bool isDrawable() const { return scale_ > 0; }

private:
    engine::Size view_{};
    float scale_ = 0;  // pixels per game unit; 0 when there is nothing to draw into
    // The bars' widths in game units, whole: the renderer's viewport takes whole numbers.
    int barX_ = 0;
    int barY_ = 0;
    float pixelsPerPointX_ = 1;
    float pixelsPerPointY_ = 1;
};

}  // namespace desktop
