#include "backend/service.h"

#include <fmt/format.h>

#include <algorithm>

#include "backend/backend.h"
#include "platform/cloud/model/protocol.h"
#include "platform/cloud/network_transport.h"
#include "platform/core/log.h"

namespace orvessa::backend {

Service::Service(net::HttpsServerOptions options, std::function<std::shared_ptr<Backend>()> open, int backends,
                 std::vector<ServiceRoute> routes)
    : open_(std::move(open)), backends_(std::max(1, backends)), routes_(std::move(routes)) {
  // Beyond this the backend would refuse the request anyway; the server need not read it.
  options.bodyLimit = cloud::protocol::kMaxRequestBytes;
  options.threads = backends_;
  server_ = std::make_unique<net::HttpsServer>(std::move(options),
                                               [this](const net::HttpRequest& request) { return Answer(request); });
}

Service::~Service() { Stop(); }

void Service::Stop() { server_->Stop(); }

std::uint16_t Service::Port() const { return server_->Port(); }

net::HttpResponse Service::Answer(const net::HttpRequest& request) {
  const std::string_view path = std::string_view(request.target).substr(0, request.target.find('?'));
  if (path == cloud::NetworkTransport::kHealthPath) {
    if (request.method != "GET" && request.method != "HEAD") return {405, "text/plain", "Use GET.\n"};
    return {200, "application/json", R"({"status":"ok"})"};
  }
  const auto route = std::ranges::find(routes_, path, &ServiceRoute::path);
  if (path != cloud::NetworkTransport::kRequestPath && route == routes_.end()) {
    return {404, "text/plain", "Nothing here.\n"};
  }
  if (request.method != "POST") return {405, "text/plain", "Use POST.\n"};
  std::shared_ptr<Backend> backend;
  try {
    backend = Take();
  } catch (const std::exception& error) {
    Log::Error("The backend cannot start: {}", error.what());
    return {503, "text/plain", "The backend cannot work just now.\n"};
  }
  net::HttpResponse answer;
  try {
    answer = route == routes_.end() ? net::HttpResponse{200, "application/json", backend->Handle(request.body)}
                                    : route->answer(request, backend);
  } catch (...) {
    Give(std::move(backend));
    throw;
  }
  Give(std::move(backend));
  return answer;
}

std::shared_ptr<Backend> Service::Take() {
  std::unique_lock lock(mutex_);
  returned_.wait(lock, [this] { return !idle_.empty() || opened_ < backends_; });
  if (!idle_.empty()) {
    auto backend = std::move(idle_.back());
    idle_.pop_back();
    return backend;
  }
  ++opened_;
  lock.unlock();
  try {
    return open_();
  } catch (...) {
    lock.lock();
    --opened_;
    returned_.notify_one();
    throw;
  }
}

void Service::Give(std::shared_ptr<Backend> backend) {
  std::lock_guard lock(mutex_);
  idle_.push_back(std::move(backend));
  returned_.notify_one();
}

}  // namespace orvessa::backend
