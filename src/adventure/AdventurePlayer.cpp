/*
 * Runs one seat's pawn on the board. SetMaxDiceValue grants steps, ActivePlayer deals any poison
 * dose, plans a computer pawn's walk and sets it moving, and TakeItem counts the boxes entered
 * until the last one stops the pawn and reports the landing to the board. A person's pawn moves
 * through Move and its body's velocity; a computer pawn mostly moves through the path follower,
 * which SetState blocks and frees. Health running out leads through OnDeath to Revival, which
 * leaves the pawn idle with no steps granted.
 */
#include "adventure/AdventurePlayer.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "adventure/Adventure.h"
#include "adventure/AdventureBox.h"
#include "adventure/AdventureItems.h"
#include "adventure/AdventurePathFollow.h"
#include "adventure/BoardLinks.h"
#include "adventure/HeldWeapon.h"
#include "adventure/UIAdventure.h"
#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "presentation/AudioManager.h"

namespace adventure {

namespace {
// A stick tilt shorter than this gives no turn and no new velocity in Move, though it still counts
// as the start of a press.
constexpr float DEAD_ZONE = 0.3f;
// How near a computer pawn must come to its target before the follower takes over. It must not be
// smaller than DEAD_ZONE: the pawn feeds the remaining way into Move as a stick, and a shorter
// remainder would be ignored there, leaving it stuck just short of the target.
constexpr float REACHED = 0.3f;
// Upper limit for the walking speed that Move takes from the board's tuning.
constexpr float MAX_SPEED = 2.0f;
// A box whose centre lies this close to a route is one of the route's boxes.
constexpr float ON_ROUTE = 0.15f;
}  // namespace

void AdventurePlayer::OnEnable() { currentValue = 0; }

void AdventurePlayer::OnShow(Adventure* adventure, bool isPlayerControl, int s) {
    controller = adventure;
    playerType = framework::PlayerType(s);
    SetState(AdventurePlayerState::Idle);
    maxDiceValue = 0;
    currentValue = 0;
    settling_ = false;
    boxOvered = nullptr;
    currentBox = nullptr;
    standingOn = nullptr;
    isTapped = false;
    isSwapped = false;
    deaths = 0;
    numberToxicSmokeExcuted = 0;
    dataPlayer.Refresh();
    SetIsShield(false);
    SetIsToxicSmoke(false);
    for (HeldWeapon* w : {shortGun, rocket, magnet})
        if (w) w->Hide();
    transform().SetRotation(0.0f);
    detour_ = Detour::None;
    if (pathFollow) pathFollow->endOfPathInstruction = engine::EndOfPath::Loop;
    if (controller && controller->uIAdventure) controller->uIAdventure->UpdateInfoStep(s, 0, false);
    UpdateInfo();
    if (isPlayerControl) {
        typeControl = framework::TypeControl::PlayerControl;
        // The follower lets go of its path before detourPath_ is freed, since it may still be
        // following a detour from the last adventure. The computer branch keeps the same order.
        if (pathFollow) pathFollow->SetPath(nullptr);
        detourPath_.reset();
    } else {
        typeControl = framework::TypeControl::AIControl;
        // The pawn need not stand on its route yet. With this off, its first move walks to target,
        // the route's first point, and only then does the follower take over.
        isAllowMovePath = false;
        const engine::BezierPath* route = controller ? controller->GetPathFollow(s) : nullptr;
        if (pathFollow) {
            pathFollow->SetPath(route);
            pathFollow->distanceTravelled = 0.0f;
            pathFollow->isBlocked = true;
        }
        detourPath_.reset();
        target = route ? route->FirstPoint() : transform().position();
    }
}

void AdventurePlayer::SetMaxDiceValue(int value) {
    // A new roll counts its own steps, even in a round that no mini-game closed.
    currentValue = 0;
    maxDiceValue = value;
    if (controller && controller->uIAdventure)
        controller->uIAdventure->UpdateInfoStep(seat(), StepsLeft(), true);
}

// Keeps the body and the follower in step with the state. Setting Normal a second time is not idle
// work: FixedUpdate does it after switching isAllowMovePath on, because this is where the follower
// is then released.
void AdventurePlayer::SetState(AdventurePlayerState s) {
    state = s;
    switch (s) {
        case AdventurePlayerState::Normal:
            if (rb) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
            if (!isPerson() && pathFollow) {
                // A swap changes the pawn's place but not the follower's distance. Without this
                // sync the follower's next step would pull the pawn back to where it was before
                // the swap.
                if (isSwapped) {
                    pathFollow->OnPathChanged();
                    isSwapped = false;
                }
                if (isAllowMovePath) pathFollow->isBlocked = false;
            }
            break;
        case AdventurePlayerState::Idle:
            if (rb) {
                rb->SetVelocity({0.0f, 0.0f});
                // A kinematic body is not pushed by collisions, so a resting pawn keeps its place
                // while others walk into it.
                rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
            }
            if (pathFollow) pathFollow->isBlocked = true;
            break;
        case AdventurePlayerState::UsingItem:
            // Aiming never walks: the route waits too.
            if (rb) rb->SetVelocity({0.0f, 0.0f});
            if (pathFollow) pathFollow->isBlocked = true;
            break;
    }
}

void AdventurePlayer::SetIsShield(bool on) {
    dataPlayer.isShield = on;
    if (shieldObj) shieldObj->SetActive(on);
}

void AdventurePlayer::SetIsToxicSmoke(bool on) {
    isToxicSmoke = on;
    if (toxicSmokeFx) toxicSmokeFx->SetActive(on);
}

// The dose comes before the plan because it can cost keys or, through a death, move the pawn, and
// PlanWalk decides by both the keys held and the place.
void AdventurePlayer::ActivePlayer(int /*value*/) {
    if (isToxicSmoke) ToxicSmoke();
    PlanWalk();
    SetState(AdventurePlayerState::Normal);
    if (currentBox) currentBox->HideEdge();
}

void AdventurePlayer::UpdateInfo() {
    if (controller && controller->uIAdventure) controller->uIAdventure->UpdateInfoPlayer(seat(), dataPlayer);
}

void AdventurePlayer::UpdateHealth(int delta) {
    dataPlayer.health += delta;
    if (dataPlayer.health <= 0) OnDeath();
    UpdateInfo();
}

// A shield takes the whole hit, health and keys alike, and is used up by it. Otherwise the keys
// stop at zero: a pawn with 2 keys that should lose 3 ends with 0.
void AdventurePlayer::TakeDamage(int damage, int key) {
    if (IsShield()) {
        SetIsShield(false);
        return;
    }
    dataPlayer.health -= damage;
    dataPlayer.numberKey = std::max(0, dataPlayer.numberKey - key);
    UpdateInfo();
    if (dataPlayer.health <= 0) OnDeath();
}

void AdventurePlayer::ToxicSmoke() {
    if (!isToxicSmoke) return;
    // A dose that the shield absorbs counts too, so a shield shortens the poison by one harmful
    // turn.
    ++numberToxicSmokeExcuted;
    const core::Configs& c = BoardTuning();
    // Read before TakeDamage, which spends the shield. Asked afterwards, a blocked dose would look
    // like a real one and the panel would show a loss that never happened.
    const bool shielded = IsShield();
    TakeDamage(c.adventureItemToxicSmokeDamage, c.adventureItemToxicSmokeKey);
    if (!shielded && controller && controller->uIAdventure)
        controller->uIAdventure->ShowHealth(seat(), transform(), -c.adventureItemToxicSmokeDamage);
    if (numberToxicSmokeExcuted >= c.adventureItemToxicSmokeNumberTurn) SetIsToxicSmoke(false);
}

int AdventurePlayer::LostKey() {
    const int cap = BoardTuning().adventureItemMagnetKey;
    const int given = dataPlayer.numberKey < cap ? dataPlayer.numberKey : cap;
    dataPlayer.numberKey -= given;
    UpdateInfo();
    return given;
}

int AdventurePlayer::LostItem() {
    // Collects the kinds held, not the single pieces, so each kind is equally likely: with three
    // shields and one rocket, either goes with a chance of one half. The kind's number is also its
    // index in the items list.
    std::vector<int> held;
    for (const framework::AdventureDataItem& item : dataPlayer.items)
        if (item.numberItem > 0) held.push_back(static_cast<int>(item.type));
    if (held.empty()) return -1;
    const int pick = held[static_cast<std::size_t>(scene().random().Range(0, static_cast<int>(held.size())))];
    --dataPlayer.items[static_cast<std::size_t>(pick)].numberItem;
    UpdateInfo();
    return pick;
}

void AdventurePlayer::TakeKeyAndItem(int numberKey, int idxItem) {
    dataPlayer.numberKey += numberKey;
    // An index of -1, which LostItem returns for an empty hand, adds no item; the keys are still
    // added.
    if (idxItem >= 0 && idxItem < static_cast<int>(dataPlayer.items.size()))
        ++dataPlayer.items[static_cast<std::size_t>(idxItem)].numberItem;
    UpdateInfo();
}

// Only the place changes here. The isSwapped mark makes the next SetState(Normal) bring a computer
// pawn's follower to the new place.
void AdventurePlayer::ChangePos(glm::vec2 pos) {
    isSwapped = true;
    // The flash belongs to the place being left, so it comes before the move; OnDeath adds a
    // second one at the arrival.
    if (AdventureItems* fx = controller ? controller->items : nullptr)
        fx->ShowFlash(AdventureItems::Flash::Swap, transform().position());
    transform().SetPosition(pos);
    if (rb) rb->SetVelocity({0.0f, 0.0f});
}

void AdventurePlayer::UseItem(framework::AdventureItemType type) {
    SetState(AdventurePlayerState::UsingItem);
    // A stick still held from walking is timed afresh from here, so an old press is not taken for
    // the tap that fires.
    isTapped = false;
    switch (type) {
        case framework::AdventureItemType::HealthRestore: TakeHealth(); break;
        case framework::AdventureItemType::Shield: TakeShield(); break;
        case framework::AdventureItemType::ShortGun:
            if (shortGun) shortGun->Show();
            break;
        case framework::AdventureItemType::Magnet:
            if (magnet) magnet->Show();
            break;
        case framework::AdventureItemType::Rocket:
            if (rocket) rocket->Show();
            break;
        default: break;
    }
}

void AdventurePlayer::TakeHealth() {
    PlayBoardSound(presentation::SoundType::RestoreHealth_Item);
    const core::Configs& c = BoardTuning();
    // Healing stops at the starting health: with a start of 20 and a pack of 5, a pawn at 18 ends
    // at 20, not 23.
    dataPlayer.health = std::min(dataPlayer.health + c.adventureItemRestoreHealth, c.adventureStartHealth);
    UpdateInfo();
    if (controller && controller->uIAdventure)
        controller->uIAdventure->ShowHealth(seat(), transform(), c.adventureItemRestoreHealth);
    if (controller) controller->ExcuteItem();
    if (AdventureItems* fx = controller ? controller->items : nullptr)
        fx->ShowFlash(AdventureItems::Flash::Heal, transform().position());
}

void AdventurePlayer::TakeShield() {
    PlayBoardSound(presentation::SoundType::Shield_Item);
    SetIsShield(true);
    if (controller) controller->ExcuteItem();
    if (AdventureItems* fx = controller ? controller->items : nullptr)
        fx->ShowFlash(AdventureItems::Flash::Shield, transform().position());
}

namespace {
void Fire(HeldWeapon* w) {
    if (!w) return;
    w->Shoot();
    w->Hide();
}

// The shot leaves from the weapon's far end, along the pawn's facing.
glm::vec2 Muzzle(const HeldWeapon* w, const engine::Transform& pawn) {
    // Without a weapon the pawn's own place is the base. The point then lies 0.3 units ahead along
    // the pawn's up axis.
    const glm::vec2 at = w ? w->transform().position() : pawn.position();
    return at + glm::normalize(pawn.up()) * 0.3f;
}
}  // namespace

void AdventurePlayer::ShortgunShoot() {
    // The muzzle is read from the weapon's transform first; only then does Fire play the shot and
    // hide the weapon.
    if (AdventureItems* items = controller ? controller->items : nullptr)
        items->ShotgunShoot(*this, Muzzle(shortGun, transform()), transform().rotation());
    Fire(shortGun);
}
void AdventurePlayer::RocketShoot() {
    if (AdventureItems* items = controller ? controller->items : nullptr)
        items->RocketShoot(*this, Muzzle(rocket, transform()), transform().rotation());
    Fire(rocket);
}
void AdventurePlayer::MagnetSuck() {
    // Taking 0.3 off again cancels the offset added by Muzzle, so the pull starts at the magnet
    // itself and not ahead of it.
    if (AdventureItems* items = controller ? controller->items : nullptr)
        items->MagnetSuck(*this, Muzzle(magnet, transform()) - glm::normalize(transform().up()) * 0.3f,
                          transform().rotation());
    Fire(magnet);
}

HeldWeapon* AdventurePlayer::HeldNow() const {
    for (HeldWeapon* w : {shortGun, rocket, magnet})
        if (w && w->shown()) return w;
    return nullptr;
}

void AdventurePlayer::TakeItem(AdventureBoxType /*boxType*/) {
    // The box comes from the board and not from the argument, so the board has to set its
    // currentBox before it calls this.
    AdventureBox* box = controller ? controller->currentBox : nullptr;
    // Boxes touched while idle, as during the final glide, cost nothing, and neither does the same
    // box twice in a row. Going back to a box after entering another one does count.
    if (state == AdventurePlayerState::Idle || (box && box == boxOvered)) return;
    boxOvered = box;
    ++currentValue;
    if (controller && controller->uIAdventure)
        controller->uIAdventure->UpdateInfoStep(seat(), StepsLeft(), false);
    // With 3 steps granted, the first two boxes return here and the third ends the move.
    if (currentValue < maxDiceValue) return;
    currentBox = box;
    // Idle is set before the glide starts, since FixedUpdate gives up a glide in any other state.
    // The board hears of the landing last, when the pawn's own state is complete.
    SetState(AdventurePlayerState::Idle);
    if (box) SettleOn(box->transform().position());
    if (controller && box) controller->OnBoxLanded(*box, *this);
}

void AdventurePlayer::OnDeath() {
    // A computer pawn has to walk back to its route from the revive point. Revival picks that
    // target by the pawn's place, so it runs after ChangePos.
    isAllowMovePath = false;
    ++deaths;
    if (controller) ChangePos(controller->RevivePlayer(transform().position()));
    if (AdventureItems* fx = controller ? controller->items : nullptr)
        fx->ShowFlash(AdventureItems::Flash::Swap, transform().position());
    Revival();
}

void AdventurePlayer::PlanWalk() {
    if (isPerson() || !pathFollow || !controller) return;
    const int from = controller->NearestBox(transform().position());
    const int chest = controller->ChestBoxIndex();
    if (from >= 0 && chest >= 0 && dataPlayer.numberKey >= BoardTuning().adventureNumberKeyForOpenChest) {
        std::vector<int> walk = controller->WalkByPaths(from, {chest});
        // Already on the chest's box (it came to stand where the pawn is): a step off and back.
        if (walk.size() == 1) {
            // The chest's box must be entered anew to count. If the chest is on box 7 and its
            // first link is box 4, the walk becomes 7, 4, 7.
            const std::vector<int>& next = controller->Map().links[static_cast<std::size_t>(chest)];
            if (!next.empty()) walk = {chest, next.front(), chest};
        }
        if (walk.size() >= 2) {
            StartDetour(Detour::Chest, walk);
            return;
        }
    }
    // Without a detour the follower already holds the route. A pawn that set out for the chest but
    // no longer has enough keys gets past this line and is sent back.
    if (detour_ == Detour::None) return;
    // Back to the nearest of the route's boxes by the paths, then on along the route.
    const engine::BezierPath* route = controller->GetPathFollow(seat());
    std::vector<int> routeBoxes;
    if (route && !route->empty()) {
        const auto& boxes = controller->Map().boxes;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const glm::vec2 c = boxes[i]->transform().position();
            if (glm::distance(route->ClosestPoint(c), c) <= ON_ROUTE)
                routeBoxes.push_back(static_cast<int>(i));
        }
    }
    // Fewer than two boxes means there is nothing to walk, for instance because the pawn already
    // stands on one of the route's boxes; the route then takes over at once.
    const std::vector<int> walk = from >= 0 ? controller->WalkByPaths(from, routeBoxes) : std::vector<int>{};
    if (walk.size() >= 2) StartDetour(Detour::Back, walk);
    else BackOnRoute();
}

void AdventurePlayer::StartDetour(Detour kind, const std::vector<int>& walk) {
    const auto& boxes = controller->Map().boxes;
    // The walk begins at the pawn's actual place rather than at a box centre, so the follower's
    // first step does not make it jump.
    std::vector<glm::vec2> corners{transform().position()};
    for (int b : walk) {
        const glm::vec2 c = boxes[static_cast<std::size_t>(b)]->transform().position();
        // A centre almost on the last corner is left out, as it would give a leg of nearly no
        // length. A pawn standing in the middle of its box thus heads straight for the next one.
        if (glm::distance(c, corners.back()) > 0.05f) corners.push_back(c);
    }
    if (corners.size() < 2) {
        BackOnRoute();
        return;
    }
    // Straight from box to box, as the paths run.
    std::vector<glm::vec2> points{corners.front()};
    for (std::size_t k = 1; k < corners.size(); ++k) {
        const glm::vec2 a = corners[k - 1], b = corners[k];
        // Every leg adds two control points, at one third and two thirds, and its end. A cubic
        // curve with such points is a straight line walked at an even pace: from (0,0) to (3,0) it
        // adds (1,0), (2,0) and (3,0). Three corners make seven points.
        points.insert(points.end(), {a + (b - a) / 3.0f, a + (b - a) * (2.0f / 3.0f), b});
    }
    auto walkPath = std::make_unique<engine::BezierPath>(engine::BezierPath::FromPoints(points, false));
    // The follower lets go of the old walk before it is freed.
    pathFollow->SetPath(walkPath.get());
    detourPath_ = std::move(walkPath);
    // A detour is walked once and ends on its last box, where FixedUpdate notices the end; looping
    // would send the pawn back to the start.
    pathFollow->endOfPathInstruction = engine::EndOfPath::Stop;
    pathFollow->distanceTravelled = 0.0f;
    isAllowMovePath = true;
    // A pending swap mark would make SetState sync the distance to the closest point. On a walk
    // such as 7, 4, 7, which passes its start twice, that could be the far end; the 0 set above is
    // already right.
    isSwapped = false;
    detour_ = kind;
    // When ActivePlayer plans, the pawn is not yet in Normal and SetState releases the follower a
    // moment later. A new plan in the middle of a move has to release it here.
    if (state == AdventurePlayerState::Normal) pathFollow->isBlocked = false;
}

void AdventurePlayer::BackOnRoute() {
    const engine::BezierPath* route = controller ? controller->GetPathFollow(seat()) : nullptr;
    if (!pathFollow) return;
    pathFollow->SetPath(route);
    pathFollow->endOfPathInstruction = engine::EndOfPath::Loop;
    detourPath_.reset();
    detour_ = Detour::None;
    if (!route) return;
    // The follower's next step puts the pawn on this closest point without any walk in between, so
    // the pawn should already be at the route; RejoinRoute covers the case where it is not.
    pathFollow->distanceTravelled = route->ClosestDistance(transform().position());
    isAllowMovePath = true;
}

void AdventurePlayer::RejoinRoute() {
    if (isPerson() || !pathFollow || !pathFollow->path()) return;
    // Moved during its own move: it plans its way again from its new place (to the chest if it
    // can buy a cup there).
    if (state == AdventurePlayerState::Normal) {
        PlanWalk();
        // The new detour starts from the pawn's present place, so no walk to the route is needed.
        if (detour_ != Detour::None) return;
    } else if (detour_ != Detour::None) {
        BackOnRoute();
    }
    if (!pathFollow->path()) return;
    // This overrules the permission BackOnRoute may just have given: the pawn first walks to
    // target, and FixedUpdate restores the permission on arrival.
    isAllowMovePath = false;
    target = pathFollow->path()->ClosestPoint(transform().position());
    // Otherwise the follower and Move would both set the pawn's place in the same step.
    if (state == AdventurePlayerState::Normal) pathFollow->isBlocked = true;
}

void AdventurePlayer::Revival() {
    SetState(AdventurePlayerState::Idle);
    maxDiceValue = 0;
    if (!isPerson() && pathFollow && pathFollow->path())
        target = pathFollow->path()->ClosestPoint(transform().position());
    dataPlayer.Revival();
    UpdateInfo();
}

void AdventurePlayer::Joystick(glm::vec3 dir) {
    lastJoystick = dir;
    // A computer pawn calls Move directly from FixedUpdate, so stick input for its seat is
    // remembered but cannot steer it.
    if (!isPerson()) return;
    Move(dir);
}

// Takes a stick direction, or for a computer pawn the way left to its target. A zero direction is
// a release, which may fire the aimed item; anything else turns the pawn, and in Normal it also
// walks.
void AdventurePlayer::Move(glm::vec3 dir3) {
    const glm::vec2 dir(dir3.x, dir3.y);
    if (state == AdventurePlayerState::Idle) {
        if (rb) rb->SetVelocity({0.0f, 0.0f});
        return;
    }
    const float now = static_cast<float>(time().fixedTime);
    if (dir.x == 0.0f && dir.y == 0.0f) {
        if (rb) rb->SetVelocity({0.0f, 0.0f});
        if (state == AdventurePlayerState::UsingItem && isTapped) {
            isTapped = false;
            // time_ is the latest moment that still counts as a tap. With timeTap at 0.25, a press
            // at 10.0 s released by 10.25 s fires, and one released at 10.4 s has only aimed.
            if (now <= time_ && controller) {
                // A short tap fires what the pawn aims; firing gives up its own shield.
                controller->ExcuteItem();
                SetIsShield(false);
            }
        }
        isTapped = false;
        return;
    }
    if (!isTapped) {
        isTapped = true;
        time_ = now + timeTap;
    }
    if (glm::length(dir) < DEAD_ZONE) return;
    // Placing: a press held longer than a tap slides the marker (a finger can also drag it).
    if (state == AdventurePlayerState::UsingItem && controller && controller->PlacingItem()) {
        if (now > time_) {
            AdventureItems& items = *controller->items;
            // The tilt sets the marker's speed up to full: a tilt of 0.5 moves it at half of
            // targetSpeed, and a longer vector than 1 is no faster than 1.
            items.MoveTarget(items.TargetPosition() + glm::normalize(dir) * std::min(1.0f, glm::length(dir)) *
                                                          items.targetSpeed * time().fixedDeltaTime);
        }
        return;
    }
    // Turn toward the stick, a fraction of the way each step: the world's up carried onto dir.
    const float wanted = std::atan2(-dir.x, dir.y) * 57.29578f;
    float current = transform().rotation();
    // The wanted angle counts from straight up, so a stick to the right gives -90. The remainder
    // picks the shorter way round: from 170 to -170 the plain difference is -340, which becomes a
    // turn of 20.
    float delta = std::remainder(wanted - current, 360.0f);
    // The limit of 1 keeps a long step or a high speedRotate from turning past the wanted angle.
    // At a fraction of 0.2, a gap of 90 degrees closes by 18 in this step.
    const float k = std::clamp(time().fixedDeltaTime * BoardTuning().speedRotate, 0.0f, 1.0f);
    transform().SetRotation(current + delta * k);
    if (state == AdventurePlayerState::UsingItem) return;
    // The pawn walks where it faces, not where the stick points, so it goes round in a curve while
    // turning. The tilt does not change its speed.
    glm::vec2 v = glm::normalize(transform().up()) * BoardTuning().speed;
    if (glm::length(v) > MAX_SPEED) v = glm::normalize(v) * MAX_SPEED;
    if (rb) rb->SetVelocity(v);
}

void AdventurePlayer::SettleOn(glm::vec2 centre) {
    // A computer pawn's route runs on through the box's middle: it picks up from there.
    if (!isPerson() && pathFollow && isAllowMovePath)
        pathFollow->distanceTravelled += glm::distance(transform().position(), centre);
    settling_ = true;
    settleTo_ = centre;
}

void AdventurePlayer::FixedUpdate() {
    if (!controller) return;
    if (settling_) {
        // A new move or an item in use ends the glide, so it cannot drag the pawn back to the old
        // box.
        if (state != AdventurePlayerState::Idle) {
            settling_ = false;
        } else {
            const glm::vec2 p = transform().position();
            const glm::vec2 to = settleTo_ - p;
            // The glide runs at 3 units per second, or 0.06 in a step of 0.02 s. A remainder no
            // longer than one step is set exactly, which avoids swinging about the centre.
            const float step = 3.0f * time().fixedDeltaTime;
            if (glm::length(to) <= step) {
                transform().SetPosition(settleTo_);
                settling_ = false;
            } else {
                transform().SetPosition(p + glm::normalize(to) * step);
            }
        }
    }
    // The end of a detour: on along the route, or (the chest was not bought there) a new plan.
    if (!isPerson() && state == AdventurePlayerState::Normal && isAllowMovePath && detour_ != Detour::None &&
        detourPath_ && pathFollow && pathFollow->distanceTravelled >= detourPath_->length() - 1e-3f) {
        if (detour_ == Detour::Back) {
            BackOnRoute();
        } else {
            // PlanWalk does nothing for a pawn without a detour, so the mark must be Back and not
            // None: with too few keys the pawn then goes home, and with enough it heads for the
            // chest again.
            detour_ = Detour::Back;
            PlanWalk();
        }
    }
    // A computer pawn off its route walks back onto it first, then the route takes over.
    if (!isPerson() && state == AdventurePlayerState::Normal && !isAllowMovePath) {
        const glm::vec2 to = target - transform().position();
        if (glm::length(to) <= REACHED) {
            isAllowMovePath = true;
            // The distance is synced before SetState releases the follower, so it goes on from the
            // pawn's place.
            if (pathFollow) pathFollow->OnPathChanged();
            SetState(AdventurePlayerState::Normal);
        } else {
            Move(glm::vec3(to, 0.0f));
        }
    }
    // People walk the paths: a step that would leave them ends on the nearest walkable point
    // instead, so the pawn slides along the edge of a path and never leaves the board.
    if (isPerson() && state != AdventurePlayerState::Idle && rb) {
        const engine::Corridors& walk = controller->Map().corridors;
        glm::vec2 p = transform().position();
        // A pawn already outside, for instance after being pushed, is put back first, so the
        // coming step is measured from a walkable point.
        if (!walk.Contains(p)) {
            p = walk.Clamp(p);
            transform().SetPosition(p);
        }
        const float dt = time().fixedDeltaTime;
        const glm::vec2 v = rb->velocity();
        // The velocity is rebuilt so that one physics step ends on the clamped point. At 2 units
        // per second and a step of 0.02 s the pawn would go 0.04; if the path ends after 0.01, the
        // velocity becomes 0.5. A zero step is skipped because of the division.
        if (dt > 0.0f && (v.x != 0.0f || v.y != 0.0f)) rb->SetVelocity((walk.Clamp(p + v * dt) - p) / dt);
    }
}

}  // namespace adventure
