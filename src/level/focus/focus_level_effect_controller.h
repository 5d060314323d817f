#pragma once

#include <vector>

#include "level/focus/focus_level_config.h"
#include "platform/scene/component.h"
#include "util/assets/asset_reference_audio_clip.h"

namespace orvessa::player {
class PowerUpVfxController;
}

namespace orvessa::level {

/// Turns a focus level's live score into praise, correction, a charge-up sound and the avatar's glow. It switches
/// itself off on any other level.
class FocusLevelEffectController : public Component {
 public:
  /// Seconds; each "noise" is the most that chance adds.
  static constexpr float Cooldown = 8, CooldownNoise = 6, SfxCooldown = 2, SfxCooldownNoise = 0.5f;
  static constexpr float MaxTimeSinceScoreChangeForVoiceFeedback = 1;

  std::vector<Ref<player::PowerUpVfxController>> powerUpControllers;  ///< The player's own when empty.
  util::AssetReferenceAudioClip chargeUpClip;

  void OnScoreChanged(float windowedScore, float totalScore, bool scorerHasHadData, bool scorerHasData);
  /// Whether a voice-over may be asked for.
  bool IsCooledDown() const { return cooldown_ <= 0 && gracePeriodVoiceOver_ <= 0; }

 private:
  enum class ScoreTrend { None, Increasing, Decreasing };

  void OnFirstFrame() override;
  void OnFrame() override;

  void UpdateVisualEffect();
  void UpdateAudioEffects();
  void AskForVoiceOver(const std::vector<std::string>& keys);
  void ResetCooldown(float add);
  void ResetSfxCooldown();

  FocusLevelConfig config_;
  AudioClipPtr chargeUpSound_;
  float cooldown_ = 0, sfxCooldown_ = 0, gracePeriodVoiceOver_ = 0;
  float currentScore_ = -1, timeSinceScoreChange_ = 0;
  ScoreTrend trend_ = ScoreTrend::None;
  int scoreTrendCount_ = 0;  ///< Changes in a row, before the last, that went the same way.
  int distinctScoreCount_ = 0;
  bool aboveReferenceScore_ = false, hasSeenRealScore_ = false;
};

}  // namespace orvessa::level
