/*
 * Plays effects, music and the four seats' loops through an AudioManager and checks what reached
 * the audio device. Most tests run on a NullAudioDevice whose time they move on with Advance, then
 * read its history, where every started play leaves an entry with clip name, volume, loop flag and
 * times. Sounds requested without an Advance between them therefore overlap. The volumes come from
 * two fixture fields that stand for the player's profile. The last test repeats the basics on the
 * SDL device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "presentation/AudioManager.h"
#include "presentation/SoundBank.h"

using presentation::AudioInfo;
using presentation::AudioManager;
using presentation::MusicType;
using presentation::SoundType;

namespace {

class AudioManagerTest : public ::testing::Test {
protected:
    // Profile volumes in percent. The manager reads them through callbacks when it starts a play,
    // so a test that changes one affects the next play.
    int musicVolume = 100;
    int soundVolume = 100;
    engine::NullAudioDevice device;
    // Declared last because members are built in order and destroyed in reverse: the manager
    // refers to the device and its callbacks read the volumes, so both must exist before it and
    // outlive it.
    AudioManager audio{device, {[this] { return musicVolume; }, [this] { return soundVolume; }}};

    // Counts starts, not sounds still running: an entry stays in the history after its clip has
    // ended.
    int Plays(const std::string& clip) const {
        return static_cast<int>(std::count_if(device.history().begin(), device.history().end(),
                                              [&](const auto& r) { return r.clipName == clip; }));
    }
    int Plays(MusicType m) const { return Plays(presentation::MusicTypeName(m)); }
    bool MusicPlaying() const { return audio.musicAudio->isPlaying(); }
    int RacingLoopsPlaying() const {
        int n = 0;
        for (const auto& s : audio.racingSources) n += s->isPlaying() ? 1 : 0;
        return n;
    }
    // The ASSERT needs a void function and leaves only this helper when it fails; the calling test
    // goes on.
    void StartAllEngines() {
        for (int s = 0; s < 4; ++s) audio.PlaySoundRacing(s);
        ASSERT_EQ(RacingLoopsPlaying(), 4);
    }
};

}  // namespace

// The second manager neither takes Ins over while it lives nor clears it when its scope ends.
TEST_F(AudioManagerTest, InsIsTheFirstManagerWhileItLives) {
    EXPECT_EQ(AudioManager::Ins, &audio);
    {
        engine::NullAudioDevice other;
        AudioManager second(other);
        EXPECT_EQ(AudioManager::Ins, &audio);
    }
    EXPECT_EQ(AudioManager::Ins, &audio);
    EXPECT_EQ(audio.type, MusicType::BGMusicMain);
    EXPECT_TRUE(audio.audios.empty());
    EXPECT_FALSE(audio.isMuteSound);
    EXPECT_FALSE(audio.isMuteMusic);
}

// Uses no fixture, because the fixture's own manager would still hold Ins at the check.
TEST(AudioManagerLifetimeTest, InsIsClearedWithTheManager) {
    engine::NullAudioDevice device;
    { AudioManager audio(device); }
    EXPECT_EQ(AudioManager::Ins, nullptr);
}

// The pool holds at most six channels, and a request that finds them all busy is dropped rather
// than queued or given a stolen channel.
TEST_F(AudioManagerTest, TheSeventhOfSevenOverlappingSoundsIsDropped) {
    const SoundType seven[] = {SoundType::Click,  SoundType::InsCoin,   SoundType::Back,       SoundType::Tab,
                               SoundType::Bounce, SoundType::FasterHit, SoundType::Player_Move};
    // Starting an eighth of the shortest clip apart, the seventh request comes at 6/8 of that
    // length, when even the first sound is still running.
    float shortest = 1e9f;
    for (SoundType t : seven) shortest = std::min(shortest, audio.GetClip(t).clip->length());
    for (SoundType t : seven) {
        audio.PlaySound(t);
        device.Advance(shortest / 8.0);
    }
    EXPECT_EQ(audio.audios.size(), 6u);
    EXPECT_EQ(device.history().size(), 6u);
    EXPECT_EQ(Plays("Player_Move"), 0);
    // The loop ends at 7/8 of the shortest length, so all six channels are still busy and none can
    // be handed out.
    EXPECT_EQ(audio.GetAudioSource(), nullptr);

    // Once they are over the pool is reused, never grown past its size.
    device.Advance(5.0);
    audio.PlaySound(SoundType::Player_Move);
    // A count of one also shows that the dropped request was not kept for later.
    EXPECT_EQ(Plays("Player_Move"), 1);
    EXPECT_EQ(audio.audios.size(), 6u);
}

// The second Click finds the first one over after a second and takes its channel. Thunder follows
// with no time passing, so it needs a new one.
TEST_F(AudioManagerTest, ThePoolGrowsOnlyWhenEveryChannelIsBusy) {
    audio.PlaySound(SoundType::Click);
    device.Advance(1.0);
    audio.PlaySound(SoundType::Click);
    EXPECT_EQ(audio.audios.size(), 1u);
    audio.PlaySound(SoundType::Thunder);
    EXPECT_EQ(audio.audios.size(), 2u);
}

// A repeated request is skipped only while that music is running. EndMinigame stops it, so the
// same type starts afresh and leaves a second entry.
TEST_F(AudioManagerTest, SameMusicTwiceDoesNotRestartButAfterEndMinigameItDoes) {
    audio.PlayMusic(MusicType::BGGame02);
    device.Advance(3.0);
    audio.PlayMusic(MusicType::BGGame02);
    EXPECT_EQ(Plays(MusicType::BGGame02), 1);
    EXPECT_TRUE(MusicPlaying());

    audio.PlaySound(SoundType::EndMinigame);
    EXPECT_FALSE(MusicPlaying());
    device.Advance(2.0);
    EXPECT_FALSE(MusicPlaying());  // silent until music is asked for again
    audio.PlayMusic(MusicType::BGGame02);
    EXPECT_EQ(Plays(MusicType::BGGame02), 2);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_TRUE(device.history().back().loop);

    audio.PlayMusic(MusicType::BGHome);
    EXPECT_EQ(audio.musicAudio->clip(), audio.BGHome);
    EXPECT_EQ(audio.type, MusicType::BGHome);
}

TEST_F(AudioManagerTest, AnyMusicRequestSilencesTheEngines) {
    audio.PlayMusic(MusicType::BGIsland);
    StartAllEngines();
    audio.PlayMusic(MusicType::BGIsland);  // music unchanged...
    EXPECT_EQ(RacingLoopsPlaying(), 0);    // ...engines off all the same
    EXPECT_EQ(Plays(MusicType::BGIsland), 1);

    // The engines have to be started again because the music request stopped them; EndMinigame
    // must silence them as well.
    StartAllEngines();
    audio.PlaySound(SoundType::EndMinigame);
    EXPECT_EQ(RacingLoopsPlaying(), 0);
}

// After this request type reads 9 while the clip is still BGFever, so type alone does not tell
// what is playing.
TEST_F(AudioManagerTest, AValueOutsideTheMusicTypesIsStoredButChangesNothing) {
    audio.PlayMusic(MusicType::BGFever);
    audio.PlayMusic(static_cast<MusicType>(9));
    EXPECT_EQ(static_cast<int>(audio.type), 9);
    EXPECT_EQ(audio.musicAudio->clip(), audio.BGFever);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_EQ(Plays(MusicType::BGFever), 1);
}

// OffMusic keeps the clip on the channel, which lets OnMusic start it without being told a type.
// The second entry shows a new play, not a resumed one.
TEST_F(AudioManagerTest, OnMusicRestartsTheCurrentClipAndOffMusicStopsIt) {
    audio.PlayMusic(MusicType::BG1002);
    audio.OffMusic();
    EXPECT_FALSE(MusicPlaying());
    audio.OnMusic();
    EXPECT_TRUE(MusicPlaying());
    EXPECT_EQ(Plays(MusicType::BG1002), 2);
}

// The device gets factor * profile / 100, for example 0.5 * 80 / 100 = 0.4.
TEST_F(AudioManagerTest, SoundVolumeIsTheEntryFactorTimesTheProfileValue) {
    struct Case {
        float factor;
        int profile;
        float expected;
    };
    for (const Case c :
         {Case{0.5f, 80, 0.4f}, Case{1.0f, 100, 1.0f}, Case{0.8f, 0, 0.0f}, Case{0.25f, 50, 0.125f}}) {
        for (AudioInfo& info : audio.infors)
            if (info.type == SoundType::Bounce) info.volume = c.factor;
        soundVolume = c.profile;
        // Lets the previous case's Bounce end. The case with profile 0 must still record a play,
        // or back() would return the 1.0 of the case before.
        device.Advance(5.0);
        audio.PlaySound(SoundType::Bounce);
        EXPECT_FLOAT_EQ(device.history().back().volume, c.expected) << c.factor << " x " << c.profile;
    }
}

TEST_F(AudioManagerTest, SetSoundVolumeChangesPlayingSoundsAndTheNextPlayUsesTheProfile) {
    audio.PlaySound(SoundType::Thunder);
    audio.PlaySound(SoundType::Ghost);
    // Takes a percentage and sets it on the channels directly: 30 becomes 0.3, with no entry
    // factor in it. The profile is not written, so the Click below follows soundVolume.
    audio.SetSoundVolume(30.0f);
    for (const auto& ch : audio.audios) EXPECT_FLOAT_EQ(ch->volume(), 0.3f);
    soundVolume = 50;
    audio.PlaySound(SoundType::Click);
    EXPECT_FLOAT_EQ(device.history().back().volume, audio.GetClip(SoundType::Click).volume * 0.5f);
}

TEST_F(AudioManagerTest, MusicVolumeAppliesAtOnceAndAtEveryChange) {
    musicVolume = 60;
    audio.PlayMusic(MusicType::BGHome);
    EXPECT_FLOAT_EQ(audio.musicAudio->volume(), 0.6f);
    audio.SetMusicVolume(0.0f);
    // Asks the device itself, to show that the change got past the channel object.
    EXPECT_FLOAT_EQ(device.GetVolume(audio.musicAudio->id()), 0.0f);
    EXPECT_TRUE(MusicPlaying());  // silent, still playing
    // Starting other music reads the profile's 60 again and replaces the 0 set by hand.
    audio.PlayMusic(MusicType::BGFever);
    EXPECT_FLOAT_EQ(audio.musicAudio->volume(), 0.6f);
}

TEST_F(AudioManagerTest, MuteSwitchesMakeTheirOperationsChangeNothing) {
    audio.PlayMusic(MusicType::BGHome);
    StartAllEngines();
    // The first argument mutes sounds, the second music. Music and engines that are already
    // running keep running.
    audio.SetUpMute(true, true);
    const std::size_t plays = device.history().size();
    // While sounds are muted, EndMinigame also loses its side effects: it stops neither the music
    // nor the engines.
    audio.PlaySound(SoundType::EndMinigame);
    audio.PlaySound(SoundType::Click);
    audio.PlaySoundCompulsory(SoundType::Click);
    audio.PlayMusic(MusicType::BGFever);
    EXPECT_EQ(device.history().size(), plays);
    EXPECT_TRUE(audio.audios.empty());
    EXPECT_EQ(audio.audioSourceCompul, nullptr);
    // A muted request does not even store its type, unlike an out-of-range one.
    EXPECT_EQ(audio.type, MusicType::BGHome);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_EQ(RacingLoopsPlaying(), 4);

    audio.SetUpMute(false, true);
    audio.PlaySound(SoundType::Click);
    EXPECT_EQ(device.history().size(), plays + 1);
}

// Only the pooled channels are stopped; the music has a channel of its own.
TEST_F(AudioManagerTest, TurnOffSoundStopsTheWholePool) {
    audio.PlaySound(SoundType::SpinWheel);
    audio.PlaySound(SoundType::Thunder);
    audio.PlayMusic(MusicType::BGHome);
    audio.TurnOffSound();
    for (const auto& ch : audio.audios) EXPECT_FALSE(ch->isPlaying());
    EXPECT_TRUE(MusicPlaying());
}

TEST_F(AudioManagerTest, SeatLoopsStartStopAndTheEngineDoesNotRestart) {
    audio.PlaySoundRoll(2);
    EXPECT_TRUE(audio.rollSource[2]->isPlaying());
    EXPECT_FALSE(audio.rollSource[1]->isPlaying());
    // Ten seconds on, the roll is still heard, so it loops until it is turned off.
    device.Advance(10.0);
    EXPECT_TRUE(audio.rollSource[2]->isPlaying());
    audio.TurnOffSoundRoll(2);
    EXPECT_FALSE(audio.rollSource[2]->isPlaying());

    audio.PlaySoundRacing(1);
    audio.PlaySoundRacing(1);
    EXPECT_EQ(Plays("CarEngineLoop"), 1);
    audio.TurnOffSoundRacing(1);
    EXPECT_FALSE(audio.racingSources[1]->isPlaying());

    // Seats outside 0..3 are ignored.
    audio.PlaySoundRoll(4);
    audio.PlaySoundRacing(-1);
    audio.TurnOffSoundRoll(7);
    // The two entries are one roll and one engine; the ignored seats added none.
    EXPECT_EQ(device.history().size(), 2u);
}

TEST_F(AudioManagerTest, CompulsoryChannelCutsItsLastSoundAndIgnoresTheProfileVolume) {
    soundVolume = 10;
    audio.PlaySoundCompulsory(SoundType::Thunder);
    ASSERT_NE(audio.audioSourceCompul, nullptr);
    engine::AudioChannel* channel = audio.audioSourceCompul.get();
    // The factor 0.7 is fixed here: with the profile at 10, a pooled play would get the entry's
    // volume * 0.1.
    EXPECT_FLOAT_EQ(channel->volume(), audio.GetClip(SoundType::Thunder).volume * 0.7f);
    audio.PlaySoundCompulsory(SoundType::Click);
    EXPECT_EQ(audio.audioSourceCompul.get(), channel);
    const auto& h = device.history();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_NEAR(h[0].endTime, h[1].startTime, 1e-9);  // thunder cut off at once
    EXPECT_TRUE(audio.audios.empty());                // the pool is not touched
}

TEST_F(AudioManagerTest, ASoundWithoutAnEntryPlaysNothingAudible) {
    audio.infors.erase(std::remove_if(audio.infors.begin(), audio.infors.end(),
                                      [](const AudioInfo& i) { return i.type == SoundType::Ghost; }),
                       audio.infors.end());
    // A missing entry comes back as a null clip with volume 0, so callers must check the clip
    // before using it.
    const AudioInfo empty = audio.GetClip(SoundType::Ghost);
    EXPECT_EQ(empty.clip, nullptr);
    EXPECT_EQ(empty.volume, 0.0f);
    audio.PlaySound(SoundType::Ghost);
    EXPECT_TRUE(device.history().empty());

    // The table is complete otherwise: every other type finds its own clip.
    for (int i = 0; i < presentation::SOUND_TYPE_COUNT; ++i) {
        const auto t = static_cast<SoundType>(i);
        if (t == SoundType::Ghost) continue;
        // Has to be an ASSERT, since the next line dereferences the clip.
        ASSERT_NE(audio.GetClip(t).clip, nullptr) << i;
        EXPECT_EQ(audio.GetClip(t).clip->name(), presentation::SoundTypeName(t));
    }
}

TEST(AudioManagerCardTest, PlaysTheBankThroughTheMixer) {
    // Through SDL's silent driver unless another is named: the mixer runs, the speakers stay quiet.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    auto card = engine::SdlAudioDevice::Open(&error);
    // A machine on which no driver opens skips the test instead of failing it.
    if (!card) GTEST_SKIP() << "no audio driver here: " << error;
    AudioManager audio(*card);
    // The clips are still being made in the background: asking for one makes it (or waits for it).
    audio.PlayMusic(MusicType::BGHome);
    audio.PlaySoundRacing(3);
    audio.PlaySoundRoll(0);
    EXPECT_TRUE(audio.musicAudio->isPlaying());
    EXPECT_TRUE(audio.racingSources[3]->isPlaying());
    EXPECT_TRUE(audio.rollSource[0]->isPlaying());
    // EndMinigame ends the music and the engine but leaves the dice roll running, and its own
    // sound takes the first pooled channel.
    audio.PlaySound(SoundType::EndMinigame);
    EXPECT_FALSE(audio.musicAudio->isPlaying());
    EXPECT_FALSE(audio.racingSources[3]->isPlaying());
    EXPECT_TRUE(audio.rollSource[0]->isPlaying());
    ASSERT_EQ(audio.audios.size(), 1u);
    EXPECT_GE(audio.audios[0]->id(), 0);
}
