#include "engine/sdl/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

bool SharedLibrary::Open(const std::string& fileName) {
    fileName_ = fileName;
    // Every function bound now, so a library too old for us fails here rather than mid-game;
    // kept local, so its symbols never stand in for another library's.
    handle_ = ::dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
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
    void* address = ::dlsym(handle_, name);
    if (!address) error_ = fileName_ + " has no " + name + " (an older version?)";
    return address;
}

}  // namespace engine
