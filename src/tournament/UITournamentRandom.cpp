/*
 * Draws a tournament's series with a slot machine. A full drag of the knob, or its button, ends in
 * PointDrag::SetIsCheck, which raises Roll; the screen's Roll then has each column pick its stop,
 * hands the values to the Tournament and starts the light and launch routines. The result is fixed
 * at that moment, and the spinning only reveals it. The columns take their pictures from the
 * tournament's mode when they are enabled, so the mode must be set by then. The rolled_ flag
 * allows one draw per visit, and OnShow clears it.
 */
#include "tournament/UITournamentRandom.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "presentation/AudioManager.h"
#include "tournament/Tournament.h"
#include "tournament/TournamentArt.h"
#include "ui/UI.h"
#include "ui/UIScreen.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"

namespace tournament {

namespace palette = ui::palette;

namespace {

// The spin starts from this item and glides back to its stop, about two hundred items away.
constexpr int SPIN_FROM = 300;
// Stopping items lie in one run of the strip starting at (about) this item.
constexpr int STOP_BASE = 100;
// Where the pull hint rests beside the lever.
constexpr float HAND_Y = 10.0f;

// Looked up afresh on each call and null when there is no controller, so callers check the result.
Tournament* TheTournament() {
    core::GameController* gc = core::GameController::Ins;
    return gc ? gc->tournament : nullptr;
}

// False when there is no tournament as well, in which case the columns list the games.
bool TankMode() {
    const Tournament* t = TheTournament();
    return t && t->GetTournamentMode() == TournamentMode::TankBattle;
}

}  // namespace

// ---- Lights --------------------------------------------------------------------------------

void RollPoint::SetActive(bool on) {
    // Only the lit picture is switched; the unlit bulb is the object that holds this component and
    // stays in view.
    active = on;
    if (activeImg) activeImg->SetActive(on);
}

// ---- Columns -------------------------------------------------------------------------------

void RouletteColumn::OnEnable() {
    // The three lists run in parallel: index i is one choice's picture, value and name. They are
    // rebuilt whenever the column is enabled, because the mode may have changed since the last
    // visit.
    pictures.clear();
    values.clear();
    names.clear();
    engine::Graphics* g = ui::UI::Ins ? ui::UI::Ins->graphics : nullptr;
    if (TankMode()) {
        for (int a = 0; a < Tournament::TankArenaCount(); ++a) {
            pictures.push_back(g ? ui::EnsureSprite(*g, TankArenaSprite(a)) : nullptr);
            values.push_back(a);
            names.push_back(fmt::format("ARENA {}", a + 1));
        }
    } else {
        // Only the games this build has: a column never stops on one it could not start.
        const core::GameManager* gm = core::GameManager::Ins;
        for (core::GameState s : Tournament::RegisteredGames()) {
            const core::GameDataItem* d = gm ? gm->gameData.GetDataItem(s) : nullptr;
            // A missing picture is still added, as null, to keep the indexes of the three lists in
            // step.
            pictures.push_back(g && d ? ui::EnsureSprite(*g, d->icon) : nullptr);
            values.push_back(static_cast<int>(s));
            names.push_back(d ? d->strName : core::GameStateName(s));
        }
    }
    if (list) list->SetSprites(pictures);
    ShowName("");
    // With no stop chosen, Update leaves the name plate hidden and Spinning answers false.
    stopItem = -1;
    started_ = false;
}

void RouletteColumn::ShowName(const std::string& name) {
    if (nameTxt) nameTxt->SetText(name);
    // An empty name hides the plate too, so no bare panel is left under the column.
    if (namePlate) namePlate->SetActive(!name.empty());
}

void RouletteColumn::OnDisable() {
    if (list) list->JumpTo(0);
}

int RouletteColumn::OnShow(int column) {
    // At least 1, because the next steps divide by n.
    const int n = std::max(1, PictureCount());
    // One item of a whole run of the strip, so every picture has the same chance.
    const int base = (STOP_BASE + n - 1) / n * n;
    // The base is the first multiple of n at or above STOP_BASE, so the offset drawn here is also
    // the index of the picture. With 7 pictures it is (100 + 6) / 7 * 7 = 105, and item 107 shows
    // picture 2.
    const int r = base + scene().random().Range(0, n);
    // The stop is stored before the list moves, so Spinning is true from this call on, even during
    // the short wait in ISpin.
    stopItem = r;
    started_ = true;
    ShowName("");
    list->JumpTo(SPIN_FROM);
    // Later columns spin longer, so they stop from left to right: column 0 glides for 4 seconds,
    // column 1 for 5.
    StartRoutine(ISpin(r, static_cast<float>(column) + 4.0f));
    return r;
}

engine::Routine RouletteColumn::ISpin(int item, float duration) {
    co_await engine::WaitForSeconds(0.1f);
    list->ScrollTo(item, duration);
}

bool RouletteColumn::Spinning() const {
    // The comparison with stopItem covers the moment before ScrollTo starts: the list rests at
    // SPIN_FROM and is not scrolling, yet the column must not count as stopped.
    return started_ && list && (list->scrolling() || list->currentItem() != stopItem);
}

int RouletteColumn::ValueOf(int item) const {
    if (values.empty()) return 0;
    const int n = static_cast<int>(values.size());
    // The strip repeats its pictures, so an item maps to a value by remainder. The second
    // remainder keeps a negative item in range: with n = 3, item -1 gives -1, then 2, then 2.
    return values[static_cast<std::size_t>(((item % n) + n) % n)];
}

// ---- Lever ---------------------------------------------------------------------------------

void PointDrag::Start() { Ensure(); }

// Runs its body once, from whichever of Start, Pull or a pointer event comes first. A later
// reading could take a half-pulled knob as the rest position. Without a RectTransform started_
// stays false and the next call tries again.
void PointDrag::Ensure() {
    if (started_) return;
    // The rest position as built (a key may pull it before its first frame).
    rect_ = gameObject().GetComponent<engine::RectTransform>();
    startPos = rect_ ? rect_->anchoredPosition().y : 0.0f;
    started_ = rect_ != nullptr;
}

// Arms the lever again for a new visit and brings the hint back.
void PointDrag::OnEnable() { SetIsCheck(false); }

void PointDrag::Update() {
    if (!rod || !rect_) return;
    // The rod runs from the knob down to its base.
    const float top = rect_->anchoredPosition().y;
    // The rod is as long as the knob is high above its base: with the knob at 110 and rodBottom at
    // -270 it is 380. The floor of 40 keeps it from shrinking to nothing or turning negative.
    rod->sizeDelta.y = std::max(40.0f, top - rodBottom);
    rod->SetAnchoredPosition({rect_->anchoredPosition().x, rodBottom});
}

void PointDrag::MoveBack() {
    if (!rect_) return;
    // An earlier return is ended first, so that two tweens never pull the knob to and fro.
    back_.Kill();
    if (auto* tweens = scene().GetSystem<engine::TweenManager>())
        back_ = tweens->LocalMove(transform(), {rect_->anchoredPosition().x, startPos}, 0.25f)
                    .SetEase(engine::Ease::OutBack);
}

void PointDrag::SetIsCheck(bool on) {
    // Set before Roll is raised, so OnDrag and Pull already ignore further input while the
    // subscribers run.
    isCheck = on;
    if (hand) hand->SetActive(!on);
    if (!on) return;
    MoveBack();
    Roll.Raise();
}

// The way in for the button's click. It puts the knob at the bottom of its travel and completes
// the pull as a drag would. After a drag that has already rolled, isCheck makes a click on the
// same knob do nothing.
void PointDrag::Pull() {
    Ensure();
    if (isCheck || !rect_) return;
    back_.Kill();
    rect_->SetAnchoredPosition({rect_->anchoredPosition().x, startPos - TRAVEL});
    SetIsCheck(true);
}

void PointDrag::OnPointerDown(const engine::PointerEventData& e) {
    Ensure();
    lastMousePosition = e.canvasPosition;
    // The knob stops where it was caught instead of sliding on under the pointer.
    back_.Kill();
}

void PointDrag::OnDrag(const engine::PointerEventData& e) {
    Ensure();
    if (isCheck || !rect_) return;
    const glm::vec2 p = rect_->anchoredPosition();
    // Adds the pointer's movement since the last event, not its position, so the knob doesn't jump
    // to the pointer's centre. The clamp keeps it between rest and full travel: from a rest of
    // 110, a move of 30 down gives 80 and a move up stays at 110.
    const float y = std::clamp(p.y + (e.canvasPosition.y - lastMousePosition.y), startPos - TRAVEL, startPos);
    rect_->SetAnchoredPosition({p.x, y});
    lastMousePosition = e.canvasPosition;
    // The clamp returns the lower limit itself once the pointer is past it, so this comparison is
    // met exactly at full travel.
    if (y <= startPos - TRAVEL) SetIsCheck(true);
}

void PointDrag::OnPointerUp(const engine::PointerEventData&, bool) {
    // A half pull springs back without rolling; a full one was already sent back by SetIsCheck.
    if (!isCheck) MoveBack();
}

// ---- The screen ----------------------------------------------------------------------------

void UITournamentRandom::Build(ui::UiKit& kit) {
    EnsureTournamentArt(kit.graphics());
    engine::GameObject& page = gameObject();
    kit.Background(page, {0.30f, 0.18f, 0.52f, 1}, {0.12f, 0.08f, 0.26f, 1});
    title_ = &kit.Title(page, "PULL THE LEVER!");
    back_ = &kit.BackButton(page, [] { ui::UI::Ins->screen->JumpBack(); });

    // The cabinet and its window.
    engine::Image& cabinet =
        kit.f.CreatePanel(page, "Cabinet", {0.5f, 0.5f}, {-90, -70}, {1300, 650}, palette::RED);
    engine::CentrePivot(cabinet.gameObject());
    cabinet.raycastTarget = false;
    engine::Image& window = kit.f.CreatePanel(cabinet.gameObject(), "Window", {0.5f, 0.5f}, {0, 0},
                                              {1100, 440}, {0.10f, 0.09f, 0.16f, 1}, "panel_dark");
    engine::CentrePivot(window.gameObject());
    window.raycastTarget = false;
    for (int c = 0; c < COLUMNS; ++c) {
        // Centres the row on the window: with three columns x is -350, 0 and 350. The name plates
        // below use the same formula to line up with their columns.
        const float x = (static_cast<float>(c) - static_cast<float>(COLUMNS - 1) * 0.5f) * 350.0f;
        engine::ScrollList& list = kit.f.CreateScrollList(
            window.gameObject(), fmt::format("Column:{}", c + 1), {0.5f, 0.5f}, {x, 0}, {320, 410}, 205.0f);
        engine::CentrePivot(list.gameObject());
        // The strip moves by the spin alone; a player dragging it could shift the picture away
        // from the drawn stop.
        list.draggable = false;
        list.itemPadding = 18.0f;
        list.itemBackground = kit.Sprite("ui/tile");
        list.itemBackgroundColor = palette::WHITE;
        auto& column = list.gameObject().AddComponent<RouletteColumn>();
        column.list = &list;
        columns[static_cast<std::size_t>(c)] = &column;
    }
    engine::Image& plate =
        kit.f.CreatePanel(cabinet.gameObject(), "Marquee", {0.5f, 1}, {0, 0}, {560, 100}, palette::GOLD);
    engine::CentrePivot(plate.gameObject());
    plate.raycastTarget = false;
    kit.Plain(plate.gameObject(), "MarqueeText", "ROULETTE", {0.5f, 0.5f}, {0, 0}, {520, 90}, 64, true);
    // The pay line: where each column's game is read.
    for (int side = 0; side < 2; ++side) {
        engine::Image& arrow =
            kit.f.CreateImage(window.gameObject(), side ? "PayLineRight" : "PayLineLeft",
                              side ? "icon_arrow_left" : "icon_arrow_right", {side ? 1.0f : 0.0f, 0.5f},
                              {side ? 40.0f : -40.0f, 0}, {80, 80}, palette::GOLD);
        engine::CentrePivot(arrow.gameObject());
        arrow.raycastTarget = false;
    }
    // Two rings of chase lights: big bulbs round the cabinet, small dots round the window.
    auto ring = [&](engine::GameObject& parent, const char* prefix, glm::vec2 half, int count, float size,
                    std::vector<RollPoint*>& out, float gapTop) {
        // Lights are spaced evenly along the outline, so the distance d is turned into a point
        // side by side: top, right, bottom, left. Each failed test has already taken its side off
        // d. For half sizes 620 and 295 the outline is 3660 and 24 lights are 152.5 apart; light
        // index 9 is at 1372.5, which is 132.5 down the right side, at (620, 162.5).
        const float perimeter = 4.0f * (half.x + half.y);
        for (int i = 0; i < count; ++i) {
            // Clockwise from the top-left corner.
            float d = perimeter * static_cast<float>(i) / static_cast<float>(count);
            glm::vec2 p;
            if (d < 2 * half.x) p = {-half.x + d, half.y};
            else if ((d -= 2 * half.x) < 2 * half.y) p = {half.x, half.y - d};
            else if ((d -= 2 * half.y) < 2 * half.x) p = {half.x - d, -half.y};
            else p = {-half.x, -half.y + (d - 2 * half.x)};
            // None under the marquee.
            if (p.y >= half.y && std::abs(p.x) < gapTop) continue;
            engine::Image& base = kit.f.CreateImage(parent, fmt::format("{}:{}", prefix, i + 1),
                                                    "tournament/bulb_off", {0.5f, 0.5f}, p, {size, size});
            engine::CentrePivot(base.gameObject());
            base.raycastTarget = false;
            // A child of the unlit bulb and 1.7 times its size, so the glow reaches past the bulb
            // when it is switched on.
            engine::Image& lit =
                kit.f.CreateImage(base.gameObject(), fmt::format("{}Lit:{}", prefix, i + 1),
                                  "tournament/bulb", {0.5f, 0.5f}, {0, 0}, glm::vec2(size * 1.7f));
            engine::CentrePivot(lit.gameObject());
            lit.raycastTarget = false;
            auto& point = base.gameObject().AddComponent<RollPoint>();
            point.activeImg = &lit.gameObject();
            point.SetActive(false);
            out.push_back(&point);
        }
    };
    // With a gap of 320 the top lights at indexes 2 to 6 are left out, so 19 of 24 remain. The
    // chase runs over the lights in the list and passes straight across the gap.
    ring(cabinet.gameObject(), "RollPoint", {620, 295}, 24, 44, rollPoints, 320.0f);
    // A gap of 0 leaves out nothing, since no distance is below 0.
    ring(window.gameObject(), "DotPoint", {566, 236}, 32, 22, dotPoints, 0.0f);
    // Each column's game on a plate below it, over the lights.
    for (int c = 0; c < COLUMNS; ++c) {
        RouletteColumn& column = *columns[static_cast<std::size_t>(c)];
        const float x = (static_cast<float>(c) - static_cast<float>(COLUMNS - 1) * 0.5f) * 350.0f;
        engine::Image& namePlate =
            kit.f.CreatePanel(cabinet.gameObject(), fmt::format("ColumnPlate:{}", c + 1), {0.5f, 0.5f},
                              {x, -262}, {330, 76}, {0.10f, 0.09f, 0.16f, 1}, "panel_dark");
        engine::CentrePivot(namePlate.gameObject());
        namePlate.raycastTarget = false;
        column.namePlate = &namePlate.gameObject();
        column.nameTxt = &kit.Label(namePlate.gameObject(), fmt::format("ColumnName:{}", c + 1), "",
                                    {0.5f, 0.5f}, {0, 0}, {310, 70}, 42, palette::WHITE);
        column.nameTxt->bestFit = true;
        column.nameTxt->minFontSize = 24.0f;
        column.ShowName("");
    }

    // The lever beside the cabinet: a rod on a base, and the knob that is pulled.
    engine::Image& base =
        kit.f.CreatePanel(page, "LeverBase", {0.5f, 0.5f}, {680, -270}, {150, 120}, {0.36f, 0.36f, 0.44f, 1});
    engine::CentrePivot(base.gameObject());
    base.raycastTarget = false;
    engine::Image& rod =
        kit.f.CreateImage(page, "LeverRod", "tournament/lever_rod", {0.5f, 0.5f}, {680, -270}, {40, 300});
    rod.raycastTarget = false;
    rod.type = engine::Image::Type::Sliced;
    auto* rodRect = rod.gameObject().GetComponent<engine::RectTransform>();
    // Pivoted at its foot, the rod grows upwards when PointDrag::Update changes its height, and
    // the foot stays on the base.
    rodRect->pivot = {0.5f, 0.0f};
    engine::Image& knob =
        kit.f.CreateImage(page, "lever", "tournament/lever_knob", {0.5f, 0.5f}, {680, 110}, {150, 150});
    engine::CentrePivot(knob.gameObject());
    lever = &knob.gameObject().AddComponent<PointDrag>();
    lever->rod = rodRect;
    lever->rodBottom = -270.0f;
    // Keys and scripts pull it through a button (the drag comes first for fingers and the mouse).
    auto& button = knob.gameObject().AddComponent<engine::Button>();
    button.targetGraphic = &knob;
    button.onClick.Subscribe([this] { lever->Pull(); });
    engine::GameObject& hand = kit.f.Group(page, "hand", {0.5f, 0.5f}, {840, HAND_Y}, {160, 260});
    kit.Label(hand, "HandText", "PULL!", {0.5f, 1}, {0, 0}, {200, 80}, 56, palette::GOLD);
    kit.f.CreateImage(hand, "HandArrow", "icon_arrow_down", {0.5f, 0}, {0, 20}, {120, 120}, palette::GOLD)
        .raycastTarget = false;
    lever->hand = &hand;
    // Held as a member so the subscription lasts as long as the screen keeps it.
    roll_ = engine::ScopedConnection(lever->Roll.Subscribe([this] { Roll(); }));

    countdown_ = &kit.Label(page, "countdown", "", {0.5f, 0}, {0, 40}, {1200, 80}, 52, palette::WHITE);
}

void UITournamentRandom::OnShow() {
    IScreen::OnShow();
    // Ends a launch or chase still waiting from an earlier visit; a leftover IStart would call
    // NextGame before the lever is pulled.
    StopAllRoutines();
    rolled_ = false;
    startsIn_ = 0.0f;
    back_->SetInteractable(true);
    title_->SetText(TankMode() ? "TANK BATTLE: PULL THE LEVER!" : "PULL THE LEVER!");
    countdown_->SetText("Drag the red knob down (or press Enter on it)");
    for (auto* ring : {&rollPoints, &dotPoints})
        for (RollPoint* p : *ring) p->SetActive(false);
    currentRollPoint = currentDotPoint = 0;
    // The hint bobs towards the pull until the lever is pulled (hiding it ends the tween).
    if (auto* tweens = scene().GetSystem<engine::TweenManager>(); tweens && lever && lever->hand) {
        // The old bob is ended and the height reset before the new one starts, so it swings
        // between 10 and -30 on each visit instead of drifting from wherever it was left.
        tweens->Kill(*lever->hand);
        engine::Transform& h = lever->hand->transform();
        h.SetLocalPosition({h.localPosition().x, HAND_Y});
        tweens->LocalMove(h, {h.localPosition().x, HAND_Y - 40.0f}, 0.5f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void UITournamentRandom::OnBack() {
    // Once pulled, the series is drawn and the first game is on its way.
    if (!rolled_) IScreen::OnBack();
}

engine::GameObject* UITournamentRandom::FirstFocus() const { return lever ? &lever->gameObject() : nullptr; }

void UITournamentRandom::Roll() {
    Tournament* t = TheTournament();
    // Leaves before rolled_ is set when there is no tournament, so the back button and Escape keep
    // working.
    if (rolled_ || !t) return;
    rolled_ = true;
    const bool tank = t->GetTournamentMode() == TournamentMode::TankBattle;
    std::vector<core::GameState> series;
    std::vector<int> arenas;
    for (int c = 0; c < COLUMNS; ++c) {
        RouletteColumn* column = columns[static_cast<std::size_t>(c)];
        // OnShow draws the stop and starts the spin in one call, so it must be called once per
        // column; a second call would draw another stop than the one stored here.
        const int value = column->ValueOf(column->OnShow(c));
        gameIndexs[static_cast<std::size_t>(c)] = value;
        if (tank) arenas.push_back(value);
        else series.push_back(static_cast<core::GameState>(value));
    }
    // The series is handed over now, well before IStart calls NextGame.
    if (tank) t->UpdateTankStack(arenas);
    else t->UpdateStack(series);
    if (auto* audio = presentation::AudioManager::Ins) audio->PlaySound(presentation::SoundType::SpinWheel);
    back_->SetInteractable(false);
    title_->SetText("GOOD LUCK!");
    // The routines get pointers to the screen's own lists and indexes, which therefore have to
    // outlive them. The smaller step makes the dots run twice as fast as the bulbs.
    StartRoutine(IChase(&rollPoints, &currentRollPoint, 0.1f));
    StartRoutine(IChase(&dotPoints, &currentDotPoint, 0.05f));
    // This only feeds the countdown text; the launch itself is timed by IStart with the same
    // constant.
    startsIn_ = START_AFTER;
    StartRoutine(IStart());
}

engine::Routine UITournamentRandom::IChase(std::vector<RollPoint*>* points, int* current, float step) {
    // An empty ring would make the first access and the remainder below invalid.
    if (points->empty()) co_return;
    const float runTime = scene().random(engine::RandomStream::Cosmetic).Range(5.4f, 5.7f);
    float elapsed = 0.0f;
    *current = 0;
    (*points)[0]->SetActive(true);
    // One light is lit at a time: the current one goes out, the next comes on, and the last wraps
    // to the first. When the time is up the last one lit stays on.
    while (elapsed < runTime) {
        (*points)[static_cast<std::size_t>(*current)]->SetActive(false);
        *current = (*current + 1) % static_cast<int>(points->size());
        (*points)[static_cast<std::size_t>(*current)]->SetActive(true);
        co_await engine::WaitForSeconds(step);
        // Counts the planned step and not the measured time, so slow frames stretch the chase a
        // little.
        elapsed += step;
    }
}

engine::Routine UITournamentRandom::IStart() {
    co_await engine::WaitForSeconds(START_AFTER);
    // The tournament is looked up again after the wait, since it may be gone by then.
    if (Tournament* t = TheTournament()) t->NextGame();
}

void UITournamentRandom::Update() {
    if (!rolled_) return;
    // Held at 0, so the text never counts into negative numbers if the launch comes a frame late.
    startsIn_ = std::max(0.0f, startsIn_ - time().deltaTime);
    // Each column names its game once it has stopped.
    for (RouletteColumn* c : columns)
        if (c->stopItem >= 0 && !c->Spinning() && c->nameTxt->text.empty()) {
            // An empty label serves as the mark for "not named yet", so a column is named once and
            // then skipped. The remainder matches ValueOf, which keeps the shown name and the
            // drawn value on the same index.
            const int n = std::max(1, c->PictureCount());
            c->ShowName(c->names.empty() ? std::string()
                                         : c->names[static_cast<std::size_t>(((c->stopItem % n) + n) % n)]);
        }
    // Rounded up, so 2.1 seconds left reads 3 and 0 appears only when the time has run out.
    countdown_->SetText(fmt::format("The first game starts in {}", static_cast<int>(std::ceil(startsIn_))));
}

}  // namespace tournament
