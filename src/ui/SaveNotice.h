#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace ui {

// The strip over every page that tells the people when their progress cannot be saved (a
// read-only or full data folder), naming the folder. The game keeps the change and retries; the
// strip goes away once a write works again.
class SaveNotice : public engine::Behaviour {
public:
    void Start() override;
    void Show(bool failing);

    engine::GameObject* strip = nullptr;
    engine::Text* text = nullptr;

    // The strip's text for a folder.
    static std::string Message(const std::string& folder);

private:
    engine::ScopedConnection link_;
};

}  // namespace ui
