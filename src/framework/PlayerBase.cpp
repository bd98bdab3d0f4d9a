/*
 * Dresses a seat's player and turns its input into game actions. UpdatePlayer finds the seat's
 * cosmetics and ApplyLooks puts them on, taking the trail from the pool and reserving death bursts
 * there. Input from people and computers meets in Joystick and Tab, which stop acting once the
 * match is won; DriveByComputer raises a flag so that Joystick can tell the mind's stick from the
 * router's.
 */
#include "framework/PlayerBase.h"

#include "core/GameManager.h"
#include "core/GameStates.h"
#include "core/JsonPlayerData.h"
#include "core/ShopData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/ComputerPlayer.h"
#include "framework/EffectTemplates.h"
#include "framework/FigureArt.h"
#include "framework/HatAnchors.h"
#include "framework/MixAndMatch.h"
#include "framework/Poolers.h"

namespace framework {

bool PlayerBase::IsWin() {
    // Without a GameStates instance the match counts as not won, so input still works.
    return core::GameStates::Ins && core::GameStates::Ins->playState == core::PlayState::Win;
}

void PlayerBase::UpdatePlayer(int indexPlayer) {
    const core::GameManager* gm = core::GameManager::Ins;
    if (!gm) return;
    const auto& seats = gm->ListJsonPlayerData();
    if (indexPlayer < 0 || indexPlayer >= static_cast<int>(seats.size())) return;
    ApplyLooks(seats[static_cast<std::size_t>(indexPlayer)], gm->shopData);
}

void PlayerBase::ApplyLooks(const core::JsonPlayerData& c, const core::ShopData& shop) {
    engine::Scene& s = scene();
    if (mixAndMatch) mixAndMatch->Apply(ShopLooks::bodyDatas(s, shop, c.colorIndex));
    if (effectHolder) {
        // A player dressed again keeps one trail: the one it wore goes back to the pool first.
        if (effectMove && effectMove->obj && effectMove->obj->parent() == &effectHolder->gameObject())
            effectMove->obj->SetActive(false);
        // The pointer is dropped even when the parent test failed: the pooled trail may by then
        // hang under another holder and is not this player's to switch off.
        effectMove = nullptr;
        const engine::Prefab* trail = EffectTemplates::template_EffectMoveDatas(shop, c.effectIndex);
        if (trail && Poolers::Ins) {
            effectMove = Poolers::Ins->GetObject(*trail, effectHolder);
            if (effectMove) {
                effectMove->transform().SetLocalPosition({0.0f, 0.0f});
                effectMove->transform().SetLocalScale({1.0f, 1.0f});
            }
        }
    }
    // A negative index keeps the death effect the player already had.
    if (c.effectIndex >= 0) effectDeath = EffectTemplates::template_EffectDatas(shop, c.effectIndex);
    // Every seat may go out at once: their bursts are made now, not in play.
    if (effectDeath && Poolers::Ins) Poolers::Ins->Reserve(*effectDeath, core::SEAT_COUNT);
    if (hat) {
        // Hidden first, so a player reused by a seat without a hat does not show the previous one.
        hat->gameObject().SetActive(false);
        if (c.hatIndex >= 0) {
            // The look is read HAT_COUNT places further on than the anchor: hat 2 uses look 2 +
            // HAT_COUNT but anchor 2.
            const HatLook look =
                ShopLooks::spriteHats(s, shop, c.colorIndex, c.hatIndex + HatAnchors::HAT_COUNT);
            hat->sprite = look.sprite;
            hat->color = look.color;
            // Scales the anchor down to local units: an offset of 50 becomes 0.25.
            const glm::vec3 anchor = HatAnchors::GetPosLocalHat(c.hatIndex) / 200.0f;
            hat->transform().SetLocalPosition({anchor.x, anchor.y});
            hat->gameObject().SetActive(true);
        }
    }
}

void PlayerBase::OnDeath() {
    if (!effectDeath || !Poolers::Ins) return;
    const glm::vec2 p = transform().position();
    Poolers::Ins->GetObject(*effectDeath, glm::vec3(p, 0.0f), 0.0f);
}

void PlayerBase::Tab() {
    if (IsWin()) return;
    Shoot();
    Move();
}

void PlayerBase::Joystick(glm::vec3 dir) {
    // A computer seat's stick is its mind's, given through DriveByComputer; the router's zero for
    // a computer seat (and that seat's idle on-screen stick) does not reach it.
    if (computer && !computerDriving_) return;
    // Stored before the win test, so the last stick keeps updating after the result.
    lastJoystick = dir;
    if (IsWin()) return;
    Move(dir);
}

void PlayerBase::DriveByComputer(float dt) {
    if (!computer) return;
    const SeatCommand c = computer->Decide(dt);
    computerDriving_ = true;
    Joystick(glm::vec3(c.stick, 0.0f));
    // Only changes of the button count: decisions of down, down, up over three steps give one Tab,
    // nothing, then one UnTab.
    if (c.tab && !computerTabDown_) Tab();
    else if (!c.tab && computerTabDown_) UnTab();
    computerDriving_ = false;
    computerTabDown_ = c.tab;
}

}  // namespace framework
