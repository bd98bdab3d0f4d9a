#include "framework/PlayerTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteAtlas.h"
#include "framework/Layers.h"
#include "framework/ObjectTags.h"
#include "framework/PlayerBase.h"

namespace framework {

PlayerBody BuildPlayerBody(engine::GameObject& o, PlayerBase& player, const PlayerBodySpec& spec) {
    o.SetTag(ObjectTags::Tags().player);
    o.SetLayer(Layers::PLAYER_LAYER);
    PlayerBody body;
    auto& rb = o.AddComponent<engine::Rigidbody2D>();
    rb.SetGravityScale(0.0f);
    rb.SetFreezeRotation(true);
    rb.SetSleepingAllowed(false);
    if (spec.drag > 0.0f) rb.SetDrag(spec.drag);
    if (spec.mass != 1.0f) rb.SetMass(spec.mass);
    auto& c = o.AddComponent<engine::CircleCollider2D>();
    c.SetRadius(spec.radius);
    c.SetFriction(spec.friction);
    body.rb = &rb;
    if (spec.character) {
        body.parts = BuildCharacter(o, spec.look);
        player.mixAndMatch = body.parts.mixAndMatch;
        player.hat = body.parts.hat;
        player.effectHolder = body.parts.effectHolder;
    }
    return body;
}

void EnsureSharedArt(engine::Graphics* g) {
    if (!g || g->atlas().Find("fig_head")) return;
    engine::RecipeRegistry art;
    RegisterFigureArt(art);
    for (const auto& [name, build] : art.entries()) g->Picture(name, build);
}

}  // namespace framework
