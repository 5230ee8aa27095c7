#pragma once
// Pictures made at test time, as a web server would send them: one colour, which an encoder squeezes
// to almost nothing, or noise, which it cannot squeeze at all (a detailed photo's worst case).

#include <string>

#include "engine/render/ImageWriter.h"

namespace testsupport {

enum class PictureContent { Flat, Noise };

// A `width` x `height` opaque picture; the same bytes for the same arguments.
std::string EncodedPicture(int width, int height, PictureContent content = PictureContent::Flat,
                           engine::ImageFormat format = engine::ImageFormat::PNG);

}  // namespace testsupport
