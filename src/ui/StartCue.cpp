/*
 * Shows the markers and the countdown over a match's start freeze. While idle, Update looks for a
 * running game that is preparing and calls Begin, which sets the clock and each seat's texts; from
 * then on Update adds time and calls Follow, which places the markers and writes the count. Follow
 * returning false ends the cue through Hide. Build must come first, since the marker pointers are
 * used without null checks. Seats are numbered 0 to 3 throughout, while names and labels show 1 to
 * 4.
 */
#include "ui/StartCue.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/GamePlayController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/MatchContext.h"
#include "framework/MiniGameController.h"
#include "framework/MiniGameDescriptor.h"
#include "framework/PlayerBase.h"
#include "ui/UI.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"

namespace ui {

namespace {

// Seats 1 and 2 sit at the far edge of the table.
bool FarSeat(int seat) { return seat == 1 || seat == 2; }

// An alpha of 0 counts as no colour set, so the seat's default is used; the same happens when
// there is no game manager.
engine::Color SeatColour(int seat) {
    const core::GameManager* gm = core::GameManager::Ins;
    const engine::Color c = gm ? gm->GetColorPlayer(seat) : engine::Color{0, 0, 0, 0};
    return c.a > 0.0f ? c : DefaultSeatColor(seat);
}

// The active state may be of another kind than a mini game; the cast then gives null, and callers
// treat that as no match running.
framework::MiniGameController* RunningGame() {
    const core::GameController* gc = core::GameController::Ins;
    if (!gc || !gc->gamePlayController) return nullptr;
    return dynamic_cast<framework::MiniGameController*>(gc->gamePlayController->activeState);
}

constexpr glm::vec2 MARKER_SIZE{360, 250};
// How far above its player (toward the top of the marker, as its seat reads it) a marker sits.
constexpr float LIFT = 185.0f;

}  // namespace

// A seat with a pad comes first, then the touch wording when there is no input, and last the keys.
// The seat indexes four-entry tables, so it must be 0 to 3. For seat 1 without a pad this gives
// "Enter" in a tap game and "Arrows + Enter" otherwise.
std::string StartCue::ControlsText(int seat, bool tap, const engine::Input* input) {
    if (input && input->SeatPad(seat) >= 0) return tap ? "Pad: A" : "Pad: stick";
    static constexpr const char* STICK[4] = {"WASD + Space", "Arrows + Enter", "IJKL + R-Shift",
                                             "Num 8456 + 0"};
    static constexpr const char* BUTTON[4] = {"Space", "Enter", "Right Shift", "Num 0"};
    if (!input) return tap ? "touch the button" : "touch the stick";
    return tap ? BUTTON[seat] : STICK[seat];
}

void StartCue::Build(UiKit& kit) {
    for (int s = 0; s < 4; ++s) {
        MarkerWidgets& m = markers_[static_cast<std::size_t>(s)];
        engine::GameObject& root =
            kit.f.Group(gameObject(), fmt::format("StartCue:{}", s + 1), {0, 0}, {0, 0}, MARKER_SIZE);
        // With the pivot in the middle, the half turn for far seats spins the marker in place, and
        // the position set in Follow is the marker's centre.
        root.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
        m.root = &root;
        engine::Image& back = kit.f.CreatePanel(root, fmt::format("cueBack:{}", s + 1), {0.5f, 0.5f}, {0, 30},
                                                {300, 110}, {0.10f, 0.09f, 0.16f, 0.85f}, "panel_dark");
        back.raycastTarget = false;
        back.gameObject().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
        m.emblem = &kit.f.CreateImage(back.gameObject(), fmt::format("cueEmblem:{}", s + 1), "head",
                                      {0, 0.5f}, {14, 8}, {70, 70});
        m.emblem->raycastTarget = false;
        m.name = &kit.Label(back.gameObject(), fmt::format("cueName:{}", s + 1), fmt::format("P{}", s + 1),
                            {0, 0.5f}, {92, 18}, {110, 70}, 56, SeatColour(s));
        m.name->align = engine::TextAlign::Left;
        m.count = &kit.Label(back.gameObject(), fmt::format("cueCount:{}", s + 1), "3", {1, 0.5f}, {-20, 4},
                             {80, 90}, 72, palette::GOLD);
        m.cpu = &kit.Label(back.gameObject(), fmt::format("cueCpu:{}", s + 1), "CPU", {0, 0.5f}, {92, -30},
                           {110, 40}, 32, {0.80f, 0.82f, 0.92f, 1});
        m.cpu->align = engine::TextAlign::Left;
        m.controls =
            &kit.Label(root, fmt::format("cueControls:{}", s + 1), "", {0.5f, 0.5f}, {0, -60}, {360, 56}, 34);
        // The marker points at its player from above.
        kit.f
            .CreateImage(root, fmt::format("cuePointer:{}", s + 1), "icon_arrow_down", {0.5f, 0.5f},
                         {0, -110}, {44, 44}, SeatColour(s))
            .raycastTarget = false;
        // The whole root is turned, so the texts and the arrow turn together and a far player
        // reads them upright.
        if (FarSeat(s)) root.transform().SetLocalRotation(180.0f);
        root.SetActive(false);
    }
}

// The root is checked too, because the CPU label keeps its own active flag while its marker is
// hidden.
bool StartCue::ShowsCpu(int seat) const {
    const MarkerWidgets& m = markers_[static_cast<std::size_t>(seat)];
    return m.root->activeSelf() && m.cpu->gameObject().activeSelf();
}

void StartCue::Hide() {
    running_ = false;
    for (MarkerWidgets& m : markers_) m.root->SetActive(false);
}

// Restarts the cue from zero, even if one is running. Roles, colours and controls are read here
// once, so a change during the freeze does not show until the next Begin.
void StartCue::Begin() {
    framework::MiniGameController* game = RunningGame();
    if (!game || !game->IsPreparing()) return Hide();
    const core::GameController* gc = core::GameController::Ins;
    // The floor of 0.05 keeps the division in Follow away from zero when the delay is 0.
    length_ = gc ? std::max(0.05f, gc->TimeDelay()) : 1.0f;
    elapsed_ = 0.0f;
    running_ = true;
    const bool tap = game->descriptor().usesTab();
    const engine::Input* input = UI::Ins ? UI::Ins->input() : nullptr;
    for (int s = 0; s < 4; ++s) {
        MarkerWidgets& m = markers_[static_cast<std::size_t>(s)];
        const engine::Color c = SeatColour(s);
        m.emblem->color = c;
        m.name->color = c;
        const bool person = game->context().IsPerson(s);
        m.cpu->gameObject().SetActive(!person);
        m.controls->gameObject().SetActive(person);
        m.controls->SetText(person ? ControlsText(s, tap, input) : std::string());
    }
    // Placing the markers at once means they are never seen for a frame at an old position or with
    // an old count.
    if (!Follow()) Hide();
}

bool StartCue::Follow() {
    framework::MiniGameController* game = RunningGame();
    // Checked again every frame: the end of the freeze, a hidden game or a missing one is what
    // ends the cue.
    if (!game || !game->IsPreparing() || !game->gameObject().activeSelf()) return false;
    const auto* world = scene().GetSystem<engine::RenderWorld>();
    const engine::Camera* camera = world ? world->mainCamera() : nullptr;
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (!camera || !canvas) return false;
    for (int s = 0; s < 4; ++s) {
        MarkerWidgets& m = markers_[static_cast<std::size_t>(s)];
        const framework::PlayerBase* player = game->SeatPlayer(s);
        // A seat without a player, or whose player is hidden, gets no marker. This is tested each
        // frame, so a marker can also come back during the freeze.
        const bool shown = player && player->gameObject().activeInHierarchy();
        if (m.root->activeSelf() != shown) m.root->SetActive(shown);
        if (!shown) continue;
        // The player's world position goes to the screen and then to canvas units, the units that
        // LIFT and MARKER_SIZE are in.
        const glm::vec2 at =
            canvas->ScreenToCanvas(camera->WorldToScreenPoint(player->transform().position()));
        // Above the player as its seat looks at it: up the screen for the near edge, down for the far.
        glm::vec2 pos = at + glm::vec2(0.0f, FarSeat(s) ? -LIFT : LIFT);
        const glm::vec2 half = MARKER_SIZE * 0.5f;
        const glm::vec2 size = canvas->size();
        // Keeps the whole marker on the canvas: its half size is 180 by 125, so a player at x 50
        // gets a marker at x 180. The canvas must be at least as large as a marker, as clamp needs
        // its lower bound not to exceed the upper.
        pos = {std::clamp(pos.x, half.x, size.x - half.x), std::clamp(pos.y, half.y, size.y - half.y)};
        m.root->GetComponent<engine::RectTransform>()->SetAnchoredPosition(pos);
    }
    // Each number lasts a third of the freeze. With a length of 1.5 and 0.6 elapsed, 1.2 is cut to
    // 1 and the count is 2. The clamp holds it at 1 if the freeze runs past its expected length.
    const int count = std::clamp(3 - static_cast<int>(elapsed_ / length_ * 3.0f), 1, 3);
    const std::string text = fmt::format("{}", count);
    for (MarkerWidgets& m : markers_)
        if (m.count->text != text) m.count->SetText(text);
    return true;
}

void StartCue::Update() {
    if (!running_) {
        // A match has just been shown: its players stand in the freeze, so the cue starts.
        const framework::MiniGameController* game = RunningGame();
        // Also retries after a Hide: if the camera or canvas was not there yet, the cue begins
        // anew on a later frame while the game is still preparing.
        if (game && game->IsPreparing()) Begin();
        return;
    }
    // Unscaled time keeps the count running when the game's time scale is 0.
    elapsed_ += time().unscaledDeltaTime;
    if (!Follow()) Hide();
}

}  // namespace ui
