#include "engine/platform/SavedSettings.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kFileName = "settings.db";

// How often the writer looks for rows to commit; a kill loses none of them meanwhile, the journal has them.
constexpr std::chrono::milliseconds kWriterPoll{50};

// The type column holds the number of SavedSettings::Type; files on players' devices depend on it.
static_assert(static_cast<int>(SavedSettings::Type::Integer) == 0);
static_assert(static_cast<int>(SavedSettings::Type::Bool) == 1);
static_assert(static_cast<int>(SavedSettings::Type::String) == 2);

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value) WITHOUT ROWID";

constexpr const char* kUpsert =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// The last journal group that the commits cover: a replay leaves out everything up to it.
constexpr const char* kJournalSchema =
    "CREATE TABLE IF NOT EXISTS settings_journal (id INTEGER PRIMARY KEY, seq INTEGER NOT NULL)";
constexpr const char* kReadSeq = "SELECT seq FROM settings_journal WHERE id = 1";
constexpr const char* kWriteSeq =
    "INSERT INTO settings_journal (id, seq) VALUES (1, ?1) ON CONFLICT(id) DO UPDATE SET seq = excluded.seq";

constexpr const char* kSelectAll = "SELECT key, type, value FROM settings";

// atoi-like: optional blanks and sign, then the leading digits; saturates instead of overflowing.
int leadingInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// The application id in the header of the file as it lies on disk (before any log is replayed);
// nothing when the file is too short to have a header yet.
std::optional<int32_t> fileStoreId(const std::string& path) {
    unsigned char header[100];
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    const size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    if (got < sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0) return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(header[68]) << 24 |
                                static_cast<uint32_t>(header[69]) << 16 |
                                static_cast<uint32_t>(header[70]) << 8 | header[71]);
}

// Each store gets its own id at creation, so that another store's log never passes for its own.
int32_t newStoreId() {
    std::random_device device;
    int32_t id = 0;
    while (id == 0)
        id = static_cast<int32_t>(device());
    return id;
}

// A file path as an SQLite URI ("file:" + the path with everything but plain characters escaped).
std::string fileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?" + query;
}

bool provenBad(int code) {
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

// Runs a statement and joins the first column of its rows with "; ".
bool text(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        if (!out.empty()) out += "; ";
        const unsigned char* column = sqlite3_column_text(statement, 0);
        out += column ? reinterpret_cast<const char*>(column) : "";
    }
    return sqlite3_finalize(statement) == SQLITE_OK;
}

// The journal beside the file: groups of records, each group whole or not at all. A group is a
// header (magic, store id, sequence number, payload length, checksum over the header before it and
// the records) and its records; a record is a type byte, the key's length and bytes, then an int32 or
// the string's length and bytes. Each commit stores the last sequence number it covers, so that a
// replay never puts back an older value.
constexpr const char* kJournalSuffix = "-writes";
constexpr const char* kAsideSuffix = ".aside";
constexpr const char* kFreshSuffix = ".new";

// Every layout a group has had: the last one is written, all of them are read, so that the writes a
// kill left to an earlier build are replayed by this one.
struct GroupLayout {
    char magic[4];
    bool numbered;     // carries a sequence number (earlier groups predate any commit record)
    bool headerInSum;  // the checksum covers the header too, not only the records
};
constexpr GroupLayout kLayouts[] = {
    {{'S', 'S', 'W', '1'}, false, false},
    {{'S', 'S', 'W', '2'}, true, false},
    {{'S', 'S', 'W', '3'}, true, true},
};
constexpr const GroupLayout& kWritten = kLayouts[std::size(kLayouts) - 1];
// what a search for a group past a damaged one looks for
constexpr size_t kMagicPrefix = 3;
static_assert([] {
    for (const GroupLayout& layout : kLayouts)
        for (size_t i = 0; i < kMagicPrefix; ++i)
            if (layout.magic[i] != kWritten.magic[i]) return false;
    return true;
}());
constexpr size_t kGroupHeader = 4 + 4 + 8 + 4 + 8;
constexpr size_t headerSize(const GroupLayout& layout) {
    return layout.numbered ? kGroupHeader : kGroupHeader - 8;
}
// Emptied when everything in it is committed and it has grown past this; a later launch after a kill
// replays at most about this much again.
constexpr uint64_t kJournalLimit = 64 * 1024;
// More than a replay can hold: a journal this long was not written by a store.
constexpr size_t kJournalCap = 4 * 1024 * 1024;

constexpr uint64_t kChecksumStart = 14695981039346656037ull;
uint64_t checksum(const char* data, size_t size, uint64_t hash = kChecksumStart) {
    for (size_t i = 0; i < size; ++i) {  // FNV-1a
        hash ^= static_cast<unsigned char>(data[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

template <typename T>
void put(std::string& out, T value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof value);
}

// One group in the written layout: the header, its checksum, then the records. Built in place: the
// header goes first with room for the size and the checksum, which are filled in once the records
// follow it.
void startGroup(std::string& group, int32_t id, uint64_t seq) {
    group.assign(kWritten.magic, sizeof kWritten.magic);
    put(group, id);
    put(group, seq);
    group.append(kGroupHeader - group.size(), '\0');
}

void finishGroup(std::string& group) {
    constexpr size_t kSizeAt = 4 + 4 + 8;
    constexpr size_t kSumAt = kSizeAt + 4;
    const auto size = static_cast<uint32_t>(group.size() - kGroupHeader);
    std::memcpy(group.data() + kSizeAt, &size, sizeof size);
    const uint64_t sum = checksum(group.data() + kGroupHeader, size, checksum(group.data(), kSumAt));
    std::memcpy(group.data() + kSumAt, &sum, sizeof sum);
}

template <typename T>
bool take(const std::string& in, size_t& at, T& value) {
    if (in.size() - at < sizeof value) return false;
    std::memcpy(&value, in.data() + at, sizeof value);
    at += sizeof value;
    return true;
}

bool takeText(const std::string& in, size_t& at, std::string& text) {
    uint32_t size = 0;
    if (!take(in, at, size) || in.size() - at < size) return false;
    text.assign(in, at, size);
    at += size;
    return true;
}

// The group that starts at `at` in bytes [0, end): cut short where the bytes end inside its header or
// records, damaged where it is not a sound group of the store (magic, id, checksum).
struct GroupAt {
    enum class Kind { Sound, CutShort, Damaged } kind = Kind::Damaged;
    const GroupLayout* layout = nullptr;
    // An earlier build's group predates every commit record: only a commit made since covers it.
    uint64_t seq = 1;
    size_t records = 0;  // where its records start
    size_t end = 0;      // where it ends
};
GroupAt groupAt(const std::string& bytes, size_t at, size_t end, int32_t storeId) {
    GroupAt group;
    // a magic cut short by a kill passes here and ends the journal below
    for (const GroupLayout& candidate : kLayouts) {
        if (std::memcmp(bytes.data() + at, candidate.magic, std::min(end - at, sizeof candidate.magic)) ==
            0) {
            group.layout = &candidate;
            break;
        }
    }
    if (!group.layout) return group;
    group.kind = GroupAt::Kind::CutShort;
    if (end - at < headerSize(*group.layout)) return group;
    size_t read = at + 4;
    int32_t id = 0;
    uint32_t size = 0;
    uint64_t sum = 0;
    take(bytes, read, id);
    if (group.layout->numbered) take(bytes, read, group.seq);
    take(bytes, read, size);
    const uint64_t headerSum =
        group.layout->headerInSum ? checksum(bytes.data() + at, read - at) : kChecksumStart;
    take(bytes, read, sum);
    if (end - read < size) return group;
    group.records = read;
    group.end = read + size;
    const bool sound = id == storeId && checksum(bytes.data() + read, size, headerSum) == sum;
    group.kind = sound ? GroupAt::Kind::Sound : GroupAt::Kind::Damaged;
    return group;
}

// Whether a sound group of the store starts anywhere in bytes [from, end), at whatever offset.
bool soundGroupAfter(const std::string& bytes, size_t from, size_t end, int32_t storeId) {
    const std::string_view prefix(kWritten.magic, kMagicPrefix);
    for (size_t at = bytes.find(prefix, from); at < end; at = bytes.find(prefix, at + 1)) {
        if (groupAt(bytes, at, end, storeId).kind == GroupAt::Kind::Sound) return true;
    }
    return false;
}

// Reads at most a little past kJournalCap bytes from the start of a journal.
void readJournal(int fd, std::string& bytes) {
    char buffer[65536];
    while (bytes.size() <= kJournalCap) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(bytes.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

// Opens a journal (by its name in the folder `at`) without following a link and without waiting on a
// pipe: -1 with notRegular set for anything but a regular file (a link, a pipe, a device, a socket,
// a directory), which could block, never end or never take a write.
int openRegular(int at, const std::string& name, int flags, bool& notRegular) {
    notRegular = false;
    const int fd = ::openat(at, name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        notRegular = errno == ELOOP || errno == ENXIO || errno == EISDIR;
        return -1;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        notRegular = true;
        return -1;
    }
    return fd;
}

bool writeWhole(int fd, const char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t wrote = ::write(fd, data + done, size - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

}  // namespace

int SavedSettings::at() const {
    return folder_ >= 0 ? folder_ : AT_FDCWD;
}

std::string SavedSettings::journalName() const {
    return (folder_ >= 0 ? std::string(kFileName) : path_) + kJournalSuffix;
}

void SavedSettings::addRecord(std::string& group, const std::string& key, Type type, const Value& value) {
    put(group, static_cast<uint8_t>(type));
    put(group, static_cast<uint32_t>(key.size()));
    group += key;
    if (type == Type::String) {
        const std::string& text = std::get<std::string>(value);
        put(group, static_cast<uint32_t>(text.size()));
        group += text;
    } else {
        put(group, static_cast<int32_t>(type == Type::Bool ? std::get<bool>(value) : std::get<int>(value)));
    }
}

SavedSettings::SavedSettings(const std::string& folder) {
    if (!folder.empty()) {
        path_ = (std::filesystem::path(folder) / kFileName).string();
        // The journal is found by its name in this folder, the database's, wherever the folder's
        // name goes later (moved, a new folder made at its name).
        folder_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    open();
    if (!writable_) return;
    openJournal();
    replayJournal();
    {
        std::lock_guard connection(connection_);
        commitPending();
    }
    startWriter();
}

SavedSettings::~SavedSettings() {
    {
        std::lock_guard queue(queue_);
        stop_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
    std::lock_guard connection(connection_);
    commitPending();
    std::lock_guard lock(mutex_);
    truncateJournal(true);
    if (journal_ >= 0) ::close(journal_);
    journal_ = -1;
    close();
    if (folder_ >= 0) ::close(folder_);
}

// Reads the records of one group, bytes [at, end), onto rows; false when one of them is not whole.
bool SavedSettings::readRecords(const std::string& bytes, size_t at, size_t end, uint64_t seq,
                                std::vector<Row>& rows) {
    const std::string payload = bytes.substr(at, end - at);
    for (size_t in = 0; in < payload.size();) {
        uint8_t type = 0;
        Row row;
        row.seq = seq;
        bool whole = take(payload, in, type) && type <= static_cast<uint8_t>(Type::String) &&
                     takeText(payload, in, row.key);
        row.type = static_cast<Type>(type);
        if (whole && row.type == Type::String) {
            std::string text;
            whole = takeText(payload, in, text);
            row.value = std::move(text);
        } else if (whole) {
            int32_t number = 0;
            whole = take(payload, in, number);
            if (row.type == Type::Bool)
                row.value = number != 0;
            else
                row.value = static_cast<int>(number);
        }
        if (!whole) return false;
        rows.push_back(std::move(row));
    }
    return true;
}

// The store's own whole groups from the start, in the order they were written, up to the first group
// that a kill cut short (the end) or that is damaged or another store's (the end, and damaged).
SavedSettings::Scanned SavedSettings::scanJournal(const std::string& bytes, uint64_t after) const {
    Scanned scanned;
    const size_t end = std::min(bytes.size(), kJournalCap);
    size_t at = 0;
    while (at < end) {
        const GroupAt found = groupAt(bytes, at, end, storeId_);
        if (found.kind == GroupAt::Kind::CutShort) {
            // A kill cuts short only the last group: a sound one further on means a damaged header.
            scanned.damaged = soundGroupAfter(bytes, at + 1, end, storeId_);
            break;
        }
        std::vector<Row> group;
        if (found.kind == GroupAt::Kind::Damaged ||
            !readRecords(bytes, found.records, found.end, found.seq, group)) {
            scanned.damaged = true;
            break;
        }
        // what a commit already covers stays out
        if (found.seq > after) std::move(group.begin(), group.end(), std::back_inserter(scanned.rows));
        scanned.lastSeq = std::max(scanned.lastSeq, found.seq);
        scanned.earlier |= found.layout != &kWritten;
        at = found.end;
    }
    scanned.whole = at;
    if (bytes.size() > kJournalCap) scanned.damaged = true;
    return scanned;
}

// Replays what a killed run appended but had not committed yet, in the order it was written; groups
// a commit already covers are left out. Runs before any other thread can use the store. A journal this
// store does not own is read into the map only: its owner commits it, or this store's first commit.
void SavedSettings::replayJournal() {
    std::string bytes;
    if (ownsJournal_) {
        readJournal(journal_, bytes);
    } else {
        bool notRegular = false;
        const int fd = openRegular(at(), journalName(), O_RDONLY, notRegular);
        if (fd < 0) return;
        readJournal(fd, bytes);
        ::close(fd);
    }
    Scanned scanned = scanJournal(bytes, committedSeq_);
    for (Row& row : scanned.rows) {
        cache_[row.key] = {row.type, row.value};
        if (ownsJournal_) pending_[row.key] = std::move(row);
    }
    if (!ownsJournal_) return;
    lastSeq_ = std::max<uint64_t>(committedSeq_, scanned.lastSeq);
    journalBytes_ = scanned.whole;
    if (scanned.damaged) {
        struct stat status {};
        const uint64_t size =
            fstat(journal_, &status) == 0 ? static_cast<uint64_t>(status.st_size) : bytes.size();
        moveJournalAside(std::to_string(size - scanned.whole) +
                         " bytes of its unfinished writes are damaged or not its own");
        // what the whole groups before the damage hold goes on in the fresh journal until it is committed
        const std::string kept = pendingGroup();
        if (journal_ >= 0 && !writeWhole(journal_, kept.data(), kept.size())) {
            ::close(journal_);
            journal_ = -1;
        }
        journalBytes_ = kept.size();
    } else if (scanned.earlier && replaceJournal(pendingGroup())) {
        // an earlier build's writes go on in this build's layout, under new numbers past every commit
    } else if (scanned.whole < bytes.size() && ftruncate(journal_, static_cast<off_t>(scanned.whole)) != 0) {
        // The end of a group the kill cut short goes, so that new groups follow whole ones.
        ::close(journal_);
        journal_ = -1;
    }
}

// The rows no commit covers yet as one group of the written layout under the next number (empty
// when there are none). Runs with mutex_ held, or before the writer starts.
std::string SavedSettings::pendingGroup() {
    std::lock_guard queue(queue_);
    if (pending_.empty()) return {};
    const uint64_t seq = ++lastSeq_;
    std::string group;
    startGroup(group, storeId_, seq);
    for (auto& [key, row] : pending_) {
        addRecord(group, key, row.type, row.value);
        row.seq = seq;
    }
    finishGroup(group);
    return group;
}

// A journal of `groups` takes the place of the one at its name in one rename, so that a kill finds
// the old one or the new one whole; false, with nothing changed, when it cannot be made.
bool SavedSettings::replaceJournal(const std::string& groups) {
    const std::string journal = journalName();
    const std::string fresh = journal + kFreshSuffix;
    ::unlinkat(at(), fresh.c_str(), 0);  // left by a kill in the middle of this
    bool notRegular = false;
    const int fd = openRegular(at(), fresh, O_RDWR | O_CREAT | O_EXCL | O_APPEND, notRegular);
    if (fd < 0) return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !writeWhole(fd, groups.data(), groups.size()) ||
        ::renameat(at(), fresh.c_str(), at(), journal.c_str()) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlinkat(at(), fresh.c_str(), 0);
        errno = error;
        return false;
    }
    if (journal_ >= 0) ::close(journal_);
    journal_ = fd;
    journalBytes_ = groups.size();
    return true;
}

// The open journal, still linked somewhere (moved away, or its name given to another file), takes its
// name again in one rename with every byte it holds and none copied: a full disk has no room for a copy.
bool SavedSettings::linkJournalBack() {
    const std::string fresh = journalName() + kFreshSuffix;
    ::unlinkat(at(), fresh.c_str(), 0);  // left by a kill in the middle of this
    // The open file itself, not a name that may have changed since: /proc's link to it, else (without
    // /proc) the descriptor.
    const std::string self = "/proc/self/fd/" + std::to_string(journal_);
    if (::linkat(AT_FDCWD, self.c_str(), at(), fresh.c_str(), AT_SYMLINK_FOLLOW) != 0 &&
        ::linkat(journal_, "", at(), fresh.c_str(), AT_EMPTY_PATH) != 0)
        return false;
    struct stat open {};
    struct stat linked {};
    if (fstat(journal_, &open) != 0 || fstatat(at(), fresh.c_str(), &linked, AT_SYMLINK_NOFOLLOW) != 0 ||
        linked.st_dev != open.st_dev || linked.st_ino != open.st_ino ||
        ::renameat(at(), fresh.c_str(), at(), journalName().c_str()) != 0) {
        const int error = errno;
        ::unlinkat(at(), fresh.c_str(), 0);
        errno = error;
        return false;
    }
    return true;
}

// Runs with mutex_ held. A journal deleted, moved or replaced under the running game would take writes
// that no launch replays: it is linked back at its name where it still has a link, else made again there
// with everything it held (what a commit covers already is left out by a replay). While neither can be
// done the open journal goes on taking the writes, each write is also committed before it returns, and
// the writer tries again now and then. `byName` also looks the name up, a call kept off the writing
// thread: a deletion alone shows in the open file. Names are looked up in the folder the store opened.
void SavedSettings::keepJournalAtItsName(bool byName) {
    if (journal_ < 0) return;
    // a journal that could not be made again is the writer's to try again, not each write's
    if (journalNameless_ && (!byName || --remakeWait_ > 0)) return;
    struct stat open {};
    if (fstat(journal_, &open) != 0) return;
    const char* what = open.st_nlink == 0 ? "was deleted" : nullptr;
    if (!what && !byName) return;
    const std::string journal = path_ + kJournalSuffix;
    struct stat named {};
    const bool atName = fstatat(at(), journalName().c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0;
    if (!what && !atName) {
        if (errno != ENOENT) return;
        what = "was moved away";
    } else if (!what && (named.st_dev != open.st_dev || named.st_ino != open.st_ino ||
                         named.st_nlink != open.st_nlink)) {
        what = "names another file";
    }
    if (!what) {
        journalNameless_ = false;  // given its name back meanwhile
        return;
    }
    // A directory, a pipe or a link made at the name would refuse the journal's rename on every try.
    if (atName && !S_ISREG(named.st_mode)) setJournalAside("it is not a regular file");
    if (open.st_nlink > 0 && linkJournalBack()) {
        log("SavedSettings: %s %s; linked back at its name with its %llu bytes of unfinished writes",
            journal.c_str(), what, static_cast<unsigned long long>(journalBytes_));
        remade();
        return;
    }
    std::string held(journalBytes_, '\0');
    size_t got = 0;
    while (got < held.size()) {
        const ssize_t n = ::pread(journal_, held.data() + got, held.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    if (got == held.size() && replaceJournal(held)) {
        log("SavedSettings: %s %s; made again with its %zu bytes of unfinished writes", journal.c_str(), what,
            held.size());
        remade();
        return;
    }
    const std::string reason = std::strerror(errno);
    journalNameless_ = true;
    remakeWait_ = kRemakePasses;
    size_t unfinished = 0;
    {
        std::lock_guard queue(queue_);
        unfinished = pending_.size();
    }
    logOnce(-4, "SavedSettings: " + journal + " " + what + " and cannot be made again (" + reason +
                    "); its " + std::to_string(unfinished) +
                    " unfinished writes, and each later one until a commit takes it, are held only in memory "
                    "and in the open journal, which no launch replays: a kill loses them");
}

// The journal has its name again: a later loss of it is logged again.
void SavedSettings::remade() {
    journalNameless_ = false;
    std::lock_guard queue(queue_);
    logged_.erase(-4);
}

// Opens the journal and takes it for this store when no other store on this folder has it. Anything
// but a regular file is moved aside, and so is a journal this store cannot read: it could not order
// its own commits after what that one holds.
void SavedSettings::openJournal() {
    const std::string journal = path_ + kJournalSuffix;
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool notRegular = false;
        int fd = openRegular(at(), journalName(), O_RDWR | O_CREAT | O_APPEND, notRegular);
        const int writeError = errno;
        if (fd < 0 && !notRegular && (writeError == EACCES || writeError == EPERM || writeError == EROFS)) {
            fd = openRegular(at(), journalName(), O_RDONLY, notRegular);
            if (fd >= 0) {
                ::close(fd);  // read when it is replayed and at each commit
                logOnce(-1, "SavedSettings: cannot write to " + journal + " (" + std::strerror(writeError) +
                                "); every write is committed before it returns");
                return;
            }
            if (!notRegular && errno == EACCES && attempt == 0) {
                moveJournalAside("it cannot be read");
                continue;
            }
        }
        if (fd < 0 && notRegular && attempt == 0) {
            moveJournalAside("it is not a regular file");
            continue;
        }
        if (fd < 0) {
            logOnce(-1, "SavedSettings: cannot open " + journal + " (" + std::strerror(writeError) +
                            "); every write is committed before it returns");
            return;
        }
        // Another store open on this folder (a reader beside the game) keeps the journal: this one only
        // reads what it holds and commits its own writes as they come.
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return;
        }
        journal_ = fd;
        ownsJournal_ = true;
        return;
    }
}

// Renames what is at the journal's name to settings.db-writes.aside (the newest one kept), with a log line.
bool SavedSettings::setJournalAside(const std::string& why) {
    const std::string journal = path_ + kJournalSuffix;
    const std::string aside = journal + kAsideSuffix;
    if (::renameat(at(), journalName().c_str(), at(), (journalName() + kAsideSuffix).c_str()) != 0) {
        logOnce(-3, "SavedSettings: " + journal + " is set aside (" + why + ") but cannot be moved (" +
                        std::strerror(errno) + "); it is left out");
        return false;
    }
    log("SavedSettings: %s is set aside (%s); moved aside to %s", journal.c_str(), why.c_str(),
        aside.c_str());
    return true;
}

// Renames the journal to settings.db-writes.aside and opens a fresh one.
void SavedSettings::moveJournalAside(const std::string& why) {
    if (!setJournalAside(why)) {
        if (journal_ >= 0 && ftruncate(journal_, 0) != 0) {
            ::close(journal_);
            journal_ = -1;
        }
        return;
    }
    if (journal_ < 0) return;
    ::close(journal_);
    journal_ = -1;
    bool notRegular = false;
    const int fd = openRegular(at(), journalName(), O_RDWR | O_CREAT | O_EXCL | O_APPEND, notRegular);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) {
        journal_ = fd;
    } else {
        if (fd >= 0) ::close(fd);
        ownsJournal_ = false;
    }
}

// Runs with mutex_ held: the journal's order is the order of the writes. `group` is whole, numbered `seq`.
bool SavedSettings::append(const std::string& group, uint64_t seq) {
    if (journal_ < 0) return false;
    keepJournalAtItsName(false);
    if (journal_ < 0) return false;
    if (writeWhole(journal_, group.data(), group.size())) {
        journalBytes_ += group.size();
        return true;
    }
    // A refused append (a full disk) is cut back to the last whole group, and nothing more is appended
    // until a commit has taken this write: what a kill keeps is always the writes up to some point.
    logOnce(-2, "SavedSettings: cannot append to " + path_ + kJournalSuffix + " (" + std::strerror(errno) +
                    "); writes are committed as they come until a commit succeeds");
    if (ftruncate(journal_, static_cast<off_t>(journalBytes_)) != 0) {
        ::close(journal_);
        journal_ = -1;
    }
    refusedSeq_ = seq;
    return false;
}

// Runs with mutex_ held. Only a journal whose every write is committed is emptied.
void SavedSettings::truncateJournal(bool always) {
    if (journal_ < 0 || journalBytes_ == 0) return;
    if (!always && journalBytes_ < kJournalLimit) return;
    {
        std::lock_guard queue(queue_);
        if (!pending_.empty() || committing_) return;
    }
    if (ftruncate(journal_, 0) == 0) journalBytes_ = 0;
}

void SavedSettings::close() {
    for (sqlite3_stmt** statement : {&upsert_, &readSeq_, &writeSeq_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
    writable_ = false;
}

void SavedSettings::open() {
    if (path_.empty()) return;  // in memory only: the map is the store
    std::string error;
    Opened opened = openFile(error);
    if (opened == Opened::Ok) return;
    close();
    cache_.clear();
    if (opened == Opened::ForeignLog || (opened == Opened::Bad && exists(path_ + "-wal"))) {
        // Another store's log would replace or wipe the player's data: the file goes on without it.
        const std::string why = error;
        if (setLogAside()) {
            log("SavedSettings: the write-ahead log beside %s is not its own (%s); moved aside to "
                "%s-wal.foreign",
                path_.c_str(), why.c_str(), path_.c_str());
            opened = openFile(error);
            if (opened == Opened::Ok) return;
            close();
            cache_.clear();
        }
    }
    if (opened == Opened::Bad) {
        std::string aside = setAside();
        if (aside.empty()) {
            log("SavedSettings: %s is unreadable (%s) and cannot be moved aside; settings are kept in memory "
                "only",
                path_.c_str(), error.c_str());
            return;
        }
        log("SavedSettings: %s is unreadable (%s); moved aside to %s, starting a fresh store", path_.c_str(),
            error.c_str(), aside.c_str());
        if (openFile(error) == Opened::Ok) return;
        log("SavedSettings: cannot create %s (%s); settings are kept in memory only", path_.c_str(),
            error.c_str());
        close();
        cache_.clear();
        return;
    }
    // A full disk, a read-only file or folder, a lock: a passing state of the device, not a bad file.
    if (!exists(path_)) {
        log("SavedSettings: cannot open %s (%s); settings are kept in memory only", path_.c_str(),
            error.c_str());
        return;
    }
    // a log that is not its own and could not be moved is never replayed, not even for reading
    if (openReadOnly(opened != Opened::ForeignLog)) {
        log("SavedSettings: cannot open for writing: %s; %s is read as it is and this run's changes are kept "
            "in memory",
            error.c_str(), path_.c_str());
    } else {
        log("SavedSettings: cannot open for writing: %s; %s cannot be read either, settings are kept in "
            "memory only",
            error.c_str(), path_.c_str());
    }
}

SavedSettings::Opened SavedSettings::openFile(std::string& error) {
    // Read before SQLite replays any log into what it shows.
    const std::optional<int32_t> fileId = fileStoreId(path_);
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int code = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return provenBad(code) ? Opened::Bad : Opened::Failed;
    }
    // Until the file is known good, closing must not checkpoint a log into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, 2000);
    auto fail = [&] {
        error = sqlite3_errmsg(db_);
        return provenBad(sqlite3_extended_errcode(db_)) ? Opened::Bad : Opened::Failed;
    };

    // Everything is checked by reading before anything is written, so that a file set aside is
    // exactly the file that was found.
    std::string check;
    if (!text(db_, "PRAGMA integrity_check", check)) return fail();
    if (check != "ok") {
        error = "integrity check: " + check;
        return Opened::Bad;
    }
    std::string id;
    if (!text(db_, "PRAGMA application_id", id)) return fail();
    const int32_t openedId = static_cast<int32_t>(std::strtol(id.c_str(), nullptr, 10));
    if (fileId && *fileId != 0 && openedId != *fileId) {
        error = "store " + std::to_string(*fileId) + ", log of " + std::to_string(openedId);
        return Opened::ForeignLog;
    }
    storeId_ = openedId != 0 ? openedId : newStoreId();
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file is read-only";
        return Opened::Failed;
    }
    std::string found;
    if (!text(db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'settings'", found))
        return fail();
    // A foreign table of the same name fails here.
    if (!found.empty() &&
        sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return Opened::Bad;
    }

    // The open's own writes (the log mode of a new file, the tables, the id) hold nothing of the
    // player's: they are not synced, so that a launch makes no sync before its first frame. Only
    // turning a file with content over to the log keeps its sync.
    auto synchronous = [&](const char* level) {
        return sqlite3_exec(db_, (std::string("PRAGMA synchronous=") + level).c_str(), nullptr, nullptr,
                            nullptr) == SQLITE_OK;
    };
    if (!synchronous(fileId ? "NORMAL" : "OFF")) return fail();
    std::string mode;
    if (!text(db_, "PRAGMA journal_mode=WAL", mode)) return fail();
    if (mode != "wal") {
        error = "journal mode " + mode + " instead of wal";
        return Opened::Failed;
    }
    if (!synchronous("OFF")) return fail();
    if (found.empty()) {
        if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
        if (sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK)
            return fail();
    }
    std::string journalTable;
    if (!text(db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'settings_journal'",
              journalTable))
        return fail();
    if (journalTable.empty() && sqlite3_exec(db_, kJournalSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail();
    if (sqlite3_prepare_v3(db_, kReadSeq, -1, SQLITE_PREPARE_PERSISTENT, &readSeq_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, kWriteSeq, -1, SQLITE_PREPARE_PERSISTENT, &writeSeq_, nullptr) != SQLITE_OK) {
        error = std::string("journal table: ") + sqlite3_errmsg(db_);
        return Opened::Failed;
    }
    if (!loadRows()) return fail();
    if (sqlite3_step(readSeq_) == SQLITE_ROW)
        committedSeq_ = static_cast<uint64_t>(sqlite3_column_int64(readSeq_, 0));
    sqlite3_reset(readSeq_);
    // The id goes on disk now: the journal's groups carry it, and a run killed before its first
    // commit must find its own id again.
    if (openedId == 0) stampId();
    if (!synchronous("NORMAL")) return fail();

    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // Our own checkpoints replace the automatic one, which would stall whichever frame wrote.
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int pages) {
            static_cast<SavedSettings*>(self)->logFrames_ = pages;
            return SQLITE_OK;
        },
        this);
    sqlite3_commit_hook(
        db_,
        [](void* self) {
            ++static_cast<SavedSettings*>(self)->commits_;
            return 0;
        },
        this);
    writable_ = true;
    // A held lock must never stall a frame: a busy write waits in memory for a quiet moment.
    sqlite3_busy_timeout(db_, 0);
    return Opened::Ok;
}

bool SavedSettings::openReadOnly(bool withLog) {
    // mode=ro still replays the log; immutable reads the bare file where no index can be made.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        if (!withLog && std::strcmp(query, "mode=ro") == 0) continue;
        const std::string uri = fileUri(path_, query);
        if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                            nullptr) == SQLITE_OK) {
            std::string found;
            if (text(db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'settings'",
                     found) &&
                (found.empty() || loadRows()))
                return true;
        }
        close();
        cache_.clear();
    }
    return false;
}

bool SavedSettings::loadRows() {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, kSelectAll, -1, &statement, nullptr) != SQLITE_OK) return false;
    int step = SQLITE_OK;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        std::string name(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
        switch (sqlite3_column_int(statement, 1)) {
            case static_cast<int>(Type::Bool):
                cache_[name] = {Type::Bool, sqlite3_column_int(statement, 2) != 0};
                break;
            case static_cast<int>(Type::String): {
                const char* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
                cache_[name] = {
                    Type::String,
                    std::string(value ? value : "", static_cast<size_t>(sqlite3_column_bytes(statement, 2)))};
                break;
            }
            default:
                cache_[name] = {Type::Integer, sqlite3_column_int(statement, 2)};
                break;
        }
    }
    sqlite3_finalize(statement);
    return step == SQLITE_DONE;
}

std::string SavedSettings::setAside() {
    std::string aside;
    for (int n = 1; n < 10000; ++n) {
        std::string candidate = path_ + ".corrupt-" + std::to_string(n);
        if (!exists(candidate)) {
            aside = candidate;
            break;
        }
    }
    if (aside.empty() || std::rename(path_.c_str(), aside.c_str()) != 0) return {};
    // A log left from the old file would be replayed into the fresh store.
    std::error_code ignored;
    std::filesystem::remove(path_ + "-wal", ignored);
    std::filesystem::remove(path_ + "-shm", ignored);
    std::filesystem::remove(path_ + kJournalSuffix, ignored);
    return aside;
}

bool SavedSettings::setLogAside() {
    // The newest foreign log is kept under one name; its index is rebuilt from the log anyway.
    std::error_code ignored;
    std::filesystem::remove(path_ + "-shm", ignored);
    return std::rename((path_ + "-wal").c_str(), (path_ + "-wal.foreign").c_str()) == 0;
}

int SavedSettings::getIntegerForKey(std::string_view key) const {
    std::lock_guard lock(map_);
    auto found = cache_.find(key);
    if (found == cache_.end()) return 0;
    const auto& [type, value] = found->second;
    switch (type) {
        case Type::Integer:
            return std::get<int>(value);
        case Type::Bool:
            return std::get<bool>(value) ? 1 : 0;
        case Type::String:
            return leadingInteger(std::get<std::string>(value));
    }
    return 0;
}

bool SavedSettings::getBoolForKey(std::string_view key) const {
    std::lock_guard lock(map_);
    auto found = cache_.find(key);
    if (found == cache_.end()) return false;
    const auto& [type, value] = found->second;
    switch (type) {
        case Type::Integer:
            return std::get<int>(value) != 0;
        case Type::Bool:
            return std::get<bool>(value);
        case Type::String:
            return leadingInteger(std::get<std::string>(value)) != 0;
    }
    return false;
}

std::string SavedSettings::getStringForKey(std::string_view key) const {
    std::lock_guard lock(map_);
    auto found = cache_.find(key);
    if (found == cache_.end()) return {};
    const auto& [type, value] = found->second;
    switch (type) {
        case Type::Integer:
            return std::to_string(std::get<int>(value));
        case Type::Bool:
            return std::get<bool>(value) ? "1" : "0";
        case Type::String:
            return std::get<std::string>(value);
    }
    return {};
}

void SavedSettings::setIntegerForKey(std::string_view key, int value) {
    write(key, Type::Integer, value);
}

void SavedSettings::setBoolForKey(std::string_view key, bool value) {
    write(key, Type::Bool, value);
}

void SavedSettings::setStringForKey(std::string_view key, const std::string& value) {
    write(key, Type::String, value);
}

bool SavedSettings::hasKey(std::string_view key) const {
    std::lock_guard lock(map_);
    return cache_.count(key) != 0;
}

std::vector<SavedSettings::Entry> SavedSettings::entries() const {
    std::lock_guard lock(map_);
    std::vector<Entry> all;
    all.reserve(cache_.size());
    for (const auto& [key, typed] : cache_)
        all.push_back({key, typed.first, typed.second});
    std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return all;
}

void SavedSettings::write(std::string_view key, Type type, const Value& value) {
    std::unique_lock lock(mutex_);
    const Cached* entry = nullptr;
    {
        std::lock_guard map(map_);
        auto found = cache_.find(key);
        if (found == cache_.end()) {
            found = cache_.try_emplace(std::string(key), type, value).first;
        } else {
            // The value already held costs no commit.
            if (found->second.first == type && found->second.second == value) return;
            // The map keeps the value for this run even when the disk refuses it.
            found->second.first = type;
            found->second.second = value;
        }
        entry = &*found;
        writes_.fetch_add(1, std::memory_order_release);
    }
    if (!writable_) return;
    if (batches_ > 0) {
        // a key's entry stays where it is in the map (it is never erased while the store runs)
        if (std::find(batchKeys_.begin(), batchKeys_.end(), entry) == batchKeys_.end())
            batchKeys_.push_back(entry);
        return;
    }
    handOver(lock, {&entry, 1});
}

// Appends the keys' values as one group and hands them to the writer, without waiting for it. Where
// the journal cannot take them, or has lost its name, nothing a launch replays holds the writes: they
// are committed before the call returns, unless a refusal holds them.
void SavedSettings::handOver(std::unique_lock<std::mutex>& lock, std::span<const Cached* const> entries) {
    const uint64_t seq = ownsJournal_ ? ++lastSeq_ : 0;
    // only writes, which hold mutex_, change the map: it is read here without map_
    startGroup(group_, storeId_, seq);
    for (const Cached* entry : entries)
        addRecord(group_, entry->first, entry->second.first, entry->second.second);
    finishGroup(group_);
    if (refusedSeq_ != 0 && committedSeq_ >= refusedSeq_) refusedSeq_ = 0;
    const bool appended = refusedSeq_ == 0 && append(group_, seq);
    bool held = false;
    {
        std::lock_guard queue(queue_);
        for (const Cached* entry : entries) {
            const auto& [key, typed] = *entry;
            auto found = pending_.lower_bound(key);
            if (found == pending_.end() || found->first != key) {
                if (spare_.empty()) {
                    pending_.emplace_hint(found, key, Row{key, typed.first, typed.second, seq});
                } else {
                    // a frame's write makes no entry of its own once the writer has given some back
                    Pending::node_type node = std::move(spare_.back());
                    spare_.pop_back();
                    node.key() = key;
                    Row& row = node.mapped();
                    row.key = key;
                    row.type = typed.first;
                    row.value = typed.second;
                    row.seq = seq;
                    pending_.insert(found, std::move(node));
                }
            } else {
                found->second.type = typed.first;
                found->second.value = typed.second;
                found->second.seq = seq;
            }
        }
        held = held_;
    }
    // The writer finds appended rows on its own: waking it costs the writing frame more than the append.
    // A journal without its name is no launch's to replay: the write is committed as it comes.
    if (appended && !journalNameless_) return;
    if (held) return;
    lock.unlock();
    std::lock_guard connection(connection_);
    commitPending();
}

// Runs with connection_ held. The rows are taken under queue_ and written without it, so reads and
// writes of other threads never wait for SQLite.
void SavedSettings::commitPending() {
    if (!writable_) return;
    {
        std::lock_guard queue(queue_);
        if (pending_.empty()) return;
        taken_.swap(pending_);
        committing_ = true;
    }
    // copied, not moved: the entries go back whole for the next writes, and the rows keep their room
    rows_.resize(taken_.size());
    size_t n = 0;
    for (const auto& [key, row] : taken_)
        rows_[n++] = row;
    const bool committed = commitRows(rows_);
    std::lock_guard queue(queue_);
    committing_ = false;
    held_ = !committed;
    // a refused commit gives its rows back, unless a newer write of the key came meanwhile
    while (!taken_.empty()) {
        Pending::node_type node = taken_.extract(taken_.begin());
        if (!committed && !pending_.contains(node.key())) {
            pending_.insert(std::move(node));
            continue;
        }
        if (spare_.size() < kSpareEntries) spare_.push_back(std::move(node));
    }
    settled_.notify_all();
}

// The whole groups past `after` of a journal that another store owns (or nobody can write), read now.
std::vector<SavedSettings::Row> SavedSettings::unownedJournalRows(uint64_t after) const {
    bool notRegular = false;
    const int fd = openRegular(at(), journalName(), O_RDONLY, notRegular);
    if (fd < 0) return {};
    std::string bytes;
    readJournal(fd, bytes);
    ::close(fd);
    return scanJournal(bytes, after).rows;
}

// One transaction, which also records the last journal group it covers. A row of a group that another
// store's commit covered already is older than what that commit wrote, and is left out. A store that
// does not own the journal commits its whole groups first: its own writes come after them.
bool SavedSettings::commitRows(const std::vector<Row>& rows) {
    // The first commit after the log restarts also rewrites the id on page 1, so the log always
    // carries the id of the store it belongs to.
    const bool stamp = !pageOneInLog_;
    int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    uint64_t covered = 0;
    if (code == SQLITE_OK) {
        if (sqlite3_step(readSeq_) == SQLITE_ROW)
            covered = static_cast<uint64_t>(sqlite3_column_int64(readSeq_, 0));
        sqlite3_reset(readSeq_);
    }
    const uint64_t before = covered;
    std::vector<Row> theirs;
    if (code == SQLITE_OK && !ownsJournal_) theirs = unownedJournalRows(before);
    auto upsert = [&](const Row& row) {
        if (row.seq != 0 && row.seq <= before) return SQLITE_OK;
        covered = std::max(covered, row.seq);
        sqlite3_bind_text(upsert_, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(row.type));
        switch (row.type) {
            case Type::Integer:
                sqlite3_bind_int(upsert_, 3, std::get<int>(row.value));
                break;
            case Type::Bool:
                sqlite3_bind_int(upsert_, 3, std::get<bool>(row.value) ? 1 : 0);
                break;
            case Type::String: {
                const std::string& text = std::get<std::string>(row.value);
                sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
                break;
            }
        }
        const int step = sqlite3_step(upsert_) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        return step;
    };
    for (auto row = theirs.begin(); code == SQLITE_OK && row != theirs.end(); ++row)
        code = upsert(*row);
    for (auto row = rows.begin(); code == SQLITE_OK && row != rows.end(); ++row)
        code = upsert(*row);
    if (code == SQLITE_OK && covered != before) {
        sqlite3_bind_int64(writeSeq_, 1, static_cast<sqlite3_int64>(covered));
        code = sqlite3_step(writeSeq_) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
        sqlite3_reset(writeSeq_);
    }
    if (code == SQLITE_OK && stamp) {
        const std::string sql = "PRAGMA application_id = " + std::to_string(storeId_);
        code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }
    if (code == SQLITE_OK) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) {
        pageOneInLog_ = true;
        uint64_t known = committedSeq_;
        while (known < covered && !committedSeq_.compare_exchange_weak(known, covered)) {
        }
        return true;
    }
    code = sqlite3_extended_errcode(db_);
    const std::string reason = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED)
        logOnce(SQLITE_BUSY, "SavedSettings: " + path_ + " is locked by another program (" + reason +
                                 "); changes wait in memory for a quiet moment");
    else
        logOnce(code & 0xff, "SavedSettings: cannot write to " + path_ + ": " + reason +
                                 "; this run's changes are kept in memory and tried again later");
    return false;
}

// logPages 0: whatever the log holds, and emptied (the background)
void SavedSettings::checkpoint(int logPages) {
    const bool always = logPages == 0;
    if (!writable_ || logFrames_ == 0 || logFrames_ < logPages) return;
    int logged = 0, done = 0;
    const int code = sqlite3_wal_checkpoint_v2(
        db_, nullptr, always ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE, &logged, &done);
    if (code == SQLITE_OK && done >= logged) logFrames_ = 0;
    // A complete checkpoint lets the next writer start the log over, without page 1.
    pageOneInLog_ = false;
    if (always) return;
    {
        std::lock_guard queue(queue_);
        if (!pending_.empty()) return;
    }
    // Start the log over now, in the quiet moment, with the id on page 1: else the next write pays
    // for the restart in whatever frame it comes.
    stampId();
}

// A transaction of the store's id alone (page 1 into the log).
void SavedSettings::stampId() {
    const std::string sql =
        "BEGIN IMMEDIATE; PRAGMA application_id = " + std::to_string(storeId_) + "; COMMIT";
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) {
        pageOneInLog_ = true;
    } else if (!sqlite3_get_autocommit(db_)) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void SavedSettings::logOnce(int code, const std::string& line) {
    bool first = false;
    {
        std::lock_guard queue(queue_);
        first = logged_.insert(code).second;
    }
    if (first) log("%s", line.c_str());
}

void SavedSettings::quietMoment(int logPages) {
    std::unique_lock connection(connection_, std::defer_lock);
    // An idle frame is no quiet moment for a connection the writer is using.
    if (logPages >= kIdleLogPages) {
        if (!connection.try_lock()) return;
    } else {
        connection.lock();
    }
    bool wasHeld = false;
    {
        std::lock_guard queue(queue_);
        wasHeld = held_;
        held_ = false;  // tried again now
    }
    // Rows the writer has not looked at yet are its own work; an idle frame commits only held ones.
    if (wasHeld || logPages < kIdleLogPages) commitPending();
    checkpoint(std::max(logPages, 1));
    // Emptied here, not by the writer: a frame's append never waits for it.
    std::lock_guard lock(mutex_);
    truncateJournal(false);
}

void SavedSettings::flush() {
    std::lock_guard connection(connection_);
    commitPending();
    checkpoint(0);
    std::lock_guard lock(mutex_);
    truncateJournal(true);
}

void SavedSettings::sync() {
    std::unique_lock queue(queue_);
    hurried_ = true;
    wake_.notify_one();
    settled_.wait(queue, [&] { return !committing_ && (pending_.empty() || held_ || !writer_.joinable()); });
}

uint64_t SavedSettings::writeCount() const {
    return writes_.load(std::memory_order_acquire);
}

uint64_t SavedSettings::commitCount() const {
    return commits_;
}

bool SavedSettings::isWritable() const {
    std::lock_guard queue(queue_);
    return writable_ && !held_;
}

void SavedSettings::startWriter() {
    if (journal_ < 0) return;  // without the journal every write commits before it returns
    writer_ = std::thread([this] {
        // A batch thread does not preempt the thread that woke it: a write never waits for the commit
        // it hands over.
        sched_param batch{};
        pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
        writerLoop();
    });
}

void SavedSettings::writerLoop() {
    for (;;) {
        bool commit = false;
        {
            std::unique_lock queue(queue_);
            // Writes do not wake it; sync() and the end do.
            wake_.wait_for(queue, kWriterPoll,
                           [&] { return stop_ || (hurried_ && !pending_.empty() && !held_); });
            if (stop_) return;
            hurried_ = false;
            commit = !pending_.empty() && !held_;
        }
        {
            // also while a held lock keeps every write in the journal alone
            std::lock_guard lock(mutex_);
            keepJournalAtItsName(true);
        }
        if (!commit) continue;
        std::lock_guard connection(connection_);
        commitPending();
    }
}

SavedSettings::Batch::Batch(SavedSettings& settings) : settings_(settings) {
    std::lock_guard lock(settings_.mutex_);
    ++settings_.batches_;
}

SavedSettings::Batch::~Batch() {
    std::unique_lock lock(settings_.mutex_);
    if (--settings_.batches_ > 0 || settings_.batchKeys_.empty()) return;
    std::vector<const Cached*> keys;
    keys.swap(settings_.batchKeys_);
    // in the order of their keys, as in every group
    std::sort(keys.begin(), keys.end(), [](const Cached* a, const Cached* b) { return a->first < b->first; });
    // One group: a kill keeps all of the batch or none of it. A batch that meets a held lock stays
    // whole in memory and is written whole later.
    settings_.handOver(lock, keys);
    // the list's room goes back for the next batch, unless one began while a commit let go of the lock
    if (!lock.owns_lock()) lock.lock();
    if (settings_.batchKeys_.empty()) {
        keys.clear();
        keys.swap(settings_.batchKeys_);
    }
}

}  // namespace engine
