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
  // A tab whose button the role hides at first gives way at once.
  if (!OpenFirst()) ActivateTab(tabs.front().button);
  for (const Tab& tab : tabs) {
    Keep(tab.button->onClick.Add([this, button = tab.button] { ActivateTab(button); }));
    Keep(tab.button->onTabEnabled.Add([this](bool enabled) { OnTabShown(enabled); }));
  }
}

void TabBarController::ActivateTab(Ref<TabBarButton> button) {
  if (!button) return;
  for (const Tab& tab : tabs) {
    tab.panel->TogglePanel(tab.button == button);
    tab.button->ToggleTab(tab.button == button);
  }
}

bool TabBarController::OpenFirst() {
  for (const Tab& tab : tabs) {
    if (!tab.button->Object().IsActiveSelf()) continue;
    ActivateTab(tab.button);
    return true;
  }
  return false;
}

void TabBarController::OnTabShown(bool) {
  for (const Tab& tab : tabs) {
    if (!tab.button || !tab.panel) return;  // Either may be gone while the screen is being destroyed.
    if (tab.panel->IsSelected() && tab.button->Object().IsActiveSelf()) return;  // The open tab stays.
  }
  // The open tab's button went, or one came back while no tab that shows was open.
  if (OpenFirst()) return;
  for (const Tab& tab : tabs) tab.panel->TogglePanel(false);
}

}  // namespace orvessa::screens
