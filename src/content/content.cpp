/*
 * Calls the registration function of each content area in turn, so that one call at startup makes
 * them known to the catalog and the loaders. The parameters come first; the remaining calls follow
 * by area.
 */
#include "content/content.h"

#include "content/app/app_content.h"
#include "content/audio/audio_content.h"
#include "content/catalog/parameters.h"
#include "content/catalog/pictures.h"
#include "content/companion/companion_content.h"
#include "content/games/climbing/climbing_game.h"
#include "content/games/drawing/drawing_game.h"
#include "content/games/gliding/gliding_game.h"
#include "content/games/grid_puzzle/grid_puzzle.h"
#include "content/games/hover_boots/hover_boots.h"
#include "content/games/race/race_game.h"
#include "content/games/side_jump/side_jump.h"
#include "content/games/spaceship/spaceship_game.h"
#include "content/games/tracing/tracing_game.h"
#include "content/guidelines/guideline_content.h"
#include "content/labs/labs.h"
#include "content/screens/home/gamified_home.h"

namespace orvessa::content {

// Add the call for a new game after RegisterParameters: Offer fetches parameters from the catalog
// by key while the game registers, so they have to be there already.
void RegisterContent() {
  // One line an area.
  RegisterParameters();  // Before the games, which offer them.
  // Pictures are referred to by address, such as "pictures/<name>" in a catalog entry.
  RegisterPictures();
  RegisterAppScenes();
  RegisterAudioContent();
  RegisterGuidelineContent();
  RegisterClimbingGame();
  RegisterHoverBoots();
  RegisterGlidingGame();
  RegisterGridPuzzle();
  RegisterRaceGame();
  RegisterDrawingGame();
  RegisterSideJump();
  RegisterTracingGame();
  RegisterSpaceShipGame();
  RegisterGamifiedHome();
  RegisterLabs();
  RegisterCompanionScenes();
}

}  // namespace orvessa::content
