/*
 * Text nodes whose setters record the new state and mark what went stale, leaving the work for
 * later. Changes that can alter the size go through relayout, which stales both the content size
 * and the texture, while colour, alignment and shadow changes mark the texture alone. Measuring
 * and rendering pass the same text and style to the Director's font cache, and draw rebuilds the
 * textures before it uses them.
 */
#include "engine/scene/Label.h"

#include <cmath>

#include "engine/director/Director.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// May return null; both callers check for it and fall back to a zero size or to no texture.
FontCache* fonts() {
    return Director::getInstance()->getFontCache();
}
}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createAutoreleased<Label>(text, fontFile, fontSize, dimensions, hAlign, vAlign);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                 TextHAlignment hAlign, TextVAlignment vAlign) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    text_ = text;
    style_.fontFile = fontFile;
    // The style holds whole points, so 17.4 becomes 17 and 17.5 becomes 18.
    style_.pointSize = static_cast<int>(std::lround(fontSize));
    style_.dimensions = dimensions;
    style_.hAlign = hAlign;
    style_.vAlign = vAlign;
    relayout();
    return true;
}

void Label::relayout() {
    markContentSizeStale();
    textureDirty_ = true;
}

Size Label::measureContentSize() const {
    FontCache* cache = fonts();
    return cache ? cache->measure(text_, style_) : Size::ZERO;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setTextColor(const Color4B& color) {
    if (color == style_.color) return;
    style_.color = color;
    // A colour does not change how much room the text takes, so the measured size stays valid.
    textureDirty_ = true;
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
    // Clamped before the comparison, so -3 counts as 0 and does not force a new render when there
    // is no outline already.
    int size = outlineSize > 0 ? outlineSize : 0;
    if (size == style_.outlineSize && color == style_.outlineColor) return;
    style_.outlineColor = color;
    style_.outlineSize = size;
    relayout();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int) {
    // While the shadow is off the comparison is skipped, so a call with the stored values still
    // turns it on.
    if (shadow_ && color == shadowColor_ && offset == shadowOffset_) return;
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    textureDirty_ = true;
}

void Label::disableShadow() {
    if (!shadow_) return;
    shadow_ = false;
    textureDirty_ = true;
}

void Label::setAlignment(TextHAlignment hAlign) {
    setAlignment(hAlign, style_.vAlign);
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    if (hAlign == style_.hAlign && vAlign == style_.vAlign) return;
    style_.hAlign = hAlign;
    style_.vAlign = vAlign;
    textureDirty_ = true;
}

void Label::setDimensions(float width, float height) {
    // Negative values become 0, the value for an unset dimension, before they are compared or
    // stored.
    Size dimensions(width > 0 ? width : 0, height > 0 ? height : 0);
    if (dimensions == style_.dimensions) return;
    style_.dimensions = dimensions;
    relayout();
}

void Label::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color) {
    if (textureDirty_) {
        // Cleared before rendering, so a failed render is not tried again each frame; the label
        // draws nothing until a setter marks it again.
        textureDirty_ = false;
        FontCache* cache = fonts();
        SDL_Surface* surface = cache ? cache->render(text_, style_) : nullptr;
        texture_ = surface ? Texture::createWithSurface(text_, surface) : nullptr;
        shadowTexture_ = nullptr;
        if (shadow_ && cache) {
            // Fill and outline both take the shadow colour, so the shadow is one flat silhouette
            // of the outlined text.
            TextStyle shade = style_;
            shade.color = shadowColor_;
            shade.outlineColor = shadowColor_;
            SDL_Surface* shadeSurface = cache->render(text_, shade);
            if (shadeSurface) shadowTexture_ = Texture::createWithSurface(text_, shadeSurface);
        }
    }
    if (!texture_) return;
    const Size& size = getContentSize();
    // Drawn before the text so that the text covers it. An opacity of 128 with a shadow alpha of
    // 128 gives 64.
    if (shadowTexture_) {
        // the shadow's alpha follows the label's opacity, its colour stays its own
        Color4B shade(Color3B::WHITE, static_cast<uint8_t>(opacity * shadowColor_.a / 255));
        // Multiplied on the right of toWorld, the offset lies in the label's own space and so
        // turns and scales with the label.
        AffineTransform moved{1, 0, 0, 1, shadowOffset_.width, shadowOffset_.height};
        renderer.drawTexture(shadowTexture_.get(), Rect(0, 0, size.width, size.height), toWorld * moved, size,
                             shade);
    }
    // The text colour is already in the texture; the node's colour and opacity are applied here,
    // so a fade needs no new render.
    renderer.drawTexture(texture_.get(), Rect(0, 0, size.width, size.height), toWorld, size,
                         Color4B(color, opacity));
}

}  // namespace engine
