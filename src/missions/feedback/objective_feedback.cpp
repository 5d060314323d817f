/*
 * Runs a card's life: ShowFeedback checks whether it may appear, then puts it on screen, stacks it
 * over the present card or queues it, and HideFeedback clears the screen and brings back what lies
 * beneath. The stack, the queue and the list of cards that stop the game are shared, so hiding a
 * card also takes it out of them. A queued card runs a routine that waits for both its turn and a
 * free screen. A stop of the game is held per card, and the game resumes once no active card holds
 * one.
 */
#include "missions/feedback/objective_feedback.h"

#include <algorithm>

#include "app/analytics/analytics_manager.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "input/guidelines/experience_guidelines_controller.h"
#include "level/ui/hud/hud_controller.h"
#include "missions/core/level_player.h"
#include "missions/core/voice_over.h"
#include "missions/feedback/feedback_controller.h"
#include "missions/metrics/gatherer/base_metrics_gatherer.h"
#include "platform/core/enum_names.h"
#include "platform/core/strings.h"
#include "platform/device/input.h"
#include "player/core/player_character_controller.h"
#include "util/list_extensions.h"

namespace orvessa::missions {
namespace {

using input::ExperienceGuidelinesController;
using input::GuidelineCardSize;
using input::GuidelineType;
using level::LevelStatusController;
using Parameters = catalog::ExperienceConfigurationController;

void SetGameRunning(bool running) {
  if (const auto hud = level::HUDController::Instance()) running ? hud->Show() : hud->Hide();
  if (const auto player = LevelPlayer()) player->SetEnabled(running);
}

/// A card that was put away with its mission will never let go, so it does not count.
bool AnyCardStopsGameplay() {
  return std::ranges::any_of(FeedbackController::Shared().stoppingGameplay,
                             [](const auto& card) { return card && card->IsActiveAndEnabled(); });
}

}  // namespace

void ObjectiveFeedback::OnCreate() {
  predicateTimeLeft_ = predicateMinTimeActive;
  useLeftHand_ = Parameters::ShouldUseLeftHand();
  if (feedbackType != FeedbackType::Custom) {
    appearanceMode = input::GuidelineAppearanceMode::RightToLeft;
    cardSize = feedbackType == FeedbackType::Instruction ? GuidelineCardSize::FullScreen
               : feedbackType == FeedbackType::Feedback  ? GuidelineCardSize::TopRightPopup
                                                         : GuidelineCardSize::BottomRightPopup;
  }
  OnAwake();
}

void ObjectiveFeedback::OnDisable() {
  // Its routine has stopped, so it would hold up the queue for ever.
  if (std::erase(FeedbackController::Shared().staticCardQueue, Ref(this)) == 0) return;
  // Only a queued card gets here. It may have stopped the game on joining the queue, so that stop
  // is released too.
  Dismiss();
  MaybeReactivateGameplay();
}

void ObjectiveFeedback::OnDestroy() {
  if (!LeaveStack() || !IsShown()) return;
  if (ExperienceGuidelinesController::HasInstance())
    ExperienceGuidelinesController::GetInstance()->HideInstructions(false);
}

void ObjectiveFeedback::OnStart() {
  timeUntilHiding_ = showDuration;
  if (ShowFeedbackOnStart()) ShowFeedback(false);
}

void ObjectiveFeedback::OnUpdate() {
  if (Input::IsHeld(Key::C)) HideFeedback(false, true);
  currentAudioClipDurationRemaining_ -= Time::Delta();

  if (showDuration > 0 && IsShown()) {
    timeUntilHiding_ -= Time::Delta();
    if (timeUntilHiding_ <= 0) {
      // Restarted even if HideFeedback refuses: with showDuration 3 and a protected voice-over
      // that has 1 second left, the next try comes after another 3 seconds.
      timeUntilHiding_ = showDuration;
      HideFeedback(false, true);
    }
  }

  if (!showOnPredicate || state != State::InstructionHidden) return;
  if (!PredicatesHold()) {
    predicateTimeLeft_ = predicateMinTimeActive;
    return;
  }
  predicateTimeLeft_ -= Time::Delta();
  // The timer stays at or below zero if the card is refused, so it tries again each frame while
  // the predicates hold.
  if (predicateTimeLeft_ <= 0) ShowFeedback(false);
}

bool ObjectiveFeedback::IsMet() {
  if (!IsActive()) return true;
  return requirementMetAfterFirstShow ? showCount > 0 : state == State::InstructionHidden;
}

// Showing.

void ObjectiveFeedback::ShowFeedback(bool withProgress) {
  if (MayShow()) TryShow(withProgress);
  // It may have stopped the game ahead of time: in the queue, or on its way back from the stack.
  if (state == State::InstructionHidden) MaybeReactivateGameplay();
}

bool ObjectiveFeedback::MayShow() const {
  if (feedbackType == FeedbackType::Feedback && !ForceShowFeedback() && !Parameters::ShouldShowFeedbackCard())
    return false;
  const auto status = LevelStatusController::Instance();
  if (!status || !status->IsGameplayOrIntro() || IsLevelFinished() || !IsActive() || IsShown()) return false;
  // A left-handed session refuses a card restricted to Right, and a right-handed one a card
  // restricted to Left; None passes both.
  if (handednessRestriction == (useLeftHand_ ? HandednessRestriction::Right : HandednessRestriction::Left))
    return false;
  return PredicatesHold();
}

bool ObjectiveFeedback::PredicatesHold() const {
  return std::ranges::all_of(feedbackPredicates, [](const auto& veto) { return !veto || veto->IsFeedbackEnabled(); });
}

void ObjectiveFeedback::TryShow(bool withProgress) {
  if (feedbackType == FeedbackType::Feedback && globalCooldownController) {
    if (globalCooldownController->InCooldown()) return;
    globalCooldownController->NotifyOnFeedback();
  }
  // Without a guideline this branch is skipped, so the card takes no place on the screen, the
  // stack or the queue; it only counts as visible, speaks and calls the hook.
  if (guideline != GuidelineType::None) {
    if (!ShowFeedbackCard(withProgress)) return Enqueue(withProgress);
    app::AnalyticsManager::TrackShowFeedback(EnumName(guideline), feedbackType == FeedbackType::Instruction);
  }
  ++showCount;
  state = State::InstructionVisible;
  PlayVoiceOver(voiceOvers);
  OnShowFeedback();
}

bool ObjectiveFeedback::ShowFeedbackCard(bool withProgress) {
  const bool screenIsTaken = ExperienceGuidelinesController::GetInstance()->IsShowing();
  if (screenIsTaken && !cardCanStack) return false;

  // A waiting card that is shown again must not be listed twice.
  LeaveQueue();
  LeaveStack();
  if (const auto covered = FeedbackController::TopCard(); covered && screenIsTaken) {
    // The covered card gives up its own stop before the new card makes one. It stays in the stack,
    // waiting, only if it stops the game or asks to be kept; otherwise it is dropped without its
    // hide hook.
    covered->state = State::Waiting;
    covered->OnPushedBack();
    covered->MaybeReactivateGameplay();
    if (!covered->stopGameplay && !covered->keepCardOnStack) {
      covered->Dismiss();
      covered->LeaveStack();
    }
  }

  const bool showProgress = withProgress && !hideProgress;
  DrawCard(showProgress, cardSize, isTutorialMode);
  FeedbackController::Shared().staticCardConfigStack.push_back({showProgress, this});
  MaybeStopGameplay(false);
  return true;
}

void ObjectiveFeedback::DrawCard(bool showProgress, GuidelineCardSize size, bool asTutorial) {
  // The two sides cancel out: with mirrorCard set, a left-handed player and mirrorCardOnLeft, true
  // != true gives an unmirrored card.
  const bool mirrored = (MirrorAnimation() || mirrorCard) != (useLeftHand_ && mirrorCardOnLeft);
  const auto screen = ExperienceGuidelinesController::GetInstance();
  screen->ShowInstruction(guideline, showDuration, showProgress, mirrored, appearanceMode, size, cardStyle, asTutorial);
  if (!IsBlank(titleTextKey)) screen->SetTitleText(titleTextKey);
  if (!IsBlank(infoTextKey)) screen->SetInfoText(infoTextKey);
  if (picture) screen->ShowPicture(picture);
}

void ObjectiveFeedback::Enqueue(bool withProgress) {
  if (!CanQueueFeedback() || state == State::Waiting) return;
  state = State::Waiting;
  // The game stops here, before the card is visible, so a way out of the queue that does not show
  // it has to release the stop.
  MaybeStopGameplay(false);
  FeedbackController::Shared().staticCardQueue.emplace_back(this);
  waitingForTurn_ = StartRoutine(WaitUntilFree(withProgress));
}

Routine ObjectiveFeedback::WaitUntilFree(bool withProgress) {
  co_await Until([this] {
    const auto& queue = FeedbackController::Shared().staticCardQueue;
    return !queue.empty() && queue.front().Get() == this && !ExperienceGuidelinesController::GetInstance()->IsShowing();
  });
  // The card leaves the queue before ShowFeedback, because LeaveQueue would otherwise find it
  // there and stop this very routine. The hidden state lets it queue again if the screen is taken,
  // as Enqueue refuses a waiting card.
  std::erase(FeedbackController::Shared().staticCardQueue, Ref(this));
  state = State::InstructionHidden;
  if (ShowQueuedFeedback() || cardCanStack) {
    ShowFeedback(withProgress);
  } else {
    MaybeReactivateGameplay();
  }
}

void ObjectiveFeedback::UpdateProgressBar(float progress) {
  if (IsShown() && guideline != GuidelineType::None && !hideProgress) {
    ExperienceGuidelinesController::GetInstance()->StartFillingProgressBar(progress);
  }
}

// Hiding.

void ObjectiveFeedback::HideFeedback(bool fillBar, bool success) {
  if (state == State::InstructionHidden || (denyHideOnAudio && currentAudioClipDurationRemaining_ > 0)) return;
  Dismiss();
  predicateTimeLeft_ = predicateMinTimeActive;
  MaybeReactivateGameplay();
  if (success) PlayVoiceOver(voiceOversOnSuccess);
  OnHideFeedback();

  LeaveQueue();
  if (!LeaveStack()) return;  // The screen belongs to another card.
  ExperienceGuidelinesController::GetInstance()->HideInstructions(true, fillBar);

  // Bring back the card underneath, or the first below it that still wants to show.
  auto& stack = FeedbackController::Shared().staticCardConfigStack;
  while (!stack.empty()) {
    // Copied, since pop_back destroys the entry, and popped first, since ShowFeedbackCard pushes
    // the card again.
    const auto [showProgress, card] = stack.back();
    stack.pop_back();
    if (!card || !card->IsActiveAndEnabled()) continue;
    card->Dismiss();
    // Stops the game ahead of the show; ShowFeedback releases it again if the card is refused.
    card->WillBeShownAfterStack();
    card->ShowFeedback(showProgress);
    // A card that went into the queue instead ends the search too, because its state is then
    // Waiting.
    if (card->state != State::InstructionHidden) break;
  }
}

void ObjectiveFeedback::Dismiss() {
  state = State::InstructionHidden;
  timeUntilHiding_ = showDuration;
}

void ObjectiveFeedback::LeaveQueue() {
  if (std::erase(FeedbackController::Shared().staticCardQueue, Ref(this)) > 0) waitingForTurn_.Stop();
}

bool ObjectiveFeedback::LeaveStack() {
  const Ref<ObjectiveFeedback> self = this;
  // Must be read before the erase, which would put another entry on top.
  const bool wasOnTop = FeedbackController::TopCard() == self;
  std::erase_if(FeedbackController::Shared().staticCardConfigStack,
                [&](const auto& entry) { return entry.feedback == self; });
  return wasOnTop;
}

// The game around the card.

void ObjectiveFeedback::MaybeStopGameplay(bool force) {
  // gameplayActive_ belongs to this card, not to the game, so a second call cannot list the card
  // or stash the metrics twice.
  if (!(force || stopGameplay) || !gameplayActive_) return;
  gameplayActive_ = false;
  FeedbackController::Shared().stoppingGameplay.emplace_back(this);
  SetGameRunning(false);
  // The gatherer is remembered so that the same one is unstashed later, even if the level has
  // another by then.
  stashedGatherer_ = GetMetricsGatherer();
  if (stashedGatherer_) stashedGatherer_->Stash(true);
}

void ObjectiveFeedback::MaybeReactivateGameplay() {
  if (gameplayActive_) return;
  gameplayActive_ = true;
  // Removed before the check, or the card would count itself. If A and B both stop the game and B
  // lets go, an active A is still listed and the game stays stopped.
  std::erase(FeedbackController::Shared().stoppingGameplay, Ref(this));
  if (!AnyCardStopsGameplay()) SetGameRunning(true);
  if (const auto gatherer = std::exchange(stashedGatherer_, nullptr)) {
    gatherer->Unstash();
    gatherer->ResetFailureCount();
  }
}

bool ObjectiveFeedback::IsStacked() const {
  return cardCanStack && !FeedbackController::Shared().staticCardConfigStack.empty();
}

bool ObjectiveFeedback::IsLevelFinished() const {
  const auto player = LevelPlayer();
  return !player || player->HasTag<player::RestartLevelTag>();
}

Ref<BaseMetricsGatherer> ObjectiveFeedback::GetMetricsGatherer() const {
  const auto status = LevelStatusController::Instance();
  return status ? status->MetricsGatherer() : nullptr;
}

void ObjectiveFeedback::PlayVoiceOver(const std::vector<std::string>& keys) {
  if (!keys.empty()) PlayVoiceOver(util::ListExtensions::PickRandom(keys));
}

void ObjectiveFeedback::PlayVoiceOver(const std::string& key) {
  if (key.empty()) return;
  // The clip's length arrives through the callback; OnUpdate counts it down, and with
  // denyHideOnAudio the card cannot be hidden while any of it remains.
  VoiceOver::Instruct(*this, key, [this](float length) { currentAudioClipDurationRemaining_ = length; });
}

}  // namespace orvessa::missions
