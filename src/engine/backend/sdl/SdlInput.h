#pragma once
#include "engine/input/Input.h"

#include <SDL.h>

#include <glm/vec2.hpp>

#include <filesystem>
#include <optional>
#include <vector>

// The SDL side of input: turns SDL events into the feed calls of an engine::Input, and tells the
// window loop about the requests it must act on itself (quit, resize, fullscreen).
namespace engine {

// What the window loop has to do after a round of events.
struct SdlPollResult {
    bool quitRequested = false;     // the window's close button or a system quit
    bool toggleFullscreen = false;  // F11 or Alt+Enter went down (these keys are not fed to Input)
    bool resized = false;           // the window changed size; windowSize holds the new size
    glm::ivec2 windowSize{0};       // logical window pixels
};

class SdlInput {
public:
    // Starts SDL's game-controller subsystem (reference counted by SDL; a failure only costs the
    // pads and is logged). Pads already plugged in arrive as device-added events on the first poll.
    // Pad mappings: SDL's built-in database and $SDL_GAMECONTROLLERCONFIG (SDL reads both when
    // the subsystem starts), then userMappings when that file exists, a player's own lines in
    // SDL's mapping format. It adds pads and replaces built-in lines; the environment's lines
    // still win, being the more deliberate choice.
    explicit SdlInput(const std::filesystem::path& userMappings = {});
    // Closes the pads it opened. Destroy it before SDL_Quit.
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Finger positions come normalised 0..1 across the window; this is the size they scale to.
    // Resize events keep it current; the window code sets it once when it makes the window.
    void SetWindowSize(int width, int height) { windowSize_ = {width, height}; }
    glm::ivec2 windowSize() const { return windowSize_; }

    // Feeds one event into input; window requests are added to result. Events that are neither
    // input nor window requests are ignored.
    void HandleEvent(const SDL_Event& event, Input& input, SdlPollResult& result);

    // One frame's worth: input.BeginFrame(), every pending SDL event through HandleEvent,
    // input.EndFeed().
    SdlPollResult PollEvents(Input& input);

    // The key at a physical position, or nothing for keys the game has no name for.
    static std::optional<Key> KeyFromScancode(SDL_Scancode scancode);

    int openPadCount() const { return static_cast<int>(pads_.size()); }

private:
    struct OpenPad {
        SDL_JoystickID id;
        SDL_GameController* controller;
    };
    struct Finger {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int id;  // the fingerId Input sees
    };

    void HandleKey(const SDL_KeyboardEvent& key, bool down, Input& input, SdlPollResult& result);
    void HandleFinger(const SDL_TouchFingerEvent& finger, Input& input);
    void PadAdded(int deviceIndex, Input& input);
    void PadRemoved(SDL_JoystickID id, Input& input);
    glm::vec2 FingerPosition(const SDL_TouchFingerEvent& finger) const;

    bool controllersStarted_ = false;
    glm::ivec2 windowSize_{0};
    std::vector<OpenPad> pads_;
    std::vector<Finger> fingers_;
};

}  // namespace engine
