#pragma once

namespace orvessa::input {

/// The development link over which a phone lends its camera. A component implements it and is found in the scene.
class CompanionPhoneLink {
 public:
  virtual ~CompanionPhoneLink() = default;
  virtual bool IsPhoneConnected() const = 0;
};

/// In a development editor with no phone there is no picture to judge, so the checks of the player's view pass.
bool RunsWithoutCamera();

}  // namespace orvessa::input
