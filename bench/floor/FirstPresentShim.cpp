// Preloaded into a program (LD_PRELOAD) to time its first frame: at the first SDL_RenderPresent
// it writes the wall-clock time (seconds since the epoch, CLOCK_REALTIME) to the file named by
// $FIRST_PRESENT_FILE, then passes the call on. With $FIRST_PRESENT_EXIT set it ends the process
// right after that present, so a start-up can be measured again and again.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static int presented = 0;
    using Present = void (*)(SDL_Renderer*);
    static Present next = nullptr;
    if (!next) next = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (next) next(renderer);
    if (presented++ == 0) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const char* path = std::getenv("FIRST_PRESENT_FILE");
        if (path) {
            if (std::FILE* f = std::fopen(path, "w")) {
                std::fprintf(f, "%.6f\n",
                             static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9);
                std::fclose(f);
            }
        }
        if (std::getenv("FIRST_PRESENT_EXIT")) _exit(0);
    }
}
