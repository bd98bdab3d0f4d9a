#pragma once
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
struct Sprite;
}

namespace framework {

class Figure;
class FigureSkin;

// The body pictures of one colour: the head and both hands, drawn in the colour's tint.
struct BodyData {
    const engine::Sprite* head = nullptr;
    const engine::Sprite* hand_R = nullptr;
    const engine::Sprite* hand_L = nullptr;
    engine::Color color = engine::colors::White;
};

// Swaps parts of a figure: the head and hands for a colour, the car, the tank. Each swap clones
// the template skin's attachment for (slot, key) with the new picture into `customSkin`, so the
// figure keeps its other parts; a part the template lacks is skipped.
class MixAndMatch : public engine::Component {
public:
    MixAndMatch();
    ~MixAndMatch() override;

    Figure* skeletonFigure = nullptr;
    std::string templateAttachmentsSkin = "base";
    std::string headSlot = "head";
    std::string headKey = "dau";
    std::string handRightSlot = "hand_R";
    std::string handRightKey = "t1";
    std::string handLeftSlot = "hand_L";
    std::string handLeftKey = "t2";
    std::string tankSlot = "tank";
    std::string tankKey = "1.1";
    std::string carSlot = "car";
    std::string carKey = "th";
    // Show the default skin merged with the custom one (true), or the custom skin alone.
    bool repack = true;
    std::unique_ptr<FigureSkin> customSkin;

    void Apply(const BodyData& body);
    void ApplyCar(const engine::Sprite* car, engine::Color color = engine::colors::White);
    void ApplyTank(const engine::Sprite* tank, engine::Color color = engine::colors::White);

private:
    struct Part {
        const std::string* slot;
        const std::string* key;
        const engine::Sprite* sprite;
        engine::Color color;
    };
    void Swap(const Part* parts, int count, bool copyTemplate);
    std::unique_ptr<FigureSkin> repackedSkin_;
};

}  // namespace framework
