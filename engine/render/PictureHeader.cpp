#include "engine/render/PictureHeader.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

uint32_t big16(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) << 8 | p[1];
}
uint32_t big32(const unsigned char* p) {
    return big16(p) << 16 | big16(p + 2);
}
uint32_t little16(const unsigned char* p) {
    return static_cast<uint32_t>(p[1]) << 8 | p[0];
}
int32_t little32(const unsigned char* p) {
    return static_cast<int32_t>(little16(p + 2) << 16 | little16(p));
}

PictureSize sides(long width, long height) {
    PictureSize size;
    size.width = width;
    size.height = height;
    return size;
}

std::optional<PictureSize> png(const unsigned char* bytes, size_t size) {
    // signature, then the IHDR chunk: length, type, width, height
    if (size < 24 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return std::nullopt;
    return sides(static_cast<long>(big32(bytes + 16)), static_cast<long>(big32(bytes + 20)));
}

// Where the next marker's code is, as the decoder looks for it: bytes other than 0xff are skipped
// (stray bytes, a scan's entropy-coded data), then the 0xff fill before the code, and a 0xff 0x00 is
// a stuffed byte, no marker. `size` when the bytes end first.
size_t nextMarker(const unsigned char* bytes, size_t size, size_t at) {
    while (at < size) {
        const void* found = std::memchr(bytes + at, 0xff, size - at);
        if (!found) return size;
        at = static_cast<size_t>(static_cast<const unsigned char*>(found) - bytes);
        while (at < size && bytes[at] == 0xff)
            ++at;
        if (at == size || bytes[at] != 0x00) return at;
        ++at;
    }
    return size;
}

// Walks the markers from SOI to EOI, each byte once: the frame header gives the size, and each SOS
// is a scan, which a decoder pays for with a pass over the whole picture however few its bytes.
std::optional<PictureSize> jpeg(const unsigned char* bytes, size_t size) {
    std::optional<PictureSize> found;
    long scans = 0;
    bool ended = false;
    size_t at = 2;
    while ((at = nextMarker(bytes, size, at)) < size) {
        const unsigned char marker = bytes[at++];
        if (marker == 0xd9) {
            ended = true;
            break;
        }
        if (marker == 0xd8) break;                                           // a second SOI
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length
        if (at + 2 > size) break;
        const size_t length = big16(bytes + at);
        if (length < 2 || length > size - at) break;
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame && !found) {
            if (length < 7) break;
            found = sides(static_cast<long>(big16(bytes + at + 5)), static_cast<long>(big16(bytes + at + 3)));
        }
        at += length;
        if (marker == 0xda) {
            if (!found) break;  // a scan of no frame
            ++scans;
        }
    }
    if (!found) return std::nullopt;
    found->scans = scans;
    found->brokenMarkers = !ended;
    return found;
}

// The sub-blocks of an extension or of a frame's data, up to the empty one; false when they run out.
bool skipSubBlocks(const unsigned char* bytes, size_t size, size_t& at) {
    while (at < size) {
        const size_t length = bytes[at];
        at += 1 + length;
        if (length == 0) return true;
    }
    return false;
}

size_t colourTableBytes(unsigned char flags) {
    return flags & 0x80 ? 3u << ((flags & 0x07) + 1) : 0;
}

// The decoder allocates each frame by its own descriptor, not by the screen, and finds the frames as
// it reads: one byte at a time, '!' an extension, ',' a frame, ';' the end, anything else skipped.
// So every descriptor is read the same way here, up to the end or to where the bytes run out.
std::optional<PictureSize> gif(const unsigned char* bytes, size_t size) {
    if (size < 13) return std::nullopt;
    PictureSize screen = sides(little16(bytes + 6), little16(bytes + 8));
    size_t at = 13 + colourTableBytes(bytes[10]);
    while (at < size) {
        const unsigned char block = bytes[at++];
        if (block == ';') break;
        if (block == '!') {
            ++at;  // the extension's label
            if (!skipSubBlocks(bytes, size, at)) break;
            continue;
        }
        if (block != ',') continue;
        if (at + 9 > size) break;
        const PictureFrame frame{
            static_cast<long>(little16(bytes + at)), static_cast<long>(little16(bytes + at + 2)),
            static_cast<long>(little16(bytes + at + 4)), static_cast<long>(little16(bytes + at + 6))};
        if (!screen.strayFrame &&
            (frame.left + frame.width > screen.width || frame.top + frame.height > screen.height))
            screen.strayFrame = frame;
        at += 9 + colourTableBytes(bytes[at + 8]) + 1;  // the descriptor, its colours, the code size
        if (!skipSubBlocks(bytes, size, at)) break;
    }
    return screen;
}

std::optional<PictureSize> bmp(const unsigned char* bytes, size_t size) {
    if (size < 26) return std::nullopt;
    if (little32(bytes + 14) == 12)  // the old header: 16-bit sides
        return sides(static_cast<long>(little16(bytes + 18)), static_cast<long>(little16(bytes + 20)));
    const long height = little32(bytes + 22);  // negative: stored top-down
    return sides(static_cast<long>(little32(bytes + 18)), height < 0 ? -height : height);
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(const unsigned char* bytes, size_t size) {
    if (!bytes) return std::nullopt;
    std::optional<PictureSize> found;
    PictureFormat format{};
    if (size >= 8 && std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) == 0) {
        found = png(bytes, size);
        format = PictureFormat::PNG;
    } else if (size >= 2 && bytes[0] == 0xff && bytes[1] == 0xd8) {
        found = jpeg(bytes, size);
        format = PictureFormat::JPEG;
    } else if (size >= 6 && (std::memcmp(bytes, "GIF87a", 6) == 0 || std::memcmp(bytes, "GIF89a", 6) == 0)) {
        found = gif(bytes, size);
        format = PictureFormat::GIF;
    } else if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        found = bmp(bytes, size);
        format = PictureFormat::BMP;
    }
    if (found) found->format = format;
    return found;
}

}  // namespace engine
