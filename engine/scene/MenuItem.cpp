/*
 * Implements what a menu presses: the pressed and enabled flags with a callback, items that swap
 * pictures, and a toggle that cycles through other items. The menu calls selected and unselected
 * as the finger comes and goes, then activate on a completed tap. Picture items react to a change
 * of state by choosing which one of their child nodes is visible, while a toggle passes the state
 * on to its inner items and keeps just the current one as a child.
 */
#include "engine/scene/MenuItem.h"

#include "engine/scene/Sprite.h"

namespace engine {

namespace {
// The selected and disabled pictures take the next two tags.
constexpr int kImageTag = 0x4d454e55;  // the item's current picture
}

bool MenuItem::init(Callback callback) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (enabled_ && callback_) {
        // A copy is called, so the function stays alive even if it replaces callback_ or brings
        // about the end of this item.
        auto callback = callback_;
        callback(this);
    }
}

void MenuItem::selected() {
    selected_ = true;
}
void MenuItem::unselected() {
    selected_ = false;
}

// The zoom exists just while drawing; touches are still tested against the unzoomed rect.
void MenuItem::visit(Renderer& renderer, const AffineTransform& parent, uint8_t parentOpacity,
                     Color3B parentColor) {
    if (!selected_ || zoomScale_ == 0) {
        Node::visit(renderer, parent, parentOpacity, parentColor);
        return;
    }
    // parent * toParent * zoom is what the tree should see: fold the zoom into the parent's side
    const float k = 1 + zoomScale_;
    const Vec2 c(getContentSize().width / 2, getContentSize().height / 2);
    // Scales about the centre c. With a width of 100 and a zoom of 0.1, k is 1.1 and the x shift
    // -5, so the edges 0 and 100 move to -5 and 105.
    const AffineTransform zoom{k, 0, 0, k, c.x * (1 - k), c.y * (1 - k)};
    const AffineTransform toParent = getNodeToParentTransform();
    // Node::visit multiplies by toParent once more, which cancels the inverse and leaves parent *
    // toParent * zoom.
    Node::visit(renderer, parent * toParent * zoom * toParent.inverse(), parentOpacity, parentColor);
}

Rect MenuItem::rect() const {
    return Rect(0, 0, getContentSize().width, getContentSize().height);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    return createAutoreleased<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!MenuItem::init(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    if (normal_) setContentSize(normal_->getContentSize());
    updateImages();
    return true;
}

// The item takes its size from this picture. Null removes the picture but leaves the size as it
// was.
void MenuItemSprite::setNormalImage(Node* image) {
    if (image == normal_) return;
    if (normal_) removeChild(normal_, true);
    normal_ = image;
    if (image) {
        // With the anchor at its corner, a picture at position zero starts at the item's own
        // origin.
        image->setAnchorPoint(Vec2::ZERO);
        addChild(image, 0, kImageTag);
        setContentSize(image->getContentSize());
    }
    updateImages();
}

// The child list holds the reference and the field is a plain pointer. The item's size does not
// follow this picture, so one of another size leaves the touch area alone.
void MenuItemSprite::setSelectedImage(Node* image) {
    if (image == selected_image_) return;
    if (selected_image_) removeChild(selected_image_, true);
    selected_image_ = image;
    if (image) {
        image->setAnchorPoint(Vec2::ZERO);
        addChild(image, 0, kImageTag + 1);
    }
    updateImages();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    if (image == disabled_) return;
    if (disabled_) removeChild(disabled_, true);
    disabled_ = image;
    if (image) {
        image->setAnchorPoint(Vec2::ZERO);
        addChild(image, 0, kImageTag + 2);
    }
    updateImages();
}

// A state without a picture of its own falls back to the normal one. The disabled state wins over
// a press, and the pictures not chosen are hidden.
void MenuItemSprite::updateImages() {
    Node* shown = normal_;
    if (!enabled_ && disabled_)
        shown = disabled_;
    else if (enabled_ && selected_ && selected_image_)
        shown = selected_image_;
    for (Node* n : {normal_, selected_image_, disabled_})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
    // The flag has to change first, as updateImages reads it.
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

std::string MenuItemSprite::getPictureName() const {
    // updateImages leaves at most one picture visible, so the order of the search does not decide
    // the answer after it has run.
    for (Node* n : {disabled_, selected_image_, normal_})
        if (n && n->isVisible()) return n->getPictureName();
    return {};
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     Callback callback) {
    return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    return createAutoreleased<MenuItemImage>(normal, selected, disabled, std::move(callback));
}

bool MenuItemImage::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                         Callback callback) {
    // An empty name leaves that picture out, and updateImages then shows the normal one for its
    // state.
    Node* n = normal.empty() ? nullptr : Sprite::create(normal);
    Node* s = selected.empty() ? nullptr : Sprite::create(selected);
    Node* d = disabled.empty() ? nullptr : Sprite::create(disabled);
    return MenuItemSprite::init(n, s, d, std::move(callback));
}

MenuItemToggle* MenuItemToggle::createWithCallback(Callback callback, const std::vector<MenuItem*>& items) {
    return createAutoreleased<MenuItemToggle>(std::move(callback), items);
}

bool MenuItemToggle::init(Callback callback, const std::vector<MenuItem*>& items) {
    if (!MenuItem::init(std::move(callback))) return false;
    for (MenuItem* item : items) {
        if (!item) continue;
        // Items not on show have no parent to hold them, so the toggle keeps its own reference
        // until its destructor. Null entries are skipped.
        item->retain();
        items_.push_back(item);
    }
    setSelectedIndex(0);
    return true;
}

MenuItemToggle::~MenuItemToggle() {
    for (MenuItem* item : items_)
        item->release();
}

// Null when the toggle has no items.
MenuItem* MenuItemToggle::getSelectedItem() const {
    return index_ < items_.size() ? items_[index_] : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    // An index out of range is ignored, which also covers init with an empty list.
    if (index >= items_.size()) return;
    // At the first call the item at index 0 is not yet a child, hence the parent check. Removal
    // without cleanup keeps the item's actions and schedules for its next turn.
    if (MenuItem* current = getSelectedItem(); current && current->getParent() == this)
        removeChild(current, false);
    index_ = index;
    MenuItem* item = items_[index_];
    item->setAnchorPoint(Vec2::ZERO);
    item->setPosition(Vec2::ZERO);
    addChild(item, 0);
    setContentSize(item->getContentSize());
}

void MenuItemToggle::activate() {
    if (!enabled_) return;
    // Advances before the callback, which therefore reads the new index. With three items, index 2
    // wraps to 0. The toggle's own callback runs, not the inner item's.
    if (!items_.empty()) setSelectedIndex((index_ + 1) % items_.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    // Menu calls this before activate, so the press is undone on the same inner item that received
    // it.
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Items off show are updated too, so the next one to appear is in the same state.
    for (MenuItem* item : items_)
        item->setEnabled(enabled);
}

}  // namespace engine
