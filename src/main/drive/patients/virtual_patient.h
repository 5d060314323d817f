#pragma once

#include <memory>
#include <string_view>

#include "simulator/body/body.h"

namespace orvessa::main {

/// Plays one game in a script. It may look at the scene, as a person looks at the screen, but it acts only by moving
/// its body: what the game measures has gone through the camera and the pose engine.
class VirtualPatient {
 public:
  virtual ~VirtualPatient() = default;

  /// Before every frame, in every status of the level. The body keeps doing what it was last told, within its
  /// `ability`, and its `dominantSide` is the hand that the level is played with.
  virtual void Act(simulator::Body& body) = 0;
};

/// A new patient for the game with this catalog id; null when the game has none.
std::unique_ptr<VirtualPatient> MakeVirtualPatient(std::string_view gameId);

}  // namespace orvessa::main
