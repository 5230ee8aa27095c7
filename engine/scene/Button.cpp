/*
 * Runs a button as a small state machine that follows one touch at a time. init loads the pictures
 * and registers a listener whose callbacks lead to the touch handlers; tracking_ and touchId_ say
 * which touch is held. The handlers update this state before they report through fire, since a
 * callback may remove the button. The highlight chooses the picture in shown() and the zoom in
 * pressedZoom(), which draw applies to the picture and setHighlighted to the title.
 */
#include "engine/scene/Button.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ScrollView.h"

namespace engine {

namespace {
constexpr float kMinTitleFontSize = 1;
constexpr float kMaxTitleFontSize = 1000;

// Looks at all the ancestors, not just the nearest scroll view, so an outer list that is dragging
// counts as well.
bool insideDraggingScrollView(const Node* node) {
    for (const Node* n = node->getParent(); n; n = n->getParent())
        if (auto* view = dynamic_cast<const ScrollView*>(n); view && view->isDragging()) return true;
    return false;
}

// Scales by `zoom` about `centre` of node space.
AffineTransform zoomAbout(Vec2 centre, float zoom) {
    // Scaling alone would move the centre, and the translation puts it back: with centre.x 50 and
    // zoom 1.1, 50 goes to 55 and the shift of -5 returns it to 50.
    return {zoom, 0, 0, zoom, centre.x * (1 - zoom), centre.y * (1 - zoom)};
}
}  // namespace

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    return createAutoreleased<Button>(normal, pressed, disabled);
}

Button::Picture Button::load(const std::string& name) {
    if (name.empty()) return {};
    TextureCache* cache = Director::getInstance()->getTextureCache();
    // With no texture cache the picture is only a named 64 x 64 box, whatever its name.
    return {name, cache ? cache->addImage(name)
                        : Texture::createPlaceholder(name, TextureCache::kDefaultPlaceholderSize)};
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    normal_ = load(normal);
    pressed_ = load(pressed);
    disabled_ = load(disabled);
    // Only the normal picture sets the box that is touched; the other two may differ in size
    // without changing it.
    if (normal_.texture) setContentSize(normal_.texture->getContentSize());
    titleFont_ = GAME_FALLBACK_FONT;

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // The lambdas hold a bare this. A counted reference would form a cycle with listener_, and the
    // button would never be freed.
    listener_->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { touchCancelled(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(),
                                                                                          this);
    return true;
}

void Button::setSwallowTouches(bool swallow) {
    listener_->setSwallowTouches(swallow);
}

bool Button::isSwallowTouches() const {
    return listener_->isSwallowTouches();
}

const Button::Picture& Button::shown() const {
    // The disabled picture goes before the pressed one. A state without a picture of its own falls
    // through to the normal one, which may have no texture either.
    if ((!enabled_ || !bright_) && disabled_.texture) return disabled_;
    if (highlighted_ && pressed_.texture) return pressed_;
    return normal_;
}

std::string Button::getPictureName() const {
    return shown().name;
}

bool Button::hitTest(const Vec2& worldPoint) const {
    const Size& size = getContentSize();
    // Tested in node space, so the button's own transform is allowed for. The press zoom exists
    // only in drawing and does not enlarge the area that takes touches.
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint)) &&
           ScrollView::isShownAt(this, worldPoint);
}

void Button::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    // The title is a child node that draw does not zoom, so its scale has to follow the highlight
    // here.
    if (title_) title_->setScale(pressedZoom());
}

void Button::setZoomScale(float zoom) {
    // below -1 the picture would turn inside out
    zoomScale_ = zoom < -1 ? -1 : zoom;
    if (title_) title_->setScale(pressedZoom());
}

void Button::fire(TouchEventType type) {
    if (!touchCallback_) return;
    // The callback may replace itself.
    TouchCallback callback = touchCallback_;
    callback(this, type);
}

bool Button::touchBegan(Touch* touch) {
    // While one touch is tracked a second finger is refused, which keeps touchId_ valid until the
    // first is done.
    if (!enabled_ || !touchEnabled_ || tracking_ || !isVisibleInTree() || !hitTest(touch->getLocation()))
        return false;
    RefPtr<Button> keep(this);  // a callback may remove the button
    // Set before BEGAN goes out: if the callback takes the button off the screen, onExit clears
    // this state and nothing here sets it again.
    tracking_ = true;
    touchId_ = touch->getID();
    setHighlighted(true);
    fire(TouchEventType::BEGAN);
    return true;
}

void Button::touchMoved(Touch* touch) {
    if (!tracking_ || touch->getID() != touchId_) return;
    RefPtr<Button> keep(this);
    // Asked at every move, because the scroll view may start dragging only after the press began.
    if (insideDraggingScrollView(this)) {
        // The list scrolls instead: the touch is no longer a press.
        tracking_ = false;
        // With tracking_ off, the later moves and the end of this touch are ignored, so no click
        // follows.
        setHighlighted(false);
        fire(TouchEventType::CANCELED);
        return;
    }
    // Sliding off the button drops only the highlight. The touch stays tracked, so sliding back
    // lights it again and lifting there still clicks.
    setHighlighted(hitTest(touch->getLocation()));
    fire(TouchEventType::MOVED);
}

void Button::touchEnded(Touch* touch) {
    if (!tracking_ || touch->getID() != touchId_) return;
    RefPtr<Button> keep(this);
    tracking_ = false;
    // Decided before any callback runs, so an ENDED callback that disables or moves the button
    // does not take back the click.
    bool clicked = enabled_ && touchEnabled_ && hitTest(touch->getLocation());
    setHighlighted(false);
    if (!clicked) {
        fire(TouchEventType::CANCELED);
        return;
    }
    fire(TouchEventType::ENDED);
    // Read after ENDED, so a click listener set by that callback is the one called. The copy lets
    // the listener replace itself while it runs.
    if (clickCallback_) {
        ClickCallback callback = clickCallback_;
        callback(this);
    }
}

void Button::touchCancelled() {
    // A press that has already ended or been cancelled is not reported a second time.
    if (!tracking_) return;
    RefPtr<Button> keep(this);
    tracking_ = false;
    setHighlighted(false);
    fire(TouchEventType::CANCELED);
}

void Button::onExit() {
    // A button leaving the screen is let go without a word: the screen it reported to is going too.
    tracking_ = false;
    // This also sets the title's scale back to 1, so a button shown again does not come back
    // enlarged.
    setHighlighted(false);
    Node::onExit();
}

void Button::makeTitle() {
    // title_ may still hold a label that was taken off this button; only one that is still its
    // child is removed.
    if (title_ && title_->getParent() == this) removeChild(title_.get(), true);
    title_ = Label::createWithTTF(titleText_, titleFont_, titleFontSize_);
    title_->setTextColor(Color4B(titleColor_));
    title_->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2));
    addChild(title_.get());
    // Passing the current value changes nothing but the new label's scale, so a title rebuilt
    // during a press is zoomed at once.
    setHighlighted(highlighted_);
}

void Button::setTitleText(const std::string& text) {
    titleText_ = text;
    // A title still in place is updated; one never made or since removed is built anew.
    if (title_ && title_->getParent() == this)
        title_->setString(text);
    else
        makeTitle();
}

std::string Button::getTitleText() const {
    return titleText_;
}

void Button::setTitleColor(const Color3B& color) {
    titleColor_ = color;
    if (title_ && title_->getParent() == this)
        title_->setTextColor(Color4B(color));
    else
        makeTitle();
}

void Button::setTitleFontSize(float size) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(size >= kMinTitleFontSize && size <= kMaxTitleFontSize)) {
        log("Button: title font size %g refused", size);
        return;
    }
    titleFontSize_ = size;
    // The label gets its font and size when it is created, so changing either builds a new one,
    // even while the text is still empty.
    makeTitle();
}

void Button::setTitleFontName(const std::string& fontFile) {
    titleFont_ = fontFile.empty() ? GAME_FALLBACK_FONT : fontFile;
    makeTitle();
}

void Button::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color) {
    Texture* texture = shown().texture.get();
    if (!texture) return;
    const Size& box = getContentSize();
    Size picture = texture->getContentSize();
    // The transforms below apply from right to left: centre the picture on the box, zoom about the
    // box's centre, then go to world space. A picture 120 wide on a box 100 wide is shifted by
    // -10; at zoom 1.1 its edges land at -16 and 116, still centred on 50.
    float zoom = pressedZoom();
    // Each picture at its own size, centred on the button's box.
    AffineTransform at =
        toWorld * zoomAbout(Vec2(box.width / 2, box.height / 2), zoom) *
        AffineTransform{1, 0, 0, 1, (box.width - picture.width) / 2, (box.height - picture.height) / 2};
    renderer.drawTexture(texture, Rect(Vec2::ZERO, picture), at, picture, Color4B(color, opacity));
}

}  // namespace engine
