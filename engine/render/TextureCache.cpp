#include "engine/render/TextureCache.h"

#include <SDL.h>
#include "engine/render/ImageCodecs.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/AssetPath.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/StandInArt.h"

namespace engine {

namespace {
// Larger tables are not ours.
constexpr size_t kMaxTableBytes = 4u << 20;
}  // namespace

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

const StandInTable& TextureCache::table() {
    if (table_) return *table_;
    // Stored empty before the file is looked for, so an absent or refused file is not tried again:
    // later calls return the empty table.
    table_ = std::make_unique<StandInTable>();
    std::string path = assetPath(StandInTable::kFileName);
    if (path.empty()) return *table_;
    std::error_code error;
    // Given an error code, file_size reports a failure there instead of throwing.
    uintmax_t bytes = std::filesystem::file_size(path, error);
    if (error || bytes > kMaxTableBytes) {
        log("TextureCache: %s cannot be read or is larger than %zu bytes", StandInTable::kFileName,
            kMaxTableBytes);
        return *table_;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(bytes), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cut to what was really read, which is less than the size asked for when the file fails to
    // open or has shrunk.
    text.resize(static_cast<size_t>(in.gcount()));
    table_->parse(text);
    return *table_;
}

std::optional<StandInLook> TextureCache::findStandIn(const std::string& file) {
    return table().find(file);
}

StandInLook TextureCache::lookOf(const std::string& file) {
    if (std::optional<StandInLook> look = findStandIn(file)) return *look;
    // The insert succeeds only for a new name, so each unmatched name is logged once.
    if (unmatched_.insert(file).second)
        log("TextureCache: no stand-in row for %s, drawn as a %dx%d box", file.c_str(),
            static_cast<int>(kDefaultPlaceholderSize.width),
            static_cast<int>(kDefaultPlaceholderSize.height));
    StandInLook look;
    look.size = kDefaultPlaceholderSize;
    look.fill = Color4B(110, 110, 110, 255);
    look.caption = StandInTable::defaultCaption(file);
    return look;
}

Size TextureCache::placeholderSize(const std::string& file) {
    // Goes round lookOf, so that merely asking for a size does not record the name as unmatched.
    std::optional<StandInLook> look = findStandIn(file);
    return look ? look->size : kDefaultPlaceholderSize;
}

Texture* TextureCache::addPlaceholder(const std::string& file, const char* reason) {
    StandInLook look = lookOf(file);
    if (reported_.insert(file).second)
        log("TextureCache: %s %s, drawn as a %dx%d placeholder", reason, file.c_str(),
            static_cast<int>(look.size.width), static_cast<int>(look.size.height));
    if (!art_) art_ = std::make_shared<StandInArt>();
    // The lambda owns a copy of the look, because it may run long after this call has returned.
    Texture* texture = Texture::createStandIn(
        file, look.size, [art = art_, look](Mirror mirror) { return art->draw(look, mirror); });
    return keep(file, texture);
}

Texture* TextureCache::addFigure(const std::string& skeletonFile, const std::string& animation, Size size) {
    // Sizes that round alike share a figure: "cook", "idle" and 99.6 x 200 give the key
    // "cook#idle#100x200".
    std::string key = skeletonFile + "#" + animation + "#" + std::to_string(std::lround(size.width)) + "x" +
                      std::to_string(std::lround(size.height));
    if (Texture* cached = getTextureForKey(key)) return cached;
    StandInLook look = lookOf(skeletonFile);
    if (!art_) art_ = std::make_shared<StandInArt>();
    Texture* texture = Texture::createStandIn(key, size, [art = art_, look, size, animation](Mirror mirror) {
        return art->drawFigure(look, size, animation, mirror);
    });
    return keep(key, texture);
}

Texture* TextureCache::addImage(const std::string& file) {
    if (Texture* cached = getTextureForKey(file)) return cached;
    std::string path = assetPath(file);
    if (path.empty()) return addPlaceholder(file, "missing picture");
    Texture* texture = Texture::createWithSurface(file, ImageCodecs::load(path.c_str()));
    if (!texture) return addPlaceholder(file, "undecodable picture");
    return keep(file, texture);
}

Texture* TextureCache::addImageFromMemory(const std::string& key, const void* data, size_t size, long maxSide,
                                          std::string* error) {
    Texture* cached = getTextureForKey(key);
    // A cached placeholder is no hit: these bytes may be the real picture, which then takes its
    // place under the key.
    if (cached && !cached->isPlaceholder()) return cached;
    std::string reason;
    SDL_Surface* surface = PictureDecoder::decodeNow(data, size, maxSide, reason);
    // Written on success too, replacing whatever the caller had there; a cache hit returns earlier
    // and leaves it untouched.
    if (error) *error = reason;
    return addDecodedImage(key, surface, reason);
}

Texture* TextureCache::addDecodedImage(const std::string& key, SDL_Surface* surface,
                                       const std::string& error) {
    Texture* texture = Texture::createWithSurface(key, surface);
    // Failing here, before keep(), leaves whatever the key already held in the cache.
    if (!texture) {
        log("TextureCache: cannot decode the image data of %s: %s", key.c_str(),
            error.empty() ? "not a picture" : error.c_str());
        return nullptr;
    }
    return keep(key, texture);
}

Texture* TextureCache::keep(const std::string& key, Texture* texture) {
    // Stamped with the sweep still to come. After sweep 5 a new texture gets 6, so if it is idle
    // at sweep 6 it ranks as later used than one last seen in use at sweep 5. An older texture
    // under the same key loses only the cache's reference; nodes that hold it go on showing it.
    textures_[key] = Entry{texture, sweeps_ + 1};
    ++made_;
    return texture;
}

// The pointer is borrowed: a caller that needs it beyond the next sweep must hold a reference of
// its own.
Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.texture.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    textures_.erase(key);
}

void TextureCache::removeUnusedTextures() {
    ++sweeps_;
    // A stand-in of an asset name looks the same all run, so the next scene that shows it may as well
    // find it made; a path of the writable folder may be written anew, and a real picture is big.
    using Slot = std::unordered_map<std::string, Entry>::iterator;
    std::vector<Slot> unused;
    for (auto it = textures_.begin(); it != textures_.end();) {
        Entry& entry = it->second;
        // One reference is the map's own, so a higher count means that something else still holds
        // the texture.
        if (entry.texture->getReferenceCount() > 1) {
            entry.lastUsed = sweeps_;
            ++it;
        } else if (entry.texture->isPlaceholder() && !it->first.empty() && it->first.front() != '/') {
            // The iterator moves on before the slot is set aside. Stored slots stay valid, as
            // erasing from an unordered_map invalidates only the erased element.
            unused.push_back(it++);
        } else {
            it = textures_.erase(it);
        }
    }
    // Latest used first, so that the budget goes to those before older ones.
    std::sort(unused.begin(), unused.end(),
              [](Slot a, Slot b) { return a->second.lastUsed > b->second.lastUsed; });
    keptBytes_ = 0;
    bool full = false;
    for (Slot slot : unused) {
        const size_t bytes = slot->second.texture->pixelBytes() + kKeptEntryBytes;
        full = full || keptBytes_ + bytes > kKeptStandInBytes;
        if (full)
            textures_.erase(slot);
        else
            keptBytes_ += bytes;
    }
}

}  // namespace engine
