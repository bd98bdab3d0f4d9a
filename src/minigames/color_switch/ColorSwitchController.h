#pragma once
#include <glm/vec2.hpp>
#include <memory>

#include <array>
#include <vector>

#include "core/ColorSwitchConfigs.h"
#include "engine/render/ShapeRecipe.h"
#include "framework/MiniGameController.h"

namespace engine {
class CellGridRenderer;
class GameObject;
struct Prefab;
}  // namespace engine

namespace framework {
struct MatchContext;
}

namespace minigames {

class ColorSwitchBullet;

class ColorSwitchBox;
class ColorSwitchCanon;
class ColorSwitchPlayer;

// Color Switch: a floor of tiles that every car paints in its seat's colour as it drives over
// them. On the paint yard (map 0) painting earns nothing by itself: a score item turns up every
// few seconds and whoever picks it up cashes in every tile of his colour (a point each; those
// tiles go neutral), and a gun item fires a ring of eight stunning bullets. On the cannon court
// (map 1) each tile a car takes from someone else or from the floor is a point at once, and the
// cannons on the border fire every three seconds. After timePlay seconds the seats are ranked by
// points; equal points go to whoever had them first, then to a drawn lot (never to a seat number,
// which would hand the last seat every shared lead).
class ColorSwitchController : public framework::MiniGameController {
public:
    static constexpr float ITEM_SECONDS = 5.0f;
    static constexpr float CANON_SECONDS = 3.0f;

    core::ColorSwitchConfigs configs;
    const engine::Prefab* colorSwitchPlayer = nullptr;
    const engine::Prefab* scoreItem = nullptr;
    const engine::Prefab* gunItem = nullptr;
    // The bullets in flight (each bullet adds itself while active).
    std::shared_ptr<std::vector<const ColorSwitchBullet*>> liveBullets =
        std::make_shared<std::vector<const ColorSwitchBullet*>>();
    // Per map: its root object (shown only while it plays), its tiles and its floor's renderer.
    std::vector<engine::GameObject*> maps;
    std::vector<engine::CellGridRenderer*> floors;
    std::vector<ColorSwitchBox*> listBox1;
    std::vector<ColorSwitchBox*> listBox2;
    std::vector<ColorSwitchCanon*> canons;
    // The tile size of each map (the computer players read the floor by it).
    std::vector<glm::vec2> tileSizes;

    std::vector<ColorSwitchBox*> tempList;
    std::vector<ColorSwitchPlayer*> colorSwitchPlayers;
    std::array<int, 4> playerScores{};
    float time = 60.0f;
    bool isEnd = false;
    std::vector<int> idxPosSpawnedPlayer;
    bool ScoreSpawned = false;
    bool GunSpawned = false;
    int currentMap = 0;
    // The items on the field (valid while ScoreSpawned / GunSpawned).
    engine::GameObject* scoreOnField = nullptr;
    engine::GameObject* gunOnField = nullptr;
    // Game seconds since the match began, and when each seat's points last changed.
    float clock = 0.0f;
    std::array<float, 4> reachedAt{};

    void OnShow(int indexMap) override;
    using core::GamePlay::CheckScore;
    // Cashes in the tiles of seat `type` (the score item was picked up).
    void CheckScore(int type);
    // A car of seat `type` is over `box`: paints it, for a point on the cannon court.
    void PaintTile(ColorSwitchBox& box, int type);
    void ExcuteOnEndTime();
    void CheckWin();

    // The tile under a world point on the running map, or null.
    ColorSwitchBox* TileAt(glm::vec2 world) const;
    // Tiles of the running map painted by a seat.
    int TilesOf(int seat) const;
    float timePlay() const { return configs.timePlay; }

    bool HandToComputer(int seat) override;
    framework::PlayerBase* SeatPlayer(int seat) const override;
    void FixedUpdate() override;

private:
    void SpawnItems();
    void FireCanons();
    void ShowScores() const;
    float itemClock_ = 0.0f;
    float canonClock_ = 0.0f;
};

core::GamePlay& MakeColorSwitch(const framework::MatchContext& context, engine::GameObject& parent);
engine::ShapeRecipe ColorSwitchMapIcon(int map);

}  // namespace minigames
