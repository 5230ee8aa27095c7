#pragma once
// The size a picture's header claims, read before any decoder allocates for it (downloaded bytes
// are outside input: a 69-byte file may claim 20,000 x 20,000 pixels).

#include <cstddef>
#include <optional>

namespace engine {

struct PictureSize {
    long width = 0;
    long height = 0;
};

// The largest side the game decodes from outside; its biggest picture, the poster, is 940 x 700.
constexpr long kMaxPictureSide = 4096;

// Width and height from a PNG, JPEG, GIF or BMP header; nothing for any other bytes.
std::optional<PictureSize> ReadPictureSize(const unsigned char* bytes, size_t size);

}  // namespace engine
