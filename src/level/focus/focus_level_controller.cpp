/*
 * Scores a focus level while it is played. On awake it resolves the level's configuration, or
 * switches itself off when there is none. Each frame then has to pass the tutorial, the start of
 * play and a check for current play before a timer lets the scores be refreshed. A refresh sends
 * the total to the player and the windowed score to the HUD, and tells subscribers once the grace
 * period is over. Finish takes the total once more when the level ends.
 */
#include "level/focus/focus_level_controller.h"

#include "catalog/audio/audio_localization_manager.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "level/focus/focus_level_manager.h"
#include "level/session/level_tags.h"
#include "level/status/level_status_controller.h"
#include "level/ui/hud/hud_controller.h"
#include "missions/metrics/gatherer/base_metrics_gatherer.h"
#include "platform/core/strings.h"
#include "player/core/player_character_controller.h"
#include "util/debug_utils.h"

namespace orvessa::level {
namespace {

using Parameters = catalog::ExperienceConfigurationController;

/// An empty bar would look broken.
constexpr float kLeastBarFill = 0.05f;

std::optional<FocusLevelConfig> ConfiguredFocus() {
  return FocusLevelController::LoadConfigFromString(
      Parameters::GetParamString(Parameters::KeyMiniGameFocusLevelConfig));
}

// NaN has to be caught first: it compares false with both bounds, so clamp cannot bring it into
// range.
float ToUnitRange(float score) { return std::isnan(score) ? 0 : std::clamp(score, 0.0f, 1.0f); }
// Cuts off instead of rounding: 0.876 becomes 87.
int ToPoints(float score) { return static_cast<int>(score * 100); }

}  // namespace

std::optional<FocusLevelConfig> FocusLevelController::LoadConfigFromString(std::string_view strConfig) {
  if (IsBlank(strConfig)) return std::nullopt;
  // An id is tried before JSON. The result is a copy, so it does not depend on the manager's map.
  if (const FocusLevelConfig* known = FocusLevelManager::GetConfig(strConfig)) return *known;
  // Text that is neither a known id nor opens with a brace is quietly taken as no configuration;
  // only a failed parse is logged.
  if (!Trim(strConfig).starts_with('{')) return std::nullopt;
  try {
    return FocusLevelConfig::FromJson(strConfig);
  } catch (const std::exception& error) {
    const std::string message = "Could not parse FocusLevelConfig: " + std::string(strConfig);
    Log::Warn("{} ({})", message, error.what());
    util::DebugUtils::LogCrashlytics(message, std::current_exception());
    // Broken JSON thus leads to an ordinary level, and the exception does not reach the caller.
    return std::nullopt;
  }
}

void FocusLevelController::MaybeAdaptLevelPreferences(app::LevelParameters& levelPreferences) {
  if (!ConfiguredFocus()) return;
  levelPreferences[Parameters::KeyMiniGameSettingNoDamage] = Parameters::True;
  levelPreferences[Parameters::KeyAppShowFeedbackCard] = Parameters::False;
}

void FocusLevelController::DoOnAwake() {
  config_ = ConfiguredFocus();
  // OnFrame and OnFirstFrame read config_ unchecked, so they depend on this switch-off.
  if (!config_) return SetEnabled(false);

  debugShowScore_ = Parameters::GetParamBool(Parameters::KeyMiniGameDevelopDebugShowFocusScore);
  gracePeriod_ = config_->gracePeriod;
  // Starting out as already played is what keeps the line silent when the configuration does not
  // want it.
  openLevelAudioPlayed_ = !config_->genericOpenLevelAudio;

  auto& tag = LevelTags::Container().GetOrAddTag<FocusLevelTag>();
  tag.ScoreType = config_->scoreType;
  tag.HideScoreEffects = config_->scoreType == FocusScoreType::Focus;

  if (!playerCharacterController)
    playerCharacterController = LevelStatusController::Instance()->playerCharacterController;
  if (playerCharacterController) playerCharacterController->SetupFocusScore(config_->scoreType);
}

void FocusLevelController::OnFirstFrame() {
  if (!metricsGatherer) metricsGatherer = LevelStatusController::Instance()->metricsGatherer;
  // This value stays on the bar until the window has data, because UpdateScores leaves it alone
  // before that.
  lastWindowedScore_ = config_->startingLiveScore;
  if (const auto hud = HUDController::Instance()) {
    hud->SetFocusBarReferenceValue(config_->referenceScore);
    hud->UpdateFocusBarFill(lastWindowedScore_);
  }
}

void FocusLevelController::OnFrame() {
  if (HasTutorial && !TutorialComplete) return;
  const LevelStatusController& status = *LevelStatusController::Instance();
  // Latched: once play has begun, the opening line and the scoring no longer depend on
  // GameplayStarted.
  levelStarted_ = levelStarted_ || status.GameplayStarted();
  if (!levelStarted_) return;

  const auto voice = catalog::AudioLocalizationManager::Instance();
  // The exchange comes first and marks the line as played even without an audio manager, so it is
  // tried just once.
  if (!std::exchange(openLevelAudioPlayed_, true) && voice) {
    voice->PlayOrQueueVoiceOver(std::string("r:") + kOpenLevelVoiceOverSet, config_->openLevelAudioDelay);
  }

  const auto hud = HUDController::Instance();
  // Returning here also stops both timers below, so time outside gameplay uses up neither the
  // grace period nor the score interval.
  if (!status.IsInGameplay()) {
    if (hud) hud->HideFocusBar();
    return;
  }
  if (hud && debugShowScore_) {
    hud->ShowDebugContainer();
    hud->UpdateDebugInfo(config_->metricId);
  }
  if (hud) hud->ShowFocusBar();

  gracePeriod_ -= Time::Delta();
  timeToUpdate_ -= Time::Delta();
  if (timeToUpdate_ >= 0 || !metricsGatherer) return;
  // Set anew, not added to, so any overshoot is dropped: with an interval of 0.5 s and frames of
  // 0.2 s, a refresh comes every third frame, after 0.6 s.
  timeToUpdate_ = config_->scoreInterval;
  UpdateScores();
}

void FocusLevelController::UpdateScores() {
  const missions::ScorerPtr scorer = metricsGatherer->GetLiveMetricScorer(config_->metricId);
  const auto window = missions::MetricBucket::TimedBucket(config_->metricWindow);
  const bool hasData = scorer->HasData(window);
  scorerHadData_ = scorerHadData_ || hasData;
  // Without data in the window the last score stands, and hasData tells subscribers that it is an
  // old one.
  if (hasData) lastWindowedScore_ = ToUnitRange(scorer->GetScore(window));
  SetTotalScore(scorer->GetScore());

  if (const auto hud = HUDController::Instance()) {
    if (debugShowScore_) {
      hud->UpdateDebugScore(fmt::format("{} - {}", ToPoints(currentTotalScore_), ToPoints(lastWindowedScore_)));
    }
    // Only the bar gets the minimum: a score of 0.02 fills it to 0.05, while subscribers receive
    // 0.02.
    hud->UpdateFocusBarFill(std::clamp(lastWindowedScore_, kLeastBarFill, 1.0f));
  }
  // The grace period holds back the announcement alone; the bar and the player's score are already
  // live.
  if (gracePeriod_ <= 0) onScoreChanged_.Notify(lastWindowedScore_, currentTotalScore_, scorerHadData_, hasData);
}

void FocusLevelController::SetTotalScore(float score) {
  currentTotalScore_ = ToUnitRange(score);
  if (playerCharacterController) playerCharacterController->SetFocusScore(ToPoints(currentTotalScore_));
}

void FocusLevelController::Finish() {
  if (!config_ || !metricsGatherer) return;
  // The level may end under a card, which measures into a data set of its own.
  SetTotalScore(metricsGatherer->DoUnstashed([&](missions::BaseMetricsGatherer& gatherer) {
    return gatherer.GetLiveMetricScorer(config_->metricId)->GetScore();
  }));
}

void HideInFocusLevel::OnFirstFrame() {
  if (!FocusLevelController::IsRunningFocusLevel()) SetEnabled(false);
}

// Repeated in each frame it gets, so an object that other code activates again is switched off
// again.
void HideInFocusLevel::OnFrame() { Object().SetActive(false); }

}  // namespace orvessa::level
