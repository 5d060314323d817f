#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/runtime/raw_event.h"

namespace orvessa::missions {

/// Records a level's engine events as they were received, into one file that is named after the level's result.
/// The file's format is `pose_records.proto`. Only the listener may be called from other threads.
class DataRecorderManager {
 public:
  /// Later events of the level are dropped.
  static constexpr int MaxRecords = 9000;

  /// The account's role must allow it, and the user must have switched it on.
  static bool IsEnabled();
  /// Begins an empty recording without a name, if enabled.
  static void Start();
  /// For the runtime's raw events. It adds to the recording that is running now, and does nothing once that has
  /// stopped.
  static engine::RawEventListeners::Listener RawEventRecorder();
  /// Names the running recording.
  static void RecordDataWith(std::string storeId);
  /// Writes the file and passes its path on; a recording without a name is dropped. Throws when writing fails.
  static void Stop(const std::function<void(const std::filesystem::path&)>& recordPathCallback);
};

}  // namespace orvessa::missions
