#pragma once

#include "engine/messages/enums.h"

/// The side of a landmark is encoded in its number: 1..68 are Left (odd) and Right (even) pairs, 70..103 their
/// side-free variants in the same order, and the rest lie on the centre line.
namespace orvessa::pose {

using engine::Handedness;
using engine::LandmarkDefinition;

/// Two landmarks, read as the direction or distance from the first to the second.
struct LandmarkPair {
  LandmarkDefinition joint1 = LandmarkDefinition::None;
  LandmarkDefinition joint2 = LandmarkDefinition::None;
};

/// `Unknown` for side-free and centre-line landmarks.
Handedness GetHandedness(LandmarkDefinition landmark);
/// The side-free variant; `None` gives `UnknownHandednessMarker`.
LandmarkDefinition RemoveHandedness(LandmarkDefinition landmark);
/// The same joint on the given side. `Unknown` strips a side, but turns a side-free landmark into the right one.
LandmarkDefinition SetHandedness(LandmarkDefinition landmark, Handedness handedness);
/// The same joint on the other side; a landmark without a side stays.
LandmarkDefinition MirrorHandedness(LandmarkDefinition landmark);

/// Eyes, ears, mouth corners and the nose.
bool IsFaceJoint(LandmarkDefinition landmark);
/// Any joint of the five fingers; not the wrist.
bool IsFingerJoint(LandmarkDefinition landmark);
bool IsThumbJoint(LandmarkDefinition landmark);
bool IsIndexFingerJoint(LandmarkDefinition landmark);
bool IsMiddleFingerJoint(LandmarkDefinition landmark);
bool IsRingFingerJoint(LandmarkDefinition landmark);
bool IsLittleFingerJoint(LandmarkDefinition landmark);
/// Heels and big toes; not the ankles.
bool IsFootJoint(LandmarkDefinition landmark);

}  // namespace orvessa::pose
