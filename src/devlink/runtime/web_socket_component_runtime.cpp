/*
 * Runs the engine's components on a companion device by turning each runtime call into a message
 * sent through the development server. Each request is registered under its message id, and the
 * answer, a failed send or the watchdog's timeout takes it out again and runs the matching
 * callback. Incoming frames, the watchdog and the public methods meet in one Shared object, where
 * separate mutexes guard the engine callbacks, the pending requests and the statistics. Stopping
 * or destroying the runtime clears the callback pointer, after which nothing reaches the engine.
 * The factory at the end makes the engine use this runtime whenever a server exists.
 */
#include "devlink/runtime/web_socket_component_runtime.h"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>

#include "devlink/messages/camera_problem.h"
#include "devlink/messages/configure_component.h"
#include "devlink/messages/kotlinx_serialization_polymorphic.h"
#include "devlink/messages/load_component.h"
#include "devlink/messages/pause_component_runtime.h"
#include "devlink/messages/public_event_message.h"
#include "devlink/messages/start_component_runtime.h"
#include "devlink/messages/status.h"
#include "devlink/messages/stop_component_runtime.h"
#include "devlink/messages/subscribe_component_event.h"
#include "devlink/messages/subscription_result.h"
#include "devlink/messages/web_socket_message.h"
#include "devlink/server/web_socket_server.h"
#include "devlink/server/web_socket_server_holder.h"
#include "platform/core/enum_names.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"

namespace orvessa::devlink {
namespace {

using Clock = std::chrono::steady_clock;
using RuntimeStatus = WebSocketComponentRuntime::Statistics::RuntimeStatus;

/// The record that the newest runtime writes.
struct StatisticsRecord {
  std::mutex mutex;
  WebSocketComponentRuntime::Statistics values;
};

struct CurrentStatistics {
  // Begins with an empty record, so RuntimeStatistics has something to lock and copy before the
  // first runtime exists.
  std::shared_ptr<StatisticsRecord> record = std::make_shared<StatisticsRecord>();
};

std::string HostName() {
  char name[256] = {};
  // The length leaves out the last byte of a zeroed buffer, so the name stays terminated even if
  // it is cut short.
  if (gethostname(name, sizeof name - 1) != 0) return "localhost";
  return name;
}

// Writes a list in JSON style: the numbers 1 and 2 become [1,2], the strings a and b become
// ["a","b"], and an empty list becomes []. Strings go through the JSON library so that quotes and
// commas inside them cannot be mistaken for the list's own.
std::string ConfigList(const auto& values) {
  std::string text = "[";
  for (const auto& value : values) {
    // More than the opening bracket means that an element has already been written.
    if (text.size() > 1) text += ',';
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
      text += nlohmann::json(value).dump();
    } else {
      text += fmt::format("{}", value);
    }
  }
  return text + "]";
}

}  // namespace

// Gives a parameter the text form used in a component's config. A single string is passed on bare,
// without the quotes it would get inside a list.
std::string ConfigText(const engine::ParameterValue& value) {
  return std::visit(
      [](const auto& held) -> std::string {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return held;
        } else if constexpr (std::is_same_v<T, bool>) {
          // Tested before the arithmetic branch, because bool is an arithmetic type too and fmt
          // would write it in lower case.
          return held ? "True" : "False";
        } else if constexpr (std::is_arithmetic_v<T>) {
          return fmt::format("{}", held);
        } else {
          return ConfigList(held);
        }
      },
      value);
}

/// What the runtime shares with the server's network thread and its watchdog.
struct WebSocketComponentRuntime::Shared {
  // A request that waits for its answer. Whoever removes it from the map with Take runs at most
  // one of its callbacks, so a request is never both answered and failed.
  struct Pending {
    std::function<void(StatusCode, const std::string&)> onStatus;
    std::function<void(std::int64_t)> onSubscription;  ///< Only for a subscription.
    std::function<void()> onFailure;                   ///< When the request cannot be sent or has no answer.
    // Filled in by Request; a value set by the caller is overwritten.
    Clock::time_point deadline;
  };

  // Held by reference, so the server must outlive the runtime and everything that still uses this
  // object.
  WebSocketServer& server;
  std::string runtimeId;
  double answerSeconds;
  std::shared_ptr<StatisticsRecord> statistics;

  /// Held while a callback of the engine link runs, so that Stop can wait for it.
  std::recursive_mutex callMutex;
  engine::IComponentRuntimeCallbacks* callbacks;  ///< Null once stopped.

  /// What the companion last said of its camera; -1 until it has.
  std::atomic<int> cameraProblem = -1;

  std::mutex pendingMutex;
  std::condition_variable pendingChanged;
  std::map<std::int32_t, Pending> pending;
  bool ending = false;

  Shared(engine::IComponentRuntimeCallbacks& callbacks, WebSocketServer& server, double answerSeconds)
      : server(server), answerSeconds(answerSeconds), callbacks(&callbacks) {}

  // Runs `change` under the record's lock, which is not recursive: the change must not call Update
  // or RuntimeStatistics itself.
  void Update(const std::function<void(Statistics&)>& change) {
    std::lock_guard lock(statistics->mutex);
    change(statistics->values);
  }

  /// Runs `call` with the callbacks unless the runtime has stopped.
  void WithCallbacks(const std::function<void(engine::IComponentRuntimeCallbacks&)>& call) {
    // The mutex is recursive so that the engine can call Stop from inside a callback, which locks
    // it again on the same thread.
    std::lock_guard lock(callMutex);
    if (callbacks) call(*callbacks);
  }

  // Finds and removes in one locked step. An answer, a failed send and the watchdog may all reach
  // for the same id, and only the first gets the entry. Its callback then runs without the lock
  // and is free to make new requests.
  std::optional<Pending> Take(std::int32_t id) {
    std::lock_guard lock(pendingMutex);
    const auto found = pending.find(id);
    if (found == pending.end()) return std::nullopt;
    Pending taken = std::move(found->second);
    pending.erase(found);
    return taken;
  }

  /// Registers the answer before the frame goes out, so that no answer can arrive unregistered.
  void Request(const engine::Message& message, std::int32_t id, Pending pendingAnswer) {
    // Converted to whole milliseconds, so 2.5 s becomes 2500 ms and any finer fraction is dropped.
    pendingAnswer.deadline = Clock::now() + std::chrono::milliseconds(static_cast<std::int64_t>(answerSeconds * 1000));
    {
      std::lock_guard lock(pendingMutex);
      pending[id] = std::move(pendingAnswer);
    }
    // Wakes the watchdog to take the new deadline into account. It may be sleeping for up to a
    // second, which would be too long for an answer due in 0.3 s.
    pendingChanged.notify_all();
    // A failed send is reported on the calling thread, so onFailure may already have run when
    // Request returns.
    if (!server.Send(WebSocketMessage::Wrap(message).ToByteArray())) Fail(id);
  }

  void Fail(std::int32_t id) {
    // Does nothing if the id is already gone, so failing a request that has just been answered has
    // no effect.
    if (auto failed = Take(id); failed && failed->onFailure) failed->onFailure();
  }

  void Receive(const ReceivedMessage& message) {
    if (!message) return;
    if (const auto* result = message->As<SubscriptionResult>()) {
      // An answer whose id is no longer pending, such as one that comes after its timeout, is
      // dropped here.
      if (auto answer = Take(result->RefId()); answer && answer->onSubscription) {
        answer->onSubscription(result->SubscriptionId());
      }
    } else if (const auto* status = message->As<Status>()) {
      if (auto answer = Take(status->RefId()); answer && answer->onStatus) {
        answer->onStatus(status->Status_(), status->Message());
      }
    } else if (const auto* event = message->As<PublicEventMessage>()) {
      // Counted before the check below, so a message without its event still adds to the total but
      // to none of the counts by type. Events that arrive after Stop are counted as well, though
      // no handler sees them.
      Update([](Statistics& values) { ++values.eventCount; });
      if (!event->Event())
        throw std::invalid_argument("WebSocketComponentRuntime: An event message without its event.");
      const auto& bytes = event->Event()->Value();
      const std::string& type = event->Event()->Type();
      WithCallbacks([&](engine::IComponentRuntimeCallbacks& handler) { handler.OnEvent(bytes, type); });
      Update([&](Statistics& values) { ++values.eventCountByType[type]; });
    } else if (const auto* camera = message->As<devlink::CameraProblem>()) {
      // A name from a newer companion that this app does not know says only that it sees nobody.
      const auto problem = ParseEnum<engine::SdkCameraProblem>(camera->Problem());
      const int told = static_cast<int>(problem.value_or(engine::SdkCameraProblem::Nobody));
      // The exchange stores the new value and returns the old one in a single step, so a problem
      // that the companion repeats is logged only when it changes.
      if (cameraProblem.exchange(told) != told) Log::Info("Companion's camera: {}", camera->Problem());
    }
  }

  /// Fails every request whose answer is late, until the runtime ends.
  void Watch(const std::stop_token& stop) {
    std::unique_lock lock(pendingMutex);
    while (!stop.stop_requested() && !ending) {
      const auto now = Clock::now();
      std::vector<std::int32_t> late;
      // Sleeps until the nearest deadline, but for one second at most. With deadlines 0.4 s and 2
      // s away it wakes after 0.4 s; with none pending, after 1 s.
      auto next = now + std::chrono::seconds(1);
      for (const auto& [id, request] : pending) {
        if (request.deadline <= now) {
          late.push_back(id);
        } else {
          next = std::min(next, request.deadline);
        }
      }
      if (!late.empty()) {
        // Released because Fail locks the same mutex, which is not recursive, and because the
        // failure callbacks may register new requests.
        lock.unlock();
        for (const std::int32_t id : late) {
          Log::Error("WebSocketComponentRuntime: No answer to request {} within {} s.", id, answerSeconds);
          Fail(id);
        }
        lock.lock();
        // The map and the ending flag may have changed while the lock was released, so both are
        // looked at again before any wait.
        continue;
      }
      pendingChanged.wait_until(lock, next);
    }
  }
};

WebSocketComponentRuntime::WebSocketComponentRuntime(engine::IComponentRuntimeCallbacks& callbacks,
                                                     WebSocketServer& server, double answerSeconds)
    : shared_(std::make_shared<Shared>(callbacks, server, answerSeconds)) {
  // Joins the host name and a fresh message id: a host called studio and the id 7 give studio_7.
  // The id tells apart runtimes created on the same host.
  shared_->runtimeId = fmt::format("{}_{}", HostName(), WebSocketServer::NextMessageId());
  auto& current = ProcessState<CurrentStatistics>();
  // A new record instead of a cleared one: an earlier runtime that is still alive goes on writing
  // to its own and cannot mix its numbers into these.
  current.record = std::make_shared<StatisticsRecord>();
  current.record->values.runtimeId = shared_->runtimeId;
  shared_->statistics = current.record;
  // Last, so that a frame that comes at once finds the record.
  listener_ =
      server.OnWebSocketMessage.Add([shared = shared_](const ReceivedMessage& message) { shared->Receive(message); });
  // The thread and the listener hold their own references to Shared, so it stays alive while
  // either still uses it.
  watchdog_ = std::jthread([shared = shared_](const std::stop_token& stop) { shared->Watch(stop); });
}

WebSocketComponentRuntime::~WebSocketComponentRuntime() {
  // The order matters. The listener goes first so that it takes no further frames, the callbacks
  // are cleared next, then the watchdog ends, and only then are the remaining requests failed.
  listener_ = {};
  {
    // Waits for a callback that is running on another thread, so the engine's object is no longer
    // in use once the pointer is null.
    std::lock_guard lock(shared_->callMutex);
    shared_->callbacks = nullptr;
  }
  {
    std::lock_guard lock(shared_->pendingMutex);
    // The stop request of a jthread does not wake a wait on a plain condition variable. This flag
    // and the notification below end the wait at once instead of after up to a second.
    shared_->ending = true;
  }
  shared_->pendingChanged.notify_all();
  // Assigning an empty jthread requests the stop and joins the old thread, so the watchdog has
  // finished before the leftovers are handled.
  watchdog_ = {};
  std::map<std::int32_t, Shared::Pending> left;
  {
    std::lock_guard lock(shared_->pendingMutex);
    // Swapped out under the lock and failed outside it, since the callbacks are foreign code that
    // may need the lock.
    left.swap(shared_->pending);
  }
  for (auto& [id, request] : left) {
    // Completes a Subscribe task that still waits, with the error value. Load and Configure
    // failures go no further, as the callbacks are already null.
    if (request.onFailure) request.onFailure();
  }
}

const std::string& WebSocketComponentRuntime::RuntimeId() const { return shared_->runtimeId; }

std::optional<engine::SdkCameraProblem> WebSocketComponentRuntime::CameraProblem() const {
  const int told = shared_->cameraProblem;
  // Negative means that the companion has not reported yet, which is not the same as a reported
  // Nobody.
  if (told < 0) return std::nullopt;
  return static_cast<engine::SdkCameraProblem>(told);
}

WebSocketComponentRuntime::Statistics WebSocketComponentRuntime::RuntimeStatistics() {
  // Copying the pointer keeps this record alive even if a new runtime replaces it meanwhile. The
  // last runtime's values therefore stay readable after it is destroyed.
  const auto record = ProcessState<CurrentStatistics>().record;
  std::lock_guard lock(record->mutex);
  return record->values;
}

namespace {

// Fills in the fields that LoadComponent and ConfigureComponent share; a `Request` type needs the
// same setters. Every parameter travels as text, whatever its type in the engine.
template <class Request>
Request ComponentMessage(const std::string& runtimeId, const engine::ComponentRequest& component, std::int32_t id) {
  Request request;
  request.SetRuntimeId(runtimeId);
  request.SetComponentId(component.componentId);
  request.SetInstanceId(component.componentName);
  request.SetMsgId(id);
  for (const auto& [name, value] : component.parameters) request.MutableConfig().Set(name, ConfigText(value));
  return request;
}

}  // namespace

void WebSocketComponentRuntime::Load(const engine::ComponentRequest& component) {
  // Recorded when the load is requested, before its outcome is known.
  shared_->Update([&](Statistics& values) { values.activeComponents.push_back(component.instanceId); });
  const std::int32_t id = WebSocketServer::NextMessageId();
  // The callback is stored in the pending map inside Shared, so a strong pointer here would make
  // Shared keep itself alive.
  const auto report = [shared = std::weak_ptr(shared_), instance = component.instanceId](bool success) {
    if (const auto held = shared.lock()) {
      held->WithCallbacks([&](engine::IComponentRuntimeCallbacks& handler) { handler.OnLoaded(instance, success); });
    }
  };
  shared_->Request(ComponentMessage<LoadComponent>(shared_->runtimeId, component, id), id,
                   {.onStatus =
                        [report, instance = component.instanceId](StatusCode code, const std::string& text) {
                          if (code == StatusCode::Error) Log::Error("Load component {} failed: {}", instance, text);
                          // Any code other than Ok is reported as a failed load, even though only
                          // Error is logged.
                          report(code == StatusCode::Ok);
                        },
                    .onFailure = [report] { report(false); }});
}

// Follows the same path as Load, with the result going to OnConfigured and no entry in the
// statistics.
void WebSocketComponentRuntime::Configure(const engine::ComponentRequest& component) {
  const std::int32_t id = WebSocketServer::NextMessageId();
  const auto report = [shared = std::weak_ptr(shared_), instance = component.instanceId](bool success) {
    if (const auto held = shared.lock()) {
      held->WithCallbacks(
          [&](engine::IComponentRuntimeCallbacks& handler) { handler.OnConfigured(instance, success); });
    }
  };
  shared_->Request(ComponentMessage<ConfigureComponent>(shared_->runtimeId, component, id), id,
                   {.onStatus =
                        [report, instance = component.instanceId](StatusCode code, const std::string& text) {
                          if (code == StatusCode::Error)
                            Log::Error("Configure component {} failed: {}", instance, text);
                          report(code == StatusCode::Ok);
                        },
                    .onFailure = [report] { report(false); }});
}

namespace {

/// The answer to a command that reports only through the log and the statistics.
std::function<void(StatusCode, const std::string&)> Logged(std::string what, std::string runtimeId,
                                                           std::function<void(StatusCode)> then = nullptr) {
  return [what = std::move(what), runtimeId = std::move(runtimeId), then](StatusCode code, const std::string& text) {
    if (code == StatusCode::Error) Log::Error("{} component runtime {} failed: {}", what, runtimeId, text);
    // Runs for every status code, not just for errors, so the follow-up has to look at the code
    // itself.
    if (then) then(code);
  };
}

}  // namespace

void WebSocketComponentRuntime::Start() {
  const std::int32_t id = WebSocketServer::NextMessageId();
  StartComponentRuntime request;
  request.SetRuntimeId(shared_->runtimeId);
  request.SetStartWhenReady(false);
  request.SetMsgId(id);
  shared_->Request(request, id,
                   {.onStatus = Logged("Start", shared_->runtimeId, [shared = std::weak_ptr(shared_)](StatusCode code) {
                      if (const auto held = shared.lock()) {
                        held->Update([&](Statistics& values) {
                          // The status follows the companion's answer and keeps its earlier value
                          // until one arrives. Pause and Stop, by contrast, set theirs before
                          // sending.
                          values.status = code == StatusCode::Ok ? RuntimeStatus::Running : RuntimeStatus::Error;
                        });
                      }
                    })});
}

void WebSocketComponentRuntime::StartWhenReady() {
  Log::Info("WebSocketComponentRuntime StartWhenReady");
  const std::int32_t id = WebSocketServer::NextMessageId();
  StartComponentRuntime request;
  request.SetRuntimeId(shared_->runtimeId);
  // The only difference from Start in what is sent; the answer is handled in the same way.
  request.SetStartWhenReady(true);
  request.SetMsgId(id);
  shared_->Request(request, id,
                   {.onStatus = Logged("Start", shared_->runtimeId, [shared = std::weak_ptr(shared_)](StatusCode code) {
                      if (const auto held = shared.lock()) {
                        held->Update([&](Statistics& values) {
                          values.status = code == StatusCode::Ok ? RuntimeStatus::Running : RuntimeStatus::Error;
                        });
                      }
                    })});
}

void WebSocketComponentRuntime::Pause() {
  shared_->Update([](Statistics& values) { values.status = RuntimeStatus::Paused; });
  const std::int32_t id = WebSocketServer::NextMessageId();
  PauseComponentRuntime request;
  request.SetRuntimeId(shared_->runtimeId);
  request.SetMsgId(id);
  shared_->Request(request, id, {.onStatus = Logged("Pause", shared_->runtimeId)});
}

void WebSocketComponentRuntime::Stop() {
  shared_->Update([](Statistics& values) { values.status = RuntimeStatus::Stopped; });
  const std::int32_t id = WebSocketServer::NextMessageId();
  StopComponentRuntime request;
  request.SetRuntimeId(shared_->runtimeId);
  request.SetMsgId(id);
  shared_->Request(request, id, {.onStatus = Logged("Stop", shared_->runtimeId)});
  // Waits for a callback running on another thread, so none is running or can begin there once
  // Stop returns. The listener stays attached, so the answer to this request is still logged.
  // Start does not restore the pointer.
  std::lock_guard lock(shared_->callMutex);
  shared_->callbacks = nullptr;
}

Task<std::int64_t> WebSocketComponentRuntime::Subscribe(const std::string& eventId) {
  shared_->Update([&](Statistics& values) { values.subscriptions.push_back(eventId); });
  const std::int32_t id = WebSocketServer::NextMessageId();
  SubscribeComponentEvent request;
  request.SetEventId(eventId);
  request.SetRuntimeId(shared_->runtimeId);
  request.SetMsgId(id);
  // Each callback below holds a copy of this source. Since a pending request is taken only once,
  // just one of them sets the result.
  TaskSource<std::int64_t> result;
  shared_->Request(request, id,
                   {.onStatus =
                        [result, eventId](StatusCode code, const std::string& text) {
                          if (code == StatusCode::Error) Log::Error("Subscription to {} failed: {}", eventId, text);
                          // A subscription is confirmed by a SubscriptionResult, so a plain Status
                          // ends the task with the error value whatever its code.
                          result.SetResult(engine::kSubscriptionError);
                        },
                    .onSubscription = [result](std::int64_t subscription) { result.SetResult(subscription); },
                    .onFailure = [result] { result.SetResult(engine::kSubscriptionError); }});
  return result.GetTask();
}

void WebSocketComponentRuntime::Unsubscribe(std::int64_t) {
  Log::Error("Unsubscribing from events is currently not supported!");
}

// Sends the message's own bytes: unlike Request, it adds no wrapper and registers no answer.
void WebSocketComponentRuntime::Send(const engine::Message& message) { shared_->server.Send(message.ToByteArray()); }

void UseWebSocketComponentRuntime() {
  engine::SetComponentRuntimeFactory(
      [](engine::IComponentRuntimeCallbacks& callbacks) -> std::unique_ptr<engine::IComponentRuntime> {
        // Looked up each time the engine asks for a runtime, so a server that appears after this
        // registration is still found.
        WebSocketServer* server = WebSocketServerHolder::Instance();
        if (!server) {
          Log::Warn("WebSocketComponentRuntime: No development server runs, so the components run on this device.");
          return nullptr;
        }
        return std::make_unique<WebSocketComponentRuntime>(callbacks, *server);
      });
}

}  // namespace orvessa::devlink
