/*
 * Makes JPEG byte strings for tests. The baseline one is encoded by SDL_image; the progressive one
 * is put together segment by segment, with its entropy-coded data written through a bit writer, so
 * that the number of scans can be chosen freely. A finished string can then have its last scan
 * repeated.
 */
#include "tests/support/JpegFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace testsupport {

namespace {

// Entropy-coded bits, most significant first, with a 0x00 stuffed after each 0xff.
class Bits {
public:
    void put(uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            byte_ = static_cast<uint8_t>(byte_ << 1 | (value >> i & 1));
            if (++filled_ == 8) flush();
        }
    }
    std::string finish() {
        while (filled_ != 0)
            put(1, 1);  // padded with ones
        return out_;
    }

private:
    void flush() {
        out_ += static_cast<char>(byte_);
        // Without the zero a decoder would take a 0xff in the data for the start of a marker.
        if (byte_ == 0xff) out_ += '\0';
        byte_ = 0;
        filled_ = 0;
    }
    std::string out_;
    uint8_t byte_ = 0;
    int filled_ = 0;
};

std::string segment(unsigned char marker, const std::string& body) {
    // The length counts its own two bytes but not the marker: a 65-byte body gives 67.
    const size_t length = body.size() + 2;
    std::string out{'\xff', static_cast<char>(marker), static_cast<char>(length >> 8),
                    static_cast<char>(length & 0xff)};
    return out + body;
}

// One Huffman table of the given code-length counts (1 to 16 bits) and symbols.
std::string huffmanTable(char classAndId, const std::vector<int>& counts, const std::string& symbols) {
    std::string body(1, classAndId);
    for (int length = 0; length < 16; ++length)
        body += static_cast<char>(length < static_cast<int>(counts.size()) ? counts[length] : 0);
    return segment(0xc4, body + symbols);
}

std::string scanHeader(int first, int last) {
    return segment(0xda, std::string{1, 1, 0, static_cast<char>(first), static_cast<char>(last), 0});
}

}  // namespace

std::string BaselineJpeg(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 40, 160, 90, 255));
    std::vector<char> bytes(static_cast<size_t>(width) * height * 4 + 4096);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    IMG_SaveJPG_RW(surface, out, 0, 90);
    // The save leaves the stream open (its 0 argument), so the position still tells how many bytes
    // were written.
    bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return {bytes.begin(), bytes.end()};
}

std::string ProgressiveJpeg(int side, int scans) {
    // Counts whole 8 by 8 blocks, so side should be a multiple of 8: 1600 gives 200 * 200 = 40000.
    const long blocks = static_cast<long>(side / 8) * (side / 8);
    std::string jpeg = "\xff\xd8";
    jpeg += segment(0xdb, std::string(1, '\0') + std::string(64, '\x01'));
    const char size[] = {static_cast<char>(side >> 8), static_cast<char>(side & 0xff)};
    jpeg += segment(0xc2, std::string{8, size[0], size[1], size[0], size[1], 1, 1, 0x11, 0});
    // DC: every difference 0 ("0"); AC: a run of 2^14 + 14 bits of blocks ("0"), or of one ("10")
    jpeg += huffmanTable(0x00, {1}, std::string(1, '\0'));
    jpeg += huffmanTable(0x10, {1, 1}, std::string("\xe0\x00", 2));
    for (int scan = 0; scan < scans; ++scan) {
        Bits bits;
        if (scan == 0) {
            jpeg += scanHeader(0, 0);
            for (long b = 0; b < blocks; ++b)
                bits.put(0, 1);
        } else {
            // Scans 1 to 9 cover coefficients 1-7, 8-14 and so on up to 57-63; later scans send
            // 57-63 again.
            const int band = scan < 10 ? scan : 9;
            jpeg += scanHeader(band * 7 - 6, band * 7);
            long left = blocks;
            // The 15 bits are the code 0 and then 14 bits of what exceeds 16384. With 40000 blocks
            // one run takes 32767 (writing 16383), and the 7233 left go out one by one as 10.
            for (; left >= 1 << 14; left -= std::min(left, 32767L))
                bits.put(static_cast<uint32_t>(std::min(left, 32767L) - (1 << 14)), 15);
            for (; left > 0; --left)
                bits.put(2, 2);
        }
        jpeg += bits.finish();
    }
    return jpeg + "\xff\xd9";
}

std::string WithLastScanRepeated(const std::string& jpeg, int times) {
    // A 0xff in entropy-coded data is followed by 0x00, so the last match is a scan header. The
    // string must hold a scan and end with its two-byte EOI.
    const size_t scan = jpeg.rfind("\xff\xda");
    const size_t end = jpeg.size() - 2;  // its EOI
    std::string out = jpeg.substr(0, end);
    for (int i = 0; i < times; ++i)
        out += jpeg.substr(scan, end - scan);
    return out + jpeg.substr(end);
}

}  // namespace testsupport
