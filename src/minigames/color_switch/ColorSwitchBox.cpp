/*
 * Keeps a tile's owner and its drawn colour in step: painting and refreshing set type and isOwned,
 * then send the colour through Show to one grid cell. OwnedBy decides whether a paint or a cash-in
 * counts.
 */
#include "minigames/color_switch/ColorSwitchBox.h"

#include "engine/render/CellGridRenderer.h"

namespace minigames {

void ColorSwitchBox::Show(engine::Color c) const {
    if (grid) grid->SetColor(row, column, c);
}

void ColorSwitchBox::UpdateColor(int seat) {
    if (seat < 0 || seat >= 4) return;
    type = static_cast<framework::PlayerType>(seat);
    isOwned = true;
    Show(colors[static_cast<std::size_t>(seat)]);
}

bool ColorSwitchBox::ChangeScore(int seat) {
    if (seat < 0 || seat >= 4 || OwnedBy(seat)) return false;
    UpdateColor(seat);
    return true;
}

void ColorSwitchBox::Refresh() {
    isOwned = false;
    // Just a placeholder: isOwned is what marks the tile as neutral.
    type = framework::PlayerType::Player1;
    Show(startColor);
}

bool ColorSwitchBox::CheckScore(int seat) {
    if (!OwnedBy(seat)) return false;
    Refresh();
    return true;
}

int ColorSwitchBox::CheckOnwer(int seat, int highestPerson) const {
    if (!isOwned) return 3;
    const int owner = static_cast<int>(type);
    if (owner <= highestPerson) return 2;
    return owner != seat ? 1 : 0;
}

}  // namespace minigames
