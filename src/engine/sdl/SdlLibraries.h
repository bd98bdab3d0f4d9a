#pragma once
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <string>

// SDL, SDL_mixer and SDL_ttf, opened when a window, a picture or the sound card first needs them
// rather than linked: a headless run (a simulation, a balance worker, a test) then starts
// without loading them and the fifty-odd libraries they pull in (X11, Wayland, PulseAudio, the
// codecs, FreeType, HarfBuzz), which cost a short run more than its match.
//
// Each table holds the functions the engine calls, named as in SDL without the prefix
// (engine::sdl::Video().CreateWindow is SDL_CreateWindow). Load* opens the library once per
// process and binds every function, or gives null with a message naming the library, the Debian
// package that holds it and the loader's reason; the accessors are for code that runs only
// after a successful Load*. Libraries once opened stay loaded.
namespace engine::sdl {

// clang-format off
#define PARTY_SDL_FUNCTIONS(X) \
    X(ConvertSurfaceFormat) X(CreateRGBSurfaceWithFormat) X(CreateRenderer) \
    X(CreateSoftwareRenderer) X(CreateTexture) X(CreateWindow) X(DestroyRenderer) \
    X(DestroyTexture) X(DestroyWindow) X(FreeSurface) X(GameControllerAddMappingsFromRW) \
    X(GameControllerClose) X(GameControllerFromInstanceID) X(GameControllerGetJoystick) \
    X(GameControllerName) X(GameControllerOpen) X(GetCurrentVideoDriver) X(GetDisplayBounds) \
    X(GetError) X(GetPerformanceCounter) X(GetPerformanceFrequency) X(GetRendererInfo) \
    X(GetRendererOutputSize) X(GetWindowBordersSize) X(GetWindowDisplayIndex) X(GetWindowFlags) \
    X(GetWindowFromID) X(GetWindowPixelFormat) X(GetWindowPosition) X(GetWindowSize) X(InitSubSystem) \
    X(JoystickInstanceID) X(LockSurface) X(PollEvent) X(QueryTexture) X(QuitSubSystem) \
    X(RWFromFile) X(RaiseWindow) X(RenderClear) X(RenderCopy) X(RenderFlush) X(RenderGetWindow) X(RenderGeometryRaw) \
    X(RenderPresent) X(RenderReadPixels) X(RenderSetClipRect) X(SetHint) X(SetRenderDrawColor) X(SetRenderTarget) \
    X(SetTextureBlendMode) X(SetTextureScaleMode) X(SetWindowBordered) X(SetWindowFullscreen) \
    X(SetWindowMinimumSize) X(SetWindowPosition) X(SetWindowSize) X(UnlockSurface) \
    X(UpdateTexture) X(WasInit)

#define PARTY_MIX_FUNCTIONS(X) \
    X(AllocateChannels) X(CloseAudio) X(FreeChunk) X(HaltChannel) X(OpenAudioDevice) \
    X(PlayChannel) X(Playing) X(QuickLoad_RAW) X(SetPostMix) X(Volume)

#define PARTY_TTF_FUNCTIONS(X) \
    X(CloseFont) X(FontAscent) X(FontDescent) X(FontLineSkip) X(GetFontKerningSizeGlyphs32) \
    X(GlyphIsProvided32) X(GlyphMetrics32) X(Init) X(OpenFont) X(Quit) X(RenderGlyph32_Blended) \
    X(SetFontHinting) X(SetFontOutline) X(SetFontSize)

// clang-format on

#define PARTY_SDL_SLOT(name) decltype(&::SDL_##name) name = nullptr;
#define PARTY_MIX_SLOT(name) decltype(&::Mix_##name) name = nullptr;
#define PARTY_TTF_SLOT(name) decltype(&::TTF_##name) name = nullptr;

struct VideoFunctions {
    PARTY_SDL_FUNCTIONS(PARTY_SDL_SLOT)
};
struct MixerFunctions {
    PARTY_MIX_FUNCTIONS(PARTY_MIX_SLOT)
};
struct FontFunctions {
    PARTY_TTF_FUNCTIONS(PARTY_TTF_SLOT)
};

#undef PARTY_SDL_SLOT
#undef PARTY_MIX_SLOT
#undef PARTY_TTF_SLOT

// SDL itself (video, input, the audio subsystem, surfaces, the renderer).
const VideoFunctions* LoadVideo(std::string* error);
// SDL_mixer; opens SDL too.
const MixerFunctions* LoadMixer(std::string* error);
// SDL_ttf; opens SDL too.
const FontFunctions* LoadFonts(std::string* error);

// The loaded tables. Calling one before its Load* succeeded is a programming error: it ends
// the process with the loader's message.
const VideoFunctions& Video();
const MixerFunctions& Mixer();
const FontFunctions& Fonts();

}  // namespace engine::sdl
