#pragma once

#include <functional>
#include <string>
#include <vector>

#include "catalog/data/game_experience_param_configuration.h"
#include "platform/core/runtime_only.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/toggle.h"
#include "platform/ui/graphics/text.h"

/// The rows of a settings screen. Values are texts: switches "1" and "0", numbers with a point.
namespace orvessa::level {

class SliderValueController;

/// A titled row that shows one value, and can follow a key of the parameter store.
class SettingControl : public Component {
 public:
  Ref<Text> titleTMP;
  Ref<Button> infoButton;  ///< Optional.
  Ref<SceneObject> infoContainer;
  std::function<void()> InfoAction;

  virtual void SetValue(const std::string& value) = 0;
  virtual std::string GetValue() const = 0;
  /// From now on the control takes what is written under the key, without raising its own event.
  void BindViewForChanges(std::string key);

 protected:
  void OnCreate() override;
  /// True while the control takes a value from the store.
  bool IsCallbackBlocked() const { return blockCallback_; }

 private:
  std::string changesKey_;
  bool blockCallback_ = false;
};

/// A choice among named values.
class MultiToggleController : public SettingControl {
 public:
  using ToggleItem = catalog::ParamValue;

  Notification<const std::string&> OnToggleValueChangedEvent;
  Ref<ToggleGroup> togglesContainer;  ///< Its first child is the pattern of a row.

  const std::vector<ToggleItem>& Toggles() const { return toggles_; }
  /// Makes one row an item, named after its value. With `keepSides`, the rows do not mirror in Hebrew and Arabic.
  void UpdateToggles(std::vector<ToggleItem> values, bool keepSides = false);
  /// A value without a row leaves none chosen.
  void SetValue(const std::string& value) override;
  std::string GetValue() const override { return value_; }
  bool Interactable() const { return isInteractable_; }
  void SetInteractable(bool interactable);

 private:
  std::vector<ToggleItem> toggles_;
  RuntimeOnly<std::vector<Subscription>> rowListeners_;
  std::string value_;
  bool isInteractable_ = true;
};

class SliderSettingsController : public SettingControl {
 public:
  Notification<const std::string&> OnSliderValueChangedEvent;
  Ref<SliderValueController> slider;

  /// Exactly two values are the slider's ends; any other count changes nothing.
  void UpdateValues(const std::vector<catalog::ParamValue>& values);
  /// Ignores a text that is no number.
  void SetValue(const std::string& value) override;
  std::string GetValue() const override;

 private:
  void OnCreate() override;
};

class OnOffToggleSettingsController : public SettingControl {
 public:
  Notification<const std::string&> OnToggleValueChangedEvent;
  Ref<Toggle> onOffToggle;
  bool isOn = true;  ///< As last set by `SetValue`.

  void SetValue(const std::string& value) override;
  std::string GetValue() const override;

 private:
  void OnCreate() override;
};

/// The heading of a group of settings.
class SettingsCategoryUIController : public Component {
 public:
  Ref<Text> title;
  Ref<SceneObject> infoContainer;
  Ref<Button> infoBtn;  ///< Optional.
  std::function<void()> InfoAction;

 private:
  void OnCreate() override;
};

class SeparatorController : public Component {
 public:
  Ref<Text> text;
};

/// Colours the toggle beside it by its state.
class ParameterToggleUI : public Component {
 public:
  Ref<Graphic> image;  ///< Optional; visible while the toggle is on.
  Ref<Text> text;
  Color selectedColor = Color::Black(), unselectedColor = Color::White();

 private:
  void OnCreate() override;
  void ShowState(bool on);
};

}  // namespace orvessa::level
