/*
 * Checks file access against real temporary folders: atomic writes by plain name into the writable
 * folder, capped reads, and lookup of assets along the search paths. Each test sets up its own
 * FileUtils and folder, so the tests do not depend on one another. The last one forks a writer and
 * kills it in mid-loop, using numbered documents that can be rebuilt from their header, so that a
 * torn or mixed file is told from a whole one.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/base/Log.h"
#include "tests/support/TempDir.h"

using engine::FileUtils;
using testsupport::TempDir;

namespace {

// The stream is a temporary, so the file is flushed and closed before this returns.
void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// One version of the document: a header that gives its number and length, a body of one repeated
// letter, and an end mark; any mix of two versions or a cut-off one fails to parse.
std::string version(int n) {
    // Lengths jump from version to version, so leftovers of a longer one would show: 0 gives 1000
    // letters, 96 gives 145000, and 97 gives 1000 again.
    size_t length = 1000 + static_cast<size_t>(n % 97) * 1500;
    std::string header = "version " + std::to_string(n) + " length " + std::to_string(length) + "\n";
    return header + std::string(length, static_cast<char>('a' + n % 26)) + "\nend\n";
}

// Takes the number from the header, builds that version afresh and compares every byte. The length
// is parsed only to demand a complete header; the comparison is what checks its value.
bool isWholeVersion(const std::string& text) {
    int n = 0;
    size_t length = 0;
    if (std::sscanf(text.c_str(), "version %d length %zu\n", &n, &length) != 2) return false;
    return text == version(n);
}

}  // namespace

TEST(FileUtils, WritesAndReadsBackExactBytes) {
    TempDir dir;
    FileUtils files;
    files.setWritablePath(dir.path());
    EXPECT_EQ(files.getWritablePath(), dir.path() + "/");
    // The explicit length keeps the zero byte, where a plain literal would end: 17 characters of
    // JSON, then three more bytes.
    std::string bytes("{\"singlegame\":[]}\0\xff\n", 20);
    ASSERT_TRUE(files.writeFileAtomically("singlegame.json", bytes));
    EXPECT_EQ(files.getStringFromFile(files.getWritablePath() + "singlegame.json"), bytes);
    auto data = files.getDataFromFile(files.getWritablePath() + "singlegame.json");
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), bytes);

    // Two bytes replace twenty, so a write that did not cut the old content off would leave a
    // tail.
    ASSERT_TRUE(files.writeFileAtomically("singlegame.json", "{}"));
    EXPECT_EQ(files.getStringFromFile(dir.file("singlegame.json")), "{}");
    // Nothing but the document is left in the folder.
    int count = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir.path()))
        count += entry.is_regular_file();
    EXPECT_EQ(count, 1);
}

TEST(FileUtils, RefusesNamesThatAreNotPlainFileNames) {
    struct Case {
        std::string name;
        bool accepted = false;
    };
    // The last name is 11 bytes with a zero byte after "poster"; treated as a C string it would
    // pass as a harmless short name, so the check has to look at the full length.
    const Case cases[] = {
        {"singlegame.json", true},
        {"webPoster3.png", true},
        {"RenderedImage.jpg", true},
        {"", false},
        {"a/b.json", false},
        {"/etc/passwd", false},
        {"..", false},
        {".", false},
        {"../settings.db", false},
        {"x..", false},
        {"dir\\file", false},
        {std::string("poster\0.png", 11), false},
    };
    for (const auto& c : cases) {
        TempDir dir;
        FileUtils files;
        files.setWritablePath(dir.path());
        // Emptied for each case, so that the last line looked at below can only come from this
        // name.
        engine::Log::clear();
        EXPECT_EQ(files.writeFileAtomically(c.name, "data"), c.accepted) << c.name;
        EXPECT_EQ(FileUtils::isPlainFileName(c.name), c.accepted) << c.name;
        bool logged =
            !engine::Log::lines().empty() && engine::Log::lines().back().find("refused") != std::string::npos;
        EXPECT_EQ(logged, !c.accepted) << c.name;
        // A refused name must leave nothing behind, not even a temporary file.
        EXPECT_EQ(std::filesystem::is_empty(dir.path()), !c.accepted) << c.name;
    }
}

TEST(FileUtils, AWriteWithoutAWritableFolderFails) {
    FileUtils files;
    EXPECT_EQ(files.getWritablePath(), "");
    EXPECT_FALSE(files.writeFileAtomically("moregame.json", "{}"));
}

TEST(FileUtils, ReadsStopAtTheSizeCap) {
    TempDir dir;
    FileUtils files;
    writeAll(dir.file("ten.bin"), std::string(10, 'x'));
    // The cap is inclusive: ten bytes pass a cap of 10. Under a cap of 9 the read gives nothing at
    // all, not the first nine bytes.
    EXPECT_EQ(files.getStringFromFile(dir.file("ten.bin"), 10), std::string(10, 'x'));
    EXPECT_FALSE(files.getStringFromFile(dir.file("ten.bin"), 9));
    EXPECT_FALSE(files.getDataFromFile(dir.file("ten.bin"), 9));

    // The default cap is 16 MiB: a (sparse) file one byte over it is refused.
    int fd = open(dir.file("big.bin").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // Growing the file this way sets its size without writing 16 MiB of data.
    ASSERT_EQ(ftruncate(fd, FileUtils::kDefaultReadCap + 1), 0);
    close(fd);
    EXPECT_FALSE(files.getDataFromFile(dir.file("big.bin")));
    std::filesystem::resize_file(dir.file("big.bin"), FileUtils::kDefaultReadCap);
    auto whole = files.getDataFromFile(dir.file("big.bin"));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->size(), FileUtils::kDefaultReadCap);
}

TEST(FileUtils, AbsentAndUnreadableFilesReadAsNothing) {
    TempDir dir;
    FileUtils files;
    EXPECT_FALSE(files.getStringFromFile(dir.file("missing.json")));
    EXPECT_FALSE(files.getStringFromFile(dir.path()));  // a folder
    EXPECT_FALSE(files.getStringFromFile(""));
    writeAll(dir.file("empty.json"), "");
    // An empty file is a successful read of an empty string, unlike the missing file above, which
    // gives no result.
    EXPECT_EQ(files.getStringFromFile(dir.file("empty.json")), "");
}

TEST(FileUtils, AssetsAreFoundInSearchPathOrder) {
    TempDir first, second;
    std::filesystem::create_directory(second.file("sounds"));
    writeAll(first.file("button.mp3"), "first");
    writeAll(second.file("button.mp3"), "second");
    writeAll(second.file("bg .mp3"), "music");
    writeAll(second.file("sounds/chef.mp3"), "chef");
    FileUtils files;
    // One path comes without a trailing slash and one with it; both must join to the same form of
    // full path.
    files.setSearchPaths({first.path(), second.path() + "/"});
    EXPECT_EQ(files.fullPathForFilename("button.mp3"), first.file("button.mp3"));
    EXPECT_EQ(files.fullPathForFilename("bg .mp3"), second.file("bg .mp3"));
    EXPECT_EQ(files.fullPathForFilename("sounds/chef.mp3"), second.file("sounds/chef.mp3"));
    EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files.fullPathForFilename(""), "");
    EXPECT_EQ(files.fullPathForFilename("sounds"), "");  // a folder is no file
    // A full path is returned as it stands, without going through the search paths.
    EXPECT_EQ(files.fullPathForFilename(second.file("bg .mp3")), second.file("bg .mp3"));
    EXPECT_TRUE(files.isFileExist("button.mp3"));
    EXPECT_FALSE(files.isFileExist("missing.png"));
    EXPECT_EQ(files.getStringFromFile("button.mp3"), "first");
}

// A child rewrites one document in a loop and is killed at random moments: the file is always one
// whole version.
TEST(FileUtils, AnAtomicWriteIsNeverHalfDoneWhenKilled) {
    TempDir dir;
    std::mt19937 random(std::random_device{}());
    int lastSeen = -1;
    for (int round = 0; round < 20; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            FileUtils files;
            files.setWritablePath(dir.path());
            // Each round counts from its own base, round 3 from 300000, so that its versions are
            // higher than those of earlier rounds.
            for (int n = round * 100000;; ++n) {
                if (!files.writeFileAtomically("bannerFile.json", version(n))) _exit(1);
                // Sent only after the round's first write is complete, so the parent never kills a
                // child that has written nothing yet.
                if (n == round * 100000 && write(pipeEnds[1], "w", 1) != 1) _exit(1);
            }
        }
        // With the parent's copy of the write end closed, a child that exits early makes the read
        // return 0 instead of blocking for good.
        close(pipeEnds[1]);
        char first;
        ASSERT_EQ(read(pipeEnds[0], &first, 1), 1);
        close(pipeEnds[0]);
        // Waits from 0 to just under 20 ms, so the kill falls at a different point of the write
        // loop from round to round.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        kill(child, SIGKILL);
        // Once the child is reaped it can no longer touch the file, which makes the read below
        // stable.
        waitpid(child, nullptr, 0);

        FileUtils files;
        auto text = files.getStringFromFile(dir.file("bannerFile.json"));
        ASSERT_TRUE(text);
        ASSERT_TRUE(isWholeVersion(*text)) << "round " << round << ": " << text->substr(0, 40);
        int n = 0;
        std::sscanf(text->c_str(), "version %d", &n);
        // At least the first version of this round must be there; an older number would mean that
        // a finished write was lost.
        EXPECT_GT(n, lastSeen);
        lastSeen = n;
    }
}
