#pragma once

namespace core {
class Configs;
}
namespace presentation {
enum class SoundType : int;
}

namespace adventure {

class Adventure;

// What the board's pieces reach for: the tuning in use (its defaults when none is loaded), a sound
// through the audio manager when there is one, and the board being played (null when none).
const core::Configs& BoardTuning();
void PlayBoardSound(presentation::SoundType s);
Adventure* CurrentBoard();

}  // namespace adventure
