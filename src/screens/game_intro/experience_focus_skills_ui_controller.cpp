/*
 * Reads, shows and changes the focus metric stored for a game. Initialize has to come first, since
 * the other methods work on the game it sets. A click opens the picker, whose answer reaches
 * OnFocusSetCompleted; there the choice is stored, shown, passed to the owner's callback and
 * tracked. An id that the metadata service does not know counts as no focus, and ID_NO_FOCUS
 * relies on that.
 */
#include "screens/game_intro/experience_focus_skills_ui_controller.h"

#include <algorithm>

#include "app/analytics/analytics_keys.h"
#include "app/analytics/analytics_manager.h"
#include "catalog/localization/localization_manager.h"
#include "catalog/metadata/metadata_service.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "platform/core/strings.h"
#include "screens/stack/stack_of.h"
#include "screens/widgets/ready_text.h"

namespace orvessa::screens {
namespace {

using catalog::LocalizationManager;
using Parameters = catalog::ExperienceConfigurationController;

const catalog::Metric* MetricOf(std::string_view id) { return catalog::MetadataService::Instance()->GetMetricById(id); }

}  // namespace

void ExperienceFocusSkillsUIController::OnCreate() {
  Keep(button->onClick.Add([this] { SetFocus(); }));
}

Focus ExperienceFocusSkillsUIController::Initialize(const catalog::GameExperience& gameExperience,
                                                    std::function<void(Focus)> onFocusUpdate) {
  currentGame_ = &gameExperience;
  onFocusUpdate_ = std::move(onFocusUpdate);
  Object().SetActive(gameExperience.IsGame() && !gameExperience.GetAllAvailableFocusMetrics().empty());
  UpdateSelectedMetricUI(GetSelectedFocusLabel());
  return GetSelectedFocus();
}

Focus ExperienceFocusSkillsUIController::GetSelectedFocus() const {
  const std::string stored =
      Parameters::GetParamString(Parameters::KeyMiniGameFocusLevelConfig, std::nullopt, {.game = currentGame_});
  // Blanks around the stored id are cut off first, so they cannot make a known metric look
  // unknown.
  const catalog::Metric* metric = MetricOf(Trim(stored));
  return metric ? Focus(metric->id) : std::nullopt;
}

std::vector<PopupItem> ExperienceFocusSkillsUIController::GetOptions() const {
  std::vector<PopupItem> options{
      {.id = ID_NO_FOCUS, .value = LocalizationManager::GetLocalizedStringForKey("mg_focus_selection_disable_focus")}};
  // Metrics without metadata are left out. The last two strings are built from the id: "x" gives
  // "x_title" and "x_info".
  for (const std::string& id : currentGame_->GetAllAvailableFocusMetrics())
    if (const catalog::Metric* metric = MetricOf(id))
      options.push_back({id, metric->info.title.ToString(), id + "_title", id + "_info"});
  // Sorting from the second element keeps the no-focus option on top. Equal titles stay in the
  // game's order, and with no metrics the range is simply empty.
  std::ranges::stable_sort(options.begin() + 1, options.end(), {}, &PopupItem::value);
  return options;
}

void ExperienceFocusSkillsUIController::SetFocus() {
  // The picker may answer when this component is gone, so the callback holds a Ref and tests it.
  StackOf(*this).OpenGeneralPickerPopup(
      LocalizationManager::GetLocalizedStringForKey("mg_focus_selection_popup_title"), GetOptions(),
      GetSelectedFocusLabel(), [self = Ref<ExperienceFocusSkillsUIController>(*this)](const std::string& focus) {
        if (self) self->OnFocusSetCompleted(focus);
      });
}

void ExperienceFocusSkillsUIController::OnFocusSetCompleted(const std::string& focus) {
  // Picking no focus stores an empty string and passes an empty Focus to the callback, while
  // analytics receives ID_NO_FOCUS.
  const Focus chosen = MetricOf(focus) ? Focus(focus) : std::nullopt;
  Parameters::SetParamString(Parameters::KeyMiniGameFocusLevelConfig, chosen.value_or(""), *currentGame_);
  UpdateSelectedMetricUI(focus);
  if (onFocusUpdate_) onFocusUpdate_(chosen);
  app::AnalyticsManager::TrackEventWithValue(app::AnalyticsKeys::GameLevelFocusChanged, chosen.value_or(ID_NO_FOCUS));
}

void ExperienceFocusSkillsUIController::SetNoFocus() {
  // Only the stored entry goes: the view is not refreshed and onFocusUpdate_ is not called.
  Parameters::RemoveParamIfExists(Parameters::KeyMiniGameFocusLevelConfig, *currentGame_);
}

void ExperienceFocusSkillsUIController::FixFocusSetOnModeBug() {
  if (currentGame_->IsGameMode()) SetNoFocus();
}

void ExperienceFocusSkillsUIController::UpdateSelectedMetricUI(const std::string& focus) {
  const catalog::Metric* metric = MetricOf(focus);
  noFocusMetricPlaceholder->SetActive(!metric);
  selectedFocusMetric->Object().SetActive(metric != nullptr);
  if (metric) ShowReadyText(*selectedFocusMetric, metric->info.title.ToString());
}

}  // namespace orvessa::screens
