#pragma once
#include <string>

namespace app {

// Writes every clip of the sound bank as a WAV file into dir (made if missing): the 87 sounds
// ("sound_NN_Name.wav"), the 7 music loops ("music_N_Name.wav") and the two seat loops
// ("loop_DiceRoll.wav", "loop_CarEngine.wav"). Returns the process exit code.
int RunExportSounds(const std::string& dir);

}  // namespace app
