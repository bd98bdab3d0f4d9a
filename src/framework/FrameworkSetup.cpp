/*
 * Creates the pool and the input router on child objects in the managers' scene, then fills the
 * flow's callback slots so that the flow can reach them and the control layer. The slots capture
 * plain pointers, so the pool and the control must outlive every call made through links.
 */
#include "framework/FrameworkSetup.h"

#include "core/FlowLinks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/MoveController.h"
#include "framework/Poolers.h"
#include "framework/UIGamePlayControl.h"

namespace framework {

FrameworkParts InstallFramework(engine::GameObject& managers, core::FlowLinks& links,
                                const engine::Input* input) {
    engine::Scene& scene = managers.scene();
    FrameworkParts parts;
    parts.poolers = &scene.CreateObject("Poolers", &managers).AddComponent<Poolers>();
    parts.moveController = &scene.CreateObject("MoveController", &managers).AddComponent<MoveController>();
    parts.moveController->SetInput(input);
    Poolers* pool = parts.poolers;
    // Captures a copy of the pointer, because parts is a local that is gone once this function
    // returns.
    links.clearPool = [pool] { pool->ClearAll(); };
    return parts;
}

void ConnectControls(UIGamePlayControl& control, core::FlowLinks& links, const engine::Input* input) {
    control.SetInput(input);
    UIGamePlayControl* c = &control;
    links.setUpControl = [c](bool isAdventure) { c->SetUpControl(isAdventure); };
}

}  // namespace framework
