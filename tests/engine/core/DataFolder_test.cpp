/*
 * Checks the folder that holds saves, from plain reads and writes to crashes and competing
 * programs. The tests work in temp folders and look at the result both through DataFolder and
 * directly on disk. Writes must be all or nothing, names must stay inside the folder, and links
 * must not be followed. Claim gives one process the folder and clears stale temp files. Several
 * tests fork, because a claim held by another program or a killed writer can't be shown within one
 * process.
 */
#include "engine/core/DataFolder.h"

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

namespace {

namespace fs = std::filesystem;
using eng::DataFolder;
using lingtai::test::TempDir;

TEST(DataFolder, WholeFileLifecycle) {
    TempDir dir;
    DataFolder folder(dir / "data");  // created when missing
    ASSERT_TRUE(fs::is_directory(dir / "data"));

    EXPECT_FALSE(folder.Exists("slot1.xml"));
    EXPECT_EQ(folder.ReadText("slot1.xml"), std::nullopt);
    EXPECT_EQ(folder.LastWriteTime("slot1.xml"), std::nullopt);

    const std::string long_text = "<save>练气 第三层 " + std::string(5000, 'x') + "</save>";
    ASSERT_TRUE(folder.WriteText("slot1.xml", long_text));
    EXPECT_TRUE(folder.Exists("slot1.xml"));
    EXPECT_EQ(folder.ReadText("slot1.xml"), long_text);
    EXPECT_TRUE(folder.LastWriteTime("slot1.xml").has_value());

    // A shorter rewrite leaves no tail of the old content, nor a temp file.
    ASSERT_TRUE(folder.WriteText("slot1.xml", "筑基"));
    EXPECT_EQ(folder.ReadText("slot1.xml"), "筑基");
    // One entry in total: slot1.xml and no temp file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Root()), fs::directory_iterator()), 1);

    ASSERT_TRUE(folder.WriteText("empty", ""));
    EXPECT_EQ(folder.ReadText("empty"), "");

    // The target exists already, so the rename below has to replace "old".
    ASSERT_TRUE(folder.WriteText("slot2.xml", "old"));
    EXPECT_TRUE(folder.Rename("slot1.xml", "slot2.xml"));
    EXPECT_FALSE(folder.Exists("slot1.xml"));
    EXPECT_EQ(folder.ReadText("slot2.xml"), "筑基");
    // slot1.xml has just been moved away, so there is nothing to rename.
    EXPECT_FALSE(folder.Rename("slot1.xml", "slot3.xml"));

    EXPECT_TRUE(folder.Delete("slot2.xml"));
    EXPECT_FALSE(folder.Exists("slot2.xml"));
    EXPECT_TRUE(folder.Delete("slot2.xml"));  // already gone
}

TEST(DataFolder, RefusesNamesThatLeaveTheFolder) {
    TempDir dir;
    DataFolder folder(dir / "data");
    std::vector<std::string> log;
    // Log lines go into the local vector from here on, so the capture must be switched off before
    // the vector goes out of scope.
    eng::Log::SetCapture(&log);
    // "x..y" stays inside the folder but is refused too. The last name is built with its length,
    // or it would end at the zero byte and become a plain "a".
    const std::vector<std::string> names{"", ".", "..", "../escape", "a/b", "a\\b", "/tmp/abs", "x..y", std::string("a\0b", 3)};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        log.clear();
        EXPECT_FALSE(folder.WriteText(name, "x"));
        EXPECT_FALSE(folder.Exists(name));
        EXPECT_EQ(folder.ReadText(name), std::nullopt);
        EXPECT_FALSE(folder.Delete(name));
        EXPECT_EQ(folder.LastWriteTime(name), std::nullopt);
        EXPECT_FALSE(folder.Rename(name, "ok"));
        EXPECT_FALSE(folder.Rename("ok", name));
        // Seven calls above, each refused with exactly one log line. A new call in this loop
        // changes the number.
        EXPECT_EQ(log.size(), 7u);
        if (!log.empty()) {
            EXPECT_EQ(log[0].substr(0, 2), "E ");
        }
    }
    eng::Log::SetCapture(nullptr);
    EXPECT_FALSE(fs::exists(dir / "escape"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Root()), fs::directory_iterator()), 0);
}

TEST(DataFolder, FailedWriteIsReportedAndKeepsNothingHalfWritten) {
    TempDir dir;
    DataFolder folder(dir / "data");
    // The constructor has just created the folder; taking it away again makes the write fail.
    fs::remove_all(dir / "data");
    std::vector<std::string> log;
    eng::Log::SetCapture(&log);
    EXPECT_FALSE(folder.WriteText("slot1.xml", "content"));
    eng::Log::SetCapture(nullptr);
    EXPECT_FALSE(log.empty());
    // The failed write must not bring the folder back either.
    EXPECT_FALSE(fs::exists(dir / "data"));
}

TEST(DataFolder, MainCanBeReplaced) {
    TempDir dir;
    auto folder = std::make_shared<DataFolder>(dir.Path());
    DataFolder::SetMain(folder);
    EXPECT_EQ(&DataFolder::Main(), folder.get());
    // Lets go of the folder object, so later tests don't reach it through Main.
    DataFolder::SetMain(nullptr);
}

// Reads straight from disk, so a check on a file doesn't depend on the DataFolder code under test.
std::string FileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A directory is listed in no fixed order, so the names are sorted before tests compare them.
// Names starting with a dot are included, but not "." and "..".
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Links planted in the folder lead nowhere: not read, not dated, not moved,
// not written through, whether under a save's name or a temp file's.
TEST(DataFolder, PlantedLinksAreNeverFollowed) {
    TempDir dir;
    DataFolder folder(dir / "data");
    std::ofstream(dir / "outside.txt") << "secret";
    std::ofstream(dir / "target.txt") << "keep";
    fs::create_symlink(dir / "outside.txt", dir / "data" / "slot.sav");
    fs::create_symlink(dir / "target.txt", dir / "data" / ".slot.sav.tmp");  // the old fixed temp name
    fs::create_directory(dir / "data" / "folder.sav");
    // Opening a pipe for reading normally waits for a writer, and there is none here. A read
    // without a check for regular files would hang the test.
    ASSERT_EQ(::mkfifo((dir / "data" / "pipe.sav").c_str(), 0600), 0);
    std::vector<std::string> log;
    eng::Log::SetCapture(&log);

    for (const char* name : {"slot.sav", "folder.sav", "pipe.sav"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(folder.Exists(name));
        EXPECT_EQ(folder.ReadText(name), std::nullopt);  // the pipe does not hold the read up
        EXPECT_EQ(folder.LastWriteTime(name), std::nullopt);
        EXPECT_FALSE(folder.Rename(name, "moved.sav"));
    }
    EXPECT_FALSE(fs::exists(dir / "data" / "moved.sav"));

    // A save replaces the link itself; what it pointed to stays as it was.
    ASSERT_TRUE(folder.WriteText("slot.sav", "new"));
    eng::Log::SetCapture(nullptr);
    EXPECT_FALSE(fs::is_symlink(dir / "data" / "slot.sav"));
    EXPECT_EQ(folder.ReadText("slot.sav"), "new");
    EXPECT_EQ(FileText(dir / "outside.txt"), "secret");
    EXPECT_EQ(FileText(dir / "target.txt"), "keep");
    // The link at this name is still there and its target still says "keep", so the write used
    // another temp name.
    EXPECT_TRUE(fs::is_symlink(dir / "data" / ".slot.sav.tmp"));
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
        return l.rfind("E ", 0) == 0 && l.find("slot.sav is a link") != std::string::npos;
    }));
}

// The claim is the program's: a second program on the folder is refused and
// told who holds it, the same program may claim again, other folders are free.
TEST(DataFolder, OneProgramHoldsAFolderAtATime) {
    TempDir dir;
    // Claims root in a child process and reports through the exit code: 0 for claimed, 3 for
    // refused with the parent named as holder, 4 for refused with another message, -1 if the child
    // didn't exit normally.
    auto runChild = [](const fs::path& root) {
        // Empties the output buffers first, so the child doesn't start with a copy of text still
        // waiting to be printed.
        fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            eng::Log::SetCapture(nullptr);
            DataFolder other(root);
            std::string error;
            const bool ok = other.Claim(error);
            const bool named = error.find("in use by another lingtai (process " + std::to_string(getppid()) + ")") !=
                               std::string::npos;
            // _exit ends the child at once, without running the rest of the test program or its
            // exit handlers.
            _exit(ok ? 0 : named ? 3 : 4);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    {
        DataFolder first(dir / "a");
        std::string error;
        ASSERT_TRUE(first.Claim(error)) << error;
        // Two objects in one process share the claim. Both go at the end of this block, and only
        // then can the child below get folder a.
        DataFolder again(dir / "a");
        EXPECT_TRUE(again.Claim(error)) << error;
        EXPECT_EQ(runChild(dir / "a"), 3);
        EXPECT_EQ(runChild(dir / "b"), 0);
    }
    EXPECT_EQ(runChild(dir / "a"), 0);  // let go with the last of them
}

// A kill in the middle of a save leaves its temp file; claiming the folder
// at the next start removes ours and nothing else.
TEST(DataFolder, ClaimRemovesStaleTempFiles) {
    TempDir dir;
    const fs::path root = dir / "data";
    fs::create_directories(root);
    // Only names with both a leading dot and the ending .tmp are removed: the first two go,
    // notes.tmp and .hidden stay.
    for (const char* name : {".slot_0.sav.0badf00d.tmp", ".settings.tmp", "notes.tmp", ".hidden", "slot_0.sav"})
        std::ofstream(root / name) << "x";
    std::ofstream(dir / "outside.tmp") << "keep";
    fs::create_symlink(dir / "outside.tmp", root / ".linked.tmp");
    {
        DataFolder folder(root);
        // Five files and one link.
        EXPECT_EQ(Names(root).size(), 6u);  // nothing removed before the claim
        std::string error;
        ASSERT_TRUE(folder.Claim(error)) << error;
    }
    // Three of the six entries are gone, the link among them, and the lock file is new. It stays
    // on disk even after the claim has ended. The link's target is untouched.
    EXPECT_EQ(Names(root), (std::vector<std::string>{".hidden", DataFolder::kLockName, "notes.tmp", "slot_0.sav"}));
    EXPECT_EQ(FileText(dir / "outside.tmp"), "keep");
}

// A child writes big alternating contents in a loop; the parent kills it at a
// random moment. The file must always hold one whole version.
TEST(DataFolder, KilledWriterLeavesOldOrNewContent) {
    TempDir dir;
    // The versions differ in length, letter and end marks, so a cut or mixed file equals neither.
    // Their size makes a kill during a write likely.
    const std::string a = "A-begin" + std::string(3 << 20, 'a') + "A-end";
    const std::string b = "B-begin" + std::string(1 << 20, 'b') + "B-end";
    {
        DataFolder folder(dir.Path());
        // A whole version exists before the first child starts, so even a kill before its first
        // write leaves something to read.
        ASSERT_TRUE(folder.WriteText("save.xml", a));
    }
    // The fixed seed repeats the same series of delays on each run with the same library.
    std::mt19937 rng(20261230);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            DataFolder folder(dir.Path());
            // Starts with b, then alternates. The loop has no end, so the child stops only when it
            // is killed.
            for (int i = 0;; ++i) folder.WriteText("save.xml", i % 2 ? a : b);
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 120)(rng)));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Makes sure the child died from the signal and had not ended earlier by itself.
        ASSERT_TRUE(WIFSIGNALED(status));

        DataFolder folder(dir.Path());
        const auto text = folder.ReadText("save.xml");
        ASSERT_TRUE(text.has_value());
        EXPECT_TRUE(*text == a || *text == b) << "size " << text->size();
    }
    DataFolder folder(dir.Path());
    std::string error;
    // The children never claim the folder, so temp files from killed writes may have piled up over
    // the rounds. This one claim must clear them all, leaving the save and the lock file.
    ASSERT_TRUE(folder.Claim(error)) << error;
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{DataFolder::kLockName, "save.xml"}));
}

}  // namespace
