// How the card's panel comes and goes. All of it runs on real time, as a card may show while the game stands still.
#include <algorithm>

#include "app/preferences/app_preferences.h"
#include "app/preferences/preference_keys.h"
#include "input/guidelines/experience_guideline.h"
#include "input/guidelines/experience_guidelines_controller.h"
#include "input/guidelines/guideline_fill_bar_controller.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_tweens.h"

namespace orvessa::input {
namespace {

using Mode = GuidelineAppearanceMode;

constexpr float kSeconds = ExperienceGuidelinesController::PanelAnimationDuration;
constexpr float kExitDelay = 0.3f;
constexpr float kDimmedAlpha = 0.95f;

struct PanelLayout {
  std::optional<Vector2> pivot;  ///< None keeps that of the card before.
  float scale;
};

/// Of the top cards that keep to one side of the screen: low enough to pass under the HUD in that corner, whichever
/// control stands there in the direction of writing, and small enough to end above a player's figure in the lower
/// corner.
constexpr float kSideTopPivotY = 0.7f, kSideTopScale = 0.31f;
/// How far a corner card's title may shrink to keep to one line.
constexpr float kLeastCornerTitle = 0.7f;

bool IsTopPopup(GuidelineCardSize size) {
  return size == GuidelineCardSize::TopLeftPopup || size == GuidelineCardSize::TopRightPopup;
}

PanelLayout LayoutFor(GuidelineCardSize size, ExperienceGuidelinesController::TopCardsSide topSide) {
  using Side = ExperienceGuidelinesController::TopCardsSide;
  if (topSide == Side::Left && IsTopPopup(size)) return {Vector2{0, kSideTopPivotY}, kSideTopScale};
  if (topSide == Side::Right && IsTopPopup(size)) return {Vector2{1, kSideTopPivotY}, kSideTopScale};
  switch (size) {
    case GuidelineCardSize::Upper:
      return {std::nullopt, 0.6f};
    case GuidelineCardSize::BottomLeftPopup:
      return {Vector2{0, 0}, 0.35f};
    case GuidelineCardSize::BottomRightPopup:
      return {Vector2{1, 0}, 0.32f};
    // The top corners mirror with the HUD, so that a card keeps clear of the score in Hebrew and Arabic too.
    case GuidelineCardSize::TopLeftPopup:
      return {Vector2{Ui::IsRightToLeft() ? 1.0f : 0.0f, 0.85f}, 0.35f};
    case GuidelineCardSize::TopRightPopup:
      return {Vector2{Ui::IsRightToLeft() ? 0.0f : 1.0f, 0.85f}, 0.35f};
    default:
      return {Vector2{0.5f, 0.5f}, 1};
  }
}

/// Where the panel waits out of sight, in panel sizes; zero for a mode that does not slide.
Vector2 OffScreenShift(Mode mode) {
  if (mode == Mode::LeftToRight) return {-1, 0};
  if (mode == Mode::RightToLeft) return {1, 0};
  return {0, mode == Mode::TopToBottom ? 1.0f : 0.0f};
}

}  // namespace

void ExperienceGuidelinesController::AnimateIn() {
  entrance_.Kill();
  exit_.Kill();
  KillTweens(frameBackground);
  if (cardSize_ == GuidelineCardSize::FullScreen) {
    TweenAlpha(*frameBackground, kDimmedAlpha, kSeconds).WithUnscaledTime();
  } else {
    frameBackground->SetAlpha(0);
  }
  const PanelLayout layout = LayoutFor(cardSize_, topCardsSide);
  if (IsTopPopup(cardSize_) && topCardsSide == TopCardsSide::Left && appearanceMode_ == Mode::RightToLeft)
    appearanceMode_ = Mode::LeftToRight;
  if (IsTopPopup(cardSize_) && topCardsSide == TopCardsSide::Right && appearanceMode_ == Mode::LeftToRight)
    appearanceMode_ = Mode::RightToLeft;
  // A smaller card is the whole panel scaled down: its title grows to stay readable from where the player stands. On a
  // corner card it keeps to one line, a little smaller where it must, so that the figure or picture below keeps room;
  // one too long for that takes a second line after all (`FitCornerTitle`).
  title->fontSize = std::max(titleSize_, leastTitleSize / layout.scale);
  const bool corner = cardSize_ != GuidelineCardSize::FullScreen && cardSize_ != GuidelineCardSize::Upper;
  title->maxLines = corner ? 1 : titleLines_;
  title->minFontSize = corner ? title->fontSize * kLeastCornerTitle : 0;
  // That corner belongs to the camera preview.
  if (cardSize_ == GuidelineCardSize::BottomRightPopup &&
      app::AppPreferences::GetBool(app::PreferenceKeys::KeyMiniGameCameraActive, false)) {
    appearanceMode_ = Mode::NoAnimation;
    progress->Object().SetActive(false);
  }

  if (layout.pivot) panel->SetPivot(*layout.pivot);
  FitBesideKeptControls();
  restingPlace_ = cardSize_ == GuidelineCardSize::FullScreen ? Vector2{} : AwayFromKeptControls(layout.scale);
  panel->SetAnchoredPosition(restingPlace_ + Scale(OffScreenShift(appearanceMode_), panel->Size()));
  panel->Object().SetLocalScale(appearanceMode_ == Mode::CenterPopup ? 0 : layout.scale);
  if (appearanceMode_ == Mode::NoAnimation) return;

  entrance_ = appearanceMode_ == Mode::CenterPopup ? TweenScale(panel->Object(), layout.scale, kSeconds)
                                                   : TweenAnchoredPosition(*panel, restingPlace_, kSeconds);
  entrance_.WithEase(Ease::OutQuint).WithUnscaledTime().OnComplete([this] {
    if (model_) model_->StartAnimation();
  });
}

void ExperienceGuidelinesController::FitCornerTitle() {
  if (title->maxLines != 1 || titleLines_ == 1 || RectOf(*title).Width() <= 0 || !title->Layout().truncated) return;
  title->maxLines = titleLines_;
  title->minFontSize = 0;
}

void ExperienceGuidelinesController::KeepClearOf(Ref<RectTransform> control) {
  std::erase_if(keptClear_, [&](const Ref<RectTransform>& kept) { return !kept || kept == control; });
  keptClear_.push_back(control);
}

void ExperienceGuidelinesController::FitBesideKeptControls() {
  const Vector2 shrink = cardSize_ == GuidelineCardSize::FullScreen ? -2 * Clearance() : Vector2{};
  if (panel->SizeDelta() != shrink) panel->SetSizeDelta(shrink);
}

Vector2 ExperienceGuidelinesController::Clearance() {
  std::erase_if(keptClear_, [](const Ref<RectTransform>& kept) { return !kept; });
  const RectTransform* area = panel->ParentRect();
  if (!area) return {};
  const Rect screen = area->ScreenRect();
  if (screen.width <= 0 || screen.height <= 0) return {};
  // In pixels: from the nearer edge to the far side of each control, along each axis.
  Vector2 reach;
  for (const auto& control : keptClear_) {
    const Rect rect = control->ScreenRect();
    const Vector2 margin = Max({}, Min(rect.Min() - screen.Min(), screen.Max() - rect.Max()));
    reach = Max(reach, margin + rect.Size());
  }
  // Giving up columns costs a wide screen less than giving up bands, and an upright one more.
  const Vector2 perPixel{area->Width() / screen.width, area->Height() / screen.height};
  if (reach.x / screen.width <= reach.y / screen.height) return {reach.x * perPixel.x, 0};
  return {0, reach.y * perPixel.y};
}

Vector2 ExperienceGuidelinesController::AwayFromKeptControls(float scale) {
  const RectTransform* area = panel->ParentRect();
  if (!area) return {};
  const Rect screen = area->ScreenRect();
  if (screen.height <= 0) return {};
  // In pixels: where the card would rest, as its panel is scaled about its pivot.
  const Vector2 size = screen.Size() * scale;
  const Rect card{screen.x + panel->Pivot().x * (screen.width - size.x),
                  screen.y + panel->Pivot().y * (screen.height - size.y), size.x, size.y};
  float shift = 0;
  for (const auto& control : keptClear_) {
    const Rect rect = control ? control->ScreenRect() : Rect{};
    if (!card.Overlaps(rect)) continue;
    if (rect.Center().y > card.Center().y) {
      shift = std::min(shift, rect.y - (screen.Max().y - rect.Max().y) - card.Max().y);
    } else {
      shift = std::max(shift, rect.Max().y + (rect.y - screen.y) - card.y);
    }
  }
  return {0, shift * area->Height() / screen.height};
}

void ExperienceGuidelinesController::Exit(bool animate, bool fillBar, std::function<void()> onHidden) {
  if (!isShowing_ && !isShowingSyncState_) return;
  isShowingSyncState_ = pendingTutorial_ = false;
  needToHideIn_ = -1;
  secondPhase_.Kill();
  entrance_.Kill();
  exit_.Kill();
  KillTweens(frameBackground);
  TweenAlpha(*frameBackground, 0, kSeconds).WithUnscaledTime();
  const Tween fill = fillBar ? progress->GetFillingTween(1) : Tween();
  if (!animate) {
    exitCallbacks_.clear();
    return FinishExit();
  }

  if (onHidden) exitCallbacks_.push_back(std::move(onHidden));
  exit_ = Sequence(*this).Append(fill);
  AppendExitAnimation();
  exit_.WithDelay(kExitDelay).WithUnscaledTime().OnComplete([this] {
    FinishExit();
    RunExitCallbacks();
  });
  if (appearanceMode_ == Mode::NoAnimation) NotifyHidden();
}

void ExperienceGuidelinesController::AppendExitAnimation() {
  if (appearanceMode_ == Mode::NoAnimation) {
    exit_.Append(TweenColor(*panelFrameImage, standardPanelColor, kSeconds))
        .Join(TweenAlpha(*cameraGuidelineActive, 0, kSeconds))
        .Join(TweenAlpha(*cameraGuidelineInActive, 0, kSeconds));
    return;
  }
  const Tween leaving =
      appearanceMode_ == Mode::CenterPopup
          ? TweenScale(panel->Object(), 0, kSeconds)
          : TweenAnchoredPosition(*panel, restingPlace_ + Scale(OffScreenShift(appearanceMode_), panel->Size()),
                                  kSeconds);
  exit_.Append(leaving.WithEase(Ease::InCubic));
}

void ExperienceGuidelinesController::FinishExit() {
  // Also after a slide: a panel that is merely off the screen would come back when the screen turns.
  panel->Object().SetLocalScale(0);
  if (model_) model_->DestroyObject();
  model_ = nullptr;
  HideCameraFeed();
  if (Object().IsActive()) {
    StartRoutine(MarkNotShowingAtEndOfFrame());
  } else {
    isShowing_ = false;
  }
  NotifyHidden();
}

Routine ExperienceGuidelinesController::MarkNotShowingAtEndOfFrame() {
  co_await EndOfFrame();
  if (!model_) isShowing_ = false;  // Unless a new card came meanwhile.
}

void ExperienceGuidelinesController::NotifyHidden() const {
  onInstructionHidden.Notify(lastCardShowsCamera_ || isTutorialMode_, appearanceMode_);
}

void ExperienceGuidelinesController::RunExitCallbacks() {
  for (const auto& callback : std::exchange(exitCallbacks_, {})) callback();
}

}  // namespace orvessa::input
