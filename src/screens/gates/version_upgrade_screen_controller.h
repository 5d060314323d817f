#pragma once

#include <string>

#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

/// Lies over the upgrade screen and explains how to let the store update the app by itself.
class AutoUpdateScreenController final : public Component {
 public:
  Ref<Button> button, closeBtn;
  Ref<Text> info;
  Ref<SceneObject> androidImgInstruction;

  void CloseScreen() { Object().SetActive(false); }
  void OpenStore();

 private:
  void OnFirstFrame() override;
};

/// Bars a build that is too old. It stays until the app is quit, whatever later documents say.
class VersionUpgradeScreenController final : public Component {
 public:
  Ref<Button> upgradeBtn, quitBtn, autoUpdateBtn, bypassBtn;
  Ref<Text> upgradeTMP;
  Ref<AutoUpdateScreenController> autoUpdateScreenOverlay;

  /// Does nothing while the document gives no link.
  void OpenStore() const;
  void OnUpgradeLinkPressed();
  void Quit();
  void OpenAutoUpdateInstruction() { autoUpdateScreenOverlay->Object().SetActive(true); }
  /// Does nothing for anyone but a developer.
  void Bypass();

 private:
  void OnCreate() override;

  std::string upgradeLink_;
};

}  // namespace orvessa::screens
