/*
 * Turns announced focus scores into effects. Each score with data updates the trend, the number of
 * distinct changes and the time since the last one; these decide the glow, the charge-up sound and
 * whether praise or correction is due. Frames count the cooldowns down and also watch for
 * significant changes of the level's metric. Both sources ask for speech through AskForVoiceOver,
 * so they share one cooldown.
 */
#include "level/focus/focus_level_effect_controller.h"

#include "catalog/audio/audio_localization_manager.h"
#include "level/focus/focus_level_controller.h"
#include "missions/core/level_player.h"
#include "missions/core/voice_over.h"
#include "player/core/player_character_controller.h"
#include "player/core/player_events.h"
#include "player/effects/power_up_vfx_controller.h"
#include "util/list_extensions.h"

namespace orvessa::level {

namespace {
/// Stands in for a clip's length until that is known.
constexpr float kUnknownClipLength = 12;
}  // namespace

void FocusLevelEffectController::OnFirstFrame() {
  // Beyond this check the controller and its configuration exist, as the dereferences below
  // require.
  if (!FocusLevelController::IsRunningFocusLevel()) return SetEnabled(false);
  const auto focus = FocusLevelController::Instance();
  config_ = *focus->Config();
  Keep(focus->OnScoreChanged(std::bind_front(&FocusLevelEffectController::OnScoreChanged, this)));
  // The clip may arrive later; until then chargeUpSound_ is empty and UpdateAudioEffects plays
  // nothing.
  if (chargeUpClip.IsSet()) Keep(chargeUpClip.With([this](AudioClipPtr clip) { chargeUpSound_ = std::move(clip); }));
  if (const auto avatar = missions::LevelPlayer(); avatar && powerUpControllers.empty()) {
    powerUpControllers = avatar->Object().FindAllInChildren<player::PowerUpVfxController>(Inactive::Include);
  }
  // Speech starts out cooling down: 12 + 8 seconds plus up to 6 by chance, so the first remark
  // comes after 20 to 26 seconds at the earliest.
  ResetCooldown(kUnknownClipLength);
  ResetSfxCooldown();
  gracePeriodVoiceOver_ = config_.addGracePeriodVoiceOver;
}

void FocusLevelEffectController::OnFrame() {
  cooldown_ -= Time::Delta();
  sfxCooldown_ -= Time::Delta();
  timeSinceScoreChange_ += Time::Delta();
  // Runs only after a first score with data was announced, which puts it on top of the
  // controller's own grace period.
  if (hasSeenRealScore_) gracePeriodVoiceOver_ -= Time::Delta();
  if (!config_.playVoiceOverOnSignificantMetricTrigger) return;

  using Change = player::SignificantMetricChangeEvent;
  const Change* change = player::PlayerEventsTrackingSystem::GetEvent<Change>(
      [this](const Change& event) { return event.metricId == config_.metricId; });
  if (change)
    AskForVoiceOver(change->type == Change::Type::Positive ? config_.positiveVoiceOvers : config_.negativeVoiceOvers);
}

void FocusLevelEffectController::OnScoreChanged(float windowedScore, float, bool, bool scorerHasData) {
  if (!scorerHasData) return;
  hasSeenRealScore_ = true;
  if (std::abs(windowedScore - currentScore_) > 0.00001f) {
    const ScoreTrend trend = currentScore_ < windowedScore ? ScoreTrend::Increasing : ScoreTrend::Decreasing;
    // Scores of 0.4, 0.5, 0.6 and 0.55 give counts of 0, 1, 2 and 0: a turn starts again at zero.
    scoreTrendCount_ = trend == trend_ ? scoreTrendCount_ + 1 : 0;
    trend_ = trend;
    timeSinceScoreChange_ = 0;
    ++distinctScoreCount_;
  }
  currentScore_ = windowedScore;
  // The first score always differs from the initial -1 and so says nothing about movement. Effects
  // wait for a second change, unless the score is already full.
  if (currentScore_ < 1 && distinctScoreCount_ < 2) return;
  UpdateVisualEffect();
  UpdateAudioEffects();
}

void FocusLevelEffectController::UpdateVisualEffect() {
  for (const auto& effect : powerUpControllers) {
    if (effect) effect->SetStrength(InverseLerp(config_.referenceScore, 1, currentScore_));
  }
}

void FocusLevelEffectController::UpdateAudioEffects() {
  const bool above = currentScore_ > config_.referenceScore;
  // Only the upward crossing sounds. One that falls within the cooldown is not made up for later,
  // since the flag below is updated regardless.
  if (above && !aboveReferenceScore_ && chargeUpSound_ && sfxCooldown_ < 0) {
    catalog::AudioLocalizationManager::Instance()->PlaySFX(chargeUpSound_);
    ResetSfxCooldown();
  }
  aboveReferenceScore_ = above;

  // The two flags allow speech by zone, whatever is said there.
  if (!(above ? config_.playPositiveVoiceOverTimeBased : config_.playNegativeVoiceOverTimeBased)) return;
  const bool rising = trend_ == ScoreTrend::Increasing;
  const bool isFresh = timeSinceScoreChange_ < MaxTimeSinceScoreChangeForVoiceFeedback || currentScore_ >= 0.99f;
  // Moving away from the line is worth a word at once; moving towards it, only when that goes on.
  const int lastingTrend =
      rising ? config_.minScoreTrendCountForPositiveVoiceOver : config_.minScoreTrendCountForNegativeVoiceOver;
  // With the line at 0.5, a rise to 0.6 or a fall to 0.4 may speak at once. A rise from 0.3 to 0.4
  // needs a count above 4 by default, which is the sixth rise in a row. A score exactly on the
  // line counts as below it.
  if (rising == above ? isFresh : scoreTrendCount_ > lastingTrend) {
    AskForVoiceOver(rising ? config_.positiveVoiceOvers : config_.negativeVoiceOvers);
  }
}

void FocusLevelEffectController::AskForVoiceOver(const std::vector<std::string>& keys) {
  if (!IsCooledDown() || distinctScoreCount_ < config_.minScoreChangesToVoiceOver) return;
  // Renewed before the clip is known, and even for an empty list, so that requests do not repeat
  // every frame. Once the length is known it replaces the estimate: a clip of 3 s gives 11 to 17
  // s.
  ResetCooldown(kUnknownClipLength);
  if (keys.empty()) return;
  missions::VoiceOver::Remark(*this, util::ListExtensions::PickRandom(keys),
                              [this](float length) { ResetCooldown(length); });
}

void FocusLevelEffectController::ResetCooldown(float add) {
  cooldown_ = add + Cooldown + Random().Value() * CooldownNoise;
}

void FocusLevelEffectController::ResetSfxCooldown() {
  sfxCooldown_ = SfxCooldown + Random().Value() * SfxCooldownNoise;
}

}  // namespace orvessa::level
