#pragma once

#include <functional>
#include <string>

namespace orvessa {

/// Text that the user has copied. Without a window it stays within the process.
class Clipboard {
 public:
  static std::string Text();
  static void SetText(const std::string& text);

  /// For the window: puts the desktop's clipboard in place.
  static void Connect(std::function<std::string()> read, std::function<void(const std::string&)> write);
};

}  // namespace orvessa
