#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime/component_runtime_interface.h"
#include "platform/core/notification.h"

namespace orvessa::engine {
class Message;
}

namespace orvessa::devlink {

class WebSocketServer;

/// Runs engine components on a companion, over the development server: each call is a request to the newest session,
/// answered by message id on the server's network thread, where the engine's events are handed on too.
///
/// A request that cannot be sent, or that has no answer within `answerSeconds`, fails: a load or configuration with
/// false, a subscription with kSubscriptionError.
class WebSocketComponentRuntime final : public engine::IComponentRuntime {
 public:
  /// Diagnostics of the newest runtime of the process.
  struct Statistics {
    enum class RuntimeStatus { NotInitialized = 0, Stopped = 1, Paused = 2, Running = 3, Error = 4 };

    std::string runtimeId;
    std::int32_t eventCount = 0;
    RuntimeStatus status = RuntimeStatus::NotInitialized;
    std::map<std::string, std::int32_t> eventCountByType;
    std::vector<std::string> activeComponents;  ///< Every loaded instance id, in call order.
    std::vector<std::string> subscriptions;     ///< Every subscribed event id, in call order.
  };

  static constexpr double kAnswerSeconds = 5;

  /// Takes a message id for its runtime id, "<host name>_<id>", and starts the statistics anew.
  WebSocketComponentRuntime(engine::IComponentRuntimeCallbacks& callbacks, WebSocketServer& server,
                            double answerSeconds = kAnswerSeconds);
  /// Stops listening to the server; requests still waiting fail.
  ~WebSocketComponentRuntime() override;

  void Load(const engine::ComponentRequest& component) override;
  void Configure(const engine::ComponentRequest& component) override;
  void Start() override;
  void StartWhenReady() override;
  void Pause() override;
  /// Asks the companion to stop. No callback runs once it has returned.
  void Stop() override;
  /// Completes with the companion's subscription id, or kSubscriptionError for a refusal, an "OK" status, a failed send
  /// or no answer in time. Completes on a network thread, never on the main thread.
  Task<std::int64_t> Subscribe(const std::string& eventId) override;
  /// Not supported by the link: logs an error.
  void Unsubscribe(std::int64_t subscriptionId) override;
  /// What the companion last said of its camera, nothing until it has.
  std::optional<engine::SdkCameraProblem> CameraProblem() const override;

  /// Sends the message's own bytes as a frame, without an envelope.
  void Send(const engine::Message& message);

  const std::string& RuntimeId() const;
  /// A copy of the newest runtime's record.
  static Statistics RuntimeStatistics();

 private:
  struct Shared;

  std::shared_ptr<Shared> shared_;
  Subscription listener_;
  std::jthread watchdog_;
};

/// Makes the component runtimes of levels run on the companion of the held server from now on.
void UseWebSocketComponentRuntime();

/// The text of a component parameter on the link: texts as they are, "True" and "False", numbers in their shortest
/// decimal form, and lists as compact JSON.
std::string ConfigText(const engine::ParameterValue& value);

}  // namespace orvessa::devlink
