/*
 * Enters the game in the catalog, then fills it with modes and levels and registers its sounds.
 * RegisterHoverBoots() creates the entry and passes it to AddModes(), which ties each level's key
 * to the function that builds it. Focus configurations are made once and shared between modes. The
 * music is registered under the keys that HoverLevel asks for when a level is built.
 */
#include "content/games/hover_boots/hover_boots.h"

#include "catalog/data/catalog_assets.h"
#include "catalog/parameters/experience_param.h"
#include "content/audio/audio_content.h"
#include "content/audio/music.h"
#include "content/games/catalog_entry.h"
#include "content/games/hover_boots/hover_level.h"
#include "content/games/hover_boots/levels.h"
#include "input/motion/motion_input_declaration.h"
#include "level/focus/focus_level_config.h"
#include "missions/metrics/metric_id.h"

namespace orvessa::content {
namespace {

using catalog::CatalogAssets;
using catalog::GameExperience;
using input::GuidelineType;
using Param = catalog::ExperienceParam;
using namespace missions::MetricId;

/// The voice-overs are "hover/focus_<name>" and the same with "_good" and "_poor".
catalog::FocusConfiguration Focus(std::string metricId, const std::string& name, GuidelineType guideline) {
  // The name only forms the voice-over keys, while the metric is chosen by its own id. Renaming a
  // focus therefore means renaming its three recordings: "aim" needs hover/focus_aim,
  // hover/focus_aim_good and hover/focus_aim_poor.
  const std::string voice = "hover/focus_" + name;
  level::FocusLevelTutorialConfig lean;
  lean.focusGuidelineType = guideline;
  lean.motionInput = input::MotionInputDeclaration::Turn;
  // Leaning to turn has no left-handed form, so the lesson is the same for everyone.
  lean.considerHandedness = false;
  lean.timeToSuccess = 2;
  lean.initAudioTracks = {voice};
  return AddFocus({.metricId = std::move(metricId),
                   .referenceScore = 0.7f,
                   .startingLiveScore = 1,
                   .tutorialConfigs = {lean},
                   .positiveVoiceOvers = {voice + "_good"},
                   .negativeVoiceOvers = {voice + "_poor"}});
}

void AddModes(GameExperience& game) {
  // Made once, before the modes, since each call to Focus() adds a configuration. All modes but
  // the tutorial use this one. It shows the same torso guideline as the correction card in
  // HoverLevel.
  const auto hips = Focus(MG_BOOTSHOVER_MOTION_DISSOCIATION, "hips", GuidelineType::RightLeftRotationTorsoOnly);
  const auto steering = Focus(MG_BOOTSHOVER_MOTOR_CONTROL_PLATFORM, "steering", GuidelineType::RightLeftRotation);
  const auto aim = Focus(MG_BOOTSHOVER_METRIC_MOTOR_CONTROL_OXYGEN, "aim", GuidelineType::RightLeftRotation);

  // The tutorial mode gets no focus and holds a single level.
  AddTutorial(AddMode(game, "mode_hovering1", "hover_tutorial"), "hover_first_flower", BuildFirstFlower);

  auto& oxygen = AddMode(game, "mode_hovering2", "hover_oxygen", {hips, aim});
  AddLevel(oxygen, "hover_bubble_bay", BuildBubbleBay);
  AddLevel(oxygen, "hover_reef_run", BuildReefRun);

  auto& obstacles = AddMode(game, "mode_hovering3", "hover_obstacles", {hips, steering});
  // Offered on the mode, so the setting belongs to the obstacle levels alone; settings for the
  // whole game are offered in RegisterHoverBoots().
  Offer(obstacles, {Param::KeyMiniGameSettingNoDamage});
  AddLevel(obstacles, "hover_petal_path", BuildPetalPath);
  AddLevel(obstacles, "hover_thornball_alley", BuildThornballAlley);
  AddLevel(obstacles, "hover_moonlit_ribbon", BuildMoonlitRibbon);

  auto& matching = AddMode(game, "mode_hovering4", "hover_matching", {hips, steering});
  // Both levels of this mode call OfferTeleport(), which the setting relies on. The sorting levels
  // do not, so the setting is not offered there. A new matching level should call it too.
  Offer(matching, {Param::KeyMiniGameSettingTeleportOnDelivery});
  AddLevel(matching, "hover_twin_loops", BuildTwinLoops);
  AddLevel(matching, "hover_clover_loops", BuildCloverLoops);

  auto& sorting = AddMode(game, "mode_hovering5", "hover_sorting", {hips});
  AddLevel(sorting, "hover_little_garden", BuildLittleGarden);
  AddLevel(sorting, "hover_rainbow_garden", BuildRainbowGarden);
}

void RegisterSounds() {
  // The two tracks share tempo, key note, chords and seed and differ only in energy, 1 on the
  // lagoon and 2 on the walkways, so that they sound like one piece as the player steps on and
  // off.
  Song song{.beatsPerMinute = 108, .keyNote = 62, .chords = {3, 4, 2, 5}, .energy = 1, .seed = 23};
  RegisterMusic(kLagoonMusic, song);
  song.energy = 2;
  RegisterMusic(kWalkwayMusic, song);
  // Keeps the tempo and key note of the other two, so that it follows on from either.
  RegisterMusic(kLagoonFinale, {.beatsPerMinute = 108, .keyNote = 62, .chords = {3, 0}, .energy = 0, .seed = 23});
  RegisterVoiceOverSet("hover_next_tank", {"hover/next_tank_1", "hover/next_tank_2"});
}

}  // namespace

void RegisterHoverBoots() {
  GameExperience& game = CatalogAssets::AddGame("catalog_category_space_missions", kHoverBootsGameId);
  // This key has the same text as kHoverBootsGameId but is written out separately; changing one
  // does not change the other.
  Describe(game, "hover_boots");
  game.gameExperiencePlayingAction = "hover_boots_action";
  for (const char* picture : {"pictures/hover_obstacles", "pictures/hover_sorting"}) {
    // No language is set, as these are pictures without speech.
    game.mediaItems.push_back({.clipLanguage = std::nullopt, .imageRef = picture});
  }
  // These hold for the game as a whole, unlike the two offered on single modes.
  Offer(game, {Param::KeyMiniGameSettingFlipForwardLeg, Param::KeyMiniGameSettingOxygenDrainRate,
               Param::KeyAppShowFeedbackCard});

  AddModes(game);
  RegisterSounds();
}

}  // namespace orvessa::content
