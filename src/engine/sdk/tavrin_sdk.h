#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/sdk/sdk_camera.h"

namespace orvessa::engine {

/// Size of the buffer that the app lends the SDK for each event id; no event is longer.
inline constexpr std::size_t kEventCallbackBufferSize = 16384;

/// What a component runtime of the SDK tells the app. May be called on any thread, on several at once, and from
/// inside the call that it answers. An instance id is the component id, with "_" and the name when that is not blank.
class SdkRuntimeCallbacks {
 public:
  virtual void OnLoaded(const std::string& instanceId, bool success) = 0;
  virtual void OnConfigured(const std::string& instanceId, bool success) = 0;
  /// The first `length` bytes of the id's buffer hold an event, and stay unchanged until this returns.
  /// Throws for an id that was not subscribed or a length that does not fit the buffer.
  virtual void OnEvent(const std::string& eventId, int length) = 0;

 protected:
  ~SdkRuntimeCallbacks() = default;
};

/// A set of loaded engine components. The app's calls come from the main thread or from a worker, one at a time.
class SdkComponentRuntime {
 public:
  virtual ~SdkComponentRuntime() = default;

  /// `parameters` is a JSON object. Answered by OnLoaded.
  virtual void Load(const std::string& componentId, const std::string& name, const std::string& parameters) = 0;
  /// Answered by OnConfigured.
  virtual void Reconfigure(const std::string& componentId, const std::string& name, const std::string& parameters) = 0;
  virtual void Start() = 0;
  /// Starts once every load has ended.
  virtual void StartWhenReady() = 0;
  virtual void Pause() = 0;
  /// The last call. Waits for running callbacks; afterwards none is made and no buffer is touched.
  virtual void Dispose() = 0;
  /// From now on events of the id are written to `buffer`. Answers 1 or more when accepted, -1 when refused.
  /// Must not wait for the main thread.
  virtual std::int64_t Subscribe(const std::string& eventId, std::span<std::uint8_t> buffer) = 0;
};

/// The pose engine as the app sees it. Main thread.
class TavrinSdk {
 public:
  virtual ~TavrinSdk() = default;

  /// Answers 0 for success, otherwise a failure code. Called until it has once succeeded.
  virtual int StartSdk(const std::string& logLevel, const std::string& environment) = 0;
  /// Calls `done` once, from any thread, when preloading has ended.
  virtual void PreloadModels(const std::vector<std::string>& modelIds,
                             std::function<void(std::string message)> done) = 0;
  /// `callbacks` stays valid until the runtime's Dispose has returned.
  virtual std::unique_ptr<SdkComponentRuntime> CreateComponentRuntime(SdkRuntimeCallbacks& callbacks) = 0;
  virtual SdkCamera& Camera() = 0;
};

/// Chooses the engine of this process, before the first scene loads.
void InstallSdk(std::shared_ptr<TavrinSdk> sdk);
/// Throws std::logic_error when none was installed.
const std::shared_ptr<TavrinSdk>& InstalledSdk();

}  // namespace orvessa::engine
