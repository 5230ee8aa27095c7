#include "engine/scene/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530717958f;

float clamp01(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(a * b / 255);
}

// Where the ray from `hub` along `direction` leaves the rectangle (0, 0)-(size).
Vec2 boundaryPoint(Vec2 hub, Vec2 direction, Size size) {
    constexpr float kTiny = 1e-6f;
    float t = INFINITY;
    if (direction.x > kTiny) t = std::min(t, (size.width - hub.x) / direction.x);
    if (direction.x < -kTiny) t = std::min(t, -hub.x / direction.x);
    if (direction.y > kTiny) t = std::min(t, (size.height - hub.y) / direction.y);
    if (direction.y < -kTiny) t = std::min(t, -hub.y / direction.y);
    if (!std::isfinite(t)) t = 0;
    return hub + direction * t;
}
}  // namespace

ProgressBar* ProgressBar::create(Sprite* sprite) {
    return createAutoreleased<ProgressBar>(sprite);
}

bool ProgressBar::init(Sprite* sprite) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
    return true;
}

void ProgressBar::setPercentage(float percentage) {
    percentage_ = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressBar::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color) {
    if (!sprite_ || !sprite_->getTexture() || percentage_ <= 0) return;
    Color3B own = sprite_->getColor();
    Color4B tint{multiply(color.r, own.r), multiply(color.g, own.g), multiply(color.b, own.b),
                 multiply(opacity, sprite_->getOpacity())};
    // A flipped picture is its rectangle walked backwards: negative sizes mirror the texture coordinates.
    Rect source = sprite_->getTextureRect();
    if (sprite_->isFlippedX())
        source = {source.getMaxX(), source.origin.y, -source.size.width, source.size.height};
    if (sprite_->isFlippedY())
        source = {source.origin.x, source.getMaxY(), source.size.width, -source.size.height};
    if (type_ == Type::Bar)
        drawBar(renderer, toWorld, source, tint);
    else
        drawRadial(renderer, toWorld, source, tint);
}

void ProgressBar::drawBar(Renderer& renderer, const AffineTransform& toWorld, const Rect& source,
                          Color4B tint) {
    float alpha = percentage_ / 100;
    auto span = [&](float rate, float midpoint, float* from, float* to) {
        float m = clamp01(midpoint);
        if (reverse_) m = 1 - m;
        float extent = (1 - clamp01(rate)) + clamp01(rate) * alpha;
        *from = m * (1 - extent);
        *to = *from + extent;
    };
    float x0, x1, y0, y1;
    span(barChangeRate_.x, midpoint_.x, &x0, &x1);
    span(barChangeRate_.y, midpoint_.y, &y0, &y1);
    const Size& size = getContentSize();
    Size part((x1 - x0) * size.width, (y1 - y0) * size.height);
    // Node space is y-up, the texture's rows run down from its top.
    Rect cut(source.origin.x + x0 * source.size.width, source.origin.y + (1 - y1) * source.size.height,
             (x1 - x0) * source.size.width, (y1 - y0) * source.size.height);
    AffineTransform offset{1, 0, 0, 1, x0 * size.width, y0 * size.height};
    renderer.drawTexture(sprite_->getTexture(), cut, toWorld * offset, part, tint);
}

void ProgressBar::drawRadial(Renderer& renderer, const AffineTransform& toWorld, const Rect& source,
                             Color4B tint) {
    const Size& size = getContentSize();
    Vec2 hub(clamp01(midpoint_.x) * size.width, clamp01(midpoint_.y) * size.height);
    float sweep = percentage_ / 100 * kTwoPi;
    float side = reverse_ ? -1.0f : 1.0f;
    // Angles run clockwise from twelve o'clock (counter-clockwise when reversed).
    auto direction = [&](float angle) { return Vec2(side * std::sin(angle), std::cos(angle)); };

    Vec2 points[8];
    size_t count = 0;
    points[count++] = hub;
    points[count++] = boundaryPoint(hub, direction(0), size);
    float cornerAngles[4];
    Vec2 corners[4] = {{size.width, size.height}, {size.width, 0}, {0, 0}, {0, size.height}};
    int order[4] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i) {
        Vec2 v = corners[i] - hub;
        float angle = std::atan2(side * v.x, v.y);
        if (angle < 0) angle += kTwoPi;
        cornerAngles[i] = (v.x == 0 && v.y == 0) ? INFINITY : angle;
    }
    std::sort(order, order + 4, [&](int a, int b) { return cornerAngles[a] < cornerAngles[b]; });
    for (int i : order)
        if (cornerAngles[i] > 0 && cornerAngles[i] < sweep) points[count++] = corners[i];
    points[count++] = boundaryPoint(hub, direction(sweep), size);
    renderer.drawTextureFan(sprite_->getTexture(), source, toWorld, size, points, count, tint);
}

}  // namespace engine
