#pragma once
// A progress timer over a sprite's picture: a radial kind that uncovers the picture clockwise from
// twelve o'clock around its midpoint, and a bar kind that grows from its midpoint along the change rate.

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class ProgressBar : public Node {
public:
    enum class Type { Radial, Bar };

    // A null sprite gives an empty bar of no size.
    static ProgressBar* create(Sprite* sprite);
    using Node::init;
    bool init(Sprite* sprite);

    Sprite* getSprite() const { return sprite_.get(); }
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Bar: the point, in fractions of the size, the bar grows from. Radial: the centre of the sweep.
    void setMidpoint(const Vec2& midpoint) { midpoint_ = midpoint; }
    const Vec2& getMidpoint() const { return midpoint_; }
    // Bar: how much each axis follows the percentage, 0 (always full) to 1 (grows with it).
    void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    // 0 to 100; other values are clamped.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // Radial: counter-clockwise. Bar: grows from the opposite side of the midpoint.
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color) override;
    const char* getClassName() const override { return "ProgressBar"; }
    std::string getPictureName() const override {
        return sprite_ ? sprite_->getPictureName() : std::string();
    }

private:
    void drawBar(Renderer& renderer, const AffineTransform& toWorld, const Rect& source, Color4B tint);
    void drawRadial(Renderer& renderer, const AffineTransform& toWorld, const Rect& source, Color4B tint);

    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    float percentage_ = 0;
    bool reverse_ = false;
};

}  // namespace engine
