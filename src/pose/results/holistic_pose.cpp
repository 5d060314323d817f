// The members that make the engine's holistic messages poses.

#include "engine/messages/holistic_pose3d_result.h"

namespace orvessa::engine {
namespace {

using pose::PosePtr;
using Prediction = HolisticPosePrediction;

// A missing block gives a null pose, so callers must test a part before using it. Otherwise the
// pose shares the block and takes the score of its object 0.
template <class T>
PosePtr<T> WrapPart(const SubMessage<Landmarks>& block) {
  if (!block) return nullptr;
  return std::make_shared<T>(block.Shared(), block->GetObjectScore(0), util::CoordinateSystem::Camera);
}

}  // namespace

// The body does not go through WrapPart because it also carries a label, and its score is the
// prediction's own rather than one read from the block.
const PosePtr<pose::BodyPose>& Prediction::BodyPose() const {
  return body_.Get([&]() -> PosePtr<pose::BodyPose> {
    if (!Landmarks()) return nullptr;
    return std::make_shared<pose::BodyPose>(Landmarks().Shared(), Label(), Score(), util::CoordinateSystem::Camera);
  });
}

const PosePtr<pose::HandPose>& Prediction::LeftHand() const {
  return leftHand_.Get([&] { return WrapPart<pose::HandPose>(LeftHandLandmarks()); });
}

const PosePtr<pose::HandPose>& Prediction::RightHand() const {
  return rightHand_.Get([&] { return WrapPart<pose::HandPose>(RightHandLandmarks()); });
}

const PosePtr<pose::FacePose>& Prediction::Face() const {
  return face_.Get([&] { return WrapPart<pose::FacePose>(FaceLandmarks()); });
}

// Built from the part accessors rather than the raw blocks, so a part that was set by MapParts
// enters the union in its mapped form.
const pose::LandmarksUnion& Prediction::Unified() const {
  return unified_.Get([&] { return pose::LandmarksUnion(*system_, {LeftHand(), RightHand(), BodyPose(), Face()}); });
}

// Both face_ and unified_ are built from the face block, so both are emptied with it; otherwise
// Face() would go on returning a pose of the cleared block. The hands below follow the same
// pattern.
void Prediction::DropFace() {
  ClearFaceLandmarks();
  face_ = {};
  unified_ = {};
}

void Prediction::DropLeftHand() {
  ClearLeftHandLandmarks();
  leftHand_ = {};
  unified_ = {};
}

void Prediction::DropRightHand() {
  ClearRightHandLandmarks();
  rightHand_ = {};
  unified_ = {};
}

// Copies the prediction and fills the copy's part fields with the mapped parts of this one, so its
// accessors return those instead of wrapping the copied blocks. The blocks themselves are not
// mapped. A part that is missing here is set to null in the copy, and `map` never sees it.
std::shared_ptr<Prediction> Prediction::MapParts(util::CoordinateSystem system, auto map) const {
  auto copy = std::make_shared<Prediction>(*this);
  const auto mapped = [&](const auto& part) { return part ? map(*part) : nullptr; };
  *copy->system_ = system;
  copy->body_.Set(mapped(BodyPose()));
  copy->leftHand_.Set(mapped(LeftHand()));
  copy->rightHand_.Set(mapped(RightHand()));
  copy->face_.Set(mapped(Face()));
  return copy;
}

// Conversions are kept per target system; the camera is used only when a system is converted for
// the first time.
Prediction::Derived Prediction::InCoordinates(util::CoordinateSystem targetSystem, const DeviceCamera& camera) const {
  Derived& converted = (*conversions_)[targetSystem];
  if (!converted)
    converted = MapParts(targetSystem, [&](auto& part) { return part.InCoordinates(targetSystem, camera); });
  return converted;
}

// Built anew on each call, since the result depends on the matrix. The coordinate system keeps its
// name.
Prediction::Derived Prediction::TransformWith(const Matrix4x4& transform) const {
  return MapParts(*system_, [&](auto& part) { return part.TransformWith(transform); });
}

Prediction::Derived Prediction::MirrorHorizontally() const {
  return mirrored_.Get([&] { return MapParts(*system_, [](auto& part) { return part.MirrorHorizontally(); }); });
}

Prediction::Derived Prediction::MirrorHandedness() const {
  auto mirrored = MapParts(*system_, [](auto& part) { return part.MirrorHandedness(); });
  // A mirrored left hand is a right hand, so the two fields change places once both are mapped:
  // LeftHand() then returns what was made from the right hand. Body and face stay in their fields.
  std::swap(mirrored->leftHand_, mirrored->rightHand_);
  return mirrored;
}

bool Prediction::HasLandmark(LandmarkDefinition landmark) const { return Unified().HasLandmark(landmark); }

std::vector<LandmarkDefinition> Prediction::GetIncludedLandmarks() const { return Unified().GetIncludedLandmarks(); }

std::optional<Vector3> Prediction::FindPosition(LandmarkDefinition landmark, std::optional<float> minScore) const {
  return Unified().TryGetPosition(landmark, minScore);
}

// The first block that has the landmark decides, in the order face, left hand, right hand, body. A
// landmark that both a hand and the body hold therefore gets the hand's score. Without a block
// that has it, the score is 0.
float Prediction::GetScore(LandmarkDefinition landmark) const {
  const auto blockOf = [](const auto& part) { return part ? &part->Landmarks() : nullptr; };
  for (const auto* block : {blockOf(Face()), blockOf(LeftHand()), blockOf(RightHand()), blockOf(BodyPose())}) {
    if (block && block->HasLandmark(landmark)) return block->GetScore(0, landmark);
  }
  return 0;
}

Prediction::Ptr Prediction::GetInCoordinates(util::CoordinateSystem targetSystem, const DeviceCamera& camera) const {
  return InCoordinates(targetSystem, camera);
}
Prediction::Ptr Prediction::GetTransformedWith(const Matrix4x4& transform) const { return TransformWith(transform); }
Prediction::Ptr Prediction::GetMirroredHorizontally() const { return MirrorHorizontally(); }
Prediction::Ptr Prediction::GetWithMirroredHandedness() const { return MirrorHandedness(); }

std::vector<PosePtr<Prediction>> HolisticPose3DResult::GetPosesIn(util::CoordinateSystem coordinateSystem) const {
  std::vector<PosePtr<Prediction>> poses;
  if (coordinateSystem == util::CoordinateSystem::Camera) {
    // Each pose points at a prediction inside the result but shares ownership of the whole result,
    // so it stays valid after the caller lets the result go. The loop runs over `*owner` so that
    // the pointers lead into what the owner keeps alive.
    const auto owner = Retain(*this);
    for (const Prediction& prediction : *owner) poses.emplace_back(owner, &prediction);
  } else {
    for (const Prediction& prediction : *this) poses.push_back(prediction.InCoordinates(coordinateSystem, *Camera()));
  }
  return poses;
}

}  // namespace orvessa::engine
