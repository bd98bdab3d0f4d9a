/*
 * Carries the items from choice to effect. A fire call mostly just sets a piece's place, direction
 * and an age of zero; the physics step then moves the pieces whose age is not negative until they
 * hit, drop or run out, and sends damage through one shared path. The magnet has no flight and
 * acts at once. The frame step handles what is only seen or touched: flashes, the plane's wobble
 * and dragging the marker. A computer seat picks a plan, turns or places over several steps, then
 * fires through the board like a person. There is one plane, bomb and rocket, so launching again
 * restarts the piece.
 */
#include "adventure/AdventureItems.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <span>

#include "adventure/Adventure.h"
#include "adventure/AdventureBox.h"
#include "adventure/AdventureCamera.h"
#include "adventure/AdventurePlayer.h"
#include "adventure/UIAdventure.h"
#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/MoveController.h"
#include "presentation/AudioManager.h"

namespace adventure {

namespace {

using T = framework::AdventureItemType;

// Uses the live settings when there are any, else a default-built set made on the first call, so
// the code here runs without a Configs instance.
const core::Configs& Tuning() {
    static const core::Configs defaults;
    const core::Configs* c = core::Configs::Ins();
    return c ? *c : defaults;
}
void Sound(presentation::SoundType s) {
    if (auto* audio = presentation::AudioManager::Ins) audio->PlaySound(s);
}

constexpr float FLASH_TIME = 0.6f;
// A computer seat looks at its chances a moment after its move starts, as a person would.
constexpr float COMPUTER_THINK = 0.8f;
// Seconds a computer seat spends turning before it fires anyway, on target or not.
constexpr float COMPUTER_AIM_LIMIT = 2.0f;
constexpr float AIMED = 4.0f;  // degrees off its target a computer seat fires at
// How near a computer seat wants its target for each aimed weapon (pawn centres).
constexpr float SHOTGUN_REACH = 1.5f;
constexpr float MAGNET_REACH = 1.8f;
constexpr float ROCKET_REACH = 8.0f;
// A blast this near its user would hurt the user too.
constexpr float SAFE_FROM_BLAST = 1.6f;
// Board units a pawn must be nearer the chest than the user before a swap is worth the item.
constexpr float SWAP_GAIN = 3.0f;

// The turn that carries the world's up onto `dir`, in degrees.
float Facing(glm::vec2 dir) { return std::atan2(-dir.x, dir.y) * 57.29578f; }
// The inverse of Facing: 0 degrees gives (0, 1) and 90 gives (-1, 0), so positive turns run
// counterclockwise.
glm::vec2 Up(float degrees) {
    const float a = degrees / 57.29578f;
    return {-std::sin(a), std::cos(a)};
}
// Quick at first and slow at the end: half the time covers 0.9375 of the way. The clamp holds the
// result at 1 when a step overshoots the end time.
float QuartOut(float t) {
    const float u = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - u * u * u * u;
}
// The item type's number is its index in the player's item list.
bool Has(const AdventurePlayer& p, T t) {
    return p.dataPlayer.items[static_cast<std::size_t>(t)].numberItem > 0;
}
float Distance(const AdventurePlayer& a, const AdventurePlayer& b) {
    return glm::distance(a.transform().position(), b.transform().position());
}
// Distance from `p` to the segment a-b.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping keeps the nearest point on the segment rather than on the endless line. A segment
    // of no length is treated as the point a, which avoids dividing by zero.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * t);
}

}  // namespace

// The tests run in order of preference and the first that fits is returned, so moving one changes
// what computer seats favour. Nothing is changed here; the caller acts on the plan.
std::optional<ItemPlan> ChooseComputerItem(const std::vector<AdventurePlayer*>& players,
                                           const AdventurePlayer& user, std::optional<glm::vec2> chest,
                                           int chestPrice) {
    const framework::DataPlayer& d = user.dataPlayer;
    const core::Configs& c = Tuning();
    // Heals only when the whole pack fits under the starting health: with a start of 10 and a pack
    // of 3, at 7 or less but not at 8.
    if (Has(user, T::HealthRestore) && d.health + c.adventureItemRestoreHealth <= c.adventureStartHealth)
        return ItemPlan{T::HealthRestore, nullptr};
    // Asked every step of a computer's move until it acts: no allocation here.
    std::array<const AdventurePlayer*, 4> seen{};
    // Null entries, the user and inactive pawns are left out, so the loops below need no such
    // checks. The array's size caps how many are weighed.
    std::size_t count = 0;
    for (const AdventurePlayer* p : players)
        if (p && p != &user && p->gameObject().activeInHierarchy() && count < seen.size()) seen[count++] = p;
    const std::span<const AdventurePlayer* const> others(seen.data(), count);
    bool threatened = false;
    // Holding a magnet does not count as a threat, as MagnetSuck ignores shields.
    for (const AdventurePlayer* p : others)
        for (T t : {T::Bomb, T::ShortGun, T::Rocket, T::ToxicSmoke}) threatened = threatened || Has(*p, t);
    if (Has(user, T::Shield) && !user.IsShield() && threatened) return ItemPlan{T::Shield, nullptr};
    // The leader: most cups, then most keys; the lower seat of equals.
    const AdventurePlayer* leader = nullptr;
    for (const AdventurePlayer* p : others) {
        const auto score = [](const AdventurePlayer& q) {
            // A cup outweighs any key count below 100000: 2 cups and 5 keys score 200005, ahead of
            // 1 cup and 900 keys at 100900.
            return q.dataPlayer.numberCup * 100000 + q.dataPlayer.numberKey;
        };
        if (!leader || score(*p) > score(*leader)) leader = p;
    }
    // With no other active pawn, healing is the only plan possible, since the shield also needs a
    // rival holding a threat.
    if (!leader) return std::nullopt;
    // With the default sizes a blast reaches 1.0 + 0.34 = 1.34 between centres, so 1.6 leaves the
    // user some room. A leader closer than that makes the choice fall through to the later items.
    if (Has(user, T::Bomb) && Distance(*leader, user) > SAFE_FROM_BLAST) return ItemPlan{T::Bomb, leader};
    if (Has(user, T::ToxicSmoke) && !leader->IsToxicSmoke() && Distance(*leader, user) > 1.0f)
        return ItemPlan{T::ToxicSmoke, leader};
    // Aimed weapons: the leader when it is in reach, else the nearest pawn that is.
    const auto inReach = [&](float lo, float hi) -> const AdventurePlayer* {
        // The lower bound is excluded and the upper one included. For a rocket (1.6 to 8), a
        // leader at 9 is passed over for another pawn at 3, while a leader at 7 is kept even if
        // someone else is nearer.
        const float dl = Distance(*leader, user);
        if (dl > lo && dl <= hi) return leader;
        const AdventurePlayer* best = nullptr;
        for (const AdventurePlayer* p : others) {
            const float dp = Distance(*p, user);
            if (dp > lo && dp <= hi && (!best || dp < Distance(*best, user))) best = p;
        }
        return best;
    };
    if (Has(user, T::Rocket))
        if (const AdventurePlayer* t = inReach(SAFE_FROM_BLAST, ROCKET_REACH)) return ItemPlan{T::Rocket, t};
    if (Has(user, T::Magnet)) {
        const AdventurePlayer* t = inReach(0.0f, MAGNET_REACH);
        // A pawn with no keys and no items is not worth robbing. No second victim is looked for;
        // the choice moves on to the shotgun.
        if (t && (t->dataPlayer.numberKey > 0 ||
                  std::any_of(t->dataPlayer.items.begin(), t->dataPlayer.items.end(),
                              [](const auto& it) { return it.numberItem > 0; })))
            return ItemPlan{T::Magnet, t};
    }
    if (Has(user, T::ShortGun))
        if (const AdventurePlayer* t = inReach(0.0f, SHOTGUN_REACH)) return ItemPlan{T::ShortGun, t};
    if (Has(user, T::SwapPortal) && chest && d.numberKey >= chestPrice) {
        const float mine = glm::distance(user.transform().position(), *chest);
        const AdventurePlayer* best = nullptr;
        for (const AdventurePlayer* p : others) {
            const float dp = glm::distance(p->transform().position(), *chest);
            // Standing 7 from the chest, the user swaps only with a pawn less than 4 from it, and
            // of those takes the nearest to the chest.
            if (dp < mine - SWAP_GAIN && (!best || dp < glm::distance(best->transform().position(), *chest)))
                best = p;
        }
        if (best) return ItemPlan{T::SwapPortal, best};
    }
    return std::nullopt;
}

void AdventureItems::Reset() {
    HideTarget();
    for (std::size_t i = 0; i < pellets.size(); ++i) {
        pellet_[i].age = -1.0f;
        if (pellets[i]) pellets[i]->SetActive(false);
    }
    for (std::size_t i = 0; i < flashes.size(); ++i) {
        flashAge_[i] = -1.0f;
        if (flashes[i]) flashes[i]->gameObject().SetActive(false);
    }
    // A negative age means idle for every piece, and both update steps skip it, so the ages must
    // be cleared along with hiding the objects.
    planeAge_ = bombAge_ = rocketAge_ = -1.0f;
    dropped_ = false;
    rocketOwner_ = nullptr;
    for (engine::GameObject* o : {plane, bomb, rocket})
        if (o) o->SetActive(false);
    if (adventure && adventure->uIAdventure) adventure->uIAdventure->SetIsShowDangerText(false);
    ResetComputer();
}

bool AdventureItems::Busy() const {
    // Once the plane has dropped its bomb it no longer counts. The bomb's own age starts in that
    // same step, so there is no gap between the two.
    if (planeAge_ >= 0.0f && !dropped_) return true;
    if (bombAge_ >= 0.0f || rocketAge_ >= 0.0f) return true;
    return std::any_of(pellet_.begin(), pellet_.end(), [](const Pellet& p) { return p.age >= 0.0f; });
}

// ---- the placing marker ----

void AdventureItems::ShowTarget(const AdventurePlayer& user) {
    if (!target) return;
    isMoving = false;
    target->SetActive(true);
    MoveTarget(user.transform().position() + Up(user.transform().rotation()) * 1.5f);
}

void AdventureItems::HideTarget() {
    isMoving = false;
    if (target) target->SetActive(false);
}

bool AdventureItems::TargetShown() const { return target && target->activeSelf(); }

glm::vec2 AdventureItems::TargetPosition() const {
    return target ? target->transform().position() : glm::vec2(0.0f);
}

void AdventureItems::MoveTarget(glm::vec2 to) {
    if (!target) return;
    glm::vec2 half(8.0f);
    // The board is taken as centred on the origin, and the marker stays 0.3 inside its edge: a map
    // 16 wide allows x from -7.7 to 7.7. Without a map the limit is 8 each way.
    if (adventure && adventure->MapCount() > 0) half = adventure->Map().size * 0.5f - glm::vec2(0.3f);
    target->transform().SetPosition(glm::clamp(to, -half, half));
}

// ---- the pieces' effects ----

AdventurePlayer* AdventureItems::PawnAt(glm::vec2 at, float radius) const {
    if (!adventure) return nullptr;
    // List order decides, not distance: a nearer pawn later in the list loses to an earlier one
    // inside the radius.
    for (AdventurePlayer* p : adventure->players)
        if (p->gameObject().activeInHierarchy() && glm::distance(p->transform().position(), at) <= radius)
            return p;
    return nullptr;
}

void AdventureItems::Hurt(AdventurePlayer& p, int damage, int key) {
    // The shield and place are read before the damage is applied, so the feedback matches the
    // moment of the hit.
    const bool shielded = p.IsShield();
    const glm::vec2 at = p.transform().position();
    p.TakeDamage(damage, key);
    if (shielded) {
        ShowFlash(Flash::Shield, at);
    } else if (adventure && adventure->uIAdventure) {
        adventure->uIAdventure->ShowHealth(p.seat(), p.transform(), -damage);
    }
}

void AdventureItems::Blast(glm::vec2 at, int damage, int key) {
    ShowFlash(Flash::Blast, at);
    Sound(presentation::SoundType::DynamiteExplode);
    if (!adventure) return;
    // Everyone in range is gathered before anyone is hurt, so one pawn's damage cannot alter who
    // else is caught. No owner is passed, so the one who fired can be hit too.
    std::vector<AdventurePlayer*> hit;
    for (AdventurePlayer* p : adventure->players)
        if (p->gameObject().activeInHierarchy() &&
            glm::distance(p->transform().position(), at) <= explosionRage + pawnRadius)
            hit.push_back(p);
    for (AdventurePlayer* p : hit) Hurt(*p, damage, key);
}

void AdventureItems::BombPlane(glm::vec2 at) {
    if (!plane || !adventure) return;
    const glm::vec2 half = adventure->MapCount() > 0 ? adventure->Map().size * 0.5f : glm::vec2(14.0f, 8.0f);
    // In from the nearer side of the board, a little above or below the marker.
    const float side = at.x > 0.0f ? 1.0f : -1.0f;
    const float dy = scene().random().Range(-3.0f, 3.0f);
    // The start lies 1.5 units outside the side edge, so a marker on the board never coincides
    // with it and the direction can be normalized. On a 16 by 10 map a marker at (3, 1) brings the
    // plane in from x = 9.5, at a height between -2 and 4.
    const glm::vec2 from{side * (half.x + 1.5f), std::clamp(at.y + dy, -half.y, half.y)};
    const glm::vec2 dir = glm::normalize(at - from);
    plane->SetActive(true);
    plane->transform().SetPosition(from);
    plane->transform().SetRotation(Facing(dir));
    planeVelocity_ = dir * planeSpeed;
    planeAge_ = 0.0f;
    dropped_ = false;
    bombTo_ = at;
    // The warning stays up until the bomb is let go or Reset is called.
    if (adventure->uIAdventure) adventure->uIAdventure->SetIsShowDangerText(true);
}

void AdventureItems::ShotgunShoot(AdventurePlayer& owner, glm::vec2 muzzle, float rotation) {
    // Shield blocks last for one volley, so the previous shot's must be cleared first.
    volleyBlocked_ = {};
    for (int k = 0; k < PELLETS; ++k) {
        // With 10 degrees between pellets and a rotation of 0, the five fly at 20, 10, 0, -10 and
        // -20 degrees.
        Pellet& p = pellet_[static_cast<std::size_t>(k)];
        // -2 .. +2 times the spread, from the gun's up axis toward its right.
        p.dir = Up(rotation - static_cast<float>(k - 2) * deg);
        p.age = 0.0f;
        p.owner = &owner;
        p.hit = {};
        if (engine::GameObject* o = pellets[static_cast<std::size_t>(k)]) {
            o->SetActive(true);
            o->transform().SetPosition(muzzle);
        }
    }
}

void AdventureItems::RocketShoot(AdventurePlayer& owner, glm::vec2 muzzle, float rotation) {
    if (!rocket) return;
    rocket->SetActive(true);
    rocket->transform().SetPosition(muzzle);
    rocket->transform().SetRotation(rotation);
    // This is a push added to the velocity, not the velocity itself, so the rocket starts from
    // rest.
    rocketSpeed_ = rocketStartSpeed;
    rocketVelocity_ = glm::vec2(0.0f);
    rocketAge_ = 0.0f;
    rocketOwner_ = &owner;
}

void AdventureItems::MagnetSuck(AdventurePlayer& owner, glm::vec2 at, float rotation) {
    if (!adventure) return;
    const glm::vec2 up = Up(rotation);
    int taken = 0;
    for (AdventurePlayer* p : adventure->players) {
        if (p == &owner || !p->gameObject().activeInHierarchy()) continue;
        const glm::vec2 to = p->transform().position() - at;
        const float d = glm::length(to);
        if (d > magnetRange + pawnRadius) continue;
        // Rounding can carry the dot product just past 1, where acos gives no number, hence the
        // clamp. A pawn right on the magnet has no direction and counts as straight ahead.
        const float angle =
            d > 1e-4f ? std::acos(std::clamp(glm::dot(to / d, up), -1.0f, 1.0f)) * 57.29578f : 0.0f;
        // The limit applies to either side of the facing, so 30 degrees makes a cone 60 wide.
        if (angle > magnetAngle) continue;
        // Shields do not stop a magnet.
        const int keys = p->LostKey();
        const int item = p->LostItem();
        owner.TakeKeyAndItem(keys, item);
        taken += keys;
        if (adventure->uIAdventure) adventure->uIAdventure->ShowKey(p->seat(), p->transform(), -keys);
    }
    // The owner sees one total for all victims, which is 0 when nobody was caught.
    if (adventure->uIAdventure) adventure->uIAdventure->ShowKey(owner.seat(), owner.transform(), taken);
}

void AdventureItems::ShowFlash(Flash kind, glm::vec2 at) {
    std::size_t slot = 0;
    // Takes the first idle slot; if all are busy, the flash that has run longest is replaced. The
    // slots passed before a busy one are busy too, so the ages compared are real ones.
    for (std::size_t i = 0; i < flashes.size(); ++i)
        if (flashAge_[i] < 0.0f) {
            slot = i;
            break;
        } else if (flashAge_[i] > flashAge_[slot]) {
            slot = i;
        }
    engine::SpriteRenderer* sr = flashes[slot];
    if (!sr) return;
    sr->sprite = flashSprites[static_cast<std::size_t>(kind)];
    sr->gameObject().SetActive(true);
    sr->transform().SetPosition(at);
    sr->transform().SetLocalScale(glm::vec2(0.3f));
    sr->color = engine::colors::White;
    flashAge_[slot] = 0.0f;
}

void AdventureItems::FixedUpdate() {
    const float dt = time().fixedDeltaTime;
    const core::Configs& c = Tuning();
    const std::vector<AdventurePlayer*> none;
    // Without a board the pieces still fly and expire; they just find nobody to hit.
    const std::vector<AdventurePlayer*>& pawns = adventure ? adventure->players : none;
    // Pellets fly straight, hurting each pawn they pass through once.
    for (std::size_t i = 0; i < pellet_.size(); ++i) {
        Pellet& p = pellet_[i];
        if (p.age < 0.0f || !pellets[i]) continue;
        p.age += dt;
        if (p.age > pelletTimeHide) {
            p.age = -1.0f;
            pellets[i]->SetActive(false);
            continue;
        }
        // At the default 2 units a second for half a second, a pellet travels about 1 unit from
        // the muzzle.
        const glm::vec2 at = pellets[i]->transform().position() + p.dir * pelletSpeed * dt;
        pellets[i]->transform().SetPosition(at);
        // The position in the list indexes both the pellet's hit marks and the volley's shield
        // marks, so the list order must hold while pellets fly.
        for (std::size_t s = 0; s < pawns.size() && s < p.hit.size(); ++s) {
            AdventurePlayer* q = pawns[s];
            if (q == p.owner || p.hit[s] || !q->gameObject().activeInHierarchy()) continue;
            if (glm::distance(q->transform().position(), at) > pawnRadius + pelletRadius) continue;
            p.hit[s] = true;
            // A shield takes the whole volley as its one hit.
            if (volleyBlocked_[s]) continue;
            // Noted before Hurt, while the shield is still known to be up. An unshielded pawn is
            // hurt by each pellet that reaches it, up to five times.
            if (q->IsShield()) volleyBlocked_[s] = true;
            Hurt(*q, c.adventureItemShortgunDamage, c.adventureItemShortgunKey);
        }
    }
    // The rocket speeds up every step and bursts on the first pawn it meets.
    if (rocketAge_ >= 0.0f && rocket) {
        rocketAge_ += dt;
        const glm::vec2 from = rocket->transform().position();
        // The push is along the nose and grows by a fixed amount per step, not per second, so the
        // length of the physics step is part of how the rocket flies. The first two pushes are 2.0
        // and 2.5.
        rocketVelocity_ += Up(rocket->transform().rotation()) * rocketSpeed_ * dt;
        rocketSpeed_ += 0.5f;
        const glm::vec2 to = from + rocketVelocity_ * dt;
        rocket->transform().SetPosition(to);
        AdventurePlayer* met = nullptr;
        float nearest = 1e9f;
        for (AdventurePlayer* q : pawns) {
            if (q == rocketOwner_ || !q->gameObject().activeInHierarchy()) continue;
            const glm::vec2 at = q->transform().position();
            // Tests the whole path of this step, not just its end, so a fast rocket cannot jump
            // over a pawn.
            if (SegmentDistance(at, from, to) > pawnRadius + 0.1f) continue;
            const float along = glm::distance(from, at);
            // If the path touches several pawns, the one nearest the step's start takes the hit.
            if (along < nearest) nearest = along, met = q;
        }
        const glm::vec2 half = adventure && adventure->MapCount() > 0
                                   ? adventure->Map().size * 0.5f + glm::vec2(2.0f)
                                   : glm::vec2(20.0f);
        // The rocket may go 2 units past the board's edge before it is dropped.
        const bool gone = rocketAge_ > rocketTimeHide || std::abs(to.x) > half.x || std::abs(to.y) > half.y;
        if (met || gone) {
            rocketAge_ = -1.0f;
            rocket->SetActive(false);
            // A rocket that runs out or leaves the board vanishes without a blast. One that hits
            // bursts at the pawn's centre and costs no keys, and its owner can be caught if close
            // enough.
            if (met) {
                const glm::vec2 at = met->transform().position();
                Blast(at, c.adventureItemRocketDamage, 0);
            }
            rocketOwner_ = nullptr;
        }
    }
    // The plane flies on; near the marker it lets its bomb go.
    if (planeAge_ >= 0.0f && plane) {
        planeAge_ += dt;
        const glm::vec2 at = plane->transform().position() + planeVelocity_ * dt;
        plane->transform().SetPosition(at);
        if (!dropped_ && glm::distance(at, bombTo_) <= distanceDropBomb) {
            dropped_ = true;
            // The bomb's block below runs later in this same step, so it starts falling at once.
            bombAge_ = 0.0f;
            bombFrom_ = at;
            if (bomb) {
                bomb->SetActive(true);
                bomb->transform().SetPosition(at);
                bomb->transform().SetLocalScale(glm::vec2(1.0f));
            }
            if (adventure && adventure->uIAdventure) adventure->uIAdventure->SetIsShowDangerText(false);
        }
        // After the drop the plane keeps flying until its time is up, which at the default speed
        // is about 50 units.
        if (planeAge_ > planeTimeDespawn) {
            planeAge_ = -1.0f;
            plane->SetActive(false);
        }
    }
    if (bombAge_ >= 0.0f) {
        bombAge_ += dt;
        // Place and size share one eased value: the bomb rushes toward the marker, settles onto it
        // and shrinks to half size.
        const float k = QuartOut(bombAge_ / timeBombMove);
        if (bomb) {
            bomb->transform().SetPosition(bombFrom_ + (bombTo_ - bombFrom_) * k);
            bomb->transform().SetLocalScale(glm::vec2(1.0f - 0.5f * k));
        }
        if (bombAge_ >= timeBombMove) {
            // Cleared before the blast and the callback, so a callback that asks Busy no longer
            // finds this bomb in the air.
            bombAge_ = -1.0f;
            if (bomb) bomb->SetActive(false);
            Blast(bombTo_, c.adventureItemBombDamage, c.adventureItemBombKey);
            if (explodeCallBack) explodeCallBack();
        }
    }
}

void AdventureItems::Update() {
    const float dt = time().deltaTime;
    // The board's view follows the marker, except while a finger holds it: a view moving under a
    // still finger would carry the marker along with it.
    if (AdventureCamera* cam = adventure ? adventure->adventureCamera : nullptr;
        cam && target && TargetShown()) {
        cam->movingTarget = isMoving;
        cam->Follow(isMoving ? nullptr : &target->transform());
    }
    for (std::size_t i = 0; i < flashes.size(); ++i) {
        if (flashAge_[i] < 0.0f || !flashes[i]) continue;
        flashAge_[i] += dt;
        const float t = flashAge_[i] / FLASH_TIME;
        if (t >= 1.0f) {
            flashAge_[i] = -1.0f;
            flashes[i]->gameObject().SetActive(false);
            continue;
        }
        // Grows from 0.3 to 1.2 while fading slowly at first: halfway through, the alpha is still
        // 0.75.
        flashes[i]->transform().SetLocalScale(glm::vec2(0.3f + 0.9f * QuartOut(t)));
        flashes[i]->color = {1.0f, 1.0f, 1.0f, 1.0f - t * t};
    }
    if (planeAge_ >= 0.0f && plane) {
        // The propeller's hum is the plane's sound; its shadow wobbles a little as it flies.
        plane->transform().SetLocalScale(glm::vec2(1.0f + 0.03f * std::sin(planeAge_ * 12.0f)));
    }
    // A person drags the marker with a finger or the mouse.
    if (!TargetShown() || !adventure || !adventure->camera) return;
    const AdventurePlayer* user = adventure->currentAdventurePlayer;
    const framework::MoveController* mc = framework::MoveController::Ins;
    const engine::Input* input = mc ? mc->input() : nullptr;
    // Only a person's turn lets the marker be dragged; a hold left from before is released here.
    if (!user || !user->isPerson() || !input) {
        isMoving = false;
        return;
    }
    for (int i = 0; i < input->touchCount(); ++i) {
        const engine::Touch& t = input->GetTouch(i);
        const glm::vec2 world = adventure->camera->ScreenToWorldPoint(t.position);
        // A drag starts only from a new touch within 1 unit of the marker and not on a panel. The
        // first such finger owns it, and the others are ignored until it lets go.
        if (!isMoving && t.phase == engine::TouchPhase::Began && !input->IsPointerOverUI(t.fingerId) &&
            glm::distance(world, TargetPosition()) <= 1.0f) {
            isMoving = true;
            finger_ = t.fingerId;
        }
        if (!isMoving || t.fingerId != finger_) continue;
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) {
            isMoving = false;
        } else {
            MoveTarget(world);
        }
    }
    // Frees the marker if its finger is no longer reported, even when no end of the touch was
    // seen.
    if (isMoving && !input->FindTouch(finger_)) isMoving = false;
}

// ---- computer seats ----

void AdventureItems::ResetComputer() {
    // Needed before each computer move: decided_ otherwise stays set and the seat would use no
    // further item.
    moveTime_ = aimTime_ = 0.0f;
    decided_ = false;
    plan_.reset();
}

void AdventureItems::UpdateComputer(AdventurePlayer& user) {
    if (!adventure) return;
    const float dt = time().fixedDeltaTime;
    moveTime_ += dt;
    if (!plan_) {
        if (decided_ || moveTime_ < COMPUTER_THINK || !adventure->isAllowUseItem ||
            user.State() != AdventurePlayerState::Normal)
            return;
        std::optional<glm::vec2> chest;
        // The chest's place is passed on only when the current cup index is valid and that box is
        // showing as a chest, so otherwise no swap is planned.
        if (adventure->indexCup >= 0 && adventure->indexCup < static_cast<int>(adventure->cups.size()) &&
            adventure->cups[static_cast<std::size_t>(adventure->indexCup)]->isBoxChest)
            chest = adventure->cups[static_cast<std::size_t>(adventure->indexCup)]->transform().position();
        plan_ = ChooseComputerItem(adventure->players, user, chest, Tuning().adventureNumberKeyForOpenChest);
        // Finding nothing leaves decided_ unset, so the seat asks again next step as pawns move.
        if (!plan_) return;
        // Set before the request, so a refused item is not asked for over and over in the same
        // move.
        decided_ = true;
        aimTime_ = 0.0f;
        adventure->RequireItem(plan_->type);
        if (user.State() != AdventurePlayerState::UsingItem) plan_.reset();  // acted at once, or refused
        return;
    }
    // If the pawn stops using the item for another reason, the plan is dropped and no new one is
    // made this move.
    if (user.State() != AdventurePlayerState::UsingItem || !plan_->target) {
        plan_.reset();
        return;
    }
    aimTime_ += dt;
    const glm::vec2 goal = plan_->target->transform().position();
    bool ready = false;
    if (TargetShown()) {
        const glm::vec2 at = TargetPosition();
        const glm::vec2 to = goal - at;
        const float step = targetSpeed * 1.5f * dt;
        // Moves at one and a half times the stick's speed, 6 units a second by default. The last
        // bit snaps to the goal, which also avoids normalizing a zero vector when already there.
        MoveTarget(glm::length(to) <= step ? goal : at + glm::normalize(to) * step);
        // The marker is kept on the board and may never reach the goal, so after 3 seconds the
        // item is placed where it is.
        ready = glm::distance(TargetPosition(), goal) < 0.05f || aimTime_ > 3.0f;
    } else {
        const glm::vec2 to = goal - user.transform().position();
        if (glm::length(to) > 1e-4f) user.Move(glm::vec3(glm::normalize(to), 0.0f));
        // The remainder picks the shorter way round: a wanted 175 against a rotation of -175
        // differs by 350, which becomes 10 degrees off.
        const float off = std::abs(std::remainder(Facing(to) - user.transform().rotation(), 360.0f));
        ready = off <= AIMED || aimTime_ > COMPUTER_AIM_LIMIT;
    }
    if (!ready) return;
    plan_.reset();
    // The tap: fired, and the shooter's own shield gone with it.
    adventure->ExcuteItem();
    user.SetIsShield(false);
}

}  // namespace adventure
