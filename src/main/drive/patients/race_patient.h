#pragma once

#include "main/drive/patients/virtual_patient.h"

namespace orvessa::main {

/// Holds the handlebar forward and turns it toward the road a little way ahead. A weak patient also leans its trunk
/// into the turns, and lets its arms drop now and then.
std::unique_ptr<VirtualPatient> MakeRacePatient();

}  // namespace orvessa::main
