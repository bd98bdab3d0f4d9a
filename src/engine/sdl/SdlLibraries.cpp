/*
 * Opens SDL, SDL_mixer and SDL_ttf on demand and fills one table of function pointers for each.
 * Every library has a slot in a function-local static; LoadOnce fills it a single time, and the
 * Load functions hand out its table, or null with a message. The mixer and font loaders go through
 * SDL first. The accessors run the matching loader on their first call and keep the reference, or
 * abort the process.
 */
#include "engine/sdl/SdlLibraries.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>

#include "engine/sdl/SharedLibrary.h"

namespace engine::sdl {

namespace {

// One library's table, loaded at most once per process.
template <typename Table>
struct Loaded {
    // Guards the other fields: they are written only inside call_once and just read afterwards, so
    // no lock is needed. A failure is kept as well, so later calls repeat its message without
    // trying again.
    std::once_flag once;
    SharedLibrary library;
    Table table;
    bool ok = false;
    std::string error;
};

// An empty reason means success. Binding stops at the first missing symbol, which leaves the table
// half filled, but it is not handed out because ok stays false. error may be null.
template <typename Table, typename Bind>
const Table* LoadOnce(Loaded<Table>& l, const char* fileName, const char* package, Bind bind,
                      std::string* error) {
    std::call_once(l.once, [&] {
        std::string reason;
        if (!l.library.Open(fileName)) reason = l.library.error();
        else if (!bind(l.library, l.table)) reason = l.library.error();
        l.ok = reason.empty();
        if (!l.ok)
            l.error =
                std::string(fileName) + " could not be loaded (Debian package " + package + "): " + reason;
    });
    if (!l.ok && error) *error = l.error;
    return l.ok ? &l.table : nullptr;
}

template <typename Table>
const Table& Require(const Table* table, const std::string& error) {
    if (!table) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    return *table;
}

Loaded<VideoFunctions>& VideoSlot() {
    static Loaded<VideoFunctions> l;
    return l;
}
Loaded<MixerFunctions>& MixerSlot() {
    static Loaded<MixerFunctions> l;
    return l;
}
Loaded<FontFunctions>& FontSlot() {
    static Loaded<FontFunctions> l;
    return l;
}

// Expects library and t in scope and returns false from the enclosing function. PARTY_BIND("SDL_",
// CreateWindow) looks up "SDL_CreateWindow" and stores it in t.CreateWindow, cast to the type the
// header declares.
#define PARTY_BIND(prefix, name)                                               \
    t.name = reinterpret_cast<decltype(t.name)>(library.Symbol(prefix #name)); \
    if (!t.name) return false;

}  // namespace

const VideoFunctions* LoadVideo(std::string* error) {
    return LoadOnce(
        VideoSlot(), "libSDL2-2.0.so.0", "libsdl2-2.0-0",
        [](SharedLibrary& library, VideoFunctions& t) {
#define PARTY_BIND_SDL(name) PARTY_BIND("SDL_", name)
            PARTY_SDL_FUNCTIONS(PARTY_BIND_SDL)
#undef PARTY_BIND_SDL
            return true;
        },
        error);
}

const MixerFunctions* LoadMixer(std::string* error) {
    // When SDL fails, the message is SDL's and the mixer's slot stays untried.
    if (!LoadVideo(error)) return nullptr;
    return LoadOnce(
        MixerSlot(), "libSDL2_mixer-2.0.so.0", "libsdl2-mixer-2.0-0",
        [](SharedLibrary& library, MixerFunctions& t) {
#define PARTY_BIND_MIX(name) PARTY_BIND("Mix_", name)
            PARTY_MIX_FUNCTIONS(PARTY_BIND_MIX)
#undef PARTY_BIND_MIX
            return true;
        },
        error);
}

const FontFunctions* LoadFonts(std::string* error) {
    if (!LoadVideo(error)) return nullptr;
    return LoadOnce(
        FontSlot(), "libSDL2_ttf-2.0.so.0", "libsdl2-ttf-2.0-0",
        [](SharedLibrary& library, FontFunctions& t) {
#define PARTY_BIND_TTF(name) PARTY_BIND("TTF_", name)
            PARTY_TTF_FUNCTIONS(PARTY_BIND_TTF)
#undef PARTY_BIND_TTF
            return true;
        },
        error);
}

// Resolved once; afterwards an accessor is one guarded load, cheap enough for per-draw calls.
const VideoFunctions& Video() {
    // std::cref matters: the lambda's deduced return type would otherwise drop the reference and
    // copy the whole table.
    static const VideoFunctions& table = [] {
        std::string error;
        return std::cref(Require(LoadVideo(&error), error));
    }();
    return table;
}
const MixerFunctions& Mixer() {
    static const MixerFunctions& table = [] {
        std::string error;
        return std::cref(Require(LoadMixer(&error), error));
    }();
    return table;
}
const FontFunctions& Fonts() {
    static const FontFunctions& table = [] {
        std::string error;
        return std::cref(Require(LoadFonts(&error), error));
    }();
    return table;
}

}  // namespace engine::sdl
