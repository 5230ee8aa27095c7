#pragma once
// A button widget: a normal, a pressed and a disabled picture and an optional title, taking the touches
// that land on its box. It reports each touch's stages and a click when the touch ends on it.

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/director/EventListener.h"
#include "engine/render/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

namespace engine {

class Button : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ClickCallback = std::function<void(Ref*)>;
    // While pressed, with the pressed action on, the pictures and the title are drawn this much larger
    // (the default press zoom).
    static constexpr float kPressedZoom = 0.1f;
    static constexpr float kDefaultTitleFontSize = 14;

    // An empty name is no picture; the size is the normal picture's, the anchor the middle.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    using Node::init;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);

    // A touch that began on the button: BEGAN, MOVED at each move, then ENDED and the click when it
    // ends on the button, else CANCELED (also when a scroll view around it starts dragging).
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // A disabled button shows its disabled picture (the normal one when it has none) and takes no new
    // touch; one it holds already ends CANCELED.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Not bright: the disabled picture as above, though the button still hears touches.
    void setBright(bool bright) { bright_ = bright; }
    bool isBright() const { return bright_; }
    // Touch off: touches pass by it to what lies below.
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // On (the default), a touch it takes is kept from the listeners below it.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    void setPressedActionEnabled(bool enabled) { pressedAction_ = enabled; }
    bool isPressedActionEnabled() const { return pressedAction_; }
    // How much larger the pressed button is drawn: 0.01 is 1 % larger, 0 not at all.
    void setZoomScale(float zoom);
    float getZoomScale() const { return zoomScale_; }
    // Pressed and the finger on it.
    bool isHighlighted() const { return highlighted_; }

    // The title is a label at the button's centre, made by the first of these calls. A font size
    // outside 1 to 1000 is refused with a log line.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    void setTitleFontSize(float size);
    void setTitleFontName(const std::string& fontFile);

    // The point (world space) lies on the button's box and no scroll view around it hides it there.
    bool hitTest(const Vec2& worldPoint) const;

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color) override;
    void onExit() override;
    const char* getClassName() const override { return "Button"; }
    // The picture shown now.
    std::string getPictureName() const override;

private:
    void setHighlighted(bool highlighted);
    float pressedZoom() const { return highlighted_ && pressedAction_ ? 1 + zoomScale_ : 1; }
    void makeTitle();
    void fire(TouchEventType type);
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled();

    struct Picture {
        std::string name;  // as the game gave it
        RefPtr<Texture> texture;
    };
    static Picture load(const std::string& name);
    const Picture& shown() const;

    Picture normal_;
    Picture pressed_;
    Picture disabled_;
    RefPtr<Label> title_;
    std::string titleText_;
    std::string titleFont_;
    float titleFontSize_ = kDefaultTitleFontSize;
    float zoomScale_ = kPressedZoom;
    Color3B titleColor_ = Color3B::WHITE;
    RefPtr<EventListenerTouchOneByOne> listener_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    bool enabled_ = true;
    bool bright_ = true;
    bool touchEnabled_ = true;
    bool pressedAction_ = false;
    bool tracking_ = false;
    bool highlighted_ = false;
    int touchId_ = 0;
};

}  // namespace engine
