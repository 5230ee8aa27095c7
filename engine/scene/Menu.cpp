/*
 * Follows one touch at a time over a set of items. touchBegan claims the touch and presses the
 * item under it, touchMoved passes the press on as the finger slides, and touchEnded activates the
 * item still pressed, while a cancel or leaving the scene drops it without activation. `tracking_`
 * tells that a touch is held, and `selected_` is the pressed item, retained while it is set and
 * null while the finger is off the items.
 */
#include "engine/scene/Menu.h"

#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/scene/MenuItem.h"

namespace engine {

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createAutoreleased<Menu>(items);
}

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    // Items are placed relative to the centre of the screen unless the game moves the menu.
    Size visible = Director::getInstance()->getVisibleSize();
    setPosition(Vec2(visible.width / 2, visible.height / 2));
    int z = 0;
    // The list position becomes the z order, so later items lie in front and the align methods
    // place the items in list order.
    for (MenuItem* item : items)
        addChild(item, z++);

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The callbacks hold a bare `this`; the listener is registered for this node, and Node's
    // destructor removes the node's listeners.
    listener->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t); };
    listener->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t); };
    listener->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t); };
    listener->onTouchCancelled = [this](Touch* t, Event*) { touchCancelled(t); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

MenuItem* Menu::itemAt(Touch* touch) const {
    const auto& children = getChildren();
    // Walked backwards because the last child is drawn on top. A hidden or disabled item is passed
    // over, so one beneath it can be hit.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Vec2 local = item->convertToNodeSpace(touch->getLocation());
        if (item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    // A second finger is refused while the first is held, which leaves its touch unclaimed.
    if (tracking_ || !enabled_ || !isVisibleInTree()) return false;
    selected_ = itemAt(touch);
    if (!selected_) return false;
    tracking_ = true;
    // Keeps the item alive if it is removed from the menu while pressed.
    selected_->retain();
    selected_->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!tracking_) return;
    MenuItem* current = itemAt(touch);
    if (current == selected_) return;
    if (selected_) {
        selected_->unselected();
        selected_->release();
    }
    // May become null when the finger slides off; tracking goes on, so sliding back presses an
    // item again.
    selected_ = current;
    if (selected_) {
        selected_->retain();
        selected_->selected();
    }
}

void Menu::touchEnded(Touch*) {
    if (!tracking_) return;
    tracking_ = false;
    if (MenuItem* item = selected_) {
        // Cleared before the callback runs: if that takes the menu off the scene, onExit finds no
        // touch held and does not release the item twice.
        selected_ = nullptr;
        item->unselected();
        item->activate();
        item->release();
    }
}

void Menu::touchCancelled(Touch*) {
    if (!tracking_) return;
    tracking_ = false;
    if (MenuItem* item = selected_) {
        selected_ = nullptr;
        item->unselected();
        item->release();
    }
}

void Menu::onExit() {
    // Leaving the scene in mid-press must undo the press and give back the reference.
    touchCancelled(nullptr);
    Layer::onExit();
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Starts one padding short, as n items have n - 1 gaps. Widths 40 and 60 with padding 10 give
    // 110, so x starts at -55 and the centres land at -35 and 25.
    float width = -padding;
    for (Node* child : getChildren())
        width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (Node* child : getChildren()) {
        float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(x + w / 2, 0));
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (Node* child : getChildren())
        height += child->getContentSize().height * child->getScaleY() + padding;
    // Runs from the top down, since y grows upwards: two items 20 high with padding 10 land at 15
    // and -15.
    float y = height / 2;
    for (Node* child : getChildren()) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Vec2(0, y - h / 2));
        y -= h + padding;
    }
}

}  // namespace engine
