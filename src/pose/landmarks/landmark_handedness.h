#pragma once

#include "engine/messages/landmarks.h"
#include "pose/landmarks/landmark_definition.h"

/// Which side the objects of a block are on. A hand block either uses sided names, or side-free names with the side in
/// each object's header ("per-object handedness").
namespace orvessa::pose {

bool HasPerObjectHandedness(const engine::Landmarks& landmarks);

/// Judged by the header with per-object handedness, otherwise by the name of the first slot.
bool HasHandedness(const engine::Landmarks& landmarks, int objectIdx, Handedness handedness);
inline bool IsLeftHanded(const engine::Landmarks& landmarks, int objectIdx) {
  return HasHandedness(landmarks, objectIdx, Handedness::Left);
}
inline bool IsRightHanded(const engine::Landmarks& landmarks, int objectIdx) {
  return HasHandedness(landmarks, objectIdx, Handedness::Right);
}
inline bool IsUnknownHanded(const engine::Landmarks& landmarks, int objectIdx) {
  return HasHandedness(landmarks, objectIdx, Handedness::Unknown);
}

/// The name under which the object stores `landmark`. A name of the other side stays, and so finds nothing.
LandmarkDefinition CorrectLandmark(const engine::Landmarks& landmarks, int objectIdx, LandmarkDefinition landmark);
/// The slot of the corrected name, or -1.
int GetIndexForLandmark(const engine::Landmarks& landmarks, int objectIdx, LandmarkDefinition landmark);

/// The same positions in the same slots, with left and right swapped in the names and in the headers.
engine::Landmarks MirrorHandedness(const engine::Landmarks& landmarks);

}  // namespace orvessa::pose
