#pragma once

#include <memory>

#include "main/drive/patients/virtual_patient.h"

namespace orvessa::main {

/// Boards with both hands out, launches with both hands up, and steers the ship with one arm held out before the
/// chest: across the body to fly to that side, back to the middle to fly straight. It flies to the nearest good item
/// ahead and round the asteroids. A weak patient reaches only part of the way, and turns the shoulders with the arm.
std::unique_ptr<VirtualPatient> MakeSpaceShipPatient();

}  // namespace orvessa::main
