/*
 * Opens real shared libraries at run time and checks both levels of the binding: SharedLibrary,
 * which finds single functions by name and words its failures, and the SDL loaders, which hand out
 * tables of function pointers. The tests use the system's maths library and the installed SDL
 * libraries, so they fail on a machine without them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/sdl/SdlLibraries.h"
#include "engine/sdl/SharedLibrary.h"

namespace {

using engine::SharedLibrary;

TEST(SharedLibrary, OpensALibraryAndFindsItsFunctions) {
    SharedLibrary maths;
    ASSERT_TRUE(maths.Open("libm.so.6")) << maths.error();
    // The address comes without a type, so the cast has to match the C declaration of cos exactly;
    // a call through a wrong signature is undefined.
    auto* cosine = reinterpret_cast<double (*)(double)>(maths.Symbol("cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
}

// What goes wrong is said plainly: which library, which function.
TEST(SharedLibrary, SaysWhatIsMissing) {
    SharedLibrary absent;
    EXPECT_FALSE(absent.Open("libno-such-library-here.so.7"));
    EXPECT_NE(absent.error().find("libno-such-library-here.so.7"), std::string::npos) << absent.error();
    // Asking a library that failed to open gives null, and the error now tells of this newer
    // failure.
    EXPECT_EQ(absent.Symbol("cos"), nullptr);
    EXPECT_NE(absent.error().find("not open"), std::string::npos) << absent.error();

    SharedLibrary maths;
    ASSERT_TRUE(maths.Open("libm.so.6"));
    EXPECT_EQ(maths.Symbol("no_such_function_here"), nullptr);
    EXPECT_NE(maths.error().find("no_such_function_here"), std::string::npos) << maths.error();
    EXPECT_NE(maths.error().find("libm.so.6"), std::string::npos) << maths.error();
}

// The installed SDL libraries have every function the engine calls, each bound to the one the
// headers declare.
TEST(SdlLibraries, BindEveryFunctionTheEngineCalls) {
    std::string error;
    const engine::sdl::VideoFunctions* video = engine::sdl::LoadVideo(&error);
    ASSERT_NE(video, nullptr) << error;
    const engine::sdl::MixerFunctions* mixer = engine::sdl::LoadMixer(&error);
    ASSERT_NE(mixer, nullptr) << error;
    const engine::sdl::FontFunctions* fonts = engine::sdl::LoadFonts(&error);
    ASSERT_NE(fonts, nullptr) << error;
// The list macro applies PARTY_CHECK to each function name it holds, so a function added to the
// list is checked here with no further change. The macro is redefined for each table because the
// pointer it looks through differs.
#define PARTY_CHECK(name) EXPECT_NE(video->name, nullptr) << #name;
    PARTY_SDL_FUNCTIONS(PARTY_CHECK)
#undef PARTY_CHECK
#define PARTY_CHECK(name) EXPECT_NE(mixer->name, nullptr) << #name;
    PARTY_MIX_FUNCTIONS(PARTY_CHECK)
#undef PARTY_CHECK
#define PARTY_CHECK(name) EXPECT_NE(fonts->name, nullptr) << #name;
    PARTY_TTF_FUNCTIONS(PARTY_CHECK)
#undef PARTY_CHECK
    // Loaded once: the accessors give the same tables, and they work.
    EXPECT_EQ(&engine::sdl::Video(), video);
    EXPECT_EQ(&engine::sdl::Fonts(), fonts);
    EXPECT_GT(video->GetPerformanceFrequency(), 0u);
}

}  // namespace
