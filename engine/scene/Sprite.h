#pragma once
// A node showing a picture (or part of it) from the texture cache; its content size is the picture's.
// An absent picture shows as a named placeholder box of the size the placeholder table gives.

#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    static Sprite* create(const std::string& file);
    // A null texture gives an empty sprite of no size.
    static Sprite* createWithTexture(Texture* texture);
    // `rect` in the texture's pixels, y-down from its top left.
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);

    using Node::init;
    bool init(const std::string& file);
    bool init(Texture* texture);
    bool init(Texture* texture, const Rect& rect);

    // The picture of a file (through the texture cache) or a texture; the content size becomes its size.
    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // The part of the texture shown; the content size becomes its size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color) override;
    const char* getClassName() const override { return "Sprite"; }
    // The file name the sprite was created or last set with, exactly as given.
    std::string getPictureName() const override { return pictureName_; }

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    std::string pictureName_;
};

}  // namespace engine
