#pragma once
// The title screen. For now only its frame: the scene the launch hook runs, a layer with the
// title's background.

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class MainScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static MainScreen* create();
    bool init() override;
    const char* getClassName() const override { return "MainScreen"; }
};
