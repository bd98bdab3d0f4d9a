#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Where the game's authored content (catalogues, tuning, fonts) lives. In order:
//   1. the folder given on the command line (--content-dir),
//   2. $PARTYGAME_CONTENT_DIR,
//   3. <folder of the program>/../share/partygame, the installed layout,
//   4. the source tree's content folder (PARTY_CONTENT_DIR), but only for programs inside a
//      build folder (one holding CMakeCache.txt), so an installed copy that lost its content
//      fails loudly instead of reading a stale checkout.
// A folder named by 1 or 2 must exist: an explicit choice that is wrong is reported, not skipped.
struct ContentLookup {
    std::filesystem::path folder;  // the folder found; when not ok, the one that was expected
    bool ok = false;
    std::string problem;  // when not ok: one sentence for the person at the keyboard
};

class ContentFolder {
public:
    // The inputs of the lookup, spelled out so tests can give their own. Empty means "not given".
    struct Sources {
        std::filesystem::path commandLine;
        std::filesystem::path environment;
        std::filesystem::path programDir;     // the folder holding the running program
        std::filesystem::path buildTree;      // the build folder holding the program, if it is in one
        std::filesystem::path sourceContent;  // the source tree's content folder
    };
    static ContentLookup Find(const Sources& sources);

    // The lookup for this process: the real environment, program folder and build paths.
    static ContentLookup Find(const std::filesystem::path& commandLineDir);

    // What main() does first: the lookup, then Use() of its folder and 0; or, when it fails, the
    // problem on standard error and EXIT_CONTENT_MISSING.
    static int Settle(const std::filesystem::path& commandLineDir);

    // Fixes the folder every later Resolve() gives; an empty path lifts that again.
    static void Use(std::filesystem::path folder);
    // The folder fixed by Use(); before that, a fresh Find("") (its folder even when not ok, so
    // readers warn about the files they miss).
    static std::filesystem::path Resolve();

    // The folder holding the running program; empty when the platform cannot tell.
    static std::filesystem::path ProgramDir();
    // The nearest folder at or above dir that holds a CMakeCache.txt; empty when there is none.
    static std::filesystem::path BuildTreeAround(const std::filesystem::path& dir);
};

// The exit status of a run that found no content folder (sysexits' "cannot open input").
inline constexpr int EXIT_CONTENT_MISSING = 66;

}  // namespace engine
