#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui.h"

namespace orvessa::screens {

/// Lays its object's tree out afresh at the end of two frames, for content that settles late.
class LayoutFitterFix final : public Component {
 public:
  void ForceRebuildLayout() { StartRoutine(RebuildTwice()); }

 private:
  void OnCreate() override { ForceRebuildLayout(); }

  Routine RebuildTwice() {
    co_await EndOfFrame();
    Ui::RebuildLayout(Object());
    co_await NextFrame();
    co_await EndOfFrame();
    Ui::RebuildLayout(Object());
  }
};

}  // namespace orvessa::screens
