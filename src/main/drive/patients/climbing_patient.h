#pragma once

#include "main/drive/patients/virtual_patient.h"

namespace orvessa::main {

/// Climbs from mineral to mineral, round the end of an overhang that is in its way, and waits below each bomb until it
/// has passed. A weak patient runs into the first bombs before learning to wait.
std::unique_ptr<VirtualPatient> MakeClimbingPatient();

}  // namespace orvessa::main
