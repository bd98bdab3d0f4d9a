#include "minigames/color_switch/ColorSwitchAI.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/CellGridRenderer.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/ai/Aim.h"
#include "framework/ai/Steering.h"
#include "minigames/color_switch/ColorSwitchBox.h"
#include "minigames/color_switch/ColorSwitchController.h"
#include "minigames/color_switch/ColorSwitchItems.h"
#include "minigames/color_switch/ColorSwitchPlayer.h"

namespace minigames {

namespace {
constexpr int PAINT_DIRECTIONS = 16;
constexpr int PAINT_SAMPLES = 7;
constexpr float SAMPLE_STEP = 0.45f;
constexpr float DODGE_RADIUS = 3.5f;

// The unit directions PaintHeading tries: a run along each of PAINT_DIRECTIONS, and the ways on
// from its end (up to two eighths of a turn either side). Fixed angles, so worked out once.
struct PaintWays {
    std::array<glm::vec2, PAINT_DIRECTIONS> run;
    std::array<std::array<glm::vec2, 5>, PAINT_DIRECTIONS> on;
};
const PaintWays& Ways() {
    static const PaintWays ways = [] {
        PaintWays w{};
        for (int i = 0; i < PAINT_DIRECTIONS; ++i) {
            const float a = glm::radians(360.0f / PAINT_DIRECTIONS * static_cast<float>(i));
            w.run[static_cast<std::size_t>(i)] = {std::cos(a), std::sin(a)};
            for (int k = -2; k <= 2; ++k) {
                const float b = a + glm::radians(45.0f * static_cast<float>(k));
                w.on[static_cast<std::size_t>(i)][static_cast<std::size_t>(k + 2)] = {std::cos(b),
                                                                                      std::sin(b)};
            }
        }
        return w;
    }();
    return ways;
}
}  // namespace

void ColorSwitchAI::OnShow(ColorSwitchPlayer* owner, core::ComputerLevel level,
                           const framework::ai::LevelParams& params) {
    player = owner;
    level_ = level;
    params_ = params;
    playerType = owner->playerType;
    configs = owner->colorSwitchController->configs;
    {
        engine::Random& stream = computerRandom();
        const uint64_t high = stream.NextUInt();  // two statements: the order of the draws is fixed
        rng_.Seed((high << 32) | stream.NextUInt());
    }
    data = configs.balances.empty() ? core::dataBalance{}
                                    : configs.balances[static_cast<std::size_t>(
                                          rng_.Range(0, static_cast<int>(configs.balances.size())))];
    score.fill(0.0f);
    dirMove = glm::vec2(0.0f);
    checkClock_ = CHECK_SECONDS;  // the first check comes at once
    heading_ = owner->transform().up();
    aimError_ = 0.0f;
    timer_.Reset(params.decisionInterval, rng_);
    goal_.SetReaction(params.reactionSeconds);
    goal_.Reset();
}

glm::vec2 ColorSwitchAI::Position() const { return player->transform().position(); }

void ColorSwitchAI::CheckDir() {
    if (!player || player->IsStun()) return;
    const ColorSwitchController& c = *player->colorSwitchController;
    const engine::PhysicsWorld* world = gameObject().scene().GetSystem<engine::PhysicsWorld>();
    if (!world) return;
    const auto& tags = framework::ObjectTags::Tags();
    // The people's seats are the ones a person drives now: a seat handed to the computer (a person
    // who left, or a table of computer players) is no longer one to chase.
    int highestPerson = -1;
    for (const ColorSwitchPlayer* p : c.colorSwitchPlayers)
        if (p->typeControl == framework::TypeControl::PlayerControl)
            highestPerson = std::max(highestPerson, p->playerType);
    const glm::vec2 up = player->transform().up();
    const glm::vec2 right = player->transform().right();
    std::array<engine::RaycastHit2D, 96> hits{};
    int best = -1;
    float bestScore = 0.0f;
    for (int i = 0; i < DIRECTIONS; ++i) {
        const float a = glm::radians(30.0f * static_cast<float>(i));
        const glm::vec2 d = glm::normalize(up * std::cos(a) + right * std::sin(a));
        const int n = world->CircleCastAll(Position(), 0.3f, d, engine::PhysicsWorld::MAX_QUERY_DISTANCE,
                                           engine::layers::ALL, hits);
        float direct = 0.0f, people = 0.0f, empty = 0.0f;
        for (int k = 0; k < n; ++k) {
            const engine::GameObject& o = hits[static_cast<std::size_t>(k)].collider->gameObject();
            if (o.tag() == tags.wall) {
                // A tile of the running floor is found by its place (the border walls share the tag).
                const ColorSwitchBox* box = c.TileAt(o.transform().position());
                if (!box || &box->gameObject() != &o) box = o.GetComponent<ColorSwitchBox>();
                if (!box) continue;
                switch (box->CheckOnwer(playerType, highestPerson)) {
                    case 3: empty += static_cast<float>(configs.scorePerBox); break;
                    case 2: people += static_cast<float>(configs.scorePerBox); break;
                    case 1: direct += static_cast<float>(configs.scorePerBox); break;
                    default: break;
                }
            } else if (o.tag() == tags.gunItem) {
                direct += static_cast<float>(configs.scorePerGunItem);
            } else if (o.tag() == tags.scoreItem) {
                direct += static_cast<float>(configs.scorePerItem);
            }
        }
        score[static_cast<std::size_t>(i)] =
            direct + people * data.followPlayerBalance + empty * data.boxEmptyBalance;
        if (score[static_cast<std::size_t>(i)] > bestScore) {
            bestScore = score[static_cast<std::size_t>(i)];
            best = i;
        }
        (void)d;
    }
    if (best >= 0) {
        const float a = glm::radians(30.0f * static_cast<float>(best));
        dirMove = glm::normalize(up * std::cos(a) + right * std::sin(a));
    }
}

glm::vec2 ColorSwitchAI::PaintHeading() const {
    const ColorSwitchController& c = *player->colorSwitchController;
    const glm::vec2 from = Position();
    const glm::vec2 up = player->transform().up();
    const bool cashMap = c.currentMap == 0;
    const bool hard = level_ == core::ComputerLevel::Hard;
    // On the paint yard a rival's tile is worth more than a bare one: painting it empties his bank.
    std::array<int, 4> banks{};
    if (cashMap && hard)
        for (int s = 0; s < 4; ++s) banks[static_cast<std::size_t>(s)] = c.TilesOf(s);
    int mostBanked = 1;
    for (int b : banks) mostBanked = std::max(mostBanked, b);
    const auto tileValue = [&](const ColorSwitchBox& box) {
        if (box.OwnedBy(playerType)) return 0.0f;
        if (!box.isOwned) return 1.0f;
        float v = cashMap ? 1.3f : 1.05f;
        if (cashMap && hard)
            v += 0.8f * static_cast<float>(banks[static_cast<std::size_t>(box.type)]) /
                 static_cast<float>(mostBanked);
        return v;
    };
    // The worth of driving `samples` steps from `at` along `d`, each tile counted once; `end` is
    // where the run stops (at the wall if it gets there first).
    const auto run = [&](glm::vec2 at, glm::vec2 d, int samples, glm::vec2& end, float weight,
                         const ColorSwitchBox* skip) {
        float value = 0.0f;
        const ColorSwitchBox* last = skip;
        end = at;
        for (int k = 1; k <= samples; ++k) {
            weight *= 0.85f;
            const glm::vec2 p = at + d * (SAMPLE_STEP * static_cast<float>(k));
            const ColorSwitchBox* box = c.TileAt(p);
            if (!box) break;  // the wall: nothing beyond counts
            end = p;
            if (box == last) continue;
            last = box;
            value += tileValue(*box) * weight;
        }
        return value;
    };
    glm::vec2 best = up;
    float bestScore = -1.0f;
    const PaintWays& ways = Ways();
    const ColorSwitchBox* under = c.TileAt(from);
    for (int i = 0; i < PAINT_DIRECTIONS; ++i) {
        const glm::vec2 d = ways.run[static_cast<std::size_t>(i)];
        glm::vec2 end{0.0f};
        float value = 0.0f;
        if (hard) {
            // Two legs: the first run and the best way on from where it ends.
            value = run(from, d, 4, end, 1.0f, under);
            float on = 0.0f;
            const ColorSwitchBox* there = c.TileAt(end);
            for (const glm::vec2 b : ways.on[static_cast<std::size_t>(i)]) {
                glm::vec2 end2{0.0f};
                on = std::max(on, run(end, b, 4, end2, 0.52f, there));
            }
            value += on;
        } else {
            value = run(from, d, PAINT_SAMPLES, end, 1.0f, under);
        }
        // Turning round costs time: straight on is worth a little more.
        const float turn = glm::dot(d, up);
        value *= 0.8f + 0.2f * (turn + 1.0f) * 0.5f;
        if (value > bestScore) {
            bestScore = value;
            best = d;
        }
    }
    if (bestScore > 0.05f) return best;
    // Nothing to paint nearby: head for the middle of the floor, where the rest is.
    const glm::vec2 toMiddle =
        c.floors.empty() ? -from
                         : c.floors[static_cast<std::size_t>(c.currentMap)]->transform().position() - from;
    return glm::length(toMiddle) > 0.1f ? glm::normalize(toMiddle) : up;
}

ColorSwitchGoal ColorSwitchAI::BestGoal() const {
    const ColorSwitchController& c = *player->colorSwitchController;
    const glm::vec2 from = Position();
    const bool hard = level_ == core::ComputerLevel::Hard;
    const auto nearestRival = [&](glm::vec2 at) {
        float d = std::numeric_limits<float>::infinity();
        for (const ColorSwitchPlayer* p : c.colorSwitchPlayers)
            if (p != player) d = std::min(d, glm::distance(p->transform().position(), at));
        return d;
    };
    if (c.currentMap == 0 && c.ScoreSpawned && c.scoreOnField) {
        const glm::vec2 item = c.scoreOnField->transform().position();
        const int mine = c.TilesOf(playerType);
        int rivals = 0;
        for (int s = 0; s < 4; ++s)
            if (s != playerType) rivals = std::max(rivals, c.TilesOf(s));
        const float mineDist = glm::distance(from, item);
        const bool late = c.time < (hard ? 12.0f : 8.0f) && mine > 0;
        const bool worth =
            hard ? mine >= 8 && (mine * 10 >= rivals * 7 || mineDist < nearestRival(item)) : mine >= 14;
        // Hard also snatches it from under a rival's nose when that rival holds the most.
        const bool deny = hard && rivals > mine + 6 && mineDist + 0.5f < nearestRival(item) && mine >= 3;
        if (worth || late || deny) return ColorSwitchGoal::ScoreItem;
    }
    if (c.GunSpawned && c.gunOnField) {
        const glm::vec2 gun = c.gunOnField->transform().position();
        const float mineDist = glm::distance(from, gun);
        if (mineDist < (hard ? 3.0f : 2.0f) && nearestRival(gun) < 2.5f) return ColorSwitchGoal::GunItem;
    }
    return ColorSwitchGoal::Paint;
}

glm::vec2 ColorSwitchAI::Dodge() const {
    if (!player->colorSwitchController || params_.lookAheadSeconds <= 0.0f || player->isShoot)
        return glm::vec2(0.0f);
    const glm::vec2 me = Position();
    glm::vec2 push{0.0f};
    // The bullets in flight within sight of the car (an area query would list every tile too).
    for (const ColorSwitchBullet* b : *player->colorSwitchController->liveBullets) {
        if (!b->rb) continue;
        const glm::vec2 p = b->transform().position();
        if (glm::distance(p, me) > DODGE_RADIUS) continue;
        const glm::vec2 v = b->rb->velocity();
        const float speed2 = glm::dot(v, v);
        if (speed2 < 1e-4f) continue;
        const float t = glm::dot(me - p, v) / speed2;
        if (t < 0.0f || t > params_.lookAheadSeconds) continue;
        const glm::vec2 closest = p + v * t;
        const glm::vec2 away = me - closest;
        const float miss = glm::length(away);
        if (miss > 0.7f) continue;
        // Out of the line, to the side the car is already on.
        glm::vec2 side = miss > 1e-3f ? away / miss : glm::vec2(-v.y, v.x) / std::sqrt(speed2);
        push += side * (1.0f - miss / 0.7f + 0.5f);
    }
    return push;
}

framework::SeatCommand ColorSwitchAI::Decide(float dt) {
    framework::SeatCommand cmd;
    if (!player || !player->colorSwitchController) return cmd;
    if (level_ == core::ComputerLevel::Easy) {
        checkClock_ += dt;
        if (checkClock_ >= CHECK_SECONDS) {
            checkClock_ = 0.0f;
            CheckDir();
        }
        const glm::vec2 d = glm::length(dirMove) > 0.0f ? dirMove : player->transform().up();
        cmd.stick = d;
        return cmd;
    }
    const ColorSwitchController& c = *player->colorSwitchController;
    if (timer_.Step(dt)) {
        goal_.Step(static_cast<int>(BestGoal()), 0.0f);
        switch (goal()) {
            case ColorSwitchGoal::ScoreItem:
                heading_ = c.scoreOnField && c.ScoreSpawned
                               ? framework::ai::Seek(Position(), c.scoreOnField->transform().position())
                               : PaintHeading();
                break;
            case ColorSwitchGoal::GunItem:
                heading_ = c.gunOnField && c.GunSpawned
                               ? framework::ai::Seek(Position(), c.gunOnField->transform().position())
                               : PaintHeading();
                break;
            default: heading_ = PaintHeading(); break;
        }
        aimError_ = (rng_.Value() * 2.0f - 1.0f) * params_.aimErrorDegrees;
    }
    goal_.Step(goal_.pending() >= 0 ? goal_.pending() : goal_.current(), dt);
    glm::vec2 stick = heading_;
    const float a = glm::radians(aimError_);
    stick = {stick.x * std::cos(a) - stick.y * std::sin(a), stick.x * std::sin(a) + stick.y * std::cos(a)};
    stick += Dodge() * 1.6f;
    if (glm::length(stick) < 1e-3f) stick = player->transform().up();
    cmd.stick = glm::normalize(stick);
    return cmd;
}

}  // namespace minigames

namespace minigames {

namespace {

// What a new player does first: drive on while the tile ahead is not yet its colour, else turn the
// way with most tiles to paint close by; on the floor with the score item, go and cash in whenever
// the item is out and it has tiles to cash.
class ColorSwitchSimplePlayer : public framework::ComputerPlayer {
public:
    explicit ColorSwitchSimplePlayer(ColorSwitchPlayer& car) : car_(&car) {}
    framework::SeatCommand Decide(float) override {
        const ColorSwitchController* c = car_->colorSwitchController;
        if (!c) return {};
        const glm::vec2 me = car_->transform().position();
        if (c->currentMap == 0 && c->ScoreSpawned && c->scoreOnField && c->TilesOf(car_->playerType) > 0)
            return {framework::ai::Seek(me, c->scoreOnField->transform().position()), false};
        // Straight on while the tile ahead still needs painting; else the one of eight ways with
        // the most tiles to paint in the next few.
        const glm::vec2 up = car_->transform().up();
        const auto toPaint = [&](glm::vec2 at) {
            const ColorSwitchBox* box = c->TileAt(at);
            return box && !box->OwnedBy(car_->playerType);
        };
        if (toPaint(me + up * AHEAD)) return {up, false};
        glm::vec2 way = up;
        int most = 0;
        for (int k = 0; k < 8; ++k) {
            const float a = glm::radians(45.0f * static_cast<float>(k));
            const glm::vec2 d{std::cos(a), std::sin(a)};
            int n = 0;
            for (int step = 1; step <= 4; ++step)
                n += toPaint(me + d * (AHEAD * static_cast<float>(step))) ? 1 : 0;
            if (n > most) most = n, way = d;
        }
        if (most > 0) return {way, false};
        // Nothing close: the nearest tile to paint, wherever it is.
        const ColorSwitchBox* nearest = nullptr;
        float best = std::numeric_limits<float>::infinity();
        for (const ColorSwitchBox* box : c->tempList) {
            if (box->OwnedBy(car_->playerType)) continue;
            const float d = glm::distance(box->transform().position(), me);
            if (d < best) best = d, nearest = box;
        }
        if (!nearest) return {up, false};
        return {framework::ai::Seek(me, nearest->transform().position()), false};
    }

private:
    static constexpr float AHEAD = 0.6f;
    ColorSwitchPlayer* car_;
};

}  // namespace

std::unique_ptr<framework::ComputerPlayer> MakeColorSwitchSimplePlayer(framework::MiniGameController& game,
                                                                       int seat) {
    auto* controller = dynamic_cast<ColorSwitchController*>(&game);
    if (!controller || seat < 0 || seat >= static_cast<int>(controller->colorSwitchPlayers.size()))
        return nullptr;
    return std::make_unique<ColorSwitchSimplePlayer>(
        *controller->colorSwitchPlayers[static_cast<std::size_t>(seat)]);
}

}  // namespace minigames
