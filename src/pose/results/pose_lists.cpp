/*
 * Splits a landmarks block into one block per detected object and wraps each in a pose of the
 * wanted type. Since a split block is read at object 0, FindHand can later test a hand's side at
 * index 0 as well.
 */
#include "pose/results/pose_lists.h"

#include <fmt/format.h>

#include "pose/landmarks/landmark_handedness.h"

namespace orvessa::pose {
namespace {

template <class T>
PoseList<T> OnePerObject(const std::shared_ptr<const engine::Landmarks>& landmarks) {
  PoseList<T> poses;
  for (const auto& block : engine::Landmarks::SplitUpObjects(landmarks)) {
    poses.push_back(std::make_shared<T>(block, block->GetObjectScore(0), CoordinateSystem::Camera));
  }
  return poses;
}

}  // namespace

// The result follows the order of the indices, not of the blocks. An index that occurs twice gives
// the same shared pose twice, and no indices give an empty list.
PoseList<BodyPose> MakeBodyPoses(const std::shared_ptr<const engine::Landmarks>& landmarks,
                                 std::span<const int> relevantObjectIndices) {
  if (!landmarks) return {};
  PoseList<BodyPose> everyone;
  for (const auto& block : engine::Landmarks::SplitUpObjects(landmarks)) {
    everyone.push_back(std::make_shared<BodyPose>(block, block->GetObjectLabel(0), block->GetObjectScore(0),
                                                  CoordinateSystem::Camera));
  }
  PoseList<BodyPose> relevant;
  for (const int index : relevantObjectIndices) {
    // The signed size keeps the comparison with a negative index correct. With three objects,
    // index 3 throws and the message names [0..2].
    if (index < 0 || index >= std::ssize(everyone)) {
      throw std::out_of_range(fmt::format("Expected object index in range of [0..{}]", std::ssize(everyone) - 1));
    }
    relevant.push_back(everyone[index]);
  }
  return relevant;
}

PoseList<HandPose> MakeHandPoses(const std::shared_ptr<const engine::Landmarks>& landmarks) {
  return OnePerObject<HandPose>(landmarks);
}

PoseList<FacePose> MakeFacePoses(const std::shared_ptr<const engine::Landmarks>& landmarks) {
  return OnePerObject<FacePose>(landmarks);
}

PosePtr<HandPose> FindHand(const PoseList<HandPose>& hands, Handedness side) {
  for (const auto& hand : hands) {
    if (HasHandedness(hand->Landmarks(), 0, side)) return hand;
  }
  return nullptr;
}

}  // namespace orvessa::pose
