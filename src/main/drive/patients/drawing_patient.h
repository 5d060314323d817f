#pragma once

#include "games/drawing/graph_motor_controller.h"
#include "main/drive/patients/virtual_patient.h"

namespace orvessa::main {

/// Draws each shape by moving the shown hand from anchor to anchor, its eyes on the pointer. A weak patient moves
/// more slowly, pauses on the way, and wanders off its first line.
class DrawingPatient : public VirtualPatient {
 public:
  void Act(simulator::Body& body) override;

 private:
  /// The anchor to make for now, if any.
  std::optional<Vector2Int> Target(const games::GraphMotorController& game) const;
  void Hold(simulator::Body& body, games::GraphMotorInputType input) const;

  Ref<games::GraphMotorController> game_;
  float steer_ = 0, lift_ = 0;
  std::optional<Vector2> aim_;  ///< Where the hand is heading just now, in pixels.
  float pause_ = 0, sinceStop_ = 0, wander_ = 0;
  int wanderedShape_ = -1;
};

}  // namespace orvessa::main
