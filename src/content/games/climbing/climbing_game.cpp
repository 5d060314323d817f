/*
 * Enters the climbing game in the catalog: its songs, its settings, a tutorial mode and three
 * modes of levels. Each level pairs a catalog name with a build function from levels.h. The focus
 * configurations that the three modes have in common are made once and handed to each, and a mode
 * then adds the one that only its own levels call for. The songs are registered under the names
 * that BuildClimbingLevel asks for.
 */
#include "content/games/climbing/climbing_game.h"

#include "catalog/data/catalog_assets.h"
#include "catalog/parameters/experience_param.h"
#include "content/audio/music.h"
#include "content/games/catalog_entry.h"
#include "content/games/climbing/levels.h"
#include "level/focus/focus_level_config.h"
#include "missions/metrics/metric_id.h"

namespace orvessa::content {
namespace {

using namespace catalog;
using namespace missions::MetricId;
using input::GuidelineType;
using Key = ExperienceParam;

/// Registers how a level is played with the focus on this metric. The level's own intro teaches the movement.
FocusConfiguration Focus(const std::string& metricId, GuidelineType figure = GuidelineType::Climb) {
  return AddFocus(FocusWithTaskCard(kClimbingGameId, metricId, figure, "climbing/good_climbing"));
}

void RegisterSongs() {
  Song song{.beatsPerMinute = 108, .keyNote = 57, .chords = {0, 5, 3, 4}, .seed = 11};
  RegisterMusic("climbing_ascent", song);
  // Only the energy differs between the two songs. Tempo, key, chords and seed stay alike, so the
  // change of track partway up the cliff keeps to the same music.
  song.energy = 2;
  RegisterMusic("climbing_heights", song);
}

}  // namespace

void RegisterClimbingGame() {
  RegisterSongs();
  GameExperience& game =
      Describe(CatalogAssets::AddGame("catalog_category_space_missions", kClimbingGameId), "climbing");
  game.gameExperiencePlayingAction = "climbing_action";
  game.mediaItems.push_back({.clipLanguage = std::nullopt, .imageRef = "pictures/climbing_across"});
  Offer(game, {Key::KeyMiniGameSettingClimbSpeed, Key::KeyMiniGameSettingRestModeOn, Key::KeyMiniGameSettingNoDamage,
               Key::KeyMiniGameSettingStaminaConsumption, Key::KeyAppShowFeedbackCard});

  AddTutorial(AddMode(game, "mode_climbing1", "climbing_school"), "climbing_tutorial", BuildFirstHolds);

  // Focus registers a configuration at each call, so these four are made once and shared. Calling
  // it again for each mode would register the same metrics again.
  const std::vector everyClimb{Focus(MG_CLIMBING_METRIC_MOVEMENT_QUALITY), Focus(MG_CLIMBING_METRIC_REACH_HEIGHT),
                               Focus(MG_CLIMBING_METRIC_ENDURANCE), Focus(MG_CLIMBING_METRIC_BILATERAL_COORDINATION)};
  GameExperience& bombs = AddMode(game, "mode_climbing2", "climbing_bombs", everyClimb);
  // Added to this mode alone, so the list shared with the other modes stays as it is.
  bombs.focusConfigurations.push_back(Focus(MG_CLIMBING_METRIC_INHIBITION));
  AddLevel(bombs, "climbing_bombs1", BuildGrumpyGorge);
  AddLevel(bombs, "climbing_bombs2", BuildFuseTower);
  AddLevel(bombs, "climbing_bombs3", BuildBombardPeak);

  GameExperience& across = AddMode(game, "mode_climbing3", "climbing_across", everyClimb);
  // The one focus here that replaces the default figure, showing a sideways climb instead of an
  // upward one.
  across.focusConfigurations.push_back(Focus(MG_CLIMBING_METRIC_DISSOCIATED_MOVEMENT, GuidelineType::ClimbRight));
  AddLevel(across, "climbing_across1", BuildZigzagWall);
  AddLevel(across, "climbing_across2", BuildThornyShelves);

  GameExperience& flow = AddMode(game, "mode_climbing4", "climbing_flow", everyClimb);
  AddLevel(flow, "climbing_flow1", BuildStarLadder);
  AddLevel(flow, "climbing_flow2", BuildCometTrail);
}

}  // namespace orvessa::content
