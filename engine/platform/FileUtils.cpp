/*
 * Finds asset files in an ordered list of folders, reads them whole up to a size limit, and writes
 * files into one writable folder so that a reader sees either the old content or the new. Reads go
 * from a name through fullPathForFilename to readWhole; names found nowhere are remembered under a
 * mutex until the search paths change. Writes go through a temporary file beside the target, which
 * removeUnfinishedWrite can clear away if a write was cut short.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {

namespace {

// A name with an embedded null character is refused because stat would see only the part before
// it.
bool isRegularFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && path.find('\0') == std::string::npos && stat(path.c_str(), &info) == 0 &&
           S_ISREG(info.st_mode);
}

std::string withTrailingSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// Gives nothing for a missing, unreadable, irregular or oversized file, but an empty buffer for an
// empty file. The type and size are checked on the open descriptor, so they belong to the very
// file being read.
template <class Bytes>
std::optional<Bytes> readWhole(const std::string& path, size_t cap) {
    if (path.empty()) return std::nullopt;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(info.st_size) > cap) {
        log("FileUtils: %s is %lld bytes, over the %zu-byte read limit", path.c_str(),
            static_cast<long long>(info.st_size), cap);
        ::close(fd);
        return std::nullopt;
    }
    Bytes bytes;
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t filled = 0;
    // The reported size is only a first guess, and reading goes on until the end of the file. With
    // a cap of 10 and a 10-byte file, the full buffer grows to 11 and the next read returns 0, so
    // the file is accepted. Had the file grown, that read would fill the 11th byte, the buffer
    // could grow no more, and the check below the loop would refuse it.
    for (;;) {
        // One byte past the cap tells a file that grew while we read it.
        if (filled == bytes.size()) bytes.resize(std::min(cap + 1, bytes.size() * 2 + 4096));
        if (filled == bytes.size()) break;
        ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            log("FileUtils: cannot read %s: %s", path.c_str(), strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    ::close(fd);
    if (filled > cap) {
        log("FileUtils: %s grew over the %zu-byte read limit", path.c_str(), cap);
        return std::nullopt;
    }
    bytes.resize(filled);
    return bytes;
}

std::string temporaryFor(const std::string& path) {
    return path + ".tmp";
}

// One write may take only part of the bytes, so the rest is offered again until none are left.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(put));
    }
    return true;
}

}  // namespace

void FileUtils::setWritablePath(const std::string& folder) {
    // Absolute, so that a path built from it is never taken for an asset name.
    std::error_code error;
    writablePath_ =
        folder.empty() ? std::string() : withTrailingSlash(std::filesystem::absolute(folder, error));
}

std::string FileUtils::getWritablePath() const {
    return writablePath_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& folders) {
    searchPaths_.clear();
    forgetMissing();
    for (const auto& folder : folders)
        addSearchPath(folder);
}

void FileUtils::addSearchPath(const std::string& folder) {
    searchPaths_.push_back(withTrailingSlash(folder));
    // A new folder may hold what the others did not.
    forgetMissing();
}

void FileUtils::forgetMissing() {
    std::lock_guard<std::mutex> lock(missingMutex_);
    missing_.clear();
}

// An absolute path is checked directly and its absence is not remembered. Other names take the
// first folder that has them, so earlier search paths win. A file added to a folder after its name
// was missed stays unfound until the search paths are set or extended.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/') return isRegularFile(name) ? name : std::string();
    {
        std::lock_guard<std::mutex> lock(missingMutex_);
        if (missing_.count(name)) return {};
        // Counts searches through the folders; names already known to be missing return before
        // this.
        ++assetLookups_;
    }
    for (const auto& folder : searchPaths_) {
        std::string candidate = folder + name;
        if (isRegularFile(candidate)) return candidate;
    }
    std::lock_guard<std::mutex> lock(missingMutex_);
    missing_.insert(name);
    return {};
}

size_t FileUtils::assetLookups() const {
    std::lock_guard<std::mutex> lock(missingMutex_);
    return assetLookups_;
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::optional<std::vector<char>> FileUtils::getDataFromFile(const std::string& name, size_t cap) const {
    return readWhole<std::vector<char>>(fullPathForFilename(name), cap);
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name, size_t cap) const {
    return readWhole<std::string>(fullPathForFilename(name), cap);
}

bool FileUtils::isPlainFileName(const std::string& name) {
    // The explicit length of 3 keeps the null character in the set. Two dots together are refused
    // anywhere, so "a..b" fails as well as "..".
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos &&
           name.find("..") == std::string::npos && name != ".";
}

bool FileUtils::writeFileAtomically(const std::string& name, std::string_view bytes) const {
    if (!isPlainFileName(name)) {
        log("FileUtils: refused to write \"%s\": not a plain file name", name.c_str());
        return false;
    }
    if (writablePath_.empty()) {
        log("FileUtils: no writable folder to write %s", name.c_str());
        return false;
    }
    return writeAtomically(writablePath_ + name, bytes);
}

// The order matters: the bytes are synced to disk before the rename puts them in place, so a crash
// leaves the old file or the complete new one. On failure the temporary file is removed and the
// target is left as it was.
bool FileUtils::writeAtomically(const std::string& path, std::string_view bytes) {
    // Two writes of one path, on any threads, must not share the temporary file.
    static std::mutex writing;
    std::lock_guard lock(writing);
    std::string temporary = temporaryFor(path);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("FileUtils: cannot write %s: %s", temporary.c_str(), strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, bytes) && fsync(fd) == 0;
    // Saved at once, because close and the later calls can overwrite errno.
    int error = errno;
    // close comes first in the expression so that the descriptor is released even after a failed
    // write.
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        log("FileUtils: cannot write %s: %s", path.c_str(), strerror(error));
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself is durable only once the folder is synced.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent path, so the current folder is synced.
    int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

// Returns true only when a leftover was deleted. lstat does not follow links, so a symbolic link
// under the temporary name is left alone. Calling this during a write of the same name would take
// away the file that write is about to rename.
bool FileUtils::removeUnfinishedWrite(const std::string& name) const {
    if (!isPlainFileName(name) || writablePath_.empty()) return false;
    const std::string temporary = temporaryFor(writablePath_ + name);
    struct stat info {};
    if (lstat(temporary.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (::unlink(temporary.c_str()) != 0) {
        log("FileUtils: cannot remove %s: %s", temporary.c_str(), strerror(errno));
        return false;
    }
    return true;
}

}  // namespace engine
