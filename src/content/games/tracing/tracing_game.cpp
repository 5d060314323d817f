/*
 * Puts the tracing game into the catalog: its two pieces of music, the game's entry, four modes
 * under it, and the tutorial and six levels under the modes. The order follows from the
 * references, as a mode needs the game and a level needs its mode. The level builders are handed
 * over as functions, and none is called here.
 */
#include "content/games/tracing/tracing_game.h"

#include "catalog/data/catalog_assets.h"
#include "catalog/parameters/experience_param.h"
#include "content/audio/music.h"
#include "content/games/catalog_entry.h"
#include "content/games/tracing/levels.h"
#include "content/games/tracing/tracing_level.h"

namespace orvessa::content {

void RegisterTracingGame() {
  using Key = catalog::ExperienceParam;
  // TracingLevel::Options names this piece as its default music, so a change of the name must be
  // made there too.
  RegisterMusic("tracing_meadow",
                {.beatsPerMinute = 88, .keyNote = 64, .chords = {0, 5, 3, 4}, .energy = 0, .seed = 41});
  RegisterMusic("tracing_garden",
                {.beatsPerMinute = 96, .keyNote = 62, .chords = {0, 3, 4, 0}, .energy = 1, .seed = 42});

  catalog::GameExperience& game =
      Describe(catalog::CatalogAssets::AddGame("catalog_category_space_missions", kTracingGameId), "tracing");
  game.gameExperiencePlayingAction = "tracing_action";
  game.mediaItems.push_back({.clipLanguage = std::nullopt, .imageRef = "pictures/tracing_letters"});
  Offer(game, {Key::KeyMiniGameSettingUseLeftHand});

  catalog::GameExperience& school = AddMode(game, "mode_tracing1", "tracing_school");
  catalog::GameExperience& shapes = AddMode(game, "mode_tracing2", "tracing_shapes");
  catalog::GameExperience& letters = AddMode(game, "mode_tracing3", "tracing_letters");
  catalog::GameExperience& digits = AddMode(game, "mode_tracing4", "tracing_digits");

  AddTutorial(school, "tracing_tutorial", BuildFirstStrokes);
  AddLevel(shapes, "tracing_shapes1", BuildShapes1);
  AddLevel(shapes, "tracing_shapes2", BuildShapes2);
  AddLevel(letters, "tracing_letters1", BuildLetters1);
  AddLevel(letters, "tracing_letters2", BuildLetters2);
  AddLevel(digits, "tracing_digits1", BuildDigits1);
  AddLevel(digits, "tracing_digits2", BuildDigits2);
}

}  // namespace orvessa::content
