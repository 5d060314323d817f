#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace orvessa::input {

/// A debugging aid that polls motion inputs every frame. It shows nothing until `LogMessage` is overridden.
class MotionInputTester : public Component {
 public:
  std::vector<std::string> inputTypesCases;
  /// Also polls the keys of the basic character.
  bool testDefaultCases = true;

 private:
  virtual void LogMessage(const std::string& message) {}

  void OnFrame() override;
  void Poll(std::string_view key);
};

}  // namespace orvessa::input
