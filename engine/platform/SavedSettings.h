#pragma once
// The game's key/value store: integers, booleans and strings under string keys, kept in SQLite
// ("settings.db" in the writable folder) with an in-memory map in front for reads.
// Every public call is safe from any thread; a write that returned survives a killed process, unless
// the device refused it (full, read-only, locked): then it lives in memory and is tried again at a
// quiet moment.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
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

    // Opens (or creates) folder/settings.db. Only a file SQLite proves bad (corrupt, not a database,
    // a failed integrity check, another program's "settings" table) is renamed aside to
    // settings.db.corrupt-N with a log line, and a fresh store starts. Any other error (full disk,
    // read-only, permissions) keeps the file, reads it where it opens and keeps this run's writes in
    // memory. A write-ahead log that belongs to another store is moved aside, not replayed. An empty
    // folder keeps the store in memory only.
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

    // While one lives, the writes of this thread and every other one go to disk together, in one
    // transaction when it ends (a burst of defaults: all or nothing after a kill).
    class Batch {
    public:
        explicit Batch(SavedSettings& settings);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SavedSettings& settings_;
    };

    // A quiet moment: writes that a held lock or a refusing disk kept in memory are tried again without
    // waiting, and the log is checkpointed once it holds `logPages` (a checkpoint syncs the file, about
    // 2 ms: a scene change affords it early, an idle frame only for a long log).
    static constexpr int kSceneChangeLogPages = 64;
    static constexpr int kIdleLogPages = 1000;
    void quietMoment(int logPages = kSceneChangeLogPages);
    // The game goes to the background: the same, and the log is checkpointed whatever its size.
    void flush();

    // Transactions committed by this store since it opened (a write of an unchanged value makes none).
    uint64_t commitCount() const;
    // Whether this run's writes reach the file (false: read-only, in memory, or waiting).
    bool isWritable() const;

    bool hasKey(const std::string& key) const;
    // Every key with its type and value, sorted by key (for the headless settings dump).
    std::vector<Entry> entries() const;
    const std::string& path() const { return path_; }

private:
    // implementation detail: owned by SavedSettings.cpp
    enum class Opened { Ok, Bad, ForeignLog, Failed };
    void open();
    Opened openFile(std::string& error);
    bool openReadOnly(bool withLog);
    bool loadRows();
    std::string setAside();
    bool setLogAside();
    void close();
    void write(const std::string& key, Type type, const std::variant<int, bool, std::string>& value);
    bool writePending();
    void checkpoint(int logPages);
    void logOnce(int code, const std::string& line);

    std::string path_;
    mutable std::mutex mutex_;
    std::map<std::string, std::pair<Type, std::variant<int, bool, std::string>>> cache_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    bool writable_ = false;      // db_ takes writes
    bool held_ = false;          // the last write was refused: later ones wait for a quiet moment
    bool pageOneInLog_ = false;  // the log carries page 1 (and so the store's id) since its last reset
    int batches_ = 0;            // live Batch objects
    int logFrames_ = 0;          // pages in the write-ahead log, from its hook
    uint64_t commits_ = 0;
    int32_t storeId_ = 0;
    std::set<std::string> pending_;  // keys whose value in cache_ is not on disk yet
    std::set<int> logged_;           // error classes already logged
};

}  // namespace engine
