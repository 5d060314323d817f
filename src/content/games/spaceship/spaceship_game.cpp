/*
 * Builds the game's catalog entry in one pass: music first, then the game with the settings it
 * offers, then its three modes. Each mode is created from the game's reference and then filled
 * through its own. Levels are handed over as builder functions, which are not called here.
 */
#include "content/games/spaceship/spaceship_game.h"

#include "catalog/data/catalog_assets.h"
#include "catalog/parameters/experience_param.h"
#include "content/audio/music.h"
#include "content/games/catalog_entry.h"
#include "content/games/spaceship/levels.h"
#include "missions/metrics/metric_id.h"

namespace orvessa::content {
namespace {

using namespace catalog;
using namespace missions::MetricId;
using input::GuidelineType;
using Key = ExperienceParam;

// Every focus shares one task card; a metric given without a figure, such as reach, is shown with
// midline crossing.
FocusConfiguration Focus(const std::string& metricId, GuidelineType figure = GuidelineType::MidlineCrossing) {
  return AddFocus(FocusWithTaskCard(kSpaceShipGameId, metricId, figure, "spaceship/good_flying"));
}

}  // namespace

void RegisterSpaceShipGame() {
  RegisterMusic("spaceship_launch", {.beatsPerMinute = 96, .keyNote = 60, .chords = {0, 4, 5, 3}, .seed = 41});
  RegisterMusic("spaceship_cruise",
                {.beatsPerMinute = 108, .keyNote = 63, .chords = {0, 5, 3, 4}, .energy = 2, .seed = 42});

  GameExperience& game =
      Describe(CatalogAssets::AddGame("catalog_category_space_missions", kSpaceShipGameId), "spaceship");
  game.gameExperiencePlayingAction = "spaceship_action";
  game.mediaItems.push_back({.clipLanguage = std::nullopt, .imageRef = "pictures/spaceship_flights"});
  Offer(game, {Key::KeyMiniGameSettingUseLeftHand, Key::KeyMiniGameSpaceshipSteerMode,
               Key::KeyMiniGameSettingMineralSize, Key::KeyMiniGameSettingNoDamage, Key::KeyAppShowFeedbackCard});

  // These references are used after later AddMode calls, so adding a mode must leave the earlier
  // ones valid.
  GameExperience& school = AddMode(game, "mode_spaceship1", "spaceship_school");
  GameExperience& flights = AddMode(game, "mode_spaceship2", "spaceship_flights");
  GameExperience& lookalikes = AddMode(game, "mode_spaceship3", "spaceship_lookalikes");

  AddTutorial(school, "spaceship_tutorial", BuildFirstLaunch);

  flights.focusConfigurations = {Focus(MG_SPACESHIP_METRIC_MIDLINE_QUALITY, GuidelineType::SpaceshipUpperBodyRotation),
                                 Focus(MG_SPACESHIP_METRIC_MIDLINE_REACH)};
  AddLevel(flights, "spaceship_minerals", BuildMineralRun);
  AddLevel(flights, "spaceship_orbit_drops", BuildOrbitDrops);

  // Copies the list, so it must follow the assignment to flights. The push below then gives
  // lookalikes three focuses, while flights keeps two.
  lookalikes.focusConfigurations = flights.focusConfigurations;
  lookalikes.focusConfigurations.push_back(Focus(MG_SPACESHIP_METRIC_VISUAL_DISCRIMINATION));
  AddLevel(lookalikes, "spaceship_lookalikes", BuildLookAlikes);
}

}  // namespace orvessa::content
