/*
 * Encodes surfaces in memory first and writes files from the finished bytes. encodeImage() gives
 * the encoder a stream whose callbacks fill a vector, and saveImage() passes that vector to
 * FileUtils once the encode is over.
 */
#include "engine/render/ImageWriter.h"

#include <SDL.h>
#include "engine/render/ImageCodecs.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
constexpr int kJpegQuality = 90;

// An SDL_RWops writing into a growing std::vector, so encoders never touch a half-written file.
struct MemoryWriter {
    std::vector<char>* bytes = nullptr;
    size_t position = 0;
};

Sint64 writerSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<MemoryWriter*>(rw->hidden.unknown.data1)->bytes->size());
}

Sint64 writerSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* writer = static_cast<MemoryWriter*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(writer->position)
                                          : static_cast<Sint64>(writer->bytes->size());
    Sint64 target = base + offset;
    if (target < 0) return -1;
    // A position past the end is accepted; the vector grows only at the next write, and resize()
    // fills the gap with zeros.
    writer->position = static_cast<size_t>(target);
    return target;
}

size_t writerRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t writerWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* writer = static_cast<MemoryWriter*>(rw->hidden.unknown.data1);
    size_t n = size * count;
    if (n == 0) return 0;
    // Grows only when the write runs past the end, so an encoder that seeks back overwrites bytes
    // in place and keeps what follows them.
    if (writer->bytes->size() < writer->position + n) writer->bytes->resize(writer->position + n);
    std::memcpy(writer->bytes->data() + writer->position, data, n);
    writer->position += n;
    return count;
}

int writerClose(SDL_RWops* rw) {
    // Frees the stream alone: the MemoryWriter and its vector live on encodeImage()'s stack and
    // are still read after the close.
    SDL_FreeRW(rw);
    return 0;
}
}  // namespace

std::optional<std::vector<char>> encodeImage(SDL_Surface* surface, ImageFormat format) {
    if (!surface) return std::nullopt;
    std::vector<char> bytes;
    MemoryWriter writer{&bytes, 0};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return std::nullopt;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = writerSize;
    rw->seek = writerSeek;
    rw->read = writerRead;
    rw->write = writerWrite;
    rw->close = writerClose;
    rw->hidden.unknown.data1 = &writer;
    // The 1 has the encoder close rw, on failure as well, so rw must not be touched after this
    // call.
    int result = format == ImageFormat::PNG ? ImageCodecs::savePNG(surface, rw, 1)
                                            : ImageCodecs::saveJPG(surface, rw, 1, kJpegQuality);
    if (result != 0 || bytes.empty()) {
        log("ImageWriter: cannot encode a %s picture: %s", format == ImageFormat::PNG ? "PNG" : "JPEG",
            SDL_GetError());
        return std::nullopt;
    }
    return bytes;
}

bool saveImage(SDL_Surface* surface, const std::string& path, ImageFormat format,
               const std::atomic<bool>* abandon) {
    auto bytes = encodeImage(surface, format);
    // Tested after the encode, which is the long part and cannot be interrupted; a flag that turns
    // true once the write has begun has no effect.
    if (abandon && abandon->load()) return false;
    // The test of bytes comes first, so a failed encode is not dereferenced and leaves the file at
    // path as it was.
    return bytes && FileUtils::writeAtomically(path, std::string_view(bytes->data(), bytes->size()));
}

}  // namespace engine
