#pragma once

#include <map>
#include <optional>
#include <set>

#include "main/drive/patients/virtual_patient.h"
#include "player/core/player_character_controller.h"

namespace orvessa::main {

/// Hops over the frozen lake with finger presses: to the nearest crystal that it can reach, then to the flag,
/// over hidden floes only once a switch has shown them, and else to a switch not yet stood on, around spikes and
/// propellers, onto a ferry only when it has just come in, and off a sinking floe at once. A weak
/// patient hops slowly, goes under with a sinking floe before it learns to hurry, once hops for a ferry that is away,
/// and once presses on and off, faster than it can hop.
class GridPuzzlePatient : public VirtualPatient {
 public:
  void Act(simulator::Body& body) override;

 private:
  using Cell = std::pair<int, int>;

  /// The next hop's direction, as a unit step of cells; none while there is no way on.
  std::optional<Cell> PlanHop(bool isWeak);
  bool OnSinkingFloe(Vector3 at) const;
  void Press(simulator::Body& body, Cell step) const;

  Ref<player::PlayerCharacterController> hero_;
  std::map<Cell, float> ferrySince_;  ///< When each ferry came into the cell where it stands.
  std::set<Cell> ferryCells_;         ///< Where ferries have been seen at rest.
  std::set<Cell> seenHidden_;         ///< Hidden floes that a switch has shown.
  std::set<Cell> triedSwitches_;      ///< Switches stood on.
  float restTime_ = 0, pressTime_ = 0, fidgetTime_ = 0;
  std::optional<Cell> pressing_;
  bool sankOnce_ = false, missedFerry_ = false;
};

}  // namespace orvessa::main
