/*
 * Composes the looping clips that show the player each movement. The helpers at the top set the
 * timing of most clips, while the functions below them mainly choose the poses; a Stance turns
 * into a FigurePose on its own where one is expected. No clip has a key at its very end, since the
 * loop itself leads from the last key back to the first.
 */
#include "content/guidelines/demonstrations.h"

namespace orvessa::content::coach {
namespace {

// Fields left out keep Arm's defaults, not 0: this arm still has a twist of 70 and a palmTurn of
// 90.
constexpr Arm kForward{.elevation = 88, .azimuth = 88, .elbow = 6};
constexpr Arm kOverhead{.elevation = 160, .azimuth = 20, .twist = 10, .elbow = 12};
constexpr Arm kPulledDown{.elevation = 42, .azimuth = 35, .twist = 0, .elbow = 125, .grip = 1};
constexpr Arm kOnHandlebar{.elevation = 56, .azimuth = 86, .twist = 10, .elbow = 34, .palmTurn = 170, .grip = 0.9f};

constexpr Arm Wing(float elevation = 92) { return {.elevation = elevation, .azimuth = 6, .elbow = 5}; }
Stance Both(Arm arm) { return {arm, arm}; }

/// Starts in `from`, moves to `to`, stays there a moment and returns.
AnimationClip ThereAndBack(const FigurePose& from, const FigurePose& to, float seconds = 3) {
  // Times are shares of the length, so a faster clip keeps the rhythm. In 3 seconds, `from` is
  // held until 0.36, `to` from 1.14 to 2.28, and the rest is the way back.
  return AnimationClip::Loop(seconds).Hold(0, 0.12f * seconds, from).Hold(0.38f * seconds, 0.76f * seconds, to);
}

AnimationClip Alternate(const FigurePose& first, const FigurePose& second, float seconds) {
  return AnimationClip::Loop(seconds).Key(0, first).Key(seconds / 2, second);
}

/// `pose` takes the direction: 1 for the right, -1 for the left and 0 between them.
AnimationClip RightThenLeft(const std::function<FigurePose(float)>& pose) {
  return AnimationClip::Loop(4).Key(0, pose(0)).Hold(0.6f, 1.4f, pose(1)).Hold(2.5f, 3.4f, pose(-1));
}

AnimationClip StepBetween(float from, float to) {
  // Passed on the way out and again on the way back, so that the right foot is lifted over the
  // ground both times instead of sliding.
  const Stance midway{.step = (from + to) / 2, .kneeLift = 1};
  return AnimationClip::Loop(3.6f)
      .Hold(0, 0.4f, Stance{.step = from})
      .Key(0.8f, midway, Ease::InSine)
      .Hold(1.2f, 2.8f, Stance{.step = to}, Ease::OutSine)
      .Key(3.2f, midway);
}

}  // namespace

AnimationClip ReachForward() { return ThereAndBack(Stance{}, Both(kForward)); }

AnimationClip ReachAcross() {
  // An azimuth of 90 points forward, so 138 carries the hand across the body, while 35 starts it
  // well out to the side.
  constexpr Arm kOut{.elevation = 80, .azimuth = 35, .elbow = 15},
      kAcross{.elevation = 88, .azimuth = 138, .elbow = 22};
  return ThereAndBack(Stance{.right = kOut}, Stance{.right = kAcross});
}

AnimationClip ClimbUp() { return Alternate(Stance{kPulledDown, kOverhead}, Stance{kOverhead, kPulledDown}, 2); }

AnimationClip RaiseHands() { return ThereAndBack(Stance{}, Both(kOverhead), 2.4f); }

AnimationClip ClimbRight() {
  constexpr Arm kOut{.elevation = 88, .azimuth = 5, .twist = 90, .elbow = 8};
  constexpr Arm kPulledIn{.elevation = 75, .azimuth = 15, .twist = 82, .elbow = 125, .grip = 1};
  // The left arm is the same in both poses and seems to hold on, while the right one closes its
  // hand as it pulls in.
  return Alternate(Stance{kOverhead, kOut}, Stance{kOverhead, kPulledIn}, 1.8f);
}

AnimationClip Wave() {
  const auto raised = [](float elbow) { return Stance{.right = {.elevation = 78, .twist = 0, .elbow = elbow}}; };
  return Alternate(raised(58), raised(114), 0.9f).Swing("Head", {0, 0, 3});
}

AnimationClip Shake() {
  const auto arms = [](float elevation, float elbow) {
    return Both({.elevation = elevation, .azimuth = 45, .twist = 10, .elbow = elbow});
  };
  return Alternate(arms(62, 112), arms(26, 46), 0.46f).Bob("Hips", {0, 0.008f, 0});
}

AnimationClip Shrug() {
  constexpr Arm kPalmUp{.elevation = 22, .azimuth = 30, .twist = 10, .elbow = 82, .palmTurn = 0};
  return ThereAndBack(Stance{}, FigurePose(Both(kPalmUp)).Rotate("Head", {0, 0, 12}), 3.6f);
}

AnimationClip Step(float direction) { return StepBetween(0, direction); }
AnimationClip StepTogether() { return StepBetween(1, 0); }

AnimationClip Lean(Stance stance) {
  // The lean is set anew on each call, not added to, so the calls don't build on one another.
  // Capturing by reference works because RightThenLeft makes all its calls before it returns.
  return RightThenLeft([&stance](float direction) {
    stance.lean = 22 * direction;
    return stance;
  });
}

AnimationClip LeanHandsOnHips() {
  return Lean(Both({.elevation = 42, .azimuth = -5, .twist = 165, .elbow = 92, .palmTurn = 0, .grip = 0.8f}));
}

AnimationClip SpreadArms() { return ThereAndBack(Stance{}, Both(Wing()), 3.6f); }
AnimationClip Flap() { return Alternate(Both(Wing(118)), Both(Wing(66)), 1.1f); }

AnimationClip Bank() {
  return RightThenLeft([](float direction) {
    // To the right, the left arm rises to 110 and the right one sinks to 74, so the two tilt as
    // one line together with the body.
    return Stance{.left = Wing(92 + 18 * direction), .right = Wing(92 - 18 * direction), .lean = 6 * direction};
  });
}

AnimationClip LowerArms() { return ThereAndBack(Both(Wing()), Stance{}, 4); }
AnimationClip DipArms() { return ThereAndBack(Both(Wing()), Stance{}, 2.2f); }
AnimationClip StraightenUp() { return ThereAndBack(Stance{.left = Wing(), .right = Wing(), .lean = 34}, Both(Wing())); }

AnimationClip StretchArms() {
  return ThereAndBack(Both({.elevation = 55, .azimuth = 10, .twist = 40, .elbow = 85}), Both(Wing()));
}

AnimationClip Drive() { return ThereAndBack(Stance{}, Both(kOnHandlebar), 3.6f); }

AnimationClip Steer() {
  return RightThenLeft([](float direction) {
    Stance stance = Both(kOnHandlebar);
    // Azimuth grows across the body on either side, so opposite signs swing both hands the same
    // way: to the right, the left arm goes from 86 to 120 and the right one to 52.
    stance.left.azimuth += 34 * direction;
    stance.right.azimuth -= 34 * direction;
    // The handlebar moves in the same pose and so keeps time with the hands. Squaring the
    // direction gives the same 0.085 in z on both sides and 0 in the middle.
    return FigurePose(stance).Move("Handlebar", {0.29f * direction, 0, 0.085f * direction * direction});
  });
}

AnimationClip Repeat(const FigurePose& gesture) { return ThereAndBack(OpenHand(), gesture, 2.2f); }

AnimationClip Connect(const FigurePose& gesture) {
  const auto at = [](FigurePose pose, float x) { return pose.Move("Reach", {x, 0, 0}); };
  constexpr float kHalfWay = 0.5f;
  // The gesture closes at -0.5, is kept while "Reach" travels to 0.5 between 0.9 and 2.3 seconds,
  // and opens there by 3.1. The open hand then returns in the rest of the loop, so the way back
  // doesn't look like part of the gesture.
  return AnimationClip::Loop(4)
      .Key(0, at(OpenHand(), -kHalfWay))
      .Hold(0.5f, 0.9f, at(gesture, -kHalfWay))
      .Hold(2.3f, 2.6f, at(gesture, kHalfWay))
      .Key(3.1f, at(OpenHand(), kHalfWay));
}

}  // namespace orvessa::content::coach
