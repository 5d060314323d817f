/*
 * Fills and animates the popup for a single alert. Show stores the alert, the patient and the date
 * navigator, starts the opening animation, fills the header, and then has UpdateLevelsUI and
 * UpdateSuggestionsUI build the two lists. Those two read the stored fields, so the fields must be
 * set before they run. Both lists reuse their rows: the existing children are hidden first and
 * then claimed again by position. Closing plays its animation first, and the screen stack is told
 * to drop the popup only when that ends.
 */
#include "screens/progress/insight_alert_popup.h"

#include <stdexcept>

#include "catalog/localization/localization_manager.h"
#include "platform/animation/tween/tweens.h"
#include "platform/core/strings.h"
#include "screens/stack/app_screens_manager.h"
#include "screens/widgets/ready_text.h"
#include "util/scene/transform_extensions.h"

namespace orvessa::screens {
namespace {

using catalog::LocalizationManager;
using people::LocalizationSource;
namespace TransformExtensions = util::TransformExtensions;

constexpr float kScrollToTopSeconds = 0.1f;

}  // namespace

PopupScale InsightAlertPopupController::Animation() {
  // With animationSpeed at 0.4 the panel opens in 0.4 s and closes in 0.2 s, while the fade-out
  // still takes the full 0.4 s.
  return {.showSeconds = animationSpeed, .closeSeconds = animationSpeed / 2, .fadeOutSeconds = animationSpeed};
}

void InsightAlertPopupController::OnCreate() {
  if (close) Keep(close->onClick.Add([this] { OnCloseClicked(); }));
  // Starts collapsed, so that nothing shows before Show plays the opening.
  PopupScale::Collapse(panel.Get(), blackBgImg.Get());
}

void InsightAlertPopupController::Show(const people::UserAlert& dataAlert, people::PatientPtr patient,
                                       const std::vector<double>& chartData,
                                       Ref<DateNavigationController> dateNavigationController) {
  patient_ = std::move(patient);
  dataAlert_ = dataAlert;
  // Clears the mark that OnCloseClicked leaves, or a popup shown a second time would ignore its
  // close button.
  closing_ = false;
  Animation().PlayShow(*this, panel.Get(), blackBgImg.Get());
  if (skillGraphController) {
    skillGraphController->Object().SetActive(!chartData.empty());
    skillGraphController->PopulateUI(chartData, "");
  }
  dateNavigationController_ = std::move(dateNavigationController);
  const auto type = static_cast<size_t>(dataAlert.type);
  static constexpr std::string_view kTitles[] = {AlertTitle, AchievementTitle, SkillInsightTitle};
  // The cast to an unsigned type turns a negative value into a huge one, so this single comparison
  // guards both ends of the index into kTitles.
  if (type >= std::size(kTitles)) throw std::out_of_range("InsightAlertPopupController: no such alert type");
  if (popUpTitleTMP) ShowReadyText(*popUpTitleTMP, LocalizationManager::GetLocalizedStringForKey(kTitles[type]));
  // The colours are a list of their own that may be shorter than the list of types; a type without
  // a colour keeps the one already set.
  if (popupTopImg && type < popupTypeColors.size()) popupTopImg->color = popupTypeColors[type];
  for (size_t i = 0; i < popupTopTypeImages.size(); ++i)
    if (popupTopTypeImages[i]) popupTopTypeImages[i]->SetActive(i == type);
  if (headerTitleTMP) {
    if (type < popupTypeColors.size()) headerTitleTMP->color = popupTypeColors[type];
    ShowReadyText(*headerTitleTMP, dataAlert.title.ToLocalizedString(LocalizationSource::SkillsAlerts));
  }
  if (headerSubtitleTMP && !dataAlert.body.empty()) {
    SceneObject& parent = *headerSubtitleTMP->Object().Parent();
    // The existing text takes the first line of the body and a copy of it under the same parent
    // takes each further one: a body of three lines makes two copies.
    for (size_t i = 1; i < dataAlert.body.size(); ++i) {
      SceneObject& line = headerSubtitleTMP->Object().Clone(&parent);
      ShowReadyText(line.Get<Text>(), dataAlert.body[i].ToLocalizedString(LocalizationSource::SkillsAlerts));
    }
    ShowReadyText(*headerSubtitleTMP, dataAlert.body[0].ToLocalizedString(LocalizationSource::SkillsAlerts));
  }
  UpdateLevelsUI();
  UpdateSuggestionsUI();
  // The popup may be gone when the delay ends, so the callback tests its reference before it
  // touches the scroll view.
  DelayedCall(*this, kScrollToTopSeconds, [self = Ref(this)] {
    if (self && self->scrollRect) self->scrollRect->SetNormalizedPosition({0, 1});
  }).WithUnscaledTime();
}

void InsightAlertPopupController::UpdateLevelsUI() {
  if (!activitiesList) return;
  TransformExtensions::HideChildren(*activitiesList);
  const auto& levels = dataAlert_.referencedLevelData;
  if (levels.empty()) {
    if (activitiesContainer) activitiesContainer->SetActive(false);
    return;
  }
  if (activitiesContainer) activitiesContainer->SetActive(true);
  int position = 0;
  Ref<ExperienceLevelListItemController> last;
  for (const auto& [key, list] : levels) {
    const int at = position++;
    if (list.empty()) continue;
    const Ref<SceneObject> row = TransformExtensions::GetOrInstantiateChildAtPosition(*activitiesList, at);
    if (!row) break;
    auto& item = row->Get<ExperienceLevelListItemController>();
    // A level that the catalog lacks fills no row.
    if (!item.PopulateUIForAlerts(list.front().ToLevelDataViewModel(), true, patient_, dateNavigationController_)) {
      row->SetActive(false);  // A copy of a shown row comes shown.
      continue;
    }
    // An alert counts a level's plays, but not their time.
    if (item.playedTime) item.playedTime->Object().SetActive(false);
    row->SetActive(true);
    last = item;
  }
  // Only filled rows are remembered in last, so the divider goes from the lowest row on show even
  // when the final entries were skipped.
  if (last) last->HideDivider();
}

void InsightAlertPopupController::UpdateSuggestionsUI() {
  if (!actionsList) return;
  TransformExtensions::HideChildren(*actionsList);
  if (dataAlert_.suggestions.empty()) {
    if (actionsContainer) actionsContainer->SetActive(false);
    return;
  }
  if (actionsContainer) actionsContainer->SetActive(true);
  int position = 0;
  for (const people::UserAlertSuggestion& suggestion : dataAlert_.suggestions) {
    const std::string title = suggestion.title.ToLocalizedString(LocalizationSource::SkillsActions);
    if (IsBlank(title)) continue;
    const Ref<SceneObject> row = TransformExtensions::GetOrInstantiateChildAtPosition(*actionsList, position++);
    if (!row) break;
    row->SetActive(true);
    // The position was already advanced when the row was fetched, so the first suggestion gets
    // number 1. Suggestions with a blank title take neither a row nor a number. A right-to-left
    // language gets ".1" instead of "1.".
    const std::string number =
        LocalizationManager::IsRtlLanguage() ? "." + std::to_string(position) : std::to_string(position) + ".";
    const std::vector<Ref<Text>> texts = row->FindAllInChildren<Text>(Inactive::Include);
    if (texts.size() >= 1) ShowReadyText(*texts[0], number + " " + title);
    if (texts.size() >= 2)
      ShowReadyText(*texts[1], suggestion.description.ToLocalizedString(LocalizationSource::SkillsActions));
  }
}

void InsightAlertPopupController::OnCloseClicked() {
  // A second click during the closing animation would otherwise start it again and close the popup
  // on the stack twice.
  if (std::exchange(closing_, true)) return;
  Animation().PlayClose(*this, panel.Get(), blackBgImg.Get(), [] {
    if (const auto stack = AppScreensManager::GetAppScreensManager(true)) stack->CloseAlertPopup(false);
  });
}

}  // namespace orvessa::screens
