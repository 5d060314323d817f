/*
 * Steps two timers for voice prompts by hand, without a scene: a sequence that plays clips by key,
 * and a nudge that comes after a wait. FakeVoice stands in for the player and holds back each load
 * until a test answers it, so clip length and loading time are chosen by the test. Time moves in
 * steps of 0.25 s, which lets the tests name the exact frame of each start.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "screens/home/cockpit_nudge.h"
#include "screens/home/play_audio_sequence_helper.h"

namespace orvessa::screens {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Sequence = PlayAudioSequenceHelper;

/// Records which key started in which frame, and answers each load with a clip of the key's length or none.
struct FakeVoice {
  struct Started {
    std::string key;
    int frame;
    bool operator==(const Started&) const = default;
  };

  // The returned player keeps a pointer to this object, so the voice must outlive the sequences
  // that call it; the tests declare it first.
  Sequence::Player Player() {
    return [this](const std::string& key, std::function<void(AudioClipPtr)> onLoad) {
      started.push_back({key, frame});
      if (onLoad) pending.push_back(std::move(onLoad));
    };
  }
  static AudioClipPtr Clip(float seconds) {
    return std::make_shared<AudioClip>(Waveform{std::vector<int16_t>(static_cast<size_t>(seconds * 22050))});
  }
  void Load(AudioClipPtr clip) {
    // The callback leaves the queue before it runs, so the queue stays in order even if the
    // callback asks for another clip. Something must be pending when this is called.
    auto onLoad = std::move(pending.front());
    pending.erase(pending.begin());
    onLoad(std::move(clip));
  }
  /// Frames of 0.25 s, an exact binary fraction, until the sequence ends or the limit.
  void Run(Sequence& sequence, int frames) {
    for (int i = 0; i < frames && !sequence.IsFinished(); ++i) {
      ++frame;
      sequence.Update(0.25f);
    }
  }

  std::vector<Started> started;
  std::vector<std::function<void(AudioClipPtr)>> pending;
  int frame = 0;
};

// Time 3 falls in frame 12, as 12 * 0.25 = 3. Both b and c are due then, but c waits for frame 13.
TEST(PlayAudioSequence, AbsoluteEntriesStartAtTheirTimesAndOnePerFrameWhenTheyFallTogether) {
  FakeVoice voice;
  Sequence sequence(std::vector<Sequence::AudioClipRef>{{"a", 0}, {"b", 3}, {"c", 3}}, Sequence::TimingMode::Absolute,
                    voice.Player());
  EXPECT_FALSE(sequence.IsFinished());
  voice.Run(sequence, 100);
  EXPECT_THAT(voice.started,
              ElementsAre(FakeVoice::Started{"a", 1}, FakeVoice::Started{"b", 12}, FakeVoice::Started{"c", 13}));
  EXPECT_TRUE(sequence.IsFinished());
  EXPECT_EQ(voice.frame, 13) << "finished once the last has started";
  EXPECT_THAT(voice.pending, IsEmpty()) << "absolute times do not wait for clips";
}

TEST(PlayAudioSequence, DelayedEntriesFollowTheEndOfTheClipBeforeAndTheirPause) {
  FakeVoice voice;
  std::optional<Sequence> sequence(std::in_place, std::vector<Sequence::AudioClipRef>{{"a", 5}, {"b", 0.5f}, {"c", 0}},
                                   Sequence::TimingMode::Delay, voice.Player());
  voice.Run(*sequence, 1);
  EXPECT_THAT(voice.started, ElementsAre(FakeVoice::Started{"a", 1})) << "the first entry's pause is not waited for";
  voice.Run(*sequence, 20);
  EXPECT_EQ(voice.started.size(), 1u) << "no end is known while the clip loads";

  // Frames 22 to 25 play the clip; with frame 25 already counting 0.25 s of the 0.5 s pause, b
  // starts in 26.
  voice.Load(FakeVoice::Clip(1));  // After frame 21; 1 s of clip is four frames; the pause runs from the last of them.
  voice.Run(*sequence, 20);
  ASSERT_EQ(voice.started.size(), 2u);
  EXPECT_EQ(voice.started[1], (FakeVoice::Started{"b", 26}));

  voice.Load(nullptr);  // A missing clip ends at once, and c has no pause.
  voice.Run(*sequence, 1);
  EXPECT_EQ(voice.started.back(), (FakeVoice::Started{"c", 42}));
  // Half a second fills frames 43 and 44, and the sequence reports its end in the one after.
  voice.Load(FakeVoice::Clip(0.5f));
  EXPECT_FALSE(sequence->IsFinished()) << "until the last clip has ended";
  voice.Run(*sequence, 20);
  EXPECT_TRUE(sequence->IsFinished());
  EXPECT_EQ(voice.frame, 45);

  Sequence early(std::vector<std::string>{"x", "y"}, Sequence::TimingMode::Delay, voice.Player());
  voice.Run(early, 1);
  sequence.reset();
  voice.Load(FakeVoice::Clip(1));  // A clip that loads after its sequence is gone changes nothing.
}

TEST(PlayAudioSequence, AnEmptySequenceIsFinishedFromTheStart) {
  FakeVoice voice;
  for (const auto mode : {Sequence::TimingMode::Absolute, Sequence::TimingMode::Delay}) {
    Sequence sequence(std::vector<std::string>{}, mode, voice.Player());
    EXPECT_TRUE(sequence.IsFinished());
    sequence.Update(0.25f);
  }
  EXPECT_THAT(voice.started, IsEmpty());
}

TEST(CockpitNudge, WaitsForThePauseAndTheDelayAndComesOnce) {
  CockpitNudge nudge{.delayVoices = 1};
  // The loop counts only the steps that answer false, so 27 means that the nudge comes in step 28.
  // The limit of 1000 stops the test if the nudge never comes.
  int frames = 0;
  while (!nudge.Step(0.25f)) ASSERT_LT(++frames, 1000);
  EXPECT_EQ(frames, 3 + 24) << "the frame in which the 1 s pause runs out counts toward the 6 s";
  EXPECT_FALSE(nudge.Step(0.25f));
  nudge.Restart();
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(nudge.Step(0.25f)) << "once for the life of the home";
}

TEST(CockpitNudge, ARestartBeginsTheWaitAgain) {
  CockpitNudge nudge;
  // These 20 steps make 5 of the 6 s. Without the restart 4 more false answers would follow, not
  // 24.
  for (int i = 0; i < 20; ++i) ASSERT_FALSE(nudge.Step(0.25f));
  nudge.Restart();
  int frames = 0;
  while (!nudge.Step(0.25f)) ASSERT_LT(++frames, 1000);
  EXPECT_EQ(frames, 24);
}

}  // namespace
}  // namespace orvessa::screens
