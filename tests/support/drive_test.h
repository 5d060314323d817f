#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "main/drive/driver.h"

namespace orvessa::test {

/// Plays a script as if it were the file; the failure's text, or empty when every step passed.
inline std::string FailureOf(main::Driver& driver, std::string_view script, const std::filesystem::path& file) {
  try {
    driver.RunScript(script, file);
    return "";
  } catch (const std::exception& error) {
    return error.what();
  }
}

}  // namespace orvessa::test
