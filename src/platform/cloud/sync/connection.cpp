#include "platform/cloud/sync/connection.h"

#include <algorithm>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene/frame_loop.h"

namespace orvessa::cloud {
namespace {

/// How soon other devices' writes are seen, and waiting writes tried again.
constexpr double kPollSeconds = 0.25;

}  // namespace

std::exception_ptr NoClientError() {
  return std::make_exception_ptr(Error(ErrorCode::Unavailable, "There is no cloud client"));
}

Connection::Connection(const std::filesystem::path& dataFolder, std::shared_ptr<Transport> transport, bool useThread)
    : transport_(std::move(transport)),
      engine_(dataFolder, *transport_),
      account_(engine_.CurrentAccount()),
      endedAccount_(engine_.EndedAccount()),
      frameSystem_(FrameLoop::AddSystem(FramePhase::Input, [this] { OnFrame(); })) {
  if (useThread) worker_ = std::thread(&Connection::Serve, this);
}

Connection::~Connection() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (worker_.joinable()) worker_.join();
  RunBatch();
}

void Connection::SignOut() {
  account_.reset();
  Run([](SyncEngine& engine) { engine.SignOut(); });
  lastSignOut_ = jobsSubmitted_;
}

void Connection::ForgetEndedAccount() {
  endedAccount_.reset();
  Run([](SyncEngine& engine) { engine.ForgetEndedAccount(); });
}

void Connection::Configure(CacheSettings settings) {
  if (std::exchange(isConfigured_, true)) {
    throw Error(ErrorCode::FailedPrecondition, "The cache can only be configured once, before its first use");
  }
  Run([settings](SyncEngine& engine) { engine.Start(settings); });
}

void Connection::UseDocuments() {
  if (!isConfigured_) Configure({});
}

Task<> Connection::Write(std::vector<Mutation> mutations) {
  UseDocuments();
  for (const auto& [id, listener] : listeners_) {
    const auto isCovered = [&](const Mutation& mutation) { return listener->selection.Covers(mutation.path); };
    if (std::ranges::any_of(mutations, isCovered)) listener->lastWrite = jobsSubmitted_ + 1;
  }
  TaskSource<> source;
  Submit({[this, source, mutations = std::move(mutations)](SyncEngine& engine) mutable -> Completion {
            return [this, source, id = engine.Write(std::move(mutations))] { unansweredWrites_.emplace(id, source); };
          },
          [source](std::exception_ptr error) { source.SetError(std::move(error)); }});
  return source.GetTask();
}

Subscription Connection::Listen(Selection selection, bool includeMetadata, std::function<void(const View&)> callback) {
  UseDocuments();
  const SyncEngine::WatchId id = jobsSubmitted_;
  listeners_[id] = std::make_shared<Listener>(selection, includeMetadata, std::move(callback));
  Run([id, selection](SyncEngine& engine) { engine.Watch(id, selection); });
  return Subscription([handle = weak_from_this(), id] {
    if (const auto connection = handle.lock()) {
      connection->listeners_.erase(id);
      connection->Run([id](SyncEngine& engine) { engine.Unwatch(id); });
    }
  });
}

void Connection::Submit(Job job) {
  ++jobsSubmitted_;
  const std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
  wake_.notify_one();
}

void Connection::Serve() {
  do {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
  } while (RunBatch());
}

bool Connection::RunBatch() {
  std::unique_lock lock(mutex_);
  std::vector<Job> jobs = std::exchange(jobs_, {});
  lock.unlock();
  if (jobs.empty()) return false;

  Outcome outcome{jobsRun_ += jobs.size()};
  for (Job& job : jobs) {
    try {
      outcome.completions.push_back(job.work(engine_));
    } catch (...) {
      outcome.completions.push_back([fail = std::move(job.fail), error = std::current_exception()] { fail(error); });
    }
  }
  try {
    outcome.news = engine_.Sync();
    lastSyncError_.clear();
  } catch (const std::exception& error) {
    // It is tried again at every poll; once in the log is enough.
    if (std::exchange(lastSyncError_, error.what()) != error.what()) Log::Error("Cloud: cannot sync: {}", error.what());
  }
  outcome.account = engine_.CurrentAccount();
  outcome.endedAccount = engine_.EndedAccount();
  // Let go of the tasks first, so that their last owner is always on the main thread.
  jobs.clear();

  lock.lock();
  outcomes_.push_back(std::move(outcome));
  return true;
}

void Connection::OnFrame() {
  if (isConfigured_ && jobsDelivered_ == jobsSubmitted_ && Time::Real() >= nextPoll_) Run([](SyncEngine&) {});
  if (jobsDelivered_ == jobsSubmitted_) return;
  if (!worker_.joinable()) RunBatch();

  std::unique_lock lock(mutex_);
  std::vector<Outcome> outcomes = std::exchange(outcomes_, {});
  lock.unlock();
  // A listener may destroy the client.
  const auto self = shared_from_this();
  for (Outcome& outcome : outcomes) Deliver(std::move(outcome));
}

void Connection::Deliver(Outcome outcome) {
  jobsDelivered_ = outcome.jobsDone;
  nextPoll_ = Time::Real() + kPollSeconds;
  if (jobsDelivered_ >= lastSignOut_) account_ = std::move(outcome.account);
  endedAccount_ = std::move(outcome.endedAccount);

  for (auto& [id, view] : outcome.news.views) {
    if (const auto listener = listeners_.find(id); listener != listeners_.end())
      listener->second->waiting = std::move(view);
  }
  NotifyListeners();

  for (const Completion& complete : outcome.completions) complete();
  for (const auto& [id, refusal, paths] : outcome.news.answeredWrites) {
    const auto waiter = unansweredWrites_.extract(id);
    if (waiter && refusal) {
      waiter.mapped().SetError(refusal);
    } else if (waiter) {
      waiter.mapped().SetResult();
    } else if (refusal) {
      // Nobody waits for it any more, so it would be gone without a word.
      Log::Warn("Cloud: the backend refused a change from an earlier run: {}", ErrorMessage(refusal));
      if (earlierWriteRefused_.IsEmpty()) {
        unheardRefusals_.push_back(paths);
      } else {
        earlierWriteRefused_.Notify(paths);
      }
    }
  }
}

Subscription Connection::OnEarlierWriteRefused(std::function<void(const std::vector<std::string>&)> listener) {
  for (const std::vector<std::string>& paths : std::exchange(unheardRefusals_, {})) listener(paths);
  return earlierWriteRefused_.Add(std::move(listener));
}

void Connection::NotifyListeners() {
  const auto sameContent = [](const StoredDocument& a, const StoredDocument& b) {
    return a.path == b.path && a.fields == b.fields;
  };
  // Callbacks add and remove listeners, so each step looks for the next one afresh.
  for (auto next = listeners_.begin(); next != listeners_.end();) {
    const auto [id, listener] = *next;
    if (listener->waiting && jobsDelivered_ >= listener->lastWrite) {
      View view = *std::exchange(listener->waiting, std::nullopt);
      const std::optional<View>& before = listener->delivered;
      if (!before || !std::ranges::equal(before->documents, view.documents, sameContent) ||
          (listener->includeMetadata && before->isFromCache != view.isFromCache)) {
        listener->delivered = std::move(view);
        Guarded("Cloud: a listener failed", [&] { listener->callback(*listener->delivered); });
      }
    }
    next = listeners_.upper_bound(id);
  }
}

}  // namespace orvessa::cloud
