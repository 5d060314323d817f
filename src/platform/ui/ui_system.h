#pragma once

#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/events/event_router.h"
#include "platform/ui/layout/layout_pass.h"
#include "platform/ui/paint/ui_draw_list.h"

namespace orvessa {

class InputField;

/// The state behind `Ui`, and its places in the frame. Private to this module.
class UiSystem {
 public:
  static UiSystem& Get();

  UiSystem();

  void AddCanvas(Canvas& canvas);
  /// The running, outermost canvases, back to front.
  std::vector<Canvas*> Canvases();

  LayoutPass layout;
  Ref<InputField> focusedField;
  bool rightToLeft = false;

 private:
  std::vector<Ref<Canvas>> canvases_;
  EventRouter router_;
  UiDrawList drawList_;
  Subscription events_, layouts_, beforeCameras_, overlay_, warmUp_;
};

}  // namespace orvessa
