/*
 * Collects objects whose layout changed and later lays out the trees they affect. Each change is
 * traced up to the topmost object whose size may depend on it, and the tree below that is walked
 * twice, for widths and then for heights. On the way down a rectangle gets its own length before
 * its group places the children. Requests are remembered for the length of one pass.
 */
#include "platform/ui/layout/layout_pass.h"

#include <unordered_set>

#include "platform/ui/find_running.h"
#include "platform/ui/layout/layout_group.h"
#include "platform/ui/ui_system.h"

namespace orvessa {
namespace {

bool IgnoresLayout(const SceneObject& object) {
  const auto* element = FindRunning<LayoutElement>(object);
  return element && element->ignoreLayout;
}

bool IsInGroup(const SceneObject& object) { return object.Parent() && FindRunning<ILayoutGroup>(*object.Parent()); }

bool FitsContent(const SceneObject& object, Axis axis) {
  const auto* fitter = FindRunning<ContentSizeFitter>(object);
  return fitter && (axis == Axis::Horizontal ? fitter->fitWidth : fitter->fitHeight);
}

bool IsScreenRoot(const SceneObject& object) {
  const auto canvas = object.Find<Canvas>();
  return canvas && canvas->IsOutermost();
}

}  // namespace

void detail::MarkLayoutDirty(const Component& component) { UiSystem::Get().layout.Queue(component.Object()); }

std::vector<RectTransform*> LaidOutChildren(const SceneObject& group) {
  std::vector<RectTransform*> children;
  for (SceneObject* child : group.ChildList()) {
    const auto rect = child->Find<RectTransform>();
    if (rect && child->IsActive() && !IgnoresLayout(*child)) children.push_back(rect.Get());
  }
  return children;
}

float MaxLength(const RectTransform& rect, Axis axis) {
  const auto* element = FindRunning<LayoutElement>(rect.Object());
  const float fixed = rect.SizeDelta()[static_cast<int>(axis)];
  const bool horizontal = axis == Axis::Horizontal;
  const bool flexible = element && (horizontal ? element->flexibleWidth : element->flexibleHeight) > 0;
  // A fixed size limits stretching unless the element has a flexible weight. A child fixed at 80
  // stays at 80 in a stretching group, but a `maxWidth` of 120 lets it grow to 120.
  const float otherwise = fixed > 0 && !flexible ? fixed : kInfinity;
  return element ? (horizontal ? element->maxWidth : element->maxHeight).value_or(otherwise) : otherwise;
}

void LayoutPass::Queue(SceneObject& object) {
  // Comparing with the last entry only is a cheap filter for repeated changes; `RunQueued` removes
  // the other duplicates.
  if (!running_ && (queue_.empty() || queue_.back().Get() != &object)) queue_.push_back(object);
}

void LayoutPass::RunQueued() {
  if (running_ || queue_.empty()) return;
  std::vector<SceneObject*> roots;
  std::unordered_set<const SceneObject*> isRoot;
  for (const Ref<SceneObject>& changed : std::exchange(queue_, {})) {
    SceneObject* root = changed.Get();
    while (root && root->Parent() && FindRunning<IMeasurable>(*root->Parent())) root = root->Parent();
    if (root && root->IsActive() && isRoot.insert(root).second) roots.push_back(root);
  }
  // A root below another root is reached by that one's walk, and would otherwise be laid out
  // twice.
  std::erase_if(roots, [&](const SceneObject* root) {
    while ((root = root->Parent()))
      if (isRoot.contains(root)) return true;
    return false;
  });

  running_ = true;
  // A new number outdates every remembered request at once, without visiting the rectangles.
  ++pass_;
  for (SceneObject* root : roots) {
    Guarded("Layout", [&] {
      Arrange(*root, Axis::Horizontal);
      Arrange(*root, Axis::Vertical);
    });
  }
  running_ = false;
}

void LayoutPass::Arrange(SceneObject& object, Axis axis) {
  if (!object.IsActive()) return;
  if (const auto rect = object.Find<RectTransform>()) {
    if (axis == Axis::Horizontal) ++count_;
    // The parent's group has already set this length, and driving it again here would overwrite
    // that. A child that ignores the layout is not placed by the group, so it is handled here.
    const bool placedAlready = (IsInGroup(object) && !IgnoresLayout(object)) || IsScreenRoot(object);
    if (!placedAlready)
      rect->DriveLength(axis, FitsContent(object, axis) ? std::optional(Request(*rect, axis).preferred) : std::nullopt);
    if (auto* group = FindRunning<ILayoutGroup>(object)) group->Arrange(axis);
  }
  for (SceneObject* child : object.ChildList()) Arrange(*child, axis);
}

SizeRequest LayoutPass::Request(RectTransform& rect, Axis axis) {
  const int i = static_cast<int>(axis);
  // Outside a pass, sizes may have changed since the request was stored, so it is worked out anew.
  if (running_ && rect.measured_[i].pass == pass_) return rect.measured_[i].request;

  const SceneObject& object = rect.Object();
  SizeRequest request;
  if (const float fixed = rect.SizeDelta()[i]; fixed > 0 && !FitsContent(object, axis)) {
    request = {fixed, fixed};
  } else if (auto* content = FindRunning<IMeasurable>(object)) {
    request = content->Measure(axis);
  }
  if (const auto* element = FindRunning<LayoutElement>(object)) {
    const bool horizontal = axis == Axis::Horizontal;
    const float max = (horizontal ? element->maxWidth : element->maxHeight).value_or(kInfinity);
    const float preferred =
        (horizontal ? element->preferredWidth : element->preferredHeight).value_or(request.preferred);
    // A smaller preferred length also lowers the content's minimum, the element's minimum raises
    // it again, and the maximum beats both. Content asking for 160 to 500, with a preferred width
    // of 100 and a minimum of 120, ends at 120 for both.
    request.min = std::min(max, std::max(std::min(request.min, preferred),
                                         (horizontal ? element->minWidth : element->minHeight).value_or(0)));
    request.preferred = Clamp(preferred, request.min, max);
    request.flexible = horizontal ? element->flexibleWidth : element->flexibleHeight;
  }
  rect.measured_[i] = {pass_, request};
  return request;
}

}  // namespace orvessa
