/*
 * Puts the race into the catalog in one call: music, the game entry with its settings, then three
 * modes with their levels. Modes are added to the game and levels to their mode, so the calls run
 * from the outside in. The online mode also needs its bike and room templates, and the separate
 * race scene is registered last.
 */
#include "content/games/race/race_game.h"

#include "catalog/data/catalog_assets.h"
#include "catalog/parameters/experience_param.h"
#include "content/audio/music.h"
#include "content/games/catalog_entry.h"
#include "content/games/race/race_frame.h"
#include "content/games/race/race_level.h"
#include "content/games/race/race_levels.h"
#include "level/focus/focus_level_config.h"

namespace orvessa::content {
namespace {

using namespace catalog;
using Key = ExperienceParam;

// The race's focuses differ only in metric and task card; the game and "race/good_driving" are the
// same.
FocusConfiguration Focus(const std::string& metricId, input::GuidelineType taskCard) {
  return AddFocus(FocusWithTaskCard(kRaceGameId, metricId, taskCard, "race/good_driving"));
}

}  // namespace

void RegisterRaceGame() {
  RegisterMusic(kRaceMusic, {.beatsPerMinute = 128, .keyNote = 64, .chords = {0, 5, 3, 4}, .energy = 2, .seed = 41});
  RegisterMusic(kRaceFinale, {.beatsPerMinute = 120, .keyNote = 67, .chords = {0, 3, 4, 0}, .energy = 1, .seed = 42});

  GameExperience& game = Describe(CatalogAssets::AddGame("catalog_category_space_missions", kRaceGameId), "race");
  game.gameExperiencePlayingAction = "race_action";
  Offer(game,
        {Key::KeyMiniGameSettingGlideroSpeed, Key::KeyMiniGameSettingGlideroAllowBots, Key::KeyAppShowFeedbackCard});

  GameExperience& school = AddMode(game, "mode_race1", "race_school");
  GameExperience& tracks = AddMode(game, "mode_race2", "race_tracks");
  AddTutorial(school, "race_tutorial", BuildRaceTutorial);

  // Only the tracks mode is given focuses here; the school and online modes are not.
  tracks.focusConfigurations = {Focus("hoverbike_endurance", input::GuidelineType::HoverbikeDrive),
                                Focus("hoverbike_movement_dissociation", input::GuidelineType::HoverbikeTurn)};
  AddLevel(tracks, "race_canyon", BuildCanyonLoop);
  AddLevel(tracks, "race_frost", BuildFrostRing);
  AddLevel(tracks, "race_candy", BuildCandyCircuit);

  RegisterOnlineRaceTemplates();
  GameExperience& online = AddMode(game, "mode_race3", "race_online");
  AddLevel(online, "race_online", BuildOnlineRace);

  RegisterRaceFrame();
}

}  // namespace orvessa::content
