/*
 * Enters the gliding game in the catalog in one pass: first its music, then the game, its three
 * modes and what each mode holds. The first mode has just the tutorial, the second the courses and
 * the third the sequences. Levels are handed over as builder functions, so none is laid out here.
 * A focus is registered as it is made, and the modes keep what that registration returns.
 */
#include "content/games/gliding/gliding_game.h"

#include "catalog/data/catalog_assets.h"
#include "catalog/parameters/experience_param.h"
#include "content/audio/music.h"
#include "content/games/catalog_entry.h"
#include "content/games/gliding/levels.h"
#include "input/motion/motion_input.h"
#include "level/focus/focus_level_config.h"

namespace orvessa::content {
namespace {

using namespace catalog;
using input::GuidelineType;
using Key = ExperienceParam;

/// Registers how the levels are played with the focus on this metric.
FocusConfiguration Focus(const std::string& metricId, GuidelineType taskCard) {
  // The tutorial is the same whatever the metric; between one focus and the next only the metric
  // and the task card differ.
  level::FocusLevelTutorialConfig spread;
  spread.focusGuidelineType = GuidelineType::Gliding;
  spread.infoKey = "guideline_glide_info";
  spread.initAudioTracks = {"gliding/spread"};
  spread.motionInput = input::MotionInputDeclaration::Glide;
  spread.considerHandedness = false;
  spread.timeToSuccess = 2;

  level::FocusLevelConfig focus = FocusWithTaskCard(kGlidingGameId, metricId, taskCard, "gliding/good_flying");
  focus.tutorialConfigs = {spread};
  return AddFocus(std::move(focus));
}

}  // namespace

void RegisterGlidingGame() {
  // With no `energy` given, this track takes the default of the music's own type; the other two
  // set theirs.
  RegisterMusic("gliding_breeze", {.beatsPerMinute = 92, .keyNote = 62, .chords = {0, 3, 5, 4}, .seed = 31});
  RegisterMusic("gliding_soar",
                {.beatsPerMinute = 112, .keyNote = 65, .chords = {3, 4, 0, 5}, .energy = 2, .seed = 32});
  RegisterMusic("gliding_puzzle",
                {.beatsPerMinute = 84, .keyNote = 60, .chords = {0, 2, 3, 4}, .energy = 0, .seed = 33});

  GameExperience& game = Describe(CatalogAssets::AddGame("catalog_category_space_missions", kGlidingGameId), "gliding");
  game.gameExperiencePlayingAction = "gliding_action";
  game.mediaItems.push_back({.clipLanguage = std::nullopt, .imageRef = "pictures/gliding_sequences"});
  // Offered on the game itself, whereas the settings about sequences and numbers are offered
  // further down on that one mode.
  Offer(game, {Key::KeyMiniGameSettingAutoLand, Key::KeyMiniGameSettingShakeOnIslandSequence,
               Key::KeyMiniGameSettingNoDamage, Key::KeyAppShowFeedbackCard});

  GameExperience& school = AddMode(game, "mode_gliding1", "gliding_school");
  GameExperience& courses = AddMode(game, "mode_gliding2", "gliding_courses");
  GameExperience& sequences = AddMode(game, "mode_gliding3", "gliding_sequences");

  AddTutorial(school, "gliding_tutorial", BuildFirstFlight);

  // Has to be filled before the sequences copy it below. Copying the list reuses these two focuses
  // instead of registering the same metrics twice.
  courses.focusConfigurations = {Focus("gliding_quality", GuidelineType::GlidingFeedbackExcessiveBending),
                                 Focus("gliding_endurance", GuidelineType::GlidingFeedbackKeepArmsStretched)};
  AddLevel(courses, "gliding_course1", BuildEmberBay);
  AddLevel(courses, "gliding_course2", BuildWindingWinds);
  AddLevel(courses, "gliding_course3", BuildVolcanoRun);

  // Steering is judged against a target, which only a sequence names.
  sequences.focusConfigurations = courses.focusConfigurations;
  // Added to the copy, so the courses keep just their two.
  sequences.focusConfigurations.push_back(Focus("gliding_motor_control", GuidelineType::GlidingTurn));
  Offer(sequences, {Key::KeyMiniGameSettingShowMemorySequence, Key::KeyMiniGameSettingGlidingAddDistractions,
                    Key::KeyMiniGameSettingsGlidingActiveNumbers, Key::KeyMiniGameSettingsGlidingNumbersNumericalOrder,
                    Key::KeyMiniGameSettingsGlidingNumbersStartFromFirstNumber});
  AddLevel(sequences, "gliding_numbers1", BuildThreeNumbers);
  AddLevel(sequences, "gliding_shapes1", BuildFourShapes);
  AddLevel(sequences, "gliding_numbers2", BuildFiveNumbers);
  AddLevel(sequences, "gliding_shapes2", BuildShapesAndColors);
}

}  // namespace orvessa::content
