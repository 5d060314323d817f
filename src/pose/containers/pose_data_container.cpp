/*
 * Implements the pose template shared by body, hand and face: reads go to object 0 of an immutable
 * landmark block, and each change yields a new pose through Derive. InCoordinates is the cached
 * way in; it leaves the choice of steps to DoInCoordinates, which checks the source system and
 * chains the single steps. Score and position lookups first pass the name through the virtual
 * StoredName, so a pose class can rename landmarks without overriding the lookups.
 */
#include "engine/geometry/transform_utils.h"
#include "engine/messages/device_camera.h"
#include "platform/core/enum_names.h"
#include "platform/core/log.h"
#include "pose/containers/poses.h"
#include "pose/landmarks/landmark_handedness.h"

namespace orvessa::pose {

using enum util::CoordinateSystem;

template <class T>
PoseDataContainer<T>::PoseDataContainer(std::shared_ptr<const engine::Landmarks> landmarks, float score,
                                        util::CoordinateSystem system)
    : landmarks_(std::move(landmarks)), score_(score), system_(system) {
  // Tests the member, since the parameter has been moved from by now. The other methods rely on
  // this check and dereference the block freely.
  if (!landmarks_) throw std::invalid_argument("A pose needs a landmark block.");
}

template <class T>
bool PoseDataContainer<T>::HasLandmark(LandmarkDefinition landmark) const {
  // The name goes to the block as given, without StoredName, unlike in GetScore and FindPosition.
  return landmarks_->HasLandmark(landmark);
}

template <class T>
std::vector<LandmarkDefinition> PoseDataContainer<T>::GetIncludedLandmarks() const {
  return landmarks_->Model().AvailableLandmarks();
}

template <class T>
float PoseDataContainer<T>::GetScore(LandmarkDefinition landmark) const {
  return landmarks_->GetScore(0, StoredName(landmark));
}

template <class T>
std::optional<Vector3> PoseDataContainer<T>::FindPosition(LandmarkDefinition landmark,
                                                          std::optional<float> minScore) const {
  // Without a minimum the score is not looked up at all. With one, a score equal to it is refused:
  // 0.5 does not pass a minimum of 0.5.
  if (minScore && !(GetScore(landmark) > *minScore)) return std::nullopt;
  return landmarks_->TryGetTransformedPosition(0, StoredName(landmark));
}

template <class T>
PosePtr<T> PoseDataContainer<T>::InCoordinates(util::CoordinateSystem targetSystem,
                                               const engine::DeviceCamera& camera) const {
  // The target alone is the key, so a pose needed for a second camera has to come from the
  // uncached steps. The method is const but writes to the map, so concurrent calls on one pose
  // need outside synchronisation.
  auto known = conversions_.find(targetSystem);
  // A null result is stored as well, so an unsupported conversion logs its error on the first
  // request only.
  if (known == conversions_.end())
    known = conversions_.emplace(targetSystem, DoInCoordinates(targetSystem, camera)).first;
  if (known->second) return known->second;
  // Null means that this pose is the answer. The lock fails when no shared_ptr owns the pose, for
  // example one on the stack; the caller then gets a copy.
  if (PosePtr<T> self = this->weak_from_this().lock()) return self;
  return std::make_shared<T>(static_cast<const T&>(*this));
}

template <class T>
PosePtr<T> PoseDataContainer<T>::DoInCoordinates(util::CoordinateSystem targetSystem,
                                                 const engine::DeviceCamera& camera) const {
  // Comes before the switch, so asking for the present system succeeds even for `Camera`, which
  // has no case below.
  if (targetSystem == system_) return nullptr;
  switch (targetSystem) {
    case Model:
    case World:
    case Image:
      // These three targets are reached from `Camera` alone. An `Image` pose asked for `World`
      // ends here, and InCoordinates then answers the pose itself, still in `Image`.
      if (system_ != Camera) {
        Log::Error("C: Require coordinates to be in Camera space, but got {}", EnumName(system_));
        return nullptr;
      }
      if (targetSystem == Model) return CameraToModelCoordinates();
      return targetSystem == World ? CameraToWorldCoordinates(camera) : CameraToImageCoordinates(camera);
    case Screen:
      // Two steps, by way of `Image`. The pose in between is not entered in the cache.
      if (system_ == Camera) return CameraToImageCoordinates(camera)->ImageToScreenCoordinates(camera);
      if (system_ == Image) return ImageToScreenCoordinates(camera);
      Log::Error("C: Require coordinates to be in Screen, Camera, or Image space, but got {}", EnumName(system_));
      return nullptr;
    default:
      Log::Error("C: Require target Coordinates to be in Screen or World space, but got {}", EnumName(targetSystem));
      return nullptr;
  }
}

template <class T>
PosePtr<T> PoseDataContainer<T>::Derive(engine::Landmarks landmarks, util::CoordinateSystem system) const {
  // Calls the three-argument constructor that the pose classes inherit, so the score is carried
  // over, fields of a subclass take their defaults, and the new pose starts with an empty
  // conversion cache.
  return std::make_shared<T>(std::make_shared<const engine::Landmarks>(std::move(landmarks)), score_, system);
}

template <class T>
PosePtr<T> PoseDataContainer<T>::TransformWith(const Matrix4x4& transform) const {
  // The system label is kept, whatever the matrix does. A step that changes the system calls
  // Derive with the new label instead.
  return Derive(landmarks_->TransformWith(transform), system_);
}

template <class T>
PosePtr<T> PoseDataContainer<T>::MirrorHorizontally() const {
  return TransformWith(engine::TransformUtils::FlipXTransform);
}

template <class T>
PosePtr<T> PoseDataContainer<T>::MirrorVertically() const {
  return TransformWith(engine::TransformUtils::FlipYTransform);
}

template <class T>
PosePtr<T> PoseDataContainer<T>::MirrorHandedness() const {
  // The `pose::` is needed: inside the class the plain name finds this member and hides the free
  // function.
  return Derive(pose::MirrorHandedness(*landmarks_), system_);
}

template <class T>
PosePtr<T> PoseDataContainer<T>::CameraToModelCoordinates() const {
  WarnUnlessIs(system_, Camera);
  // Replaces the block's matrix where the other steps compose with it, so an earlier TransformWith
  // or horizontal mirror is dropped along with the placement.
  return Derive(landmarks_->ReplaceTransformWith(Matrix4x4::Identity()), Model);
}

template <class T>
PosePtr<T> PoseDataContainer<T>::CameraToWorldCoordinates(const engine::DeviceCamera& camera) const {
  WarnUnlessIs(system_, Camera);
  // CameraPose() is dereferenced directly, so the camera must have a pose.
  return Derive(landmarks_->TransformWith(camera.CameraPose()->ToMatrix4x4()), World);
}

template <class T>
PosePtr<T> PoseDataContainer<T>::CameraToImageCoordinates(const engine::DeviceCamera& camera) const {
  WarnUnlessIs(system_, Camera);
  return Derive(landmarks_->TransformWith(camera.CameraToImageTransformation()), Image);
}

template <class T>
PosePtr<T> PoseDataContainer<T>::ImageToScreenCoordinates(const engine::DeviceCamera& camera) const {
  // Size and orientation are read at each call. InCoordinates keeps its first `Screen` result, so
  // after a rotation call this step for a current one.
  return ImageToScreenCoordinates(camera, Device::ScreenSize().x, Device::ScreenSize().y, Device::GetOrientation());
}

template <class T>
PosePtr<T> PoseDataContainer<T>::ImageToScreenCoordinates(const engine::DeviceCamera& camera, int screenWidth,
                                                          int screenHeight, Orientation orientation) const {
  WarnUnlessIs(system_, Image);
  const Matrix4x4 imageToScreen = camera.GetImageToScreenTransformation(screenWidth, screenHeight, orientation);
  return Derive(landmarks_->TransformWith(imageToScreen), Screen);
}

template <class T>
LandmarksContainer::Ptr PoseDataContainer<T>::GetInCoordinates(util::CoordinateSystem targetSystem,
                                                               const engine::DeviceCamera& camera) const {
  return InCoordinates(targetSystem, camera);
}

template <class T>
LandmarksContainer::Ptr PoseDataContainer<T>::GetTransformedWith(const Matrix4x4& transform) const {
  return TransformWith(transform);
}

template <class T>
LandmarksContainer::Ptr PoseDataContainer<T>::GetMirroredHorizontally() const {
  return MirrorHorizontally();
}

template <class T>
LandmarksContainer::Ptr PoseDataContainer<T>::GetWithMirroredHandedness() const {
  return MirrorHandedness();
}

// The member definitions above are visible in this source only, so each pose class must be
// instantiated here. A new one needs a line here and its `extern template` beside the class.
template class PoseDataContainer<BodyPose>;
template class PoseDataContainer<HandPose>;
template class PoseDataContainer<FacePose>;

}  // namespace orvessa::pose
