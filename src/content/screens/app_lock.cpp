/*
 * Builds the two overlays of the app lock: a cover with a panel for trying again or signing out,
 * and a biometric prompt that lies above it. Each gets its own canvas under the scene's root and
 * starts hidden. The cover is wired into the container that the caller passes, while the prompt
 * carries its own component.
 */
#include "content/screens/shell_screens.h"
#include "content/screens/sky_page.h"
#include "screens/lock/app_screen_container.h"
#include "screens/lock/stand_in_biometric_prompt.h"

namespace orvessa::content {
namespace {

// The prompt's canvas takes this plus one, 1001 over 1000, so that it is drawn above the cover.
constexpr int kCoverOrder = 1000;

void BuildCover(SceneObject& root, screens::AppScreenContainer& container) {
  MakeCanvas(root, kCoverOrder);
  const PosterPage page = MakePosterPage(
      AddUiChild(root, "Cover"),
      {.title = "app_lock_title", .icon = "lock", .planet = Theme::kStar, .pose = {.leftArm = 25, .rightArm = 25}});
  SceneObject& unavailable = AddCard(page.footer, {.name = "Unavailable", .gap = 20});
  AddLabel(unavailable, "app_lock_unavailable", Theme::kBody.Centered());
  container.retryBtn = AddButton(unavailable, "shell_try_again");
  container.signOutBtn = AddButton(unavailable, "app_lock_sign_out", {.kind = ButtonKind::Quiet});
  container.unavailablePanel = unavailable;
  container.auth = root;
  // The whole cover goes off. The container existed before this object and does not sit on it, so
  // it can still switch the cover on through `auth`.
  root.SetActive(false);
}

void BuildPrompt(SceneObject& root) {
  MakeCanvas(root, kCoverOrder + 1);
  auto& prompt = root.Add<screens::StandInBiometricPrompt>();
  prompt.panel = AddUiChild(root, "Prompt");
  const SheetFrame sheet = MakeSheetFrame(*prompt.panel);
  prompt.title = sheet.title;
  prompt.cancelBtn = sheet.close;
  SceneObject& column = AddColumn(sheet.list.content, {.align = Alignment::Center});
  prompt.description = AddLabel(column, "", Theme::kBody.Centered());
  // AddIconTile gives the icon, so the step to its parent is what finds the tile's own image. That
  // larger area becomes the button, and it must be a raycast target to receive touches.
  Image& sensor = *AddIconTile(column, "fingerprint", Theme::kPrimary, 240).Object().Parent()->Find<Image>();
  sensor.Object().name = "Sensor";
  sensor.raycastTarget = true;
  prompt.sensorBtn = MakeButton(sensor);
  AddLabel(column, "biometric_auth_stand_in", Theme::kCaption.Centered());
  // Only the panel is hidden; the root with the prompt's component stays active.
  prompt.panel->SetActive(false);
}

}  // namespace

void AddAppLock(SceneObject& sceneRoot, screens::AppScreenContainer& container) {
  BuildCover(sceneRoot.AddChild("LockCover"), container);
  BuildPrompt(sceneRoot.AddChild("BiometricPrompt"));
}

}  // namespace orvessa::content
