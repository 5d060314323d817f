#pragma once

#include <string>
#include <vector>

#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

/// The button of one tab; its label and its icon are optional.
class TabBarButton : public Button {
 public:
  Ref<Text> tabLabelTMP;
  Ref<Image> tabIcon;
  Color appAccentColor{0.06f, 0.17f, 0.32f};
  Notification<bool> onTabEnabled;

  void ToggleTab(bool isSelected);

 private:
  void OnEnable() override;
  void OnDisable() override { onTabEnabled.Notify(false); }
};

/// What one tab shows.
class TabBarPanel : public Component {
 public:
  std::string analyticsName;  ///< Its screen name; empty for no screen events.
  Notification<> onActivated;

  void TogglePanel(bool isSelected);
  bool IsSelected() const { return Object().IsActiveSelf(); }

 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// Shows one panel at a time, at first that of the first tab whose button shows. A tab whose button is hidden gives
/// way, and a button that comes back opens its tab when no other is open.
class TabBarController : public Component {
 public:
  struct Tab {
    Ref<TabBarButton> button;
    Ref<TabBarPanel> panel;
  };

  std::vector<Tab> tabs;

  void ActivateTab(Ref<TabBarButton> button);
  /// Opens the first tab whose button is shown; false when none is.
  bool OpenFirst();

 private:
  void OnCreate() override;
  void OnTabShown(bool shown);
};

}  // namespace orvessa::screens
