/*
 * Works out a rectangle's size and local position from its anchors, pivot, size delta and driven
 * lengths. Setters store their value and lead to Resolve, which first takes in any move made on
 * the object itself, then places it, and goes on to the children only when its own rectangle
 * changed. Layout groups come in through DriveLength and DrivePlace, whose lengths outrank the
 * size delta. A size change queues a new layout where a group or fitter depends on it.
 */
#include "platform/ui/rect_transform.h"

#include "platform/ui/layout/layout_group.h"
#include "platform/ui/paint/screen_mapping.h"
#include "platform/ui/ui.h"

namespace orvessa {

RectTransform& RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  Resolve();
  return *this;
}

RectTransform& RectTransform::SetPivot(Vector2 pivot) {
  pivot_ = pivot;
  Resolve();
  return *this;
}

// Whatever the object has moved since it was last placed counts as part of the position. In a
// mirrored rectangle x runs the other way: at anchored x 10, a move of 5 to the right reads as 5.
Vector2 RectTransform::AnchoredPosition() const {
  const Vector2 moved = Object().LocalPosition().XY() - placedAt_;
  return anchoredPosition_ + Vector2{placedMirrored_ ? -moved.x : moved.x, moved.y};
}

RectTransform& RectTransform::SetAnchoredPosition(Vector2 position) {
  // Settles an outside move first; otherwise Resolve would add it on top of the new position.
  AdoptMove();
  anchoredPosition_ = position;
  Resolve();
  return *this;
}

RectTransform& RectTransform::SetSizeDelta(Vector2 size) {
  if (size == sizeDelta_) return *this;
  sizeDelta_ = size;
  Resolve();
  if (drivenLength_[0] || drivenLength_[1]) detail::MarkLayoutDirty(*this);
  return *this;
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::OffsetMax() const { return OffsetMin() + sizeDelta_; }

RectTransform& RectTransform::SetOffsets(Vector2 min, Vector2 max) {
  // With pivot 0.5, offsets of 10 and -10 give a size delta of -20 and an anchored position of 10
  // - 20 * 0.5 = 0.
  return SetSizeDelta(max - min).SetAnchoredPosition(min + Scale(max - min, pivot_));
}

RectTransform& RectTransform::SetLength(Axis axis, float length) {
  const int i = static_cast<int>(axis);
  Vector2 delta = sizeDelta_;
  // Takes off what the anchors span: for a length of 300 in a parent 400 wide, with anchors at 0
  // and 1, the delta is -100.
  delta[i] = length - ParentLocalRect().Size()[i] * (anchorMax_ - anchorMin_)[i];
  return SetSizeDelta(delta);
}

RectTransform& RectTransform::Fill(Insets margin) {
  return SetAnchors({0, 0}, {1, 1}).SetOffsets({margin.left, margin.bottom}, {-margin.right, -margin.top});
}

RectTransform& RectTransform::Pin(Alignment where, Vector2 offset) {
  anchorMin_ = anchorMax_ = pivot_ = AlignmentPoint(where);
  return SetAnchoredPosition(offset);
}

RectTransform& RectTransform::SetMirrorable(bool mirrorable) {
  mirrorable_ = mirrorable;
  Resolve();
  return *this;
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  const Vector2 min = LocalRect().Min(), max = LocalRect().Max();
  const auto corner = [&](float x, float y) { return Object().TransformPoint({x, y, 0}); };
  return {corner(min.x, min.y), corner(min.x, max.y), corner(max.x, max.y), corner(max.x, min.y)};
}

Rect RectTransform::ScreenRect() const { return ScreenMapping::From(Object().LocalToWorld()).ToScreen(LocalRect()); }

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screenPoint) const {
  return ScreenMapping::From(Object().LocalToWorld()).ToLocal(screenPoint);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  const std::optional<Vector2> local = ScreenToLocal(screenPoint);
  return local && LocalRect().Contains(*local);
}

RectTransform* RectTransform::ParentRect() const {
  SceneObject* parent = Object().Parent();
  return parent ? parent->Find<RectTransform>().Get() : nullptr;
}

void RectTransform::DriveLength(Axis axis, std::optional<float> length) {
  drivenLength_[static_cast<int>(axis)] = length;
  Resolve();
}

void RectTransform::DrivePlace(Axis axis, float fromStart, float length) {
  AdoptMove();
  // Stays off from here on; Resolve would otherwise flip the group's place to the other side when
  // reading right to left.
  mirrorable_ = false;
  anchorMin_ = anchorMax_ = {0, 1};
  if (axis == Axis::Horizontal) {
    anchoredPosition_.x = fromStart + length * pivot_.x;
  } else {
    // The anchor is the top edge and y points up, so distances turn negative: 30 from the top with
    // length 20 and pivot 0.5 puts the pivot at -40.
    anchoredPosition_.y = -fromStart - length * (1 - pivot_.y);
  }
  DriveLength(axis, length);
}

void RectTransform::Resolve() {
  AdoptMove();
  const Rect before = resolvedRect_;
  const Rect parent = ParentLocalRect();
  const Vector2 span = Scale(parent.Size(), anchorMax_ - anchorMin_);
  size_ = {drivenLength_[0].value_or(span.x + sizeDelta_.x), drivenLength_[1].value_or(span.y + sizeDelta_.y)};

  placedAt_ = parent.Min() + Scale(parent.Size(), anchorMin_) + Scale(span, pivot_) + anchoredPosition_;
  placedMirrored_ = mirrorable_ && Ui::IsRightToLeft();
  // Reflects the rectangle, not just its pivot, about the parent's centre. In a parent from 0 to
  // 100, a width of 20 with pivot 0 at x 10 goes to 100 - 10 - 20 = 70, which leaves 10 free on
  // the right.
  if (placedMirrored_) placedAt_.x = 2 * parent.Center().x - placedAt_.x + size_.x * (2 * pivot_.x - 1);
  SceneObject& object = Object();
  if (object.LocalPosition().XY() != placedAt_)
    object.SetLocalPosition(Vector3::From(placedAt_, object.LocalPosition().z));

  resolvedRect_ = LocalRect();
  // Children are placed in local space, so a mere move needs no work below and the recursion ends
  // here.
  if (resolvedRect_ == before) return;
  for (SceneObject* child : object.ChildList())
    if (const auto rect = child->Find<RectTransform>()) rect->Resolve();
  if (size_ != before.Size() && (object.Find<ILayoutGroup>() || object.Find<ContentSizeFitter>()))
    detail::MarkLayoutDirty(*this);
}

void RectTransform::OnEnable() {
  parent_ = Object().Parent();
  Resolve();
  if (parent_ && parent_->Find<ILayoutGroup>()) detail::MarkLayoutDirty(*this);
}

void RectTransform::OnParentChanged() {
  const Ref<SceneObject> parent = Object().Parent();
  if (parent == parent_) return;
  parent_ = parent;
  // A changed local position means that the world pose was kept; otherwise the anchors hold.
  const Vector3 position = Object().LocalPosition();
  const bool keptWorldPose = position.XY() != placedAt_;
  // Lengths driven by the former parent's group no longer hold. With a fitter on the object itself
  // they stay.
  if (!Object().Find<ContentSizeFitter>()) drivenLength_ = {};
  // Keeps Resolve from reading the new local position as a move and changing the anchored
  // position.
  placedAt_ = position.XY();
  Resolve();
  // Restored after Resolve, so that the next read of the anchored position takes in the difference
  // as a move.
  if (keptWorldPose) Object().SetLocalPosition(position);
}

Rect RectTransform::ParentLocalRect() const {
  const RectTransform* parent = ParentRect();
  // Without a parent rectangle the anchors span nothing, and the size delta alone gives the size.
  return parent ? parent->LocalRect() : Rect{};
}

void RectTransform::AdoptMove() {
  // Must come before the next line, since it measures the move from the old `placedAt_`.
  anchoredPosition_ = AnchoredPosition();
  placedAt_ = Object().LocalPosition().XY();
}

}  // namespace orvessa
