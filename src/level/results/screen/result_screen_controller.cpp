/*
 * Fills one long-lived screen with the figures of a play and shows it. ShowResults clears the
 * previous content, builds the header, statistics and cards from the new configuration, and only
 * then slides the panel in. All cards share one info panel, which moves under the card whose
 * explanation is wanted and has to move out again before the cards are destroyed. Hiding leaves
 * the content in place; the close button or the next configuration clears it.
 */
#include "level/results/screen/result_screen_controller.h"

#include "app/navigation/navigation_manager.h"
#include "catalog/data/game_experience.h"
#include "catalog/data/game_experience_level.h"
#include "catalog/localization/localization_manager.h"
#include "level/results/level_interface.h"
#include "level/results/result_screen_configuration.h"
#include "level/results/screen/result_screen_widgets.h"
#include "level/ui/multi_user_option.h"
#include "level/ui/settings/parameters_panel.h"
#include "platform/animation/tween/tweens.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_tweens.h"

namespace orvessa::level {
namespace {

using Localization = catalog::LocalizationManager;
using Statistic = ResultScreenConfiguration::GameStatistic;

}  // namespace

// The screen has to exist already, as the instance is used unchecked here, unlike in Exit. An
// onClose left from a showing that Exit ended is replaced without being called.
void ResultScreenController::ShowResults(const ResultScreenConfiguration& configuration,
                                         std::function<void()> onClose) {
  ResultScreenController& screen = *GetInstance();
  screen.Configure(configuration);
  screen.onClose_ = std::move(onClose);
  HideLevelInterface();
  screen.Show();
}

void ResultScreenController::Exit() {
  if (const auto screen = GetInstance()) screen->Hide();
}

bool ResultScreenController::IsShowing() { return GetInstance() && GetInstance()->isShowing_; }

void ResultScreenController::DoOnAwake() {
  Keep(closeButton->onClick.Add([this] { OnExitTriggered(); }));
  Keep(settingsToggleButton->onClick.Add([this] { OnSettingsToggleClicked(); }));
  Keep(infoPanel->Get<Button>().onClick.Add([this] { OnInfoExit(); }));
  Hide();
}

void ResultScreenController::Show() {
  isShowing_ = true;
  // The canvas is switched on and laid out before the panel's height is read, because that height
  // is the distance of the slide.
  canvas->SetActive(true);
  Ui::RebuildLayout(*canvas);
  // The list is reused between showings and may still be scrolled from the last one.
  if (const auto list = widgetsParent->FindInParents<ScrollView>()) list->SetNormalizedPosition({0, 1});
  panelContainer->Object().SetLocalPosition({0, -panelContainer->Height(), 0});
  bgImg->SetAlpha(0);
  // An opening still running from an earlier showing would move the same panel and background as
  // the new one.
  opening_.Kill();
  opening_ = Sequence(*this)
                 .Append(TweenLocalY(panelContainer->Object(), 0, 0.6f).WithEase(Ease::InOutBack))
                 .Append(TweenAlpha(*bgImg, 0.96f, 0.4f));
}

void ResultScreenController::Hide() {
  isShowing_ = false;
  canvas->SetActive(false);
  infoPanel->SetActive(false);
  // The search includes inactive objects, since a panel that was hidden may be inactive and would
  // otherwise not be found.
  if (const auto tuning = Scene::Find<ParametersPanel>(Inactive::Include)) tuning->Show();
}

// Flips only the canvas: no slide, no change to the parameters panel, and the cards and onClose
// stay as they are.
void ResultScreenController::ToggleVisibility() {
  isShowing_ = !isShowing_;
  canvas->SetActive(isShowing_);
}

void ResultScreenController::OnExitTriggered() {
  Reset();
  Hide();
  // The callback is taken out of the field before the call, so it runs at most once, and it may
  // itself call ShowResults with a new onClose without losing that one.
  if (const auto onClose = std::exchange(onClose_, nullptr)) onClose();
}

void ResultScreenController::OnSettingsToggleClicked() {
  isShowingGameSettings_ = !isShowingGameSettings_;
  DrawGameStatistics();
}

void ResultScreenController::OnInfoExit() {
  infoPanel->SetActive(false);
  // Back under the list's parent, so that destroying a card doesn't destroy the shared panel with
  // it.
  infoPanel->SetParent(widgetsParent.Get(), KeepPose::Local);
}

// Keeping the local pose puts the popup at the same place relative to whichever card asked for it.
void ResultScreenController::ShowInfoPopup(SceneObject& card, const std::string& infoKey) {
  infoPanel->SetParent(&card, KeepPose::Local);
  Localization::LocalizeTMP(infoTextField, infoKey);
  infoPanel->SetActive(true);
}

void ResultScreenController::Reset() {
  // Has to come before the loop, as the info panel may still hang under one of the cards.
  OnInfoExit();
  for (const Ref<SceneObject>& card : std::exchange(widgets_, {})) {
    if (card) card->DestroyNow();
  }
  gameStatsParent->DestroyChildren();
}

void ResultScreenController::Configure(const ResultScreenConfiguration& configuration) {
  Reset();
  // A copy is kept because the settings button redraws the statistics from it, possibly long after
  // the caller's object is gone.
  configuration_ = std::make_shared<ResultScreenConfiguration>(configuration);
  DrawHeader();
  DrawGameStatistics();
  // Drawn before the measurements, so the warning is the first card added to the list.
  if (IsMultiUserOptionOn()) DrawWarning();
  for (const WidgetConfiguration& widget : configuration_->WidgetConfigurations()) InstantiateWidget(widget);
}

// The configuration's own level wins over the current one. Without a level both texts become
// empty; without a game mode only the game's name does.
void ResultScreenController::DrawHeader() {
  const auto* level = configuration_->Level ? configuration_->Level : app::NavigationManager::CurrentLevel();
  std::string levelName, gameName;
  if (level) {
    levelName =
        level->usesLocalizationKeys ? Localization::GetLocalizedStringForKey(level->levelTitle) : level->levelTitle;
  }
  if (level && level->gameMode) {
    gameName = Localization::GetLocalizedStringForKey(level->Game()->gameExperienceTitle) + " - " +
               Localization::GetLocalizedStringForKey(level->gameMode->gameExperienceTitle);
  }
  Localization::LocalizeTMPWithValue(levelTitle, levelName);
  Localization::LocalizeTMPWithValue(gameTitle, gameName);
}

void ResultScreenController::DrawGameStatistics() {
  const std::vector<Statistic>& statistics = configuration_->GameStatistics();
  const bool hasSettings = std::ranges::any_of(statistics, &Statistic::isSetting);
  // The toggle button is hidden when there are no settings, so a settings view kept from the last
  // showing would be empty with no way out.
  if (!hasSettings) isShowingGameSettings_ = false;
  settingsToggleButton->Object().SetActive(hasSettings);
  settingsToggle->sprite = isShowingGameSettings_ ? goToGameStatsImage : goToSettingsImage;
  settingsLabel->SetActive(isShowingGameSettings_);

  gameStatsParent->DestroyChildren();
  for (const Statistic& statistic : statistics) {
    // Only one kind is drawn at a time: of three statistics and two settings, the player sees
    // either three rows or two.
    if (statistic.isSetting != isShowingGameSettings_) continue;
    const auto& row = Instantiate(gameStatsEntry, gameStatsParent.Get()).Get<ResultScreenGameStatEntry>();
    Localization::LocalizeTMP(row.label, statistic.labelKey);
    // Such a value is itself a localization key; other values are already finished text.
    if (statistic.valueType == Statistic::ValueType::LocalizedString) {
      Localization::LocalizeTMP(row.value, statistic.value);
    } else {
      row.value->SetText(statistic.value);
    }
  }
}

void ResultScreenController::DrawWarning() {
  const auto& warning = configuration_->GameWarning();
  if (!warning) return;
  const auto& card = Instantiate(warningWidgetPrefab, widgetsParent.Get()).Get<WarningWidget>();
  widgets_.push_back(card.Object());
  Localization::LocalizeTMP(card.titleField, warning->titleKey);
  Localization::LocalizeTMP(card.textField, warning->textKey);
}

// The chosen prefab must carry the Card component. The callback refers to its card by reference,
// which works because the card's own component stores it.
template <class Card, class Configuration>
void ResultScreenController::AddCard(const Configuration& configuration, const Template& leftToRight,
                                     const Template& rightToLeft) {
  SceneObject& card = Instantiate(Localization::IsRtlLanguage() ? rightToLeft : leftToRight, widgetsParent.Get());
  widgets_.push_back(card);
  card.Get<Card>().Configure(configuration,
                             [this, &card](const std::string& infoKey) { ShowInfoPopup(card, infoKey); });
}

// The type held by the variant picks the card. Pies and bars share ManyNumberWidget and differ
// only in their prefab here.
void ResultScreenController::InstantiateWidget(const WidgetConfiguration& widget) {
  if (const auto* number = std::get_if<NumberWidgetConfiguration>(&widget)) {
    AddCard<NumberWidget>(*number, singleNumberWidgetPrefab, singleNumberWidgetPrefab_rtl);
  } else if (const auto* parts = std::get_if<ManyNumberWidgetConfiguration>(&widget)) {
    AddCard<ManyNumberWidget>(*parts, parts->isPie ? manyPiesWidgetPrefab : manyNumberWidgetPrefab,
                              parts->isPie ? manyPiesWidgetPrefab_rtl : manyNumberWidgetPrefab_rtl);
  } else if (const auto* sides = std::get_if<SymmetryWidgetConfiguration>(&widget)) {
    AddCard<SymmetryWidget>(*sides, symmetryWidgetPrefab, symmetryWidgetPrefab_rtl);
  } else if (const auto* missing = std::get_if<NotEnoughDataWidgetConfiguration>(&widget)) {
    AddCard<NotEnoughDataWidget>(*missing, notEnoughDataWidgetPrefab, notEnoughDataWidgetPrefab_rtl);
  }
}

}  // namespace orvessa::level
