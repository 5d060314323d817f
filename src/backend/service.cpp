#include "backend/service.h"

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
      limits_(SignInLimits::ForServer(backends_)) {
  // Beyond this the backend would refuse the request anyway; the server need not read it.
  options.bodyLimit = cloud::protocol::kMaxRequestBytes;
  // Each connection keeps to one network thread, and every request and answer passes through them, encrypted there.
  options.networkThreads =
      std::max(options.networkThreads, std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 4, 16));
  for (int i = 0; i < backends_; ++i) workers_.emplace_back([this] { Work(); });
  {
    // Each backend is opened, or has failed to open, before the first request comes in.
    std::unique_lock lock(mutex_);
    queued_.wait(lock, [this] { return tried_ == backends_; });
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
  queued_.notify_all();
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
  bool isRefused = false;
  {
    std::lock_guard lock(mutex_);
    std::deque<Job>& queue = lane == Lane::Read ? reads_ : lane == Lane::Write ? writes_ : files_;
    // Building another download would only keep those queued waiting longer.
    isRefused = lane == Lane::File && files_.size() >= filesWaiting_;
    if (!isRefused) {
      queue.push_back({std::move(request), std::move(reply), lane, route == routes_.end() ? nullptr : &*route});
    }
  }
  if (isRefused) return reply({503, "text/plain", "Too many downloads are waiting; try again later.\n"});
  queued_.notify_one();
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
  queued_.notify_all();
  for (;;) {
    std::optional<Job> job;
    {
      std::unique_lock lock(mutex_);
      // Writes and downloads share the backends that are not left to reads, and downloads only a few of them.
      const auto mayWrite = [this] { return !writes_.empty() && writing_ + sending_ < writers_; };
      const auto maySend = [this] {
        return !files_.empty() && sending_ < fileWorkers_ && writing_ + sending_ < writers_;
      };
      queued_.wait(lock, [&] { return stopping_ || !reads_.empty() || mayWrite() || maySend(); });
      if (!reads_.empty()) {
        job.emplace(std::move(reads_.front()));
        reads_.pop_front();
      } else if (mayWrite()) {
        job.emplace(std::move(writes_.front()));
        writes_.pop_front();
        ++writing_;
      } else if (maySend()) {
        job.emplace(std::move(files_.front()));
        files_.pop_front();
        ++sending_;
      } else {
        return;  // Stopping, and nothing is left that may run.
      }
    }
    net::HttpResponse answer;
    try {
      answer = Answer(*job, backend);
    } catch (const std::exception& error) {
      answer = {500, "text/plain; charset=utf-8", fmt::format("The server failed: {}\n", error.what())};
    }
    if (job->lane != Lane::Read) {
      bool isWaiting = false;
      {
        std::lock_guard lock(mutex_);
        --(job->lane == Lane::Write ? writing_ : sending_);
        isWaiting = !writes_.empty() || !files_.empty();
      }
      // A place is free again, for another thread than this one perhaps; one that waits is enough, as the others
      // could take no more than it.
      if (isWaiting) queued_.notify_one();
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
