#include "minigames/run/CameraMove.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace minigames {

void CameraMove::SetMaps(const std::array<engine::Transform*, 3>& tiles) {
    maps = order_ = tiles;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i]) posMaps[i] = tiles[i]->position();
}

void CameraMove::Refresh() {
    x_ = prevX_ = 0.0f;
    transform().SetPosition({0.0f, 0.0f});
    // Tiles back in their first order and places.
    std::sort(maps.begin(), maps.end(), [this](engine::Transform* a, engine::Transform* b) {
        const auto ia = std::find(order_.begin(), order_.end(), a) - order_.begin();
        const auto ib = std::find(order_.begin(), order_.end(), b) - order_.begin();
        return ia < ib;
    });
    for (std::size_t i = 0; i < maps.size(); ++i)
        if (maps[i]) maps[i]->SetPosition(posMaps[i]);
}

void CameraMove::FixedUpdate() {
    prevX_ = x_;
    x_ += SPEED * time().fixedDeltaTime;
}

void CameraMove::LateUpdate() {
    // Drawn between the last two steps, as the bodies are.
    const engine::Time& t = time();
    const float alpha = std::clamp(
        static_cast<float>((t.time - t.fixedTime) / static_cast<double>(t.fixedDeltaTime)), 0.0f, 1.0f);
    const float drawX = prevX_ + (x_ - prevX_) * alpha;
    transform().SetPosition({drawX, 0.0f});
    if (!maps[0] || !maps[1] || !maps[2]) return;
    // The leftmost tile goes round to the right once the view has passed the middle one.
    while (drawX > maps[1]->position().x + width * 0.5f) {
        engine::Transform* first = maps[0];
        first->SetPosition(maps[2]->position() + glm::vec2(width, 0.0f));
        maps[0] = maps[1];
        maps[1] = maps[2];
        maps[2] = first;
    }
}

}  // namespace minigames
