/*
 * Frames from the app's server arrive on the socket's handlers, are unwrapped by Receive and
 * sorted by Handle, which acts on the runtime that the command names. Replies and engine events
 * all leave through SendMessage and draw their ids from one shared counter. A loss is only flagged
 * by the closing handler; the reconnect thread then drops the old client and its runtimes and
 * connects anew. The client, the runtime map and the last error each have their own mutex, and
 * engine and socket calls that may call back are mostly made with the map locks released.
 */
#include "devlink/companion/companion_link.h"

#include <fmt/format.h>

#include <array>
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
#include "engine/runtime/component_runtime_interface.h"
#include "platform/core/enum_names.h"
#include "platform/core/log.h"
#include "platform/net/websocket.h"

namespace orvessa::devlink {

// Only numbers and arrays take their parsed form. Text such as "true", "null" or "{}" also parses
// as JSON but stays a string, since only the exact spellings "True" and "False" mean booleans. The
// ordered object keeps the settings in the order given; a repeated name keeps its first place and
// takes the last value.
std::string ParametersJson(const std::vector<std::pair<std::string, std::string>>& config) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [name, text] : config) {
    if (text == "True" || text == "False") {
      object[name] = text == "True";
      continue;
    }
    // With exceptions switched off, text that is not JSON gives a discarded value instead of
    // throwing, so "hello" falls through to the string case.
    const auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    object[name] =
        !parsed.is_discarded() && (parsed.is_number() || parsed.is_array()) ? parsed : nlohmann::ordered_json(text);
  }
  return object.dump();
}

/// One runtime of the app, with the buffers that the engine writes its events into.
class CompanionLink::Runtime final : public engine::SdkRuntimeCallbacks {
 public:
  // The runtime is created in the body, after the mutex and maps below exist, so a callback made
  // during creation finds them ready.
  Runtime(CompanionLink& link, engine::TavrinSdk& sdk) : link_(link) { runtime_ = sdk.CreateComponentRuntime(*this); }
  ~Runtime() { Dispose(); }

  engine::SdkComponentRuntime* Engine() { return runtime_.get(); }

  void Dispose() {
    // Moving the pointer out first makes a second call do nothing: a stop command disposes
    // explicitly, and the destructor then finds null. Engine() answers null from here on.
    if (const auto runtime = std::move(runtime_)) runtime->Dispose();
  }

  /// Registers the answer first: the engine may answer from inside the call.
  void Expect(bool configure, const std::string& instanceId, std::int32_t msgId) {
    // Loads and configures wait in separate maps, so the result of one kind cannot settle a
    // request of the other for the same instance.
    std::lock_guard lock(mutex_);
    (configure ? configures_ : loads_)[instanceId] = msgId;
  }

  // The buffer must exist before the engine is asked, because the engine is handed a reference to
  // it. A repeated subscription to an event reuses the buffer already there.
  std::int64_t Subscribe(const std::string& eventId) {
    std::unique_lock lock(mutex_);
    const auto [entry, isNew] = buffers_.try_emplace(eventId, std::make_shared<Buffer>());
    // Released for the engine call: the mutex is not recursive, and an event or answer delivered
    // from inside Subscribe needs it.
    lock.unlock();
    const std::int64_t answer = runtime_->Subscribe(eventId, *entry->second);
    // An id below 1 is a refusal. Only a buffer made by this call is removed; one from an earlier
    // subscription may still be receiving events.
    if (answer < 1 && isNew) {
      lock.lock();
      buffers_.erase(eventId);
    }
    return answer;
  }

 private:
  using Buffer = std::array<std::uint8_t, engine::kEventCallbackBufferSize>;

  void OnLoaded(const std::string& instanceId, bool success) override { Answer(false, instanceId, success); }
  void OnConfigured(const std::string& instanceId, bool success) override { Answer(true, instanceId, success); }

  // By now the engine has put the event's bytes in the buffer registered for this id; only their
  // count comes with the call. The first `length` bytes are copied into the message, so 0 sends an
  // empty value and a completely full buffer is still accepted.
  void OnEvent(const std::string& eventId, int length) override {
    std::unique_lock lock(mutex_);
    const auto entry = buffers_.find(eventId);
    if (entry == buffers_.end()) throw std::invalid_argument("No buffer for event " + eventId);
    // This shared copy keeps the buffer alive once the lock is gone, even if its map entry is
    // erased meanwhile.
    const auto buffer = entry->second;
    lock.unlock();
    if (length < 0 || std::cmp_greater(length, buffer->size())) {
      throw std::out_of_range(fmt::format("Event {} cannot be {} bytes long", eventId, length));
    }
    PublicEventMessage message;
    message.MutableEvent().SetType(eventId);
    message.MutableEvent().SetValue(std::vector<std::uint8_t>(buffer->begin(), buffer->begin() + length));
    message.SetMsgId(++link_.lastMessageId_);
    link_.SendMessage(message);
    ++link_.eventsSent_;
  }

  // Matches an engine result to the command that waits for it. The entry is removed under the lock
  // before the reply goes out, so a second result for the same request finds nothing and is
  // ignored, as is one nobody asked for.
  void Answer(bool configure, const std::string& instanceId, bool success) {
    std::unique_lock lock(mutex_);
    auto& waiting = configure ? configures_ : loads_;
    const auto found = waiting.find(instanceId);
    if (found == waiting.end()) return;
    const std::int32_t msgId = found->second;
    waiting.erase(found);
    lock.unlock();
    link_.Answer(
        msgId, success,
        success ? "" : fmt::format("The engine could not {} {}.", configure ? "configure" : "load", instanceId));
  }

  CompanionLink& link_;
  std::mutex mutex_;
  std::map<std::string, std::int32_t> loads_, configures_;
  std::map<std::string, std::shared_ptr<Buffer>> buffers_;
  std::unique_ptr<engine::SdkComponentRuntime> runtime_;
};

CompanionLink::CompanionLink(std::shared_ptr<engine::TavrinSdk> sdk) : sdk_(std::move(sdk)) {}

CompanionLink::~CompanionLink() { Stop(); }

// Stopping first ends the old reconnect thread, which reads the URL and the check, before either
// is replaced. The first connection is made on the caller's thread, so an exception from Connect
// reaches the caller and no reconnect thread is started.
void CompanionLink::Start(const std::string& url, net::PeerCheck check) {
  Stop();
  url_ = url;
  check_ = std::move(check);
  Connect();
  reconnector_ = std::jthread([this](std::stop_token stop) { Reconnect(std::move(stop)); });
}

// The order matters. The reconnect thread goes first, or it could put a new client in place after
// the old one was taken. The client goes next, so that no more commands open runtimes, and the
// runtimes last. Calling it on a stopped link does no harm.
void CompanionLink::Stop() {
  if (reconnector_.joinable()) {
    reconnector_.request_stop();
    wake_.notify_all();
    // Assigning an empty thread joins the old one, so Reconnect has returned before the next line
    // runs.
    reconnector_ = {};
  }
  std::unique_ptr<net::WebSocketClient> client;
  {
    std::lock_guard lock(clientMutex_);
    // Taken out under the lock but stopped outside it, because a handler still running may need
    // the same mutex to send its reply.
    client = std::move(client_);
  }
  if (client) client->Stop();
  EndRuntimes();
  // Written last, since a close reported while the client stops sets the state to Connecting.
  state_ = State::Stopped;
}

std::string CompanionLink::LastError() const {
  std::lock_guard lock(errorMutex_);
  return lastError_;
}

void CompanionLink::Connect() {
  state_ = State::Connecting;
  // Cleared before the new client exists, so that a loss which that client reports at once is not
  // wiped out.
  lost_ = false;
  auto client = std::make_unique<net::WebSocketClient>(
      net::WebSocketClientOptions{.url = url_, .peerCheck = check_, .messageLimit = WebSocketServer::kFrameLimit},
      net::WebSocketHandlers{
          .onOpen =
              [this](std::uint64_t, const std::string& peer) {
                Log::Info("CompanionLink: Connected to {} at {}", url_, peer);
                state_ = State::Connected;
                // A new connection has not heard the camera's problem, so the next
                // TellCameraProblem sends it even if it is unchanged.
                tellAgain_ = true;
              },
          .onBinary = [this](std::uint64_t, std::span<const std::uint8_t> frame) { Receive(frame); },
          .onError = [](std::uint64_t, const std::string& error) { Log::Error("CompanionLink: {}", error); },
          .onClose =
              [this](std::uint64_t, const std::string& reason) {
                bool repeated;
                {
                  std::lock_guard lock(errorMutex_);
                  repeated = lastError_ == reason;
                  lastError_ = reason;
                }
                // A server that is away is tried again every second; its reason is told once.
                if (!repeated) Log::Warn("CompanionLink: The connection to {} ended: {}", url_, reason);
                state_ = State::Connecting;
                lost_ = true;
                wake_.notify_all();
              },
      });
  std::lock_guard lock(clientMutex_);
  client_ = std::move(client);
}

// Sleeps until a connection is lost, clears away what belonged to it, pauses and connects again.
// Each wait takes the stop token, so Stop need not sit out the pause, and the token is checked
// after each wait so that no client is made once stopping has begun.
void CompanionLink::Reconnect(std::stop_token stop) {
  while (!stop.stop_requested()) {
    {
      std::unique_lock lock(wakeMutex_);
      wake_.wait(lock, stop, [this] { return lost_.load(); });
    }
    if (stop.stop_requested()) return;
    std::unique_ptr<net::WebSocketClient> old;
    {
      std::lock_guard lock(clientMutex_);
      old = std::move(client_);
    }
    if (old) old->Stop();
    EndRuntimes();
    {
      std::unique_lock lock(wakeMutex_);
      // The predicate stays false, so a notification cannot cut the pause short; only the full
      // second or a stop request ends it.
      wake_.wait_for(lock, stop, std::chrono::seconds(1), [] { return false; });
    }
    if (stop.stop_requested()) return;
    Connect();
  }
}

// The map is emptied by a swap and the runtimes are destroyed after the lock is released, so
// disposing of them in the engine does not hold up Open or Close.
void CompanionLink::EndRuntimes() {
  std::map<std::string, std::unique_ptr<Runtime>> ended;
  {
    std::lock_guard lock(runtimesMutex_);
    ended.swap(runtimes_);
  }
  ended.clear();
}

// A frame that unwraps to nothing is skipped. Exceptions from decoding or from carrying out a
// command end here as a log entry instead of passing into the socket's handler.
void CompanionLink::Receive(std::span<const std::uint8_t> frame) {
  try {
    if (const auto message = WebSocketMessage::Unwrap(frame)) Handle(*message);
  } catch (const std::exception& error) {
    Log::Error("CompanionLink: Received an invalid message from {}: {}", url_, error.what());
  }
}

// The reference holds until Close or EndRuntimes takes the runtime out of the map. If creation
// throws, the slot stays null and the next command for this id tries again.
CompanionLink::Runtime& CompanionLink::Open(const std::string& runtimeId) {
  std::lock_guard lock(runtimesMutex_);
  auto& runtime = runtimes_[runtimeId];
  if (!runtime) {
    runtime = std::make_unique<Runtime>(*this, *sdk_);
    tellAgain_ = true;
  }
  return *runtime;
}

// Ownership passes to the caller, who can then dispose of the runtime without the map's lock. An
// unknown id gives null.
std::unique_ptr<CompanionLink::Runtime> CompanionLink::Close(const std::string& runtimeId) {
  std::lock_guard lock(runtimesMutex_);
  const auto found = runtimes_.find(runtimeId);
  if (found == runtimes_.end()) return nullptr;
  auto runtime = std::move(found->second);
  runtimes_.erase(found);
  return runtime;
}

// Commands are answered in two ways. Load and configure only register their message id, and the
// runtime's callbacks reply once the engine reports a result; the others are answered here, as
// soon as the engine call returns.
void CompanionLink::Handle(const engine::Message& message) {
  const auto component = [&](const auto& request, bool configure) {
    Runtime& runtime = Open(request.RuntimeId());
    std::vector<std::pair<std::string, std::string>> config(request.Config().begin(), request.Config().end());
    const std::string& name = request.InstanceId();
    // Has to equal the id that the engine reports back, or the waiting request is not found:
    // component "pose" named "left" becomes "pose_left", and without a name just "pose".
    const std::string instanceId = name.empty() ? request.ComponentId() : request.ComponentId() + "_" + name;
    runtime.Expect(configure, instanceId, request.MsgId());
    if (configure) {
      runtime.Engine()->Reconfigure(request.ComponentId(), name, ParametersJson(config));
    } else {
      runtime.Engine()->Load(request.ComponentId(), name, ParametersJson(config));
    }
  };
  const auto command = [&](const auto& request, auto&& action) {
    action(Open(request.RuntimeId()));
    Answer(request.MsgId(), true);
  };

  if (const auto* load = message.As<LoadComponent>()) {
    component(*load, false);
  } else if (const auto* configure = message.As<ConfigureComponent>()) {
    component(*configure, true);
  } else if (const auto* start = message.As<StartComponentRuntime>()) {
    command(*start, [&](Runtime& runtime) {
      start->StartWhenReady() ? runtime.Engine()->StartWhenReady() : runtime.Engine()->Start();
    });
  } else if (const auto* pause = message.As<PauseComponentRuntime>()) {
    command(*pause, [](Runtime& runtime) { runtime.Engine()->Pause(); });
  } else if (const auto* stop = message.As<StopComponentRuntime>()) {
    // Uses Close rather than Open, so stopping an unknown runtime does not create one; it is still
    // answered as a success.
    if (std::unique_ptr<Runtime> ended = Close(stop->RuntimeId())) ended->Dispose();
    Answer(stop->MsgId(), true);
  } else if (const auto* subscribe = message.As<SubscribeComponentEvent>()) {
    const std::int64_t id = Open(subscribe->RuntimeId()).Subscribe(subscribe->EventId());
    // A refusal is answered with a plain status, while success gets its own message that carries
    // the subscription's id.
    if (id < 1) return Answer(subscribe->MsgId(), false, "The engine refused the subscription.");
    SubscriptionResult result;
    result.SetSubscriptionId(id);
    result.SetMsgId(++lastMessageId_);
    result.SetRefId(subscribe->MsgId());
    SendMessage(result);
  }
  // The other commands have no sender in the app.
}

// `refId` is the message id of the command being answered, which lets the app pair the two; the
// status also has an id of its own.
void CompanionLink::Answer(std::int32_t refId, bool ok, const std::string& error) {
  Status status;
  status.SetStatus_(ok ? StatusCode::Ok : StatusCode::Error);
  if (!ok) status.SetMessage(error);
  status.SetMsgId(++lastMessageId_);
  status.SetRefId(refId);
  SendMessage(status);
}

void CompanionLink::TellCameraProblem(engine::SdkCameraProblem problem) {
  if (state_ != State::Connected) return;
  // Read and cleared only once connected, so a request to tell again survives the time offline.
  // After a new connection an unchanged `None` is sent once, and the next call with `None` returns
  // below.
  const bool again = tellAgain_.exchange(false);
  if (problem == toldProblem_ && !again) return;
  toldProblem_ = problem;
  CameraProblem message;
  message.SetProblem(EnumName(problem));
  message.SetMsgId(++lastMessageId_);
  SendMessage(message);
}

// The lock is held during the send because Stop and Reconnect take the client away under the same
// mutex. Between connections there is no client, and the message is dropped.
void CompanionLink::SendMessage(const engine::Message& message) {
  std::lock_guard lock(clientMutex_);
  if (client_) client_->Send(WebSocketMessage::Wrap(message).ToByteArray());
}

}  // namespace orvessa::devlink
