#pragma once
// Turns a person's pointing into the engine's touches, in game units: the left mouse button is one
// touch (began, moved while held, ended) and every finger on a touch screen is one touch of its own.

#include <SDL2/SDL_events.h>

#include <map>

#include "engine/base/Geometry.h"

namespace desktop {

class Letterbox;

class TouchInput {
public:
    // Hands a mouse or finger event to the Director's EventDispatcher; true when the event was one.
    // `window` is the window's size in points (finger events come normalised to it).
    bool handle(const SDL_Event& event, const Letterbox& box, engine::Size window);
    // Ends every touch in progress as cancelled: the game is going away from the person's hand.
    void cancelAll();

private:
    struct Active {
        int id = 0;
        engine::Vec2 last{};
    };

    void began(Active& touch, engine::Vec2 point);
    void moved(Active& touch, engine::Vec2 point);
    void ended(Active& touch, engine::Vec2 point);

    bool mouseHeld_ = false;
    Active mouse_{};
    std::map<SDL_FingerID, Active> fingers_;
    int nextId_ = 0;
};

}  // namespace desktop
