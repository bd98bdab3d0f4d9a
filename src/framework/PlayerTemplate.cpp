/*
 * Gives a player object its tag, layer, round physics body and optional dressed character, and
 * draws the shared figure art through the graphics. The character's parts are both returned and
 * copied onto the player, which is how later dressing code reaches them.
 */
#include "framework/PlayerTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BodyDef.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteAtlas.h"
#include "framework/Layers.h"
#include "framework/ObjectTags.h"
#include "framework/PlayerBase.h"

namespace framework {

PlayerBody BuildPlayerBody(engine::GameObject& o, PlayerBase& player, const PlayerBodySpec& bodyShape) {
    o.SetTag(ObjectTags::Tags().player);
    o.SetLayer(Layers::PLAYER_LAYER);
    PlayerBody body;
    engine::ColliderDef collider = engine::ColliderDef::Circle(bodyShape.radius);
    collider.friction = bodyShape.friction;
    body.rb = &engine::AddBody(o, {.mass = bodyShape.mass,
                                   .drag = bodyShape.drag,
                                   .gravityScale = 0.0f,
                                   .freezeRotation = true,
                                   .sleepingAllowed = false,
                                   .colliders = {collider}});
    // Without a character the player's three look pointers are left as they were and the returned
    // parts stay empty.
    if (bodyShape.character) {
        body.parts = BuildCharacter(o, bodyShape.look);
        player.mixAndMatch = body.parts.mixAndMatch;
        player.hat = body.parts.hat;
        player.effectHolder = body.parts.effectHolder;
    }
    return body;
}

void EnsureSharedArt(engine::Graphics* g) {
    // fig_head stands for the whole set: once the atlas holds it, no recipe is drawn again.
    if (!g || g->atlas().Find("fig_head")) return;
    engine::RecipeRegistry art;
    RegisterFigureArt(art);
    for (const auto& [name, build] : art.entries()) g->Picture(name, build);
}

}  // namespace framework
