/*
 * Works out a landmark's side, and its counterparts on the other side or without one, by
 * arithmetic on its enum value. The joint tests first strip the side and then compare against a
 * range of side-free values, so one range covers left, right and side-free names. All of this
 * relies on the numbering of the enum: reordering or inserting values changes the results without
 * a compile error.
 */
#include "pose/landmarks/landmark_definition.h"

namespace orvessa::pose {
namespace {

using enum LandmarkDefinition;

// The marker is 69, just before the first side-free landmark, so adding a pair's number, counted
// from 1, gives its side-free value.
constexpr int kSideFreeBase = static_cast<int>(UnknownHandednessMarker);

bool IsSided(LandmarkDefinition landmark) { return landmark > None && landmark < UnknownHandednessMarker; }
bool IsSideFree(LandmarkDefinition landmark) { return landmark > UnknownHandednessMarker && landmark < CenteredMarker; }

// Both ends are included and must be side-free values in enum order. `None` becomes the marker and
// falls below such a range, while centre-line landmarks keep their value and lie above it.
bool IsInRange(LandmarkDefinition landmark, LandmarkDefinition firstSideFree, LandmarkDefinition lastSideFree) {
  const LandmarkDefinition joint = RemoveHandedness(landmark);
  return joint >= firstSideFree && joint <= lastSideFree;
}

}  // namespace

Handedness GetHandedness(LandmarkDefinition landmark) {
  if (!IsSided(landmark)) return Handedness::Unknown;
  return static_cast<int>(landmark) % 2 == 1 ? Handedness::Left : Handedness::Right;
}

LandmarkDefinition RemoveHandedness(LandmarkDefinition landmark) {
  if (landmark >= UnknownHandednessMarker) return landmark;
  // Integer division brings both sides of a pair to one number: 1 and 2 both give 1 and so 70,
  // while 67 and 68 both give 34 and so 103.
  return static_cast<LandmarkDefinition>((static_cast<int>(landmark) + 1) / 2 + kSideFreeBase);
}

LandmarkDefinition SetHandedness(LandmarkDefinition landmark, Handedness handedness) {
  if (IsSideFree(landmark)) {
    // The reverse of the step in `RemoveHandedness`: 70 gives 2 for the right side, and one less,
    // 1, for the left.
    const int right = 2 * (static_cast<int>(landmark) - kSideFreeBase);
    return static_cast<LandmarkDefinition>(handedness == Handedness::Left ? right - 1 : right);
  }
  // Also returns centre-line landmarks unchanged when `Unknown` is asked for. After this line a
  // sided landmark can only need its side removed or swapped, and one without a side passes
  // through both calls below.
  if (handedness == GetHandedness(landmark)) return landmark;
  return handedness == Handedness::Unknown ? RemoveHandedness(landmark) : MirrorHandedness(landmark);
}

LandmarkDefinition MirrorHandedness(LandmarkDefinition landmark) {
  if (!IsSided(landmark)) return landmark;
  // Left is odd and its right partner is the next even number, so 1 becomes 2 and 2 becomes 1.
  const int step = GetHandedness(landmark) == Handedness::Left ? 1 : -1;
  return static_cast<LandmarkDefinition>(static_cast<int>(landmark) + step);
}

bool IsFaceJoint(LandmarkDefinition landmark) {
  // The nose needs its own test because it is not in the side-free range.
  return landmark == Nose || IsInRange(landmark, UnknownOuterEye, UnknownMouthCorner);
}
bool IsFingerJoint(LandmarkDefinition landmark) {
  // Spans all five fingers, since their values follow one another from the thumb's tip to the
  // little finger's base.
  return IsInRange(landmark, UnknownThumbTip, UnknownLittleFingerBaseKnuckle);
}
bool IsThumbJoint(LandmarkDefinition landmark) { return IsInRange(landmark, UnknownThumbTip, UnknownWristThumbJoint); }
bool IsIndexFingerJoint(LandmarkDefinition landmark) {
  return IsInRange(landmark, UnknownIndexFingerTip, UnknownIndexFingerBaseKnuckle);
}
bool IsMiddleFingerJoint(LandmarkDefinition landmark) {
  return IsInRange(landmark, UnknownMiddleFingerTip, UnknownMiddleFingerBaseKnuckle);
}
bool IsRingFingerJoint(LandmarkDefinition landmark) {
  return IsInRange(landmark, UnknownRingFingerTip, UnknownRingFingerBaseKnuckle);
}
bool IsLittleFingerJoint(LandmarkDefinition landmark) {
  return IsInRange(landmark, UnknownLittleFingerTip, UnknownLittleFingerBaseKnuckle);
}
bool IsFootJoint(LandmarkDefinition landmark) { return IsInRange(landmark, UnknownHeel, UnknownBigToe); }

}  // namespace orvessa::pose
