#pragma once
// The game's key/value store: integers, booleans and strings under string keys, kept in SQLite
// ("settings.db" in the writable folder) with an in-memory map in front for reads.
// Every public call is safe from any thread; a write that returned survives a killed process.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SavedSettings {
public:
    enum class Type { Integer, Bool, String };
    struct Entry {
        std::string key;
        Type type = Type::Integer;
        std::variant<int, bool, std::string> value;
    };

    // Opens (or creates) folder/settings.db. A corrupt or unreadable file is renamed aside to
    // settings.db.corrupt-N with a log line, and a fresh store starts. An empty folder keeps the
    // store in memory only.
    explicit SavedSettings(const std::string& folder);
    ~SavedSettings();
    SavedSettings(const SavedSettings&) = delete;
    SavedSettings& operator=(const SavedSettings&) = delete;

    // A missing key reads 0, false or "". A bool reads as an integer 1 or 0; an integer reads as
    // a bool true when non-zero; a string reads as an integer by its leading digits.
    int getIntegerForKey(const std::string& key) const;
    bool getBoolForKey(const std::string& key) const;
    std::string getStringForKey(const std::string& key) const;

    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    // Every key with its type and value, sorted by key (for the headless settings dump).
    std::vector<Entry> entries() const;
    const std::string& path() const { return path_; }

private:
    // implementation detail: owned by SavedSettings.cpp
    void open();
    bool openFile(std::string& error);
    std::string setAside();
    void close();
    void write(const std::string& key, Type type, const std::variant<int, bool, std::string>& value);

    std::string path_;
    mutable std::mutex mutex_;
    std::map<std::string, std::pair<Type, std::variant<int, bool, std::string>>> cache_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace engine
