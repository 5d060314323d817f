/*
 * Scrolls by changing the content's local position within its parent, with Correction telling how
 * far a move would overshoot the ends. Drags and the wheel move the content at once. The late
 * frame then obeys a scrollbar that was moved, lets the content glide or spring back, and reports
 * the position to the scrollbar and the listeners. The scrollbar holds just a value and a handle
 * size and knows nothing of the view, which polls it.
 */
#include "platform/ui/controls/scroll_view.h"

#include "platform/ui/paint/screen_mapping.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"

namespace orvessa {
namespace {

constexpr float kSpeedKeptPerSecond = 0.1f;
constexpr float kRestSpeed = 8;      ///< Units a second.
constexpr float kFlightSpeed = 300;  ///< Above it, a touch only stops the list.
constexpr float kSpringRate = 14;    ///< Per second.
// The shown pull nears this without reaching it: a finger 240 units past the end shows 80, as 240
// * 240 / 720.
constexpr float kMaxOverpull = 240;  ///< Units.
constexpr float kSlack = 0.25f;      ///< Units within which an end counts as reached.
constexpr float kMinHandleSize = 0.08f;

/// How far the content follows a finger that has pulled past the end.
float RubberBand(float pull) { return kMaxOverpull * pull / (std::abs(pull) + 2 * kMaxOverpull); }

}  // namespace

void Scrollbar::SetValue(float value) {
  const float before = value_;
  SetValueSilently(value);
  if (value_ != before) onValueChanged.Notify(value_);
}

void Scrollbar::SetValueSilently(float value) {
  value_ = Clamp01(value);
  ShowHandle();
}

void Scrollbar::SetSize(float size) {
  size_ = Clamp(size, kMinHandleSize, 1);
  ShowHandle();
}

void Scrollbar::OnDrag(const UiPointerEvent& event) {
  // The handle can travel only the part of the bar that it does not fill: with a height of 400 and
  // a size of 0.25, a drag of 30 changes the value by 30 / 300 = 0.1.
  const float travel = RectOf(*this).ScreenRect().height * (1 - size_);
  if (travel > 0) SetValue(value_ + event.delta.y / travel);
}

void Scrollbar::ShowHandle() {
  if (!handleRect) return;
  handleRect->Object().SetActive(size_ < 1);
  const float bottom = value_ * (1 - size_);
  handleRect->SetAnchors({handleRect->AnchorMin().x, bottom}, {handleRect->AnchorMax().x, bottom + size_});
}

// The content must be set and have a parent, as neither is checked here.
RectTransform& ScrollView::Viewport() const { return RectOf(*content->Object().Parent()); }

Rect ScrollView::ContentBounds() const {
  const Vector3 scale = content->Object().LocalScale();
  return ScreenMapping{content->Object().LocalPosition().XY(), {scale.x, 0}, {0, scale.y}}.ToScreen(
      content->LocalRect());
}

Vector2 ScrollView::Overflow() const {
  const Vector2 overflow = ContentBounds().Size() - Viewport().Size();
  return {overflow.x > kSlack ? overflow.x : 0, overflow.y > kSlack ? overflow.y : 0};
}

Vector2 ScrollView::NormalizedPosition() const {
  const Vector2 overflow = Overflow(), hidden = Viewport().LocalRect().Min() - ContentBounds().Min();
  Vector2 position;
  for (int axis : {0, 1}) {
    // Skipping an axis without overflow also avoids dividing by zero. With content of 1000 in a
    // view of 400, 150 hidden below the low edge gives 150 / 600 = 0.25; within the slack of an
    // end the result is exactly 0 or 1.
    if (overflow[axis] == 0 || hidden[axis] <= kSlack) continue;
    position[axis] = hidden[axis] >= overflow[axis] - kSlack ? 1 : hidden[axis] / overflow[axis];
  }
  return position;
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
  const std::optional<Vector2> reported = reported_;
  SetNormalizedPositionSilently(position);
  // The silent set has recorded the new position as reported. Putting the old one back lets Report
  // see the difference and notify.
  reported_ = reported;
  Report();
}

void ScrollView::SetNormalizedPositionSilently(Vector2 position) {
  Ui::UpdateLayouts();
  const Vector2 overflow = Overflow(), hidden = Viewport().LocalRect().Min() - ContentBounds().Min();
  Vector2 shift = Correction();
  for (int axis : {0, 1})
    if (Scrolls(axis) && overflow[axis] > 0) shift[axis] = hidden[axis] - Clamp01(position[axis]) * overflow[axis];
  MoveContent(shift);
  velocity_ = {};
  reported_ = NormalizedPosition();
}

Vector2 ScrollView::Correction(Vector2 shift) const {
  const Rect view = Viewport().LocalRect(), bounds = ContentBounds();
  // The moves that would align the low edges and the high edges. For content larger than the view,
  // any move between the two is allowed, and the one nearest to 0 is taken: content from 50 to
  // 1050 in a view from 0 to 400 allows -650 to -50, so it moves by -50.
  const Vector2 toLowEnd = view.Min() - bounds.Min() - shift, toHighEnd = view.Max() - bounds.Max() - shift;
  // Content that fits rests at the top, and at the side where reading starts.
  Vector2 correction;
  for (int axis : {0, 1}) {
    if (!Scrolls(axis)) continue;
    const bool fits = toHighEnd[axis] >= toLowEnd[axis];
    const bool startsHigh = axis == 1 || content->IsMirrored();
    correction[axis] = !fits        ? Clamp(0, toHighEnd[axis], toLowEnd[axis])
                       : startsHigh ? toHighEnd[axis]
                                    : toLowEnd[axis];
  }
  return correction;
}

void ScrollView::MoveContent(Vector2 shift) {
  if (shift == Vector2{}) return;
  SceneObject& object = content->Object();
  object.SetLocalPosition(object.LocalPosition() + Vector3::From(shift));
}

SizeRequest ScrollView::Measure(Axis axis) {
  if (!content) return {};
  const SizeRequest request = UiSystem::Get().layout.Request(*content, axis);
  return {Scrolls(static_cast<int>(axis)) ? 0 : request.min, request.preferred};
}

// Stops a glide of any speed, but the answer depends on the speed it had before.
bool ScrollView::CatchPress() { return std::exchange(velocity_, {}).Length() > kFlightSpeed; }

bool ScrollView::WantsDrag(const UiPointerEvent& event) {
  return content && Scrolls(IsMostlyHorizontal(event) ? 0 : 1);
}

void ScrollView::OnBeginDrag(const UiPointerEvent&) {
  isDragging_ = true;
  velocity_ = overpull_ = {};
}

void ScrollView::OnDrag(const UiPointerEvent& event) {
  const auto from = Viewport().ScreenToLocal(event.position - event.delta),
             to = Viewport().ScreenToLocal(event.position);
  if (!from || !to) return;
  const Vector2 moved{horizontal ? to->x - from->x : 0, vertical ? to->y - from->y : 0};
  dragged_ += moved;
  // The content stands at the softened pull, not at the finger's. So this goes back to the end
  // first, then adds the finger's whole pull and the new movement. After a pull of 240, shown as
  // 80, moving back by 240 gives -80 + 240 - 240 = -80, which lands exactly on the end.
  const Vector2 wanted = Correction() + overpull_ + moved;
  const Vector2 correction = Correction(wanted);
  overpull_ = elastic ? -correction : Vector2{};
  MoveContent(wanted + correction + Vector2{RubberBand(overpull_.x), RubberBand(overpull_.y)});
}

void ScrollView::OnEndDrag(const UiPointerEvent&) {
  isDragging_ = false;
  isSpringing_ = overpull_ != Vector2{};
  if (!inertia || isSpringing_) velocity_ = {};
}

bool ScrollView::OnWheel(Vector2 notches) {
  if (!content) return false;
  // A plain wheel turns a sideways list only when no list above would take it.
  const bool sideways = !vertical && notches.x == 0 && Object().FindAllInParents<ScrollView>().size() == 1;
  const Vector2 wanted =
      (sideways ? Vector2{notches.y, 0} : Vector2{horizontal ? -notches.x : 0, vertical ? -notches.y : 0}) *
      kUnitsPerNotch;
  const Vector2 shift = wanted + Correction(wanted);
  if (wanted == Vector2{} || shift.Length() < kSlack) return false;
  velocity_ = {};
  MoveContent(shift);
  return true;
}

void ScrollView::OnDisable() {
  isDragging_ = isSpringing_ = false;
  velocity_ = {};
}

void ScrollView::OnLateFrame() {
  if (!content) return;
  Ui::UpdateLayouts();
  // This must come before Report, which overwrites the remembered value and would lose the user's
  // move of the scrollbar.
  if (verticalScrollbar && verticalScrollbar->Value() != scrollbarValue_)
    SetNormalizedPosition({NormalizedPosition().x, verticalScrollbar->Value()});

  const float seconds = Time::UnscaledDelta();
  if (!isDragging_) {
    Coast(seconds);
  } else if (seconds > 0) {
    // Blends in this frame's speed, about a third of it at 60 frames a second. A finger that rests
    // before letting go brings the speed down, so the list is not flung.
    velocity_ = Lerp(velocity_, dragged_ / seconds, 20 * seconds);
  }
  dragged_ = {};
  Report();
}

void ScrollView::Coast(float seconds) {
  // The power makes the slowing independent of the frame rate: 1000 units a second become 100
  // after one second, however many frames that took.
  velocity_ = velocity_.Length() > kRestSpeed ? velocity_ * std::pow(kSpeedKeptPerSecond, seconds) : Vector2{};
  const Vector2 glide = velocity_ * seconds;
  const Vector2 correction = Correction(glide);
  for (int axis : {0, 1})
    if (correction[axis] != 0) velocity_[axis] = 0;
  isSpringing_ &= correction.Length() > 1;
  // A spring covers about a fifth of the remaining way in a frame of 1/60 second, until one unit
  // or less is left. Otherwise the whole correction applies at once, as when the content has
  // shrunk.
  MoveContent(glide + correction * (isSpringing_ ? 1 - std::exp(-kSpringRate * seconds) : 1));
}

void ScrollView::Report() {
  const Vector2 position = NormalizedPosition();
  if (verticalScrollbar && Object().IsActive()) {
    verticalScrollbar->SetSize(Overflow().y > 0 ? Viewport().Height() / ContentBounds().height : 1);
    // Remembered so that the next late frame does not take this value for a move by the user.
    scrollbarValue_ = position.y;
    verticalScrollbar->SetValue(position.y);
  }
  if (std::exchange(reported_, position) != position) onValueChanged.Notify(position);
}

}  // namespace orvessa
