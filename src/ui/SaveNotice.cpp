/*
 * Each save-problem event from the game manager shows or hides the strip, and Start also applies
 * the current state, so a failure from before the subscription shows too.
 */
#include "ui/SaveNotice.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace ui {

std::string SaveNotice::Message(const std::string& folder) {
    return fmt::format("Progress cannot be saved in {}. It is kept and saved once that works.", folder);
}

void SaveNotice::Start() {
    if (auto* gm = core::GameManager::Ins) {
        link_ = gm->OnSaveProblem.Subscribe([this](bool failing) { Show(failing); });
        Show(gm->SaveFailing());
    }
}

void SaveNotice::Show(bool failing) {
    if (!strip) return;
    // With no text or manager the strip still appears, keeping its old text.
    if (failing && text)
        if (auto* gm = core::GameManager::Ins) text->SetText(Message(gm->SaveFolder()));
    strip->SetActive(failing);
}

}  // namespace ui
