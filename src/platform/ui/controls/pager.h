#pragma once

#include <vector>

#include "platform/ui/events/handlers.h"
#include "platform/ui/rect_transform.h"

namespace orvessa {

/// Shows its object's active children side by side, each as large as itself, and snaps to one of them.
class Pager final : public Component, public IDragHandler, public IWheelHandler {
 public:
  bool mirrorable = true;  ///< Pages advance leftwards while the UI reads right to left.
  bool swipeable = true;   ///< False: drags and the wheel leave the pages alone, and only code turns them.
  Notification<int, int> onPanelCentered;  ///< The new index and the previous one.

  std::vector<Ref<SceneObject>> Panels() const;
  int CenteredPanel() const { return centered_; }
  /// Clamped to the panels there are.
  void GoToPanel(int index, bool animate = true) { Center(index, animate, true); }
  void GoToPanelSilently(int index, bool animate = true) { Center(index, animate, false); }
  void GoToNextPanel() { GoToPanel(centered_ + 1); }
  void GoToPreviousPanel() { GoToPanel(centered_ - 1); }

  bool WantsDrag(const UiPointerEvent& event) override { return swipeable && IsMostlyHorizontal(event); }
  void OnBeginDrag(const UiPointerEvent& event) override { isDragging_ = true; }
  void OnDrag(const UiPointerEvent& event) override;
  void OnEndDrag(const UiPointerEvent& event) override;
  bool OnWheel(Vector2 notches) override;

 private:
  void OnDisable() override { isDragging_ = false; }
  void OnLateFrame() override;

  void Center(int index, bool animate, bool notify);
  /// 1 when later pages lie to the right.
  float Direction() const;

  int centered_ = 0;
  float position_ = 0;  ///< In pages.
  float speed_ = 0;
  bool isDragging_ = false;
};

}  // namespace orvessa
