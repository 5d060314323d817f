/*
 * Buffers raw engine events in memory and writes them out as one file when the recording stops.
 * `Start` puts a fresh buffer into the process state, and each listener keeps its own shared hold
 * on the buffer that was there when the listener was made. `RawEventRecorder` therefore has to be
 * called after `Start`: a listener made while idle stays without effect.
 */
#include "missions/metrics/gatherer/data_recorder_manager.h"

#include <mutex>
#include <optional>

#include "app/access/app_access_manager.h"
#include "app/preferences/app_preferences.h"
#include "missions/messages/pose_records.h"
#include "platform/core/files.h"
#include "platform/core/process_state.h"
#include "platform/device/device.h"

namespace orvessa::missions {
namespace {

/// Shared with the listener, whose last call may come after the recording has stopped.
class Recording {
 public:
  void Append(const engine::RawEvent& event) {
    const std::lock_guard lock(mutex_);
    // `records_` is empty once `Take` has run, so an event that arrives late from another thread
    // is dropped here.
    if (!records_ || records_->Records().size() >= DataRecorderManager::MaxRecords) return;
    PoseRecord& record = records_->MutableRecords().emplace_back();
    if (!event.Data.empty()) record.SetData(event.Data);
    const DateTime now = Time::UtcNow();
    // The part of the time below one second: 5.25 s gives 5'250'000 - 5'000'000 = 250'000
    // microseconds, stored as 250'000'000 nanoseconds.
    const auto microseconds = static_cast<int>(now.UnixMicroseconds() - now.UnixSeconds() * 1'000'000);
    record.MutableTime().SetSeconds(now.UnixSeconds());
    if (microseconds != 0) record.MutableTime().SetNanos(microseconds * 1000);
  }

  /// Ends the appending. Works once.
  PoseRecords Take() {
    const std::lock_guard lock(mutex_);
    // Leaves `records_` empty, so a second call would throw `std::bad_optional_access`.
    return std::exchange(records_, std::nullopt).value();
  }

 private:
  std::mutex mutex_;
  std::optional<PoseRecords> records_{std::in_place};
};

struct Recorder {
  std::shared_ptr<Recording> recording;  ///< Null while idle.
  std::filesystem::path basePath;
  std::string storeId;
};

}  // namespace

bool DataRecorderManager::IsEnabled() {
  return app::AppAccessManager::HasAppAccess() &&
         app::AppAccessManager::Instance()->AppAccess().EnableDataRecording() &&
         app::AppPreferences::GetBool(app::AppPreferences::KeyDataRecording, false);
}

void DataRecorderManager::Start() {
  // Replaces the whole state, so a name given to an earlier recording does not carry over.
  if (IsEnabled()) ProcessState<Recorder>() = {std::make_shared<Recording>(), Device::DataFolder()};
}

engine::RawEventListeners::Listener DataRecorderManager::RawEventRecorder() {
  return [recording = ProcessState<Recorder>().recording](const engine::RawEvent& event) {
    if (recording) recording->Append(event);
  };
}

void DataRecorderManager::RecordDataWith(std::string storeId) {
  if (auto& recorder = ProcessState<Recorder>(); recorder.recording) recorder.storeId = std::move(storeId);
}

void DataRecorderManager::Stop(const std::function<void(const std::filesystem::path&)>& recordPathCallback) {
  // Emptied before anything is written, so the recorder is idle again even if the writing or the
  // callback throws.
  const Recorder stopped = std::exchange(ProcessState<Recorder>(), {});
  if (!stopped.recording) return;
  const PoseRecords records = stopped.recording->Take();
  if (stopped.storeId.empty()) return;
  const engine::EncodedMessage encoded = records.Encode();
  const auto path = stopped.basePath / (stopped.storeId + ".bin");
  WriteFileAtomically(path, {reinterpret_cast<const char*>(encoded.bytes.get()), encoded.size});
  recordPathCallback(path);
}

}  // namespace orvessa::missions
