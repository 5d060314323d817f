#include "platform/device/device_settings.h"

#include <nlohmann/json.hpp>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/set_aside.h"
#include "platform/device/device.h"

namespace orvessa {
namespace {

using Json = nlohmann::json;

class SettingsFile {
 public:
  SettingsFile() {
    try {
      if (const auto text = ReadFile(path_)) values_ = Json::parse(*text).get<Json::object_t>();
    } catch (const std::exception&) {
      Log::Error("DeviceSettings: {} is unreadable; starting afresh and keeping it as {}", path_.string(),
                 SetAside(path_).string());
    }
  }

  const Json::object_t& Values() const { return values_; }

  /// Null when the key is absent.
  Json Get(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? Json() : found->second;
  }

  void Set(std::string_view key, Json value) {
    Json& stored = values_[std::string(key)];
    if (saved_ && stored.type() == value.type() && stored == value) return;
    stored = std::move(value);
    Save();
  }

  void Delete(std::string_view key) {
    if (values_.erase(std::string(key)) > 0) Save();
  }

  void DeleteAll() {
    values_.clear();
    Save();
  }

 private:
  void Save() {
    saved_ = Guarded("DeviceSettings: Could not save", [&] {
      const std::string text = Json(values_).dump(2, ' ', false, Json::error_handler_t::replace);
      WriteFileAtomically(path_, text, FileAccess::OwnerOnly);
    });
  }

  std::filesystem::path path_ = Device::DataFolder() / "settings.json";
  Json::object_t values_;
  bool saved_ = true;
};

SettingsFile& File() { return ProcessState<SettingsFile>(); }

}  // namespace

bool DeviceSettings::Has(std::string_view key) { return File().Values().contains(key); }

std::vector<std::string> DeviceSettings::Keys() {
  std::vector<std::string> keys;
  for (const auto& entry : File().Values()) keys.push_back(entry.first);
  return keys;
}

int DeviceSettings::GetInt(std::string_view key, int fallback) {
  const Json value = File().Get(key);
  return value.is_number_integer() ? value.get<int>() : fallback;
}

float DeviceSettings::GetFloat(std::string_view key, float fallback) {
  const Json value = File().Get(key);
  return value.is_number_float() ? value.get<float>() : fallback;
}

std::string DeviceSettings::GetString(std::string_view key, std::string_view fallback) {
  const Json value = File().Get(key);
  return value.is_string() ? value.get<std::string>() : std::string(fallback);
}

void DeviceSettings::SetInt(std::string_view key, int value) { File().Set(key, value); }
void DeviceSettings::SetFloat(std::string_view key, float value) { File().Set(key, value); }
void DeviceSettings::SetString(std::string_view key, std::string_view value) { File().Set(key, std::string(value)); }
void DeviceSettings::Delete(std::string_view key) { File().Delete(key); }
void DeviceSettings::DeleteAll() { File().DeleteAll(); }

}  // namespace orvessa
