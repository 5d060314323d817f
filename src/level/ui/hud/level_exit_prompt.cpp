/*
 * Waits until the level is over, by a presented score or a finished status, then after a real-time
 * delay offers a button to leave and, for a win, possibly one for results. If a score panel exists
 * by then, the prompt stays hidden.
 */
#include "level/ui/hud/level_exit_prompt.h"

#include "level/results/analytics_result_source.h"
#include "level/results/score_panel/game_score_container.h"
#include "level/session/level_tags.h"
#include "level/status/level_status_controller.h"
#include "platform/scene/scene.h"

namespace orvessa::level {
namespace {

bool IsWon() { return LevelTags::Container().HasTag<PresentedLevelScore>(); }

bool IsOver() {
  const auto status = LevelStatusController::Instance();
  return status && (IsWon() || status->Status() == LevelStatus::Finished);
}

}  // namespace

void LevelExitPrompt::OnCreate() {
  prompt->SetActive(false);
  Keep(doneButton->onClick.Add([] {
    LevelStatusController::Instance()->ExitLevel(IsWon() ? LevelFinishStatus::Success : LevelFinishStatus::Failed);
  }));
  Keep(resultsButton->onClick.Add([] { AnalyticsResultSource::Find()->OnShowAnalyticsScore(); }));
}

void LevelExitPrompt::OnFrame() {
  if (!IsOver()) return;
  strandedFor_ += Time::UnscaledDelta();
  if (strandedFor_ < delay) return;
  // Disabled before the panel check, so the choice is made once and not repeated each frame.
  SetEnabled(false);
  if (Scene::Find<GameScoreContainer>()) return;
  resultsButton->Object().SetActive(IsWon() && AnalyticsResultSource::Find() && AnalyticsResultSource::IsOffered());
  prompt->SetActive(true);
}

}  // namespace orvessa::level
