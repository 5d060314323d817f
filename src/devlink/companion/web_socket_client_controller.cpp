/*
 * Initializes the pose engine at creation, opens a CompanionLink on the first frame and stops it
 * on destruction. While frames run, it passes the engine's current camera problem to the link. A
 * failed start is kept as text, which the status methods then report ahead of the link's own
 * error.
 */
#include "devlink/companion/web_socket_client_controller.h"

#include "devlink/companion/app_settings.h"
#include "devlink/companion/companion_link.h"
#include "engine/sdk/tavrin_sdk.h"
#include "platform/core/log.h"

namespace orvessa::devlink {

void WebSocketClientController::OnCreate() {
  if (!engineSettings) engineSettings.emplace();
  engine::TavrinEngine::Initialize(*engineSettings);
}

void WebSocketClientController::StartClient() {
  // Created on the first start and kept by StopClient, so a restart reuses the same link.
  if (!link_) link_ = std::make_shared<CompanionLink>(engine::InstalledSdk());
  const std::string fingerprint = AppSettings::ServerFingerprint();
  if (fingerprint.empty()) {
    Log::Warn("WebSocketClientController: No certificate fingerprint is paired, so no server will be trusted.");
  }
  // Cleared before each attempt, as IsTrying and StatusText would otherwise go on reporting the
  // previous failure.
  startError_.clear();
  try {
    link_->Start(serverUrl, {.sha256Fingerprint = fingerprint});
  } catch (const std::exception& error) {
    startError_ = error.what();
    Log::Warn("WebSocketClientController: Cannot connect to \"{}\": {}", serverUrl, error.what());
  }
}

void WebSocketClientController::OnFrame() {
  const auto& sdk = engine::InstalledSdk();
  if (link_ && sdk) link_->TellCameraProblem(sdk->Camera().GetProblem());
}

void WebSocketClientController::StopClient() {
  if (link_) link_->Stop();
}

bool WebSocketClientController::Connected() const {
  return link_ && link_->CurrentState() == CompanionLink::State::Connected;
}

std::string WebSocketClientController::StatusText() const {
  if (!startError_.empty()) return startError_;
  return link_ ? link_->LastError() : "";
}

std::int64_t WebSocketClientController::EventsSent() const { return link_ ? link_->EventsSent() : 0; }

}  // namespace orvessa::devlink
