#pragma once

#include <functional>
#include <string>

#include "platform/ui/graphics/text.h"

namespace orvessa::level {

/// Reads and writes the slider, toggle or multi-toggle beside it as a number.
class ConfigurationParameterUIController : public Component {
 public:
  void SetValue(float value);
  /// 0 without a control, or when its value is no number.
  float GetValue() const;
  /// For as long as this component lives.
  void ListenToChanges(std::function<void(const std::string&)> callback);
};

/// Base of a titled number that a control edits.
class ConfigurationParameter : public Component {
 public:
  Ref<ConfigurationParameterUIController> controller;
  Ref<Text> titleTMP;
  std::string titleKey;

 private:
  void OnCreate() override;

  virtual void SetInitialValue() {}
  virtual void OnValueChanged(float value) {}
};

}  // namespace orvessa::level
