/*
 * Turns a game's catalog id into the patient that plays it, so that callers need only the id and
 * the VirtualPatient interface, not the concrete classes.
 */
#include "main/drive/patients/virtual_patient.h"

#include "content/games/climbing/climbing_game.h"
#include "content/games/drawing/drawing_level.h"
#include "content/games/gliding/gliding_game.h"
#include "content/games/grid_puzzle/grid_puzzle.h"
#include "content/games/hover_boots/hover_boots.h"
#include "content/games/race/race_game.h"
#include "content/games/side_jump/side_jump.h"
#include "content/games/spaceship/spaceship_game.h"
#include "content/games/tracing/tracing_level.h"
#include "main/drive/patients/climbing_patient.h"
#include "main/drive/patients/drawing_patient.h"
#include "main/drive/patients/gliding_patient.h"
#include "main/drive/patients/grid_puzzle_patient.h"
#include "main/drive/patients/hover_boots_patient.h"
#include "main/drive/patients/race_patient.h"
#include "main/drive/patients/side_jump_patient.h"
#include "main/drive/patients/spaceship_patient.h"
#include "main/drive/patients/tracing_patient.h"

namespace orvessa::main {

// Ids are compared character by character, case included, and the first match returns. Each call
// builds a new object owned by the caller, so timers and states kept between frames start afresh.
std::unique_ptr<VirtualPatient> MakeVirtualPatient(std::string_view gameId) {
  // One line a game.
  if (gameId == content::kClimbingGameId) return MakeClimbingPatient();
  if (gameId == content::kHoverBootsGameId) return MakeHoverBootsPatient();
  if (gameId == content::kGlidingGameId) return std::make_unique<GlidingPatient>();
  if (gameId == content::kGridPuzzleGameId) return std::make_unique<GridPuzzlePatient>();
  if (gameId == content::kRaceGameId) return MakeRacePatient();
  if (gameId == content::drawing::kDrawingGameId) return std::make_unique<DrawingPatient>();
  // This class is declared in its header and can be built here; the race, tracing and spaceship
  // classes are local to their .cpp files, so only their Make functions reach them.
  if (gameId == content::kSideJumpGameId) return std::make_unique<SideJumpPatient>();
  if (gameId == content::kTracingGameId) return MakeTracingPatient();
  if (gameId == content::kSpaceShipGameId) return MakeSpaceShipPatient();
  // An unmatched id raises no error, so the caller must test the pointer before calling Act.
  return nullptr;
}

}  // namespace orvessa::main
