/*
 * Tracks one touch: moveTo keeps the last location as the previous one for deltas.
 */
#include "engine/director/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, Vec2 location) {
    id_ = id;
    location_ = previous_ = start_ = location;
}

void Touch::moveTo(Vec2 location) {
    previous_ = location_;
    location_ = location;
}

}  // namespace engine
