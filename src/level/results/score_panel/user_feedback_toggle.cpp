/*
 * Dresses one feeling toggle and, when it is chosen, speaks and tracks its step.
 */
#include "level/results/score_panel/user_feedback_toggle.h"

#include "app/analytics/analytics_manager.h"
#include "catalog/audio/audio_localization_manager.h"

namespace orvessa::level {

void UserFeedbackToggle::UpdateUI(Sprite bg, Sprite checkbox) {
  bgImage->sprite = std::move(bg);
  checkboxImage->sprite = std::move(checkbox);
}

void UserFeedbackToggle::OnCreate() {
  Keep(toggle->onValueChanged.Add([this](bool on) {
    // Switching off also raises this event, so without the check a toggle losing the choice would
    // be announced too.
    if (!on) return;
    // Steps count from 1, so the first sibling is step 1.
    const int step = toggle->Object().SiblingIndex() + 1;
    if (const auto audio = catalog::AudioLocalizationManager::Instance()) {
      audio->PlayVoiceOver(fmt::format("guidance/result_screen_feedback_rorad_scale_{}", step));
    }
    app::AnalyticsManager::TrackEventWithValue(app::AnalyticsKeys::ResultScreenUserFeeling, step);
  }));
}

}  // namespace orvessa::level
