#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/sdk/tavrin_sdk.h"
#include "platform/core/main_thread.h"
#include "simulator/analysis/pipeline.h"

namespace orvessa::simulator {

/// One component runtime: it analyses captures and sends their events on a thread of its own. Each capture counts as
/// `PendingWork`, so on a stepped clock its events arrive in the frame in which it was taken. Any thread may call.
class AnalysisThread {
 public:
  /// `engine` names the pose engine that feeds it, at the start of its log lines.
  AnalysisThread(engine::SdkRuntimeCallbacks& callbacks, std::string engine);
  ~AnalysisThread() { Dispose(); }

  /// None unless it is running.
  std::optional<Staging> RequiredStaging() const;
  /// Dropped unless it is running. When the thread falls far behind, the oldest captures are dropped.
  void Submit(const Capture& capture);

  /// These keep the contract of `engine::SdkComponentRuntime`.
  void Load(const std::string& componentId, const std::string& name, const std::string& parameters);
  void Reconfigure(const std::string& componentId, const std::string& name, const std::string& parameters);
  void Start();
  void Pause();
  void Dispose();
  std::int64_t Subscribe(const std::string& eventId, std::span<std::uint8_t> buffer);

 private:
  struct Job {
    Capture capture;
    PendingWork pending = {};
  };
  using Buffers = std::map<std::string, std::span<std::uint8_t>, std::less<>>;

  bool TryLoad(const std::string& componentId, const std::string& name, const std::string& parameters, bool replacing);
  void Run();
  void Send(const engine::PublicEvent& event, const Buffers& buffers);

  engine::SdkRuntimeCallbacks& callbacks_;
  const std::string engine_;
  std::mutex pipelineMutex_;
  Pipeline pipeline_;

  mutable std::mutex mutex_;  ///< For all below. Never held during an analysis or a callback.
  std::condition_variable changed_;
  std::deque<Job> jobs_;
  Buffers buffers_;
  Staging staging_;
  bool running_ = false;
  bool disposed_ = false;
  std::thread thread_;
};

/// The app's ownership of a runtime that an engine also feeds, and which the app may let go of on any thread.
std::unique_ptr<engine::SdkComponentRuntime> MakeRuntime(std::shared_ptr<AnalysisThread> thread);

}  // namespace orvessa::simulator
