/*
 * Keeps a tree of reference-counted nodes and carries transforms, lifecycle calls and drawing
 * through it. A parent retains its children, sorts them by z and arrival when the order is needed,
 * and passes enter, exit and cleanup down to them. Matrices and boxes are cached and checked
 * against placement stamps, so a setter just marks a change and the next reader recomputes.
 * Actions and schedules live in the Director's managers; the node starts them paused while it is
 * not running, and onEnter and onExit resume and pause them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Taken at each insertion or reorder, this number decides between siblings of equal z.
unsigned nextOrderOfArrival = 1;
constexpr float kPi = 3.14159265358979f;

Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}
ActionManager& actions() {
    return *Director::getInstance()->getActionManager();
}
}  // namespace

Node::Node() = default;

Node::~Node() {
    // A node dies only when nothing holds it; its children are released with it.
    for (Node* child : children_) {
        // A child held by someone else outlives this node, so its parent pointer is cleared before
        // the release.
        child->parent_ = nullptr;
        child->parentChanged();
        child->release();
    }
    Director* director = Director::getInstance();
    // The managers are tested for null here because a node may die when the Director no longer has
    // them.
    if (scheduled_ && director->getScheduler()) director->getScheduler()->unscheduleAllForTarget(this);
    if (director->getEventDispatcher()) director->getEventDispatcher()->removeEventListenersForTarget(this);
}

Node* Node::create() {
    return createAutoreleased<Node>();
}

bool Node::init() {
    return true;
}

// --- tree

void Node::addChild(Node* child) {
    addChild(child, child->z_, child->tag_);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child->tag_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // A child must be non-null and have no parent. Where assert is compiled out, the next line
    // makes a wrong call do nothing.
    assert(child && child->parent_ == nullptr);
    if (!child || child->parent_) return;
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    assert(child && child->parent_ == nullptr);
    if (!child || child->parent_) return;
    // Adding by name leaves the child's tag as it was.
    child->name_ = name;
    insertChild(child, localZOrder);
}

// Shared end of the addChild overloads. The child is fully linked before its onEnter runs, since
// that may look at its parent or siblings.
void Node::insertChild(Node* child, int z) {
    child->retain();
    child->z_ = z;
    child->orderOfArrival_ = nextOrderOfArrival++;
    child->parent_ = this;
    child->parentChanged();
    // The newest arrival sorts last among equal z: appended at or above the last z it is in place.
    if (!children_.empty() && z < children_.back()->z_) childrenDirty_ = true;
    children_.push_back(child);
    // appended: an earlier child with the tag still comes first
    if (tagLookup_.valid && !tagLookup_.child && child->tag_ == tagLookup_.tag) tagLookup_.child = child;
    treeChanged();
    // In a running tree the child enters at once; otherwise it waits for the parent's onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Puts off sorting until the order matters, so adding many children costs one sort. It is const
// because it changes just cached state.
void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    childrenDirty_ = false;
    // another child with the tag may come first now; none found stays none
    if (tagLookup_.child) tagLookup_.valid = false;
    auto before = [](const Node* a, const Node* b) {
        if (a->z_ != b->z_) return a->z_ < b->z_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    };
    // Mostly the list is in order but for a few nodes added low or reordered: those few are moved
    // into place, with none of a merge sort's buffer.
    size_t outOfOrder = 0;
    // Counts steps down between neighbours, not misplaced nodes: z values 0, 1, 2, -1 have one
    // step down, though -1 must pass three nodes.
    for (size_t i = 1; i < children_.size(); ++i)
        if (before(children_[i], children_[i - 1])) ++outOfOrder;
    // With more than eight steps down, shifting nodes one by one could cost too much, so the
    // library sort takes over.
    if (outOfOrder > 8) {
        std::stable_sort(children_.begin(), children_.end(), before);
        return;
    }
    // Insertion sort: nodes that belong after `node` move one place right until its slot is free.
    // Arrival numbers settle equal z, so both ways give the same order.
    for (size_t i = 1; i < children_.size(); ++i) {
        Node* node = children_[i];
        size_t j = i;
        for (; j > 0 && before(node, children_[j - 1]); --j)
            children_[j] = children_[j - 1];
        children_[j] = node;
    }
}

// Returns the live list, so adding or removing children while walking it can invalidate the walk.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

// The last lookup is remembered, misses included, so asking for the same tag every frame does not
// search again. insertChild fills in a remembered miss, and removing the found child drops the
// entry.
Node* Node::getChildByTag(int tag) const {
    if (tagLookup_.valid && tagLookup_.tag == tag) return tagLookup_.child;
    Node* found = nullptr;
    for (Node* child : children_)
        if (child->tag_ == tag) {
            found = child;
            break;
        }
    tagLookup_ = {true, tag, found};
    return found;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

// Null while the node is not running, and also when the topmost node is not a Scene.
Scene* Node::getScene() const {
    if (!running_) return nullptr;
    const Node* node = this;
    while (node->parent_)
        node = node->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// A node that is not a child here is ignored. The exit calls and cleanup come while the parent is
// still set, so they can use it. The reference taken in insertChild is handed to the autorelease
// pool at the end.
void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->parentChanged();
    children_.erase(it);
    // Another child may carry the same tag, so the next lookup has to search again.
    if (tagLookup_.child == child) tagLookup_.valid = false;
    treeChanged();
    // Removed inside its own callback, the child must live to the end of the frame.
    child->autorelease();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    // The list is emptied first, so callbacks that add or remove children here do not disturb the
    // loop below.
    children.swap(children_);
    tagLookup_.valid = false;
    if (!children.empty()) treeChanged();
    for (Node* child : children) {
        if (running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->parentChanged();
        child->autorelease();
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->z_ = localZOrder;
    // A fresh arrival number puts the child last among its equals, even when its z stays the same.
    child->orderOfArrival_ = nextOrderOfArrival++;
    childrenDirty_ = true;
    treeChanged();
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        // Without a parent there is no order to update; the value is used by the addChild overload
        // that takes no z.
        z_ = z;
    }
}

// --- transform

void Node::setPosition(const Vec2& position) {
    position_ = position;
    placementChanged();
}

// Converted to points once: (0.5, 0.5) in a 480 by 320 parent gives (240, 160). A later change of
// the parent's size does not move the node.
void Node::setNormalizedPosition(const Vec2& p) {
    Size parentSize = parent_ ? parent_->getContentSize() : Director::getInstance()->getVisibleSize();
    setPosition(Vec2(p.x * parentSize.width, p.y * parentSize.height));
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
    placementChanged();
}

void Node::setContentSize(const Size& size) {
    size_ = size;
    // A size set by hand replaces a pending measurement.
    sizeStale_ = false;
    placementChanged();
}

void Node::refreshContentSize() const {
    sizeStale_ = false;
    size_ = measureContentSize();
    // The anchor in points depends on the size, so the transform has to be worked out again as
    // well.
    placementChanged();
}

void Node::setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
    placementChanged();
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    placementChanged();
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    placementChanged();
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    placementChanged();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    placementChanged();
}

// One hidden ancestor is enough to hide the node.
bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->parent_)
        if (!node->visible_) return false;
    return true;
}

const AffineTransform& Node::getNodeToParentTransform() const {
    // Scale and rotate about the anchor point, then place the anchor at the position.
    Vec2 anchorInPoints = getAnchorPointInPoints();  // refreshes a stale size, which dirties
    if (!transformDirty_) return transform_;
    // Whole quarter turns are exact: a sprite spun by 360 is upright again, not a hair off (which the
    // software renderer would draw as a slanted quad instead of a plain blit). Most nodes never turn:
    // they cost no sine.
    float cosR, sinR;
    const float quarters = rotation_ / 90.0f;
    // The limit on the magnitude keeps the cast to int below in range.
    if (quarters == std::floor(quarters) && std::fabs(quarters) < 1e6f) {
        constexpr float kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, -1, 0, 1};
        // The remainder of a negative number is negative in C++, so 4 is added: -90 degrees is -1
        // quarter and becomes index 3, where the sine is 1.
        const int q = (static_cast<int>(quarters) % 4 + 4) % 4;
        cosR = kCos[q];
        sinR = kSin[q];
    } else {
        const float radians = -rotation_ * kPi / 180.0f;  // clockwise on screen
        cosR = std::cos(radians);
        sinR = std::sin(radians);
    }
    AffineTransform t;
    // The matrix maps x to a*x + c*y + tx and y to b*x + d*y + ty.
    t.a = cosR * scaleX_;
    t.b = sinR * scaleX_;
    t.c = -sinR * scaleY_;
    t.d = cosR * scaleY_;
    if (skewX_ != 0 || skewY_ != 0) {
        AffineTransform skew{1, std::tan(skewY_ * kPi / 180.0f), std::tan(skewX_ * kPi / 180.0f), 1, 0, 0};
        // On the right, the skew acts on the node's points before scale and rotation do.
        t = t * skew;
    }
    Vec2 pos = position_;
    // The position then names the unscaled origin corner, though scaling still goes about the
    // anchor: a width of 100 with a middle anchor at position 0 gives tx 0 at scale 1 and -50 at
    // scale 2.
    if (ignoreAnchor_) pos = pos + anchorInPoints;
    // Picks the shift that lands the anchor on pos: with the anchor at 50, scale 2 and pos 200, tx
    // is 100, and 100 + 2 * 50 is 200.
    t.tx = pos.x - (t.a * anchorInPoints.x + t.c * anchorInPoints.y);
    t.ty = pos.y - (t.b * anchorInPoints.x + t.d * anchorInPoints.y);
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

// The cached matrix holds while no node from here to the root has a placement stamp later than
// worldAt_; a zero there means nothing was computed yet. Checking stamps saves the matrix
// products, and a moved parent need not visit its descendants.
const AffineTransform& Node::nodeToWorld() const {
    bool fresh = worldAt_ != 0;
    for (const Node* n = this; fresh && n; n = n->parent_)
        fresh = n->placedAt_ <= worldAt_;
    if (fresh) return world_;
    // multiplied from the node up, as ever: the same product to the last bit
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->getNodeToParentTransform() * t;
    world_ = t;
    worldAt_ = placementClock_;  // after any size the walk measured
    return world_;
}

const AffineTransform& Node::worldToNode() const {
    // Must come first, as it may advance worldAt_, which tells whether the inverse is out of date.
    const AffineTransform& toWorld = nodeToWorld();
    if (inverseAt_ != worldAt_) {
        worldInverse_ = toWorld.inverse();
        inverseAt_ = worldAt_;
    }
    return worldInverse_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    return nodeToWorld();
}

AffineTransform Node::getWorldToNodeTransform() const {
    return worldToNode();
}

Rect Node::getBoundingBox() const {
    const Size& size = getContentSize();  // refreshes a stale size, which ticks placedAt_
    // The box is in the parent's space, so this node's own stamp is enough and moves of the
    // ancestors do not matter.
    if (boxAt_ != placedAt_) {
        box_ = getNodeToParentTransform().applyToRect(Rect(0, 0, size.width, size.height));
        boxAt_ = placedAt_;
    }
    return box_;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    return worldToNode().apply(world);
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const {
    return nodeToWorld().apply(local);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    // Measured from the anchor point instead of the origin corner; the reverse conversion adds the
    // anchor back before it transforms.
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

// --- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    acted_ = true;
    // Added paused while the node is not running; resume in onEnter then starts it.
    actions().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    // acted_ stays: until the next compact the manager may keep this node's place, and its pause
    if (acted_) actions().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (acted_) actions().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (acted_) actions().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    if (acted_) actions().removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}

// --- schedules

void Node::scheduleUpdate() {
    // The flag lets nodes that never schedule skip the scheduler in pause, resume and the
    // destructor, so each way of scheduling must set it.
    scheduled_ = true;
    scheduler().scheduleUpdate(this, !running_);
}

void Node::unscheduleUpdate() {
    // The flag stays set, since other schedules of this node may remain.
    if (scheduled_) scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
    scheduled_ = true;
    scheduler().schedule(this, selector, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    // No repeats and no interval: one call after the delay.
    schedule(selector, 0, 0, delay);
}

void Node::unschedule(SEL_SCHEDULE selector) {
    if (scheduled_) scheduler().unschedule(this, selector);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const {
    return scheduler().isScheduled(this, selector);
}

// A function object cannot be compared as a selector can, so the key is what unschedule finds it
// by.
void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    scheduled_ = true;
    scheduler().schedule(this, key, std::move(callback), interval, kRepeatForever, 0, !running_);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    scheduled_ = true;
    scheduler().schedule(this, key, std::move(callback), 0, 0, delay, !running_);
}

void Node::unschedule(const std::string& key) {
    if (scheduled_) scheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    if (!scheduled_) return;
    scheduler().unscheduleAllForTarget(this);
    // Nothing is left in the scheduler for this node, so later calls can skip it again.
    scheduled_ = false;
}

// A node that never scheduled or ran anything is in neither list: nothing there to pause.
void Node::pause() {
    if (scheduled_) scheduler().pauseTarget(this);
    if (acted_) actions().pauseTarget(this);
    Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    if (scheduled_) scheduler().resumeTarget(this);
    if (acted_) actions().resumeTarget(this);
    Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this);
}

// --- lifecycle

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their callbacks enters through
    // insertChild.
    running_ = true;
    treeChanged();
    // Indexed, with the size read each time, because a callback may add children and move the
    // vector's storage.
    for (size_t i = 0; i < children_.size(); ++i) {
        Node* child = children_[i];
        // A child added during this loop has already entered and must not enter twice.
        if (!child->running_) child->onEnter();
    }
    resume();
}

void Node::onEnterTransitionDidFinish() {
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->onExitTransitionDidStart();
}

void Node::onExit() {
    // Stops this node's actions, schedules and listeners before its children are told to leave.
    pause();
    running_ = false;
    treeChanged();
    for (size_t i = 0; i < children_.size(); ++i) {
        Node* child = children_[i];
        if (child->running_) child->onExit();
    }
}

// Unlike the pause in onExit, this drops the actions and schedules of the whole subtree, so
// entering again does not bring them back.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->cleanup();
}

// --- drawing

namespace {
// Keeps the values visit worked out for a node, so it can be drawn later without walking the tree
// again.
struct Lifted {
    Node* node;
    float z;
    AffineTransform toWorld;
    uint8_t opacity;
    Color3B color;
};
// The nodes lifted during the tree being drawn; null outside drawTree (they then draw in place).
std::vector<Lifted>* liftedNodes = nullptr;
}  // namespace

// Draws the tree, then the lifted nodes over it by rising z; the stable sort keeps the visiting
// order for equals. The list holds plain pointers, so the nodes must live until the last loop
// ends.
void Node::drawTree(Node* root, Renderer& renderer) {
    if (!root) return;
    std::vector<Lifted> lifted;
    // Saved and restored so that a drawTree call made during another collects its own lifted
    // nodes.
    std::vector<Lifted>* outer = liftedNodes;
    liftedNodes = &lifted;
    root->visit(renderer, AffineTransform::IDENTITY, 255, Color3B::WHITE);
    liftedNodes = outer;
    std::stable_sort(lifted.begin(), lifted.end(),
                     [](const Lifted& a, const Lifted& b) { return a.z < b.z; });
    for (const Lifted& l : lifted)
        l.node->draw(renderer, l.toWorld, l.opacity, l.color);
}

void Node::visit(Renderer& renderer, const AffineTransform& parent, uint8_t parentOpacity,
                 Color3B parentColor) {
    if (!visible_) return;
    AffineTransform toWorld = parent * getNodeToParentTransform();
    // Opacities multiply as fractions of 255: 128 under a parent at 128 gives 64.
    uint8_t opacity = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    Color3B color{static_cast<uint8_t>(color_.r * parentColor.r / 255),
                  static_cast<uint8_t>(color_.g * parentColor.g / 255),
                  static_cast<uint8_t>(color_.b * parentColor.b / 255)};
    // Without cascading the children start again from full opacity, so what the ancestors passed
    // down stops here too.
    uint8_t childOpacity = cascadeOpacity_ ? opacity : 255;
    Color3B childColor = cascadeColor_ ? color : Color3B::WHITE;

    sortChildrenIfNeeded();
    size_t i = 0;
    // Children with negative z go behind this node; the list is sorted, so the second loop carries
    // on where this one stops.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i)
        children_[i]->visit(renderer, toWorld, childOpacity, childColor);
    // Lifts this node's own picture but not its children, which are still drawn in place. A
    // negative global z has no effect here.
    if (globalZ_ > 0 && liftedNodes)
        liftedNodes->push_back({this, globalZ_, toWorld, opacity, color});
    else
        draw(renderer, toWorld, opacity, color);
    for (; i < children_.size(); ++i)
        children_[i]->visit(renderer, toWorld, childOpacity, childColor);
}

// A plain node has no picture; it just groups and places its children.
void Node::draw(Renderer&, const AffineTransform&, uint8_t, Color3B) {}

}  // namespace engine
