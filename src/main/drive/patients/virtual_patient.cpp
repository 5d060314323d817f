#include "main/drive/patients/virtual_patient.h"

#include "content/games/hover_boots/hover_boots.h"
#include "main/drive/patients/hover_boots_patient.h"

namespace orvessa::main {

std::unique_ptr<VirtualPatient> MakeVirtualPatient(std::string_view gameId) {
  // One line a game.
  if (gameId == content::kHoverBootsGameId) return MakeHoverBootsPatient();
  return nullptr;
}

}  // namespace orvessa::main
