#pragma once
// A layer filled with one colour: the full visible size or a given size. Its colour and alpha are the
// node's colour and opacity, so tint and fade actions work on it.

#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    using Layer::init;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color) override;
    const char* getClassName() const override { return "LayerColor"; }
};

}  // namespace engine
