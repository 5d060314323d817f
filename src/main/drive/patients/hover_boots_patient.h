#pragma once

#include "main/drive/patients/virtual_patient.h"

namespace orvessa::main {

/// Stands with one foot forward and leans toward the next tank, gem, flower or bed. With a weak body it also turns its
/// hips along with its trunk, veers, stumbles, stops to rest, and tries its second flower on the wrong bed.
std::unique_ptr<VirtualPatient> MakeHoverBootsPatient();

}  // namespace orvessa::main
