#pragma once
// Draws nodes into a picture of its own (a software surface) and saves it in the writable folder:
// begin(), visit(node) for each node to draw, end(), then saveToFile.

#include <memory>
#include <string>

#include "engine/render/ImageWriter.h"
#include "engine/scene/Node.h"

struct SDL_Surface;

namespace engine {

class Sprite;

class RenderTexture : public Node {
public:
    using Format = ImageFormat;

    // Null when a side is not a drawable size.
    static RenderTexture* create(int width, int height);
    using Node::init;
    bool init(int width, int height);
    ~RenderTexture() override;

    // Starts a new picture, fully transparent.
    void begin();
    // Draws `node` and its children with the node's own transform, the picture's origin as its parent's
    // (outside begin()/end() it is drawn over the picture as it stands).
    using Node::visit;
    void visit(Node* node);
    void end();

    // Writes the picture as the writable folder's file `name` (a plain file name: separators and ".."
    // are refused with a log line). PNG keeps alpha; JPEG drops it.
    bool saveToFile(const std::string& name, Format format = Format::JPEG);
    // Draws the upright `sprite` alone (not its children), with its own transform and the picture's
    // origin as its parent's, into a new fully transparent `width` x `height` picture and saves it as
    // saveToFile does; the drawing, the encode and the write are a picture worker's (see
    // PictureDecoder::save), and the frame makes no picture and copies no pixels. The same picture as
    // create(), begin(), visit(sprite), end() and saveToFile. False with a log line when the name, the
    // folder, the size or the sprite (no pixels, turned or slanted) is refused.
    static bool saveSpriteOffFrame(Sprite* sprite, int width, int height, const std::string& name,
                                   Format format);

    // The picture's pixels (RGBA32).
    SDL_Surface* getSurface() const;
    const char* getClassName() const override { return "RenderTexture"; }

private:
    // Where the writable folder's file `name` goes; "" with a log line when it cannot.
    static std::string savePath(const std::string& name);

    std::unique_ptr<Renderer> renderer_;
    bool drawing_ = false;
};

}  // namespace engine
