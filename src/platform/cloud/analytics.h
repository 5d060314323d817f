#pragma once

#include "platform/cloud/value.h"

namespace orvessa::cloud {

/// The analytics sink: events go to "reports/analytics.jsonl" in the data folder. Main thread; nothing here throws.
class Analytics {
 public:
  /// The process's client.
  static Analytics& Instance();

  /// Also writes each event's name to the debug log.
  void SetLogging(bool enabled) { logging_ = enabled; }
  /// Stored with each event, for whoever forwards it: {"disableRegion": true}, say.
  void SetTrackingOptions(Map options) { trackingOptions_ = std::move(options); }
  /// Marks events as possibly a child's.
  void EnableChildPrivacyControl() { childPrivacy_ = true; }
  /// Events before this call are dropped. Only a fingerprint of the key is stored with them.
  void Initialize(std::string_view apiKey);

  /// Goes with every later event.
  void SetUserProperty(std::string name, Value value);
  const Map& UserProperties() const { return userProperties_; }

  void LogEvent(std::string_view name, Map properties = {});

  /// The stored events, oldest first: "time", "event", "properties", "user" and "options".
  std::vector<Map> Events() const;

 private:
  bool logging_ = false;
  bool childPrivacy_ = false;
  std::string project_;
  Map trackingOptions_;
  Map userProperties_;
};

}  // namespace orvessa::cloud
