/*
 * Checks how the content folder is chosen, with real folders in a scratch tree made afresh for
 * each test. Tests of the rules fill a ContentFolder::Sources with the program's place, the build
 * tree and any explicit choice, then compare the ContentLookup that Find returns. The last test
 * goes through Settle, Resolve and Use, which share one choice for the whole process and also heed
 * the environment, so it clears both before it ends.
 */
#include "engine/storage/ContentFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A scratch tree shaped like both layouts: an installed prefix (usr/bin, usr/share/partygame)
// and a checkout with a build folder (src/content, src/build/release/...).
struct Layout {
    // Must stay the first member: the paths below are initialised from it, in order of
    // declaration.
    testing_support::TempDir tmp;
    fs::path prefix = tmp.path() / "usr";
    fs::path installed = prefix / "share" / "partygame";
    fs::path source = tmp.path() / "src" / "content";
    fs::path build = tmp.path() / "src" / "build" / "release";
    fs::path chosen = tmp.path() / "my content";
    fs::path absent = tmp.path() / "nowhere";
    // Leaves out two folders on purpose: installed appears only after Install(), and absent is
    // never made. The build folder itself comes into being as the parent of build/tests.
    Layout() {
        for (const fs::path& p : {prefix / "bin", source, build / "tests", build / "stage" / "bin", chosen})
            fs::create_directories(p);
    }
    void Install() { fs::create_directories(installed); }
};

TEST(ContentFolder, LookupOrder) {
    enum class Program { Installed, BuildTests, StagedInBuild };
    struct Case {
        const char* name;
        Program program;
        bool shareBeside;               // ../share/partygame exists beside the program
        bool commandLine, environment;  // given, and pointing at an existing folder
        const char* expect;             // "beside", "source", "chosen", or nullptr for a failure
    };
    const Case cases[] = {
        {"installed copy", Program::Installed, true, false, false, "beside"},
        {"build-tree run", Program::BuildTests, false, false, false, "source"},
        {"an install staged in the build tree uses its own share", Program::StagedInBuild, true, false, false,
         "beside"},
        {"command line beats all", Program::Installed, true, true, true, "chosen"},
        {"environment beats the layouts", Program::StagedInBuild, true, false, true, "chosen"},
        {"installed copy missing its content", Program::Installed, false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tree for each case, so that a share folder made for one cannot satisfy the next.
        Layout l;
        ContentFolder::Sources s;
        s.programDir = c.program == Program::Installed    ? l.prefix / "bin"
                       : c.program == Program::BuildTests ? l.build / "tests"
                                                          : l.build / "stage" / "bin";
        // Folds the ".." away as text, so usr/bin/../share/partygame becomes usr/share/partygame,
        // the spelling the result is compared with.
        const fs::path beside = (s.programDir / ".." / "share" / "partygame").lexically_normal();
        if (c.shareBeside) fs::create_directories(beside);
        // Given in every case, the installed ones too: the last case thereby shows that an
        // installed program does not fall back on the source tree.
        s.buildTree = l.build;
        s.sourceContent = l.source;
        if (c.commandLine) s.commandLine = l.chosen;
        if (c.environment) s.environment = l.chosen;
        const ContentLookup r = ContentFolder::Find(s);
        if (!c.expect) {
            EXPECT_FALSE(r.ok);
            // A failed lookup still names the folder that was expected, so the message can point
            // to it.
            EXPECT_EQ(r.folder, beside);
            EXPECT_NE(r.problem.find(beside.string()), std::string::npos) << r.problem;
            EXPECT_NE(r.problem.find("--content-dir"), std::string::npos) << r.problem;
            continue;
        }
        ASSERT_TRUE(r.ok) << r.problem;
        const std::string expect = c.expect;
        EXPECT_EQ(r.folder, expect == "beside" ? beside : expect == "source" ? l.source : l.chosen);
    }
}

TEST(ContentFolder, AWrongExplicitChoiceIsReportedNotSkipped) {
    Layout l;
    // Good content lies beside the program, so falling back on it would succeed; only reporting
    // the wrong choice passes.
    l.Install();
    for (const bool onCommandLine : {true, false}) {
        ContentFolder::Sources s;
        s.programDir = l.prefix / "bin";
        (onCommandLine ? s.commandLine : s.environment) = l.absent;
        const ContentLookup r = ContentFolder::Find(s);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.folder, l.absent);
        EXPECT_NE(r.problem.find(l.absent.string()), std::string::npos) << r.problem;
        EXPECT_NE(r.problem.find(onCommandLine ? "--content-dir" : "PARTYGAME_CONTENT_DIR"),
                  std::string::npos)
            << r.problem;
    }
}

TEST(ContentFolder, TheSourceTreeServesOnlyProgramsInsideTheBuildFolder) {
    Layout l;
    ContentFolder::Sources s;
    s.buildTree = l.build;
    // No share folder is made in this test, so a lookup can succeed through the source tree alone.
    s.sourceContent = l.source;
    // A sibling whose name merely starts like the build folder is outside it.
    const fs::path sibling = l.build.string() + "-copy";
    fs::create_directories(sibling);
    // The empty path stands for a program whose place is unknown, which counts as outside.
    for (const fs::path& program : {sibling, l.prefix / "bin", fs::path()}) {
        SCOPED_TRACE(program.string());
        s.programDir = program;
        const ContentLookup r = ContentFolder::Find(s);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.problem.empty());
    }
    // The build folder itself counts as inside, and the separator, which gives the path an empty
    // last element, must not change that.
    s.programDir = l.build.string() + "/";  // as the platform gives it, with a trailing separator
    EXPECT_TRUE(ContentFolder::Find(s).ok);
}

TEST(ContentFolder, ABuildFolderIsTheOneHoldingCMakeCache) {
    Layout l;
    // The cache file is not there yet, so the folder's name and place are not enough.
    EXPECT_EQ(ContentFolder::BuildTreeAround(l.build / "tests"), fs::path());
    std::ofstream(l.build / "CMakeCache.txt") << "# a build folder\n";
    // The answer has its links resolved, so the expected path needs the same treatment in case the
    // scratch folder is reached through one.
    EXPECT_EQ(ContentFolder::BuildTreeAround(l.build / "tests"), fs::weakly_canonical(l.build));
    EXPECT_EQ(ContentFolder::BuildTreeAround(l.build), fs::weakly_canonical(l.build));
    EXPECT_EQ(ContentFolder::BuildTreeAround(l.prefix / "bin"), fs::path());
    EXPECT_EQ(ContentFolder::BuildTreeAround(fs::path()), fs::path());
}

TEST(ContentFolder, SettleFixesTheFolderOrExitsWithAMessage) {
    Layout l;
    // This test program runs from the build tree, so with nothing given the source tree's
    // content is found, as every other test relies on.
    ::unsetenv("PARTYGAME_CONTENT_DIR");
    const ContentLookup here = ContentFolder::Find(fs::path());
    ASSERT_TRUE(here.ok) << here.problem;
    EXPECT_TRUE(fs::exists(here.folder / "configs.json"));

    ::setenv("PARTYGAME_CONTENT_DIR", l.absent.c_str(), 1);
    testing::internal::CaptureStderr();
    // Settle returns the exit code and leaves ending the process to its caller; zero means the
    // folder is settled.
    EXPECT_EQ(ContentFolder::Settle(fs::path()), EXIT_CONTENT_MISSING);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(l.absent.string()), std::string::npos) << said;
    EXPECT_NE(said.find("PARTYGAME_CONTENT_DIR"), std::string::npos) << said;

    // The command line wins over a wrong environment, and every later Resolve() gives its folder.
    EXPECT_EQ(ContentFolder::Settle(l.chosen), 0);
    ::unsetenv("PARTYGAME_CONTENT_DIR");
    // The variable is gone by now, so this folder can only come from what Settle kept.
    EXPECT_EQ(ContentFolder::Resolve(), l.chosen);
    // An empty path drops the kept choice, and the next Resolve() looks the folder up again.
    ContentFolder::Use({});
    EXPECT_EQ(ContentFolder::Resolve(), here.folder);
}

}  // namespace
}  // namespace engine
