#pragma once
// The game's key/value store: integers, booleans and strings under string keys, kept in SQLite
// ("settings.db" in the writable folder) with an in-memory map in front for reads.
// Every public call is safe from any thread; a write that returned survives a killed process, unless
// the device refused it (full, read-only): then it lives in memory and is tried again at a quiet
// moment. A write costs the caller one append to the journal "settings.db-writes"; a writer thread
// commits it to SQLite, so no frame waits for a transaction, and the next open replays what a killed
// run had appended but not committed. Without its journal the store commits each write before it
// returns.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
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
    // memory. A write-ahead log or a journal that belongs to another store is moved aside, not
    // replayed. An empty folder keeps the store in memory only.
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
    // journal append and one transaction when it ends (a burst of defaults: all or nothing after a
    // kill).
    class Batch {
    public:
        explicit Batch(SavedSettings& settings);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SavedSettings& settings_;
    };

    // A quiet moment: writes that a held lock or a refusing disk kept back are tried again without
    // waiting (an idle frame skips it while the writer is committing), and the log is checkpointed once it
    // holds `logPages` (a checkpoint syncs the file, about 2 ms: a scene change affords it early, an idle
    // frame only for a long log).
    static constexpr int kSceneChangeLogPages = 64;
    static constexpr int kIdleLogPages = 1000;
    void quietMoment(int logPages = kSceneChangeLogPages);
    // The game goes to the background: the same, waiting for the writer, and the log is checkpointed
    // whatever its size.
    void flush();

    // Returns once every write made so far is committed, or held back by a refusing file.
    void sync();
    // Transactions committed by this store since it opened (a write of an unchanged value makes none;
    // sync() first to count the writes just made).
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
    using Value = std::variant<int, bool, std::string>;
    struct Row {
        std::string key;
        Type type;
        Value value;
    };
    void write(const std::string& key, Type type, const Value& value);
    void handOver(std::unique_lock<std::mutex>& lock, const std::string& group);
    bool commitRows(const std::vector<Row>& rows);
    void commitPending();
    void checkpoint(int logPages);
    void stampId();
    void logOnce(int code, const std::string& line);
    static void addRecord(std::string& group, const std::string& key, Type type, const Value& value);
    enum class Replayed { Kept, SetAside };
    bool openJournal();
    Replayed replayJournal(bool owned);
    static bool readRecords(const std::string& bytes, size_t at, size_t end, std::vector<Row>& rows);
    bool append(const std::string& group);
    void truncateJournal(bool always);
    void startWriter();
    void writerLoop();

    std::string path_;
    // Lock order: connection_ before mutex_, never the other way round.
    mutable std::mutex mutex_;         // the map, the pending keys, the journal and the flags below
    std::mutex connection_;            // db_ and what only SQLite's calls touch
    std::condition_variable wake_;     // the writer: something to commit, or the end
    std::condition_variable settled_;  // sync(): a commit ended
    std::map<std::string, std::pair<Type, Value>> cache_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    bool writable_ = false;      // db_ takes writes
    bool held_ = false;          // the last commit was refused: later ones wait for a quiet moment
    bool committing_ = false;    // rows taken from pending_ are being committed
    bool stop_ = false;          // the writer ends
    bool pageOneInLog_ = false;  // the log carries page 1 (and so the store's id) since its last reset
    int batches_ = 0;            // live Batch objects
    int logFrames_ = 0;          // pages in the write-ahead log, from its hook
    std::atomic<uint64_t> commits_{0};
    int32_t storeId_ = 0;
    int journal_ = -1;               // "settings.db-writes", open for appending
    uint64_t journalBytes_ = 0;      // appended since it was last emptied
    std::string batchGroup_;         // a live batch's records, appended whole when it ends
    std::set<std::string> pending_;  // keys whose value in cache_ is not committed yet
    std::set<int> logged_;           // error classes already logged
    std::thread writer_;
};

}  // namespace engine
