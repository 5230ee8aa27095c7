#pragma once
// A tappable item of a Menu: a picture (normal, selected while held, disabled) and a callback
// that runs when the touch ends inside it.

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    bool init(Callback callback);
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // The item's area in its own space.
    Rect rect() const;
    // While selected (held), the item and its pictures are drawn this much larger about its centre:
    // 0.1 is 10 % larger; 0 (the default) keeps its size. Its box and scale stay as they are.
    void setZoomScale(float zoom) { zoomScale_ = zoom < -1 ? -1 : zoom; }
    float getZoomScale() const { return zoomScale_; }
    void visit(Renderer& renderer, const AffineTransform& parent, uint8_t parentOpacity,
               Color3B parentColor) override;
    const char* getClassName() const override { return "MenuItem"; }

protected:
    Callback callback_;
    float zoomScale_ = 0;
    bool enabled_ = true;
    bool selected_ = false;
};

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  Callback callback = {});
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback) {
        return create(normal, selected, nullptr, std::move(callback));
    }
    bool init(Node* normal, Node* selected, Node* disabled, Callback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_image_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    const char* getClassName() const override { return "MenuItemSprite"; }
    std::string getPictureName() const override;

protected:
    void updateImages();

    Node* normal_ = nullptr;
    Node* selected_image_ = nullptr;
    Node* disabled_ = nullptr;
};

class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback);
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled,
              Callback callback);
    const char* getClassName() const override { return "MenuItemImage"; }
};

// Switches between several items on each activation (a sound on/off button).
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* createWithCallback(Callback callback, const std::vector<MenuItem*>& items);
    bool init(Callback callback, const std::vector<MenuItem*>& items);
    ~MenuItemToggle() override;
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return index_; }
    MenuItem* getSelectedItem() const;
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    const char* getClassName() const override { return "MenuItemToggle"; }

private:
    std::vector<MenuItem*> items_;
    unsigned index_ = 0;
};

}  // namespace engine
