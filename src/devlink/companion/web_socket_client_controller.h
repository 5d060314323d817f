#pragma once

#include <memory>
#include <string>

#include "engine/tavrin_engine.h"
#include "platform/scene/component.h"

namespace orvessa::devlink {

class CompanionLink;

/// Starts this device's pose engine and connects it to the app's development server for as long as it lives.
class WebSocketClientController : public Component {
 public:
  std::string serverUrl;  ///< A "wss://" address; AppSettings sets the stored one.
  std::optional<engine::TavrinEngineSettings> engineSettings;

  void StartClient();
  void StopClient();
  bool Connected() const;
  /// For the screen: what the link is doing, and why it last failed.
  std::string StatusText() const;
  std::int64_t EventsSent() const;
  /// False when the address could not be used at all, so that nothing is tried again.
  bool IsTrying() const { return startError_.empty(); }

 private:
  void OnCreate() override;
  void OnFirstFrame() override { StartClient(); }
  void OnFrame() override;
  void OnDestroy() override { StopClient(); }

  std::shared_ptr<CompanionLink> link_;
  std::string startError_;  ///< Why the address could not be used.
};

}  // namespace orvessa::devlink
