/*
 * Feeds captures to a pipeline on a worker thread and delivers the resulting events. Submit queues
 * captures while the runtime is running; Run takes them one by one, analyses them and lets Send
 * write each subscribed event into its buffer before the callback. One mutex covers the pipeline
 * and another the queue, subscriptions and flags, so a capture can be queued while an earlier one
 * is analysed. Dispose is final and ends the worker.
 */
#include "simulator/analysis_thread.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/schema/event_registry.h"
#include "platform/core/log.h"
#include "platform/core/strings.h"

namespace orvessa::simulator {
namespace {

constexpr std::size_t kMostWaitingCaptures = 16;

class RuntimeHandle final : public engine::SdkComponentRuntime {
 public:
  explicit RuntimeHandle(std::shared_ptr<AnalysisThread> thread) : thread_(std::move(thread)) {}
  // Letting go of the handle stops the thread even while others share it. Their later calls to
  // Submit are then ignored.
  ~RuntimeHandle() override { thread_->Dispose(); }

  void Load(const std::string& id, const std::string& name, const std::string& parameters) override {
    thread_->Load(id, name, parameters);
  }
  void Reconfigure(const std::string& id, const std::string& name, const std::string& parameters) override {
    thread_->Reconfigure(id, name, parameters);
  }
  void Start() override { thread_->Start(); }
  /// A load has ended when it returns.
  void StartWhenReady() override { thread_->Start(); }
  void Pause() override { thread_->Pause(); }
  void Dispose() override { thread_->Dispose(); }
  std::int64_t Subscribe(const std::string& eventId, std::span<std::uint8_t> buffer) override {
    return thread_->Subscribe(eventId, buffer);
  }

 private:
  std::shared_ptr<AnalysisThread> thread_;
};

std::string InstanceId(const std::string& componentId, const std::string& name) {
  // The id "a.B" with the name "x" becomes "a.B_x".
  return IsBlank(name) ? componentId : componentId + "_" + name;
}

}  // namespace

std::unique_ptr<engine::SdkComponentRuntime> MakeRuntime(std::shared_ptr<AnalysisThread> thread) {
  return std::make_unique<RuntimeHandle>(std::move(thread));
}

// The worker starts inside this initializer, so thread_ must remain the last member: Run uses the
// others at once.
AnalysisThread::AnalysisThread(engine::SdkRuntimeCallbacks& callbacks, std::string engine)
    : callbacks_(callbacks), engine_(std::move(engine)), thread_([this] { Run(); }) {}

bool AnalysisThread::TryLoad(const std::string& componentId, const std::string& name, const std::string& parameters,
                             bool replacing) {
  try {
    // Needs both: the pipeline changes, and so does staging_. Taking them together avoids a
    // deadlock, and the call waits for an analysis in progress.
    const std::scoped_lock lock(pipelineMutex_, mutex_);
    if (pipeline_.IsLoaded(componentId, name) != replacing) {
      throw std::invalid_argument(replacing ? "it is not loaded" : "it is loaded already");
    }
    pipeline_.Load(componentId, name, parameters);
    // Kept as a copy so that RequiredStaging need not wait for an analysis.
    staging_ = pipeline_.RequiredStaging();
    return true;
  } catch (const std::exception& error) {
    Log::Warn("{}: refusing {}: {}", engine_, InstanceId(componentId, name), error.what());
    return false;
  }
}

void AnalysisThread::Load(const std::string& componentId, const std::string& name, const std::string& parameters) {
  // TryLoad has released its locks by the time the callback runs, so the callback may call this
  // object again.
  callbacks_.OnLoaded(InstanceId(componentId, name), TryLoad(componentId, name, parameters, false));
}

void AnalysisThread::Reconfigure(const std::string& componentId, const std::string& name,
                                 const std::string& parameters) {
  callbacks_.OnConfigured(InstanceId(componentId, name), TryLoad(componentId, name, parameters, true));
}

void AnalysisThread::Start() {
  const std::scoped_lock lock(mutex_);
  running_ = !disposed_;
}

void AnalysisThread::Pause() {
  const std::scoped_lock lock(mutex_);
  // Captures already queued are still analysed and their events sent; only new ones are turned
  // away.
  running_ = false;
}

void AnalysisThread::Dispose() {
  {
    const std::scoped_lock lock(mutex_);
    // Makes a repeated call harmless, as the destructor calls this too and a thread can be joined
    // only once.
    if (std::exchange(disposed_, true)) return;
    running_ = false;
    jobs_.clear();
  }
  changed_.notify_one();
  // Waits for the capture in progress and its events, so this must not be called on the worker
  // itself, such as from OnEvent.
  thread_.join();
}

std::int64_t AnalysisThread::Subscribe(const std::string& eventId, std::span<std::uint8_t> buffer) {
  const std::scoped_lock lock(mutex_);
  if (disposed_ || !engine::TavrinComponentUtils::EventIdToTypeLookup().contains(eventId)) return -1;
  // A second subscription to an event replaces its buffer and leaves the returned count as it was.
  // The span owns nothing, so the caller must keep the memory alive.
  buffers_[eventId] = buffer;
  return std::ssize(buffers_);
}

std::optional<Staging> AnalysisThread::RequiredStaging() const {
  const std::scoped_lock lock(mutex_);
  return running_ ? std::optional(staging_) : std::nullopt;
}

void AnalysisThread::Submit(const Capture& capture) {
  {
    const std::scoped_lock lock(mutex_);
    if (!running_) return;
    if (jobs_.size() == kMostWaitingCaptures) jobs_.pop_front();
    jobs_.push_back({capture});
  }
  changed_.notify_one();
}

void AnalysisThread::Run() {
  for (;;) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return disposed_ || !jobs_.empty(); });
    if (disposed_) return;
    // Lives until the end of this pass, so its PendingWork lasts until the events are sent.
    const Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Analysis and sending use this one copy; a later Subscribe takes effect with the next
    // capture.
    const Buffers buffers = buffers_;
    lock.unlock();

    try {
      std::unique_lock analysing(pipelineMutex_);
      const auto events = pipeline_.Analyze(job.capture, [&](std::string_view id) { return buffers.contains(id); });
      // Released before sending, so that a callback can load a component.
      analysing.unlock();
      for (const auto& event : events) Send(*event, buffers);
    } catch (const std::exception& error) {
      // An exception that left Run would end the program; here it costs just this capture.
      Log::Error("{}: capture {} failed: {}", engine_, job.capture.number, error.what());
    }
  }
}

void AnalysisThread::Send(const engine::PublicEvent& event, const Buffers& buffers) {
  const auto subscription = buffers.find(event.EventType());
  if (subscription == buffers.end()) return;
  const auto& [id, buffer] = *subscription;
  const auto bytes = event.ToByteArray();
  if (bytes.size() > buffer.size()) {
    Log::Error("{}: dropping {} of {} bytes, which its buffer cannot hold", engine_, id, bytes.size());
    return;
  }
  // The next event of this id overwrites the buffer, so the receiver must read it during OnEvent.
  std::ranges::copy(bytes, buffer.begin());
  callbacks_.OnEvent(id, int(bytes.size()));
}

}  // namespace orvessa::simulator
