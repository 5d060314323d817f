#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/singleton.h"
#include "platform/animation/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::people {
struct PatientListViewModel;
}

/// The therapist's guided tour: steps placed on the screens, each a bubble that points at one element while the rest
/// of the app is dimmed.
namespace orvessa::screens {

/// Stored and logged by name; never renumber.
enum class OnBoardingUseCaseIdentifier {
  None = 0,
  HomeWelcome = 1,
  HomeGoToPatients = 2,
  PatientsAddNew = 3,
  PatientsFillDetails = 4,
  PatientsFillDetailsReady = 5,
  PatientsReferral = 6,
  PatientsTherapy = 7,
  PatientsTherapyDuration = 8,
  PatientsTherapySkills = 9,
  PatientsTherapySkillsFilter = 10,
  PatientsTherapySkillsPriority = 11,
  PatientsTherapySkillsResetFilter = 12,
  PatientsTherapySkillsAddMore = 13,
  PatientsTherapySkillsDone = 14,
  PatientsTherapyExperiences = 15,
  PatientsTherapyActivities = 16,
  PatientsTherapyExperiencesOpen = 17,
  PatientsTherapyExperiencesArrowExpand = 18,
  PatientsTherapyExperiencesInfo = 19,
  PatientsTherapyExperiencesLeftHand = 20,
  PatientsTherapyExperiencesDone = 21,
  PatientsTherapySave = 22,
  PatientsTherapyInfo = 23,
  PatientsTherapyInfoUnassign = 24,
  PatientsTherapyPlayAs = 25,
  HomeUserMissionInfo = 26,
  HomeUserMissionExplainLevels = 27,
  HomeUserOtherList = 28,
  HomeUserQuitPlayAs = 29,
  HomeAllSet = 30,
  PatientsTherapyExperiencesSelectModes = 31,
  PatientsTherapyDifficulty = 32,
  PatientsTherapyAddSecondSkill = 33,
};
using UseCase = OnBoardingUseCaseIdentifier;

/// Which touches the dimming lets through while a step is shown.
enum class TourTouches { None = 0, HighlightedArea = 1, All = 2 };

/// One step of the tour, placed on its screen.
class OnBoardingUseCaseController final : public Component {
 public:
  UseCase onBoardingUseCaseIdentifier = UseCase::None;
  std::vector<UseCase> preConditionUseCases;
  std::string instructionKey;
  TourTouches raycast = TourTouches::HighlightedArea;
  bool isManagedByCode = false;                 ///< Completed by the screen's code alone, never by a tap.
  Ref<Selectable> autoUseCaseActionGameObject;  ///< A button, toggle or slider whose use completes the step.
  Ref<RectTransform> gameObjectToPoint;         ///< None: the bubble stands in the middle of the screen.
  float bubbleOffset = 16;
  std::vector<Ref<RectTransform>> gameObjectToHighlight;

  bool PreConditionsMet() const;
  /// Shown once: from then on, using the action control completes the step, also when the screen that it opens has
  /// taken the bubble over first.
  void Arm() { armed_ = true; }

 private:
  void OnCreate() override;

  bool armed_ = false;
};

/// The steps of one screen in their order, with a cursor. It joins the tour while its object is shown.
class OnBoardingSequence final : public Component {
 public:
  std::vector<Ref<OnBoardingUseCaseController>> useCases;

  bool ContainsUseCase(UseCase id) const;
  Ref<OnBoardingUseCaseController> GetUseCase(UseCase id) const;
  /// Advances the cursor; whether a pending step stands there.
  bool NextUseCase();
  /// A step stands at the cursor and is not completed.
  bool HasOnBoardingUseCase() const;
  Ref<OnBoardingUseCaseController> GetCurrentUseCase() const;
  bool IsAllUseCasesCompleted() const;
  /// Back to the first step; joins the tour again while shown.
  void RestSequence();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  std::size_t cursor_ = 0;
};

/// Dims the screen but for one rectangle, through which touches may pass.
class TutorialFadeImage final : public Component {
 public:
  Ref<CanvasGroup> group;
  std::vector<Ref<Image>> sides;  ///< Above, below, before and after the hole.
  Ref<Image> blocker;             ///< Covers the hole too, when no touch may pass.

  /// None leaves no hole.
  void Highlight(std::vector<Ref<RectTransform>> rects);
  void SetTouches(TourTouches touches);

 private:
  void OnLateFrame() override;

  std::vector<Ref<RectTransform>> highlighted_;
};

/// On a popup that lies under the dimming, such as a picker without steps of its own: the tour steps aside while it
/// shows, unless the tour's step is one of `ignoreOnBoardingUseCaseList`.
class DisableOnBoardingIfNeeded final : public Component {
 public:
  std::vector<UseCase> ignoreOnBoardingUseCaseList;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// The settings' way to see the tour again, for a therapist.
class OnBoardingRestartController final : public Component {
 public:
  Ref<Button> restartBtn;

 private:
  void OnCreate() override;
};

/// The speech bubble of the shown step, beside the element that it points at.
class DynamicTextBubble final : public Component {
 public:
  Ref<RectTransform> bubble;
  Ref<Text> instructionTMP;
  /// Above the text when the element is above the bubble, else below: each a strip of the bubble's width whose one
  /// child, the arrow, stands over the element.
  Ref<SceneObject> arrowUp, arrowDown;

  void UpdateUI(const OnBoardingUseCaseController& useCase);

 private:
  void OnLateFrame() override;

  std::vector<Ref<RectTransform>> targets_;
  float offset_ = 16;
};

/// The tour: shows the steps of the current sequence one after another, for a therapist who has no patient with a
/// therapy plan yet, once per account.
class OnBoardingManager final : public app::SingletonAppManager<OnBoardingManager> {
 public:
  static constexpr UseCase LastOnBoardingUseCaseIdentifier = UseCase::HomeAllSet;

  Ref<DynamicTextBubble> dynamicTextBubble;
  Ref<TutorialFadeImage> tutorialFadeImage;
  Ref<Button> skipOnBoardingBtn;
  Ref<SceneObject> visuals;  ///< Bubble, dimming and skip button: hidden while the tour waits or is over.
  UseCase currentOnBoardingUseCase = UseCase::None;
  std::function<void(UseCase)> OnUseCaseStartedCallback, OnUseCaseCompletedCallback;

  /// The signed-in user is a therapist.
  static bool IsAllowed();
  static std::string GetPreferencesKeyForUseCase(UseCase id);
  static bool IsUseCaseCompleted(UseCase id);
  static void MarkUseCaseAsCompleted(UseCase id);
  static bool IsOnBoardingCompleted();
  static void SetOnBoardingCompleted(bool completed);
  static void ResetOnBoarding();

  bool IsPendingUseCase(UseCase id) const;
  bool IsEnabled() const { return enabled_; }
  void RegisterSequence(Ref<OnBoardingSequence> sequence);
  void UnRegisterSequence(Ref<OnBoardingSequence> sequence);
  /// With `animate`, a step that differs from the shown one takes over after the bubble and the dimming have faded.
  void ShowUseCase(Ref<OnBoardingUseCaseController> useCase, bool animate = true);
  /// The bubble, dimming and skip button are on screen, or fading out.
  bool IsShowing() const { return visible_; }
  /// Shows or hides the tour's elements: running until the shown step's controls may be used.
  bool IsAnimating() const { return animation_.IsActive(); }
  /// The settings' way to see the tour again.
  void OpenAndResetOnboarding();
  void Skip();
  /// A view that the tour steps aside for while it shows.
  void AutoDisableForView(const void* view, const std::vector<UseCase>& ignoreOnBoardingUseCaseList);
  void AutoEnableForView(const void* view);

 private:
  void DoOnAwake() override;
  void OnFrame() override;
  void OnUserChanged();
  void EnableIfNeeded();
  Task<> CheckPatientTherapyPlan(people::PatientListViewModel list);
  void Enable();
  void ShowNext();
  void HideTour();
  void OnCompleted(UseCase id);
  void Forget();

  bool enabled_ = false;
  std::string userId_;
  std::map<std::string, bool> states_;
  std::vector<Ref<OnBoardingSequence>> sequences_;
  Ref<OnBoardingSequence> current_;
  Ref<OnBoardingUseCaseController> waitingFor_;  ///< A step whose object, or highlight, is not shown yet.
  Sequence animation_;
  bool visible_ = false;
  bool delayed_ = false;  ///< The next step belongs to another sequence than the last one: it waits longer.
  Ref<OnBoardingUseCaseController> shown_;
  std::int64_t shownAt_ = 0;  ///< The frame.
  Subscription patientList_;
  std::vector<const void*> pendingScreens_;
  Ref<RectTransform> scrollPending_;
};

}  // namespace orvessa::screens
