/*
 * Shows the plays stored for one day, of the user or of a chosen patient, and opens a play's
 * results on a tap. Enabling the screen sends the date navigator to today; that date change, like
 * each later one, runs LoadActivityLog and then Load, which awaits the results and hands them
 * through PopulateResultLogs to the list. A cell binds its row through Setup, which looks the
 * level up in the catalog before drawing it. The counter loads_ numbers the loads, so that an
 * overtaken one leaves the page alone when it returns.
 */
#include "screens/progress/activity_log_screen.h"

#include "app/analytics/analytics_manager.h"
#include "catalog/catalog_manager.h"
#include "catalog/localization/localization_manager.h"
#include "level/results/level_result_log_manager.h"
#include "level/results/screen/result_screen_controller.h"
#include "platform/core/log.h"
#include "screens/catalog/catalog_picture.h"
#include "screens/progress/experience_level_list_item_controller.h"
#include "screens/stack/app_screens_manager.h"
#include "screens/widgets/ready_text.h"

namespace orvessa::screens {
namespace {

using catalog::LocalizationManager;
using level::ScreenDataType;

constexpr std::string_view kScreenName = "activityLog";

std::string Localized(const std::string& key) {
  return key.empty() ? "" : LocalizationManager::GetLocalizedStringForKey(key);
}

void Show(const Ref<IconTextComponent>& widget, bool shown) {
  if (widget) widget->Object().SetActive(shown);
}

void Set(const Ref<IconTextComponent>& widget, std::string_view text) {
  if (widget && widget->textTMP) ShowReadyText(*widget->textTMP, text);
}

void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void ActivityLogListItem::OnCreate() {
  if (listBtn) Keep(listBtn->onClick.Add([this] { OnListClicked(); }));
}

// Binds the row to one result and may run many times on the same row, so both branches set the
// content, the button and the divider; a row left blank by one result comes back with the next.
void ActivityLogListItem::Setup(const level::LevelResultLog& resultLog, ScreenDataType dataType, bool showDivider) {
  experienceLevel_ = FindCatalogLevel(resultLog.level.levelId);
  if (!experienceLevel_ || !experienceLevel_->gameMode) {
    Log::Warn("Level with id {} cannot be found, skipping", resultLog.level.levelId);
    // Only this binding stays blank: the row shows the next result bound to it.
    experienceLevel_ = nullptr;
    Show(content, false);
    if (listBtn) listBtn->SetInteractable(false);
    if (divider) divider->SetActive(showDivider);
    return;
  }
  // The row keeps its own copy, which a later tap reads long after this call has returned.
  levelResultLog_ = resultLog;
  dataType_ = dataType;
  Show(content, true);
  if (listBtn) listBtn->SetInteractable(true);
  UpdateUI();
  if (divider) divider->SetActive(showDivider);
}

void ActivityLogListItem::UpdateUI() {
  if (!experienceLevel_) return;
  const catalog::GameExperience& mode = *experienceLevel_->gameMode;
  const catalog::GameExperience& game = *mode.GetGame();
  if (icon) ShowCatalogPicture(*icon, game.gameExperienceIcon);
  if (title)
    ShowReadyText(*title, experienceLevel_->usesLocalizationKeys ? Localized(experienceLevel_->levelTitle)
                                                                 : experienceLevel_->levelTitle);
  if (subtitle)
    ShowReadyText(*subtitle, Localized(game.gameExperienceTitle) + " - " + Localized(mode.gameExperienceTitle));
  Set(score, std::to_string(levelResultLog_.score));
  Set(playedTime, LocalizationManager::LocalizeDuration(static_cast<float>(levelResultLog_.playtime), false));
  // At most one of the three outcome marks is shown; a status other than these leaves all of them
  // hidden.
  Show(playedSuccess, levelResultLog_.status == level::LevelFinishStatus::Success);
  Show(playedFailed, levelResultLog_.status == level::LevelFinishStatus::Failed);
  Show(playedCanceled, levelResultLog_.status == level::LevelFinishStatus::Cancelled);
  Show(playedLocationClinic, levelResultLog_.inSession);
  Show(playedLocationHome, !levelResultLog_.inSession);
}

void ActivityLogListItem::HideDivider() {
  if (divider) divider->SetActive(false);
}

// An end at or before the start gives an empty text instead of a zero or negative duration.
std::string ActivityLogListItem::GetDuration(DateTime finishedAt, DateTime startedAt) {
  const double seconds = finishedAt.SecondsSince(startedAt);
  return seconds > 0 ? LocalizationManager::LocalizeDuration(static_cast<float>(seconds), false) : "";
}

std::string ActivityLogListItem::AnalyticsScreenName() const {
  // The names are the other way round, as the reports have always had them.
  return dataType_ == ScreenDataType::Patient ? "userActivityResult" : "patientActivityResult";
}

void ActivityLogListItem::OnListClicked() {
  if (!experienceLevel_) return;
  Log::Info("OnListClicked: {}", experienceLevel_->id);
  // Taken by value into the close callback, which can then run after this row has been bound to
  // another play.
  const std::string name = AnalyticsScreenName();
  try {
    level::ResultScreenController::ShowResults(levelResultLog_.ToResultScreenConfiguration(),
                                               [name] { app::AnalyticsManager::TrackScreenCloseEvent(name); });
  } catch (const std::exception& error) {
    Log::Error("The result cannot be shown: {}", error.what());
    return;
  }
  // Reached only when ShowResults has not thrown, so a result that failed to open is not counted
  // as a screen view.
  app::AnalyticsManager::TrackScreenOpenEvent(name);
}

void ListItemLevelResultLogController::UpdateContent(const level::LevelResultLogViewModel& item, bool showDivider) {
  // Looked up on the first binding and kept for later ones; inactive objects are searched too,
  // since the row may be hidden at that moment.
  if (!item_) item_ = Object().FindInChildren<ActivityLogListItem>(Inactive::Include);
  if (item_) item_->Setup(item.levelResultLog, item.type, showDivider);
}

void ActivityLogScreen::OnCreate() {
  if (backBtn) Keep(backBtn->onClick.Add([this] { OnBackClicked(); }));
  // Has to be wired before OnEnable calls GoToToday, because the notification from that call is
  // what starts the first load.
  if (dateNavigationController)
    Keep(dateNavigationController->OnDateChanged.Add([this](DateTime date) { LoadActivityLog(date); }));
}

void ActivityLogScreen::OnEnable() {
  app::AnalyticsManager::TrackScreenOpenEvent(kScreenName);
  // Shown again, the log starts on today, as the pages with a period do: so does a patient's log opened for another
  // patient. Its date change loads it.
  if (dateNavigationController) dateNavigationController->GoToToday();
}

void ActivityLogScreen::OnDisable() { app::AnalyticsManager::TrackScreenCloseEvent(kScreenName); }

void ActivityLogScreen::OnBackClicked() { CloseScreen(); }

void ActivityLogScreen::CloseScreen() {
  if (const auto stack = AppScreensManager::GetAppScreensManager(true)) stack->CloseActivityLogScreen(true);
}

void ActivityLogScreen::SetPatient(people::PatientPtr patient) {
  patient_ = std::move(patient);
  // A hidden page only stores the patient, and OnEnable loads later; an active one reloads the day
  // it is already showing.
  if (Object().IsActive() && dateNavigationController) LoadActivityLog(dateNavigationController->GetCurrentDate());
}

void ActivityLogScreen::LoadActivityLog(DateTime dateTime) {
  if (dataType == ScreenDataType::Patient && !patient_) return;
  Load(dateTime);
}

Task<> ActivityLogScreen::Load(DateTime dateTime) {
  // Each load takes the next number and compares it after the wait. If load 1 is still waiting
  // when load 2 starts, loads_ is 2, so load 1 finds 1 != 2 and leaves without touching the page.
  const int load = ++loads_;
  Show(listContainer, false);
  Show(errorContainer, false);
  Show(loadingContainer, true);
  // Covers the whole day whatever the time in dateTime: 15:30 gives midnight of that day up to
  // midnight of the next.
  const DateTime from = dateTime.StartOfDay(), to = from.AddDays(1);
  // Held by the coroutine itself, so SetPatient can replace patient_ during the wait without
  // changing the pointer handed to the manager.
  const people::PatientPtr patient = patient_;
  const bool forPatient = dataType != ScreenDataType::User;
  try {
    const auto manager = level::LevelResultLogManager::Instance();
    // Thrown inside the try, so a missing manager ends in the error view like a failed request.
    if (!manager) throw std::runtime_error("No results are kept");
    std::vector<level::LevelResultLog> results =
        forPatient ? co_await manager->GetLevelResultLogsForPatient(patient.get(), from, to)
                   : co_await manager->GetLevelResultLogsForUser(from, to);
    // Another day or patient was asked for meanwhile, and its answer is the one to show.
    if (load != loads_) co_return;
    Show(listContainer, true);
    Show(errorContainer, false);
    Show(loadingContainer, false);
    // Must follow the calls above, as it hides the list container again when the day has no plays.
    PopulateResultLogs(results);
  } catch (const std::exception& error) {
    // An overtaken load fails silently; otherwise its error would cover the newer load's spinner
    // or list.
    if (load != loads_) co_return;
    Log::Error("{}", error.what());
    Log::Error("Failed to load");
    Show(listContainer, false);
    Show(errorContainer, true);
    Show(loadingContainer, false);
  }
}

void ActivityLogScreen::PopulateResultLogs(const std::vector<level::LevelResultLog>& resultLogs) {
  std::vector<level::LevelResultLogViewModel> models;
  for (const level::LevelResultLog& result : resultLogs) models.push_back({result, dataType});
  Show(noDataPlaceHolder, models.empty() || !listController);
  // An empty list would be an empty frame under the notice.
  Show(listContainer, !models.empty());
  // The list is updated with an empty set as well, not only when there are rows to show.
  if (listController) listController->UpdateList(std::move(models));
}

}  // namespace orvessa::screens
