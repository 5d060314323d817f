#pragma once

#include "app/navigation/level_ports.h"
#include "platform/scene/templates.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "screens/home/gamified_user_home_controller.h"

namespace orvessa::screens {

class AppScreenContainer;

/// Owns the 3D home beside the 2D screens, and stands for it toward the navigation manager while one of its levels
/// runs.
class GamifiedUserHomeContainer final : public Component, public app::NavigationManagerCallbackHandler {
 public:
  Template controllerTemplate;  ///< Builds a GamifiedUserHomeController.

  /// Null when the app must be reloaded first.
  const Ref<GamifiedUserHomeController>& UserMissionsScreen() const { return userMissionsScreen_; }
  /// `lastResultID` is the result of the level just played, if any.
  void Show(std::optional<std::string> lastResultID);
  /// Back to the 2D screens.
  void ExitToFrame();
  void HideFrame();

  void OpenLoadingScreen(std::function<void()> onLoaded) override;
  void CloseLoadingScreen() override {}
  void Deactivate() override;
  void Reactivate(const std::vector<app::PlayedLevel>& playedLevels) override;

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  Routine WaitForDive(std::function<void()> onLoaded);
  void ShowFrame(bool shown);

  Ref<GamifiedUserHomeController> userMissionsScreen_;
  Ref<AppScreenContainer> appScreenContainer_;
  RoutineHandle loading_;
};

/// The 2D home's way into the 3D home, which shows whether a mission waits there. Only a role whose access has the
/// gamified home sees it.
class StartGameViewButton final : public Component {
 public:
  Ref<Button> button;
  Ref<Image> image;
  Sprite activeImage, inactiveImage;

  void OnMissionUpdated(const std::vector<people::UserMissionPtr>& missions);
  void ShowUserMissionsScreen();

 private:
  void OnCreate() override;
  Subscription missions_;
};

}  // namespace orvessa::screens
