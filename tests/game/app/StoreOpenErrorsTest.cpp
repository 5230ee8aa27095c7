// The saved settings under a device that refuses them: a full disk, read-only files and folders, an
// unreadable file, a lock held by another program and a log left by another store. None of them may
// cost the player the saved game: the file stays as it was, its keys read, the game plays on with
// its changes in memory, and the store says so in one log line.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"
#include "hosts/headless/HeadlessGame.h"
#include "tests/support/TempDir.h"

namespace {

using testsupport::TempDir;

// Faults of the device, injected under SQLite's own unix layer so that everything above it (its
// read-only fallback, its errors) runs as on a real device. Only files of one folder are touched.
enum class Fault { None, DiskFull, ReadOnlyFile, Unreadable, ReadOnlyFolder };

// SQLite's table of system calls holds plain function pointers, which cannot carry an object, so
// the fault and the folder are static. They hold for the whole process, and therefore only one
// Scope may live at a time.
struct Faults {
    static inline Fault fault = Fault::None;
    static inline std::string folder;

    // Filled by the first Scope and kept afterwards. A pointer that stays null belongs to a call
    // this SQLite build does not have.
    static inline int (*realOpen)(const char*, int, int) = nullptr;
    static inline int (*realClose)(int) = nullptr;
    static inline ssize_t (*realPwrite)(int, const void*, size_t, off_t) = nullptr;
    static inline ssize_t (*realPwrite64)(int, const void*, size_t, off_t) = nullptr;
    static inline ssize_t (*realWrite)(int, const void*, size_t) = nullptr;
    static inline int (*realFtruncate)(int, off_t) = nullptr;
    static inline int (*realUnlink)(const char*) = nullptr;

    // The added slash keeps a folder "/tmp/a" from also matching "/tmp/ab". An empty folder
    // matches nothing, so calls pass straight through once a Scope has ended.
    static bool under(const std::string& path) { return !folder.empty() && path.rfind(folder + "/", 0) == 0; }
    // a descriptor of a file under the folder, opened before or after the fault came
    static bool tracked(int fd) {
        // Linux keeps a link to the open file for each descriptor, so the path can be found
        // without a list of opened files. readlink writes no ending zero, which is why the string
        // is built from the returned length.
        char link[4096];
        const std::string proc = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t n = readlink(proc.c_str(), link, sizeof link - 1);
        return n > 0 && under(std::string(link, static_cast<size_t>(n)));
    }
    // SQLite looks at errno after a -1, just as it does after a real system call, so both have to
    // be set.
    static int refuse(int error) {
        errno = error;
        return -1;
    }

    // Unreadable refuses the main file in each mode. ReadOnlyFile refuses it only for writing, so
    // SQLite's second try, read-only, gets through and the keys can still be read. ReadOnlyFolder
    // refuses only the creation of files that do not exist yet, such as a new log; those already
    // there still open.
    static int open(const char* path, int flags, int mode) {
        const std::string name = path;
        if (under(name)) {
            const bool main = name == folder + "/settings.db";
            // The access mode is a field of its own and not a set of flags: O_RDONLY is 0, so it
            // can only be found by masking and comparing.
            const bool writing = (flags & O_ACCMODE) != O_RDONLY;
            if (fault == Fault::Unreadable && main) return refuse(EACCES);
            if (fault == Fault::ReadOnlyFile && main && writing) return refuse(EACCES);
            if (fault == Fault::ReadOnlyFolder && (flags & O_CREAT) && !std::filesystem::exists(name))
                return refuse(EACCES);
        }
        return realOpen(path, flags, mode);
    }
    static int close(int fd) { return realClose(fd); }
    static ssize_t pwrite(int fd, const void* data, size_t size, off_t at) {
        // On a full disk each write to the folder's files is refused, even one that would only
        // overwrite bytes already there.
        if (fault == Fault::DiskFull && tracked(fd)) return refuse(ENOSPC);
        return realPwrite(fd, data, size, at);
    }
    static ssize_t pwrite64(int fd, const void* data, size_t size, off_t at) {
        if (fault == Fault::DiskFull && tracked(fd)) return refuse(ENOSPC);
        return realPwrite64(fd, data, size, at);
    }
    static ssize_t write(int fd, const void* data, size_t size) {
        if (fault == Fault::DiskFull && tracked(fd)) return refuse(ENOSPC);
        return realWrite(fd, data, size);
    }
    // Only growth needs room, so a full disk refuses a larger size and still lets a file be cut
    // shorter. If fstat fails, the size is unknown and the real call decides.
    static int ftruncate(int fd, off_t size) {
        struct stat now {};
        if (fault == Fault::DiskFull && tracked(fd) && fstat(fd, &now) == 0 && size > now.st_size)
            return refuse(ENOSPC);
        return realFtruncate(fd, size);
    }
    static int unlink(const char* path) {
        // On Unix the right to delete a file comes from its folder, not from the file, so
        // ReadOnlyFile has no part here.
        if (fault == Fault::ReadOnlyFolder && under(path)) return refuse(EACCES);
        return realUnlink(path);
    }

    // A call this SQLite build does not make (pwrite or pwrite64) is left alone.
    template <typename F>
    static void hook(sqlite3_vfs* vfs, const char* name, F*& real, F* ours) {
        // The real call is looked up only once. A lookup made while the hook is in place would
        // return our own function, which would then call itself without end.
        if (!real) real = reinterpret_cast<F*>(vfs->xGetSystemCall(vfs, name));
        if (real) vfs->xSetSystemCall(vfs, name, reinterpret_cast<sqlite3_syscall_ptr>(ours));
    }

    // Installed for the life of the object.
    struct Scope {
        Scope(Fault f, const std::string& dir) {
            // Registers SQLite's file layers; before that, the search for "unix" could find
            // nothing.
            sqlite3_initialize();
            sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
            hook(vfs, "open", realOpen, &Faults::open);
            hook(vfs, "close", realClose, &Faults::close);
            hook(vfs, "pwrite", realPwrite, &Faults::pwrite);
            hook(vfs, "pwrite64", realPwrite64, &Faults::pwrite64);
            hook(vfs, "write", realWrite, &Faults::write);
            hook(vfs, "ftruncate", realFtruncate, &Faults::ftruncate);
            hook(vfs, "unlink", realUnlink, &Faults::unlink);
            EXPECT_TRUE(realOpen && realClose && (realPwrite || realPwrite64) && realWrite && realFtruncate &&
                        realUnlink);
            // Set last, when the hooks are in and the real calls are known, so a refusal never
            // starts halfway through the setup.
            folder = dir;
            fault = f;
        }
        ~Scope() {
            // The fault goes first, so the functions already pass everything on while the table is
            // being put back.
            fault = Fault::None;
            folder.clear();
            sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
            for (const char* name : {"open", "close", "pwrite", "pwrite64", "write", "ftruncate", "unlink"})
                vfs->xSetSystemCall(vfs, name, nullptr);  // back to the real calls
        }
    };
};

// Reads in binary mode for an exact comparison of bytes. A file that does not exist gives an empty
// string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Keeps only the lines that begin with the store's own prefix, so that the rest of the log does
// not disturb the count of one.
std::vector<std::string> storeLines() {
    std::vector<std::string> found;
    for (const auto& line : engine::Log::lines())
        if (line.rfind("SavedSettings:", 0) == 0) found.push_back(line);
    return found;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines)
        all += "\n  " + line;
    return all;
}

// Looks for "corrupt" in the names of the files. A store that is only refused by the device is not
// damaged, so none may have been put aside under such a name.
bool anyAside(const std::string& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().find("corrupt") != std::string::npos) return true;
    return false;
}

// A saved game in progress: past the first run, with coins and a level reached.
void savedGame(const std::string& dir, bool rollbackJournal = false) {
    {
        engine::SavedSettings settings(dir);
        // Declared after the store, so it is destroyed before it: the batch ends first and then
        // the store closes. The braces make both happen before the journal mode is changed below.
        engine::SavedSettings::Batch batch(settings);
        settings.setBoolForKey("isFirstTime", true);
        settings.setIntegerForKey("TotalCoin", 777);
        settings.setIntegerForKey("WhichLevel", 12);
        settings.setIntegerForKey("TotalLife", 5);
    }
    if (rollbackJournal) {
        // Leaving write-ahead logging needs the file to itself, so the game's store has to be
        // closed by now. The new mode is recorded in the file and still holds at the next open.
        sqlite3* db = nullptr;
        sqlite3_open(std::filesystem::path(dir).append("settings.db").c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}

// Another copy of the game, killed before its log was checkpointed: its settings.db-wal is left.
std::string foreignLog(bool ofTheGame) {
    TempDir other;
    const std::string db = other.file("settings.db");
    if (ofTheGame) {
        savedGame(other.path());
        // A store that closes in the normal way checkpoints its log and removes it. The child
        // therefore kills itself with the store still open, since SIGKILL runs no destructors and
        // leaves the log behind.
        pid_t child = fork();
        if (child == 0) {
            engine::SavedSettings settings(other.path());
            // These values differ from the saved game's 777 coins and level 12, so a store that
            // replayed the foreign log would show it by reading 5 and 1.
            settings.setIntegerForKey("TotalCoin", 5);
            settings.setIntegerForKey("WhichLevel", 1);
            settings.sync();  // committed into the log, not only appended
            kill(getpid(), SIGKILL);
        }
        int status = 0;
        // The log is read only after the child has ended, when nothing can be added to it any
        // more.
        waitpid(child, &status, 0);
    } else {
        // some other program's database of the same page size
        sqlite3* raw = nullptr;
        sqlite3_open(db.c_str(), &raw);
        sqlite3_exec(raw,
                     "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                     "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
                     " WITHOUT ROWID; INSERT INTO settings VALUES ('TotalCoin', 0, 1)",
                     nullptr, nullptr, nullptr);
        // Read before the close, because closing the last connection checkpoints the log and
        // deletes it.
        const std::string log = readAll(db + "-wal");
        sqlite3_close(raw);
        return log;
    }
    return readAll(db + "-wal");
}

// The fixed clock puts each run on the same day, and being offline means that no server is needed.
headless::Options offlineOn(const std::string& dir) {
    headless::Options options;
    options.dataDir = dir;
    options.now = 1767225600;  // 2026-01-01
    options.online = false;
    return options;
}

struct OpenErrorCase {
    const char* what = "";
    Fault fault = Fault::None;
    std::function<void(const std::string& dir)> prepare;  // beside the saved game
    // False where the fault hides the file itself; the game then starts with a new game's values,
    // while the stored ones must still be there afterwards.
    bool keysRead = true;
    const char* logged = "";  // part of the one line
};

}  // namespace

// Each case saves a game, prepares the folder, plays under the fault and then opens the store
// again without it. What counts is that the old keys come back, that the game kept running and
// that one line in the log told of the trouble.
TEST(StoreOpenErrors, NoneCostsTheSavedGameAndEachIsOneLogLine) {
    const OpenErrorCase cases[] = {
        {"a full disk", Fault::DiskFull, nullptr, true, "cannot open for writing"},
        {"a read-only file (write-ahead log)", Fault::ReadOnlyFile, nullptr, true, "cannot open for writing"},
        {"a read-only file (rollback journal)", Fault::ReadOnlyFile,
         [](const std::string& dir) { savedGame(dir, true); }, true, "cannot open for writing"},
        {"a file the player cannot read", Fault::Unreadable, nullptr, false, "cannot open for writing"},
        {"a read-only folder", Fault::ReadOnlyFolder, nullptr, true, "cannot open for writing"},
        {"another store's log", Fault::None,
         [](const std::string& dir) {
             std::ofstream(dir + "/settings.db-wal", std::ios::binary) << foreignLog(true);
         },
         true, "is not its own"},
        {"another program's log", Fault::None,
         [](const std::string& dir) {
             std::ofstream(dir + "/settings.db-wal", std::ios::binary) << foreignLog(false);
         },
         true, "is not its own"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        savedGame(dir.path());
        if (c.prepare) c.prepare(dir.path());
        // Taken after prepare, because switching to a rollback journal changes the file itself.
        const std::string before = readAll(dir.file("settings.db"));
        engine::Log::clear();
        {
            // Declared before the game and so destroyed after it, which keeps the fault in place
            // while the game closes its store.
            Faults::Scope faults(c.fault, dir.path());
            headless::HeadlessGame game(offlineOn(dir.path()));
            game.launch();
            auto* settings = game.director()->getSavedSettings();
            // an unreadable store starts this run as a new game
            EXPECT_EQ(settings->getIntegerForKey("TotalCoin"), c.keysRead ? 777 : 0);
            EXPECT_EQ(settings->getIntegerForKey("WhichLevel"), c.keysRead ? 12 : 1);
            // the game plays on: the title, then the map with its writes
            game.run(9);
            EXPECT_TRUE(game.tapSprite("play.png"));
            game.run(3);
            game.background();
            game.foreground();
            // The store may be unable to write this, so the value read back after six more seconds
            // shows that the change was kept in memory.
            settings->setIntegerForKey("TotalCoin", 778);
            game.run(6);
            EXPECT_EQ(settings->getIntegerForKey("TotalCoin"), 778);
            EXPECT_TRUE(game.isRunning());
            // The two cases with a foreign log have no device fault, so nothing keeps the game's
            // writes from changing their file.
            if (c.fault != Fault::None) {
                // Compared inside EXPECT_TRUE so that a failure does not print two binary files.
                EXPECT_TRUE(readAll(dir.file("settings.db")) == before) << "the file changed";
            }
        }
        const auto lines = storeLines();
        // Exactly one: the store must speak up, but must not repeat itself for each write of the
        // play.
        ASSERT_EQ(lines.size(), 1u) << joined(lines);
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        EXPECT_FALSE(anyAside(dir.path()));
        // with the device well again, the saved game is all there
        engine::SavedSettings after(dir.path());
        // Level and mark are checked but not the coins, which the play itself set to 778 and which
        // some cases can store.
        EXPECT_EQ(after.getIntegerForKey("WhichLevel"), 12);
        EXPECT_TRUE(after.getBoolForKey("isFirstTime"));
    }
}

TEST(StoreOpenErrors, AHeldLockNeverStallsAFrameAndItsWritesLandAtAQuietMoment) {
    TempDir dir;
    savedGame(dir.path());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("settings.db").c_str(), &other), SQLITE_OK);
    // Takes the write lock at once, without writing anything. Under write-ahead logging others can
    // still read, so the store below gets its 777 while its commits are refused.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::Log::clear();
    {
        engine::SavedSettings settings(dir.path());
        EXPECT_EQ(settings.getIntegerForKey("TotalCoin"), 777);
        // The clock covers the single writes and the batch, the calls a frame would make. sync()
        // comes after it, since it is allowed to wait.
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 16; ++i)
            settings.setIntegerForKey("TotalCoin", 800 + i);
        {
            engine::SavedSettings::Batch defaults(settings);
            for (int i = 0; i < 625; ++i)
                settings.setIntegerForKey("Key" + std::to_string(i), i);
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 0.5) << "16 writes and a burst of defaults waited on the lock";
        // The last of the 16 writes was 800 + 15 = 815, and it has to be readable although nothing
        // could be committed.
        EXPECT_EQ(settings.getIntegerForKey("TotalCoin"), 815);
        // Makes sure the commit has been tried before isWritable() is asked, so the answer does
        // not depend on timing.
        settings.sync();
        EXPECT_FALSE(settings.isWritable());
        settings.quietMoment();  // still held: nothing lost, nothing waited for
        EXPECT_EQ(settings.getIntegerForKey("Key624"), 624);

        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        settings.quietMoment();
        EXPECT_TRUE(settings.isWritable());
        // A second store on the same folder knows nothing of the first one's memory, so what it
        // reads must have reached the disk.
        engine::SavedSettings reader(dir.path());
        EXPECT_EQ(reader.getIntegerForKey("TotalCoin"), 815);
        EXPECT_EQ(reader.getIntegerForKey("Key624"), 624);
    }
    sqlite3_close(other);
    const auto lines = storeLines();
    ASSERT_EQ(lines.size(), 1u) << joined(lines);
    EXPECT_NE(lines[0].find("locked by another program"), std::string::npos) << lines[0];
}

TEST(StoreOpenErrors, ALockHeldAtBackgroundIsWrittenByTheNextQuietFrame) {
    TempDir dir;
    savedGame(dir.path());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("settings.db").c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 2000);  // the game's writer may be committing
    {
        headless::HeadlessGame game(offlineOn(dir.path()));
        game.launch();
        game.run(2);
        // Locked only after launch and two seconds of play, so the store was opened normally and
        // meets the lock later, in the middle of a game.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        game.setInt("TotalCoin", 901);
        game.background();
        game.foreground();
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        game.run(6);  // a quiet moment comes every few seconds
        // Opened while the game is still running, so the value must come from a quiet moment and
        // not from the writing done when the game closes.
        engine::SavedSettings reader(dir.path());
        EXPECT_EQ(reader.getIntegerForKey("TotalCoin"), 901);
    }
    sqlite3_close(other);
}

TEST(StoreOpenErrors, ADiskThatFillsInPlayKeepsTheChangesInMemoryAndWritesThemOnceThereIsRoom) {
    TempDir dir;
    savedGame(dir.path());
    engine::Log::clear();
    // Opened before the disk fills, so its files already have descriptors. That is why the write
    // hooks go by descriptor and not by what they saw being opened.
    engine::SavedSettings settings(dir.path());
    {
        Faults::Scope full(Fault::DiskFull, dir.path());
        for (int i = 0; i < 20; ++i)
            settings.setIntegerForKey("TotalCoin", 1000 + i);
        // Both ways of getting changes to the disk are tried while it is full. Neither may drop
        // what is held in memory, and the last value, 1000 + 19 = 1019, must still be read.
        settings.quietMoment();
        settings.flush();
        EXPECT_EQ(settings.getIntegerForKey("TotalCoin"), 1019);
        EXPECT_FALSE(settings.isWritable());
    }
    settings.quietMoment();  // room again
    EXPECT_TRUE(settings.isWritable());
    EXPECT_EQ(engine::SavedSettings(dir.path()).getIntegerForKey("TotalCoin"), 1019);
    const auto lines = storeLines();
    // Twenty writes and two further attempts failed, yet the log gets a single line.
    ASSERT_EQ(lines.size(), 1u) << joined(lines);
    EXPECT_NE(lines[0].find("cannot write"), std::string::npos) << lines[0];
}

TEST(StoreOpenErrors, TheLogIsCheckpointedAtQuietMomentsAndInTheBackgroundNotByItself) {
    TempDir dir;
    engine::SavedSettings settings(dir.path());
    const std::string log = dir.file("settings.db-wal");
    // Each commit adds at least one page to the log, so 3000 of them go well past the 1,000 pages
    // at which SQLite would checkpoint by default. A log larger than 1000 x 4096 = 4,096,000 bytes
    // shows that this was switched off.
    for (int i = 0; i < 3000; ++i) {
        settings.setIntegerForKey("Counter", i);  // SQLite's own checkpoint would come at 1,000 pages
        settings.sync();                          // one commit each
    }
    const auto grown = std::filesystem::file_size(log);
    EXPECT_GT(grown, 1000u * 4096) << "checkpointed by itself, in some frame that wrote";
    settings.quietMoment();
    settings.setIntegerForKey("Counter", -1);
    // A checkpoint like this leaves the file at its size, and the next commit starts again at its
    // beginning. The 8192 bytes leave room for about one more page with its header; a log that had
    // not been reused would keep growing from its end.
    EXPECT_LT(std::filesystem::file_size(log), grown + 8192) << "the log went on growing after a checkpoint";
    settings.flush();
    // Unlike a quiet moment, flush() also cuts the log file down to nothing.
    EXPECT_EQ(std::filesystem::file_size(log), 0u) << "the background empties the log";
    EXPECT_EQ(engine::SavedSettings(dir.path()).getIntegerForKey("Counter"), -1);
}
