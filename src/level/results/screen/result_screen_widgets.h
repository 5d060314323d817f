#pragma once

#include <functional>
#include <string>

#include "level/results/widget_configurations.h"
#include "platform/scene/templates.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/line_chart.h"
#include "platform/ui/graphics/text.h"

/// The cards and rows of the result screen.
namespace orvessa::level {

/// What every card of a measurement has.
class ResultScreenCard : public Component {
 public:
  using InfoCallback = std::function<void(const std::string& infoKey)>;

  Ref<Text> titleField, subTitleField;
  Ref<Button> infoButton;  ///< Optional; hidden on a card without an explanation.
  float heightUnit = 1;    ///< Canvas units to one unit of the heights that a card gives itself.

  void OnInfoClicked();

 protected:
  void ShowHeading(const std::string& titleKey, const std::string& subTitleKey, std::string infoKey,
                   InfoCallback showInfoCallback);
  void SetHeights(float minimum, float preferred);

 private:
  void OnCreate() override;

  InfoCallback showInfoCallback_;
  std::string infoKey_;
};

template <class T>
class ResultScreenWidget : public ResultScreenCard {
 public:
  void Configure(const T& configuration, InfoCallback showInfoCallback) {
    ShowHeading(configuration.titleKey, configuration.subTitleKey, configuration.infoKey, std::move(showInfoCallback));
    DoConfigure(configuration);
  }

 private:
  virtual void DoConfigure(const T& configuration) = 0;
};

class NotEnoughDataWidget : public ResultScreenWidget<NotEnoughDataWidgetConfiguration> {
  void DoConfigure(const NotEnoughDataWidgetConfiguration&) override {}
};

class NumberWidget : public ResultScreenWidget<NumberWidgetConfiguration> {
 public:
  Ref<Text> valueField, avgField, maxField;
  Ref<SceneObject> bar, avgContainer, maxContainer;
  Ref<Image> barFillImage;

 private:
  void DoConfigure(const NumberWidgetConfiguration& configuration) override;
  void ShowNumbers(const std::string& value, const std::string& maximum);
};

/// One part of a many-number card.
class BarAndValueController : public Component {
 public:
  Ref<SceneObject> bar;
  Ref<Image> barFill, slicedBarFill;  ///< A pie or a bar; either may be absent.
  Ref<Text> label, value;

  void SetFillAmount(float fill);
};

class ManyNumberWidget : public ResultScreenWidget<ManyNumberWidgetConfiguration> {
 public:
  Ref<Text> valueField;
  Ref<SceneObject> valueContainer;
  Template barPrefab;

 private:
  void DoConfigure(const ManyNumberWidgetConfiguration& configuration) override;
};

class SymmetryWidget : public ResultScreenWidget<SymmetryWidgetConfiguration> {
 public:
  static constexpr char CATEGORY_LEFT[] = "left";
  static constexpr char CATEGORY_RIGHT[] = "right";

  Ref<SceneObject> barL, barR;
  Ref<Image> barLFillImage, barRFillImage;
  Ref<Text> avgLField, maxLField, avgRField, maxRField;
  Ref<LineChart> chart;
  Ref<Text> axisLabelX, axisLabelY;

 private:
  void DoConfigure(const SymmetryWidgetConfiguration& configuration) override;
  void Plot(const SymmetryWidgetConfiguration& configuration);
};

class WarningWidget : public Component {
 public:
  Ref<Text> titleField, textField;
};

/// One row of the statistics or settings.
class ResultScreenGameStatEntry : public Component {
 public:
  Ref<Text> label, value;
};

}  // namespace orvessa::level
