#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Catalogues.h"
#include "core/Configs.h"
#include "core/EncryptHelper.h"
#include "core/FlowLinks.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/GameStates.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/render/DefaultArt.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/FigureArt.h"
#include "framework/MoveController.h"
#include "framework/PlayerBase.h"
#include "framework/Poolers.h"
#include "support/TempDir.h"

namespace framework_tests {

// A player that records what its hooks were asked to do.
class TestPlayer : public framework::PlayerBase {
public:
    framework::CharacterParts parts;
    int moves = 0, shoots = 0, tabs = 0, untabs = 0;
    std::vector<glm::vec3> dirs;
    void Move() override { ++moves; }
    void Shoot() override { ++shoots; }
    void Move(glm::vec3 dir) override { dirs.push_back(dir); }
    void Tab() override {
        ++tabs;
        PlayerBase::Tab();
    }
    void UnTab() override { ++untabs; }
};

inline const engine::Prefab& TestPlayerTemplate() {
    static const engine::Prefab prefab{"Test Player", [](engine::GameObject& root) {
                                           auto& p = root.AddComponent<TestPlayer>();
                                           p.parts = framework::BuildCharacter(root);
                                           p.mixAndMatch = p.parts.mixAndMatch;
                                           p.hat = p.parts.hat;
                                           p.effectHolder = p.parts.effectHolder;
                                       }};
    return prefab;
}

// The pieces of a game the framework stands on, without the screens: a seeded scene that draws
// into a shared offscreen atlas (rasterising the art once for every test), the profile on a
// temporary folder with a fake clock, the match state, the win flag, the pool and the router.
class FrameworkFixture : public ::testing::Test {
protected:
    static engine::Graphics& SharedGraphics() {
        static engine::Graphics g{nullptr};
        static const bool built = [] {
            engine::RegisterDefaultArt(g.recipes());
            // Every character part, but of the fifty hat pictures only those the tests look at.
            engine::RecipeRegistry figures;
            framework::RegisterFigureArt(figures);
            for (const auto& [name, build] : figures.entries())
                if (name.rfind("hat_", 0) != 0 || name == "hat_17" || name == "hat_20")
                    g.recipes().Register(name, build);
            g.BuildAtlas();
            return true;
        }();
        (void)built;
        return g;
    }

    void SetUp() override {
        scene_ = std::make_unique<engine::Scene>(11);
        scene().AddSystem<engine::RenderWorld>(graphics);
        gameStates = std::make_unique<core::GameStates>(links);
        engine::GameObject& managers = scene().CreateObject("Managers");
        gameManager = &managers.AddComponent<core::GameManager>(clock, storage, catalogues);
        gameController = &managers.AddComponent<core::GameController>(clock, links, glm::vec2(1920, 1080));
        pool = &managers.AddComponent<framework::Poolers>();
        router = &managers.AddComponent<framework::MoveController>();
        RunFrames(1);  // the managers start (the match state locks joysticks until a match)
    }
    void TearDown() override {
        scene_.reset();
        gameStates.reset();
    }

    engine::Scene& scene() { return *scene_; }
    core::GameManager& gm() { return *gameManager; }
    core::GameController& gc() { return *gameController; }
    void RunFrames(int n) { scene().RunFrames(n); }
    void RunSeconds(float s) { scene().RunSeconds(s); }

    // Four players taken from the pool and dressed for their seats, in seat order.
    std::vector<TestPlayer*> TakePlayers() {
        std::vector<TestPlayer*> out;
        for (int s = 0; s < 4; ++s) {
            auto* p = static_cast<TestPlayer*>(
                pool->GetObject(TestPlayerTemplate(), glm::vec3(s * 2.0f, 0, 0), 0.0f));
            p->typeControl = s <= static_cast<int>(gc().typeNumberPlayer)
                                 ? framework::TypeControl::PlayerControl
                                 : framework::TypeControl::AIControl;
            p->UpdatePlayer(s);
            out.push_back(p);
        }
        return out;
    }
    static std::vector<framework::PlayerBase*> AsBase(const std::vector<TestPlayer*>& v) {
        return std::vector<framework::PlayerBase*>(v.begin(), v.end());
    }

    testing_support::TempDir dir;
    engine::FakeClock clock{engine::DateTime::FromParts(2026, 3, 10, 12, 0, 0)};
    engine::Graphics& graphics = SharedGraphics();
    engine::DataFolder folder{dir.path()};
    engine::KeyValueStore store{folder};
    core::EncryptHelper storage{store, folder};
    core::Catalogues catalogues = core::Catalogues::Load(PARTY_CONTENT_DIR);
    std::unique_ptr<core::Configs> configs = core::Configs::LoadFile(core::Configs::DefaultPath());
    core::FlowLinks links;
    std::unique_ptr<core::GameStates> gameStates;
    std::unique_ptr<engine::Scene> scene_;
    core::GameManager* gameManager = nullptr;
    core::GameController* gameController = nullptr;
    framework::Poolers* pool = nullptr;
    framework::MoveController* router = nullptr;
};

}  // namespace framework_tests
