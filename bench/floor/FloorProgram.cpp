// The floor the whole-process measurements are compared with: the least a program with the
// game's libraries does to show a frame. A window, a renderer, the audio mixer and the TTF
// library with the DejaVu font, then one present and exit. With --frames N it also draws, every
// frame, 300 rotated tinted sprites and 5 texts, held at 60 frames a second the way the game's
// window loop holds them (vsync when the renderer has it, else a sleep).
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Draws a white disc with a soft edge, white so that a colour mod later gives exactly the tint.
// Returns null when the surface or the texture cannot be made; otherwise the caller owns the
// texture.
SDL_Texture* MakeDisc(SDL_Renderer* renderer, int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the pixel's centre to the disc's. Alpha falls from 1 to 0 over the
            // last pixel of the radius: with size 64, pixel (0, 32) has d of about 31.504, so a is
            // about 0.496 and the stored alpha is 126.
            const float d = std::sqrt((x + 0.5f - r) * (x + 0.5f - r) + (y + 0.5f - r) * (y + 0.5f - r));
            const float a = std::fmin(std::fmax(r - d, 0.0f), 1.0f);
            // Rows are stepped by pitch, since SDL may pad them beyond size * 4 bytes.
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<Uint8>(a * 255.0f);
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    // The texture holds its own copy of the pixels, so the surface can go whether or not the
    // texture was made.
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 0;
    // Stopping one short of argc guarantees that argv[i + 1] exists. Text that is not a number
    // gives 0, which means the single empty frame.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::atoi(argv[i + 1]);
    const char* fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    // With no accelerated vsync renderer, the software one is tried, without asking for vsync.
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "No renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // Asks the renderer what it really got, because the flags above are only a request; the pacing
    // at the end of each frame depends on the answer.
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // Sound is optional, as in the game.
    const bool audio = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    if (TTF_Init() != 0) return 1;
    TTF_Font* font = TTF_OpenFont(fontPath, 28);
    if (!font) {
        std::fprintf(stderr, "No font: %s\n", TTF_GetError());
        return 1;
    }

    SDL_Texture* disc = MakeDisc(renderer, 64);
    std::vector<SDL_Texture*> texts;
    for (int i = 0; i < 5; ++i) {
        const std::string line = "Player " + std::to_string(i + 1) + " scores " + std::to_string(i * 7);
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        // A failed line keeps a null entry, so index i still gives each text its own row when
        // drawing.
        texts.push_back(s ? SDL_CreateTextureFromSurface(renderer, s) : nullptr);
        if (s) SDL_FreeSurface(s);
    }

    SDL_Event e;
    for (int frame = 0; frame < (frames > 0 ? frames : 1); ++frame) {
        const Uint64 start = SDL_GetPerformanceCounter();
        // The queue is emptied every frame and the events dropped; the frame count alone ends the
        // loop.
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 40, 30, 60, 255);
        SDL_RenderClear(renderer);
        if (frames > 0) {
            for (int i = 0; i < 300; ++i) {
                // Each sprite is 0.37 radians ahead of the one before and all advance 0.02 per
                // frame. Sprite 0 in frame 0 has t = 0, so its corner is at x = 640 + 100 - 32 =
                // 708, y = 360 - 32 = 328.
                const float t = frame * 0.02f + i * 0.37f;
                const SDL_Rect r{static_cast<int>(640 + std::cos(t) * (100 + i * 1.7f)) - 32,
                                 static_cast<int>(360 + std::sin(t * 1.3f) * (60 + i)) - 32, 64, 64};
                // The remainders keep the channels within a byte: red 80 to 249, green 81 to 200,
                // blue 100 to 249.
                SDL_SetTextureColorMod(disc, static_cast<Uint8>(80 + i % 170),
                                       static_cast<Uint8>(200 - i % 120),
                                       static_cast<Uint8>(100 + (i * 7) % 150));
                SDL_RenderCopyEx(renderer, disc, nullptr, &r, t * 57.0, nullptr, SDL_FLIP_NONE);
            }
            for (int i = 0; i < 5; ++i) {
                if (!texts[i]) continue;
                int w = 0, h = 0;
                SDL_QueryTexture(texts[i], nullptr, nullptr, &w, &h);
                const SDL_Rect r{40, 40 + i * 50, w, h};
                SDL_RenderCopy(renderer, texts[i], nullptr, &r);
            }
        }
        SDL_RenderPresent(renderer);
        // Without vsync the rest of the 1/60 s is slept, in whole milliseconds rounded down: a
        // frame that took 4 ms leaves 12.67, so the delay is 12.
        if (!vsync && frames > 0) {
            const double spent =
                double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
            if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
        }
    }

    // Textures go before their renderer, since SDL_DestroyRenderer frees those still attached and
    // their pointers would then dangle. The font likewise closes before TTF_Quit.
    for (SDL_Texture* t : texts)
        if (t) SDL_DestroyTexture(t);
    if (disc) SDL_DestroyTexture(disc);
    TTF_CloseFont(font);
    TTF_Quit();
    if (audio) Mix_CloseAudio();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
