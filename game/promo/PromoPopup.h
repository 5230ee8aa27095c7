#pragma once
// The layer the promotion popups (the web poster, the more-games list and the exit panel) all are:
// the screen's own scale copies, the shade, the touch listener and their popup template's menu
// call-backs, written once.

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class EventListenerTouchAllAtOnce;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

class PromoPopup : public engine::Layer {
public:
    PromoPopup();

    void TouchStatus(bool enabled);
    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) = 0;
    virtual void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) = 0;
    virtual void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) = 0;

    void onResume(engine::Ref* sender);
    using engine::Layer::onExit;
    void onExit(engine::Ref* sender);
    void onRestart(engine::Ref* sender);
    void onHome(engine::Ref* sender);
    void menuCloseCallback(engine::Ref* sender);

protected:
    static constexpr uint8_t kDimOpacity = 145;

    // The scale copies from the visible size: horizontal, vertical and the smaller of the two.
    void initLayout();
    // The shade behind the popup, at `centre` in design points.
    void addDim(engine::Vec2 centre, uint8_t opacity = kDimOpacity);
    // Starts taking touches through the three handlers above.
    void createTouchListener();

    float layoutScaleX = 0;
    float layoutScaleY = 0;
    float layoutMinScale = 0;
    engine::Size visibleSize;
    engine::Sprite* dimSprite = nullptr;
    engine::EventListenerTouchAllAtOnce* touchListener = nullptr;
};
