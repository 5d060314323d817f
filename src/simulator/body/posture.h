#pragma once

#include <array>

#include "simulator/body/skeleton.h"

/// The body's degrees of freedom. Angles are degrees and lengths metres; the defaults are standing at ease.
namespace orvessa::simulator {

/// The camera stands level, this far above the floor.
inline constexpr float kCameraHeight = 1;

struct ArmPosture {
  float elevation = 9;  ///< 0 hanging, 90 level, 180 overhead.
  float azimuth = 15;   ///< Which way the upper arm is raised: 0 sideways, 90 forward, more across the body.
  float twist = 70;     ///< Which way the elbow bends: 0 as the arm is raised, 90 as the azimuth grows.
  float elbow = 12;     ///< 0 straight.
  float palmTurn = 90;  ///< 0 with the palm facing the way the elbow bends, 180 facing away.
  float palmShown = 0;  ///< 0..1: how far the wrist turns the fingers up and the palm to the camera.
};

struct FingerPosture {
  float base = 8;    ///< Bend at the palm.
  float middle = 8;  ///< The last joint follows with two thirds of it.
  float pinch = 0;   ///< 0..1: how far the thumb's tip has come to this finger's tip.
};

struct HandPosture {
  std::array<FingerPosture, 4> fingers;
  float thumbAcross = 0;  ///< 0 spread, 1 laid across the palm.

  /// Throws for the thumb.
  FingerPosture& operator[](Digit finger) { return fingers.at(std::size_t(finger) - 1); }
  const FingerPosture& operator[](Digit finger) const { return fingers.at(std::size_t(finger) - 1); }
};

struct Posture {
  float sideways = 0;     ///< Of the pelvis from the camera's axis, toward the person's right.
  float distance = 2.8f;  ///< Of the pelvis from the camera.
  float hipDrop = 0;      ///< Below standing height.
  float hipTurn = 0;      ///< Toward the person's right, like the next two.
  float trunkTurn = 0;    ///< Of the shoulders against the hips.
  float lean = 0;
  float bow = 0;  ///< Forward.
  BothSides<ArmPosture> arms;
  BothSides<HandPosture> hands;
  BothSides<float> footForward;  ///< In front of the pelvis.
  float smile = 0;               ///< 0..1: draws the corners of the mouth out and up.
};

/// Moves every angle of `arm` the fraction `weight` of the way to `target`.
void Blend(ArmPosture& arm, const ArmPosture& target, float weight);

/// The arm that brings the wrist nearest to a point, elbow down. The point is given from the shoulder as (outward, up,
/// forward), so that one point serves either arm.
ArmPosture ArmReaching(Vector3 point);

/// `posture` within what human joints allow.
Posture Limited(Posture posture);

/// The joints of a person 1.70 m tall in that posture, limits applied.
Skeleton SkeletonOf(const Posture& posture);

}  // namespace orvessa::simulator
