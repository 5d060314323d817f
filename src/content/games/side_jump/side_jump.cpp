/*
 * Enters the side-scroller in the catalog with two modes, a tutorial and the ridge, whose levels
 * are handed over as build functions. The focuses hang on the ridge mode alone, so the tutorial is
 * given none. The music is registered under the keys that BuildSideJumpLevel later passes to
 * AddMusic.
 */
#include "content/games/side_jump/side_jump.h"

#include "catalog/data/catalog_assets.h"
#include "catalog/parameters/experience_param.h"
#include "content/audio/music.h"
#include "content/games/catalog_entry.h"
#include "content/games/side_jump/levels.h"
#include "content/games/side_jump/side_jump_level.h"
#include "input/guidelines/guideline_type.h"
#include "missions/metrics/metric_id.h"

namespace orvessa::content {
namespace {

using catalog::GameExperience;
using Param = catalog::ExperienceParam;
using namespace missions::MetricId;

// Each focus shares one task card and voice line; the metric is all that differs between them.
catalog::FocusConfiguration Focus(const std::string& metricId) {
  return AddFocus(FocusWithTaskCard("sidejump", metricId, input::GuidelineType::PinchIndex, "sidejump/good_jumping"));
}

}  // namespace

void RegisterSideJump() {
  GameExperience& game = catalog::CatalogAssets::AddGame("catalog_category_space_missions", kSideJumpGameId);
  Describe(game, "side_jump");
  game.gameExperiencePlayingAction = "side_jump_action";
  Offer(game, {Param::KeyMiniGameSettingUseLeftHand, Param::KeyMiniGameSettingNoDamage, Param::KeyAppShowFeedbackCard});

  AddTutorial(AddMode(game, "mode_sidejump_tutorial", "sidejump_school"), "sidejump_first_jumps", BuildFirstJumps);
  GameExperience& ridge = AddMode(game, "mode_sidejump1", "sidejump_ridge",
                                  {Focus(MG_SIDEJUMP_METRIC_HAND_MOVEMENT_DISOCIATION),
                                   Focus(MG_SIDEJUMP_METRIC_FINGER_ISOLATION), Focus(MG_SIDEJUMP_METRIC_TIMING)});
  AddLevel(ridge, "sidejump_crystal_run", BuildCrystalRun);
  AddLevel(ridge, "sidejump_bounce_pads", BuildBouncePads);
  AddLevel(ridge, "sidejump_high_road", BuildHighRoad);

  RegisterMusic(kRidgeMusic, {.beatsPerMinute = 120, .keyNote = 64, .chords = {0, 3, 4, 4}, .energy = 2, .seed = 47});
  // Tempo, key note and seed equal those of the run's music, so the finale stays in its key;
  // chords and energy set it apart.
  RegisterMusic(kRidgeFinale, {.beatsPerMinute = 120, .keyNote = 64, .chords = {3, 0}, .energy = 0, .seed = 47});
}

}  // namespace orvessa::content
