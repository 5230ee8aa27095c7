#pragma once
// One finger (or the mouse button) on the screen, in node units, y up.

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    Touch() = default;
    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    void setTouchInfo(int id, Vec2 location);
    void moveTo(Vec2 location);

private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

// What a listener is told besides the touches or key; stopPropagation keeps it from later listeners.
class Event {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    class Node* getCurrentTarget() const {
        return currentTarget_;
    }
    void setCurrentTarget(class Node* node) { currentTarget_ = node; }

private:
    bool stopped_ = false;
    class Node* currentTarget_ = nullptr;
};

}  // namespace engine
