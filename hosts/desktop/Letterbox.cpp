/*
 * Fits a fixed game view into a window of another size and maps window points back into it. The
 * drawing transform and the touch mapping share one scale and pair of bars, so a tap lands on what
 * is drawn there.
 */
#include "hosts/desktop/Letterbox.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace desktop {

Letterbox Letterbox::fit(engine::Size view, engine::Size output, engine::Size window) {
    Letterbox box;
    box.view_ = view;
    // An empty size leaves scale_ at 0, so toView returns the origin and apply does nothing.
    if (view.width <= 0 || view.height <= 0 || output.width <= 0 || output.height <= 0) return box;
    box.scale_ = std::min(output.width / view.width, output.height / view.height);
    // A 1024x768 view in 1920x1080 pixels gets scale 1.40625 and barX_ 170, cut from 170.67; barY_
    // is 0.
    box.barX_ = static_cast<int>((output.width / box.scale_ - view.width) / 2);
    box.barY_ = static_cast<int>((output.height / box.scale_ - view.height) / 2);
    if (window.width > 0 && window.height > 0) {
        box.pixelsPerPointX_ = output.width / window.width;
        box.pixelsPerPointY_ = output.height / window.height;
    }
    return box;
}

engine::Vec2 Letterbox::toView(engine::Vec2 windowPoint) const {
    if (!isDrawable()) return {};
    float x = windowPoint.x * pixelsPerPointX_ / scale_ - barX_;
    float y = windowPoint.y * pixelsPerPointY_ / scale_ - barY_;
    return {x, view_.height - y};
}

void Letterbox::apply(SDL_Renderer* renderer) const {
    if (!isDrawable()) return;
    // The viewport is in scaled units: it starts at the bar's edge, in pixels barX_ * scale_.
    SDL_RenderSetScale(renderer, scale_, scale_);
    SDL_Rect viewport{barX_, barY_, static_cast<int>(std::ceil(view_.width)),
                      static_cast<int>(std::ceil(view_.height))};
    SDL_RenderSetViewport(renderer, &viewport);
}

}  // namespace desktop
