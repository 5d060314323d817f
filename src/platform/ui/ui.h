#pragma once

#include <cstdint>
#include <functional>

#include "platform/scene/scene_object.h"
#include "platform/ui/paint/ui_draw_list.h"

namespace orvessa {

/// What an object inherits from the canvas, groups and masks above it.
struct UiContext {
  UiClip clip;
  float alpha = 1;
  bool blocksRaycasts = true;
};

/// The canvases of the process as a whole.
class Ui {
 public:
  /// The reading direction, which everything marked mirrorable follows.
  static bool IsRightToLeft();
  static void SetRightToLeft(bool rightToLeft);

  /// Queues the layout around an object. Rectangles, texts and layout components do so themselves when they change.
  static void MarkLayoutDirty(SceneObject& object);
  /// Runs the queued layouts now. The frame does so before input and before drawing.
  static void UpdateLayouts();
  /// Lays out the object, its subtree and the groups around it now, changed or not: call it before reading a size.
  static void RebuildLayout(SceneObject& object);
  /// Rectangles laid out since the process began.
  static int64_t LayoutCount();

  /// The frontmost object at a screen point that has a raycast-target graphic or handles pointer input.
  static Ref<SceneObject> HitTest(Vector2 screenPoint);
  /// Whether a text field has the keyboard.
  static bool IsTyping();

  /// Visits every active object of every canvas, back to front. The visitor must not change the tree.
  static void Walk(const std::function<void(SceneObject&, const UiContext&)>& visit);
  /// Replaces the list's content with what is on screen.
  static void Draw(UiDrawList& list);
};

}  // namespace orvessa
