#pragma once

#include <vector>

#include "platform/ui/rect_transform.h"

namespace orvessa {

/// Lays out the trees that changed: all widths first, then the heights, which may depend on them.
class LayoutPass {
 public:
  /// Ignored while a pass runs, whose own changes need no second one.
  void Queue(SceneObject& object);
  void RunQueued();
  int64_t Count() const { return count_; }

  /// What a rectangle asks for: its content's size, overridden by its own fixed size and then by its layout element.
  SizeRequest Request(RectTransform& rect, Axis axis);

 private:
  void Arrange(SceneObject& object, Axis axis);

  std::vector<Ref<SceneObject>> queue_;
  uint64_t pass_ = 0;
  int64_t count_ = 0;
  bool running_ = false;
};

/// The children that a group places, in hierarchy order.
std::vector<RectTransform*> LaidOutChildren(const SceneObject& group);

/// The length that a rectangle may be stretched to, at most.
float MaxLength(const RectTransform& rect, Axis axis);

}  // namespace orvessa
