#include "content/missions/level_script.h"

#include <algorithm>

#include "catalog/audio/audio_localization_manager.h"
#include "content/missions/general_cards.h"
#include "level/focus/focus_level_effect_controller.h"
#include "level/focus/focus_level_opening_objective.h"
#include "missions/builtin/level_flow.h"
#include "missions/feedback/feedback_controller.h"
#include "requirements/flow/control_metrics_gatherer.h"
#include "requirements/flow/sub_missions.h"
#include "requirements/modifiers/failure_rules.h"
#include "requirements/player/neutral_posture.h"
#include "requirements/player/oxygen.h"
#include "requirements/player/player_control.h"
#include "requirements/player/player_state.h"
#include "requirements/waits/level_conditions.h"
#include "requirements/waits/timers.h"

namespace orvessa::content {

namespace {

using namespace missions;
using namespace requirements;

/// Lets the last collected item's effects play out before the score covers them.
constexpr float kSecondsBeforeResult = 1;

/// Keeps a win and a failure apart, and clears the cards away when play is won.
class PlayEndGuard : public ObjectiveRequirement {
 public:
  bool IsMet() override {
    if (!rules_) rules_ = Object().FindAllInChildren<FailureRule>(Inactive::Include);
    return std::ranges::none_of(*rules_, [](const auto& rule) { return rule->HasFailed(); });
  }

  void OnEnd() override {
    for (const auto& rule : *rules_) rule->disabled = true;
    // Those that wait go first, or the card on screen would make way for them.
    auto cards = Object().FindAllInChildren<ObjectiveFeedback>();
    std::ranges::stable_partition(cards, [](const auto& card) { return !card->IsShown(); });
    for (const auto& card : cards) {
      card->denyHideOnAudio = false;
      card->HideFeedback(false, false);
    }
  }

 private:
  std::optional<std::vector<Ref<FailureRule>>> rules_;
};

}  // namespace

LevelScript::LevelScript(SceneObject& parent, bool withCountdown)
    : rules(parent, "Script"),
      intro(rules.Object(), "Intro"),
      play(rules.Object(), "Play"),
      outro(rules.Object(), "Outro") {
  rules.Object().Add<FeedbackController>();
  rules.Object().Add<level::FocusLevelEffectController>().chargeUpClip = {
      catalog::AudioLocalizationManager::GetSfxPath("game/power_up")};
  rules.GetMission().lifecycle = Mission::Lifecycle::EndOnResult;
  rules.GetMission().levelStatus = level::LevelStatus::LevelIntro;
  play.GetMission().levelStatus = level::LevelStatus::Gameplay;

  // The player stands ready while being framed and counted in, which is when their upright posture is learnt.
  AddFramingStep(rules);
  rules.With<CalibrateNeutralPosture>();
  rules.Then<level::FocusLevelOpeningObjective>();
  RunStage(intro);
  rules.With<StopOxygenConsumption>();
  if (withCountdown) {
    rules.Then<LevelStartCountdownRequirement>();
    rules.With<CalibrateNeutralPosture>();
    // A player on foot does not ask whether the level is running, and so is held here and after the finish.
    rules.With<DisablePlayer>();
  }

  RunStage(play);
  rules.With<PlayEndGuard>();
  rules.With<ControlMetricsGatherer>();  // After the guard: a card that is put away restores the gatherer's state.
  AddStayInViewCard(play);

  RunStage(outro);
  rules.With<StopOxygenConsumption>().reenableOnEnd = false;
  rules.Wait(kSecondsBeforeResult);
  rules.With<SetLevelTagsRequirement>().tagsToAddOnStart = {level::LevelTagType::LevelIsFinishedTag};
  rules.With<DisablePlayer>().enableOnEnd = false;
  rules.With<SetPlayerEmotion>().onStartEmotion = player::Emotion::Happy;
  result = rules.Then<ShowAnalyticsResultScreen>();
}

void LevelScript::RunStage(Script& stage) {
  stage.GetMission().updateMode = Mission::UpdateMode::Manual;
  rules.Objective(stage.Object().name);
  rules.With<MissionListController>().missions = {stage.GetMission()};
}

}  // namespace orvessa::content
