#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixLimiter.h"
#include "engine/sdl/SdlLibraries.h"

namespace engine {

namespace {
// The mixer is one per process: a second device would share (and fight over) its channels.
bool cardOpen = false;

// Runs on the mixer's thread after every channel has been added into the stream (our own format:
// 16-bit mono, as opened).
void PostMix(void*, Uint8* stream, int bytes) {
    LimitMix(reinterpret_cast<int16_t*>(stream), static_cast<std::size_t>(bytes) / sizeof(int16_t));
}
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
    if (cardOpen) {
        if (error) *error = "the sound card is already in use by another audio device";
        return nullptr;
    }
    // SDL_mixer (and SDL) are opened here, the first time a run asks for the sound card.
    if (!sdl::LoadMixer(error)) return nullptr;
    if (sdl::Video().InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = sdl::Video().GetError();
        return nullptr;
    }
    // No allowed changes: SDL converts our 44.1 kHz mono 16-bit stream to whatever the card takes,
    // so clips can be handed to the mixer as they are.
    if (sdl::Mixer().OpenAudioDevice(AudioClip::SAMPLE_RATE, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        if (error) *error = sdl::Video().GetError();
        // The audio subsystem stays up (SDL_Quit ends it): quitting it now waits for the ALSA
        // driver's device-watch thread, which sleeps up to a tenth of a second, and this is on
        // the way to the first frame of every start without a sound card.
        return nullptr;
    }
    if (sdl::Mixer().AllocateChannels(CHANNEL_COUNT) < CHANNEL_COUNT) {
        if (error) *error = sdl::Video().GetError();
        sdl::Mixer().CloseAudio();
        sdl::Video().QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    cardOpen = true;
    sdl::Mixer().Volume(-1, static_cast<int>(std::lround(MIX_HEADROOM * MIX_MAX_VOLUME)));
    sdl::Mixer().SetPostMix(&PostMix, nullptr);
    return std::make_unique<SdlAudioDevice>(OpenedKey{});
}

SdlAudioDevice::~SdlAudioDevice() {
    sdl::Mixer().HaltChannel(-1);
    sdl::Mixer().SetPostMix(nullptr, nullptr);
    for (auto& [id, chunk] : chunks_) sdl::Mixer().FreeChunk(chunk);
    sdl::Mixer().CloseAudio();
    sdl::Video().QuitSubSystem(SDL_INIT_AUDIO);
    cardOpen = false;
}

bool SdlAudioDevice::Valid(int channel) const {
    return channel >= 0 && channel < CHANNEL_COUNT && used_[static_cast<std::size_t>(channel)];
}

int SdlAudioDevice::CreateChannel() {
    for (int i = 0; i < CHANNEL_COUNT; ++i)
        if (!used_[static_cast<std::size_t>(i)]) {
            used_[static_cast<std::size_t>(i)] = true;
            SetVolume(i, 1.0f);
            return i;
        }
    return -1;
}

void SdlAudioDevice::ReleaseChannel(int channel) {
    if (!Valid(channel)) return;
    sdl::Mixer().HaltChannel(channel);
    used_[static_cast<std::size_t>(channel)] = false;
}

Mix_Chunk* SdlAudioDevice::ChunkOf(const AudioClip& clip) {
    auto it = chunks_.find(clip.id());
    if (it != chunks_.end()) return it->second;
    const std::vector<int16_t>& samples = clip.samples();
    // The mixer reads the clip's own samples (no copy); the clip outlives the device.
    Mix_Chunk* chunk =
        sdl::Mixer().QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data())),
                                   static_cast<Uint32>(samples.size() * sizeof(int16_t)));
    chunks_.emplace(clip.id(), chunk);
    return chunk;
}

void SdlAudioDevice::Play(int channel, const AudioClip* clip, bool loop) {
    if (!Valid(channel)) return;
    sdl::Mixer().HaltChannel(channel);
    if (clip == nullptr || clip->frames() == 0) return;
    Mix_Chunk* chunk = ChunkOf(*clip);
    if (chunk == nullptr) return;
    sdl::Mixer().PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlAudioDevice::Stop(int channel) {
    if (Valid(channel)) sdl::Mixer().HaltChannel(channel);
}

bool SdlAudioDevice::IsPlaying(int channel) const {
    return Valid(channel) && sdl::Mixer().Playing(channel) != 0;
}

void SdlAudioDevice::SetVolume(int channel, float volume) {
    if (!Valid(channel)) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    volume_[static_cast<std::size_t>(channel)] = volume;
    // Mixed at the headroom; the post-mix limiter brings the level back.
    sdl::Mixer().Volume(channel, static_cast<int>(std::lround(volume * MIX_HEADROOM * MIX_MAX_VOLUME)));
}

float SdlAudioDevice::GetVolume(int channel) const {
    return Valid(channel) ? volume_[static_cast<std::size_t>(channel)] : 0.0f;
}

}  // namespace engine
