/*
 * Drives an object through an endless chain of random steps. The base class keeps the time: it has
 * a target picked, restarts the countdown with a random duration and hands the progress to Apply
 * on each later frame. The derived classes supply the two hooks, one for position and one for
 * rotation.
 */
#include "world/objects/placement/random_setters.h"

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/scene/scene_object.h"
#include "util/geometry/random_vector.h"

namespace orvessa::world {

float RandomSetter::GetRandomDuration() const { return Random().Range(minDuration, maxDuration); }

void RandomSetter::SetupNextStep() {
  PickTarget();
  controller_.Restart(GetRandomDuration());
}

void RandomSetter::OnFrame() {
  controller_.TickTime(Time::Delta());
  // The frame that ends a step applies no progress; it only prepares the next one.
  if (controller_.IsFinished()) return SetupNextStep();
  Apply(controller_.Progress());
}

Vector3 RandomPositionSetter::GetRandomPosition() const { return util::RandomBetween(minPosition, maxPosition); }

void RandomPositionSetter::PickTarget() {
  // Starting from where the object now stands keeps the path free of jumps between steps.
  origin_ = Object().LocalPosition();
  target_ = GetRandomPosition();
}

void RandomPositionSetter::Apply(float progress) { Object().SetLocalPosition(Lerp(origin_, target_, progress)); }

Vector3 RandomRotationSetter::GetRandomRotation() const { return util::RandomBetween(minRotation, maxRotation); }

void RandomRotationSetter::PickTarget() {
  origin_ = Object().Rotation();
  target_ = Quaternion::Euler(GetRandomRotation());
}

void RandomRotationSetter::Apply(float progress) { Object().SetRotation(Slerp(origin_, target_, progress)); }

}  // namespace orvessa::world
