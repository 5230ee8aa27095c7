#include "engine/scene/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Below zero, the container is drawn before the view itself: the view is then above everything in it
// for the dispatcher and hears a touch first.
constexpr int kContainerZ = -1;
constexpr int kScrollActionTag = 0x5343524c;
// The timed scroll's slowing towards its end.
constexpr float kAttenuationRate = 2;
constexpr float kScrollBarWidth = 4;

bool isFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    return createAutoreleased<ScrollView>(viewSize, container);
}

bool ScrollView::init(Size viewSize, Node* container) {
    // A size that is negative or not a number is an empty view.
    Node::setContentSize(Size(std::max(0.0f, viewSize.width), std::max(0.0f, viewSize.height)));
    if (container && container->getParent()) {
        log("ScrollView: the container is already in a tree, the view starts empty");
        container = nullptr;
    }
    adopt(container ? container : Node::create());

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { touchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { touchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event*) {
        if (!tracking_ || t->getID() != touchId_) return;
        tracking_ = dragging_ = false;
        release();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void ScrollView::adopt(Node* container) {
    if (container_) {
        Node* old = container_;
        container_ = nullptr;
        Node::removeChild(old, true);
    }
    container_ = container;
    container->setAnchorPoint(Vec2::ZERO);
    Node::addChild(container, kContainerZ, container->getTag());
    setContentOffset(Vec2(maxContainerOffset().x, minContainerOffset().y));
}

void ScrollView::setContainer(Node* container) {
    if (container && container == container_) return;
    if (container && container->getParent()) {
        log("ScrollView: the container is already in a tree, the view keeps its own");
        return;
    }
    adopt(container ? container : Node::create());
}

void ScrollView::setContentSize(const Size& size) {
    if (!container_) return;
    container_->setContentSize(size);
    setContentOffset(Vec2(maxContainerOffset().x, minContainerOffset().y));
}

Vec2 ScrollView::getContentOffset() const {
    return container_ ? container_->getPosition() : Vec2::ZERO;
}

Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return Vec2::ZERO;
    const Size& view = getContentSize();
    const Size& content = container_->getContentSize();
    return {std::min(0.0f, view.width - content.width * container_->getScaleX()),
            view.height - content.height * container_->getScaleY()};
}

Vec2 ScrollView::maxContainerOffset() const {
    if (!container_) return Vec2::ZERO;
    return {0, std::max(0.0f, minContainerOffset().y)};
}

Vec2 ScrollView::clamped(Vec2 offset) const {
    Vec2 low = minContainerOffset(), high = maxContainerOffset();
    return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (!container_) return;
    if (!isFinite(offset)) {
        log("ScrollView: content offset (%g, %g) refused", offset.x, offset.y);
        return;
    }
    if (!bounceable_) offset = clamped(offset);
    container_->stopActionByTag(kScrollActionTag);
    if (!animated) {
        container_->setPosition(offset);
        return;
    }
    ActionInterval* move = EaseSineOut::create(MoveTo::create(kBounceSeconds, offset));
    move->setTag(kScrollActionTag);
    container_->runAction(move);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    if (!container_ || !std::isfinite(percent) || !std::isfinite(seconds)) return;
    const float top = minContainerOffset().y;
    const float bottom = maxContainerOffset().y;
    const Vec2 target(getContentOffset().x, top + (bottom - top) * std::clamp(percent, 0.0f, 100.0f) / 100);
    container_->stopActionByTag(kScrollActionTag);
    if (seconds <= 0) {
        container_->setPosition(target);
        return;
    }
    ActionInterval* move = MoveTo::create(seconds, target);
    if (attenuated) move = EaseOut::create(move, kAttenuationRate);
    move->setTag(kScrollActionTag);
    container_->runAction(move);
}

Vec2 ScrollView::along(Vec2 v) const {
    return {direction_ == Direction::Vertical ? 0 : v.x, direction_ == Direction::Horizontal ? 0 : v.y};
}

float ScrollView::screenLength(Vec2 local) const {
    AffineTransform t = getNodeToWorldTransform();
    return Vec2(t.a * local.x + t.c * local.y, t.b * local.x + t.d * local.y).length();
}

bool ScrollView::viewContains(const Vec2& worldPoint) const {
    const Size& view = getContentSize();
    return Rect(0, 0, view.width, view.height).containsPoint(convertToNodeSpace(worldPoint));
}

bool ScrollView::isShownAt(const Node* node, const Vec2& worldPoint) {
    for (const Node* n = node ? node->getParent() : nullptr; n; n = n->getParent())
        if (auto* view = dynamic_cast<const ScrollView*>(n); view && !view->viewContains(worldPoint))
            return false;
    return true;
}

bool ScrollView::touchBegan(Touch* touch) {
    if (!touchEnabled_ || tracking_ || !container_ || !isVisibleInTree()) return false;
    if (!viewContains(touch->getLocation()) || !isShownAt(this, touch->getLocation())) return false;
    tracking_ = true;
    dragging_ = false;
    touchId_ = touch->getID();
    touchStart_ = convertToNodeSpace(touch->getLocation());
    // A finger on moving content catches it where it is.
    container_->stopActionByTag(kScrollActionTag);
    offsetStart_ = getContentOffset();
    return true;
}

void ScrollView::touchMoved(Touch* touch, Event* event) {
    if (!tracking_ || touch->getID() != touchId_ || !container_) return;
    Vec2 moved = along(convertToNodeSpace(touch->getLocation()) - touchStart_);
    if (dragging_) {
        event->stopPropagation();
    } else {
        if (screenLength(moved) <= kDragThreshold) return;
        // This move still reaches the nodes below, so a button can see the drag and let the touch go.
        dragging_ = true;
    }
    Vec2 offset = offsetStart_ + moved;
    container_->setPosition(bounceable_ ? offset : clamped(offset));
}

void ScrollView::touchEnded(Touch* touch, Event* event) {
    if (!tracking_ || touch->getID() != touchId_) return;
    if (dragging_) event->stopPropagation();
    tracking_ = dragging_ = false;
    release();
}

void ScrollView::release() {
    if (!container_) return;
    Vec2 offset = getContentOffset();
    Vec2 inside = clamped(offset);
    if (inside != offset) setContentOffset(inside, true);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (container_)
        container_->addChild(child, localZOrder, tag);
    else
        Node::addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (container_)
        container_->addChild(child, localZOrder, name);
    else
        Node::addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    if (child == container_) {
        container_ = nullptr;
        Node::removeChild(child, cleanup);
    } else if (container_ && child->getParent() == container_) {
        container_->removeChild(child, cleanup);
    } else {
        Node::removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    if (container_)
        container_->removeAllChildrenWithCleanup(cleanup);
    else
        Node::removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parent, uint8_t parentOpacity,
                       Color3B parentColor) {
    if (!isVisible()) return;
    const Size& view = getContentSize();
    renderer.pushClip((parent * getNodeToParentTransform()).applyToRect(Rect(0, 0, view.width, view.height)));
    Node::visit(renderer, parent, parentOpacity, parentColor);
    if (scrollBar_) drawScrollBar(renderer, parent * getNodeToParentTransform(), parentOpacity);
    renderer.popClip();
}

void ScrollView::drawScrollBar(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) const {
    if (!container_ || direction_ == Direction::Horizontal) return;
    const Size& view = getContentSize();
    const float content = container_->getContentSize().height * container_->getScaleY();
    if (content <= view.height || view.height <= 0) return;
    const float length = std::max(kScrollBarWidth * 2, view.height * view.height / content);
    // 0 at the top of the content, 1 at its bottom
    const float top = minContainerOffset().y;
    const float span = maxContainerOffset().y - top;
    const float at = span > 0 ? std::clamp((getContentOffset().y - top) / span, 0.0f, 1.0f) : 0;
    const float y = (view.height - length) * (1 - at);
    const AffineTransform bar{1, 0, 0, 1, view.width - kScrollBarWidth - 2, y};
    renderer.drawSolid(toWorld * bar, Size(kScrollBarWidth, length),
                       Color4B(52, 53, 53, static_cast<uint8_t>(150 * opacity / 255)));
}

void ScrollView::onExit() {
    tracking_ = dragging_ = false;
    Node::onExit();
}

}  // namespace engine
