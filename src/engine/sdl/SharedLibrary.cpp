#include "engine/sdl/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

bool SharedLibrary::Open(const std::string& fileName) {
    fileName_ = fileName;
    // Bound lazily, as a linked library is: SDL's own dependencies (X11, Wayland, PulseAudio)
    // have thousands of functions we never call. The functions we call are all looked up when
    // the library is opened (SdlLibraries.cpp), so one missing still fails here, not mid-game.
    // Global, as a linked library would be: a preloaded wrapper (a profiler, a tool that times
    // the first frame) still stands in front of it, and its dependants find it.
    handle_ = ::dlopen(fileName.c_str(), RTLD_LAZY | RTLD_GLOBAL);
    if (!handle_) {
        const char* reason = ::dlerror();
        error_ = reason ? reason : fileName + ": cannot be opened";
        return false;
    }
    error_.clear();
    return true;
}

void* SharedLibrary::Symbol(const char* name) {
    if (!handle_) {
        error_ = fileName_ + " is not open";
        return nullptr;
    }
    ::dlerror();
    // Looked up as a call to a linked library is: in the process's global scope first (where a
    // preloaded wrapper of the same name comes before the library), then in the library itself.
    void* address = ::dlsym(RTLD_DEFAULT, name);
    if (!address) address = ::dlsym(handle_, name);
    if (!address) error_ = fileName_ + " has no " + name + " (an older version?)";
    return address;
}

}  // namespace engine
