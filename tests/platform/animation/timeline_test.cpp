/*
 * Plays timelines in quarter-second steps and compares the written trace of calls with an expected
 * text. Clips, signals and the stop callback all append to one string, so the text also fixes
 * their order within a frame. The last tests swap a timeline during playback and rebind and clone
 * its objects.
 */
#include "platform/animation/timeline/timeline_clips.h"
#include "platform/animation/timeline/timeline_director.h"
#include "support/math_matchers.h"
#include "support/scene_test.h"

namespace orvessa::test {
namespace {

/// Writes "(" on start, its progress in tenths on each frame, and ")" on pause.
class Diary : public TimelineClip {
 public:
  explicit Diary(std::string& text) : text_(text) {}

 private:
  void OnStart(const ClipPlayback&) override { text_ += "("; }
  void OnFrame(const ClipPlayback& playback) override {
    text_ += fmt::format("{} ", RoundToInt(playback.Progress() * 10));
  }
  void OnPause(const ClipPlayback&) override { text_ += ")"; }

  std::string& text_;
};

class Timelines : public SceneTest {
 protected:
  /// A clip from 0.5 s to 1.75 s and a signal at 1 s.
  TimelineDirector& MakeDirector() {
    // The clip and both callbacks refer to the fixture's text, so a director must not play on
    // after the fixture is gone.
    Timeline timeline;
    timeline.AddTrack().Add(0.5f, 1.25f, Diary(text));
    timeline.AddSignal(1, [this] { text += "*"; });
    TimelineDirector& director = Scene::Create("Director").Add<TimelineDirector>().SetTimeline(timeline);
    director.onStopped.Add([this] { text += "."; }).Detach();
    return director;
  }
  // A quarter second is exact in binary and a fifth of the clip, so progress rises by 2 tenths per
  // frame and ends on exactly 10.
  static void Quarters(int count) { Step(count, 0.25); }

  std::string text;
};

TEST_F(Timelines, PlaybackControlsGiveTheseCalls) {
  using Script = std::function<void(TimelineDirector&)>;
  using AtEnd = TimelineDirector::AtEnd;
  // In the plain run the clip starts on the second frame, at 0.5 s, and the signal follows the
  // clip's "4" on the fourth. The seventh frame writes "10 ).", and the two after it write
  // nothing. Pausing or deactivating closes the clip without a ".", and a second stop adds none.
  const std::tuple<const char*, Script, const char*, bool> cases[] = {
      {"plain", [](auto&) { Quarters(9); }, "(0 2 4 *6 8 10 ).", false},
      {"hold", [](auto& d) { d.atEnd = AtEnd::Hold, Quarters(9); }, "(0 2 4 *6 8 10 10 10 ", true},
      {"loop", [](auto& d) { d.atEnd = AtEnd::Loop, Quarters(11); }, "(0 2 4 *6 8 10 )(0 2 4 *", true},
      {"seek over the signal", [](auto& d) { d.Seek(1.25f), Quarters(3); }, "(8 10 ).", false},
      {"seek back", [](auto& d) { Quarters(3), d.Seek(0), Quarters(2); }, "(0 2 )(0 ", true},
      {"pause", [](auto& d) { Quarters(3), d.Pause(), Quarters(5), d.Play(), Quarters(1); }, "(0 2 )(4 *", true},
      {"stop and replay", [](auto& d) { Quarters(3), d.Stop(), d.Stop(), d.Play(), Quarters(2); }, "(0 2 ).(0 ", true},
      {"deactivate", [](auto& d) { Quarters(3), d.Object().SetActive(false), Quarters(9); }, "(0 2 )", false},
  };
  // A cut-scene waits for the end by `IsPlaying`: holding the last frame still plays, and so does a loop.
  for (const auto& [name, script, expected, playing] : cases) {
    TimelineDirector& director = MakeDirector();
    // Clears away what the case before left in the shared text.
    text.clear();
    director.Play();
    script(director);
    EXPECT_EQ(text, expected) << name;
    EXPECT_EQ(director.IsPlaying(), playing) << name;
    Scene::Clear();
  }
}

TEST_F(Timelines, AClipShorterThanAFrameStillRunsAndASignalMaySwapTheTimeline) {
  TimelineDirector& director = MakeDirector();
  Timeline next;
  next.AddTrack().Add(0.01f, 0.01f, Diary(text));
  Timeline first;
  // Both signals are due within the first quarter second. Once the first has swapped the timeline,
  // the second belongs to the old one and must not run.
  first.AddSignal(0, [&] { director.SetTimeline(next).Play(); }).AddSignal(0.1f, [this] { text += "stale"; });
  director.SetTimeline(first).Play();
  Quarters(3);
  // The clip begins and ends inside one frame and still gets its start, one frame at full progress
  // and its pause.
  EXPECT_EQ(text, "(10 ).");
}

TEST_F(Timelines, BindingsFollowRebindingAndCloning) {
  SceneObject& scene = Scene::Create("Scene");
  SceneObject &standIn = scene.AddChild("StandIn"), &ship = scene.AddChild("Ship");
  Timeline timeline;
  timeline.AddTrack(standIn).Add(0, 1, MoveClip({}, {0, 8, 0}, Ease::Linear));
  scene.Add<TimelineDirector>().SetTimeline(timeline).Rebind(standIn, ship);
  SceneObject& copy = scene.Clone(nullptr);
  copy.Get<TimelineDirector>().Play();
  Quarters(2);
  EXPECT_THAT(copy.FindChild("Ship")->Position(), Near(Vector3{0, 4, 0}));
  EXPECT_EQ(copy.FindChild("StandIn")->Position().y + ship.Position().y, 0);
}

}  // namespace
}  // namespace orvessa::test
