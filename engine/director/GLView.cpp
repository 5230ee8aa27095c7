/*
 * Makes views from a title and a frame size. The context attributes and the default size are
 * shared by the whole process; a new default affects only views created afterwards.
 */
#include "engine/director/GLView.h"

namespace engine {

namespace {
GLContextAttrs contextAttrs;
Size defaultFrameSize{1024, 768};
}  // namespace

GLView* GLView::create(const std::string& title) {
    return createAutoreleased<GLView>(title, defaultFrameSize);
}

// Only the rect's size is used; its origin is dropped.
GLView* GLView::createWithRect(const std::string& title, const Rect& rect) {
    return createAutoreleased<GLView>(title, rect.size);
}

bool GLView::init(const std::string& title, Size size) {
    title_ = title;
    frameSize_ = size;
    return true;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs = attrs;
}
GLContextAttrs GLView::getGLContextAttrs() {
    return contextAttrs;
}
void GLView::setDefaultFrameSize(Size size) {
    defaultFrameSize = size;
}

}  // namespace engine
