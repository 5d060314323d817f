/*
 * Appends each event as a record to a journal in the data folder and reads the records back.
 * Initialize has to come first, because LogEvent takes an empty project_ as a sign to drop the
 * event. Each record holds the user properties and options as they are at that moment, so later
 * changes affect only later events.
 */
#include "platform/cloud/analytics.h"

#include "platform/cloud/reporting/journal.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/time.h"
#include "platform/crypto/hash.h"
#include "platform/device/device.h"

namespace orvessa::cloud {
namespace {

Journal EventFile() { return Journal(Device::DataFolder() / "reports/analytics.jsonl"); }

}  // namespace

Analytics& Analytics::Instance() { return ProcessState<Analytics>(); }

void Analytics::Initialize(std::string_view apiKey) {
  // Eight hex digits, the first four bytes of the hash. The result is never empty, which is what
  // LogEvent checks.
  project_ = EncodeHex(crypto::Sha256(AsBytes(apiKey))).substr(0, 8);
}

void Analytics::SetUserProperty(std::string name, Value value) { userProperties_[std::move(name)] = std::move(value); }

void Analytics::LogEvent(std::string_view name, Map properties) {
  if (project_.empty()) return;
  if (logging_) Log::Debug("Analytics: {}", name);
  // A copy, so the two entries added below replace options of the same name in this record but
  // leave trackingOptions_ as it was.
  Map options = trackingOptions_;
  options["project"] = project_;
  options["childPrivacy"] = childPrivacy_;
  EventFile().Append({{"time", Time::UtcNow()},
                      {"event", name},
                      {"properties", std::move(properties)},
                      {"user", userProperties_},
                      {"options", std::move(options)}});
}

std::vector<Map> Analytics::Events() const { return EventFile().Read(); }

}  // namespace orvessa::cloud
