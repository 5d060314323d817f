/*
 * Drives the audio manager on simulated time and reads the result as mixer decibels or as the
 * state of its sources. Volume tests cover ducking, a muted channel and master fades; the others
 * cover music changes, effects on a single track, an invoker that plays on events, and routing by
 * group name. The waits are chosen to fall just before or after a change, so altered fade lengths
 * will break them.
 */
#include "level/audio/audio_manager_effect_invoker.h"
#include "level/audio/mixer_routing.h"
#include "support/level_test.h"

namespace orvessa::level {
namespace {

using enum MixerGroup;

class GameAudioTest : public test::LevelTest {
 protected:
  GameAudioManager& audio = *GameAudioManager::Instance();
  const AudioClipPtr second = std::make_shared<AudioClip>(1.0f, [] { return Waveform(); });

  // The master defaults to 0, so a check of the two channels also proves the master untouched.
  static void ExpectDecibels(float music, float effects, float master = 0) {
    EXPECT_NEAR(AudioMixer::Decibels(Music), music, 0.01);
    EXPECT_NEAR(AudioMixer::Decibels(SFX), effects, 0.01);
    EXPECT_NEAR(AudioMixer::Decibels(Master), master, 0.01);
  }
};

TEST_F(GameAudioTest, AVoiceOverDucksMusicAndEffectsForItsLength) {
  audio.FadeOutMusicVolume(4);
  RunFor(0.55);
  ExpectDecibels(-3.2f, -3.2f);
  // Switching the sound on while it is already ducked must not lift the duck, which lasts until 4
  // seconds have passed. At 4.45 seconds the music is on its way up, at 5.15 it is back at 0.
  app::AppPreferences::SetAppSoundEnabled(true);
  RunFor(3.4);
  ExpectDecibels(-3.2f, -3.2f);
  RunFor(0.5);
  EXPECT_THAT(AudioMixer::Decibels(Music), testing::AllOf(testing::Gt(-3), testing::Lt(-0.1)));
  RunFor(0.7);
  ExpectDecibels(0, 0);
}

TEST_F(GameAudioTest, AChannelThatIsSwitchedOffStaysSilentAndTheOtherRecovers) {
  app::AppPreferences::SetAppSoundEnabled(false);
  ExpectDecibels(-80, 0);
  audio.FadeOutMusicVolume(1);
  RunFor(0.6);
  ExpectDecibels(-80, -3.2f);
  RunFor(1.6);
  ExpectDecibels(-80, 0);
  // A reset keeps a switched-off channel at -80 too.
  audio.ResetMixerVolumes();
  ExpectDecibels(-80, 0);
}

TEST_F(GameAudioTest, MasterFadesRunWhileTheGameIsPaused) {
  // Scaled time stands still at 0, so a fade that counted it would not move.
  Time::SetScale(0);
  audio.FadeMasterVolumeOut(1);
  RunFor(2);
  EXPECT_NEAR(AudioMixer::Decibels(Master), -40, 1.5);
  // The master jumps to 0 at once while the music starts near silence: the rise is carried by the
  // channels.
  audio.FadeMasterVolumeIn();
  Step();
  EXPECT_EQ(AudioMixer::Decibels(Master), 0);
  EXPECT_LT(AudioMixer::Decibels(Music), -75);
  RunFor(2.1);
  ExpectDecibels(0, 0);
}

TEST_F(GameAudioTest, MusicSwitchesAtTheMiddleOfItsTransition) {
  audio.PlayMusic(second, 2, true, 0.5f);
  // In a transition of 2 seconds the clip changes after 1, so at 0.9 there is none yet.
  RunFor(0.9);
  EXPECT_EQ(audio.musicSource->clip, nullptr);
  RunFor(1.5);
  EXPECT_TRUE(audio.musicSource->IsPlaying());
  EXPECT_EQ(audio.musicSource->volume, 0.5f);
}

TEST_F(GameAudioTest, SingleTrackEffectsDoNotOverlap) {
  audio.PlayOneShotSingleTrack(second);
  RunFor(0.6);
  audio.PlayOneShotSingleTrack(second);
  // The second call came while the clip still ran and was dropped. Had it restarted the one-second
  // clip at 0.6, it would still play at 1.2.
  RunFor(0.6);
  EXPECT_FALSE(audio.effectSource->IsPlaying());
  audio.PlayOneShotSingleTrack(second);
  EXPECT_TRUE(audio.effectSource->IsPlaying());
}

TEST_F(GameAudioTest, AnInvokerPlaysOnItsOccasions) {
  SceneObject& object = Instantiate([&](SceneObject& root) {
    auto& invoker = root.Add<AudioManagerEffectInvoker>();
    invoker.clips = {second};
    invoker.delay = 2;
    invoker.activation = ActivationFlag::Delay | ActivationFlag::Destroy;
  });
  const auto isHeardAfter = [&](double seconds) {
    RunFor(seconds);
    return audio.effectSource->IsPlaying();
  };
  EXPECT_FALSE(isHeardAfter(0.5));
  EXPECT_TRUE(isHeardAfter(2));
  EXPECT_FALSE(isHeardAfter(2));
  // The sound plays on the manager's source, so it outlives the destroyed object.
  object.Destroy();
  EXPECT_TRUE(isHeardAfter(0.5));
}

TEST_F(GameAudioTest, RoutingByNameKeepsTheGroupForAnUnknownOne) {
  const auto groupAfterRouting = [](std::string name) {
    SceneObject& object = Instantiate([&](SceneObject& root) {
      root.Add<AudioSource>();
      root.Add<FixAddressableMixerReference>().group = name;
    });
    return object.Get<AudioSource>().group;
  };
  EXPECT_EQ(groupAfterRouting("Music"), Music);
  EXPECT_EQ(groupAfterRouting("Birds"), SFX);
  EXPECT_EQ(log.TakeErrors("Cannot find audio group Birds"), 1);
}

}  // namespace
}  // namespace orvessa::level
