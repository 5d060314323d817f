#pragma once

#include "platform/render/effects/particle_system.h"
#include "player/vehicles/space_ship_controller.h"

namespace orvessa::content {

/// The ship's own colliders lie outside the layers that its casts consider.
inline constexpr int kShipLayer = 12;
/// Where the pilot stands in the open cockpit, above the ship's origin, which is on the ground below its belly.
inline constexpr Vector3 kShipSeat{0, 2.25f, 0.4f};

/// Before the nose, at the height of a standing pilot's hands.
inline constexpr Vector3 kDashboard{0, 0, 5};

/// Lights the rear burners while the ship flies, the stronger the faster, and the lift jets while it sets down.
class ShipBurners : public Component {
 public:
  Ref<player::SpaceShipController> ship;
  std::vector<Ref<ParticleSystem>> rear, jets;

 private:
  void OnLateFrame() override;
};

/// A ship standing on the ground at `position`, facing +z: a hull, an open cockpit with its dashboard, wings, two
/// burners with their flames and smoke, landing dust and a steering light. It flies sideways to the arm, by
/// default, and a level tunes its speeds.
player::SpaceShipController& AddSpaceShip(SceneObject& parent, Vector3 position);

}  // namespace orvessa::content
