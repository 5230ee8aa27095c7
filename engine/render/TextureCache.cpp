#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/render/AssetPath.h"
#include "engine/render/PictureHeader.h"

namespace engine {

namespace {
constexpr const char* kPlaceholderSizesFile = "placeholder-sizes.tsv";
// Larger rows are typing errors, not pictures of the game.
constexpr long kMaxPlaceholderSide = 16384;
constexpr size_t kMaxTableBytes = 4u << 20;

bool parseSide(const std::string& text, float* side) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value <= 0 || value > kMaxPlaceholderSide) return false;
    *side = static_cast<float>(value);
    return true;
}
}  // namespace

void TextureCache::loadPlaceholderSizes() {
    placeholderSizesLoaded_ = true;
    std::string path = assetPath(kPlaceholderSizesFile);
    if (path.empty()) return;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    size_t bytes = 0;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        bytes += line.size() + 1;
        if (bytes > kMaxTableBytes) break;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream fields(line);
        std::string file, width, height, extra;
        Size size;
        if (!std::getline(fields, file, '\t') || !std::getline(fields, width, '\t') ||
            !std::getline(fields, height, '\t') || std::getline(fields, extra, '\t') || file.empty() ||
            !parseSide(width, &size.width) || !parseSide(height, &size.height)) {
            log("TextureCache: %s line %d is not file<TAB>width<TAB>height", kPlaceholderSizesFile, number);
            continue;
        }
        placeholderSizes_[file] = size;
    }
}

Size TextureCache::placeholderSize(const std::string& file) {
    if (!placeholderSizesLoaded_) loadPlaceholderSizes();
    auto it = placeholderSizes_.find(file);
    return it == placeholderSizes_.end() ? kDefaultPlaceholderSize : it->second;
}

Texture* TextureCache::addPlaceholder(const std::string& file, const char* reason) {
    Size size = placeholderSize(file);
    if (reported_.insert(file).second)
        log("TextureCache: %s %s, drawn as a %dx%d placeholder", reason, file.c_str(),
            static_cast<int>(size.width), static_cast<int>(size.height));
    Texture* texture = Texture::createPlaceholder(file, size);
    textures_[file] = texture;
    return texture;
}

Texture* TextureCache::addImage(const std::string& file) {
    if (Texture* cached = getTextureForKey(file)) return cached;
    std::string path = assetPath(file);
    if (path.empty()) return addPlaceholder(file, "missing picture");
    Texture* texture = Texture::createWithSurface(file, IMG_Load(path.c_str()));
    if (!texture) return addPlaceholder(file, "undecodable picture");
    textures_[file] = texture;
    return texture;
}

Texture* TextureCache::addImageFromMemory(const std::string& key, const void* data, size_t size,
                                          std::string* error) {
    Texture* cached = getTextureForKey(key);
    if (cached && !cached->isPlaceholder()) return cached;
    std::string reason;
    Texture* texture = nullptr;
    if (!data || size == 0) {
        reason = "no data";
    } else if (size > INT_MAX) {
        reason = "too large";
    } else if (auto claimed = ReadPictureSize(static_cast<const unsigned char*>(data), size); !claimed) {
        // only formats whose size can be read first are decoded
        reason = "not a PNG, JPEG, GIF or BMP picture";
    } else if (claimed->width <= 0 || claimed->height <= 0 || claimed->width > kMaxPictureSide ||
               claimed->height > kMaxPictureSide) {
        reason = "its header claims " + std::to_string(claimed->width) + " x " +
                 std::to_string(claimed->height) + " pixels, more than " + std::to_string(kMaxPictureSide) +
                 " a side";
    } else {
        SDL_RWops* bytes = SDL_RWFromConstMem(data, static_cast<int>(size));
        texture = Texture::createWithSurface(key, bytes ? IMG_Load_RW(bytes, 1) : nullptr);
        if (!texture) reason = SDL_GetError();
    }
    if (!texture) {
        if (reason.empty()) reason = "not a picture";
        log("TextureCache: cannot decode the image data of %s: %s", key.c_str(), reason.c_str());
        if (error) *error = reason;
        return nullptr;
    }
    textures_[key] = texture;
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    textures_.erase(key);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
