#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/runtime/component_parameters.h"
#include "engine/sdk/sdk_camera.h"
#include "platform/core/task.h"

namespace orvessa::engine {

/// The id of a subscription that was refused.
inline constexpr std::int64_t kSubscriptionError = -1;

/// What an IComponentRuntime reports, from any thread.
class IComponentRuntimeCallbacks {
 public:
  virtual void OnLoaded(const std::string& instanceId, bool success) = 0;
  virtual void OnConfigured(const std::string& instanceId, bool success) = 0;
  /// `data` is read before this returns. Never throws.
  virtual void OnEvent(std::span<const std::uint8_t> data, const std::string& eventId) = 0;
  virtual void OnSubscribed(const std::string& eventId, std::int64_t subscriptionId) = 0;

 protected:
  ~IComponentRuntimeCallbacks() = default;
};

/// Engine components, wherever they run. Calls come one at a time, from the main thread or from a worker.
class IComponentRuntime {
 public:
  virtual ~IComponentRuntime() = default;

  virtual void Load(const ComponentRequest& component) = 0;
  virtual void Configure(const ComponentRequest& component) = 0;
  virtual void Start() = 0;
  virtual void StartWhenReady() = 0;
  virtual void Pause() = 0;
  /// The last call. No callback is running or made once it has returned.
  virtual void Stop() = 0;
  /// 1 or more on success. The main thread blocks on the task, so the task must end without it.
  virtual Task<std::int64_t> Subscribe(const std::string& eventId) = 0;
  virtual void Unsubscribe(std::int64_t subscriptionId) = 0;
  /// Why the engine that runs these components sees nobody, when that engine is another device's and has said so;
  /// nothing leaves it to the installed SDK's camera. Any thread.
  virtual std::optional<SdkCameraProblem> CameraProblem() const { return std::nullopt; }
};

/// Makes the runtime of a level's components; null leaves them to the installed SDK.
using ComponentRuntimeFactory = std::function<std::unique_ptr<IComponentRuntime>(IComponentRuntimeCallbacks&)>;

/// Chooses where the components of the levels that start from now on run. Main thread.
void SetComponentRuntimeFactory(ComponentRuntimeFactory factory);

/// Runs the components where the factory says, by default in the installed SDK.
std::unique_ptr<IComponentRuntime> CreateComponentRuntime(IComponentRuntimeCallbacks& callbacks);

}  // namespace orvessa::engine
