/*
 * Keeps each racer's lap count at the start line and writes race progress into tags on its driver.
 * The count belongs to the racer, so laps driven without a driver are kept and reach the tag at
 * the next update.
 */
#include "world/builders/hover_course/race.h"

#include "platform/physics/collider.h"

namespace orvessa::world {

void RaceStartLine::RegisterRacer(IRacer& racer) { UpdateRacerData(racer, false); }

void RaceStartLine::AddLap(IRacer& racer) {
  ++racersLaps_[racer];
  UpdateRacerData(racer, true);
}

void RaceStartLine::UpdateRacerData(IRacer& racer, bool resetCheckpoint) {
  // Indexing adds a racer not seen before with 0 laps, which is all that registering needs.
  const int laps = racersLaps_[racer];
  const auto driver = racer.GetPlayer();
  auto* data = driver ? driver->GetTag<player::RaceLapsData>() : nullptr;
  if (!data) return;
  data->laps = laps;
  if (resetCheckpoint) data->checkpoint = 0;
}

void RaceStartLine::OnTriggerEnter(Collider& other) {
  const auto racer = other.Object().Find<IRacer>();
  if (!racer) return;
  // A backward crossing costs no lap but makes the next forward one free: on lap 2, back and
  // forward again leaves 2, and the forward crossing after that gives 3. Being a set, it holds one
  // such debt per racer, however often it crosses backward.
  if (Dot(other.Object().Forward(), Object().Forward()) <= 0) {
    wrongWayRacers_.insert(racer);
  } else if (!wrongWayRacers_.erase(racer)) {
    AddLap(*racer);
  }
}

bool RaceStartPosition::TryPositionRacer(SceneObject& racerTransform) {
  if (std::exchange(isOccupied, true)) return false;
  racerTransform.SetPosition(Object().TransformPoint(offset)).SetRotation(Object().Rotation());
  return true;
}

void CourseCheckpoint::OnTriggerEnter(Collider& other) {
  const auto racer = other.Object().Find<IRacer>();
  const auto driver = racer ? racer->GetPlayer() : nullptr;
  if (!driver) return;
  if (auto* data = driver->GetTag<player::RaceLapsData>()) data->checkpoint = value;
  if (auto* indication = driver->GetTag<player::CourseForwardIndication>()) indication->forward = Object().Forward();
}

}  // namespace orvessa::world
