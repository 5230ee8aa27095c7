#pragma once
// Holds MenuItems and takes the touches that land on them (swallowing them, so nothing below
// hears them). An item runs its callback when the touch that pressed it ends inside it.

#include <vector>

#include "engine/scene/Layer.h"

namespace engine {

class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

class Menu : public Layer {
public:
    // The list ends at the first null, as the game writes it: Menu::create(a, b, nullptr).
    template <class... I>
    static Menu* create(I... items) {
        std::vector<MenuItem*> list;
        bool ended = false;
        (appendItem(list, ended, items), ...);
        return createWithArray(list);
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVerticallyWithPadding(float padding);
    const char* getClassName() const override { return "Menu"; }

    void onExit() override;

private:
    static void appendItem(std::vector<MenuItem*>& list, bool& ended, MenuItem* item) {
        if (!item) ended = true;
        if (!ended) list.push_back(item);
    }
    static void appendItem(std::vector<MenuItem*>&, bool& ended, std::nullptr_t) { ended = true; }

    MenuItem* itemAt(Touch* touch) const;
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled(Touch* touch);

    bool enabled_ = true;
    bool tracking_ = false;
    MenuItem* selected_ = nullptr;
};

}  // namespace engine
