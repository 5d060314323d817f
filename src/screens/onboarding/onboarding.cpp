/*
 * Leads a therapist through the app step by step, dimming the screen around an element and
 * explaining it in a bubble. Sequences register with the manager as their screens come and go, and
 * the latest becomes the current one; its cursor names the step to show. MarkUseCaseAsCompleted,
 * called by a step's control or by a tap, records the step, moves the cursor and shows the next.
 * OnFrame pauses the tour, retries steps whose elements are not there yet and listens for taps.
 * The steps done are kept in memory, while the end of the whole tour is saved in the preferences.
 */
#include "screens/onboarding/onboarding.h"

#include <algorithm>

#include "app/analytics/analytics_manager.h"
#include "app/preferences/app_preferences.h"
#include "app/users/user_manager.h"
#include "catalog/localization/localization_manager.h"
#include "people/patients/patient_data_manager.h"
#include "people/plans/training_plan_manager.h"
#include "platform/animation/tween/tweens.h"
#include "platform/core/enum_names.h"
#include "platform/core/main_thread.h"
#include "platform/device/input.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/toggle.h"
#include "platform/ui/ui.h"
#include "screens/catalog/experience_category_controller.h"
#include "screens/popups/general_picker_popup.h"
#include "screens/stack/app_screens_manager.h"

namespace orvessa::screens {
namespace {

constexpr std::int64_t kSettleFrames = 2;  ///< Before a tap counts, so that the tap that led here does not.
constexpr float kScreenSpotFromBottom = 0.3f;
constexpr float kArrowEdge = 0.05f;  ///< The arrow keeps this share of the bubble's width from either end.
constexpr float kFadeSeconds = 0.2f;
constexpr float kPauseSeconds = 0.1f, kPauseAfterSwitchSeconds = 0.8f;  ///< Between two steps, on another screen.
constexpr float kDimAlpha = 0.8f;

// The key of the last step stands for the tour as a whole.
std::string CompletedKey() { return OnBoardingManager::GetPreferencesKeyForUseCase(UseCase::HomeAllSet); }

// True as soon as one of the rectangles is active, whatever the others are. An empty list gives
// false, so callers test for that case first.
bool AllShown(const std::vector<Ref<RectTransform>>& rects) {
  return std::ranges::any_of(rects, [](const Ref<RectTransform>& rect) { return rect && rect->Object().IsActive(); });
}

/// The box around the rectangles, in the local space of `space`.
std::optional<Rect> BoundsIn(const SceneObject& space, const std::vector<Ref<RectTransform>>& rects) {
  // The limits start the wrong way round, so that the first corner replaces all four.
  Vector2 low{kInfinity, kInfinity}, high{-kInfinity, -kInfinity};
  bool any = false;
  for (const Ref<RectTransform>& rect : rects) {
    // Hidden rectangles do not widen the box. If none is left, there is no box at all, which the
    // callers treat apart from an empty one.
    if (!rect || !rect->Object().IsActive()) continue;
    any = true;
    for (const Vector3 corner : rect->WorldCorners()) {
      const Vector3 point = space.InverseTransformPoint(corner);
      low = {std::min(low.x, point.x), std::min(low.y, point.y)};
      high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
  }
  if (!any) return std::nullopt;
  return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

void Place(Image& image, Rect rect) {
  RectTransform& place = RectOf(image);
  // Anchored to the parent's middle with the pivot in the lower left corner, so the rectangle's
  // own corner serves as the position. A negative size, as when the hole reaches past the edge of
  // the screen, becomes 0.
  place.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f})
      .SetPivot({0, 0})
      .SetSizeDelta({std::max(rect.width, 0.0f), std::max(rect.height, 0.0f)});
  place.SetAnchoredPosition({rect.x, rect.y});
}

/// Moves the scroll views around the element so that it stands in the middle of their view.
void ScrollIntoView(RectTransform& element) {
  // The rectangles read below are those of the last layout, which must therefore be current.
  Ui::UpdateLayouts();
  // Works from the innermost view outwards, since scrolling an inner view moves the element within
  // the outer ones.
  for (ScrollView* view = element.Object().FindInParents<ScrollView>().Get(); view;) {
    const Vector2 overflow = view->Overflow();
    // A view whose content fits has nothing to scroll, and its overflow could not serve as a
    // divisor.
    if (view->vertical && overflow.y > 0) {
      const Rect target = element.ScreenRect(), port = view->Viewport().ScreenRect();
      // Turns pixels into the view's units. A viewport of 400 units on 800 pixels gives 0.5; an
      // element 100 pixels above the middle is then 50 units off, and with an overflow of 200
      // units the position rises by 0.25, up to 1 at most.
      const float unitsPerPixel = view->Viewport().Height() / std::max(port.height, 1.0f);
      const float shift = (target.y + target.height / 2 - (port.y + port.height / 2)) * unitsPerPixel;
      const Vector2 now = view->NormalizedPosition();
      view->SetNormalizedPosition({now.x, std::clamp(now.y + shift / overflow.y, 0.0f, 1.0f)});
      Ui::UpdateLayouts();
    }
    SceneObject* parent = view->Object().Parent();
    // Goes on from the parent, so that the search cannot come back to the same view.
    view = parent ? parent->FindInParents<ScrollView>().Get() : nullptr;
  }
}

/// The home's first list of games, and what follows it.
void PointAtGameList(OnBoardingUseCaseController& useCase) {
  // Looked up when the step is shown, as the list is not tied to the step beforehand. Without one
  // the step keeps the targets it has.
  const auto category = Scene::Find<ExperienceCategoryController>();
  if (!category) return;
  useCase.gameObjectToPoint = RectOf(category->Object());
  useCase.gameObjectToHighlight = {useCase.gameObjectToPoint};
  const SceneObject* parent = category->Object().Parent();
  if (!parent) return;
  const auto siblings = parent->Children();
  const auto at = std::ranges::find(siblings, Ref<SceneObject>(&category->Object()));
  // The object after the list is highlighted with it. When the list is the last child, it stands
  // alone.
  if (at != siblings.end() && std::next(at) != siblings.end())
    useCase.gameObjectToHighlight.push_back(RectOf(**std::next(at)));
}

}  // namespace

// A step.

void OnBoardingUseCaseController::OnCreate() {
  // A step with a control of its own is completed by the use of that control. Without one, OnFrame
  // or other code completes it.
  const Ref<Selectable> control = autoUseCaseActionGameObject;
  if (!control) return;
  const auto used = [this] {
    // Use of the control does not count before the step is armed, which ShowUseCase does, nor once
    // the step is completed.
    if (armed_ && !OnBoardingManager::IsUseCaseCompleted(onBoardingUseCaseIdentifier)) {
      OnBoardingManager::MarkUseCaseAsCompleted(onBoardingUseCaseIdentifier);
    }
  };
  if (const auto button = control.As<Button>()) {
    Keep(button->onClick.Add(used));
  } else if (const auto toggle = control.As<Toggle>()) {
    Keep(toggle->onValueChanged.Add([used](bool) { used(); }));
  } else if (const auto slider = control.As<Slider>()) {
    Keep(slider->onValueChanged.Add([used](float) { used(); }));
  }
}

bool OnBoardingUseCaseController::PreConditionsMet() const {
  // A step without preconditions passes.
  return std::ranges::all_of(preConditionUseCases, &OnBoardingManager::IsUseCaseCompleted);
}

// A sequence.

// The tour hears of a screen that comes or goes in the next frame: a press that changes screens completes the step of
// the screen that it leaves before that screen leaves the tour, whatever the order in which the press is heard.
void OnBoardingSequence::OnEnable() {
  MainThread::Post([sequence = Ref(this)] {
    const auto tour = OnBoardingManager::Instance();
    // Asked again when the post runs, as the screen may have gone within the same frame. The same
    // holds the other way round in OnDisable.
    if (tour && sequence && sequence->Object().IsActive()) tour->RegisterSequence(sequence);
  });
}

void OnBoardingSequence::OnDisable() {
  MainThread::Post([sequence = Ref(this)] {
    const auto tour = OnBoardingManager::Instance();
    if (tour && (!sequence || !sequence->Object().IsActive())) tour->UnRegisterSequence(sequence);
  });
}

void OnBoardingSequence::OnDestroy() {
  // Done at once and not in the next frame, when this object would no longer be there to compare
  // with.
  if (const auto tour = OnBoardingManager::Instance()) tour->UnRegisterSequence(this);
}

bool OnBoardingSequence::ContainsUseCase(UseCase id) const { return static_cast<bool>(GetUseCase(id)); }

Ref<OnBoardingUseCaseController> OnBoardingSequence::GetUseCase(UseCase id) const {
  for (const auto& useCase : useCases) {
    if (useCase && useCase->onBoardingUseCaseIdentifier == id) return useCase;
  }
  return nullptr;
}

// Moves by one place and tells whether the step there is still to be done. It does not look
// further: a completed step at the new place gives false, just as the end does. With 3 steps the
// cursor stops at 3, where there is no current step.
bool OnBoardingSequence::NextUseCase() {
  if (cursor_ < useCases.size()) ++cursor_;
  return HasOnBoardingUseCase();
}

Ref<OnBoardingUseCaseController> OnBoardingSequence::GetCurrentUseCase() const {
  return cursor_ < useCases.size() ? useCases[cursor_] : nullptr;
}

bool OnBoardingSequence::HasOnBoardingUseCase() const {
  const auto useCase = GetCurrentUseCase();
  return useCase && !OnBoardingManager::IsUseCaseCompleted(useCase->onBoardingUseCaseIdentifier);
}

// Looks at all steps and not at the cursor; empty entries count as done.
bool OnBoardingSequence::IsAllUseCasesCompleted() const {
  return std::ranges::all_of(useCases, [](const auto& useCase) {
    return !useCase || OnBoardingManager::IsUseCaseCompleted(useCase->onBoardingUseCaseIdentifier);
  });
}

void OnBoardingSequence::RestSequence() {
  // The cursor goes back even for a hidden sequence, so that it begins with its first step when
  // its screen is opened.
  cursor_ = 0;
  if (!Object().IsActive()) return;
  if (const auto tour = OnBoardingManager::Instance()) tour->RegisterSequence(this);
}

// A view that pauses the tour.

void DisableOnBoardingIfNeeded::OnEnable() {
  // The view's address is its name with the tour, and OnDisable has to give the same one for the
  // pause to end.
  if (const auto tour = OnBoardingManager::Instance()) tour->AutoDisableForView(this, ignoreOnBoardingUseCaseList);
}

void DisableOnBoardingIfNeeded::OnDisable() {
  if (const auto tour = OnBoardingManager::Instance()) tour->AutoEnableForView(this);
}

// The settings' entry.

void OnBoardingRestartController::OnCreate() {
  Object().SetActive(OnBoardingManager::IsAllowed());
  if (const auto users = app::UserManager::Instance()) {
    // The role may change with the user, so the entry appears and disappears without the settings
    // being built anew.
    Keep(users->OnUserChanged([this](const app::UserData*) { Object().SetActive(OnBoardingManager::IsAllowed()); }));
  }
  if (!restartBtn) return;
  Keep(restartBtn->onClick.Add([] {
    const auto tour = OnBoardingManager::Instance();
    const auto stack = AppScreensManager::GetAppScreensManager();
    if (!tour || !stack) return;
    // The tour begins on the home, which the settings cover.
    stack->CloseSettings(true);
    tour->OpenAndResetOnboarding();
    app::AnalyticsManager::TrackEvent("settings-start-onboarding");
  }));
}

// The dimming.

void TutorialFadeImage::Highlight(std::vector<Ref<RectTransform>> rects) { highlighted_ = std::move(rects); }

// With All, the dimming lets touches through everywhere. With None, the blocker takes them all.
// With any other value the four sides catch them and the hole between stays open, so that the
// highlighted element can be used.
void TutorialFadeImage::SetTouches(TourTouches touches) {
  for (const Ref<Image>& side : sides) {
    if (side) side->raycastTarget = touches != TourTouches::All;
  }
  if (blocker) blocker->Object().SetActive(touches == TourTouches::None);
}

void TutorialFadeImage::OnLateFrame() {
  // The sides are taken in the order top, bottom, left, right.
  if (sides.size() != 4) return;
  const Rect whole = RectOf(Object()).LocalRect();
  // With nothing highlighted the hole has no size, and the top and bottom sides meet and cover the
  // whole.
  const Rect hole = BoundsIn(Object(), highlighted_).value_or(Rect{0, 0, 0, 0});
  const float top = whole.y + whole.height, right = whole.x + whole.width;
  // For a screen from (-50, -100) of 100 by 200 and a hole at (-10, 20) of 20 by 30, the top side
  // is 50 high, the bottom one 120, and the left and right ones are 40 wide and 30 high. The upper
  // two span the full width, so no corner is covered twice. It is worked out anew in each late
  // frame, and so follows elements that move or scroll.
  Place(*sides[0], {whole.x, hole.y + hole.height, whole.width, top - hole.y - hole.height});
  Place(*sides[1], {whole.x, whole.y, whole.width, hole.y - whole.y});
  Place(*sides[2], {whole.x, hole.y, hole.x - whole.x, hole.height});
  Place(*sides[3], {hole.x + hole.width, hole.y, right - hole.x - hole.width, hole.height});
}

// The bubble.

void DynamicTextBubble::UpdateUI(const OnBoardingUseCaseController& useCase) {
  Object().SetActive(true);
  // Beside all that is highlighted too, so that the bubble covers none of it.
  targets_.clear();
  // Without an element to point at the targets stay empty, and the bubble shows without an arrow.
  if (useCase.gameObjectToPoint) {
    targets_.push_back(useCase.gameObjectToPoint);
    targets_.insert(targets_.end(), useCase.gameObjectToHighlight.begin(), useCase.gameObjectToHighlight.end());
  }
  offset_ = useCase.bubbleOffset;
  if (instructionTMP) catalog::LocalizationManager::LocalizeTMP(instructionTMP, useCase.instructionKey);
  // Placed at once, so that the new text does not show for a frame in the old step's position.
  OnLateFrame();
}

void DynamicTextBubble::OnLateFrame() {
  if (!bubble) return;
  SceneObject& space = *bubble->Object().Parent();
  const Rect whole = RectOf(space).LocalRect();
  const auto target = BoundsIn(space, targets_);
  // Judged by the element's middle: in the upper half the bubble goes below it, with the arrow
  // pointing up.
  const bool below = target && target->y + target->height / 2 > whole.y + whole.height / 2;
  if (arrowUp) arrowUp->SetActive(target && below);
  if (arrowDown) arrowDown->SetActive(target && !below);
  bubble->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  if (!target) {
    bubble->SetPivot({0.5f, 0.5f})
        .SetAnchoredPosition({0, whole.y + whole.height * (1 - kScreenSpotFromBottom) - whole.height / 2 - whole.y});
    return;
  }
  // Below an element in the upper half of the screen, above one in the lower half; across, the arrow stands over the
  // element's middle, as far along the bubble as the element is along the screen.
  const float middle = target->x + target->width / 2;
  // On a screen 400 wide that starts at -200, an element with its middle at 100 gives 0.75. The
  // bubble's pivot is then at three quarters of its width, so it reaches further to the left than
  // to the right and stays on the screen more easily.
  const float along = std::clamp((middle - whole.x) / std::max(whole.width, 1.0f), kArrowEdge, 1 - kArrowEdge);
  bubble->SetPivot({along, below ? 1.0f : 0.0f});
  const float y = below ? target->y - offset_ : target->y + target->height + offset_;
  // The anchors are in the middle of the parent, so its centre is taken off the position.
  bubble->SetAnchoredPosition({middle - (whole.x + whole.width / 2), y});
  for (const Ref<SceneObject>& strip : {arrowUp, arrowDown}) {
    if (!strip || strip->Children().empty()) continue;
    // The arrow is the strip's first child and is set to the same share of the width as the pivot.
    RectOf(*strip->Children().front()).SetAnchors({along, 0.5f}, {along, 0.5f}).SetAnchoredPosition({0, 0});
  }
}

// The tour.

bool OnBoardingManager::IsAllowed() { return app::UserManager::IsPhysician(); }

std::string OnBoardingManager::GetPreferencesKeyForUseCase(UseCase id) {
  return fmt::format("{}.{}", "OnBoardingManager", EnumName(id));
}

bool OnBoardingManager::IsOnBoardingCompleted() { return app::AppPreferences::GetBool(CompletedKey(), false); }

void OnBoardingManager::SetOnBoardingCompleted(bool completed) {
  app::AppPreferences::SetBool(CompletedKey(), completed, true);
}

bool OnBoardingManager::IsUseCaseCompleted(UseCase id) {
  // The saved end of the tour outweighs the single steps, which are lost when the app is closed.
  if (IsOnBoardingCompleted()) return true;
  const auto tour = Instance();
  if (!tour) return false;
  const auto state = tour->states_.find(GetPreferencesKeyForUseCase(id));
  return state != tour->states_.end() && state->second;
}

// Clears the record but leaves enabled_ and what is on the screen as they are;
// OpenAndResetOnboarding sees to the restart.
void OnBoardingManager::ResetOnBoarding() {
  SetOnBoardingCompleted(false);
  if (const auto tour = Instance()) {
    tour->states_.clear();
    tour->sequences_.clear();
    tour->current_ = nullptr;
  }
}

void OnBoardingManager::MarkUseCaseAsCompleted(UseCase id) {
  Log::Info("OnBoardingManager: MarkUseCaseAsCompleted {}", EnumName(id));
  const auto tour = Instance();
  if (tour && tour->current_) {
    // While the current step has an unmet precondition, no step is recorded, whichever one is
    // reported.
    const auto step = tour->current_->GetCurrentUseCase();
    if (step && !step->PreConditionsMet()) return;
  }
  // Recorded before OnCompleted runs, as the tour decides there what comes next and reads these
  // states.
  if (tour) tour->states_[GetPreferencesKeyForUseCase(id)] = true;
  // From here on all steps count as completed, so the tour finds no further step and closes.
  if (id == UseCase::HomeAllSet) SetOnBoardingCompleted(true);
  if (tour) tour->OnCompleted(id);
}

bool OnBoardingManager::IsPendingUseCase(UseCase id) const { return current_ && !IsUseCaseCompleted(id); }

void OnBoardingManager::DoOnAwake() {
  if (skipOnBoardingBtn) Keep(skipOnBoardingBtn->onClick.Add([this] { Skip(); }));
  if (visuals) visuals->SetActive(false);
  // It grows in with the first step.
  if (skipOnBoardingBtn && IsAllowed()) skipOnBoardingBtn->Object().SetLocalScale(0.0f);
  if (const auto users = app::UserManager::Instance()) {
    Keep(users->OnUserChanged([this](const app::UserData*) { OnUserChanged(); }));
  }
}

// Returns the tour to its state before any user was known. The saved end of the tour is not
// touched. Cancelling patientList_ matters, because EnableIfNeeded does nothing while a
// subscription is held.
void OnBoardingManager::Forget() {
  states_.clear();
  sequences_.clear();
  current_ = nullptr;
  enabled_ = false;
  patientList_.Cancel();
  HideTour();
}

void OnBoardingManager::OnUserChanged() {
  const auto users = app::UserManager::Instance();
  const auto user = users ? users->CurrentUser() : nullptr;
  // The role is part of the id, so an account that becomes a therapist's counts as a change: "a1"
  // turns into "a1/therapist".
  const std::string userId = user ? user->id + (user->IsPhysician() ? "/therapist" : "") : "";
  // The exchange stores the new id and gives the old one. Without this test, any other change to
  // the same user would throw the tour back to its start.
  if (std::exchange(userId_, userId) == userId) return;
  Forget();
  if (!IsAllowed()) return;
  // Sequences that were shown before the user was a therapist join now.
  for (const Ref<OnBoardingSequence>& sequence : Scene::FindAll<OnBoardingSequence>()) RegisterSequence(sequence);
}

void OnBoardingManager::RegisterSequence(Ref<OnBoardingSequence> sequence) {
  if (!sequence || !IsAllowed() || IsOnBoardingCompleted()) return;
  // Until the tour may begin, the sequence is just remembered, and the last one to register is
  // current. Enable registers it a second time, which then leads on to ShowNext.
  if (!enabled_) {
    current_ = sequence;
    if (std::ranges::find(sequences_, sequence) == sequences_.end()) sequences_.push_back(sequence);
    EnableIfNeeded();
    return;
  }
  // A sequence whose step at the cursor is done waits: it moves on when it becomes current again after another one
  // leaves, or when it is restarted.
  if (!sequence->HasOnBoardingUseCase()) return;
  if (std::ranges::find(sequences_, sequence) == sequences_.end()) sequences_.push_back(sequence);
  // A change to another sequence means another screen, which gets a longer pause before its first
  // step.
  delayed_ = current_ != sequence;
  current_ = sequence;
  ShowNext();
}

void OnBoardingManager::UnRegisterSequence(Ref<OnBoardingSequence> sequence) {
  const bool wasCurrent = current_ == sequence;
  std::erase(sequences_, sequence);
  // A sequence in the background leaves without a trace on the screen.
  if (!wasCurrent) return;
  HideTour();
  // The most recently added of those left takes over, which is as a rule the screen beneath the
  // one that closed.
  current_ = sequences_.empty() ? nullptr : sequences_.back();
  delayed_ = true;
  // The step at the cursor may have been completed while another sequence was current; then the
  // next one is tried, once.
  if (enabled_ && current_ && (current_->HasOnBoardingUseCase() || current_->NextUseCase())) ShowNext();
}

void OnBoardingManager::EnableIfNeeded() {
  // A held subscription means that the check of the patients is already under way.
  if (IsOnBoardingCompleted() || !IsAllowed() || patientList_) return;
  // Once the welcome has been completed, the tour goes on without asking about the patients again.
  if (IsUseCaseCompleted(UseCase::HomeWelcome)) return Enable();
  if (const auto patients = people::PatientDataManager::Instance()) {
    patientList_ = patients->OnViewModelChanged(
        [this](const people::PatientListViewModel& list) { CheckPatientTherapyPlan(list); });
  }
}

// The list is taken by value, as it has to outlive the waits in the loop.
Task<> OnBoardingManager::CheckPatientTherapyPlan(people::PatientListViewModel list) {
  const auto plans = people::TrainingPlanManager::Instance();
  try {
    for (const people::PatientPtr& patient : list.Patients) {
      if (!plans || !co_await plans->LoadTrainingPlansFor(patient)) continue;
      Log::Info("CheckPatientTherapyPlan, therapist has already a patient with a therapy plan");
      // One patient with a plan shows that the therapist knows the app's main path, so the tour is
      // saved as completed and closed, even if it has begun.
      patientList_.Cancel();
      SetOnBoardingCompleted(true);
      sequences_.clear();
      current_ = nullptr;
      enabled_ = false;
      HideTour();
      co_return;
    }
    // After an empty list the subscription stays: the tour starts, but a later list can still end
    // it when a patient in it has a plan.
    if (!list.Patients.empty()) patientList_.Cancel();
    // Asked after the waits, since another list or a skip may have settled the matter meanwhile.
    if (!enabled_ && !IsOnBoardingCompleted()) Enable();
  } catch (const std::exception&) {
    // The tour stays off and the subscription is kept, so the next list brings another try.
    Log::Exception("OnBoardingManager: Could not check the therapist's plans");
  }
}

void OnBoardingManager::Enable() {
  enabled_ = true;
  if (current_) RegisterSequence(current_);
}

void OnBoardingManager::ShowNext() {
  const auto step = current_ ? current_->GetCurrentUseCase() : nullptr;
  if (!step) return;
  // Told before the step is shown, so that a listener can still prepare the screen for it.
  if (OnUseCaseStartedCallback) OnUseCaseStartedCallback(step->onBoardingUseCaseIdentifier);
  ShowUseCase(step);
  app::AnalyticsManager::TrackEventWithValue("onboarding-use-case-started",
                                             static_cast<std::int64_t>(step->onBoardingUseCaseIdentifier));
}

// Has three outcomes. A step with an unmet precondition hides the tour; a step whose own object or
// highlighted elements are not active yet hides it too, but is kept in waitingFor_ for OnFrame to
// try again; otherwise the step is shown.
void OnBoardingManager::ShowUseCase(Ref<OnBoardingUseCaseController> useCase, bool animate) {
  if (!useCase) return;
  const std::string name(EnumName(useCase->onBoardingUseCaseIdentifier));
  Log::Info("OnBoardingManager:ShowUseCase:{}", name);
  waitingFor_ = nullptr;
  if (!useCase->PreConditionsMet()) return HideTour();
  if (!useCase->Object().IsActive()) {
    Log::Info("OnBoardingManager:ShowUseCase: waiting for use case {}", name);
    HideTour();
    waitingFor_ = useCase;
    return;
  }
  if (!useCase->gameObjectToHighlight.empty() && !AllShown(useCase->gameObjectToHighlight)) {
    Log::Info("OnBoardingManager:ShowUseCase: waiting for game objects {}", name);
    HideTour();
    waitingFor_ = useCase;
    return;
  }
  if (useCase->onBoardingUseCaseIdentifier == UseCase::HomeUserOtherList) PointAtGameList(*useCase);
  // A step that is already on the screen is set again without a fade.
  const bool changed = currentOnBoardingUseCase != useCase->onBoardingUseCaseIdentifier || !visible_;
  // In the next frame: a screen that has just come shows its layout only then.
  scrollPending_ = useCase->gameObjectToPoint;
  currentOnBoardingUseCase = useCase->onBoardingUseCaseIdentifier;
  shown_ = useCase;
  useCase->Arm();
  shownAt_ = Time::FrameCount();
  visible_ = true;
  if (visuals) visuals->SetActive(true);
  if (skipOnBoardingBtn) skipOnBoardingBtn->Object().SetActive(true);
  // No touch gets through during the change, so that a hasty tap does not reach the element before
  // its text can be read. The step's own setting comes with the last callback.
  if (tutorialFadeImage) tutorialFadeImage->SetTouches(TourTouches::None);

  // The old step fades out, the new one's highlights and text take its place, and it fades in.
  animation_.Kill();
  // Without a fade the same sequence runs with lengths of 0, so both cases share the order of
  // steps.
  const bool fade = animate && changed;
  const float seconds = fade ? kFadeSeconds : 0;
  const Ref<SceneObject> bubble = dynamicTextBubble ? Ref(&dynamicTextBubble->Object()) : nullptr;
  const Ref<CanvasGroup> dim = tutorialFadeImage ? tutorialFadeImage->group : nullptr;
  animation_ = Sequence(*this);
  if (bubble) animation_.Append(TweenScale(*bubble, 0, seconds));
  if (dim) animation_.Join(TweenMember(*dim, &CanvasGroup::alpha, 0, seconds));
  if (fade) animation_.AppendInterval(delayed_ ? kPauseAfterSwitchSeconds : kPauseSeconds);
  // The highlight moves while the dimming is transparent, and the text changes while the bubble
  // has no size, so neither jump is seen. The step is tested in each callback, as its screen may
  // close during the fade.
  animation_.AppendCallback([this, useCase] {
    if (tutorialFadeImage && useCase) tutorialFadeImage->Highlight(useCase->gameObjectToHighlight);
  });
  if (skipOnBoardingBtn && skipOnBoardingBtn->Object().IsActiveSelf()) {
    animation_.Join(TweenScale(skipOnBoardingBtn->Object(), 1, seconds));
  }
  animation_.AppendCallback([this, useCase] {
    if (dynamicTextBubble && useCase) dynamicTextBubble->UpdateUI(*useCase);
  });
  if (bubble) animation_.Append(TweenScale(*bubble, 1, seconds));
  if (dim) animation_.Join(TweenMember(*dim, &CanvasGroup::alpha, kDimAlpha, seconds));
  animation_.AppendCallback([this, useCase] {
    if (tutorialFadeImage && useCase) tutorialFadeImage->SetTouches(useCase->raycast);
  });
  // The longer pause holds for a single change; later steps on the same screen follow quickly.
  delayed_ = false;
}

void OnBoardingManager::OnFrame() {
  // A dialog or a picker of the stack lies under the dimming: the tour steps aside while one is open.
  const auto stack = AppScreensManager::GetAppScreensManager();
  // The tour stays paused until the last view that asked for it has gone.
  const bool paused = !pendingScreens_.empty() ||
                      (stack && (stack->TryGetScreen<app::DialogView>() || stack->TryGetScreen<GeneralPickerPopup>()));
  // visible_ is kept during a pause, so the step comes back as it was.
  if (visuals) visuals->SetActive(visible_ && !paused);
  // Nothing below runs during a pause, so taps in a dialog do not complete a step.
  if (paused) return;
  // Taken out of scrollPending_ as it is used: the element is brought into view once, and the user
  // can scroll freely after that.
  if (const Ref<RectTransform> element = std::exchange(scrollPending_, nullptr)) ScrollIntoView(*element);
  if (waitingFor_) {
    // The tour may have moved on in the meantime; a step that is no longer current must not appear
    // late.
    const bool current = current_ && current_->GetCurrentUseCase() == waitingFor_;
    if (!current) {
      waitingFor_ = nullptr;
    } else if (waitingFor_->Object().IsActive() &&
               (waitingFor_->gameObjectToHighlight.empty() || AllShown(waitingFor_->gameObjectToHighlight))) {
      ShowUseCase(waitingFor_);
    }
  }
  // A tap anywhere completes a step, but not one that waits for its own control or is completed by
  // other code.
  if (!shown_ || shown_->autoUseCaseActionGameObject || shown_->isManagedByCode) return;
  // A step shown in frame 100 takes a tap from frame 102 on, and not before its fade has ended.
  if (Time::FrameCount() - shownAt_ < kSettleFrames || animation_.IsActive()) return;
  const auto pointers = Input::Pointers();
  if (std::ranges::any_of(pointers, &Pointer::wentUp)) MarkUseCaseAsCompleted(shown_->onBoardingUseCaseIdentifier);
}

void OnBoardingManager::HideTour() {
  currentOnBoardingUseCase = UseCase::None;
  shown_ = nullptr;
  // The remaining callbacks of a half-finished change must not bring a step back.
  animation_.Kill();
  if (!visible_ || !dynamicTextBubble) {
    visible_ = false;
    return;
  }
  // Touches are free at once, even though the bubble still takes a moment to shrink.
  if (tutorialFadeImage) tutorialFadeImage->SetTouches(TourTouches::All);
  animation_ = Sequence(*this).Append(TweenScale(dynamicTextBubble->Object(), 0, kFadeSeconds));
  if (skipOnBoardingBtn && skipOnBoardingBtn->Object().IsActiveSelf()) {
    animation_.Join(TweenScale(skipOnBoardingBtn->Object(), 0, kFadeSeconds));
  }
  // Cleared last, since OnFrame switches the visuals off by it and would cut the animation short.
  animation_.AppendCallback([this] { visible_ = false; });
}

void OnBoardingManager::OnCompleted(UseCase id) {
  if (OnUseCaseCompletedCallback) OnUseCaseCompletedCallback(id);
  if (!current_) return HideTour();
  // A step of another sequence is recorded by the caller but changes nothing on the screen.
  if (!current_->ContainsUseCase(id)) return;
  const auto step = current_->GetCurrentUseCase();
  if (!step) return;
  app::AnalyticsManager::TrackEventWithValue("onboarding-use-case-finished",
                                             static_cast<std::int64_t>(step->onBoardingUseCaseIdentifier));
  // A later step of this sequence can be completed ahead of its turn; the current one stays until
  // it is done itself.
  if (step->onBoardingUseCaseIdentifier != id) return;
  // The tour also closes when the next step has already been completed.
  if (!current_->NextUseCase()) return HideTour();
  ShowNext();
}

void OnBoardingManager::Skip() {
  // Saved, so the tour does not come back at the next start, but only when it is restarted.
  SetOnBoardingCompleted(true);
  sequences_.clear();
  current_ = nullptr;
  enabled_ = false;
  HideTour();
  app::AnalyticsManager::TrackEvent("onboarding-skip");
}

void OnBoardingManager::AutoDisableForView(const void* view, const std::vector<UseCase>& ignoreOnBoardingUseCaseList) {
  // Decided when the view opens. A view that belongs to the current step is not entered in the
  // list, so the step goes on over it, and the later AutoEnableForView finds nothing to remove.
  if (!current_ ||
      std::ranges::find(ignoreOnBoardingUseCaseList, currentOnBoardingUseCase) != ignoreOnBoardingUseCaseList.end()) {
    return;
  }
  pendingScreens_.push_back(view);
}

void OnBoardingManager::AutoEnableForView(const void* view) { std::erase(pendingScreens_, view); }

void OnBoardingManager::OpenAndResetOnboarding() {
  ResetOnBoarding();
  // Set before the sequences restart, or they would be remembered without being shown. The
  // patients are not asked this time, and the subscription is cancelled so that a list cannot end
  // a tour that was started by hand.
  enabled_ = true;
  patientList_.Cancel();
  // Hidden sequences are included to have their cursors set back; RestSequence registers the
  // active ones.
  for (const Ref<OnBoardingSequence>& sequence : Scene::FindAll<OnBoardingSequence>(Inactive::Include)) {
    sequence->RestSequence();
  }
}

}  // namespace orvessa::screens
