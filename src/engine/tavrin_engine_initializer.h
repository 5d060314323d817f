#pragma once

#include "engine/tavrin_engine.h"
#include "platform/scene/component.h"

namespace orvessa::engine {

/// Starts the engine when its scene loads. A level waits for the done notice, which fires as soon as the engine has
/// started and again when the models are preloaded.
class TavrinEngineInitializer : public Component {
 public:
  TavrinEngineSettings settings;  ///< Its callback is replaced.

  static bool InitializeDone();
  /// Once done, the callback runs at once and is not kept. Otherwise it runs at every notice until it is cancelled.
  static Subscription SubscribeToInitializeDoneEvent(std::function<void()> callback);

 private:
  void OnCreate() override;
  static void InitializeDoneCallback();
};

}  // namespace orvessa::engine
