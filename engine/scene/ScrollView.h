#pragma once
// A view of a fixed size over a larger container node: a finger drags the container along the allowed
// direction, it bounces back inside its limits on release, and nothing of it is drawn outside the view.

#include "engine/scene/Node.h"

namespace engine {

class Event;
class Touch;

class ScrollView : public Node {
public:
    enum class Direction { Horizontal, Vertical, Both };
    // A finger that moves farther than this (in screen points, along the allowed direction) drags.
    static constexpr float kDragThreshold = 10;
    static constexpr float kBounceSeconds = 0.2f;

    // The view's bottom left is its position. A null container gives an empty one of no size.
    static ScrollView* create(Size viewSize, Node* container = nullptr);
    using Node::init;
    bool init(Size viewSize, Node* container);

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    // The container's origin stands at the content offset, in the view's space; it is null only when
    // the game removed it from the view. A new container (null: an empty one) shows its top left; a
    // node that already has a parent is refused with a log line.
    Node* getContainer() const { return container_; }
    void setContainer(Node* container);
    // Sizes the container (the scrolled content) and shows its top left. The view keeps its own size:
    // getContentSize() of the view is the view size.
    void setContentSize(const Size& size) override;

    // Animated: an eased move of kBounceSeconds. Clamped into the limits when the view does not bounce.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    // The limits of the offset. Content shorter than the view stays at its top, narrower at its left.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    // Moves to `percent` (clamped to 0-100) of the vertical range, 0 showing the top of the content and
    // 100 its bottom, over `seconds`; attenuated, the motion slows towards its end. A touch stops it.
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    // On (the default), a thin bar at the view's right edge shows where the view is in taller content.
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBar_; }

    // Bounceable (the default): a drag may pull the content past its limits, and it eases back on
    // release. Otherwise the content stops at its limits.
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    // The view hears a touch inside it before the nodes in it hear it, and never swallows it: a tap
    // still reaches them and what lies below. Once the touch drags, its later moves and its release
    // stop at the view; a button in the view sees isDragging() on the move that made the drag and lets
    // the touch go.
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // True from the move that made the touch a drag until its release.
    bool isDragging() const { return dragging_; }

    // False when a scroll view around `node` hides `worldPoint` (the point lies outside that view).
    static bool isShownAt(const Node* node, const Vec2& worldPoint);

    // Children added to the view go into its container.
    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void visit(Renderer& renderer, const AffineTransform& parent, uint8_t parentOpacity,
               Color3B parentColor) override;
    void onExit() override;
    const char* getClassName() const override { return "ScrollView"; }

private:
    void adopt(Node* container);
    bool viewContains(const Vec2& worldPoint) const;
    Vec2 clamped(Vec2 offset) const;
    Vec2 along(Vec2 v) const;  // v with what the direction does not allow removed
    float screenLength(Vec2 local) const;
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch, Event* event);
    void touchEnded(Touch* touch, Event* event);
    void release();
    void drawScrollBar(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) const;

    Node* container_ = nullptr;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    bool scrollBar_ = true;
    bool touchEnabled_ = true;
    bool tracking_ = false;
    bool dragging_ = false;
    int touchId_ = 0;
    Vec2 touchStart_;   // in the view's space
    Vec2 offsetStart_;  // the content offset when the touch began
};

}  // namespace engine
