/*
 * Moves events from the threads that report them to a file written by a low-priority thread.
 * Enqueue and Close wake that thread, and WriteFile takes the whole queue at a time through
 * TakeBatch, so the mutex is free during file work. Once open_ is false, through Close or a file
 * error, it stays false.
 */
#include "engine/recording/recording_writer.h"

#include <sys/resource.h>

#include <fstream>
#include <system_error>

#include "engine/recording/recording.h"
#include "platform/core/log.h"

namespace orvessa::engine {
namespace {

constexpr int kBelowNormalNiceness = 10;

}  // namespace

// thread_ is declared last, so the mutex, queue and flags that Run uses exist before it starts.
RecordingWriter::RecordingWriter(std::filesystem::path path) : path_(std::move(path)), thread_([this] { Run(); }) {}

RecordingWriter::~RecordingWriter() { Finish(); }

bool RecordingWriter::IsOpen() const {
  std::lock_guard lock(mutex_);
  return open_;
}

void RecordingWriter::Enqueue(const RawEvent& event) {
  std::lock_guard lock(mutex_);
  if (!open_) return;
  queue_.push_back(event);
  wake_.notify_one();
}

void RecordingWriter::Close() {
  std::lock_guard lock(mutex_);
  // Only the first call goes on. A later one could set pending_ after Run has cleared it, and
  // nothing would clear it again.
  if (!std::exchange(open_, false)) return;
  pending_ = PendingWork();
  wake_.notify_one();
}

void RecordingWriter::Finish() {
  Close();
  // The destructor calls this again after an owner's Finish, when there is no thread left to join.
  if (thread_.joinable()) thread_.join();
}

void RecordingWriter::Run() {
  setpriority(PRIO_PROCESS, 0, kBelowNormalNiceness);  // Applies to this thread alone.
  Guarded("RecordingCreator: Recording stopped", [this] { WriteFile(); });
  // Also reached after a file error, when events may still be queued that nobody will write.
  std::lock_guard lock(mutex_);
  open_ = false;
  queue_.clear();
  pending_.reset();
}

void RecordingWriter::WriteFile() {
  Log::Info("RecordingCreator: Writing recording of session to {}", path_.string());
  std::ofstream file(path_, std::ios::binary);
  const auto check = [&] {
    if (!file) throw std::system_error(errno, std::generic_category(), path_.string());
  };
  check();
  std::size_t count = 0;
  for (auto batch = TakeBatch(); !batch.empty(); batch = TakeBatch()) {
    for (const RawEvent& event : batch) Recording::WriteEvent(file, event);
    check();
    count += batch.size();
  }
  // Closing flushes the last buffered bytes, so a full disk may show only in the check that
  // follows.
  file.close();
  check();
  Log::Info("RecordingCreator: Successfully wrote {} records.", count);
}

std::vector<RawEvent> RecordingWriter::TakeBatch() {
  std::unique_lock lock(mutex_);
  // The first call comes once the file exists, which ends the work of creating it. After Close the
  // mark stays until Run ends.
  if (open_) pending_.reset();
  wake_.wait(lock, [this] { return !open_ || !queue_.empty(); });
  return std::exchange(queue_, {});
}

}  // namespace orvessa::engine
