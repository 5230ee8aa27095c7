#pragma once
// The flyweight of pictures: one Texture per file name, shared by every sprite that shows it. An absent
// or undecodable picture becomes a placeholder sized from "placeholder-sizes.tsv" (else 64 x 64).

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
public:
    static constexpr Size kDefaultPlaceholderSize{64, 64};

    TextureCache() = default;
    ~TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Never null: the picture of an asset name (or absolute path), or its placeholder, logged once per name.
    Texture* addImage(const std::string& file);
    // Decodes downloaded bytes (PNG, JPEG, GIF, BMP) under `key`; null with `error` set and one log
    // line when they are not a picture or their header claims more than kMaxPictureSide a side (refused
    // before the decoder allocates).
    Texture* addImageFromMemory(const std::string& key, const void* data, size_t size,
                                std::string* error = nullptr);

    Texture* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    // Drops the textures nothing but the cache holds (those of a scene that was left).
    void removeUnusedTextures();
    void removeAllTextures() { textures_.clear(); }
    size_t getTextureCount() const { return textures_.size(); }

    // The size a placeholder of `file` takes: its row in "placeholder-sizes.tsv", else 64 x 64.
    Size placeholderSize(const std::string& file);

private:
    void loadPlaceholderSizes();
    Texture* addPlaceholder(const std::string& file, const char* reason);

    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unordered_map<std::string, Size> placeholderSizes_;
    bool placeholderSizesLoaded_ = false;
    // Names already reported as missing: one log line each, even after the placeholder was dropped.
    std::unordered_set<std::string> reported_;
};

}  // namespace engine
