/*
 * Opens the backend inside this process on the first request and hands requests to it, giving a
 * cut connection and a failed start alike as `Unavailable`.
 */
#include "backend/embedded_transport.h"

#include "backend/backend.h"
#include "platform/core/log.h"

namespace orvessa::backend {

std::string EmbeddedTransport::Send(const std::string& request) {
  if (offline_) throw cloud::Error(cloud::ErrorCode::Unavailable, "There is no connection");
  try {
    if (!backend_) backend_ = open_();
  } catch (const std::exception& error) {
    const std::string message = fmt::format("The backend cannot start: {}", error.what());
    // Logged once, though each later request tries to open it again.
    if (!std::exchange(reportedFailure_, true)) Log::Error("{}", message);
    throw cloud::Error(cloud::ErrorCode::Unavailable, message);
  }
  return backend_->Handle(request);
}

}  // namespace orvessa::backend
