/*
 * Exercises saved data from single files up to whole stores: DataFolder reads, replaces and
 * removes files in one directory, and KeyValueStore keeps string pairs in one such file, loading
 * it when built and saving at each change unless a Transaction is open. A second store or folder
 * over the same path plays the next launch. Damage is done straight on the disk, crashes are
 * staged through the folder's hook, and LogCapture counts warnings, so both a silent loss and a
 * repeated complaint fail a test.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "support/TempDir.h"

namespace {
using namespace engine;
namespace fs = std::filesystem;

// Goes round DataFolder, so what is on the disk is judged independently of the code being tested.
// A missing file reads as an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Storage : public ::testing::Test {
protected:
    // Declared before the folder, which is built from its path. The fixture is made anew for each
    // test, so each starts with an empty directory.
    testing_support::TempDir dir;
    DataFolder folder{dir.path()};
};

TEST_F(Storage, ValuesSurviveAReopen) {
    {
        KeyValueStore store(folder);
        store.Set("Coin", "120");
        store.Set("Level", "3");
        store.Set("Level", "4");
        // Deleting a key that was never set must leave the others alone.
        store.Delete("Nothing");
        EXPECT_EQ("4", store.Get("Level"));
        EXPECT_TRUE(store.Has("Coin"));
        // Get answers a missing key with an empty string, so only Has can tell it from a key whose
        // value is empty.
        EXPECT_EQ("", store.Get("Missing"));
        EXPECT_FALSE(store.Has("Missing"));
    }
    DataFolder again(dir.path());  // as the next launch would
    KeyValueStore store(again);
    EXPECT_EQ("120", store.Get("Coin"));
    EXPECT_EQ("4", store.Get("Level"));
    store.Delete("Coin");
    KeyValueStore third(again);
    EXPECT_FALSE(third.Has("Coin"));
    third.DeleteAll();
    // Each store holds its own copy in memory, so the deletion made through the third one shows
    // here only after a reload.
    store.Reload();
    EXPECT_TRUE(store.entries().empty());
}

// Values with a zero byte are built with an explicit length, since a plain literal would end at
// the zero: "a\0b" would shrink to one byte.
TEST_F(Storage, EveryByteOfAValueComesBack) {
    // Protected texts hold control characters and zero bytes; other values may be any bytes.
    const std::string values[] = {
        std::string("a\0b", 3), "\x01\x02\x1f\x7f",
        "caf\xc3\xa9",  // valid UTF-8 stays text
        "\xff\xfe\x80 bad",     std::string("\xc3", 1),
        "\xed\xa0\x80",  // not UTF-8
        "\"quoted\" \\ back",   "",
    };
    {
        KeyValueStore store(folder);
        for (std::size_t i = 0; i < std::size(values); ++i) store.Set(fmt::format("k{}", i), values[i]);
    }
    // Starts after the writing, so what is counted is the warnings of the load.
    LogCapture log;
    KeyValueStore store(folder);
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(values[i], store.Get(fmt::format("k{}", i))) << i;
    EXPECT_EQ(0, log.Count(LogLevel::Warning));
    // The bytes c3 a9 are U+00E9, which the file spells as a JSON escape: the value is stored as a
    // readable string although it is not ASCII.
    EXPECT_NE(std::string::npos, ReadFile(dir.path() / "prefs.json").find("\"caf\\u00e9\""));  // still text
}

TEST_F(Storage, AWriteThatDiesBeforeTheRenameKeepsTheOldValue) {
    for (const char* stage : {"temp-written", "before-rename"}) {
        SCOPED_TRACE(stage);
        // Each stage has its own file, so the 101 saved at the end of one round cannot leak into
        // the next.
        KeyValueStore store(folder, fmt::format("crash-{}.json", stage));
        store.Set("Coin", "100");
        // Returning true stops the write at that stage. The hook is put on the folder after the
        // store was built, and the store's writes still meet it.
        folder.SetCrashHook([stage](std::string_view s) { return s == stage; });
        store.Set("Coin", "999");  // the process "dies" part-way through this write
        folder.SetCrashHook(nullptr);
        // The old store has seen the 999, so the check needs a new folder and a new store that
        // know only the disk.
        DataFolder relaunch(dir.path());
        KeyValueStore after(relaunch, store.fileName());
        EXPECT_EQ("100", after.Get("Coin"));
        // The next good write replaces the file and the leftover temporary does not matter.
        after.Set("Coin", "101");
        KeyValueStore last(relaunch, store.fileName());
        EXPECT_EQ("101", last.Get("Coin"));
    }
}

TEST_F(Storage, DamagedFileLoadsEmptyWithOneWarning) {
    // A text cut short, valid JSON of the wrong shape, binary bytes and an empty file. The 9
    // counts the leading zero byte, the 01 byte and the seven letters.
    const std::string damaged[] = {"{\"Coin\": \"12", "[1, 2, 3]", std::string("\x00\x01garbage", 9), ""};
    for (const std::string& text : damaged) {
        // Needed in every round, because the clean load at the end of the loop leaves a new backup
        // behind.
        folder.Remove("prefs.json.bak");  // no backup here: see DamagedFileIsSetAsideAndTheBackupLoaded
        ASSERT_TRUE(folder.WriteText("prefs.json", text));
        LogCapture log;
        KeyValueStore store(folder);
        EXPECT_TRUE(store.entries().empty());
        EXPECT_EQ(1, log.Count(LogLevel::Warning)) << text;
        store.Set("Coin", "5");  // and it works from there
        KeyValueStore again(folder);
        EXPECT_EQ("5", again.Get("Coin"));
    }
    // Entries of the wrong kind are dropped, the rest kept (with no backup to load instead).
    folder.Remove("prefs.json.bak");
    ASSERT_TRUE(folder.WriteText("prefs.json", R"({"Coin": "7", "Bad": 3, "Bytes": {"bytes": "zz"}})"));
    LogCapture log;
    KeyValueStore store(folder);
    EXPECT_EQ("7", store.Get("Coin"));
    // Of three entries one survives: a number is no value, and "zz" is not accepted as bytes. The
    // two dropped entries share a single warning.
    EXPECT_EQ(1u, store.entries().size());
    EXPECT_EQ(1, log.Count(LogLevel::Warning));
}

TEST_F(Storage, DamagedFileIsSetAsideAndTheBackupLoaded) {
    {
        KeyValueStore store(folder);
        store.Set("Coin", "120");
    }
    { KeyValueStore store(folder); }  // a clean load refreshes the backup
    ASSERT_EQ(folder.ReadText("prefs.json"), folder.ReadText("prefs.json.bak"));
    // Counts the names that begin with the prefix: rfind from position 0 can match only at the
    // start, and each comparison adds 0 or 1.
    const auto asideCount = [&] {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir.path()))
            n += e.path().filename().string().rfind("prefs.json.damaged-", 0) == 0;
        return n;
    };
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const fs::path main = dir.path() / "prefs.json";
    const Case cases[] = {
        {"truncated", [&] { std::ofstream(main, std::ios::trunc) << "{\"Coin\": \"1"; }},
        {"empty", [&] { std::ofstream(main, std::ios::trunc); }},
        {"wrong type", [&] { std::ofstream(main, std::ios::trunc) << "[\"Coin\"]"; }},
        {"folder",
         [&] {
             fs::remove(main);
             fs::create_directory(main);
         }},
        {"pipe",
         [&] {
             // Nothing writes to this pipe, so an ordinary blocking open for reading would wait
             // for ever; the load has to notice the file's kind.
             fs::remove(main);
             ASSERT_EQ(0, ::mkfifo(main.c_str(), 0644));
         }},
        {"too large",
         [&] { std::ofstream(main, std::ios::trunc) << std::string(DataFolder::MAX_FILE_BYTES + 1, ' '); }},
        {"dangling link",
         [&] {
             // A check that follows links would call this file missing, yet the link itself is
             // there and has to be set aside like the other damage.
             fs::remove(main);
             fs::create_symlink(dir.path() / "nowhere", main);
         }},
        {"missing", [&] { fs::remove(main); }},
    };
    // Runs on through the cases because the files set aside stay in the directory: it reaches 7,
    // with "missing" adding none.
    int aside = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage();
        LogCapture log;
        KeyValueStore store(folder);
        EXPECT_EQ("120", store.Get("Coin"));
        EXPECT_TRUE(store.loadedFromBackup());
        EXPECT_EQ(1, log.Count(LogLevel::Warning));
        if (std::string(c.name) != "missing") {
            EXPECT_EQ(++aside, asideCount());  // kept, never deleted
        }
        store.Set("Level", "2");  // and it saves from there
        EXPECT_EQ("2", KeyValueStore(folder).Get("Level"));
        // From here on the next case is prepared: both files must again hold just a Coin of 120.
        // The stores named refresh are built only for their side effect, a clean load that renews
        // the backup.
        fs::remove(dir.path() / "prefs.json.bak");
        { KeyValueStore refresh(folder); }
        folder.WriteText("prefs.json", R"({"Coin": "120"})");
        { KeyValueStore refresh(folder); }
    }
}

TEST_F(Storage, ReadsOnlySmallRegularFiles) {
    const fs::path p = dir.path() / "x";
    ASSERT_EQ(0, ::mkfifo(p.c_str(), 0644));
    EXPECT_EQ(DataFolder::ReadStatus::NotRegular, folder.Read("x").status);  // and it did not hang
    // Present sees anything that bears the name, while Exists accepts only a regular file.
    EXPECT_TRUE(folder.Present("x"));
    EXPECT_FALSE(folder.Exists("x"));
    const auto aside = folder.SetAside("x");
    ASSERT_TRUE(aside);
    EXPECT_FALSE(folder.Present("x"));
    // SetAside returns the new name inside the folder, not a full path, and the pipe is moved as
    // it is, without being read.
    EXPECT_TRUE(fs::is_fifo(dir.path() / *aside));
    // The limit applies to reading, not to writing: one byte above it is stored but refused on the
    // way back, and exactly the limit is still read.
    ASSERT_TRUE(folder.WriteText("big", std::string(DataFolder::MAX_FILE_BYTES + 1, 'a')));
    EXPECT_EQ(DataFolder::ReadStatus::TooLarge, folder.Read("big").status);
    ASSERT_TRUE(folder.WriteText("ok", std::string(DataFolder::MAX_FILE_BYTES, 'a')));
    EXPECT_TRUE(folder.Read("ok").ok());
    EXPECT_EQ(DataFolder::ReadStatus::Missing, folder.Read("none").status);
}

TEST_F(Storage, TransactionWritesOnceAndAFailedWriteStaysPending) {
    KeyValueStore store(folder);
    int renames = 0;
    // Returning false lets the write go on, so here the hook merely counts finished renames.
    folder.SetCrashHook([&](std::string_view s) {
        renames += s == "after-rename";
        return false;
    });
    {
        KeyValueStore::Transaction tx(store);
        store.Set("A", "1");
        {
            KeyValueStore::Transaction inner(store);
            store.Set("B", "2");
        }
        // Closing the inner transaction saves nothing; the outer one then writes both values with
        // a single rename.
        EXPECT_EQ(0, renames);
    }
    EXPECT_EQ(1, renames);
    folder.SetCrashHook(nullptr);
    // A folder that cannot be written (a file in its place stops even root).
    const fs::path blocked = dir.path() / "blocked";
    std::ofstream(blocked) << "x";
    DataFolder bad(blocked / "sub");
    KeyValueStore failing(bad);
    LogCapture log;
    failing.Set("A", "1");
    // This change tries to save again and fails again, but the warning is not repeated.
    failing.Set("B", "2");
    EXPECT_TRUE(failing.pending());
    EXPECT_TRUE(bad.writeFailing());
    EXPECT_EQ(1, log.Count(LogLevel::Warning));  // once, not at every retry
    EXPECT_EQ("2", failing.Get("B"));            // kept in memory
    // With the file out of the way the folder can be made, and the retry saves everything held in
    // memory, including the A whose own write failed.
    fs::remove(blocked);
    EXPECT_TRUE(failing.RetrySave());
    EXPECT_FALSE(failing.pending());
    EXPECT_EQ("1", KeyValueStore(bad).Get("A"));
}

TEST_F(Storage, UnsafeFileNamesAreRefused) {
    LogCapture log;
    // An absolute name needs refusing as much as "..": joining a path with "/etc/passwd" drops the
    // folder and leaves just that path.
    for (const char* name : {"", ".", "..", "../escape.json", "a/b.json", "/etc/passwd", "a\\b", "x/../y"}) {
        EXPECT_FALSE(DataFolder::IsSafeName(name)) << name;
        EXPECT_FALSE(folder.WriteText(name, "x")) << name;
        EXPECT_FALSE(folder.ReadText(name).has_value()) << name;
        EXPECT_FALSE(folder.Exists(name));
        EXPECT_FALSE(folder.Remove(name));
    }
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "escape.json"));
    // Eight names give eight warnings in all, although each name goes through several calls.
    EXPECT_EQ(8, log.Count(LogLevel::Warning));
    for (const char* name : {"prefs.json", "ListJsonPlayerData", "a.b.c", "-dash"})
        EXPECT_TRUE(DataFolder::IsSafeName(name));
}

TEST_F(Storage, DataFolderFiles) {
    EXPECT_FALSE(folder.Exists("list.json"));
    EXPECT_FALSE(folder.ReadText("list.json").has_value());
    ASSERT_TRUE(folder.WriteText("list.json", "[1,2,3]"));
    EXPECT_TRUE(folder.Exists("list.json"));
    EXPECT_EQ("[1,2,3]", folder.ReadText("list.json"));
    ASSERT_TRUE(folder.WriteText("list.json", "[]"));
    EXPECT_EQ("[]", folder.ReadText("list.json"));
    // The temporary file used for replacing must be gone after a good write.
    EXPECT_FALSE(fs::exists(dir.path() / "list.json.tmp"));
    EXPECT_EQ("[]", DataFolder(dir.path()).ReadText("list.json"));  // as the next launch reads it
    EXPECT_TRUE(folder.Remove("list.json"));
    // The result tells whether there was a file to remove.
    EXPECT_FALSE(folder.Remove("list.json"));
    // A folder that does not exist yet is made.
    DataFolder nested(dir.path() / "a" / "b");
    EXPECT_TRUE(nested.WriteText("x", "y"));
    EXPECT_EQ("y", ReadFile(dir.path() / "a" / "b" / "x"));
}

// A throw-away profile: the same behaviour as on disk, and not one file made anywhere.
TEST_F(Storage, InMemoryFolderKeepsFilesWithoutTouchingTheDisk) {
    // The working directory belongs to the whole process, so it is remembered here and put back
    // before the final check.
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());  // a stray write would land here
    {
        DataFolder memory = DataFolder::InMemory();
        EXPECT_TRUE(memory.inMemory());
        {
            KeyValueStore store(memory);
            store.Set("Coin", "120");
            store.Set("Level", "4");
        }
        // A copy of an in-memory folder shares its files with the first, which lets a second store
        // play the next launch.
        DataFolder sameFiles = memory;
        KeyValueStore again(sameFiles);
        EXPECT_EQ("120", again.Get("Coin"));
        EXPECT_EQ("4", again.Get("Level"));

        ASSERT_TRUE(memory.WriteText("list.json", "[1]"));
        EXPECT_TRUE(memory.Exists("list.json"));
        // The crash stages work in memory too: the stopped write reports failure and the old text
        // stays.
        memory.SetCrashHook([](std::string_view stage) { return stage == "before-rename"; });
        EXPECT_FALSE(memory.WriteText("list.json", "[2]"));
        EXPECT_EQ("[1]", memory.ReadText("list.json"));
        memory.SetCrashHook(nullptr);
        EXPECT_FALSE(memory.WriteText("../escape", "x"));
        EXPECT_TRUE(memory.Remove("list.json"));
        EXPECT_FALSE(memory.Remove("list.json"));
        EXPECT_FALSE(memory.ReadText("list.json").has_value());
        EXPECT_FALSE(DataFolder::InMemory().Exists("prefs.json"));  // each one starts empty
    }
    const bool empty = fs::is_empty(dir.path());
    fs::current_path(before);
    EXPECT_TRUE(empty);
}

TEST_F(Storage, DataRootPrecedence) {
    const char* saved = std::getenv("PARTYGAME_DATA_DIR");
    // Copied at once, since setenv may make the pointer from getenv invalid. Afterwards the
    // pointer serves only to tell whether the variable was set.
    const std::string keep = saved ? saved : "";
    ::setenv("PARTYGAME_DATA_DIR", "/from/env", 1);
    EXPECT_EQ(fs::path("/cli"), DataFolder::ResolveRoot("/cli", "/platform"));
    EXPECT_EQ(fs::path("/from/env"), DataFolder::ResolveRoot("", "/platform"));
    ::unsetenv("PARTYGAME_DATA_DIR");
    EXPECT_EQ(fs::path("/platform"), DataFolder::ResolveRoot("", "/platform"));
    // An empty platform folder leads to the current directory, whereas leaving the argument out,
    // as below, leads to the user's own data folder.
    EXPECT_EQ(fs::current_path() / "partygame-data", DataFolder::ResolveRoot("", ""));
    // With nothing given, the per-user preference folder, made on the way.
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string keepXdg = savedXdg ? savedXdg : "";
    ::setenv("XDG_DATA_HOME", dir.str().c_str(), 1);
    EXPECT_EQ(fs::path("/cli"), DataFolder::ResolveRoot("/cli"));
    EXPECT_EQ(dir.path() / "partygame", DataFolder::ResolveRoot(""));
    EXPECT_TRUE(fs::is_directory(dir.path() / "partygame"));
    // Without XDG_DATA_HOME, under the home folder; what is made is its owner's alone.
    const char* savedHome = std::getenv("HOME");
    const std::string keepHome = savedHome ? savedHome : "";
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", (dir.path() / "home").c_str(), 1);
    const fs::path underHome = dir.path() / "home" / ".local" / "share" / "partygame";
    EXPECT_EQ(underHome, DataFolder::ResolveRoot(""));
    // The home folder did not exist either, so it was made on the way and must be as private as
    // the rest.
    for (const fs::path& made : {underHome, underHome.parent_path(), dir.path() / "home"}) {
        struct stat st {};
        ASSERT_EQ(::stat(made.c_str(), &st), 0) << made;
        // The mask strips the file type and leaves the permission bits.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
    }
    if (savedHome) ::setenv("HOME", keepHome.c_str(), 1);
    if (savedXdg) ::setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    if (saved) ::setenv("PARTYGAME_DATA_DIR", keep.c_str(), 1);
}

}  // namespace
