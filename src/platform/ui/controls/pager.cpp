/*
 * Keeps apart the index of the chosen page and a fractional position in pages. A drag moves only
 * the position; its end, the wheel or code chooses the index. Each late frame eases the position
 * towards the index unless a drag is on, then places the panels around it.
 */
#include "platform/ui/controls/pager.h"

#include "platform/ui/ui.h"

namespace orvessa {
namespace {

constexpr float kTurnDistance = 0.12f;  ///< Pages that a swipe must cover to turn one.
constexpr float kMaxOverpull = 0.15f;   ///< Pages.
constexpr float kSnapSeconds = 0.1f;

}  // namespace

std::vector<Ref<SceneObject>> Pager::Panels() const {
  std::vector<Ref<SceneObject>> panels = Object().Children();
  std::erase_if(panels, [](const Ref<SceneObject>& panel) { return !panel->IsActiveSelf(); });
  return panels;
}

void Pager::Center(int index, bool animate, bool notify) {
  // The upper bound stays at 0 when there are no panels, so the index cannot become negative.
  const int previous = std::exchange(centered_, ClampInt(index, 0, std::max(0, static_cast<int>(Panels().size()) - 1)));
  if (!animate) {
    position_ = static_cast<float>(centered_);
    speed_ = 0;
  }
  if (notify && centered_ != previous) onPanelCentered.Notify(centered_, previous);
}

void Pager::OnDrag(const UiPointerEvent& event) {
  const float width = RectOf(*this).ScreenRect().width;
  if (width <= 0) return;
  const float last = static_cast<float>(Panels().size()) - 1;
  position_ = Clamp(position_ - Direction() * event.delta.x / width, -kMaxOverpull, last + kMaxOverpull);
}

void Pager::OnEndDrag(const UiPointerEvent&) {
  isDragging_ = false;
  const float pulled = position_ - static_cast<float>(centered_);
  // Truncation drops any part of a page, so 0.88 is added in the direction of the pull: 0.15
  // becomes 1.03 and turns the page, 0.1 becomes 0.98 and falls back, and -0.3 becomes -1.18, one
  // page back.
  GoToPanel(centered_ + TruncateToInt(pulled + Sign(pulled) * (1 - kTurnDistance)));
}

bool Pager::OnWheel(Vector2 notches) {
  if (!swipeable) return false;
  const float forward = notches.x != 0 ? notches.x * Direction() : -notches.y;
  const int before = centered_;
  if (forward != 0) GoToPanel(centered_ + static_cast<int>(Sign(forward)));
  return centered_ != before;
}

void Pager::OnLateFrame() {
  const std::vector<Ref<SceneObject>> panels = Panels();
  // Panels may have been removed or hidden since the last frame; the clamp then picks the last one
  // left.
  if (centered_ >= std::ssize(panels)) GoToPanel(centered_, false);
  const auto target = static_cast<float>(centered_);
  if (!isDragging_ && Time::UnscaledDelta() > 0) {
    const bool arrived = std::abs(position_ - target) < 1e-4f;
    position_ = arrived ? target : SmoothDamp(position_, target, speed_, kSnapSeconds, Time::UnscaledDelta());
  }

  Ui::UpdateLayouts();
  const RectTransform& view = RectOf(*this);
  for (size_t i = 0; i < panels.size(); ++i) {
    // A listener told of the new index above may have destroyed a panel of this list.
    if (!panels[i]) continue;
    const Vector2 offset{Direction() * (static_cast<float>(i) - position_) * view.Width(), 0};
    RectOf(*panels[i]).SetAnchors({0, 0}, {1, 1}).SetSizeDelta({}).SetAnchoredPosition(offset);
  }
}

float Pager::Direction() const { return mirrorable && Ui::IsRightToLeft() ? -1 : 1; }

}  // namespace orvessa
