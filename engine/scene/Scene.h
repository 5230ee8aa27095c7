#pragma once
// The root of a screen's tree; the Director runs one at a time. Its size is the visible size.

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* getClassName() const override { return "Scene"; }
};

}  // namespace engine
