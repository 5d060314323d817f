#include "screens/widgets/tab_bar.h"

#include "app/analytics/analytics_manager.h"
#include "platform/ui/ui_tweens.h"

namespace orvessa::screens {
namespace {

constexpr float kFadeSeconds = 0.4f;
constexpr Color kUnselected{0.5f, 0.5f, 0.5f};

void FadeTo(Ref<Graphic> graphic, Color color) {
  if (!graphic) return;
  KillTweens(graphic);
  TweenColor(*graphic, color, kFadeSeconds);
}

}  // namespace

void TabBarButton::ToggleTab(bool isSelected) {
  const Color color = isSelected ? appAccentColor : kUnselected;
  FadeTo(tabLabelTMP, color);
  FadeTo(tabIcon, color);
}

void TabBarButton::OnEnable() {
  Button::OnEnable();
  onTabEnabled.Notify(true);
}

void TabBarPanel::TogglePanel(bool isSelected) {
  Object().SetActive(isSelected);
  if (isSelected) onActivated.Notify();
}

void TabBarPanel::OnEnable() {
  if (!analyticsName.empty()) app::AnalyticsManager::TrackScreenOpenEvent(analyticsName);
}

void TabBarPanel::OnDisable() {
  if (!analyticsName.empty()) app::AnalyticsManager::TrackScreenCloseEvent(analyticsName);
}

void TabBarController::OnCreate() {
  if (tabs.empty()) return;
  ActivateTab(tabs.front().button);
  for (const Tab& tab : tabs) {
    Keep(tab.button->onClick.Add([this, button = tab.button] { ActivateTab(button); }));
    Keep(tab.button->onTabEnabled.Add([this](bool enabled) { OnTabDisabled(enabled); }));
  }
}

void TabBarController::ActivateTab(Ref<TabBarButton> button) {
  if (!button) return;
  for (const Tab& tab : tabs) {
    tab.panel->TogglePanel(tab.button == button);
    tab.button->ToggleTab(tab.button == button);
  }
}

void TabBarController::OpenFirst() {
  for (const Tab& tab : tabs)
    if (tab.button->Object().IsActiveSelf()) return ActivateTab(tab.button);
}

void TabBarController::OnTabDisabled(bool enabled) {
  if (enabled) return;
  for (const Tab& tab : tabs) {
    // Either may be gone while the screen is being destroyed.
    if (!tab.button || !tab.panel || tab.button->Object().IsActiveSelf() || !tab.panel->IsSelected()) continue;
    tab.panel->TogglePanel(false);
    OpenFirst();
  }
}

}  // namespace orvessa::screens
