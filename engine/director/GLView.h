#pragma once
// The view the game draws into: its frame size is the visible size handed to the game.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

class GLView : public Ref {
public:
    static GLView* create(const std::string& title);
    static GLView* createWithRect(const std::string& title, const Rect& rect);
    bool init(const std::string& title, Size size);

    const std::string& getTitle() const { return title_; }
    Size getFrameSize() const { return frameSize_; }
    void setFrameSize(Size size) { frameSize_ = size; }
    Size getVisibleSize() const { return frameSize_; }
    bool isOpenGLReady() const { return true; }

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
    // The size a view made by the game itself gets: the host's window or visible size.
    static void setDefaultFrameSize(Size size);

private:
    std::string title_;
    Size frameSize_{1024, 768};
};

}  // namespace engine
