/*
 * Checks the animated character and the effects attached to it. Animations are judged by how far a
 * bone travels, trails by how many particles they hold while the player stands, walks or
 * teleports, and the store's effects by whether each index yields templates the pool can build.
 */
#include <gtest/gtest.h>

#include <glm/common.hpp>

#include <algorithm>

#include "FrameworkFixture.h"
#include "core/JsonPlayerData.h"
#include "engine/render/ParticleSystem.h"
#include "framework/EffectTemplates.h"
#include "framework/Figure.h"
#include "framework/PlayerAnimController.h"

namespace framework_tests {
namespace {

using framework::Figure;
using framework::SkeletonState;

class FigureTest : public FrameworkFixture {
protected:
    // The range of a bone's local position over one second of an animation.
    struct Range {
        // Starts inverted, so the first sample replaces both ends. Before any sample, span() is
        // meaningless.
        glm::vec2 min{1e9f}, max{-1e9f};
        glm::vec2 span() const { return max - min; }
    };
    // Steps the figure by hand, 60 times 1/60 s, so the result does not depend on scene frames.
    // The bone name must exist, as the found object is used without a check.
    Range Sample(Figure& f, const char* bone, SkeletonState state) {
        engine::GameObject* b = f.gameObject().FindChild(bone);
        f.SetAnimation(framework::SkeletonStateName(state), true);
        Range r;
        for (int i = 0; i < 60; ++i) {
            f.Advance(1.0f / 60.0f);
            r.min = glm::min(r.min, b->transform().localPosition());
            r.max = glm::max(r.max, b->transform().localPosition());
        }
        return r;
    }
};

TEST_F(FigureTest, TheThreeAnimationsMoveTheirParts) {
    engine::GameObject& o = scene().CreateObject("Character");
    Figure& f = *framework::BuildCharacter(o).figure;
    const Range idleHead = Sample(f, "Head", SkeletonState::idle);
    EXPECT_GT(idleHead.span().y, 0.03f) << "breathing";
    EXPECT_LT(idleHead.span().y, 0.08f);
    const Range walkLeft = Sample(f, "HandL", SkeletonState::move);
    EXPECT_GT(walkLeft.span().y, 0.15f) << "the hands swing while walking";
    const Range strike = Sample(f, "HandR", SkeletonState::attack);
    // The hand's highest point has to pass 0.35, since 0.1 is taken off before comparing with
    // 0.25.
    EXPECT_GT(strike.max.y - 0.1f, 0.25f) << "the right hand strikes forward";
    // Exact zero is intended: the attack must leave the left hand's sideways position untouched,
    // not merely nearly so.
    EXPECT_EQ(Sample(f, "HandL", SkeletonState::attack).span().x, 0.0f);
}

TEST_F(FigureTest, ATrailFollowsMovementOnly) {
    std::vector<core::JsonPlayerData> seats = gm().ListJsonPlayerData();
    seats[0].effectIndex = 2;
    // The profile is written before TakePlayers, because dressing a seat reads its effect index at
    // that moment.
    gm().SetListJsonPlayerData(seats);
    TestPlayer& p = *TakePlayers()[0];
    auto* trail = dynamic_cast<framework::TrailEffect*>(p.effectMove);
    ASSERT_NE(trail, nullptr);
    RunSeconds(1.5f);
    EXPECT_EQ(trail->particles->particleCount(), 0) << "a player standing still leaves no heap";
    for (int i = 0; i < 30; ++i) {
        // Thirty steps of 0.05 move the player 1.5 units in all, which must leave more than 10
        // particles.
        p.transform().Translate({0.05f, 0.0f});
        RunFrames(1);
    }
    EXPECT_GT(trail->particles->particleCount(), 10);
    p.transform().SetPosition({-8.0f, 4.0f});  // a teleport (a new match) draws no streak
    const int before = trail->particles->particleCount();
    RunFrames(1);
    // At most, not equal: older particles may expire during the frame, but the jump must add none
    // on balance.
    EXPECT_LE(trail->particles->particleCount(), before);
}

TEST_F(FigureTest, EveryStoreEffectHasATrailAndADeathTemplate) {
    const auto& shop = gm().shopData;
    for (int i = 0; i < static_cast<int>(shop.effectDatas.size()); ++i) {
        const engine::Prefab* trail = framework::EffectTemplates::template_EffectMoveDatas(shop, i);
        const engine::Prefab* death = framework::EffectTemplates::template_EffectDatas(shop, i);
        ASSERT_NE(trail, nullptr);
        ASSERT_NE(death, nullptr);
        EXPECT_NE(pool->GetObject(*trail), nullptr) << shop.effectDatas[i].nameEffect;
        EXPECT_NE(pool->GetObject(*death), nullptr) << shop.effectDatas[i].nameEffect;
    }
    // The first index outside the list on each side, -1 and the size itself, gives a null
    // template.
    EXPECT_EQ(framework::EffectTemplates::template_EffectDatas(shop, -1), nullptr);
    EXPECT_EQ(framework::EffectTemplates::template_EffectMoveDatas(shop, int(shop.effectDatas.size())),
              nullptr);
}

}  // namespace
}  // namespace framework_tests
