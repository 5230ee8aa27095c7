#pragma once
// Where files live: the writable folder the host sets, the asset search path, whole-file reads
// with a size cap, and atomic writes of the game's own documents into the writable folder.

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class FileUtils {
public:
    static constexpr size_t kDefaultReadCap = 16u << 20;

    // The host's data folder; getWritablePath() gives it with a trailing '/', "" when unset.
    void setWritablePath(const std::string& folder);
    std::string getWritablePath() const;

    // Asset folders, searched in order.
    void setSearchPaths(const std::vector<std::string>& folders);
    void addSearchPath(const std::string& folder);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // An absolute path that exists is itself; a relative name is looked up in the search path.
    // "" when there is no such regular file. A relative name found in no folder is remembered as
    // missing until the search path changes: nothing writes into the asset folders while the game
    // runs (the game's own files go to the writable folder, named by absolute path).
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // How many relative names were looked for on disk: a name remembered as missing costs none.
    size_t assetLookups() const;

    // Whole-file reads of a name resolved as above; nothing when absent, unreadable or over cap.
    std::optional<std::vector<char>> getDataFromFile(const std::string& name,
                                                     size_t cap = kDefaultReadCap) const;
    std::optional<std::string> getStringFromFile(const std::string& name, size_t cap = kDefaultReadCap) const;

    // Writes the writable folder's file `name` through a temporary file, fsync and rename, so a crash
    // leaves the old or the new document, never part of one. The name is a plain file name of the
    // game's own: one with a path separator, "..", a NUL, or empty is refused with a log line.
    bool writeFileAtomically(const std::string& name, std::string_view bytes) const;
    // The same at a path already checked, from any thread: false with a log line on failure.
    static bool writeAtomically(const std::string& path, std::string_view bytes);
    // Removes what a write of the writable folder's file `name` left when the process ended during
    // it: its temporary file, when that is a regular file (anything else of that name is left alone,
    // and nothing is followed). True when there was one and it is gone.
    bool removeUnfinishedWrite(const std::string& name) const;
    static bool isPlainFileName(const std::string& name);

private:
    void forgetMissing();

    std::string writablePath_;
    std::vector<std::string> searchPaths_;
    // Asset names no search folder holds; a lookup may come from any thread.
    mutable std::mutex missingMutex_;
    mutable std::unordered_set<std::string> missing_;
    mutable size_t assetLookups_ = 0;
};

}  // namespace engine
