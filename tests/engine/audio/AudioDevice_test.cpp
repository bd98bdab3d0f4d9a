/*
 * Runs sounds on audio devices and checks when they start, end and get recorded. Most cases use
 * NullAudioDevice, whose clock is moved by Advance, so clip ends can be checked exactly without
 * waiting. An id from CreateChannel goes into Play, Stop and IsPlaying, and the cases read the
 * outcome back from history(). Clips are handed over by pointer and live in the fixture or the
 * test body while the device uses them. The late-device cases use a second NullAudioDevice in the
 * role of the card.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/LateAudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// The cases care about length and not about sound, so the samples share one value. The product is
// cut to whole samples: 0.5 s at 44100 gives 22050.
std::vector<int16_t> Tone(double seconds) {
    return std::vector<int16_t>(static_cast<std::size_t>(seconds * AudioClip::SAMPLE_RATE), 1000);
}

class NullDeviceTest : public ::testing::Test {
protected:
    NullAudioDevice device{8};
    AudioClip half{"half", Tone(0.5)};
    AudioClip two{"two", Tone(2.0)};
};

}  // namespace

// After 0.49 s the half-second clip still runs, and 0.51 s is past its end. The record must span
// 0.5 s all the same, so the end comes from the clip's length and not from the Advance that
// stepped over it.
TEST_F(NullDeviceTest, AClipPlaysForItsLengthOnTheDeviceClock) {
    const int ch = device.CreateChannel();
    device.Play(ch, &half, false);
    EXPECT_TRUE(device.IsPlaying(ch));
    device.Advance(0.49);
    EXPECT_TRUE(device.IsPlaying(ch));
    device.Advance(0.02);
    EXPECT_FALSE(device.IsPlaying(ch));
    ASSERT_EQ(device.history().size(), 1u);
    EXPECT_EQ(device.history()[0].clipName, "half");
    EXPECT_NEAR(device.history()[0].endTime - device.history()[0].startTime, 0.5, 1e-6);
}

TEST_F(NullDeviceTest, LoopsPlayUntilStoppedAndStopRecordsTheTimePlayed) {
    const int ch = device.CreateChannel();
    device.Play(ch, &half, true);
    device.Advance(3.0);
    EXPECT_TRUE(device.IsPlaying(ch));
    device.Stop(ch);
    EXPECT_FALSE(device.IsPlaying(ch));
    EXPECT_NEAR(device.history().back().endTime, 3.0, 1e-9);

    // Restarting a one-shot cuts the first play where it was.
    device.Play(ch, &two, false);
    device.Advance(0.25);
    device.Play(ch, &two, false);
    ASSERT_EQ(device.history().size(), 3u);
    EXPECT_NEAR(device.history()[1].endTime - device.history()[1].startTime, 0.25, 1e-9);
    // A play that has not ended carries a negative end time, which tells it apart from a finished
    // one.
    EXPECT_LT(device.history()[2].endTime, 0.0);  // still playing
    device.Advance(2.0);
    EXPECT_FALSE(device.IsPlaying(ch));
    EXPECT_NEAR(device.history()[2].endTime - device.history()[2].startTime, 2.0, 1e-6);
}

TEST_F(NullDeviceTest, ChannelsRunOutAndAreReusedAfterRelease) {
    std::vector<int> ids;
    for (int i = 0; i < 8; ++i) ids.push_back(device.CreateChannel());
    EXPECT_EQ(device.CreateChannel(), -1);
    device.Play(ids[3], &two, true);
    // Releasing a channel that still loops must silence it too, or the next owner of the id would
    // inherit the sound.
    device.ReleaseChannel(ids[3]);
    EXPECT_FALSE(device.IsPlaying(ids[3]));
    EXPECT_EQ(device.CreateChannel(), ids[3]);
    // Unknown channels are ignored.
    device.Play(-1, &two, false);
    device.Play(99, &two, false);
    EXPECT_FALSE(device.IsPlaying(99));
}

TEST_F(NullDeviceTest, VolumeIsClampedAndRecordedWithEachPlay) {
    const int ch = device.CreateChannel();
    device.SetVolume(ch, 1.7f);
    EXPECT_FLOAT_EQ(device.GetVolume(ch), 1.0f);
    device.SetVolume(ch, 0.4f);
    device.Play(ch, &half, false);
    EXPECT_FLOAT_EQ(device.history().back().volume, 0.4f);
}

// Past the limit the history keeps the newest plays, oldest first, and a stop still finds the
// record of the play it ends, also when the history is read between plays.
TEST_F(NullDeviceTest, AFullHistoryKeepsTheNewestPlaysInOrder) {
    const int loop = device.CreateChannel(), shot = device.CreateChannel();
    const std::size_t plays = NullAudioDevice::HISTORY_LIMIT * 2 + 5;
    for (std::size_t i = 0; i < plays; ++i) {
        // The loop gets its own channel, third from the end, so the two one-shots after it do not
        // cut it off and it stays open until Stop.
        if (i == plays - 3) {
            device.Play(loop, &two, true);
        } else {
            device.Play(shot, &half, false);
        }
        device.Advance(0.01);
        if (i % 97 == 0) {
            ASSERT_NEAR(device.history().back().startTime, device.now() - 0.01, 1e-9);
        }
    }
    device.Advance(1.0);
    device.Stop(loop);
    const auto& h = device.history();
    ASSERT_EQ(h.size(), NullAudioDevice::HISTORY_LIMIT);
    for (std::size_t i = 1; i < h.size(); ++i) ASSERT_LT(h[i - 1].startTime, h[i].startTime) << i;
    // Two one-shots started after the loop, so its record is third from the end. An end time equal
    // to now shows that Stop found it although it was not the newest.
    const auto& looped = h[h.size() - 3];
    EXPECT_EQ(looped.clipName, "two");
    EXPECT_NEAR(looped.endTime, device.now(), 1e-9);
    EXPECT_NEAR(h.back().endTime - h.back().startTime, 0.5, 1e-6);
}

TEST(AudioChannelTest, KeepsClipLoopAndVolumeAndReleasesItsDeviceChannel) {
    NullAudioDevice device(1);
    AudioClip clip("c", Tone(1.0));
    {
        // The inner block ends both channels while the device still lives, so the count after it
        // shows what their destructors gave back.
        AudioChannel channel(device);
        ASSERT_GE(channel.id(), 0);
        channel.SetClip(&clip);
        channel.SetLoop(true);
        channel.SetVolume(0.3f);
        channel.Play();
        device.Advance(5.0);
        EXPECT_TRUE(channel.isPlaying());
        EXPECT_FLOAT_EQ(device.GetVolume(channel.id()), 0.3f);

        // A device with no channel left gives a channel that stays silent.
        AudioChannel spare(device);
        EXPECT_EQ(spare.id(), -1);
        spare.PlayOneShot(&clip);
        EXPECT_FALSE(spare.isPlaying());
    }
    EXPECT_EQ(device.channelsInUse(), 0);
}

TEST(AudioSystemTest, SoundsRunOnUnscaledTimeSoAFrozenGameDoesNotHoldThemBack) {
    Scene scene(1);
    NullAudioDevice device;
    scene.AddSystem<AudioSystem>(scene.time(), device);
    AudioClip clip("c", Tone(0.5));
    const int ch = device.CreateChannel();
    scene.time().timeScale = 0.0f;
    device.Play(ch, &clip, false);
    // The clip's 0.5 s must fall between 20 and 32 frames, which holds for frame steps of about
    // 0.016 to 0.025 s. At 60 frames a second the two checks come at 0.33 s and 0.53 s.
    scene.RunFrames(20);
    EXPECT_TRUE(device.IsPlaying(ch));
    scene.RunFrames(12);
    EXPECT_FALSE(device.IsPlaying(ch));
}

TEST(AudioClipTest, KnowsItsLengthBeforeRenderingAndRendersOnce) {
    int renders = 0;
    AudioClip clip("lazy", 4410, [&] {
        ++renders;
        return std::vector<int16_t>(4000, 7);  // a renderer one short must not change the length
    });
    EXPECT_FLOAT_EQ(clip.length(), 0.1f);
    EXPECT_FALSE(clip.rendered());
    EXPECT_EQ(renders, 0);
    // The first access runs the renderer. It returns 4000 samples, yet 4410 come out, so the
    // announced count wins.
    EXPECT_EQ(clip.samples().size(), 4410u);
    clip.samples();
    EXPECT_EQ(renders, 1);
    EXPECT_TRUE(clip.rendered());
    AudioClip other("other", Tone(0.1));
    EXPECT_NE(clip.id(), other.id());
}

TEST(SdlAudioDeviceTest, PlaysThroughTheMixerWhenACardOpens) {
    // Through SDL's silent driver unless another is named: the mixer runs, the speakers stay quiet.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    auto card = SdlAudioDevice::Open(&error);
    if (!card) GTEST_SKIP() << "no audio driver here: " << error;
    std::string second;
    EXPECT_EQ(SdlAudioDevice::Open(&second), nullptr);  // one mixer per process
    EXPECT_FALSE(second.empty());
    AudioClip clip("c", Tone(1.0));
    const int ch = card->CreateChannel();
    ASSERT_GE(ch, 0);
    card->SetVolume(ch, 0.5f);
    EXPECT_FLOAT_EQ(card->GetVolume(ch), 0.5f);
    card->Play(ch, &clip, true);
    EXPECT_TRUE(card->IsPlaying(ch));
    card->Stop(ch);
    EXPECT_FALSE(card->IsPlaying(ch));
    // One channel is already held, so counting from 1 takes exactly the rest and the next request
    // finds none.
    for (int i = 1; i < SdlAudioDevice::CHANNEL_COUNT; ++i) EXPECT_GE(card->CreateChannel(), 0);
    EXPECT_EQ(card->CreateChannel(), -1);
}

TEST(CreateAudioDeviceTest, FallsBackToTheSilentDeviceWithOneLogLine) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, since changing the variable may invalidate the pointer from getenv.
    // From here on, old only tells whether the variable was set.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    auto device = CreateAudioDevice(false);
    // Restored before the first assertion, because a failing ASSERT leaves the function and later
    // cases would inherit the unusable driver name.
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->IsAudible());
    EXPECT_EQ(log.lines().size(), 1u);
    // The silent device still keeps time.
    AudioClip clip("c", Tone(0.2));
    const int ch = device->CreateChannel();
    device->Play(ch, &clip, false);
    EXPECT_TRUE(device->IsPlaying(ch));

    auto headless = CreateAudioDevice(true);
    EXPECT_FALSE(headless->IsAudible());
    EXPECT_EQ(log.lines().size(), 1u);
}

// Until the card opens, the late device plays silently on its own clock; opening it makes the
// card's channels at their volumes and starts what still plays (music looping, a short sound
// late), leaves out what already ended, and later calls reach the card through the same ids.
TEST_F(NullDeviceTest, ALateCardTakesOverWhatIsPlaying) {
    NullAudioDevice* card = nullptr;
    LateAudioDevice late(
        [&card] {
            auto c = std::make_unique<NullAudioDevice>(8);
            c->CreateChannel();  // ids that differ from the waiting ones
            card = c.get();
            return c;
        },
        8);
    const int music = late.CreateChannel(), blip = late.CreateChannel(), gone = late.CreateChannel();
    const int spare = late.CreateChannel();
    // A channel released before the opening must not be made on the card. The four in use there
    // are the opener's own plus music, blip and gone.
    late.ReleaseChannel(spare);
    late.SetVolume(music, 0.4f);
    late.Play(music, &two, true);
    late.Play(gone, &half, false);
    // One second ends the half-second clip on gone while music loops on. The blip starts
    // afterwards and is therefore still running when the card opens.
    late.Advance(1.0);
    late.Play(blip, &half, false);
    EXPECT_FALSE(late.IsAudible());
    EXPECT_FALSE(late.IsPlaying(gone));
    EXPECT_TRUE(late.IsPlaying(music));
    ASSERT_TRUE(late.Open());
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(late.opened());
    EXPECT_EQ(card->channelsInUse(), 4);  // its own and our three
    ASSERT_EQ(card->history().size(), 2u);
    EXPECT_EQ(card->history()[0].clip, &two);
    EXPECT_TRUE(card->history()[0].loop);
    EXPECT_FLOAT_EQ(card->history()[0].volume, 0.4f);
    EXPECT_EQ(card->history()[1].clip, &half);
    EXPECT_FALSE(card->history()[1].loop);
    // Through the same ids, now on the card.
    EXPECT_FLOAT_EQ(late.GetVolume(music), 0.4f);
    late.Stop(music);
    EXPECT_FALSE(late.IsPlaying(music));
    // The record holds the card's own id for the music channel, so this asks the card itself
    // whether the stop arrived.
    EXPECT_EQ(card->PlayingClip(card->history()[0].channel), nullptr);
    const int fresh = late.CreateChannel();
    late.Play(fresh, &two, false);
    EXPECT_EQ(card->history().back().clip, &two);
    EXPECT_TRUE(late.IsPlaying(fresh));
    EXPECT_TRUE(late.Open());  // once only: the same card stays
    EXPECT_TRUE(late.IsPlaying(fresh));
}

TEST_F(NullDeviceTest, ALateCardThatCannotOpenStaysSilent) {
    // The opener returns no device, which is how a failed opening reaches the late device.
    LateAudioDevice late([] { return std::unique_ptr<AudioDevice>(); }, 2);
    const int a = late.CreateChannel();
    late.Play(a, &two, true);
    EXPECT_FALSE(late.Open());
    EXPECT_FALSE(late.IsAudible());
    EXPECT_TRUE(late.IsPlaying(a));
    late.CreateChannel();
    EXPECT_EQ(late.CreateChannel(), -1);  // its own channel count still holds
}
