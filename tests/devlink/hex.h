/*
 * Turns bytes into spaced lower-case hex and back, so that tests can write frames and compare them
 * as text.
 */
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvessa::devlink {

/// "0a 01 72".
inline std::string Hex(std::span<const std::uint8_t> bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes) text += fmt::format("{}{:02x}", text.empty() ? "" : " ", byte);
  return text;
}

inline std::string Hex(std::string_view text) {
  return Hex(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

inline std::vector<std::uint8_t> Unhex(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    // Takes two digits at a time, with or without a space between pairs: "0a05" and "0a 05" give
    // the same two bytes. Text that is not hex makes std::stoi throw.
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
    i += 2;
  }
  return bytes;
}

}  // namespace orvessa::devlink
