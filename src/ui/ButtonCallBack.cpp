#include "ui/ButtonCallBack.h"

#include "engine/ui/Button.h"
#include "presentation/AudioManager.h"

namespace ui {

void ButtonCallBack::AddListener(engine::Button& button, std::function<void()> callback) {
    // The button owns its event, and the pages that subscribe live as long as their buttons, so
    // the connection needs no keeping.
    button.onClick.Subscribe([callback = std::move(callback)] { PlayClick(callback); });
}

void ButtonCallBack::PlayClick(const std::function<void()>& callback) {
    if (auto* audio = presentation::AudioManager::Ins) audio->PlaySound(presentation::SoundType::Click);
    if (callback) callback();
}

}  // namespace ui
