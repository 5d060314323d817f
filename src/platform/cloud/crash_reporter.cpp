/*
 * Gathers log lines and custom keys in the process state and appends them, with a message and a
 * fatal flag, as one entry to a journal file. The calls that report a failure all end in `Report`,
 * which first asks whether collection is on. That choice is the presence of a marker file, so it
 * is read from disk for each report and holds across restarts.
 */
#include "platform/cloud/crash_reporter.h"

#include <deque>

#include "platform/cloud/record.h"
#include "platform/cloud/reporting/journal.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/time.h"
#include "platform/device/device.h"

namespace orvessa::cloud::CrashReporter {
namespace {

constexpr std::size_t kMaxLogLines = 64;

struct Context {
  std::deque<std::string> log;
  Map keys;
  bool uncaughtIsFatal = false;
};

Journal ReportFile() { return Journal(Device::DataFolder() / "reports/crashes.jsonl"); }

/// Not a device setting, because clearing the settings must not switch reporting back on.
std::filesystem::path OptOutFile() { return Device::DataFolder() / "reports/crashes.off"; }

void Report(std::string_view message, bool fatal) {
  if (!IsCollectionEnabled()) return;
  const Context& context = ProcessState<Context>();
  ReportFile().Append({{"time", Time::UtcNow()},
                       {"message", message},
                       {"fatal", fatal},
                       {"keys", context.keys},
                       {"log", ToValue(context.log)}});
}

}  // namespace

void Log(std::string line) {
  auto& log = ProcessState<Context>().log;
  log.push_back(std::move(line));
  // With 64 lines held, the 65th pushes out the oldest, so the log stays at `kMaxLogLines`.
  if (log.size() > kMaxLogLines) log.pop_front();
}

void SetCustomKey(std::string key, std::string value) {
  ProcessState<Context>().keys[std::move(key)] = std::move(value);
}

void LogException(const std::exception& error) { Report(error.what(), false); }

void LogException(std::exception_ptr error) { Report(ErrorMessage(error), false); }

void ReportUncaught(std::string_view message) { Report(message, ProcessState<Context>().uncaughtIsFatal); }

void SetReportUncaughtExceptionsAsFatal(bool fatal) { ProcessState<Context>().uncaughtIsFatal = fatal; }

void SetCollectionEnabled(bool enabled) {
  if (enabled == IsCollectionEnabled()) return;
  Guarded("CrashReporter: could not store the choice", [enabled] {
    if (enabled) {
      std::filesystem::remove(OptOutFile());
    } else {
      WriteFileAtomically(OptOutFile(), "");
    }
  });
}

bool IsCollectionEnabled() {
  std::error_code error;
  // A marker that is simply missing sets no error and means on. If the file system cannot tell,
  // `error` is set and collection counts as off, so a failed check does not override an earlier
  // refusal.
  return !std::filesystem::exists(OptOutFile(), error) && !error;
}

std::vector<std::string> RecentLog() {
  const auto& log = ProcessState<Context>().log;
  return {log.begin(), log.end()};
}

Map CustomKeys() { return ProcessState<Context>().keys; }

std::vector<Map> Reports() { return ReportFile().Read(); }

}  // namespace orvessa::cloud::CrashReporter
