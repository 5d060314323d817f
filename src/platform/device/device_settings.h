#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvessa {

/// Typed values that stay on the device, in the data folder. A value of another type reads as the fallback.
/// Every change is on disk when its call returns; if that fails, the error is logged and the next change tries again.
/// An unreadable file is set aside, not overwritten.
class DeviceSettings {
 public:
  static bool Has(std::string_view key);
  static std::vector<std::string> Keys();

  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = {});

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static void Delete(std::string_view key);
  static void DeleteAll();
};

}  // namespace orvessa
