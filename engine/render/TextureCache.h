#pragma once
// The flyweight of pictures: one Texture per file name, shared by every sprite that shows it. An absent
// or undecodable picture becomes its stand-in from "stand-ins.tsv", drawn once, when first shown; a
// picture the table does not match is logged, counted and drawn as a grey 64 x 64 box. The stand-ins
// of asset names outlive the scene that showed them, within a memory bound, for the next that does.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/StandInTable.h"
#include "engine/render/Texture.h"

namespace engine {

class StandInArt;

class TextureCache {
public:
    static constexpr Size kDefaultPlaceholderSize{64, 64};
    // The stand-ins no scene holds are kept up to this many bytes (their pixels and copies, and
    // kKeptEntryBytes each for what a stand-in holds before it is drawn); those unused longest go first.
    static constexpr size_t kKeptStandInBytes = 16u << 20;
    static constexpr size_t kKeptEntryBytes = 512;

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Never null: the picture of an asset name (or absolute path), or its placeholder, logged once per name.
    Texture* addImage(const std::string& file);
    // Decodes downloaded bytes (PNG, JPEG, GIF, BMP) under `key` on the calling thread; null with
    // `error` set and one log line when they are not a picture or their header claims more than
    // `maxSide` a side, or a GIF frame outside its screen (refused before the decoder allocates).
    Texture* addImageFromMemory(const std::string& key, const void* data, size_t size, long maxSide,
                                std::string* error = nullptr);
    // Takes pixels a PictureDecoder made and caches them under `key`, replacing what it held; a null
    // surface is the one log line of a download that is no picture, saying `error`.
    Texture* addDecodedImage(const std::string& key, SDL_Surface* surface, const std::string& error);

    Texture* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    // Drops the textures nothing but the cache holds (those of a scene that was left), but for the
    // stand-ins of asset names it keeps within kKeptStandInBytes.
    void removeUnusedTextures();
    void removeAllTextures() {
        textures_.clear();
        keptBytes_ = 0;
    }
    // What the stand-ins kept by the last removeUnusedTextures take, counted as its bound counts.
    size_t keptStandInBytes() const { return keptBytes_; }
    size_t getTextureCount() const { return textures_.size(); }
    // How many textures the cache has made (pictures, stand-ins, figures), dropped ones included: a
    // frame that raises it made a picture.
    size_t madeCount() const { return made_; }

    // The size a placeholder of `file` takes: its row in "stand-ins.tsv", else 64 x 64.
    Size placeholderSize(const std::string& file);
    // The look of an absent picture or skeleton: its row, or nothing when the table does not match it.
    std::optional<StandInLook> findStandIn(const std::string& file);
    // A skeleton's stand-in figure playing `animation`, drawn once per file, animation and size.
    Texture* addFigure(const std::string& skeletonFile, const std::string& animation, Size size);

    // The absent pictures and skeletons the stand-in table did not match, since the cache was made.
    const std::set<std::string>& unmatchedPictures() const { return unmatched_; }
    size_t unmatchedCount() const { return unmatched_.size(); }

private:
    const StandInTable& table();
    StandInLook lookOf(const std::string& file);
    Texture* addPlaceholder(const std::string& file, const char* reason);

    // Keeps a new texture under its key and counts it.
    Texture* keep(const std::string& key, Texture* texture);

    struct Entry {
        RefPtr<Texture> texture;
        unsigned lastUsed = 0;  // the first sweep of removeUnusedTextures after it was last in use
    };
    std::unordered_map<std::string, Entry> textures_;
    size_t made_ = 0;
    unsigned sweeps_ = 0;
    size_t keptBytes_ = 0;
    std::unique_ptr<StandInTable> table_;
    // Shared with the stand-ins not drawn yet, which may outlive the cache.
    std::shared_ptr<StandInArt> art_;
    std::set<std::string> unmatched_;
    // Names already reported as missing: one log line each, even after the placeholder was dropped.
    std::unordered_set<std::string> reported_;
};

}  // namespace engine
