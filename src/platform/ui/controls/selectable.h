#pragma once

#include "platform/ui/events/handlers.h"
#include "platform/ui/graphics/graphic.h"

namespace orvessa {

/// The base of all controls. A control with a value raises its change event for the user's changes and for sets by
/// code alike, and only when the value really changes; each has a silent set too.
class Selectable : public Component, public IPointerHandler {
 public:
  Ref<Graphic> targetGraphic;  ///< Takes the tints below.
  Color normalTint;
  Color hoveredTint{0.96f, 0.96f, 0.98f};
  Color pressedTint{0.85f, 0.85f, 0.9f};
  Color disabledTint;
  float disabledAlpha = 1;  ///< Of the whole control with its children, while it is not interactable.

  /// The control's own flag.
  bool IsInteractable() const { return interactable_; }
  void SetInteractable(bool interactable);
  /// Interactable, running, and not locked by a canvas group.
  bool AcceptsInput() const;
  bool IsPressed() const { return pressed_; }

  void OnPointerEnter(const UiPointerEvent& event) override;
  void OnPointerExit(const UiPointerEvent& event) override;
  void OnPointerDown(const UiPointerEvent& event) override;
  void OnPointerUp(const UiPointerEvent& event) override;

 protected:
  void OnEnable() override;

 private:
  void ShowState();

  bool interactable_ = true, hovered_ = false, pressed_ = false;
};

}  // namespace orvessa
