/*
 * Enters the ice puzzle in the catalog: the game first, then its two modes, and under these the
 * tutorial and levels. Levels are handed over as build functions, so registering them builds no
 * scene. The music is registered under the names that BuildGridPuzzleLevel asks for.
 */
#include "content/games/grid_puzzle/grid_puzzle.h"

#include "catalog/data/catalog_assets.h"
#include "catalog/parameters/experience_param.h"
#include "content/audio/audio_content.h"
#include "content/audio/music.h"
#include "content/games/catalog_entry.h"
#include "content/games/grid_puzzle/grid_puzzle_level.h"
#include "content/games/grid_puzzle/levels.h"
#include "input/guidelines/guideline_type.h"
#include "missions/metrics/metric_id.h"

namespace orvessa::content {
namespace {

using catalog::CatalogAssets;
using catalog::GameExperience;
using Param = catalog::ExperienceParam;
using namespace missions::MetricId;

// The card, guideline and text are fixed here, so the lake's two focuses differ in their metric
// alone.
catalog::FocusConfiguration Focus(const std::string& metricId) {
  return AddFocus(FocusWithTaskCard("grid", metricId, input::GuidelineType::PressMiddle, "grid/good_hopping"));
}

}  // namespace

void RegisterGridPuzzle() {
  GameExperience& game = CatalogAssets::AddGame("catalog_category_space_missions", kGridPuzzleGameId);
  Describe(game, "grid_puzzle");
  game.gameExperiencePlayingAction = "grid_puzzle_action";
  Offer(game, {Param::KeyMiniGameSettingUseLeftHand, Param::KeyMiniGameSettingNoDamage, Param::KeyAppShowFeedbackCard});

  AddTutorial(AddMode(game, "mode_grid1", "grid_school"), "puzzle_first_hops", BuildFirstHops);
  GameExperience& lake =
      AddMode(game, "mode_grid2", "grid_lake",
              {Focus(MG_PUZZLEGAME_METRIC_FINGER_ISOLATION), Focus(MG_PUZZLEGAME_METRIC_HAND_MOVEMENT_DISSOCIATION)});
  AddLevel(lake, "puzzle_crystal_floes", BuildCrystalFloes);
  AddLevel(lake, "puzzle_ferry_crossing", BuildFerryCrossing);
  AddLevel(lake, "puzzle_hidden_path", BuildHiddenPath);

  RegisterMusic(kIceMusic, {.beatsPerMinute = 96, .keyNote = 65, .chords = {0, 5, 3, 4}, .energy = 1, .seed = 31});
  // Tempo, key note and seed match those of kIceMusic, so the finale sounds like its ending; a
  // change to one belongs in both.
  RegisterMusic(kIceFinale, {.beatsPerMinute = 96, .keyNote = 65, .chords = {3, 0}, .energy = 0, .seed = 31});
}

}  // namespace orvessa::content
