#pragma once

#include "main/drive/patients/virtual_patient.h"

namespace orvessa::main {

/// Holds a hand up to the camera, and traces the figure on the board by pinching the brush and leading it along the
/// track. It looks at the screen as a child does: at the brush, the track ahead of it and its own pointer. A weak
/// patient is slower and strays more from the track.
std::unique_ptr<VirtualPatient> MakeTracingPatient();

}  // namespace orvessa::main
