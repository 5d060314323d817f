/*
 * Carries a finished level from its scores to the exit. SetScore stores the numbers and writes the
 * title; the first frame turns the stored numbers into text, one star row and a single tween
 * sequence, so SetScore has to run before it. MoveToStart shifts or shrinks the elements, and the
 * sequence brings them back to position 0 and scale 1. The close, replay and next buttons all end
 * in Close, which hands the chosen feeling and the next action to LevelStatusController.
 */
#include "level/results/score_panel/game_score_container.h"

#include "app/analytics/analytics_manager.h"
#include "catalog/localization/localization_manager.h"
#include "level/audio/game_audio_manager.h"
#include "level/results/analytics_result_source.h"
#include "level/results/level_interface.h"
#include "level/results/score_panel/user_feedback_toggle.h"
#include "level/ui/settings/mini_game_settings.h"
#include "level/ui/settings/parameters_panel.h"
#include "platform/animation/tween/tweens.h"
#include "platform/core/text_template.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_tweens.h"
#include "util/scene/transform_extensions.h"

namespace orvessa::level {
namespace {

using Analytics = app::AnalyticsManager;
using Localization = catalog::LocalizationManager;
using util::TransformExtensions::GetOrInstantiateChildAtPosition;

constexpr float kBeat = 0.3f;  ///< Seconds of most steps and pauses.
constexpr float kButtonSeconds = 0.2f;

void SetLocalX(SceneObject& object, float x) { object.SetLocalPosition({x, object.LocalPosition().y, 0}); }

}  // namespace

// The number in the key is one more than the count of bounds strictly exceeded, so it runs from 1
// to 5. For example, 0.7 exceeds 0.4 and 0.6 and gives 3, while exactly 0.4 exceeds none and gives
// 1.
std::string GameScoreContainer::TitleKeyFor(float performanceScore) {
  constexpr float kUpperBounds[] = {0.4f, 0.6f, 0.8f, 0.99f};
  const auto exceeded = std::ranges::count_if(kUpperBounds, [=](float bound) { return performanceScore > bound; });
  return fmt::format("mg_score_title_feedback_{}", exceeded + 1);
}

void GameScoreContainer::SetScore(int maxStarCount, int levelScoreToStars, int score, int extraEffort,
                                  std::string_view actionKey, float performanceScore) {
  maxStarCount_ = maxStarCount;
  levelScoreToStars_ = levelScoreToStars;
  score_ = score;
  extraEffortContainer->SetActive(extraEffort > 0);
  for (int i = 0; i < extraEffort; ++i) GetOrInstantiateChildAtPosition(*extraEffortStars, i);

  // An empty key falls back to a general action, so the title's template still has something to
  // fill in.
  const std::string action =
      Localization::GetLocalizedStringForKey(actionKey.empty() ? "mg_score_action_any" : actionKey);
  const std::string title = Localization::GetLocalizedStringForKey(TitleKeyFor(performanceScore));
  Localization::LocalizeTMPWithValue(titleTMP, FillTemplate(title, {action}));
}

// Switches off the parent of the points text, and with it whatever else sits there; a text without
// a parent is switched off alone.
void GameScoreContainer::HidePoints() {
  SceneObject* points = scoreTMP->Object().Parent();
  (points ? *points : scoreTMP->Object()).SetActive(false);
}

void GameScoreContainer::OnCreate() {
  Keep(closeBtn->onClick.Add([this] { Close(Analytics::ResultScreenClose, NextLevelAction::Close); }));
  Keep(replayBtn->onClick.Add([this] { Close(Analytics::ResultScreenReplay, NextLevelAction::Replay); }));
  Keep(nextBtn->onClick.Add([this] { Close(Analytics::ResultScreenNext, NextLevelAction::Next); }));
  Keep(moreResultBtn->onClick.Add([this] { ShowMoreResults(); }));
  // Unseen until the first frame has put it in its starting place.
  panel->Object().SetLocalScale(0);
}

void GameScoreContainer::OnFirstFrame() {
  panel->Object().SetLocalScale(1);
  // The export doesn't wait for a button. The feeling isn't known yet and follows in Close.
  LevelStatusController::Instance()->ExportResultsEarly(LevelFinishStatus::Success);
  if (const auto tuning = Scene::Find<ParametersPanel>()) tuning->Hide();
  // Looked up before the interface is hidden, so the result doesn't depend on what
  // HideLevelInterface leaves active.
  const auto settings = Scene::Find<MiniGameSettings>();
  HideLevelInterface();
  if (settings) settings->ToggleCamera(false, false, false);

  // The toggles must exist before Animate, which shrinks and tweens the children it finds.
  MakeFeelingToggles();
  scoreTMP->SetText(std::to_string(score_));
  if (const auto stars = ChooseStarRow()) Animate(*stars);
}

// Child i gets option i, so the order of the options decides which value ChosenFeeling reports.
void GameScoreContainer::MakeFeelingToggles() {
  for (int i = 0; i < std::ssize(userFeedBackOptions); ++i) {
    const UserFeelingFeedback& option = userFeedBackOptions[i];
    GetOrInstantiateChildAtPosition(*userFeedbackTransform, i)
        ->Get<UserFeedbackToggle>()
        .UpdateUI(option.feedbackBgImg, option.feedbackCheckImg);
  }
}

// A maximum of 3 picks index 2, star3; anything outside 1 to 5 falls back to star1. If the chosen
// row isn't assigned, the others are hidden all the same and the result is empty.
Ref<GameScoreStarsAnimatorController> GameScoreContainer::ChooseStarRow() {
  const std::array rows{star1, star2, star3, star4, star5};
  const auto chosen = rows[maxStarCount_ >= 1 && maxStarCount_ <= std::ssize(rows) ? maxStarCount_ - 1 : 0];
  for (const auto& row : rows) {
    if (row) row->Object().SetActive(row == chosen);
  }
  return chosen;
}

void GameScoreContainer::MoveToStart() {
  // Width and height are read next and serve as offsets, so the layout has to be up to date first.
  Ui::RebuildLayout(panel->Object());
  const float width = panel->Width();
  panel->Object().SetLocalPosition({0, panel->Height(), 0});
  bgImg->SetAlpha(0);
  SetLocalX(*backgroundImage, width);
  SetLocalX(scoreTMP->Object(), -width);
  SetLocalX(*extraEffortTMP, -width);
  SetLocalX(*extraEffortStars, width);
  userFeedbackTMP->SetLocalScale(0);
  for (SceneObject* feeling : userFeedbackTransform->ChildList()) feeling->SetLocalScale(0);
  for (const auto& button : {closeBtn, replayBtn, nextBtn, moreResultBtn}) button->Object().SetLocalScale(0);
}

void GameScoreContainer::Animate(GameScoreStarsAnimatorController& stars) {
  MoveToStart();
  const Sequence sequence(*this);
  // StartAnimation is called while the sequence is being built, so the stars are already shrunk
  // during the opening wait of 3 seconds, long before their turn.
  sequence.AppendInterval(3)
      .Append(TweenLocalY(panel->Object(), 0, 0.8f).WithEase(Ease::InOutBack))
      .AppendInterval(kBeat)
      .Append(TweenLocalX(*backgroundImage, 0, kBeat))
      .Join(TweenAlpha(*bgImg, 0.9f, 0.6f))
      .Join(TweenLocalX(scoreTMP->Object(), 0, kBeat))
      .AppendInterval(0.4f)
      .Append(stars.StartAnimation(levelScoreToStars_))
      .AppendInterval(kBeat)
      .Append(TweenLocalX(*extraEffortTMP, 0, kBeat))
      .Join(TweenLocalX(*extraEffortStars, 0, kBeat))
      .Append(TweenScale(*userFeedbackTMP, 1, kBeat));
  for (SceneObject* feeling : userFeedbackTransform->ChildList()) sequence.Append(TweenScale(*feeling, 1, kBeat));
  AppendButtons(sequence);
  // Added last, so the sound effects fade only after the last button has popped in.
  sequence.AppendCallback([] {
    if (const auto audio = GameAudioManager::Instance()) audio->FadeSFXVolume(0, 1);
  });
}

// A button that isn't offered is switched off and adds no tween, so it leaves no gap in the
// timing.
void GameScoreContainer::AppendButtons(const Sequence& sequence) {
  const auto offer = [&sequence](Button& button, bool offered, float seconds) {
    button.Object().SetActive(offered);
    if (offered) sequence.Append(TweenScale(button.Object(), 1, seconds));
  };
  const bool hasNextLevel = LevelStatusController::Instance()->HasNextLevel();
  offer(*closeBtn, true, kButtonSeconds);
  offer(*replayBtn, true, kButtonSeconds);
  offer(*nextBtn, hasNextLevel, kButtonSeconds);
  offer(*moreResultBtn, AnalyticsResultSource::IsOffered(), kBeat);
  if (!hasNextLevel) closeBtnImage->sprite = nextBtnImage->sprite;
}

void GameScoreContainer::ShowMoreResults() {
  Analytics::TrackEvent(Analytics::ResultScreenShowMetrics);
  if (const auto source = AnalyticsResultSource::Find()) source->OnShowAnalyticsScore();
}

// Counts from 0, whereas UserFeedbackToggle reports from 1: the third toggle is 2 here and 3
// there. Without a group or a chosen toggle the result is kNoFeeling.
int GameScoreContainer::ChosenFeeling() const {
  const auto group = userFeedbackTransform->Find<ToggleGroup>();
  const Ref<Toggle> chosen = group ? group->ActiveToggle() : nullptr;
  return chosen ? chosen->Object().SiblingIndex() : LevelStatusController::kNoFeeling;
}

void GameScoreContainer::Close(std::string_view analyticsKey, NextLevelAction action) {
  Analytics::TrackEvent(analyticsKey);
  // The exit is requested right after this tween starts, without waiting for its 0.4 seconds.
  TweenLocalY(panel->Object(), panel->Height(), 0.4f).WithEase(Ease::InOutBack);
  LevelStatusController::Instance()->ExitLevel(LevelFinishStatus::Success, ChosenFeeling(), action);
}

}  // namespace orvessa::level
