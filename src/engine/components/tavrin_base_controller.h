#pragma once

#include <cstdint>
#include <optional>

#include "engine/runtime/concurrent_listeners.h"
#include "engine/schema/public_event.h"
#include "engine/tavrin_engine.h"
#include "platform/core/runtime_only.h"
#include "platform/scene/component.h"

namespace orvessa::engine {

/// A source of engine events in a scene. It starts the engine, and keeps the screen awake while events flow.
class TavrinBaseController : public Component {
 public:
  using Handler = std::function<void(const PublicEvent&)>;

  TavrinEngineSettings settings;
  bool initializeEngineOnStartup = true;
  bool disableScreenSleep = true;
  /// Sees every event ahead of its subscribers, on the main thread. Any thread may add or cancel a listener. A
  /// listener's error ends that delivery.
  ConcurrentListeners<PublicEvent> OnAnyEvent;

  /// Whether events flow.
  virtual bool IsInitialized() const = 0;
  /// Gives the subscription's id, or -1 when it is refused.
  virtual Task<std::int64_t> Subscribe(MessageType eventType, Handler handler) = 0;
  virtual Task<std::int64_t> Subscribe(const std::string& eventId, Handler handler) = 0;
  virtual void Unsubscribe(std::int64_t subscriptionId) = 0;

  void InvokeAnyEvent(const PublicEvent& event) const { OnAnyEvent.Notify(event); }
  void MaybeDisableScreenSleep();
  void RestoreScreenSleep();
  /// A frame from now.
  void RestoreScreenSleepAsync();

 protected:
  void OnCreate() override;

 private:
  void InitializeEngine();

  RuntimeOnly<std::optional<int>> oldScreenSleep_;  ///< Set while the screen is kept awake.
};

}  // namespace orvessa::engine
