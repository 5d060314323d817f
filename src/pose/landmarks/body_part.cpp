/*
 * Answers which landmarks make up a body part from a table that is built on the first request and
 * then kept. Only the left-hand lists are written out; the right-hand ones are mirrored from them,
 * and larger parts are joined from smaller ones. The lists handed out are views into the table,
 * not copies.
 */
#include "pose/landmarks/body_part.h"

#include <map>
#include <vector>

#include "util/list_extensions.h"

namespace orvessa::pose {
namespace {

using List = std::vector<LandmarkDefinition>;

// Takes the list by value, so the caller's left-hand list stays as it was and can still be used
// for the left side.
List Mirrored(List list) {
  for (LandmarkDefinition& landmark : list) landmark = MirrorHandedness(landmark);
  return list;
}

// Keeps the first occurrence of a landmark and skips later ones, so the order of the lists decides
// the order of the result. The torso and the left arm share the left shoulder, for example, which
// stays at its place in the torso.
List Joined(std::initializer_list<List> lists) {
  List joined;
  for (const List& list : lists) {
    for (const LandmarkDefinition landmark : list) util::ListExtensions::AddIfNotExists(joined, landmark);
  }
  return joined;
}

std::map<BodyPart, List> BuildTable() {
  using enum LandmarkDefinition;
  // clang-format off
  const List hand{LeftWrist,
      LeftWristThumbJoint, LeftThumbBaseKnuckle, LeftThumbUpperKnuckle, LeftThumbTip,
      LeftIndexFingerBaseKnuckle, LeftIndexFingerMiddleKnuckle, LeftIndexFingerUpperKnuckle, LeftIndexFingerTip,
      LeftMiddleFingerBaseKnuckle, LeftMiddleFingerMiddleKnuckle, LeftMiddleFingerUpperKnuckle, LeftMiddleFingerTip,
      LeftRingFingerBaseKnuckle, LeftRingFingerMiddleKnuckle, LeftRingFingerUpperKnuckle, LeftRingFingerTip,
      LeftLittleFingerBaseKnuckle, LeftLittleFingerMiddleKnuckle, LeftLittleFingerUpperKnuckle, LeftLittleFingerTip};
  // clang-format on
  const List arm{LeftShoulder, LeftElbow, LeftWrist};
  const List foot{LeftAnkle, LeftBigToe, LeftHeel};
  const List leg{LeftHip, LeftKnee, LeftAnkle};
  const List head{Nose, LeftEye, RightEye, LeftEar, RightEar};
  const List torso{RightHip, LeftHip, LeftShoulder, RightShoulder};
  const List hands = Joined({hand, Mirrored(hand)});
  const List feet = Joined({foot, Mirrored(foot)});
  // Eight landmarks: four from the torso, then an elbow and a wrist for each arm, as the shoulders
  // are already in.
  const List upperBody = Joined({torso, arm, Mirrored(arm)});
  // Naming both hips first puts them side by side at the front; joining the legs alone would place
  // the right hip after the left ankle.
  const List lowerBody = Joined({{LeftHip, RightHip}, leg, Mirrored(leg)});
  return {
      {BodyPart::LeftHand, hand},
      {BodyPart::RightHand, Mirrored(hand)},
      {BodyPart::LeftArm, arm},
      {BodyPart::RightArm, Mirrored(arm)},
      {BodyPart::LeftFoot, foot},
      {BodyPart::RightFoot, Mirrored(foot)},
      {BodyPart::LeftLeg, leg},
      {BodyPart::RightLeg, Mirrored(leg)},
      {BodyPart::Head, head},
      {BodyPart::Torso, torso},
      {BodyPart::UpperBody, upperBody},
      {BodyPart::LowerBody, lowerBody},
      {BodyPart::FullBody, Joined({upperBody, lowerBody})},
      {BodyPart::Hands, hands},
      {BodyPart::Feet, feet},
      {BodyPart::All, Joined({head, upperBody, lowerBody, hands, feet})},
  };
}

}  // namespace

// The static table is initialised once, even if several threads call at the same time, and is not
// changed afterwards, so the returned span stays valid until the program shuts down. `None` and
// `CenteredMarker` have no entry and give an empty span.
std::span<const LandmarkDefinition> LandmarksOf(BodyPart part) {
  static const std::map<BodyPart, List> kTable = BuildTable();
  const auto found = kTable.find(part);
  return found == kTable.end() ? std::span<const LandmarkDefinition>() : found->second;
}

}  // namespace orvessa::pose
