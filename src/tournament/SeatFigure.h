#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
namespace ui {
class UiKit;
}

namespace tournament {

// A seat's character drawn with interface pictures: the head and hands of the seat's colour and
// the hat it wears, as the store shows them.
class SeatFigure : public engine::Behaviour {
public:
    // A figure `size` canvas units across on a new child of `parent`.
    static SeatFigure& Build(ui::UiKit& kit, engine::GameObject& parent, const std::string& name, float size,
                             bool withHands = true);
    // Dresses it in what seat `seat` wears now.
    void Apply(int seat);

    engine::Image* head = nullptr;
    engine::Image* handL = nullptr;
    engine::Image* handR = nullptr;
    engine::Image* hat = nullptr;
};

}  // namespace tournament
