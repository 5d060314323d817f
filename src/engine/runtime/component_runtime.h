#pragma once

#include <array>
#include <map>
#include <mutex>

#include "engine/runtime/component_runtime_interface.h"
#include "engine/sdk/tavrin_sdk.h"

namespace orvessa::engine {

/// Runs the components in the SDK on this device, and owns the buffers that it writes its events into.
class ComponentRuntime final : public IComponentRuntime, private SdkRuntimeCallbacks {
 public:
  ComponentRuntime(std::shared_ptr<TavrinSdk> sdk, IComponentRuntimeCallbacks& callbacks);
  ~ComponentRuntime() override;

  void Load(const ComponentRequest& component) override;
  void Configure(const ComponentRequest& component) override;
  void Start() override { runtime_->Start(); }
  void StartWhenReady() override { runtime_->StartWhenReady(); }
  void Pause() override { runtime_->Pause(); }
  void Stop() override;
  Task<std::int64_t> Subscribe(const std::string& eventId) override;
  /// The SDK has no way to end a subscription.
  void Unsubscribe(std::int64_t subscriptionId) override {}

 private:
  using Buffer = std::array<std::uint8_t, kEventCallbackBufferSize>;

  void OnLoaded(const std::string& instanceId, bool success) override { callbacks_.OnLoaded(instanceId, success); }
  void OnConfigured(const std::string& instanceId, bool success) override {
    callbacks_.OnConfigured(instanceId, success);
  }
  void OnEvent(const std::string& eventId, int length) override;

  std::shared_ptr<TavrinSdk> sdk_;
  IComponentRuntimeCallbacks& callbacks_;
  std::mutex buffersMutex_;
  std::map<std::string, std::shared_ptr<Buffer>> buffers_;
  std::unique_ptr<SdkComponentRuntime> runtime_;
};

}  // namespace orvessa::engine
