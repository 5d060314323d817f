#include "main/drive/patients/virtual_patient.h"

namespace orvessa::main {

std::unique_ptr<VirtualPatient> MakeVirtualPatient(std::string_view gameId) {
  // One line a game.
  return nullptr;
}

}  // namespace orvessa::main
