#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/sdk/tavrin_sdk.h"
#include "platform/net/certificate.h"

namespace orvessa::net {
class WebSocketClient;
}

namespace orvessa::engine {
class Message;
}

namespace orvessa::devlink {

/// The companion's end of the development link: it connects to the app's server, runs the components that the app
/// asks for in this process's pose engine, answers each command, and streams the events of its subscriptions. A lost
/// connection ends the app's runtimes here and is made again after a second.
class CompanionLink {
 public:
  enum class State { Stopped, Connecting, Connected };

  explicit CompanionLink(std::shared_ptr<engine::TavrinSdk> sdk);
  ~CompanionLink();

  /// Connects to a wss:// URL, trusting only a server that passes `check`. Throws net::NetError for a URL it cannot
  /// use.
  void Start(const std::string& url, net::PeerCheck check);
  void Stop();

  State CurrentState() const { return state_; }
  /// Why the last connection failed or ended; empty while none has.
  std::string LastError() const;
  /// Engine events sent so far.
  std::int64_t EventsSent() const { return eventsSent_; }
  /// Tells the app why this device's engine sees nobody (`None` while it sees someone): once it changes, and again to
  /// each connection and each runtime that the app opens. Main thread.
  void TellCameraProblem(engine::SdkCameraProblem problem);

 private:
  class Runtime;

  void Connect();
  void Receive(std::span<const std::uint8_t> frame);
  void Handle(const engine::Message& message);
  void Answer(std::int32_t refId, bool ok, const std::string& error = {});
  void SendMessage(const engine::Message& message);
  /// The app's runtime of this id, made at its first command.
  Runtime& Open(const std::string& runtimeId);
  std::unique_ptr<Runtime> Close(const std::string& runtimeId);
  void EndRuntimes();
  void Reconnect(std::stop_token stop);

  const std::shared_ptr<engine::TavrinSdk> sdk_;
  std::string url_;
  net::PeerCheck check_;

  std::mutex clientMutex_;
  std::unique_ptr<net::WebSocketClient> client_;
  std::atomic<State> state_ = State::Stopped;
  std::atomic<bool> lost_ = false;
  mutable std::mutex errorMutex_;
  std::string lastError_;
  std::atomic<std::int32_t> lastMessageId_ = 0;
  std::atomic<std::int64_t> eventsSent_ = 0;
  engine::SdkCameraProblem toldProblem_ = engine::SdkCameraProblem::None;  ///< Main thread.
  std::atomic<bool> tellAgain_ = true;  ///< A connection or runtime has not heard it yet.

  std::mutex runtimesMutex_;
  std::map<std::string, std::unique_ptr<Runtime>> runtimes_;

  std::mutex wakeMutex_;
  std::condition_variable_any wake_;
  std::jthread reconnector_;
};

/// A component's settings as the engine reads them: a JSON object, in which each text of the link becomes the value it
/// stands for ("True" a boolean, "2.5" a number, "[1,2]" a list) and any other text stays a text.
std::string ParametersJson(const std::vector<std::pair<std::string, std::string>>& config);

}  // namespace orvessa::devlink
