#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/singleton.h"
#include "level/results/widget_configurations.h"
#include "platform/animation/tween/tween.h"
#include "platform/scene/templates.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::level {

class ResultScreenConfiguration;

/// The screen of one play's figures: its statistics or settings, and a card for each measurement. There is one for the
/// life of the process.
class ResultScreenController : public app::SingletonAppManager<ResultScreenController> {
 public:
  Ref<SceneObject> canvas;
  Ref<RectTransform> panelContainer;
  Ref<Image> bgImg;
  Ref<Text> levelTitle, gameTitle;
  Ref<Button> closeButton;

  Ref<SceneObject> gameStatsParent, settingsLabel;
  Ref<Button> settingsToggleButton;
  Ref<Image> settingsToggle;  ///< Shows where its button leads.
  Sprite goToSettingsImage, goToGameStatsImage;
  Template gameStatsEntry;

  Ref<SceneObject> widgetsParent;
  Ref<SceneObject> infoPanel;  ///< A button on it closes it.
  Ref<Text> infoTextField;
  Template notEnoughDataWidgetPrefab, singleNumberWidgetPrefab, manyNumberWidgetPrefab, manyPiesWidgetPrefab,
      symmetryWidgetPrefab, warningWidgetPrefab;
  Template notEnoughDataWidgetPrefab_rtl, singleNumberWidgetPrefab_rtl, manyNumberWidgetPrefab_rtl,
      manyPiesWidgetPrefab_rtl, symmetryWidgetPrefab_rtl;

  /// Empty before the screen exists.
  static Ref<ResultScreenController> GetInstance() { return Instance(); }
  /// Hides the level's own interface and slides the screen in. Only the close button calls `onClose`.
  static void ShowResults(const ResultScreenConfiguration& configuration, std::function<void()> onClose = {});
  /// Hides the screen, if there is one, without calling `onClose`.
  static void Exit();
  static bool IsShowing();

  void Hide();
  void ToggleVisibility();
  void OnExitTriggered();
  void OnSettingsToggleClicked();
  void OnInfoExit();

 private:
  void DoOnAwake() override;

  void Configure(const ResultScreenConfiguration& configuration);
  void Reset();
  void Show();
  void DrawHeader();
  void DrawGameStatistics();
  void DrawWarning();
  void InstantiateWidget(const WidgetConfiguration& widget);
  template <class Card, class Configuration>
  void AddCard(const Configuration& configuration, const Template& leftToRight, const Template& rightToLeft);
  void ShowInfoPopup(SceneObject& card, const std::string& infoKey);

  std::shared_ptr<const ResultScreenConfiguration> configuration_;
  std::vector<Ref<SceneObject>> widgets_;
  std::function<void()> onClose_;
  Tween opening_;
  bool isShowing_ = false;
  bool isShowingGameSettings_ = false;  ///< Kept from one showing to the next.
};

}  // namespace orvessa::level
