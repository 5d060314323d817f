#include "simulator/body/movement.h"

#include <algorithm>
#include <cmath>

namespace orvessa::simulator {
namespace {

using enum Movement;

constexpr ArmPosture kOverhead{.elevation = 165, .azimuth = 45, .twist = 10, .elbow = 12};
/// The ends of a climbing pull: the wrist half a metre above the shoulder, and 17 cm below it with the elbow bent.
constexpr ArmPosture kReachingUp{.elevation = 145, .azimuth = 40, .twist = 10, .elbow = 20};
constexpr ArmPosture kPulledToWaist{.elevation = 10, .azimuth = 80, .twist = 0, .elbow = 110, .palmTurn = 160};
constexpr ArmPosture kForward{.elevation = 88, .azimuth = 88, .twist = 70, .elbow = 8};
constexpr ArmPosture kSpread{.elevation = 92, .azimuth = 6, .twist = 70, .elbow = 6};
constexpr ArmPosture kCrossed{.elevation = 52, .azimuth = 98, .twist = 48, .elbow = 108};
constexpr ArmPosture kOnHandlebar{.elevation = 56, .azimuth = 88, .twist = 30, .elbow = 36, .palmTurn = 150};

/// 1 at the start of each cycle and -1 halfway.
float Swing(float cycles) { return std::cos(cycles * 2 * kPi); }

/// `from` at the start of each cycle and `to` halfway.
ArmPosture Alternating(ArmPosture from, const ArmPosture& to, float cycles) {
  Blend(from, to, (1 - Swing(cycles)) / 2);
  return from;
}

void MoveTrunk(Posture& posture, const Effort& effort) {
  posture.sideways += effort[Sidestep] + 4 * effort[StepOut];
  posture.distance -= 1.5f * effort[Approach];
  posture.lean += 22 * effort[Lean];
  posture.trunkTurn += 40 * effort[Twist];
  posture.hipTurn += 35 * effort[TurnHips];
  posture.hipDrop += 0.55f * effort[Crouch];
  posture.bow += 50 * effort[Crouch];
  for (Side side : kSides) Blend(posture.arms[side], {.elevation = 50, .azimuth = 80}, effort[Crouch]);
}

void MoveLegs(Posture& posture, Side side, const Effort& effort) {
  // Seated, with the shown hand's shoulder on the camera's axis.
  posture.sideways += 0.21f * Outward(side) * effort[ShowHand];
  // Long enough that the front knee comes well ahead of the other, as in people's steps.
  const float step = 0.32f * effort[StepForward];
  posture.distance -= step;
  posture.footForward[side] += step;
  posture.footForward[Opposite(side)] -= step;
  posture.hipDrop += 0.04f * effort[StepForward];
}

void SitDown(Posture& posture, float amount) {
  posture.distance -= 2 * amount;
  posture.hipDrop += 0.48f * amount;
  for (Side side : kSides) posture.footForward[side] += 0.4f * amount;
}

/// `from` at the start of each cycle and `to` halfway, held at each for a share `dwell` of the time, as a climber
/// pauses with one hand high and the other low before the next pull.
ArmPosture Pulling(ArmPosture from, const ArmPosture& to, float cycles, float dwell) {
  const float halfway = 1 - std::abs(2 * (cycles - std::floor(cycles)) - 1);
  const float moved = std::clamp((halfway - dwell / 2) / (1 - dwell), 0.0f, 1.0f);
  Blend(from, to, moved * moved * (3 - 2 * moved));
  return from;
}

/// People who climb in place reach above the head and pull down to the waist in a second or so, the wrist at up to
/// 0.8 m/s, and hold a moment between pulls.
void Climbing(ArmPosture& arm, Side side, const Effort& effort) {
  constexpr float kDwell = 0.3f;
  // An arm short of its range neither reaches as high nor pulls down as far: its pulls are shorter at both ends.
  const auto pulledDown = [](float amount) {
    ArmPosture low = kPulledToWaist;
    Blend(low, kReachingUp, std::min(1.5f * (1 - amount), 1.0f));
    return low;
  };
  const float lag = side == Side::Left ? 0.5f : 0;
  Blend(arm, Pulling(kReachingUp, pulledDown(effort[Climb]), effort.Cycle(Climb) + lag, kDwell), effort[Climb]);
  Blend(arm, Pulling(pulledDown(effort[ClimbDown]), kReachingUp, effort.Cycle(ClimbDown), kDwell), effort[ClimbDown]);

  constexpr ArmPosture kReachingOut{.elevation = 88, .azimuth = 5, .twist = 90, .elbow = 8};
  constexpr ArmPosture kPulledIn{.elevation = 75, .azimuth = 15, .twist = 82, .elbow = 125};
  const bool pulls = effort[ClimbSideways] * Outward(side) < 0;
  Blend(arm, pulls ? Alternating(kReachingOut, kPulledIn, effort.Cycle(ClimbSideways)) : kOverhead,
        std::abs(effort[ClimbSideways]));
}

/// The hand that is held out, to the camera or in front of the chest, and moved in a plane.
void Reaching(ArmPosture& arm, Side side, const Effort& effort) {
  const Vector3 moved{-Outward(side) * effort[Steer], effort[Lift], 0};
  ArmPosture showing = ArmReaching(Vector3{0.04f, 0, 0.27f} + moved * 0.2f);
  showing.palmShown = 1;
  Blend(arm, showing, effort[ShowHand]);
  Blend(arm, ArmReaching(Vector3{-0.19f, -0.05f, 0.36f} + Vector3{moved.x * 0.36f, moved.y * 0.24f, 0}), effort[Aim]);
}

void MoveArm(ArmPosture& arm, Side side, const Effort& effort) {
  const float out = Outward(side);
  Blend(arm, kOverhead, effort[HandsUp]);
  Blend(arm, kForward, effort[HandsForward]);
  Blend(arm, {.elevation = 88, .azimuth = 20, .elbow = 8}, effort[OpenArms]);
  Blend(arm, kCrossed, effort[CrossArms]);
  Blend(arm, kSpread, effort[SpreadArms]);

  ArmPosture flapping = kSpread;
  flapping.elevation += 24 * Swing(effort.Cycle(Flap));
  Blend(arm, flapping, effort[Flap]);
  arm.elevation += 22 * out * effort[Bank];

  Climbing(arm, side, effort);

  const float wave = 24 * Swing(effort.Cycle(Wave));
  Blend(arm, {.elevation = 78, .azimuth = 20, .twist = 0, .elbow = 96 + wave}, effort[Wave]);
  const float shake = Swing(effort.Cycle(Shake));
  Blend(arm, {.elevation = 44 + 27 * shake, .azimuth = 65, .twist = 10, .elbow = 80 + 46 * shake}, effort[Shake]);

  Blend(arm, kOnHandlebar, effort[Drive]);
  arm.azimuth += 34 * out * effort[Handlebar];

  Reaching(arm, side, effort);
}

void Bend(FingerPosture& finger, float base, float middle, float amount) {
  finger.base = std::lerp(finger.base, base, amount);
  finger.middle = std::lerp(finger.middle, middle, amount);
}

void MoveHand(HandPosture& hand, const Effort& effort) {
  for (Digit digit : kFingers) {
    const int fromIndex = int(digit) - int(Digit::Index);
    FingerPosture& finger = hand[digit];
    Bend(finger, 62, 32, effort[Movement(int(PressIndex) + fromIndex)]);
    finger.pinch = effort[Movement(int(PinchIndex) + fromIndex)];
    Bend(finger, 54, 46, finger.pinch);
    Bend(finger, 106, 100, std::max(effort[Fist], digit == Digit::Index ? 0 : effort[Point]));
  }
  hand.thumbAcross = std::max({effort[PressThumb], effort[Fist], effort[Point]});
}

}  // namespace

Posture PostureOf(const BothSides<Effort>& efforts) {
  Posture posture;
  MoveTrunk(posture, efforts.right);
  posture.smile = efforts.right[Smile];
  SitDown(posture, std::min(efforts.left[ShowHand] + efforts.right[ShowHand], 1.0f));
  for (Side side : kSides) {
    MoveLegs(posture, side, efforts[side]);
    MoveArm(posture.arms[side], side, efforts[side]);
    MoveHand(posture.hands[side], efforts[side]);
  }
  return posture;
}

std::optional<Posture> VisitorPostureOf(const BothSides<Effort>& efforts) {
  const float arrived = efforts.right[Visitor];
  if (arrived < 0.01f) return std::nullopt;
  return Posture{.sideways = efforts.right[Sidestep] - 4 * (1 - arrived) - 0.05f, .distance = 3.2f};
}

}  // namespace orvessa::simulator
