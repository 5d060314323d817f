#pragma once

#include "platform/scene/component.h"

namespace orvessa::screens {

class GamifiedUserHomeController;

/// A cut-scene of the gamified home. The home asks each of its cut-scenes every frame whether it `IsReady`, starts the
/// first that is with `StartCutscene`, and holds the view for it until it reports `IsFinished`.
class GUHCutsceneController : public Component {
 public:
  Ref<GamifiedUserHomeController> controller;

  /// Called by the home before its first frame.
  void Initialize(Ref<GamifiedUserHomeController> home) {
    controller = home;
    DoInitialize();
  }

  virtual void DoInitialize() {}
  virtual bool IsFinished() const { return true; }
  virtual bool IsReady() const { return false; }
  virtual void StartCutscene() {}
};

}  // namespace orvessa::screens
