#pragma once

#include <string>
#include <vector>

#include "input/guidelines/guideline_options.h"
#include "input/guidelines/guideline_type.h"
#include "missions/core/objective_requirement.h"
#include "missions/feedback/feedback_cooldown_controller.h"
#include "missions/feedback/feedback_predicate.h"
#include "platform/scene/templates.h"

namespace orvessa::missions {

class BaseMetricsGatherer;

/// A requirement that shows an instruction or a correction card and speaks with it. One card is on screen at a time:
/// another stacks over it, queues behind it, or is dropped. A card that stops the game hides the HUD, disables the
/// player and stashes the level's metrics, so that practice does not count. Times are seconds.
class ObjectiveFeedback : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Feedback;

  enum class HandednessRestriction { None, Left, Right };
  enum class State { InstructionHidden, InstructionVisible, Waiting };
  enum class FeedbackType {
    Instruction,           ///< Full screen.
    Feedback,              ///< A correction at the top right, which the therapist can switch off.
    FeedbackPlayerInView,  ///< At the bottom right.
    Custom,                ///< Keeps `cardSize` and `appearanceMode`; for the others, creation sets them.
  };

  HandednessRestriction handednessRestriction = HandednessRestriction::None;  ///< Only for this played hand.
  State state = State::InstructionHidden;
  bool showOnStart = false;
  bool showOnPredicate = false;  ///< Shows once all `feedbackPredicates` have held for the next value.
  float predicateMinTimeActive = 0;
  FeedbackType feedbackType = FeedbackType::Instruction;
  bool forceCanQueue = false;                                   ///< Lets a correction wait for its turn.
  input::GuidelineType guideline = input::GuidelineType::None;  ///< None: only the voice-over.
  input::GuidelineAppearanceMode appearanceMode = input::GuidelineAppearanceMode::RightToLeft;
  input::GuidelineCardSize cardSize = input::GuidelineCardSize::FullScreen;
  input::GuidelineStyle cardStyle = input::GuidelineStyle::Black;
  std::string titleTextKey = "feedback_title_attention", infoTextKey;  ///< Blank keeps the guideline's own.
  Template picture;              ///< Drawn on the card in place of the guideline's model, when there is one.
  float showDuration = -1;       ///< Above 0, the card hides itself.
  bool cardCanStack = false;     ///< May cover another card.
  bool keepCardOnStack = false;  ///< Comes back after being covered.
  bool mirrorCard = false;
  bool mirrorCardOnLeft = false;  ///< Inverts the mirroring for the left hand.
  bool hideProgress = false;
  bool isTutorialMode = false;
  bool requirementMetAfterFirstShow = false;  ///< Otherwise it is met whenever it is hidden.
  Ref<FeedbackCooldownController> globalCooldownController;
  std::vector<Ref<FeedbackPredicate>> feedbackPredicates;
  bool stopGameplay = true;
  bool denyHideOnAudio = false;                              ///< Stays until its voice-over has ended.
  std::vector<std::string> voiceOvers, voiceOversOnSuccess;  ///< One key is picked at random.
  int showCount = 0;

  void OnStart() override;
  void OnUpdate() override;
  bool IsMet() override;

  /// Shows or queues the card, unless a setting, the level's status, a predicate or the cooldown forbids it.
  void ShowFeedback(bool withProgress);
  /// Also takes a waiting card out of the stack or the queue.
  void HideFeedback(bool fillBar, bool success);
  /// 0..1.
  void UpdateProgressBar(float progress);
  /// Counts as hidden from now on; the screen and the game stay as they are.
  void Dismiss();
  void WillBeShownAfterStack() { MaybeStopGameplay(false); }
  /// Only with `stopGameplay` or `force`, and once.
  void MaybeStopGameplay(bool force);
  /// Undoes this card's own stop.
  void MaybeReactivateGameplay();

  bool IsShown() const { return state == State::InstructionVisible; }
  bool IsStacked() const;
  /// There is no player, or it has failed the level.
  bool IsLevelFinished() const;

  virtual bool ShowFeedbackOnStart() const { return showOnStart; }
  virtual bool MirrorAnimation() const { return false; }
  /// Shows even when corrections are switched off.
  virtual bool ForceShowFeedback() const { return false; }
  /// The level's, by default. May be empty.
  virtual Ref<BaseMetricsGatherer> GetMetricsGatherer() const;
  virtual bool HasCustomMetricsGatherer() const { return false; }
  /// An inactive card never shows, and is always met.
  virtual bool IsActive() const { return true; }
  virtual bool HasCustomGuideline() const { return false; }
  virtual bool CanQueueFeedback() const { return feedbackType != FeedbackType::Feedback || forceCanQueue; }

 protected:
  /// The creation hook.
  virtual void OnAwake() {}
  /// Another card has covered this one.
  virtual void OnPushedBack() {}
  virtual void PlayVoiceOver(const std::vector<std::string>& keys);
  virtual void PlayVoiceOver(const std::string& key);
  /// Whether the card is still wanted when its turn in the queue comes.
  virtual bool ShowQueuedFeedback() { return true; }
  virtual void OnShowFeedback() {}
  virtual void OnHideFeedback() {}

  /// Puts the guideline and the texts on screen, and nothing else.
  void DrawCard(bool showProgress, input::GuidelineCardSize size, bool asTutorial);
  /// False while this card has stopped the game.
  bool GameplayActive() const { return gameplayActive_; }
  bool UseLeftHand() const { return useLeftHand_; }

 private:
  void OnCreate() final;
  void OnDisable() final;
  void OnDestroy() final;

  bool MayShow() const;
  bool PredicatesHold() const;
  void TryShow(bool withProgress);
  bool ShowFeedbackCard(bool withProgress);
  void Enqueue(bool withProgress);
  Routine WaitUntilFree(bool withProgress);
  void LeaveQueue();
  /// Answers whether this card was the top one.
  bool LeaveStack();

  RoutineHandle waitingForTurn_;
  Ref<BaseMetricsGatherer> stashedGatherer_;
  float timeUntilHiding_ = 0, predicateTimeLeft_ = 0, currentAudioClipDurationRemaining_ = 0;
  bool gameplayActive_ = true, useLeftHand_ = false;
};

/// A card with no rule of its own.
class FeedbackCard : public ObjectiveFeedback {};

}  // namespace orvessa::missions
