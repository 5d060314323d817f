#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/dialogs/dialog_view.h"
#include "app/navigation/level_ports.h"
#include "app/ports.h"
#include "platform/core/calendar_period.h"
#include "screens/popups/popup_item.h"
#include "screens/stack/screen_stack.h"

namespace orvessa {
class Image;
}

namespace orvessa::people {
struct PatientViewModel;
struct TrainingPlan;
struct UserAlert;
}  // namespace orvessa::people

namespace orvessa::catalog {
class GameExperience;
class GameExperienceLevel;
struct GameCategory;
struct GameExperienceMode;
}  // namespace orvessa::catalog

namespace orvessa::screens {

class AppScreenContainer;
class DebugScreenController;
class SettingsScreenController;
class LoginScreenController;
class SignUpScreenController;
class UserVerificationScreenController;
class ActivityLogScreen;
class DateNavigationController;

/// Owns every 2D screen of the main scene, hosts its dialogs and toasts, and steps aside while a level runs.
class AppScreensManager final : public ScreenStack,
                                public app::GateScreens,
                                public app::ScreenDialogHost,
                                public app::NavigationManagerCallbackHandler {
 public:
  Template maintenanceModeScreenController, versionUpgradeScreenController;
  Template welcomeTermsScreenController, welcomePrivacyScreenController, appIntroScreenController;
  Template gamifiedAppIntro;  ///< Made at the root of the scene, over every screen and outside the stack.
  Template loginScreenController, signUpScreenController, userVerificationScreenController;
  Template loadingScreenController, dialogController, generalPickerPopup, toastPrefab;

  Template homeScreen, seeAllScreenController, gameExperienceLevelsController;
  Template gameExperienceIntroScreen, gameExperienceModeScreen, gameExperienceSettingsScreen;
  Template imageViewer, videoViewer;
  Template settingsScreen, debugScreen;
  Template therapyPlanScreen, therapyPlanDetailsScreen;
  Template activityInfoPopup, alertPopup, activityLogScreenController;

  /// Empty outside the main scene; also during a level or under the lock, unless `includeInactive`.
  static Ref<AppScreensManager> GetAppScreensManager(bool includeInactive = false);
  /// The app's full restart.
  static void OpenLoaderScene();
  /// From English to Hebrew, or from anything else to English; then loads the scene again.
  static void SwitchLanguage();

  // The way in (first_screens.cpp).

  /// Opens the first gate that is still closed (maintenance, upgrade, terms, privacy, intro), or else the main screen.
  /// The first of the gates, texts and intro that the user has not passed yet, else the main screen; above it the
  /// login, once a start, while the backend has ended the session of an account that may log in again.
  void LoadFirstScreen();
  bool MainScreenWasOpened() const { return mainScreenWasOpened_; }
  void OpenMaintenanceMode(bool animate);
  void CloseMaintenanceScreen(bool animate);
  void OpenVersionUpgradeScreen(bool animate);
  void CloseVersionUpgradeScreen(bool animate);
  void OpenWelcomeTermsScreen(Callback onOpeningCompleted, bool animate);
  void CloseWelcomeTermsScreen(bool animate);
  void OpenWelcomePrivacyScreen(Callback onOpeningCompleted, bool animate);
  void CloseWelcomePrivacyScreen(bool animate);
  void OpenAppIntro(Callback onOpeningCompleted, bool animate);
  void CloseAppIntro(bool animate);
  /// Hides the screens until the story is done; does nothing while it shows already.
  void OpenGamifiedAppIntro();
  void OpenMainScreen(Callback onOpenCompleted, bool animate);
  void ShowMaintenanceGate() override { OpenMaintenanceMode(true); }
  void ShowVersionUpgradeGate() override { OpenVersionUpgradeScreen(true); }

  // Accounts (account_screens.cpp).

  /// With `needToReloadScreens`, a successful sign-in restarts the app.
  Ref<LoginScreenController> OpenLoginScreen(bool needToReloadScreens, bool animate);
  void CloseLoginScreen(bool animate);
  Ref<SignUpScreenController> OpenSignUpScreen(Callback onOpenCompleted, bool animate);
  void CloseSignUpScreen(bool animate);
  Ref<UserVerificationScreenController> OpenUserVerificationScreen(bool animate);
  void CloseUserVerificationScreen(bool animate);

  // Settings (settings_screens.cpp).

  Ref<SettingsScreenController> OpenSettings(bool animate);
  void CloseSettings(bool animate);
  /// Only a developer's account gets the screen; asking marks the device as a developer's for analytics in any case.
  void OpenDebug(bool animate);
  void CloseDebug(bool animate);

  // The catalog (catalog_screens.cpp).

  void OpenIntroExperiencePage(catalog::GameExperience& gameExperience, bool animate);
  void CloseExperienceIntroScreen(bool animate);
  void OpenExperienceModeScreen(catalog::GameExperience& gameExperience, bool animate);
  void CloseExperienceModeScreen(bool animate);
  void OpenExperienceSettingsPage(const catalog::GameExperience& gameExperience, bool animate);
  void CloseExperienceSettingsScreen(bool animate);
  void OpenLevelsExperienceScreen(const catalog::GameExperience& gameExperience,
                                  const catalog::GameExperienceMode* gameExperienceMode, bool animate);
  void CloseExperienceLevelsScreen(bool animate);
  void OpenSeeAllScreen(const catalog::GameCategory& category, bool animate);
  void CloseSeeAllScreen(bool animate);
  /// The topmost intro page and the levels screen, at once.
  void CloseAlScreens();
  /// A viewer grows out of the thumbnail and shrinks back by itself, so it never slides.
  void OpenImageViewer(Ref<Image> orgImg);
  void CloseImageViewer(bool animate);
  void OpenVideoViewer(Ref<Image> orgImg, const std::string& clip);
  void CloseVideoViewer(bool animate);

  // A patient's therapy plan (therapy_plan_screens.cpp).

  /// The patient's plans: the active one, a new one, and the earlier ones.
  void OpenTherapyPlan(std::shared_ptr<people::PatientViewModel> patient, bool animate);
  void CloseTherapyPlan(bool animate);
  /// Edits a copy of the plan, or a new plan for null.
  void OpenTherapyPlanDetails(std::shared_ptr<people::PatientViewModel> patient,
                              std::shared_ptr<people::TrainingPlan> trainingPlan, bool animate);
  void CloseTherapyPlanDetails(bool animate);

  // Progress (progress_screens.cpp).

  /// The user's own plays of one day, always slid in; it opens at today.
  Ref<ActivityLogScreen> OpenActivityLogScreen();
  void CloseActivityLogScreen(bool animate);

  /// One level's metrics over a period, opened at this date and period; a patient's, or with null the user's own.
  void OpenActivityInfoPopup(const catalog::GameExperienceLevel& level,
                             std::shared_ptr<people::PatientViewModel> patient, DateTime date,
                             CalendarPeriod dateInterval);
  void CloseActivityInfoPopup(bool animate);
  /// One alert, achievement or insight; a patient's, or with null the user's own. Its levels open their metrics at the
  /// navigator's date and period, or at today's day without one.
  void OpenAlertPopup(const people::UserAlert& alert, std::shared_ptr<people::PatientViewModel> patient,
                      Ref<DateNavigationController> dateNavigationController = {});
  void CloseAlertPopup(bool animate);

  // Dialogs, pickers and toasts.

  /// Always uses `dialogController`; a second dialog takes over the open one.
  Ref<app::DialogView> ShowDialog(const Template& dialog, Callback onOpeningCompleted) override;
  void CloseDialog(bool animate) override;
  /// The title and the items' values are ready texts. The callback gets the chosen item's id.
  void OpenGeneralPickerPopup(const std::string& title, std::vector<PopupItem> selectionOptions,
                              const std::string& selectedValue,
                              std::function<void(const std::string&)> onSelectionCallback);
  /// The same for pairs of id and value.
  void OpenGeneralPickerPopup(const std::string& title,
                              const std::vector<std::pair<std::string, std::string>>& selectionOptions,
                              const std::string& selectedValue,
                              std::function<void(const std::string&)> onSelectionCallback);
  void CloseGeneralPickerPopup(bool animate);
  /// `duration` is in seconds.
  void ShowToast(std::string_view titleKey, std::string_view textKey, float duration);

  // Around a level.

  void OpenLoadingScreen(bool animate, Callback onComplete);
  void CloseLoadingScreen(bool animate, Callback onComplete);
  void OpenLoadingScreen(Callback onLoaded) override { OpenLoadingScreen(true, std::move(onLoaded)); }
  void CloseLoadingScreen() override { CloseLoadingScreen(false, nullptr); }
  void Deactivate() override;
  void Reactivate(const std::vector<app::PlayedLevel>& playedLevels) override;

 private:
  /// Whether a gate holds the app.
  bool OpenNextFirstScreen();
  void TellOfEndedSession();
  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override;

  Ref<AppScreenContainer> appScreenContainer_;
  bool mainScreenWasOpened_ = false;
  bool endedSessionWasTold_ = false;
};

}  // namespace orvessa::screens
