/*
 * Plays a one-shot and a looping sound feedback together, checking which mixer group each source
 * gets and what ends it.
 */
#include "platform/audio/sound_feedback.h"

#include "support/scene_test.h"

namespace orvessa::test {
namespace {

using SoundFeedbacks = SceneTest;

TEST_F(SoundFeedbacks, UseTheirOwnGroupOrTheDefaultAndALoopSoundsUntilStopped) {
  const auto second = std::make_shared<AudioClip>(Waveform{std::vector<int16_t>(22050)});
  SoundFeedback hum(second);
  hum.loop = true;
  FeedbackPlayer& player = Scene::Create("Engine").Add<FeedbackPlayer>().Add(SoundFeedback(second)).Add(hum);
  // Set after the feedbacks were added, yet the hum, with no group of its own, must still use it
  // when played.
  SoundFeedback::SetDefaultGroup(MixerGroup::Music);
  player.FeedbacksOfType<SoundFeedback>()[0]->group = MixerGroup::VoiceOver;

  player.PlayFeedbacks();
  const auto sources = player.Object().FindAll<AudioSource>();
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0]->group, MixerGroup::VoiceOver);
  EXPECT_EQ(sources[1]->group, MixerGroup::Music);
  EXPECT_TRUE(sources[0]->IsPlaying());
  // Longer than the one-second clip, so only the loop is left for StopFeedbacks to end.
  RunFor(1.5);
  EXPECT_FALSE(sources[0]->IsPlaying());
  EXPECT_TRUE(sources[1]->IsPlaying());
  player.StopFeedbacks();
  EXPECT_FALSE(sources[1]->IsPlaying());
}

}  // namespace
}  // namespace orvessa::test
