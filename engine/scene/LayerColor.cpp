/*
 * Fills the content rectangle with one colour, which is kept as the node's own colour and opacity.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    return createAutoreleased<LayerColor>(color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init(const Color4B& color) {
    if (!Layer::init()) return false;
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    if (!init(color)) return false;
    // Replaces the visible size that Layer::init set, so it has to come after that call.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color) {
    // Both arguments already include what the ancestors pass down, so the node's own fields are
    // not read here.
    renderer.drawSolid(toWorld, getContentSize(), Color4B(color, opacity));
}

}  // namespace engine
