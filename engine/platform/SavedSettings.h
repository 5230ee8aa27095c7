#pragma once
// The game's key/value store: integers, booleans and strings under string keys, kept in SQLite
// ("settings.db" in the writable folder) with an in-memory map in front for reads.
// Every public call is safe from any thread; a write that returned survives a killed process, unless
// the device refused it (full, read-only): then it lives in memory and is tried again at a quiet
// moment. A write costs the caller one append to the journal "settings.db-writes" and no wake-up: a
// writer thread looks for writes on its own and commits them to SQLite, so no frame waits for a
// transaction, and the next open replays what a killed run had appended but not committed. Without its
// journal (another store has it, or it cannot be written) the store commits each write before it returns. A
// disk that refuses an append loses writes only from some point on, never an earlier one while keeping a
// later one.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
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
    // memory. A write-ahead log that belongs to another store is moved aside, not replayed. The journal
    // is replayed up to its first group that is damaged or another store's, and never over a newer
    // commit (a group that runs past the end ends it quietly, as a kill's, only where no sound group
    // follows it); the rest of it, or a journal that is not a regular file or cannot be read, is moved aside
    // to settings.db-writes.aside with a log line. A journal an earlier build left is replayed once and
    // goes on in this build's layout; one deleted, moved or replaced while the store runs is made again
    // at its name with its unfinished writes, by the writer within a pass (a deletion at the next write):
    // linked back where it is still linked, which takes no space; anything but a regular file found at
    // its name meanwhile is moved aside to settings.db-writes.aside. The journal is kept in the folder as
    // it was opened, beside its database, even once that folder is moved or another made at its name.
    // An empty folder keeps the store in memory only. Two games on one folder are the hosts' to refuse
    // (DataFolderLock); a second store beside the game (a reader) is safe.
    explicit SavedSettings(const std::string& folder);
    ~SavedSettings();
    SavedSettings(const SavedSettings&) = delete;
    SavedSettings& operator=(const SavedSettings&) = delete;

    // A missing key reads 0, false or "". A bool reads as an integer 1 or 0; an integer reads as
    // a bool true when non-zero; a string reads as an integer by its leading digits.
    int getIntegerForKey(std::string_view key) const;
    bool getBoolForKey(std::string_view key) const;
    std::string getStringForKey(std::string_view key) const;

    void setIntegerForKey(std::string_view key, int value);
    void setBoolForKey(std::string_view key, bool value);
    void setStringForKey(std::string_view key, const std::string& value);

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
    // Values changed in this store since it opened, by any thread (a write of the value already held
    // changes none): a frame that compares it with what it saw last knows, without a read, whether
    // anything at all was written meanwhile.
    uint64_t writeCount() const;
    // Transactions committed by this store since it opened (a write of an unchanged value makes none;
    // sync() first to count the writes just made).
    uint64_t commitCount() const;
    // Whether this run's writes reach the file (false: read-only, in memory, or waiting).
    bool isWritable() const;

    bool hasKey(std::string_view key) const;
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
        uint64_t seq = 0;  // of the journal group that holds it; 0: in no journal, never skipped
    };
    // The rows of a journal's whole groups past a sequence number, and where its whole groups end.
    struct Scanned {
        std::vector<Row> rows;
        size_t whole = 0;
        bool damaged = false;  // a group that is not the store's own or not sound, or past the cap
        bool earlier = false;  // a group in an earlier build's layout
        uint64_t lastSeq = 0;
    };
    void write(std::string_view key, Type type, const Value& value);
    using Pending = std::map<std::string, Row, std::less<>>;
    // under connection_: what a commit takes from pending_, and its rows, their room kept between commits
    Pending taken_;
    std::vector<Row> rows_;
    using Cached = std::pair<const std::string, std::pair<Type, Value>>;  // an entry of cache_
    void handOver(std::unique_lock<std::mutex>& lock, std::span<const Cached* const> entries);
    bool commitRows(const std::vector<Row>& rows);
    void commitPending();
    void checkpoint(int logPages);
    void stampId();
    void logOnce(int code, const std::string& line);
    static void addRecord(std::string& group, const std::string& key, Type type, const Value& value);
    void openJournal();
    bool setJournalAside(const std::string& why);
    void moveJournalAside(const std::string& why);
    std::string pendingGroup();
    bool replaceJournal(const std::string& groups);
    void keepJournalAtItsName(bool byName);
    bool linkJournalBack();
    void remade();
    // The folder the journal's names are looked up in, and its name there.
    int at() const;
    std::string journalName() const;
    void replayJournal();
    Scanned scanJournal(const std::string& bytes, uint64_t after) const;
    std::vector<Row> unownedJournalRows(uint64_t after) const;
    static bool readRecords(const std::string& bytes, size_t at, size_t end, uint64_t seq,
                            std::vector<Row>& rows);
    bool append(const std::string& group, uint64_t seq);
    void truncateJournal(bool always);
    void startWriter();
    void writerLoop();

    std::string path_;
    int folder_ = -1;  // the folder path_ was opened in (O_PATH), for the journal's names
    // Lock order: connection_, then mutex_, then queue_; map_ last, and with nothing taken under it.
    // The writer thread takes only connection_ and queue_, and queue_ only to take or give back the
    // pending rows, and mutex_ for a look at the journal's name each pass: no write waits for a commit. A
    // read takes map_ alone, which a write holds only to change the map, never for the journal or the disk.
    mutable std::mutex mutex_;         // the journal, the batch; changes of the map (taken with map_)
    mutable std::mutex map_;           // cache_ and writes_, for reads
    mutable std::mutex queue_;         // the pending rows and the flags below them
    std::mutex connection_;            // db_ and what only SQLite's calls touch
    std::condition_variable wake_;     // the writer: sync() waits, or the end (with queue_)
    std::condition_variable settled_;  // sync(): a commit ended (with queue_)
    // a frame reads a few keys every frame: found by hash, with no string made for the look-up
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, std::pair<Type, Value>, KeyHash, std::equal_to<>> cache_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* readSeq_ = nullptr;
    sqlite3_stmt* writeSeq_ = nullptr;
    bool writable_ = false;      // db_ takes writes; set while the store opens, unchanged after
    bool pageOneInLog_ = false;  // the log carries page 1 (and so the store's id) since its last reset
    int logFrames_ = 0;          // pages in the write-ahead log, from its hook
    std::atomic<uint64_t> commits_{0};
    std::atomic<uint64_t> writes_{0};
    int32_t storeId_ = 0;

    // under mutex_
    int batches_ = 0;                       // live Batch objects
    std::vector<const Cached*> batchKeys_;  // a live batch's keys, appended as one group when it ends
    std::string group_;                     // the group being appended, its room kept for the next
    int journal_ = -1;  // "settings.db-writes", open for appending when this store owns it
    bool ownsJournal_ = false;
    // Its name lost and not made again: it still takes the writes, each also committed before it returns,
    // and the writer tries again every kRemakePasses passes.
    bool journalNameless_ = false;
    static constexpr int kRemakePasses = 20;
    int remakeWait_ = 0;
    uint64_t journalBytes_ = 0;  // its whole groups, since it was last emptied
    uint64_t lastSeq_ = 0;       // of the last group handed over
    uint64_t refusedSeq_ =
        0;  // the first write the journal refused: nothing is appended until it is committed
    // the highest sequence number known committed (written by commits, read by the appender)
    std::atomic<uint64_t> committedSeq_{0};

    // under queue_
    Pending pending_;  // handed over, not committed yet: the newest value of each key
    // emptied entries of pending_, their strings' room kept, for the next writes to take
    std::vector<Pending::node_type> spare_;
    static constexpr size_t kSpareEntries = 64;
    bool held_ = false;        // the last commit was refused: later ones wait for a quiet moment
    bool committing_ = false;  // rows taken from pending_ are being committed
    bool stop_ = false;        // the writer ends
    bool hurried_ = false;     // sync() waits: the writer commits now, not at its next look
    std::set<int> logged_;     // error classes already logged
    std::thread writer_;
};

}  // namespace engine
