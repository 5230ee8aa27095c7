#pragma once
// How a label's text is set: font file and point size, an optional fixed box with word wrap,
// alignment inside the box, colour and outline.

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextStyle {
    std::string fontFile;
    int pointSize = 12;
    // Zero width: no wrapping, the text's own width; zero height: the text's own height.
    Size dimensions;
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
    Color4B color = Color4B::WHITE;
    int outlineSize = 0;
    Color4B outlineColor = Color4B::BLACK;
};

}  // namespace engine
