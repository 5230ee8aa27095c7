#pragma once
// A node showing TrueType text, measured and drawn with SDL2_ttf so it has the same size headless and
// on screen. Its size is measured when first asked for after a change and its picture is made again
// when it is drawn after one, so a text set every second costs nothing in the frames that set it.

#include <string>

#include "engine/base/Ref.h"
#include "engine/render/TextStyle.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Label : public Node {
public:
    // `dimensions` zero: the text's own size; a width wraps the text at words.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);

    using Node::init;
    bool init(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
              TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return style_.color; }
    // An outline of `outlineSize` pixels around the glyphs; 0 or less switches it off.
    void enableOutline(const Color4B& color, int outlineSize);
    // A copy of the text in `color` drawn under it, moved by `offset` points (y up); the blur radius
    // is taken for its sharp shadow. The content size stays the text's.
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2),
                      int blurRadius = 0);
    void disableShadow();
    bool isShadowEnabled() const { return shadow_; }
    Size getShadowOffset() const { return shadowOffset_; }

    void setAlignment(TextHAlignment hAlign);
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    TextHAlignment getHorizontalAlignment() const { return style_.hAlign; }
    TextVAlignment getVerticalAlignment() const { return style_.vAlign; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return style_.dimensions; }
    // A fixed width (the text wraps), height of the text.
    void setWidth(float width) { setDimensions(width, style_.dimensions.height); }

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color) override;
    const char* getClassName() const override { return "Label"; }
    std::string getDescriptionText() const override { return text_; }

protected:
    Size measureContentSize() const override;

private:
    // The content size follows the text: measured again when next asked for, and a new picture.
    void relayout();

    std::string text_;
    TextStyle style_;
    RefPtr<Texture> texture_;
    RefPtr<Texture> shadowTexture_;
    bool textureDirty_ = true;
    bool shadow_ = false;
    Color4B shadowColor_ = Color4B::BLACK;
    Size shadowOffset_;
};

}  // namespace engine
