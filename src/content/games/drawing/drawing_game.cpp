/*
 * Enters the drawing game in the catalogue and defines the levels it offers. RegisterDrawingGame
 * registers the music, describes the game, adds its modes with their parameters, and then gives
 * each mode its levels, passing the Build functions as callbacks. Each Build function sets up a
 * DrawingLevel on the root it gets, either from a few picked entries or from a whole catalogue of
 * figures. Strings tie the parts together: music names, and parameter keys that share one prefix,
 * must be spelt alike wherever they are used.
 */
#include "content/games/drawing/drawing_game.h"

#include "catalog/data/catalog_assets.h"
#include "catalog/parameters/experience_param.h"
#include "content/audio/music.h"
#include "content/games/catalog_entry.h"
#include "content/games/drawing/drawing_level.h"
#include "content/games/drawing/drawing_shapes.h"
#include "input/motion/motion_input_declaration.h"
#include "missions/metrics/metric_id.h"

namespace orvessa::content {
namespace {

using namespace drawing;
using namespace catalog;
using input::GuidelineType;
using Shape = games::GraphMotorShapeLevelConfiguration;

template <class Catalogue>
std::shared_ptr<const games::GraphMotorLevelConfiguration> Share(const Catalogue& catalogue) {
  // Pairs an empty owner with the catalogue's address, so the pointer is not null but owns and
  // frees nothing. The catalogue must therefore outlive every copy of it; a temporary passed here
  // would leave the pointer dangling.
  return std::shared_ptr<const games::GraphMotorLevelConfiguration>(std::shared_ptr<const void>(), &catalogue);
}

// Uses the shape's constant as an index, so the catalogue's entries must stand in the order of
// those constants. A value out of range, even a negative one, makes at() throw std::out_of_range.
games::GraphMotorController::Entry ShapeEntry(int type) { return Shapes().entries.at(static_cast<size_t>(type)).entry; }

// The first steps: four lines, each shown once before each try, with the next anchor marked; any order counts.
void BuildTutorial(SceneObject& root) {
  // The entries are listed by hand, so this level does not follow the catalogue's order or size.
  // The local object is gone when the function returns; what the level needs later has to live
  // under root.
  DrawingLevel level(root, {.goalKey = "drawing_tutorial",
                            .look = AnchorLook::Reticule,
                            .spectacle = Spectacle::Effects,
                            .entries = {ShapeEntry(Shape::VerticalLine), ShapeEntry(Shape::HorizontalLine),
                                        ShapeEntry(Shape::DiagonalLeftToRight), ShapeEntry(Shape::DiagonalRightToLeft)},
                            .lenient = true,
                            .guidance = games::GraphMotorModel::GuidanceOverride{.nextTargetAid = true}});
}

// The therapist's shapes, in the catalogue's order and then once more; a meteor for each.
void BuildShapes1(SceneObject& root) {
  // Sets neither look, music nor spectacle, so a change of DrawingLevel's defaults changes this
  // level.
  DrawingLevel level(root, {.goalKey = "drawing_shapes", .catalogue = Share(Shapes()), .repeat = 2});
}

// A random draw of the chosen shapes, without the shape drawn first, under a ring of meteors.
void BuildShapes2(SceneObject& root) {
  // The number of figures comes from the general-challenge-amount parameter, which
  // RegisterDrawingGame presets to 8 for this level. Hints are switched off, unlike in
  // BuildShapes1, which leaves them at the default.
  DrawingLevel level(root, {.goalKey = "drawing_shapes",
                            .music = "drawing_brisk",
                            .look = AnchorLook::Star,
                            .spectacle = Spectacle::MeteorRing,
                            .catalogue = Share(Shapes()),
                            .randomize = true,
                            .usePreferredChallengeAmount = true,
                            .hints = false});
}

void BuildNumbers1(SceneObject& root) {
  DrawingLevel level(
      root, {.goalKey = "drawing_numbers", .look = AnchorLook::VanishStar, .catalogue = Share(Numbers()), .repeat = 2});
}

void BuildNumbers2(SceneObject& root) {
  // Differs from BuildShapes2 in its catalogue and in secondsPerShape, which BuildShapes2 leaves
  // at the default.
  DrawingLevel level(root, {.goalKey = "drawing_numbers",
                            .music = "drawing_brisk",
                            .look = AnchorLook::Star,
                            .spectacle = Spectacle::MeteorRing,
                            .catalogue = Share(Numbers()),
                            .randomize = true,
                            .usePreferredChallengeAmount = true,
                            .secondsPerShape = 45,
                            .hints = false});
}

void BuildLetters1(SceneObject& root) {
  DrawingLevel level(root, {.goalKey = "drawing_letters",
                            .look = AnchorLook::Star,
                            .spectacle = Spectacle::Effects,
                            .catalogue = Share(Letters()),
                            .repeat = 2});
}

// Swaps the look of BuildLetters1 for vanishing stars and uses a single meteor, where the other
// two random levels have a ring.
void BuildLetters2(SceneObject& root) {
  DrawingLevel level(root, {.goalKey = "drawing_letters",
                            .music = "drawing_brisk",
                            .look = AnchorLook::VanishStar,
                            .spectacle = Spectacle::Meteor,
                            .catalogue = Share(Letters()),
                            .randomize = true,
                            .usePreferredChallengeAmount = true,
                            .secondsPerShape = 45,
                            .hints = false});
}

// Makes the focus for one metric. Everything but the metric is the same for each call, so a change
// here reaches every mode that has a focus.
FocusConfiguration Focus(const std::string& metricId) {
  level::FocusLevelTutorialConfig point;
  point.focusGuidelineType = GuidelineType::GraphMotorFingerAndConnect;
  point.infoKey = "guideline_point_connect_info";
  point.initAudioTracks = {"drawing/connect"};
  point.motionInput = input::MotionInputDeclaration::RightFingerPoint;
  // The card shows a right hand, and waits for the left one's finger when the level is played with it.
  point.mirrorCardOnLeftHand = true;
  point.timeToSuccess = 2;
  level::FocusLevelConfig focus =
      FocusWithTaskCard(kDrawingGameId, metricId, GuidelineType::GraphMotorFollowTheLine, "drawing/well_drawn");
  // Replaces the whole list, so the pointing lesson is the only entry in it, whatever
  // FocusWithTaskCard put there.
  focus.tutorialConfigs = {point};
  return AddFocus(std::move(focus));
}

}  // namespace

void RegisterDrawingGame() {
  // Must be registered under the names that levels use: "drawing_brisk" is named by the three
  // random levels above. A beat lasts 0.75 s here and 0.6 s in the brisk piece.
  RegisterMusic("drawing_calm", {.beatsPerMinute = 80, .keyNote = 64, .chords = {0, 5, 3, 4}, .energy = 0, .seed = 41});
  RegisterMusic("drawing_brisk",
                {.beatsPerMinute = 100, .keyNote = 62, .chords = {0, 3, 4, 5}, .energy = 1, .seed = 42});

  GameExperience& game = Describe(CatalogAssets::AddGame("catalog_category_space_missions", kDrawingGameId), "drawing");
  game.gameExperiencePlayingAction = "drawing_action";
  // Completed below to full keys, such as "key-mgsetting-graph-motor-input-type". A misspelt part
  // gives a different key, which the compiler cannot notice.
  const std::string prefix = "key-mgsetting-graph-motor-";
  for (const std::string key :
       {"general-challenge-amount", "input-type", "guidance-faded-line", "guidance-next-step-aid"})
    game.gameExperienceParams.push_back(CatalogAssets::Parameter(prefix + key));
  Offer(game, {ExperienceParam::KeyMiniGameSettingUseTouchInputControls, ExperienceParam::KeyMiniGameSettingUseLeftHand,
               ExperienceParam::KeyMiniGameSettingNoDamage, ExperienceParam::KeyAppShowFeedbackCard});

  // Kept as references and used after further modes have been added, so AddMode must return
  // references that stay valid as the game grows.
  GameExperience& tutorial = AddMode(game, "mode_graph_motor_1", "drawing_first_lines");
  GameExperience& shapes = AddMode(game, "mode_graph_motor_2", "drawing_shapes");
  GameExperience& numbers = AddMode(game, "mode_graph_motor_3", "drawing_numbers");
  GameExperience& letters = AddMode(game, "mode_graph_motor_4", "drawing_letters");
  // Adds one parameter for each figure, so that figures can be chosen singly: kind "shape" and
  // name "circle" give "key-mgsetting-graph-motor-shape-circle".
  const auto offerFigures = [&](GameExperience& mode, const std::string& kind, const std::vector<std::string>& names) {
    for (const std::string& name : names)
      mode.gameExperienceParams.push_back(CatalogAssets::Parameter(prefix + kind + "-" + name));
  };
  offerFigures(
      shapes, "shape",
      {"vertical", "horizontal", "circle", "plus", "cross", "square", "triangle", "diagonal-rtl", "diagonal-ltr"});
  offerFigures(numbers, "number", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
  // Takes the suffixes from the letters' configuration class instead of a list here, so the two
  // cannot drift apart.
  offerFigures(letters, "hebrew-letter", games::GraphMotorHebrewLettersLevelConfiguration::KeySuffixes());

  AddTutorial(tutorial, "drawing_tutorial", BuildTutorial);
  // Built once and copied into three modes, so AddFocus runs twice and not six times. The tutorial
  // mode gets no focus.
  const std::vector<FocusConfiguration> focus = {Focus(missions::MetricId::MG_GRAPHMOTOR_METRIC_ACCURACY),
                                                 Focus(missions::MetricId::MG_GRAPHMOTOR_METRIC_SMOOTHNESS)};
  for (GameExperience* mode : {&shapes, &numbers, &letters}) mode->focusConfigurations = focus;
  // A random draw takes eight figures, unless the therapist asks for another number.
  const auto drawsEight = [&](GameExperienceLevel& level) {
    // The key must be the one offered to the game above. Only levels that set
    // usePreferredChallengeAmount are given this preset.
    level.parameterPresets.push_back({prefix + "general-challenge-amount", "8"});
  };
  // In each mode the level in fixed order comes first and the random one second.
  AddLevel(shapes, "drawing_shapes1", BuildShapes1);
  drawsEight(AddLevel(shapes, "drawing_shapes2", BuildShapes2));
  AddLevel(numbers, "drawing_numbers1", BuildNumbers1);
  drawsEight(AddLevel(numbers, "drawing_numbers2", BuildNumbers2));
  AddLevel(letters, "drawing_letters1", BuildLetters1);
  drawsEight(AddLevel(letters, "drawing_letters2", BuildLetters2));
}

}  // namespace orvessa::content
