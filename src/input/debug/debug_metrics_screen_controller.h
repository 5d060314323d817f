#pragma once

#include <map>
#include <string>
#include <vector>

#include "input/debug/debug_metric.h"
#include "platform/scene/component.h"
#include "platform/scene/templates.h"

namespace orvessa {
class InputField;
class Text;
}  // namespace orvessa

namespace orvessa::input {

/// One row of the overlay.
class DebugMetricEntryController : public Component {
 public:
  Ref<Text> label, value;
};

/// A row with an input field; it has no behaviour.
class DebugMetricControlController : public Component {
 public:
  Ref<Text> label;
  Ref<InputField> field;
};

/// A development overlay that lists live values of components. It appears by itself once it has a provider and the
/// developer's preference or the game's debug setting is on.
class DebugMetricsScreenController : public Component {
 public:
  using DebugMetric = input::DebugMetric;
  using DebugDataProvider = input::DebugDataProvider;

  static constexpr char kTemplateAddress[] = "DebugMetricsScreenCanvas";

  Ref<SceneObject> canvas;  ///< Shown and hidden as a whole, so it lies below this component's object.
  Ref<SceneObject> metricsContainer, controlsContainer;
  Template metricDisplayPrefab;  ///< Its root carries a DebugMetricEntryController.
  std::vector<Ref<SceneObject>> controls;

  /// Made from the template, and kept across scene loads, when the scene has none.
  static DebugMetricsScreenController& GetInstance();
  /// The provider must be a component; it is dropped when it is destroyed. Does nothing for one that is registered.
  static void Register(DebugDataProvider& dataProvider, bool reset);
  /// Drops every other provider too.
  static void Unregister(DebugDataProvider& dataProvider);
  static void Close();

  bool IsShowing() const { return isShowing_; }
  void Show();
  void Hide();
  void ToggleVisibility();
  /// Drops all providers and rows.
  void Reset();

 private:
  void OnCreate() override { Hide(); }
  void OnFrame() override;
  void Refresh();

  std::map<std::string, Ref<DebugMetricEntryController>> metrics_;  ///< By label.
  std::vector<Ref<DebugDataProvider>> dataProviders_;
  bool isShowing_ = false;
};

}  // namespace orvessa::input
