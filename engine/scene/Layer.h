#pragma once
// A full-screen node that screens and popups derive from; it takes input through the listeners it
// registers with the Director's event dispatcher.

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* getClassName() const override { return "Layer"; }
};

}  // namespace engine
