#pragma once
// The scene-graph node: a transform (position, anchor, size, scale, rotation), opacity and colour,
// children sorted by z then insertion, and the node's actions and schedules.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Renderer;
class Scene;

using SEL_SCHEDULE = void (Ref::*)(float);
constexpr unsigned kRepeatForever = 0xfffffffe;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const;  // sorted by z, then insertion
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The scene this node is part of, or null when it is not in a running tree.
    Scene* getScene() const;

    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);
    // Counts every change of any tree's shape or order (a child added, removed or reordered, a tree
    // entering or leaving the stage): what listens in draw order caches that order until it moves.
    static uint64_t getTreeGeneration() { return treeGeneration_; }

    // --- transform
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    void setNormalizedPosition(const Vec2& p);

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const {
        const Size& size = getContentSize();
        return {anchor_.x * size.width, anchor_.y * size.height};
    }
    // Layers and scenes ignore their anchor for placement (their origin is their position).
    void setIgnoreAnchorPointForPosition(bool ignore) {
        ignoreAnchor_ = ignore;
        placementChanged();
    }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const {
        if (sizeStale_) refreshContentSize();
        return size_;
    }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    virtual void setRotation(float degrees);  // clockwise, as on screen
    float getRotation() const { return rotation_; }

    void setSkewX(float degrees) {
        skewX_ = degrees;
        placementChanged();
    }
    void setSkewY(float degrees) {
        skewY_ = degrees;
        placementChanged();
    }
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    // --- look
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    // Opacity and colour multiply down to the children unless switched off.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Visible and every parent visible.
    bool isVisibleInTree() const;

    // --- identity
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return z_; }
    // Above 0, the node itself (not its children) is drawn after the whole tree, over every node of a
    // lower global z whatever its parent, and outside any scroll view's clip; equal values keep the
    // tree's order. 0 or below: drawn in the tree's order.
    void setGlobalZOrder(float z) { globalZ_ = z; }
    float getGlobalZOrder() const { return globalZ_; }
    void setTag(int tag) {
        if (parent_) parent_->childTagChanging(tag_, tag);
        tag_ = tag;
    }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserInt(int value) { userInt_ = value; }
    int getUserInt() const { return userInt_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // When the node last took its place among its siblings: orders equal z-orders.
    unsigned getOrderOfArrival() const { return orderOfArrival_; }

    // --- geometry
    // Worked out again only after a setter of the placement (or a stale content size) changed it; the
    // world transforms and the box likewise, after such a change of the node or of a parent, or a
    // new parent anywhere up the line.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Rect getBoundingBox() const;  // in the parent's space
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;

    // --- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- schedules (run in the order their targets were first scheduled)
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(SEL_SCHEDULE selector, float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    bool isScheduled(SEL_SCHEDULE selector) const;
    template <class T>
    void schedule(void (T::*selector)(float), float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0) {
        schedule(static_cast<SEL_SCHEDULE>(selector), interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*selector)(float), float delay) {
        scheduleOnce(static_cast<SEL_SCHEDULE>(selector), delay);
    }
    template <class T>
    void unschedule(void (T::*selector)(float)) {
        unschedule(static_cast<SEL_SCHEDULE>(selector));
    }
    template <class T>
    bool isScheduled(void (T::*selector)(float)) const {
        return isScheduled(static_cast<SEL_SCHEDULE>(selector));
    }
    // Lambda form, identified by key.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();

    // Pauses or resumes this node's actions and schedules.
    virtual void pause();
    virtual void resume();

    // --- lifecycle (called by the tree and the Director)
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and schedules of this node and its children, for good.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- drawing
    // Draws this node and its children; `parent` is the parent's node-to-world transform.
    virtual void visit(Renderer& renderer, const AffineTransform& parent, uint8_t parentOpacity,
                       Color3B parentColor);
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color);
    // Draws `root`'s tree, then the nodes its global z-orders lift (the entry point of a frame).
    static void drawTree(Node* root, Renderer& renderer);

    // --- description (for the headless scene dump and picture taps)
    virtual const char* getClassName() const { return "Node"; }
    virtual std::string getPictureName() const { return {}; }      // the picture this node shows
    virtual std::string getDescriptionText() const { return {}; }  // the text a label shows

    Node();

protected:
    void sortChildrenIfNeeded() const;
    void insertChild(Node* child, int z);
    // A node whose size follows from its content (a label's text) measures it when the size is first
    // asked for, not at every change: a text set each second costs nothing until it is drawn or hit.
    void markContentSizeStale() {
        sizeStale_ = true;
        placementChanged();
    }
    virtual Size measureContentSize() const { return size_; }

private:
    void refreshContentSize() const;
    static void treeChanged() { ++treeGeneration_; }
    // The local transform must be worked out again, and every world transform from here down.
    void placementChanged() const {
        transformDirty_ = true;
        placedAt_ = ++placementClock_;
    }
    // A new parent (or none) leaves the local transform as it was, not the world one.
    void parentChanged() { placedAt_ = ++placementClock_; }
    const AffineTransform& nodeToWorld() const;
    const AffineTransform& worldToNode() const;
    void childTagChanging(int from, int to) {
        if (tagLookup_.valid && (from == tagLookup_.tag || to == tagLookup_.tag)) tagLookup_.valid = false;
    }

    static inline uint64_t treeGeneration_ = 0;
    // Ticks at every change of any node's placement or parent: a node's world transform worked out
    // at tick T holds while neither it nor a parent up the line has changed after T.
    static inline uint64_t placementClock_ = 1;
    Vec2 position_;
    Vec2 anchor_;
    mutable Size size_;
    mutable bool sizeStale_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    bool ignoreAnchor_ = false;
    // The node-to-parent transform, valid while transformDirty_ is false: every setter of position,
    // anchor, size, scale, rotation, skew or the anchor flag sets it.
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
    mutable uint64_t placedAt_ = 1;   // the tick of this node's last change of placement or parent
    mutable uint64_t worldAt_ = 0;    // the tick at which world_ was worked out, 0 before that
    mutable uint64_t inverseAt_ = 0;  // worldAt_ when worldInverse_ was taken
    mutable uint64_t boxAt_ = 0;      // placedAt_ when box_ was taken
    mutable AffineTransform world_, worldInverse_;
    mutable Rect box_;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = false;
    bool visible_ = true;
    int z_ = 0;
    float globalZ_ = 0;
    unsigned orderOfArrival_ = 0;
    int tag_ = -1;
    std::string name_;
    int userInt_ = 0;
    void* userData_ = nullptr;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    // The last getChildByTag answer (a popup check asks each frame of a layer of hundreds), kept
    // while no child with that tag came, went, was retagged or, one being found, was sorted ahead.
    struct TagLookup {
        bool valid = false;
        int tag = 0;
        Node* child = nullptr;
    };
    mutable TagLookup tagLookup_;
    bool running_ = false;
    // Whether the scheduler or the action manager may hold this node (set by this node's own
    // schedule and runAction, the only ways in; scheduled_ cleared when all is unscheduled): a node
    // with neither costs its teardown no search.
    bool scheduled_ = false;
    bool acted_ = false;
    // Where the action manager keeps this node's actions (kNoActionSlot: it holds none of them).
    friend class ActionManager;
    static constexpr size_t kNoActionSlot = static_cast<size_t>(-1);
    mutable size_t actionSlot_ = kNoActionSlot;
};

constexpr int kNodeTagInvalid = -1;

}  // namespace engine
