#include "backend/service.h"

#include <concurrentqueue/concurrentqueue.h>
#include <concurrentqueue/lightweightsemaphore.h>
#include <fmt/format.h>
#include <pthread.h>

#include <algorithm>
#include <array>

#include "backend/accounts/sign_in_limits.h"
#include "backend/backend.h"
#include "backend/request_operation.h"
#include "platform/cloud/model/protocol.h"
#include "platform/cloud/network_transport.h"
#include "platform/core/log.h"

namespace orvessa::backend {
namespace {

/// The client's requests that only read, by the name of their operation.
constexpr std::array<std::string_view, 2> kReads{cloud::protocol::Read::kName, cloud::protocol::GetAccount::kName};
/// Those whose answer is a stored file: a large one takes long to build, and many of them would take every backend.
constexpr std::array<std::string_view, 1> kFiles{cloud::protocol::Download::kName};

/// The peer's address without its port: "1.2.3.4:5678" or "::1:5678".
std::string ClientAddress(const std::string& peer) { return peer.substr(0, peer.rfind(':')); }

}  // namespace

/// The network threads hand each job over here and never wait: a lock that they shared with the backends was held,
/// under load, by a backend's thread that the processor had taken away, and they then waited with every connection
/// that they serve (about 3 of 7 at a time with 200 devices on PostgreSQL). Each job handed over gives one wake-up, but
/// a write that comes while the writes handed over and unfinished already fill every place for writes: a backend woken
/// for it would only find its place taken and sleep again (with 200 devices on PostgreSQL, three of four writes came
/// so, and over a third of all wake-ups took nothing). A backend woken takes what has arrived into the lanes, under the
/// lock that only the backends share, and the job that it may take, if any. One that frees a place for a write or
/// download while such jobs wait, in the lanes or still here, looks again itself, with no wake-up: a wake-up taken
/// without its job, or a write given none, leaves that job to the thread that took it, or to the one that freed its
/// place, so none is left waiting while a backend sleeps.
struct Service::Inbox {
  moodycamel::ConcurrentQueue<Job> jobs;
  /// A backend that finds no wake-up sleeps at once, as the processors are busy when jobs come often.
  moodycamel::LightweightSemaphore wakeUps{0, 0};
};

int DefaultBackends(bool isDatabaseServer) {
  if (!isDatabaseServer) return 8;
  return std::clamp(4 * static_cast<int>(std::thread::hardware_concurrency()), 8, 64);
}

Service::Service(net::HttpsServerOptions options, std::function<std::shared_ptr<Backend>()> open, int backends,
                 std::vector<ServiceRoute> routes)
    : open_(std::move(open)),
      backends_(std::max(1, backends)),
      writers_(backends_ > 1 ? backends_ - std::max(1, backends_ / 4) : 1),
      fileWorkers_(std::max(1, backends_ / 8)),
      filesWaiting_(static_cast<std::size_t>(4 * fileWorkers_)),
      routes_(std::move(routes)),
      limits_(SignInLimits::ForServer(backends_)),
      inbox_(std::make_unique<Inbox>()) {
  // Beyond this the backend would refuse the request anyway; the server need not read it.
  options.bodyLimit = cloud::protocol::kMaxRequestBytes;
  // Each connection keeps to one network thread, and every request and answer passes through them, encrypted there.
  options.networkThreads =
      std::max(options.networkThreads, std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 4, 16));
  for (int i = 0; i < backends_; ++i) workers_.emplace_back([this] { Work(); });
  {
    // Each backend is opened, or has failed to open, before the first request comes in.
    std::unique_lock lock(mutex_);
    opened_.wait(lock, [this] { return tried_ == backends_; });
  }
  try {
    server_ = std::make_unique<net::HttpsServer>(
        std::move(options),
        [this](net::HttpRequest request, net::HttpReply reply) { Dispatch(std::move(request), std::move(reply)); });
  } catch (...) {
    Stop();
    throw;
  }
}

Service::~Service() { Stop(); }

void Service::Stop() {
  if (server_) server_->Stop();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // Each wakes once more, to take what it still may, or to leave.
  inbox_->wakeUps.signal(backends_);
  for (std::thread& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
}

std::uint16_t Service::Port() const { return server_->Port(); }

void Service::Dispatch(net::HttpRequest request, net::HttpReply reply) {
  const std::string_view path = std::string_view(request.target).substr(0, request.target.find('?'));
  if (path == cloud::NetworkTransport::kHealthPath) {
    if (request.method != "GET" && request.method != "HEAD") return reply({405, "text/plain", "Use GET.\n"});
    return reply({200, "application/json", R"({"status":"ok"})"});
  }
  const auto route = std::ranges::find(routes_, path, &ServiceRoute::path);
  if (path != cloud::NetworkTransport::kRequestPath && route == routes_.end()) {
    return reply({404, "text/plain", "Nothing here.\n"});
  }
  if (request.method != "POST") return reply({405, "text/plain", "Use POST.\n"});
  Lane lane = Lane::Write;
  if (route == routes_.end()) {
    // As the backend will read it: a request cannot seem to be one thing to the lanes and act as another.
    const std::string op = RequestOperation(request.body);
    if (std::ranges::find(kReads, op) != kReads.end()) lane = Lane::Read;
    if (std::ranges::find(kFiles, op) != kFiles.end()) lane = Lane::File;
  }
  // Building another download would only keep those queued waiting longer.
  if (lane == Lane::File && filesQueued_.fetch_add(1) >= filesWaiting_) {
    filesQueued_.fetch_sub(1);
    return reply({503, "text/plain", "Too many downloads are waiting; try again later.\n"});
  }
  Job job{std::move(request), std::move(reply), lane, route == routes_.end() ? nullptr : &*route};
  // The queue refuses only where it finds no room for another block, and then leaves the job as it was.
  if (!inbox_->jobs.enqueue(std::move(job))) {
    if (lane == Lane::File) filesQueued_.fetch_sub(1);
    return job.reply({503, "text/plain", "The server is short of memory; try again later.\n"});
  }
  // Counted once it can be taken: a backend that sees it counted finds it here or in the lanes.
  if (lane == Lane::Write && writesUnfinished_.fetch_add(1) >= static_cast<std::size_t>(writers_)) return;
  inbox_->wakeUps.signal();
}

void Service::Work() {
  pthread_setname_np(pthread_self(), "backend");
  std::shared_ptr<Backend> backend;
  // At once, as opening writes to the store, which a write under way may keep waiting; after a failure, at the first
  // request.
  Open(backend);
  {
    std::lock_guard lock(mutex_);
    ++tried_;
  }
  opened_.notify_all();
  // Whether this thread has just freed a place that a job waits for: it takes that job itself, awake as it is, rather
  // than wake another thread for it and go to sleep.
  bool freed = false;
  for (;;) {
    if (!std::exchange(freed, false)) inbox_->wakeUps.wait();
    std::optional<Job> job;
    {
      std::lock_guard lock(mutex_);
      for (Job arrived{}; inbox_->jobs.try_dequeue(arrived);) {
        std::deque<Job>& lane = arrived.lane == Lane::Read ? reads_ : arrived.lane == Lane::Write ? writes_ : files_;
        lane.push_back(std::move(arrived));
      }
      // Writes and downloads share the backends that are not left to reads, and downloads only a few of them.
      const bool mayWrite = !writes_.empty() && writing_ + sending_ < writers_;
      const bool maySend = !files_.empty() && sending_ < fileWorkers_ && writing_ + sending_ < writers_;
      if (!reads_.empty()) {
        job.emplace(std::move(reads_.front()));
        reads_.pop_front();
      } else if (mayWrite) {
        job.emplace(std::move(writes_.front()));
        writes_.pop_front();
        ++writing_;
      } else if (maySend) {
        job.emplace(std::move(files_.front()));
        files_.pop_front();
        filesQueued_.fetch_sub(1);
        ++sending_;
      } else if (stopping_) {
        return;  // Nothing is left that may run.
      } else {
        continue;  // What waits, waits for a place, whose freeing has the backend that frees it look again.
      }
    }
    net::HttpResponse answer;
    try {
      answer = Answer(*job, backend);
    } catch (const std::exception& error) {
      answer = {500, "text/plain; charset=utf-8", fmt::format("The server failed: {}\n", error.what())};
    }
    if (job->lane != Lane::Read) {
      std::lock_guard lock(mutex_);
      if (job->lane == Lane::Write) {
        --writing_;
        writesUnfinished_.fetch_sub(1);
      } else {
        --sending_;
      }
      // A place is free again: one job that waits may take it, and this thread looks for it once the answer is on its
      // way. Should a read come first, its own wake-up leads another thread to the job. The writes that are not under
      // way wait in the lanes or have yet to be taken into them.
      freed = writesUnfinished_.load() > static_cast<std::size_t>(writing_) || !files_.empty();
    }
    job->reply(std::move(answer));
  }
}

bool Service::Open(std::shared_ptr<Backend>& backend) {
  if (backend) return true;
  try {
    backend = open_();
    backend->ShareSignInLimits(limits_);
    return true;
  } catch (const std::exception& error) {
    Log::Error("The backend cannot start: {}", error.what());
    return false;
  }
}

net::HttpResponse Service::Answer(Job& job, std::shared_ptr<Backend>& backend) {
  if (!Open(backend)) return {503, "text/plain", "The backend cannot work just now.\n"};
  if (job.route) return job.route->answer(job.request, backend);
  Backend::Answer answer =
      backend->Serve(job.request.body, ClientAddress(job.request.peer), std::move(job.request.answerRoom));
  // The request's body goes back to the network thread that read it.
  return {answer.overloaded ? 429 : 200, "application/json", std::move(answer.body), std::move(job.request.body)};
}

}  // namespace orvessa::backend
