#pragma once
#include <string>

namespace engine {

// A shared library opened at run time (dlopen), for the libraries only some runs need: a run
// without a window or sound never loads SDL and its codecs, which would otherwise cost every
// process their loading and relocation before main().
class SharedLibrary {
public:
    SharedLibrary() = default;
    // Closes nothing: a library once opened stays loaded for the life of the process, since
    // threads and callbacks it started may still run in it.
    ~SharedLibrary() = default;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Opens the library by its file name (e.g. "libSDL2-2.0.so.0"); false with the loader's
    // reason in error().
    bool Open(const std::string& fileName);
    bool open() const { return handle_ != nullptr; }
    // The address of a function or object of that name, as a call to a linked library would
    // find it (a preloaded wrapper first), or null (and error() says which) when there is none.
    void* Symbol(const char* name);
    const std::string& error() const { return error_; }

private:
    void* handle_ = nullptr;
    std::string fileName_;
    std::string error_;
};

}  // namespace engine
