#pragma once

namespace engine {
class Graphics;
class Scene;
}  // namespace engine

namespace app {

// A scene showing every widget, the common icons and shapes, text at several sizes and the world
// renderers (sprites, lines, particles, darkness with lights), for visual review: `partygame
// --gallery` (and with --screenshot, offscreen). The widgets work: buttons count clicks, the
// slider and toggle report their values, the joysticks show theirs.
void BuildGallery(engine::Scene& scene, engine::Graphics& graphics);

}  // namespace app
