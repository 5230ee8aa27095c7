#include "engine/platform/SavedSettings.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <thread>

#include "engine/base/Log.h"
#include "tests/support/TempDir.h"

using engine::SavedSettings;
using testsupport::TempDir;

namespace {

enum class Write { Int, Bool, String };

struct ConversionCase {
    Write kind = Write::Int;
    int intValue = 0;
    bool boolValue = false;
    const char* stringValue = "";
    int readsInt = 0;
    bool readsBool = false;
    const char* readsString = "";
};

// written as, value, read as integer / bool / string
constexpr ConversionCase kConversions[] = {
    {Write::Bool, 0, true, "", 1, true, "1"},
    {Write::Bool, 0, false, "", 0, false, "0"},
    {Write::Int, 0, false, "", 0, false, "0"},
    {Write::Int, 7, false, "", 7, true, "7"},
    {Write::Int, -3, false, "", -3, true, "-3"},
    {Write::Int, INT_MIN, false, "", INT_MIN, true, "-2147483648"},
    {Write::String, 0, false, "42abc", 42, true, "42abc"},
    {Write::String, 0, false, "  -12 apples", -12, true, "  -12 apples"},
    {Write::String, 0, false, "abc", 0, false, "abc"},
    {Write::String, 0, false, "", 0, false, ""},
    {Write::String, 0, false, "99999999999", INT_MAX, true, "99999999999"},
    {Write::String, 0, false, "-99999999999", INT_MIN, true, "-99999999999"},
};

void writeCase(SavedSettings& settings, const std::string& key, const ConversionCase& c) {
    switch (c.kind) {
        case Write::Int:
            settings.setIntegerForKey(key, c.intValue);
            break;
        case Write::Bool:
            settings.setBoolForKey(key, c.boolValue);
            break;
        case Write::String:
            settings.setStringForKey(key, c.stringValue);
            break;
    }
}

void expectCase(const SavedSettings& settings, const std::string& key, const ConversionCase& c) {
    EXPECT_EQ(settings.getIntegerForKey(key), c.readsInt) << key;
    EXPECT_EQ(settings.getBoolForKey(key), c.readsBool) << key;
    EXPECT_EQ(settings.getStringForKey(key), c.readsString) << key;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// "t3_7" for key("t", 3, 7); built by appending, which keeps GCC 12's -Wrestrict quiet.
std::string key(const char* prefix, int a, int b = -1) {
    std::string k = prefix;
    k += std::to_string(a);
    if (b >= 0) {
        k += '_';
        k += std::to_string(b);
    }
    return k;
}

bool logHas(const std::string& part) {
    for (const auto& line : engine::Log::lines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// A write lock on the file held by another connection: the store's commits are refused while it lasts.
class SqliteLock {
public:
    explicit SqliteLock(const std::string& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~SqliteLock() { release(); }
    void release() {
        if (!db_) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

// A folder whose journal holds the values, one group each, that no commit covers (a run that could
// not commit them, then ended); returns the journal.
std::string unfinishedWrites(const TempDir& dir, std::initializer_list<std::pair<const char*, int>> values) {
    SavedSettings(dir.path()).setIntegerForKey("TotalCoin", 777);  // committed, the journal emptied
    SqliteLock lock(dir.file("settings.db"));
    {
        SavedSettings settings(dir.path());
        for (const auto& [name, value] : values)
            settings.setIntegerForKey(name, value);
    }
    return readAll(dir.file("settings.db-writes"));
}

// The size of the journal's first group (header: magic, id, sequence number, payload size, checksum).
size_t groupSize(const std::string& journal) {
    uint32_t payload = 0;
    std::memcpy(&payload, journal.data() + 16, sizeof payload);
    return 28 + payload;
}

template <typename T>
void putRaw(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// A group of integer records in an earlier build's layout: "SSW1" (no sequence number) or "SSW2"
// (the checksum over its records only).
std::string earlierGroup(const char* magic, int32_t id, uint64_t seq,
                         std::initializer_list<std::pair<const char*, int>> values) {
    std::string records;
    for (const auto& [name, value] : values) {
        records += '\0';  // an integer
        putRaw(records, static_cast<uint32_t>(std::strlen(name)));
        records += name;
        putRaw(records, static_cast<int32_t>(value));
    }
    uint64_t sum = 14695981039346656037ull;  // FNV-1a
    for (char c : records) {
        sum ^= static_cast<unsigned char>(c);
        sum *= 1099511628211ull;
    }
    std::string group(magic, 4);
    putRaw(group, id);
    if (std::strcmp(magic, "SSW1") != 0) putRaw(group, seq);
    putRaw(group, static_cast<uint32_t>(records.size()));
    putRaw(group, sum);
    return group + records;
}

// The file as an earlier build left it: store id 4242, TotalCoin 777 and, from "SSW2" on, the
// record of the last group its commits covered.
void earlierStore(const TempDir& dir, const char* magic) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("settings.db").c_str(), &db), SQLITE_OK);
    std::string sql =
        "PRAGMA journal_mode=WAL; PRAGMA application_id = 4242;"
        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
        "INSERT INTO settings VALUES ('TotalCoin', 0, 777);";
    if (std::strcmp(magic, "SSW1") != 0)
        sql +=
            "CREATE TABLE settings_journal (id INTEGER PRIMARY KEY, seq INTEGER NOT NULL);"
            "INSERT INTO settings_journal VALUES (1, 5);";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Root's override of file permissions, dropped for this thread (and threads it starts) while it lives,
// so that a read-only or unreadable file refuses as it does for a player.
class WithoutFileOverride {
public:
    WithoutFileOverride() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct dropped[2] = {saved_[0], saved_[1]};
        dropped[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        syscall(SYS_capset, &header_, dropped);
    }
    ~WithoutFileOverride() { syscall(SYS_capset, &header_, saved_); }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
};

}  // namespace

// SQLite's syncs are counted by the thread that makes them.
thread_local int syncsOnThisThread = 0;
extern "C" int fdatasync(int fd) {
    ++syncsOnThisThread;
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
    return real(fd);
}

TEST(SavedSettings, MissingKeysReadZeroFalseEmpty) {
    TempDir dir;
    SavedSettings settings(dir.path());
    EXPECT_EQ(settings.getIntegerForKey("BonusStoreYear"), 0);
    EXPECT_FALSE(settings.getBoolForKey("isFirstTime"));
    EXPECT_EQ(settings.getStringForKey("webPosterGameLink1"), "");
    EXPECT_FALSE(settings.hasKey("BonusStoreYear"));
    EXPECT_EQ(settings.path(), dir.file("settings.db"));
}

TEST(SavedSettings, ReadsConvertBetweenKindsBeforeAndAfterReopen) {
    TempDir dir;
    {
        SavedSettings settings(dir.path());
        for (size_t i = 0; i < std::size(kConversions); ++i) {
            writeCase(settings, key("key", static_cast<int>(i)), kConversions[i]);
            expectCase(settings, key("key", static_cast<int>(i)), kConversions[i]);
        }
    }
    SavedSettings reopened(dir.path());
    for (size_t i = 0; i < std::size(kConversions); ++i)
        expectCase(reopened, key("key", static_cast<int>(i)), kConversions[i]);
}

TEST(SavedSettings, AWriteReplacesValueAndKind) {
    TempDir dir;
    {
        SavedSettings settings(dir.path());
        settings.setBoolForKey("isTaskDone5", true);
        settings.setIntegerForKey("isTaskDone5", 0);
        settings.setStringForKey("name", std::string("a\0b", 3));
    }
    SavedSettings settings(dir.path());
    EXPECT_FALSE(settings.getBoolForKey("isTaskDone5"));
    auto entries = settings.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "isTaskDone5");
    EXPECT_EQ(entries[0].type, SavedSettings::Type::Integer);
    EXPECT_EQ(entries[1].type, SavedSettings::Type::String);
    EXPECT_EQ(std::get<std::string>(entries[1].value), std::string("a\0b", 3));
}

TEST(SavedSettings, EntriesAreSortedByKeyWithTheirKinds) {
    SavedSettings settings("");
    settings.setIntegerForKey("TotalCoin", 120);
    settings.setBoolForKey("isSound", true);
    settings.setStringForKey("Alpha", "x");
    settings.setIntegerForKey("LevelValue10", 0);
    settings.setIntegerForKey("LevelValue1", 1);
    auto entries = settings.entries();
    std::vector<std::string> keys;
    for (const auto& e : entries)
        keys.push_back(e.key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"Alpha", "LevelValue1", "LevelValue10", "TotalCoin", "isSound"}));
    EXPECT_EQ(entries[3].type, SavedSettings::Type::Integer);
    EXPECT_EQ(std::get<int>(entries[3].value), 120);
    EXPECT_EQ(entries[4].type, SavedSettings::Type::Bool);
    EXPECT_TRUE(std::get<bool>(entries[4].value));
}

TEST(SavedSettings, EmptyFolderKeepsEverythingInMemory) {
    SavedSettings settings("");
    settings.setIntegerForKey("TotalLife", 5);
    EXPECT_EQ(settings.getIntegerForKey("TotalLife"), 5);
    EXPECT_EQ(settings.path(), "");
    SavedSettings other("");
    EXPECT_FALSE(other.hasKey("TotalLife"));
}

TEST(SavedSettings, ManyThreadsWriteWhileAnotherReads) {
    TempDir dir;
    constexpr int kWriters = 8;
    constexpr int kKeys = 150;
    {
        SavedSettings settings(dir.path());
        std::atomic<bool> done{false};
        std::atomic<int> badReads{0};
        std::thread reader([&] {
            std::mt19937 pick(7);
            while (!done) {
                int t = static_cast<int>(pick() % kWriters), k = static_cast<int>(pick() % kKeys);
                int v = settings.getIntegerForKey(key("t", t, k));
                if (v != 0 && v != k + 1) ++badReads;
                settings.entries();
            }
        });
        std::vector<std::thread> writers;
        for (int t = 0; t < kWriters; ++t)
            writers.emplace_back([&settings, t] {
                for (int k = 0; k < kKeys; ++k)
                    settings.setIntegerForKey(key("t", t, k), k + 1);
            });
        for (auto& w : writers)
            w.join();
        done = true;
        reader.join();
        EXPECT_EQ(badReads, 0);
        EXPECT_EQ(settings.entries().size(), static_cast<size_t>(kWriters * kKeys));
    }
    SavedSettings reopened(dir.path());
    for (int t = 0; t < kWriters; ++t)
        for (int k = 0; k < kKeys; ++k)
            ASSERT_EQ(reopened.getIntegerForKey(key("t", t, k)), k + 1);
}

// The write count moves with every change of a value, from any thread, in a batch too, and never
// for a write of the value already held: a frame that saw it unchanged knows nothing was written.
TEST(SavedSettings, TheWriteCountMovesWithEveryChangedValue) {
    TempDir dir;
    SavedSettings settings(dir.path());
    struct Case {
        const char* what;
        std::function<void()> write;
        uint64_t changes;
    };
    const Case cases[] = {
        {"a new key", [&] { settings.setBoolForKey("isTaskDone7", true); }, 1},
        {"the value it holds", [&] { settings.setBoolForKey("isTaskDone7", true); }, 0},
        {"the same number as another kind", [&] { settings.setIntegerForKey("isTaskDone7", 1); }, 1},
        {"a new value", [&] { settings.setIntegerForKey("isTaskDone7", 0); }, 1},
        {"a string", [&] { settings.setStringForKey("PlayerName", "Ana"); }, 1},
        {"another thread", [&] { std::thread([&] { settings.setIntegerForKey("TotalCoin", 9); }).join(); },
         1},
        {"a batch of three, one unchanged",
         [&] {
             SavedSettings::Batch batch(settings);
             settings.setIntegerForKey("TotalCoin", 9);
             settings.setIntegerForKey("TotalDiamond", 50);
             settings.setIntegerForKey("TotalLife", 5);
         },
         2},
    };
    for (const Case& c : cases) {
        const uint64_t before = settings.writeCount();
        c.write();
        EXPECT_EQ(settings.writeCount() - before, c.changes) << c.what;
    }
    // a new store counts from its opening: what it read is no write of its own
    settings.sync();
    EXPECT_EQ(SavedSettings(dir.path()).writeCount(), 0u);
}

// Writes wake no thread: the writer finds them on its own and commits them without a sync().
TEST(SavedSettings, TheWriterCommitsWritesWithoutBeingWoken) {
    TempDir dir;
    SavedSettings settings(dir.path());
    const uint64_t before = settings.commitCount();
    settings.setIntegerForKey("Burger_BurgerCount", 1);
    settings.setIntegerForKey("ALL_CustomerCount", 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (settings.commitCount() == before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(settings.commitCount(), before);
    SavedSettings reader(dir.path());
    EXPECT_EQ(reader.getIntegerForKey("ALL_CustomerCount"), 1);
}

// A write that a batch began before the writer took it is committed when the batch ends, even a batch
// that changed nothing.
TEST(SavedSettings, WritesWaitingForABatchAreCommittedWhenItEnds) {
    TempDir dir;
    SavedSettings settings(dir.path());
    for (int i = 1; i <= 20; ++i) {
        settings.setIntegerForKey("TotalCoin", i);
        {
            SavedSettings::Batch nothing(settings);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the writer wakes inside it
        }
        settings.sync();  // hangs if the writer was never told
    }
    EXPECT_EQ(SavedSettings(dir.path()).getIntegerForKey("TotalCoin"), 20);
}

// A child writes numbered keys and reports each one after its write returned; the parent kills it
// at a random moment. Every reported key must be in the store afterwards.
TEST(SavedSettings, EveryReturnedWriteSurvivesSigkill) {
    TempDir dir;
    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < 20; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            SavedSettings settings(dir.path());
            for (int i = 0;; ++i) {
                settings.setIntegerForKey(key("round", round, i), i);
                settings.setIntegerForKey("last", round * 1000000 + i);
                std::string line = std::to_string(i) + "\n";
                if (write(pipeEnds[1], line.data(), line.size()) != static_cast<ssize_t>(line.size()))
                    _exit(1);
            }
        }
        close(pipeEnds[1]);
        std::string reported;
        char buffer[4096];
        // Wait for the first report, then let it run a random while longer.
        while (reported.find('\n') == std::string::npos) {
            ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
            ASSERT_GT(got, 0);
            reported.append(buffer, static_cast<size_t>(got));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            reported.append(buffer, static_cast<size_t>(got));
        close(pipeEnds[0]);

        int last = -1;
        std::istringstream lines(reported.substr(0, reported.rfind('\n')));
        for (int i; lines >> i;)
            last = i;
        ASSERT_GE(last, 0);
        SavedSettings reopened(dir.path());
        for (int i = 0; i <= last; ++i)
            ASSERT_EQ(reopened.getIntegerForKey(key("round", round, i)), i)
                << "round " << round << " lost key " << i << " of " << last;
        EXPECT_GE(reopened.getIntegerForKey("last"), round * 1000000 + last);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("settings.db.corrupt-1")));
}

// What a killed run left unfinished is replayed up to the first group that is not whole or not its
// own; a damaged or foreign rest is set aside with one log line that says how much was dropped, a group
// cut short by a kill is dropped quietly.
TEST(SavedSettings, ItsOwnWholeGroupsAreReplayedUpToADamagedOne) {
    TempDir other;
    std::string foreign;
    {
        SavedSettings elsewhere(other.path());
        elsewhere.setIntegerForKey("TotalCoin", 5);
        elsewhere.sync();
        foreign = readAll(other.file("settings.db-writes"));  // kept until it grows or the store closes
    }
    ASSERT_GT(foreign.size(), 28u);
    struct Case {
        const char* what;
        std::function<std::string(const std::string& first, const std::string& second)> rest;
        bool setAside;
        bool exactCount = true;  // the log line counts the whole rest (else the rest past the cap)
    };
    const Case cases[] = {
        {"another store's writes", [&](const std::string&, const std::string&) { return foreign; }, true},
        {"a group that fails its checksum",
         [](const std::string&, const std::string& second) {
             std::string flipped = second;
             flipped.back() ^= 1;
             return flipped;
         },
         true},
        {"a group whose sequence number has a flipped bit (3 to 1, as if committed)",
         [](const std::string&, const std::string& second) {
             std::string flipped = second;
             flipped[8] ^= 2;
             return flipped;
         },
         true},
        {"bytes of something else",
         [](const std::string&, const std::string&) { return std::string(300, 'x'); }, true},
        {"more than a replay can hold",
         [](const std::string& first, const std::string&) {
             std::string many;
             while (many.size() < 5 * 1024 * 1024)
                 many += first;
             return many;
         },
         true, false},
        {"a group cut short",
         [](const std::string&, const std::string& second) { return second.substr(0, 30); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string groups = unfinishedWrites(dir, {{"WhichLevel", 3}, {"TotalLife", 4}});
        const std::string first = groups.substr(0, groupSize(groups));
        const std::string rest = c.rest(first, groups.substr(first.size()));
        writeAll(dir.file("settings.db-writes"), first + rest);
        engine::Log::clear();
        {
            SavedSettings settings(dir.path());
            EXPECT_EQ(settings.getIntegerForKey("WhichLevel"), 3) << "the whole group before it is replayed";
            EXPECT_EQ(settings.getIntegerForKey("TotalLife"), 0);
            EXPECT_EQ(settings.getIntegerForKey("TotalCoin"), 777);
            EXPECT_EQ(std::filesystem::exists(dir.file("settings.db-writes.aside")), c.setAside);
            if (c.setAside && c.exactCount) {
                EXPECT_TRUE(
                    logHas(std::to_string(rest.size()) + " bytes of its unfinished writes are damaged"));
            }
            EXPECT_EQ(logHas("are damaged or not its own"), c.setAside);
            settings.setIntegerForKey("TotalLife", 2);
            settings.sync();
            EXPECT_EQ(SavedSettings(dir.path()).getIntegerForKey("TotalLife"), 2);
        }
        SavedSettings reopened(dir.path());
        EXPECT_EQ(reopened.getIntegerForKey("WhichLevel"), 3);
        EXPECT_EQ(reopened.getIntegerForKey("TotalLife"), 2);
    }
}

// A group whose length runs past the end of the journal is a kill's cut only when no sound group
// follows it: else its header is damaged, and the rest goes aside with the one log line.
TEST(SavedSettings, AGroupRunningPastTheEndIsACutOnlyWithNoWholeGroupAfterIt) {
    struct Case {
        const char* what;
        int group;  // 1..6, the one changed
        bool cut;   // its end cut off, else its length made 65,536 longer
        bool damaged;
    };
    const Case cases[] = {
        {"a length 65,536 too long in the 4th of 6", 4, false, true},
        {"a length 65,536 too long in the last", 6, false, false},
        {"the last cut short by a kill", 6, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string journal = unfinishedWrites(
            dir, {{"Value1", 1}, {"Value2", 2}, {"Value3", 3}, {"Value4", 4}, {"Value5", 5}, {"Value6", 6}});
        size_t at = 0;
        for (int group = 1; group < c.group; ++group)
            at += groupSize(journal.substr(at));
        if (c.cut) {
            journal.resize(at + groupSize(journal.substr(at)) - 3);
        } else {
            uint32_t length = 0;
            std::memcpy(&length, journal.data() + at + 16, sizeof length);
            length += 65536;
            std::memcpy(journal.data() + at + 16, &length, sizeof length);
        }
        writeAll(dir.file("settings.db-writes"), journal);
        engine::Log::clear();
        SavedSettings settings(dir.path());
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(settings.getIntegerForKey(key("Value", i)), i < c.group ? i : 0) << i;
        EXPECT_EQ(logHas(std::to_string(journal.size() - at) + " bytes of its unfinished writes are damaged"),
                  c.damaged);
        EXPECT_EQ(logHas("SavedSettings:"), c.damaged);
        EXPECT_EQ(readAll(dir.file("settings.db-writes.aside")), c.damaged ? journal : "");
    }
}

// What a kill left to an earlier build is replayed once by this one (never a group its commits
// recorded as covered), and the journal goes on in this build's layout.
TEST(SavedSettings, AnEarlierBuildsJournalIsReplayedOnceThenGoesOnInTheCurrentLayout) {
    for (const char* magic : {"SSW1", "SSW2"}) {
        SCOPED_TRACE(magic);
        const bool numbered = std::strcmp(magic, "SSW1") != 0;
        std::string earlier;
        if (numbered) earlier += earlierGroup(magic, 4242, 5, {{"CoveredKey", 1}});
        earlier += earlierGroup(magic, 4242, 6, {{"WhichLevel", 3}, {"TotalLife", 4}});
        earlier += earlierGroup(magic, 4242, 7, {{"TotalLife", 2}});
        TempDir dir;
        earlierStore(dir, magic);
        writeAll(dir.file("settings.db-writes"), earlier);
        engine::Log::clear();
        std::string current;
        {
            SavedSettings settings(dir.path());
            EXPECT_EQ(settings.getIntegerForKey("WhichLevel"), 3);
            EXPECT_EQ(settings.getIntegerForKey("TotalLife"), 2);
            EXPECT_EQ(settings.getIntegerForKey("TotalCoin"), 777);
            EXPECT_FALSE(settings.hasKey("CoveredKey"));
            current = readAll(dir.file("settings.db-writes"));
            EXPECT_EQ(current.substr(0, 4), "SSW3");
            EXPECT_EQ(current.find(magic), std::string::npos) << "an earlier group is left in it";
            EXPECT_FALSE(std::filesystem::exists(dir.file("settings.db-writes.aside")));
            EXPECT_FALSE(logHas("SavedSettings:")) << engine::Log::lines().back();
            settings.setIntegerForKey("TotalLife", 5);
        }
        {
            SavedSettings reopened(dir.path());
            EXPECT_EQ(reopened.getIntegerForKey("WhichLevel"), 3);
            EXPECT_EQ(reopened.getIntegerForKey("TotalLife"), 5);
        }
        // the journal in the current layout holds the earlier writes on its own (a kill right after
        // the open had left it beside the earlier file)
        TempDir again;
        earlierStore(again, "SSW1");
        writeAll(again.file("settings.db-writes"), current);
        SavedSettings replayed(again.path());
        EXPECT_EQ(replayed.getIntegerForKey("WhichLevel"), 3);
        EXPECT_EQ(replayed.getIntegerForKey("TotalLife"), 2);
    }
}

// A journal deleted, moved or replaced while the game runs is made again at its name with the writes
// no commit covers yet (here another connection holds the file, so none does): a kill then loses none
// of them, whether a write comes after it or not.
TEST(SavedSettings, AJournalDeletedOrMovedWhileTheGameRunsIsMadeAgainWithItsUnfinishedWrites) {
    struct Case {
        const char* what;
        std::function<void(const std::string& journal)> change;
        bool writeAfter;  // a write at once after the change, else none and 600 ms
    };
    const Case cases[] = {
        {"deleted, then a write", [](const std::string& journal) { std::filesystem::remove(journal); }, true},
        {"deleted", [](const std::string& journal) { std::filesystem::remove(journal); }, false},
        {"renamed", [](const std::string& journal) { std::filesystem::rename(journal, journal + ".old"); },
         false},
        {"replaced by another file",
         [](const std::string& journal) {
             writeAll(journal + ".other", "");
             std::filesystem::rename(journal + ".other", journal);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        SavedSettings(dir.path()).setIntegerForKey("TotalCoin", 777);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SavedSettings settings(dir.path());
            SqliteLock lock(dir.file("settings.db"));  // no commit: only the journal holds the writes
            for (int i = 1; i <= 5; ++i)
                settings.setIntegerForKey(key("Value", i), i);
            settings.sync();
            c.change(dir.file("settings.db-writes"));
            if (c.writeAfter)
                settings.setIntegerForKey("TotalLife", 4);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(600));
            kill(getpid(), SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_TRUE(std::filesystem::exists(dir.file("settings.db-writes")));
        SavedSettings reopened(dir.path());
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(reopened.getIntegerForKey(key("Value", i)), i)
                << "a write made before the change was lost";
        EXPECT_EQ(reopened.getIntegerForKey("TotalLife"), c.writeAfter ? 4 : 0)
            << "a write made after it was lost";
        EXPECT_EQ(reopened.getIntegerForKey("TotalCoin"), 777);
    }
}

namespace {

// A killed child's writes after its journal was changed under it: one at once, before the writer
// looks, and one after it has looked; then the kill.
[[noreturn]] void WriteAcrossTheWritersLookAndDie(SavedSettings& settings) {
    settings.setIntegerForKey("TotalLife", 4);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    settings.setIntegerForKey("TotalDiamond", 6);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(getpid(), SIGKILL);
    _exit(1);
}

// After the kill: the five values written before the change (Value1..5), the two across the look,
// and the launch's coins.
void ExpectEveryWriteKept(SavedSettings& reopened) {
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(reopened.getIntegerForKey(key("Value", i)), i) << "a write made before the change was lost";
    EXPECT_EQ(reopened.getIntegerForKey("TotalLife"), 4) << "a write made at once after it was lost";
    EXPECT_EQ(reopened.getIntegerForKey("TotalDiamond"), 6) << "a write made later was lost";
    EXPECT_EQ(reopened.getIntegerForKey("TotalCoin"), 777);
}

}  // namespace

// The journal stays beside its database, in the folder the game opened, whatever is done to the
// folder's name: with a reader holding the database only the journal keeps the writes, and a kill
// then loses none of them, the ones made after the change included, on a relaunch where the database
// is. Nothing is made in a new folder at the old name, which the game holds no lock on.
TEST(SavedSettings, TheJournalNeverLeavesItsDatabasesFolder) {
    struct Case {
        const char* what;
        bool moveFolder;  // else the journal is renamed
        bool newFolder;   // a new folder made at the moved one's name
    };
    const Case cases[] = {
        {"the journal renamed", false, false},
        {"the folder moved", true, false},
        {"the folder moved and a new one made at its name", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir parent;
        const std::string data = parent.file("data"), moved = parent.file("data.old");
        ASSERT_TRUE(std::filesystem::create_directory(data));
        SavedSettings(data).setIntegerForKey("TotalCoin", 777);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SavedSettings settings(data);
            SqliteLock reader(data + "/settings.db");
            for (int i = 1; i <= 5; ++i)
                settings.setIntegerForKey(key("Value", i), i);
            settings.sync();
            std::error_code ignored;
            if (c.moveFolder)
                std::filesystem::rename(data, moved, ignored);
            else
                std::filesystem::rename(data + "/settings.db-writes", data + "/settings.db-writes.old",
                                        ignored);
            if (c.newFolder) std::filesystem::create_directory(data, ignored);
            WriteAcrossTheWritersLookAndDie(settings);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        SavedSettings reopened(c.moveFolder ? moved : data);
        ExpectEveryWriteKept(reopened);
        if (c.newFolder) {
            EXPECT_TRUE(std::filesystem::is_empty(data)) << "the store wrote in a folder it does not hold";
        }
    }
}

namespace {

// A small filesystem of its own (tmpfs) at dir/disk, unmounted when it goes; mounting takes root.
class SmallDisk {
public:
    explicit SmallDisk(const TempDir& dir) : path_(dir.file("disk")) {
        std::filesystem::create_directory(path_);
        mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=1m") == 0;
        if (!mounted_) error_ = std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }
    // Takes every free block; true once a write was refused for want of space.
    bool fill() const {
        const int fd = open((path_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        const std::string block(4096, 'f');
        bool full = false;
        for (int i = 0; i < 100000 && !full; ++i)
            full = write(fd, block.data(), block.size()) < 0 && errno == ENOSPC;
        close(fd);
        return full;
    }
    void makeRoom() const { unlink((path_ + "/filler").c_str()); }

private:
    std::string path_;
    std::string error_;
    bool mounted_ = false;
};

}  // namespace

// A journal that loses its name on a full disk: one that still has a name elsewhere is linked back at
// its name, which takes no space, and one that cannot be made again yet stays open, takes the writes
// and is made again once there is room. Where the writes are at risk, the line says so and where they
// are, never that they are committed.
TEST(SavedSettings, AJournalLostOnAFullDiskKeepsItsWritesOrTheLineSaysWhereTheyAre) {
    struct Case {
        const char* what;
        std::function<void(const std::string& journal)> change;
        bool roomLater;  // the disk has room again while the game runs
        bool kept;       // every acknowledged write survives the kill
    };
    const auto rename = [](const std::string& journal) {
        ::rename(journal.c_str(), (journal + ".old").c_str());
    };
    const Case cases[] = {
        {"renamed", rename, false, true},
        {"renamed, another file at its name",
         [&](const std::string& journal) {
             rename(journal);
             close(open(journal.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
         },
         false, true},
        {"deleted", [](const std::string& journal) { unlink(journal.c_str()); }, false, false},
        {"deleted, then room again", [](const std::string& journal) { unlink(journal.c_str()); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        SmallDisk disk(dir);
        if (!disk.mounted()) GTEST_SKIP() << "no small filesystem can be mounted here: " << disk.error();
        const std::string data = disk.path();
        SavedSettings(data).setIntegerForKey("TotalCoin", 777);
        int logPipe[2];
        ASSERT_EQ(pipe(logPipe), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(logPipe[0]);
            engine::Log::clear();
            SavedSettings settings(data);
            SqliteLock reader(data + "/settings.db");
            for (int i = 1; i <= 5; ++i)
                settings.setIntegerForKey(key("Value", i), i);
            settings.sync();
            const bool full = disk.fill();
            c.change(data + "/settings.db-writes");
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            settings.setIntegerForKey("TotalLife", 4);  // on the full disk, after the writer looked
            if (c.roomLater) {
                disk.makeRoom();
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            }
            std::string lines = full ? "" : "the disk did not fill\n";
            for (const std::string& line : engine::Log::lines())
                lines += line + "\n";
            (void)!write(logPipe[1], lines.data(), lines.size());
            kill(getpid(), SIGKILL);
        }
        close(logPipe[1]);
        std::string lines;
        char buffer[4096];
        for (ssize_t got; (got = read(logPipe[0], buffer, sizeof buffer)) > 0;)
            lines.append(buffer, static_cast<size_t>(got));
        close(logPipe[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(lines.find("the disk did not fill"), std::string::npos);
        disk.makeRoom();  // as a player would before the next launch
        SavedSettings reopened(data);
        bool keptAll = reopened.getIntegerForKey("TotalLife") == 4;
        for (int i = 1; i <= 5; ++i)
            keptAll &= reopened.getIntegerForKey(key("Value", i)) == i;
        if (c.kept) {
            EXPECT_TRUE(keptAll) << "an acknowledged write was lost\n" << lines;
        }
        EXPECT_EQ(reopened.getIntegerForKey("TotalCoin"), 777);
        EXPECT_EQ(lines.find("committed before it returns"), std::string::npos) << lines;
        if (!keptAll) {
            EXPECT_NE(
                lines.find("its 5 unfinished writes, and each later one until a commit takes it, are held "
                           "only in memory and in the open journal, which no launch replays: a kill "
                           "loses them"),
                std::string::npos)
                << lines;
        }
    }
}

// A journal that is not a regular file would block the launch, be read without end or never take a
// write: it is moved aside with one log line and a fresh one started.
TEST(SavedSettings, AJournalThatIsNotARegularFileIsSetAside) {
    struct Case {
        const char* what;
        std::function<void(const std::string& journal)> make;
    };
    const Case cases[] = {
        {"a directory", [](const std::string& journal) { ASSERT_EQ(mkdir(journal.c_str(), 0755), 0); }},
        {"a pipe", [](const std::string& journal) { ASSERT_EQ(mkfifo(journal.c_str(), 0644), 0); }},
        {"a link to /dev/zero",
         [](const std::string& journal) { ASSERT_EQ(symlink("/dev/zero", journal.c_str()), 0); }},
        {"a link to a file elsewhere",
         [](const std::string& journal) {
             writeAll(journal + ".target", "SSW2");
             ASSERT_EQ(symlink((journal + ".target").c_str(), journal.c_str()), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        SavedSettings(dir.path()).setIntegerForKey("TotalCoin", 777);
        std::filesystem::remove(dir.file("settings.db-writes"));
        c.make(dir.file("settings.db-writes"));
        engine::Log::clear();
        // in a child that a hang or a read without end cannot take the test down with it
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(5);
            SavedSettings settings(dir.path());
            settings.setIntegerForKey("WhichLevel", 3);
            const bool fine = settings.getIntegerForKey("TotalCoin") == 777 &&
                              logHas("it is not a regular file") &&
                              std::filesystem::is_regular_file(
                                  std::filesystem::symlink_status(dir.file("settings.db-writes")));
            _exit(fine ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "the launch hung or was killed";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(SavedSettings(dir.path()).getIntegerForKey("WhichLevel"), 3);
        // the target of a link is never touched
        if (std::filesystem::exists(dir.file("settings.db-writes.target"))) {
            EXPECT_TRUE(readAll(dir.file("settings.db-writes.target")) == "SSW2");
        }
    }
}

// A journal deleted while the game runs, with something that is not a regular file made at its name,
// is made again there all the same: what was at the name is moved aside. With a reader holding the
// database only the journal keeps the writes, and a kill then loses none of them.
TEST(SavedSettings, AJournalDeletedWhileTheGameRunsIsMadeAgainPastWhatIsMadeAtItsName) {
    struct Case {
        const char* what;
        std::function<int(const std::string& journal)> make;
        std::filesystem::file_type aside;
    };
    const Case cases[] = {
        {"a directory", [](const std::string& journal) { return mkdir(journal.c_str(), 0755); },
         std::filesystem::file_type::directory},
        {"a pipe", [](const std::string& journal) { return mkfifo(journal.c_str(), 0644); },
         std::filesystem::file_type::fifo},
        {"a dangling link",
         [](const std::string& journal) { return symlink((journal + ".gone").c_str(), journal.c_str()); },
         std::filesystem::file_type::symlink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        SavedSettings(dir.path()).setIntegerForKey("TotalCoin", 777);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(10);  // a hang is a failure, not a stuck suite
            SavedSettings settings(dir.path());
            SqliteLock reader(dir.file("settings.db"));
            for (int i = 1; i <= 5; ++i)
                settings.setIntegerForKey(key("Value", i), i);
            settings.sync();
            const std::string journal = dir.file("settings.db-writes");
            if (unlink(journal.c_str()) != 0 || c.make(journal) != 0) _exit(1);
            WriteAcrossTheWritersLookAndDie(settings);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "nothing could be made at the journal's name";
        ASSERT_EQ(WTERMSIG(status), SIGKILL) << "the game hung";
        EXPECT_EQ(std::filesystem::symlink_status(dir.file("settings.db-writes.aside")).type(), c.aside)
            << "what was made at the journal's name was not moved aside";
        SavedSettings reopened(dir.path());
        ExpectEveryWriteKept(reopened);
    }
}

// The newer write made by a player's process while the journal has the mode.
std::function<void(const TempDir&, const std::function<void()>&)> journalWithMode(mode_t mode) {
    return [mode](const TempDir& dir, const std::function<void()>& newerWrite) {
        chmod(dir.file("settings.db-writes").c_str(), mode);
        {
            WithoutFileOverride asAPlayer;
            newerWrite();
        }
        for (const char* name : {"settings.db-writes", "settings.db-writes.aside"})
            chmod(dir.file(name).c_str(), 0644);
    };
}

// A store that cannot take the journal commits its writes straight to the file; the journal's owner,
// then or later, must never replay its older groups over them.
TEST(SavedSettings, AReplayNeverPutsBackAValueOlderThanACommittedOne) {
    struct Case {
        const char* what;
        std::function<void(const TempDir& dir, const std::function<void()>& newerWrite)> around;
        bool keepsTheOtherKey;  // the rest of the old group, older but not overwritten
    };
    const Case cases[] = {
        {"a read-only journal", journalWithMode(0444), true},
        {"an unreadable journal", journalWithMode(0), false},
        {"a second store open, the first one killed",
         [](const TempDir& dir, const std::function<void()>& newerWrite) {
             // the first store takes the journal and cannot commit it yet
             SqliteLock lock(dir.file("settings.db"));
             int ready[2];
             ASSERT_EQ(pipe(ready), 0);
             pid_t first = fork();
             ASSERT_GE(first, 0);
             if (first == 0) {
                 SavedSettings settings(dir.path());
                 (void)!write(ready[1], "r", 1);
                 pause();
                 _exit(0);
             }
             char byte = 0;
             ASSERT_EQ(read(ready[0], &byte, 1), 1);
             close(ready[0]);
             close(ready[1]);
             lock.release();
             newerWrite();
             kill(first, SIGKILL);
             waitpid(first, nullptr, 0);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        unfinishedWrites(dir, {{"JKey1", 1111}, {"JKey2", 5}});
        c.around(dir, [&] {
            SavedSettings beside(dir.path());
            beside.setIntegerForKey("JKey1", 2222);
            beside.sync();
        });
        SavedSettings owner(dir.path());
        EXPECT_EQ(owner.getIntegerForKey("JKey1"), 2222);
        EXPECT_EQ(owner.getIntegerForKey("JKey2"), c.keepsTheOtherKey ? 5 : 0);
        EXPECT_EQ(SavedSettings(dir.path()).getIntegerForKey("JKey1"), 2222);
    }
}

// A disk that refuses an append: what a kill keeps afterwards is the writes up to some point, never
// later writes without earlier ones; appends go on once a commit has gone through.
TEST(SavedSettings, ARefusedAppendLosesWritesOnlyInOrder) {
    for (bool commitBetween : {false, true}) {
        SCOPED_TRACE(commitBetween ? "a commit after the refusal" : "no commit after the refusal");
        TempDir dir;
        SavedSettings(dir.path()).setIntegerForKey("TotalCoin", 777);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SavedSettings settings(dir.path());
            auto lock = std::make_unique<SqliteLock>(dir.file("settings.db"));  // only the journal holds them
            for (int i = 0; i < 10; ++i)
                settings.setIntegerForKey(key("k", i), i + 1);
            settings.sync();
            // the disk fills up in the middle of the next group
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            const rlim_t unlimited = limit.rlim_cur;
            limit.rlim_cur = std::filesystem::file_size(dir.file("settings.db-writes")) + 10;
            setrlimit(RLIMIT_FSIZE, &limit);
            settings.setIntegerForKey(key("k", 10), 11);
            limit.rlim_cur = unlimited;
            setrlimit(RLIMIT_FSIZE, &limit);
            if (commitBetween) {
                lock.reset();
                settings.quietMoment();
            }
            for (int i = 11; i < 20; ++i)
                settings.setIntegerForKey(key("k", i), i + 1);
            kill(getpid(), SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        SavedSettings reopened(dir.path());
        int kept = 0;
        while (kept < 20 && reopened.getIntegerForKey(key("k", kept)) == kept + 1)
            ++kept;
        for (int i = kept; i < 20; ++i)
            EXPECT_EQ(reopened.getIntegerForKey(key("k", i)), 0) << "k" << i << " kept after a lost write";
        EXPECT_GE(kept, commitBetween ? 20 : 10) << "a write the journal took was lost";
        EXPECT_EQ(reopened.getIntegerForKey("TotalCoin"), 777);
    }
}

// SQLite's syncs, counted by thread: the launch's own thread must make none before its first frame.
TEST(SavedSettings, ALaunchMakesNoSyncOnItsOwnThread) {
    TempDir dir;
    syncsOnThisThread = 0;
    {
        SavedSettings settings(dir.path());
        SavedSettings::Batch defaults(settings);
        for (int i = 0; i < 50; ++i)
            settings.setIntegerForKey(key("LevelValue", i), 0);
    }
    // (the store's end, as the game goes, is no launch: it checkpoints)
    syncsOnThisThread = 0;
    {
        SavedSettings settings(dir.path());
        settings.setIntegerForKey("TotalCoin", 5);
        settings.sync();
        EXPECT_EQ(syncsOnThisThread, 0) << "a later launch";
    }
    TempDir fresh;
    syncsOnThisThread = 0;
    SavedSettings settings(fresh.path());
    {
        SavedSettings::Batch defaults(settings);
        settings.setBoolForKey("isFirstTime", true);
    }
    settings.sync();
    EXPECT_EQ(syncsOnThisThread, 0) << "a first launch";
    EXPECT_TRUE(SavedSettings(fresh.path()).getBoolForKey("isFirstTime"));
}

// A reader opened beside the game sees the writes a lock keeps from the file, and leaves them in the
// game's journal: only the store that owns it commits or empties it.
TEST(SavedSettings, AStoreBesideTheOwnerReadsItsUnfinishedWritesAndLeavesThemToIt) {
    TempDir dir;
    SavedSettings owner(dir.path());
    owner.setIntegerForKey("TotalCoin", 1);
    owner.sync();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("settings.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    owner.setIntegerForKey("TotalCoin", 2);
    owner.sync();
    ASSERT_FALSE(owner.isWritable());  // 2 waits for the game's next quiet moment
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    const std::string journal = readAll(dir.file("settings.db-writes"));
    {
        SavedSettings reader(dir.path());
        EXPECT_EQ(reader.getIntegerForKey("TotalCoin"), 2);
    }
    EXPECT_TRUE(readAll(dir.file("settings.db-writes")) == journal)
        << "the reader emptied the game's journal";
    owner.quietMoment();
    EXPECT_TRUE(owner.isWritable());
}

// Without a journal to append to, each write is committed before it returns, as durable as ever.
TEST(SavedSettings, WithoutItsJournalEveryWriteCommitsAtOnce) {
    TempDir dir;
    // a directory at the journal's name that cannot be set aside: a full one holds the aside name
    std::filesystem::create_directory(dir.file("settings.db-writes"));
    std::filesystem::create_directories(dir.file("settings.db-writes.aside/full"));
    engine::Log::clear();
    SavedSettings settings(dir.path());
    EXPECT_TRUE(logHas("every write is committed before it returns"));
    const uint64_t before = settings.commitCount();
    settings.setIntegerForKey("TotalCoin", 9);
    EXPECT_EQ(settings.commitCount(), before + 1) << "no sync() needed";
    SavedSettings reader(dir.path());
    EXPECT_EQ(reader.getIntegerForKey("TotalCoin"), 9);
}

TEST(SavedSettings, ACorruptFileIsSetAsideAndAFreshStoreStarts) {
    TempDir dir;
    std::string garbage(4096, '\0');
    std::mt19937 random(3);
    for (char& c : garbage)
        c = static_cast<char>(random());
    writeAll(dir.file("settings.db"), garbage);
    writeAll(dir.file("settings.db-wal"), "stale log");
    engine::Log::clear();
    {
        SavedSettings settings(dir.path());
        EXPECT_TRUE(logHas("moved aside to " + dir.file("settings.db.corrupt-1")));
        EXPECT_TRUE(settings.entries().empty());
        settings.setIntegerForKey("TotalCoin", 10);
    }
    EXPECT_TRUE(readAll(dir.file("settings.db.corrupt-1")) == garbage);
    EXPECT_EQ(readAll(dir.file("settings.db-wal")).find("stale log"), std::string::npos);
    EXPECT_EQ(SavedSettings(dir.path()).getIntegerForKey("TotalCoin"), 10);

    // A second corruption takes the next free number and leaves the first one alone.
    writeAll(dir.file("settings.db"),
             "not a database either, but longer than a header would be...." + garbage);
    SavedSettings again(dir.path());
    EXPECT_FALSE(again.hasKey("TotalCoin"));
    EXPECT_TRUE(std::filesystem::exists(dir.file("settings.db.corrupt-2")));
    EXPECT_TRUE(readAll(dir.file("settings.db.corrupt-1")) == garbage);
}

TEST(SavedSettings, UnreadableFilesOfEveryKindAreSetAside) {
    struct Case {
        const char* what = "";
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"a few bytes", [](const std::string& p) { writeAll(p, "xyz"); }},
        {"a damaged header",
         [](const std::string& p) {
             writeAll(p, std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f'));
         }},
        {"a damaged page",
         [](const std::string& p) {
             {
                 SavedSettings settings(std::filesystem::path(p).parent_path().string());
                 for (int i = 0; i < 400; ++i)
                     settings.setStringForKey(key("k", i), std::string(64, 'v'));
             }
             std::fstream file(p, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(4096);
             file << std::string(8192, '\xee');
         }},
        {"another program's table",
         [](const std::string& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(
                 db, "CREATE TABLE settings (name TEXT, data BLOB); INSERT INTO settings VALUES ('a', x'00')",
                 nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const auto& c : cases) {
        TempDir dir;
        c.make(dir.file("settings.db"));
        std::string before = readAll(dir.file("settings.db"));
        SavedSettings settings(dir.path());
        EXPECT_TRUE(settings.entries().empty()) << c.what;
        EXPECT_TRUE(readAll(dir.file("settings.db.corrupt-1")) == before) << c.what;
        settings.setBoolForKey("isFirstTime", true);
        EXPECT_TRUE(SavedSettings(dir.path()).getBoolForKey("isFirstTime")) << c.what;
    }
}

TEST(SavedSettings, AnEmptyFileIsAFreshStoreNotACorruptOne) {
    TempDir dir;
    writeAll(dir.file("settings.db"), "");
    SavedSettings settings(dir.path());
    settings.setIntegerForKey("WhichLevel", 1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("settings.db.corrupt-1")));
    EXPECT_EQ(SavedSettings(dir.path()).getIntegerForKey("WhichLevel"), 1);
}

TEST(SavedSettings, AMissingFolderKeepsTheStoreInMemoryWithALogLine) {
    TempDir dir;
    engine::Log::clear();
    SavedSettings settings(dir.file("no/such/folder"));
    settings.setIntegerForKey("TotalCoin", 3);
    EXPECT_EQ(settings.getIntegerForKey("TotalCoin"), 3);
    EXPECT_TRUE(logHas("kept in memory only"));
}
