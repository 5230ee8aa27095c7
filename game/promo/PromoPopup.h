#pragma once
// The layer the web poster and the more-games list both are: their popup template's menu
// call-backs, which nothing in the live flow calls, written once.

#include "engine/scene/Layer.h"

namespace engine {
class Ref;
}

class PromoPopup : public engine::Layer {
public:
    void onResume(engine::Ref* sender);
    using engine::Layer::onExit;
    void onExit(engine::Ref* sender);
    void onRestart(engine::Ref* sender);
    void onHome(engine::Ref* sender);
    void menuCloseCallback(engine::Ref* sender);
};
