/*
 * Changes a figure's pictures by building skins at run time. Each Apply call packs its slots, keys
 * and pictures into Part entries, and Swap clones the matching template attachments into one
 * custom skin that lives across calls. The figure is then given that skin, alone or merged.
 */
#include "framework/MixAndMatch.h"

#include "framework/Figure.h"

namespace framework {

// Constructor and destructor are defined here because the header only forward-declares FigureSkin,
// and unique_ptr needs the full type to delete it.
MixAndMatch::MixAndMatch() = default;
MixAndMatch::~MixAndMatch() = default;

void MixAndMatch::Apply(const BodyData& body) {
    const Part parts[] = {{&headSlot, &headKey, body.head, body.color},
                          {&handRightSlot, &handRightKey, body.hand_R, body.color},
                          {&handLeftSlot, &handLeftKey, body.hand_L, body.color}};
    Swap(parts, 3, false);
}

void MixAndMatch::ApplyCar(const engine::Sprite* car, engine::Color color) {
    const Part part{&carSlot, &carKey, car, color};
    Swap(&part, 1, false);
}

void MixAndMatch::ApplyTank(const engine::Sprite* tank, engine::Color color) {
    const Part part{&tankSlot, &tankKey, tank, color};
    Swap(&part, 1, true);
}

void MixAndMatch::Swap(const Part* parts, int count, bool copyTemplate) {
    Figure* figure = skeletonFigure;
    if (!figure) return;
    if (!customSkin) customSkin = std::make_unique<FigureSkin>("custom skin");
    FigureSkin* templateSkin = figure->FindSkin(templateAttachmentsSkin);
    if (!templateSkin) return;
    if (copyTemplate) customSkin->AddSkin(*templateSkin);
    for (int i = 0; i < count; ++i) {
        const Part& p = parts[i];
        const int slot = figure->FindSlotIndex(*p.slot);
        // A null picture leaves the slot's entry in the custom skin as an earlier swap set it.
        if (slot < 0 || !p.sprite) continue;
        const FigureAttachment* original = templateSkin->GetAttachment(slot, *p.key);
        if (!original) continue;
        // Works on a copy, so the template keeps its own picture and colour for later swaps.
        FigureAttachment clone = *original;
        clone.sprite = p.sprite;
        clone.color = p.color;
        customSkin->SetAttachment(slot, *p.key, clone);
    }
    if (repack) {
        if (!repackedSkin_) repackedSkin_ = std::make_unique<FigureSkin>("repacked skin");
        repackedSkin_->Clear();
        repackedSkin_->AddSkin(figure->defaultSkin());
        repackedSkin_->AddSkin(*customSkin);
        figure->SetSkin(repackedSkin_.get());
    } else {
        figure->SetSkin(customSkin.get());
    }
    figure->SetSlotsToSetupPose();
    figure->Refresh();
}

}  // namespace framework
