/*
 * Runs tweens and sequences on one box with chosen frame lengths and compares its position, its
 * scale and the words spoken by callbacks. Every callback appends to one string, which records
 * both whether and in what order they ran. The tests cover delays, loops, pausing, stopping and
 * callbacks that disturb the tween that called them.
 */
#include "platform/animation/tween/tweens.h"
#include "support/math_matchers.h"
#include "support/scene_test.h"

namespace orvessa::test {
namespace {

class Tweens : public SceneTest {
 protected:
  static void Tenths(int count) { Step(count, 0.1); }
  // Linear, so that the expected values are simple shares of the way.
  Tween SlideTo(float x, float seconds) { return TweenLocalX(box, x, seconds).WithEase(Ease::Linear); }
  std::function<void()> Says(std::string word) {
    return [this, word] { said += word; };
  }
  float X() const { return box.LocalPosition().x; }

  SceneObject& box = Scene::Create("Box");
  std::string said;
};

TEST(Eases, MatchTheStandardCurves) {
  // The back and elastic curves leave the range from 0 to 1, so results must not be clamped.
  const std::tuple<Ease, float, float> cases[] = {
      {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutSine, 0.25f, 0.146447f}, {Ease::InOutExpo, 0.75f, 0.984375f}, {Ease::InOutBack, 0.25f, -0.099682f},
      {Ease::OutBack, 0.5f, 1.087697f},    {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::OutElastic, 0.15f, 1.353553f},
      {Ease::InCirc, 0.6f, 0.2f},
  };
  for (const auto& [ease, t, value] : cases) EXPECT_NEAR(Eased(ease, t), value, 1e-5) << static_cast<int>(ease);
}

TEST_F(Tweens, StartFromTheValueAfterTheDelayAndEndExactlyOnce) {
  const Tween slide = TweenLocalX(box, 0.3f, 0.8f).WithDelay(0.2f).OnComplete(Says("done"));
  Tenths(1);
  // Moved during the delay, so the tween must start from 4.3. Halfway through, the default ease
  // has covered three quarters of the 4 units, which leaves 1.3, and y is untouched.
  box.SetLocalPosition({4.3f, 7, 0});
  Tenths(5);
  EXPECT_THAT(box.LocalPosition(), Near(Vector3{1.3f, 7, 0}));
  Tenths(4);
  EXPECT_EQ(X(), 0.3f);
  EXPECT_FALSE(slide.IsActive());
  Tenths(3);
  EXPECT_EQ(said, "done");
}

TEST_F(Tweens, ASequenceRunsInOrderWhateverTheFrameLength) {
  // The long frame passes several steps at once. The joined scaling then stays silent, so the
  // order of "b" and "c" within a single frame is not tested.
  for (const double frame : {0.01, 0.3}) {
    box.SetLocalPosition({}).SetLocalScale(1);
    said.clear();
    const Sequence sequence = Sequence(box)
                                  .AppendCallback(Says("a"))
                                  .Append(SlideTo(10, 0.1f).OnComplete(Says("c")))
                                  .Join(TweenScale(box, 2, 0.05f).OnComplete(Says(frame < 0.1 ? "b" : "")))
                                  .AppendInterval(0.1f)
                                  .Append(SlideTo(0, 0).OnComplete(Says("d")))
                                  .Append(SlideTo(4, 0.2f));
    sequence.OnComplete(Says("e"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.4f);
    // Both frame lengths stop at 0.3 s. The last slide began at 0.2 s from 0, so it is halfway to
    // 4.
    Step(RoundToInt(0.3 / frame), frame);
    EXPECT_NEAR(X(), 2, 1e-3) << "the last step starts from where the one before left off";
    EXPECT_EQ(box.LocalScale().x, 2);
    Tenths(1);
    EXPECT_EQ(said, frame < 0.1 ? "abcde" : "acde");
  }
}

TEST_F(Tweens, AnEaseOnASequenceBendsItsWholeTimeLine) {
  Sequence(box).Append(SlideTo(1, 0.5f)).Append(SlideTo(11, 0.5f)).WithEase(Ease::OutQuad);
  Tenths(5);
  // At half the time the ease stands at 0.75, which is the middle of the second slide: 1 + 10 / 2
  // = 6.
  EXPECT_NEAR(X(), 6, 1e-3);
}

TEST_F(Tweens, LoopsRestartOrComeBack) {
  const struct {
    LoopType type;
    // Each restart begins from 0 again, not from the 10 where the pass before ended. The yoyo's
    // second pass runs back over the same values, and callbacks stay silent on it, so it says one
    // "!" less.
    std::vector<float> path;
    const char* said;
  } cases[] = {{LoopType::Restart, {1, 2, 6, 1, 2, 6, 1, 2, 10}, "!!!"},
               {LoopType::Yoyo, {1, 2, 6, 2, 1.25f, 0.5f, 1, 2, 10}, "!!"}};
  for (const auto& c : cases) {
    box.SetLocalPosition({});
    said.clear();
    Sequence(box).Append(SlideTo(2, 0.2f)).AppendCallback(Says("!")).Append(SlideTo(10, 0.2f)).WithLoops(3, c.type);
    const bool yoyo = c.type == LoopType::Yoyo;
    const double frames[] = {0.1, 0.1, 0.1, yoyo ? 0.3 : 0.2, yoyo ? 0.075 : 0.1, yoyo ? 0.075 : 0.1, yoyo ? 0.15 : 0.2,
                             0.1, 0.3};
    for (size_t i = 0; i < c.path.size(); ++i) {
      Step(1, frames[i]);
      EXPECT_NEAR(X(), c.path[i], 1e-3) << "frame " << i;
    }
    EXPECT_EQ(said, c.said);
    EXPECT_FALSE(IsTweening(box));
  }
  const Tween endless = SlideTo(0, 0.4f).WithLoops(kLoopForever, LoopType::Yoyo);
  Tenths(85);
  // 8.5 s are 21.25 passes of 0.4 s. The pass under way is a backward one from 0 to 10, and a
  // quarter of it is 2.5.
  EXPECT_NEAR(X(), 2.5f, 1e-3);
  // An endless tween has no duration that a sequence could add up.
  EXPECT_THROW(Sequence(box).Append(endless), std::invalid_argument);
}

TEST_F(Tweens, TweensOfTwoAxesOfOnePositionRunTogether) {
  SlideTo(2, 0.4f);
  TweenLocalZ(box, -4, 0.2f).WithEase(Ease::Linear);
  Tenths(1);
  // Each tween writes only its own axis. If either wrote the whole position, it would undo the
  // other's progress.
  EXPECT_THAT(box.LocalPosition(), Near(Vector3{0.5f, 0, -2}));
  Tenths(3);
  EXPECT_EQ(box.LocalPosition(), (Vector3{2, 0, -4}));
}

TEST_F(Tweens, OnlyUnscaledOnesRunWhileTheGameIsPaused) {
  Time::SetScale(0);
  SlideTo(1, 0.2f);
  TweenScale(box, 3, 0.2f).WithUnscaledTime();
  TweenLocalY(box, 5, 0);
  Tenths(3);
  // The scaled slide has not moved, but a tween of zero length needs no time to pass and finishes
  // even at time scale 0.
  EXPECT_EQ(box.LocalPosition(), (Vector3{0, 5, 0}));
  EXPECT_EQ(box.LocalScale().x, 3);
}

TEST_F(Tweens, EveryWayOfStoppingLeavesTheValueAndSkipsTheCallback) {
  using Stop = std::function<void(const Tween&, SceneObject&)>;
  const Stop stops[] = {[](const Tween& tween, SceneObject&) { tween.Kill(); },
                        [](const Tween&, SceneObject& target) { KillTweens(target); },
                        [](const Tween&, SceneObject& target) { target.DestroyNow(); }};
  for (const bool nested : {false, true}) {
    for (const Stop& stop : stops) {
      SceneObject& target = Scene::Create("Target");
      float value = 0;
      const Tween tween =
          TweenNumber(target, 0, 10, 1, [&](float v) { value = v; }).WithEase(Ease::Linear).OnComplete(Says("x"));
      // The sequence belongs to the box and not to the target, so it survives when the target's
      // tweens are killed or the target is destroyed.
      if (nested) Sequence(box).Append(tween).AppendCallback(Says("."));
      Tenths(3);
      stop(tween, target);
      // Runs past the tween's planned end, so a tween that was still alive would change the value
      // or say "x".
      Tenths(10);
      EXPECT_NEAR(value, 3, 1e-4);
    }
  }
  EXPECT_EQ(said, "...") << "a sequence outlives its steps";
}

TEST_F(Tweens, CallbacksMayKillDestroyStartAndThrow) {
  Sequence first(box);
  // Once the first callback has killed the sequence, the second must not run, although it is due
  // at the same moment.
  first.AppendCallback([&] { first.Kill(); }).AppendCallback(Says("killed"));
  SceneObject& doomed = Scene::Create("Doomed");
  Sequence(doomed)
      .AppendCallback([&] { doomed.DestroyNow(); })
      .Append(TweenScale(doomed, 2, 0))
      .OnComplete(Says("dead"));
  Sequence(box).AppendCallback([] { throw std::runtime_error("boom"); }).AppendCallback([&] {
    // Started from a callback, a delay of 0 still waits for the next frame, so nothing is said
    // after the first step. That it is said at all shows that the sequence went on after the
    // exception.
    DelayedCall(box, 0, Says("next"));
  });
  Tenths(1);
  EXPECT_EQ(log.TakeErrors("boom"), 1);
  EXPECT_EQ(said, "");
  Tenths(1);
  EXPECT_EQ(said, "next");

  // Completing skips the 9 s but not the effects: the box lands on 3 and the remaining callback
  // runs before the call returns.
  Sequence(box).Append(SlideTo(3, 9)).AppendCallback(Says("!")).Complete();
  EXPECT_EQ(X(), 3);
  EXPECT_EQ(said, "next!");
}

}  // namespace
}  // namespace orvessa::test
