#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/notification.h"

namespace orvessa {

/// Commands that a developer runs in the running app. Once one has been registered, the key BackQuote opens and closes
/// a panel with a button for each, unless a text field has the keyboard; a script or a test calls them by name.
class DebugConsole {
 public:
  struct Command {
    std::string name;
    std::string description;
    std::function<void()> run;
  };

  /// Offers the command until the subscription ends. Of two with one name, the newer is run.
  static Subscription Register(Command command);
  /// The names on offer, in the order of registration, each once.
  static std::vector<std::string> Names();
  /// Runs the command of this name, and logs what it throws. False when there is none.
  static bool Run(std::string_view name);

  static bool IsOpen();
  static void SetOpen(bool open);
};

}  // namespace orvessa
