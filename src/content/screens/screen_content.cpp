/*
 * Builds the app's canvas under the scene root: the lock cover's container, the screen stack with
 * its templates, and the progression panel. The stack is given functions rather than finished
 * screens, so filling its slots lays out no page. Each call makes a new canvas and stack, while
 * the tour is built only if none exists yet, so a second call doesn't add a second one.
 */
#include "content/screens/screen_content.h"

#include "content/kit/frames.h"
#include "content/kit/illustrations.h"
#include "content/screens/catalog/catalog_templates.h"
#include "content/screens/catalog_screens.h"
#include "content/screens/progress/progress_templates.h"
#include "content/screens/shell_screens.h"
#include "content/screens/therapist/therapist_templates.h"
#include "content/screens/therapist/tour_steps.h"
#include "screens/lock/app_screen_container.h"
#include "screens/stack/app_screens_manager.h"

namespace orvessa::content {

void AddAppScreens(SceneObject& sceneRoot) {
  SceneObject& canvas = MakeCanvas(sceneRoot.AddChild("AppScreens")).Object();
  AddAppLock(sceneRoot, canvas.Add<screens::AppScreenContainer>());

  SceneObject& stackObject = AddUiChild(canvas, "Stack");
  RectOf(stackObject).Fill();
  stackObject.Add<Image>().color = kNight;  // Shows behind a first screen while it slides in.
  auto& stack = stackObject.Add<screens::AppScreensManager>();
  // The builders are assigned by name and not called. A slot such as `settingsScreen` takes a
  // function that fills the root object it is handed.
  stack.maintenanceModeScreenController = BuildMaintenanceScreen;
  stack.versionUpgradeScreenController = BuildUpgradeScreen;
  stack.welcomeTermsScreenController = BuildTermsScreen;
  stack.welcomePrivacyScreenController = BuildPrivacyScreen;
  stack.appIntroScreenController = BuildAppIntro;
  stack.gamifiedAppIntro = BuildGamifiedAppIntro;
  stack.loginScreenController = BuildLoginScreen;
  stack.signUpScreenController = BuildSignUpScreen;
  stack.userVerificationScreenController = BuildVerificationScreen;
  stack.settingsScreen = BuildSettingsScreen;
  stack.debugScreen = BuildDebugScreen;
  stack.loadingScreenController = BuildLoadingScreen;
  stack.dialogController = BuildDialog;
  stack.generalPickerPopup = BuildPicker;
  stack.toastPrefab = BuildToast;
  SetCatalogTemplates(stack);
  SetTherapistTemplates(stack);
  SetProgressTemplates(stack);
  // Unlike the screens above, this panel is built at once, beside the stack and not inside it.
  BuildProgressionPanel(AddUiChild(canvas, "ProgressionPanel"));
  // The tour lives as long as the process, above every scene's screens.
  if (!screens::OnBoardingManager::HasInstance()) BuildTour(sceneRoot.AddChild("Tour"));
}

}  // namespace orvessa::content
