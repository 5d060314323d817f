#pragma once

#include <vector>

#include "platform/ui/controls/selectable.h"

namespace orvessa {

class ToggleGroup;

/// A switch, a check box or, within a group, a radio button.
class Toggle : public Selectable {
 public:
  Ref<SceneObject> onMark;   ///< Active while the toggle is on.
  Ref<SceneObject> offMark;  ///< Active while it is off.
  Ref<ToggleGroup> group;    ///< Must be on an ancestor.
  Notification<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  /// Turning it on first turns the others of its group off.
  void SetOn(bool on) { Set(on, true); }
  void SetOnSilently(bool on) { Set(on, false); }

  void OnPointerClick(const UiPointerEvent& event) override;

 protected:
  void OnEnable() override;

 private:
  void Set(bool on, bool notify);
  void ShowMarks();

  bool isOn_ = false;
};

/// Lets at most one be on of the toggles below it that name it as their group.
class ToggleGroup final : public Component {
 public:
  bool allowSwitchOff = false;  ///< Whether a tap on the chosen toggle turns it off.

  /// In hierarchy order, inactive ones included.
  std::vector<Ref<Toggle>> Toggles() const;
  /// The shown toggle that is on, if any.
  Ref<Toggle> ActiveToggle() const;
  void SetAllOff();
};

}  // namespace orvessa
