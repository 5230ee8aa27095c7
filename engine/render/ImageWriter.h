#pragma once
// Pictures out: a surface encoded as PNG (with alpha) or JPEG (without), into memory or a file.
// Screenshots and render-to-texture saves go through here.

#include <atomic>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

enum class ImageFormat { JPEG, PNG };

// The encoded bytes; nothing when the surface is null or the encoder fails.
std::optional<std::vector<char>> encodeImage(SDL_Surface* surface, ImageFormat format);
// Writes the encoded picture at `path` (through a temporary file, as FileUtils writes), from any
// thread; false with a log line on failure. When `abandon` has turned true by the end of the encode,
// nothing is written (false, no log line).
bool saveImage(SDL_Surface* surface, const std::string& path, ImageFormat format,
               const std::atomic<bool>* abandon = nullptr);

}  // namespace engine
