/*
 * Turns an asset name into a full path, through the director's FileUtils when there is one, else
 * under GAME_ASSET_DIR.
 */
#include "engine/render/AssetPath.h"

#include <filesystem>

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"

namespace engine {

std::string assetPath(const std::string& name) {
    if (name.empty()) return {};
    if (FileUtils* files = Director::getInstance()->getFileUtils()) return files->fullPathForFilename(name);
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path path(name);
    if (!path.is_absolute()) path = fs::path(GAME_ASSET_DIR) / path;
    // With the error_code a failed lookup does not throw; like a directory, it gives an empty
    // string.
    return fs::is_regular_file(path, error) ? path.string() : std::string();
}

}  // namespace engine
