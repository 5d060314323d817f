/*
 * Finds out which side an object is on and looks up landmarks accordingly, for both ways of
 * storing the side. A lookup first adapts the requested name to the object and then asks the model
 * for its slot. Mirroring swaps the names and the headers together, so that both ways of storing
 * the side give the opposite answer afterwards.
 */
#include "pose/landmarks/landmark_handedness.h"

namespace orvessa::pose {

bool HasPerObjectHandedness(const engine::Landmarks& landmarks) {
  return landmarks.Model().HasFlag(engine::LandmarkMetadataFlag::PerObjectHandedness);
}

bool HasHandedness(const engine::Landmarks& landmarks, int objectIdx, Handedness handedness) {
  if (HasPerObjectHandedness(landmarks)) return landmarks.GetObjectHandedness(objectIdx) == handedness;
  // Sided names belong to the model, so here the answer is the same for every object and
  // `objectIdx` plays no part.
  return GetHandedness(landmarks.Model().FirstLandmark()) == handedness;
}

LandmarkDefinition CorrectLandmark(const engine::Landmarks& landmarks, int objectIdx, LandmarkDefinition landmark) {
  if (!HasPerObjectHandedness(landmarks)) return landmark;
  const Handedness side = landmarks.GetObjectHandedness(objectIdx);
  // On a left object a left name loses its side and can match the stored one, while a right name
  // is kept. An object of unknown side accepts names of either side. Side-free names come out
  // unchanged in each case.
  return side == Handedness::Unknown || side == GetHandedness(landmark) ? RemoveHandedness(landmark) : landmark;
}

int GetIndexForLandmark(const engine::Landmarks& landmarks, int objectIdx, LandmarkDefinition landmark) {
  return landmarks.Model().IndexOf(CorrectLandmark(landmarks, objectIdx, landmark)).value_or(-1);
}

engine::Landmarks MirrorHandedness(const engine::Landmarks& landmarks) {
  // The new names go into a copy of the model, because the loop still reads the old ones from the
  // source.
  auto model = std::make_shared<engine::LandmarkModelMetadata>(landmarks.Model());
  for (const auto& [slot, name] : landmarks.Model().IndexToLandmarkDefinition()) {
    model->MutableIndexToLandmarkDefinition().Set(slot, MirrorHandedness(name));
  }

  engine::Landmarks mirrored(landmarks, std::move(model));
  for (int object = 0; object < landmarks.NumObjects(); ++object) {
    const Handedness side = landmarks.GetObjectHandedness(object);
    // Objects without a clear side have nothing to swap and keep their header.
    if (side != Handedness::Left && side != Handedness::Right) continue;
    const Handedness opposite = side == Handedness::Left ? Handedness::Right : Handedness::Left;
    // The side is the first value of an object's header, stored as a float.
    mirrored.MutableStorage()[landmarks.GetHeaderOffset(object)] = static_cast<float>(opposite);
  }
  return mirrored;
}

}  // namespace orvessa::pose
