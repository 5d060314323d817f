/*
 * Plays one timeline, or a list of them, while the level can be marked as in a cut-scene. The
 * start saves the level's status and the end gives it back, so the two must come as a pair. The
 * list version reuses the single one by swapping the inherited timeline: when the current one
 * counts as over, its update moves the index on and plays the next.
 */
#include "requirements/staging/cut_scenes.h"

#include "level/session/level_tags.h"
#include "platform/animation/timeline/timeline_director.h"
#include "platform/device/input.h"
#include "platform/scene/scene.h"
#include "player/core/player_character_controller.h"

namespace orvessa::requirements {

using level::LevelStatus;
using level::LevelStatusController;
using level::LevelTags;

void PlayTimelineRequirement::OnStart() {
  if (setCutsceneState) {
    LevelTags::Container().AddTag<level::LevelInCutscene>();
    if (const auto status = LevelStatusController::Instance()) {
      oldStatus_ = status->Status();
      status->SetStatus(LevelStatus::Cutscene);
    }
  }
  if (timeline) PlayTimeline();
}

void PlayTimelineRequirement::OnUpdate() {
  // Jumps to just before the end instead of stopping, so the timeline still runs out by itself:
  // one of length 12 goes to 11.9, and one shorter than 0.1 goes to 0.
  if (timeline && Input::WentUp(Key::C)) timeline->Seek(std::max(timeline->Duration() - 0.1f, 0.0f));
}

bool PlayTimelineRequirement::IsMet() {
  if (!timeline || !timeline->IsPlaying()) return true;
  // A timeline that holds its last frame need not stop playing, so its end is judged by the clock.
  return keepAliveAfterEnd && timeline->Duration() - timeline->CurrentTime() < 0.01f;
}

void PlayTimelineRequirement::OnEnd() {
  // Comes before the early return because the drain is paused whether or not setCutsceneState is
  // on.
  SetOxygenPaused(false);
  if (!setCutsceneState) return;
  LevelTags::Container().RemoveTag<level::LevelInCutscene>();
  if (const auto status = LevelStatusController::Instance())
    status->SetStatus(std::exchange(oldStatus_, LevelStatus::None));
}

void PlayTimelineRequirement::PlayTimeline() {
  timeline->Object().SetActive(true);
  timeline->Play();
  SetOxygenPaused(true);
  if (keepAliveAfterEnd) timeline->atEnd = TimelineDirector::AtEnd::Hold;
}

void PlayTimelineRequirement::SetOxygenPaused(bool paused) const {
  if (!pauseOxygen) return;
  for (const auto& each : Scene::FindAll<player::PlayerCharacterController>()) {
    if (each->oxygenController) each->oxygenController->pauseDrain = paused;
  }
}

void PlayMultipleTimelinesRequirement::OnStart() {
  index_ = 0;
  if (!timelines.empty()) timeline = timelines.front();
  // All are hidden before the base start, which activates only the current one.
  for (const auto& each : timelines) each->Object().SetActive(false);
  PlayTimelineRequirement::OnStart();
}

void PlayMultipleTimelinesRequirement::OnUpdate() {
  PlayTimelineRequirement::OnUpdate();
  // The index must run past the last entry, as IsMet relies on it: with two timelines it goes 0,
  // 1, 2, and only 2 ends the requirement.
  if (!PlayTimelineRequirement::IsMet() || ++index_ >= timelines.size()) return;
  timeline = timelines[index_];
  PlayTimeline();
}

}  // namespace orvessa::requirements
