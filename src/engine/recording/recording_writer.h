#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/runtime/raw_event.h"
#include "platform/core/main_thread.h"

namespace orvessa::engine {

/// Writes one recording file on a thread of its own. A file error is logged and closes it. Any thread may call.
class RecordingWriter {
 public:
  /// Replaces a file of that name.
  explicit RecordingWriter(std::filesystem::path path);
  ~RecordingWriter();

  bool IsOpen() const;
  /// Does no file work. Drops the event once closed.
  void Enqueue(const RawEvent& event);
  /// Takes no more events. Those it has are still written.
  void Close();
  /// Closes, and waits until the file is complete. For the owner only.
  void Finish();

 private:
  void Run();
  void WriteFile();
  /// Waits for events; empty once closed and drained.
  std::vector<RawEvent> TakeBatch();

  const std::filesystem::path path_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<RawEvent> queue_;
  bool open_ = true;
  std::optional<PendingWork> pending_{std::in_place};  ///< Held while the file is being created or completed.
  std::thread thread_;
};

}  // namespace orvessa::engine
