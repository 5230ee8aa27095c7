#pragma once
// The size a picture's header claims, read before any decoder allocates for it (downloaded bytes
// are outside input: a 69-byte file may claim 20,000 x 20,000 pixels, a 35-byte GIF may say 32 x 32
// on its screen and hold a 30,000 x 30,000 frame, a JPEG of 2048 x 2048 may repeat a scan 200,000
// times and keep a decoder busy for minutes).

#include <cstddef>
#include <optional>

namespace engine {

// Where a GIF frame lies on its screen, as its image descriptor says.
struct PictureFrame {
    long left = 0;
    long top = 0;
    long width = 0;
    long height = 0;
};

enum class PictureFormat { PNG, JPEG, GIF, BMP };

struct PictureSize {
    PictureFormat format = PictureFormat::PNG;  // which decoder takes it
    long width = 0;
    long height = 0;
    // A GIF's first frame that does not lie inside its screen, which the decoder would allocate by
    // the frame's own size.
    std::optional<PictureFrame> strayFrame;
    // A JPEG's scans, each a pass of the decoder over the whole picture.
    long scans = 0;
    // A JPEG whose markers after its frame header are cut short or malformed before its EOI.
    bool brokenMarkers = false;
};

// Width and height from a PNG, JPEG, GIF or BMP header (a GIF's screen, with every frame's
// descriptor read; a JPEG's markers walked to its end); nothing for any other bytes. Linear in `size`.
std::optional<PictureSize> ReadPictureSize(const unsigned char* bytes, size_t size);

}  // namespace engine
