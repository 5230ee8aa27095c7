/*
 * Turns SDL mouse and finger events into the engine's touch calls. handle() picks out the event,
 * maps its point through the Letterbox, and gives it with that touch's Active record to began(),
 * moved() or ended(), which store the point and dispatch it. Mouse and fingers draw their ids from
 * one counter, so they never share one. cancelAll() closes whatever is still held, in one call.
 */
#include "hosts/desktop/TouchInput.h"

#include <utility>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "hosts/desktop/Letterbox.h"

namespace desktop {

namespace {

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

// SDL gives finger positions as fractions of the window: 0.5 in a window 1024 wide becomes 512,
// the same scale as the mouse positions.
engine::Vec2 fingerPoint(const SDL_TouchFingerEvent& finger, engine::Size window) {
    return {finger.x * window.width, finger.y * window.height};
}

}  // namespace

bool TouchInput::handle(const SDL_Event& event, const Letterbox& box, engine::Size window) {
    switch (event.type) {
        // SDL also turns fingers into mouse events: those are already touches of their own.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return true;
            if (mouseHeld_) ended(mouse_, mouse_.last);  // its release was lost (focus went elsewhere)
            mouseHeld_ = true;
            began(mouse_,
                  box.toView({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) return true;
            moved(mouse_,
                  box.toView({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseHeld_)
                return true;
            // Cleared before the dispatch, so a cancelAll() made by the game while it handles this
            // release does not cancel the same touch again.
            mouseHeld_ = false;
            ended(mouse_,
                  box.toView({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
            return true;
        case SDL_FINGERDOWN: {
            // A new finger gets a fresh record with id 0. Ids given by began() start at 1, so any
            // other value means this finger's release never arrived, and the old touch is ended at
            // its last point first.
            Active& touch = fingers_[event.tfinger.fingerId];
            if (touch.id != 0) ended(touch, touch.last);
            began(touch, box.toView(fingerPoint(event.tfinger, window)));
            return true;
        }
        case SDL_FINGERMOTION:
            // A finger with no record, such as one still down after cancelAll(), is ignored until
            // it is pressed again.
            if (auto it = fingers_.find(event.tfinger.fingerId); it != fingers_.end())
                moved(it->second, box.toView(fingerPoint(event.tfinger, window)));
            return true;
        case SDL_FINGERUP:
            if (auto it = fingers_.find(event.tfinger.fingerId); it != fingers_.end()) {
                ended(it->second, box.toView(fingerPoint(event.tfinger, window)));
                fingers_.erase(it);
            }
            return true;
        default:
            return false;
    }
}

void TouchInput::cancelAll() {
    // The touches are copied out and the state cleared before the dispatch, so a handler that
    // calls back into this class finds nothing left to cancel.
    std::vector<std::pair<int, engine::Vec2>> touches;
    if (mouseHeld_) touches.emplace_back(mouse_.id, mouse_.last);
    for (const auto& [finger, touch] : fingers_)
        touches.emplace_back(touch.id, touch.last);
    mouseHeld_ = false;
    fingers_.clear();
    if (!touches.empty()) dispatcher()->touchesCancelled(touches);
}

void TouchInput::began(Active& touch, engine::Vec2 point) {
    touch.id = ++nextId_;
    touch.last = point;
    dispatcher()->touchesBegan({{touch.id, point}});
}

void TouchInput::moved(Active& touch, engine::Vec2 point) {
    touch.last = point;
    dispatcher()->touchesMoved({{touch.id, point}});
}

void TouchInput::ended(Active& touch, engine::Vec2 point) {
    touch.last = point;
    dispatcher()->touchesEnded({{touch.id, point}});
}

}  // namespace desktop
