/*
 * Turns a plan's rows of characters into a playable level. BuildGridPuzzleLevel finds the start,
 * sets up the level, has GridColumns translate the rows cell by cell through ReadCell, generates
 * the course and lays the lake under it; goal, teaching and play follow. Start, hop length, lake
 * size, camera picture and progress are all reckoned in kIcePitch, with the first character of the
 * nearest row at the origin. A plan with an unknown character or without a start throws
 * std::invalid_argument.
 */
#include "content/games/grid_puzzle/grid_puzzle_level.h"

#include <stdexcept>

#include "catalog/parameters/experience_configuration_controller.h"
#include "content/games/grid_puzzle/ice_kit.h"
#include "content/games/hover_boots/sea.h"
#include "content/guidelines/goal_pictures.h"
#include "content/kit/theme.h"
#include "games/gatherers/puzzle/puzzle_cards.h"
#include "input/guidelines/experience_guidelines_controller.h"
#include "input/guidelines/guideline_type.h"
#include "level/ui/hud/hud_controller.h"
#include "platform/physics/colliders.h"
#include "player/modes/grid_movement_events_monitor.h"
#include "requirements/collecting/max_score.h"
#include "requirements/modes/finger_games.h"
#include "requirements/waits/level_conditions.h"
#include "world/objects/hazards/negative_effect_volumes.h"

namespace orvessa::content {
namespace {

using input::GuidelineType;

// What one character stands for, in the numbers that GridColumns passes on to the creator. The
// defaults make open water without decoration, on channel 0.
struct Cell {
  int platform = Ice::Water, decoration = Ice::Nothing, channel = 0;
};

Cell ReadCell(char symbol) {
  switch (symbol) {
    case '.':
      return {};
    // The start is an ordinary floe here; its place matters to FindStart alone.
    case 'o':
    case 'S':
      return {Ice::Floe};
    case '*':
      return {Ice::Floe, Ice::Crystal};
    case 'x':
      return {Ice::Floe, Ice::Spikes};
    case 'p':
      return {Ice::Floe, Ice::Propeller};
    case 'f':
      return {Ice::Ferry};
    case 'k':
      return {Ice::Sinking};
    case 'b':
      // Switches and hidden floes share channel 1, so a plan has a single group of them: two
      // switches cannot show different floes.
      return {Ice::Switch, Ice::Nothing, 1};
    case 'h':
      return {Ice::Hidden, Ice::Nothing, 1};
    case 'F':
      return {Ice::Floe, Ice::Finish};
    default:
      throw std::invalid_argument(std::string("A grid has no cell '") + symbol + "'");
  }
}

// Rows are searched from the nearest and each from the left, so the first 'S' wins if there are
// several. An 'S' third in the nearest row gives x = 2 * kIcePitch and z = 0.
Vector3 FindStart(const std::vector<std::string>& rows) {
  for (size_t z = 0; z < rows.size(); ++z) {
    if (const size_t x = rows[z].find('S'); x != std::string::npos) {
      return {kIcePitch * static_cast<float>(x), 0, kIcePitch * static_cast<float>(z)};
    }
  }
  throw std::invalid_argument("A grid needs a start 'S'");
}

/// The lake under the grid: a sea to look at, and water that catches whoever misses a floe.
void AddLake(SceneObject& world, SceneObject& player, Vector3 center, Vector2 size) {
  SceneObject& sea = AddGlowingSea(world, player, Color::Hex(0x2A86C9), Color::Hex(0xBFF0FF));
  // With the floe tops at 0 and their undersides at -1.1, the surface leaves 0.7 of each floe
  // showing.
  sea.SetPosition({0, -0.7f, 0});
  // The lake is no floor: whoever misses a floe sinks, and is brought back.
  for (const auto& bed : sea.FindAllInChildren<Collider>(Inactive::Include)) bed->Destroy();
  SceneObject& water = world.AddChild("Water", center + Vector3{0, -2, 0});
  // Spans heights -3.5 to -0.5, so it begins below the floe tops and just above the visible
  // surface. The extra 60 adds 30 on each side, for a hop off the edge of the grid.
  water.Add<BoxCollider>({.size = {size.x + 60, 3, size.y + 60}, .isTrigger = true});
  auto& effect = water.Add<world::WaterVolumeEffect>();
  effect.isEnabled = true;
  effect.targetDepth = -1.5f;
  effect.pullPower = 1.5f;
}

/// Keeps the camera picture off the floes. The near rows fill the screen's lower edge from side to side, while the far
/// rows draw together towards the middle: under the top corner on the side where at most two columns lie beyond the
/// player, only water shows. The picture stands there, a little smaller, and the small top cards take the other corner.
class CameraPictureOffTheFloes final : public Component {
 public:
  Ref<level::CameraPreviewRequest> request;
  Ref<SceneObject> player;
  int columns = 1;

 private:
  using CardsSide = input::ExperienceGuidelinesController::TopCardsSide;
  static constexpr float kScale = 0.7f;

  void OnEnable() override { Place(); }
  void OnFrame() override { Place(); }
  // The side is kept on the shared controller and not in this component, so it has to be handed
  // back when the level no longer needs it.
  void OnDisable() override { SetCardsSide(CardsSide::AsWritten); }

  void Place() {
    // Columns are counted from 0 at the left. Of five, column 2 has 2 on either side and changes
    // nothing; past 2.25 the picture goes to the right corner, below 1.75 to the left one.
    const float column = player->Position().x / kIcePitch;
    const float toTheLeft = column, toTheRight = static_cast<float>(columns - 1) - column;
    // Half a column either way before it moves, so that it does not follow every hop across the middle.
    if (toTheRight < toTheLeft - 0.5f) onTheRight_ = true;
    if (toTheLeft < toTheRight - 0.5f) onTheRight_ = false;
    // One gap in from the side, and down past a row of touch buttons with a gap above and below
    // it. For the right corner x is negated to point inwards.
    const Vector2 offset{Theme::kGap, -(Theme::kTouchSize + 2 * Theme::kGap)};
    request->place = onTheRight_ ? level::CameraPreviewPlace{Alignment::TopRight, {-offset.x, offset.y}, false, kScale}
                                 : level::CameraPreviewPlace{Alignment::TopLeft, offset, false, kScale};
    SetCardsSide(onTheRight_ ? CardsSide::Left : CardsSide::Right);
  }

  // Does nothing while there is no controller. As Place runs each frame, one that turns up later
  // still gets its side.
  static void SetCardsSide(CardsSide side) {
    if (input::ExperienceGuidelinesController::HasInstance())
      input::ExperienceGuidelinesController::GetInstance()->topCardsSide = side;
  }

  // Keeps the last choice while the player is in the middle band, where neither comparison in
  // Place holds.
  bool onTheRight_ = true;
};

player::GridMovementController TunedHops() {
  player::GridMovementController hops;
  // One hop has to carry exactly one cell, so this is the same constant as the creator's cell
  // size.
  hops.movementPower = kIcePitch;
  hops.jumpPower = 4;
  hops.stepTime = 0.9f;
  return hops;
}

}  // namespace

// Swaps the two directions: character x of row z becomes floor z of column x. Rows may differ in
// length, as the longest sets the width and the others are filled up with water: "So" and "o" give
// the columns floe, floe and floe, water. No rows give no columns.
std::vector<world::GridLevelCreator::Column> GridColumns(const std::vector<std::string>& rows) {
  size_t width = 0;
  for (const std::string& row : rows) width = std::max(width, row.size());
  std::vector<world::GridLevelCreator::Column> columns(width);
  for (size_t x = 0; x < width; ++x) {
    for (const std::string& row : rows) {
      const Cell cell = ReadCell(x < row.size() ? row[x] : '.');
      columns[x].floors.push_back(
          {.platform = cell.platform, .configuration = cell.decoration, .channel = cell.channel});
    }
  }
  return columns;
}

// Looks the finger up by name and adds its card to the script. For the left hand and "Thumb" the
// key is "PressLeftThumb" and the text "grid/press_Thumb". The spelling has to match the table
// exactly; a name not found there adds nothing and reports nothing.
void TeachPress(Script& intro, bool leftHand, const char* finger) {
  static constexpr struct {
    const char* finger;
    GuidelineType card;
  } kCards[] = {{"Middle", GuidelineType::PressMiddle},
                {"Thumb", GuidelineType::PressThumb},
                {"Index", GuidelineType::PressIndex},
                {"Ring", GuidelineType::PressRing}};
  for (const auto& [name, card] : kCards) {
    // The string_view makes this a comparison of characters; two bare pointers would compare
    // addresses.
    if (std::string_view(name) != finger) continue;
    const std::string key = std::string("Press") + (leftHand ? "Left" : "Right") + name;
    intro.Teach(card, key, std::string("grid/press_") + name);
  }
}

void BuildGridPuzzleLevel(SceneObject& root, const GridPuzzlePlan& plan) {
  // Done first, so that a plan without a start fails before anything is added to the scene.
  const Vector3 start = FindStart(plan.rows);
  LevelBuilder level(
      root, {.sky = plan.sky,
             .startPosition = start,
             .framing = Framing::Hand,
             .engineController = BuildFingerPressController,
             .ui = {.announcedSettings = {player::AvailableEvent::UseLeftHand, player::AvailableEvent::UseRightHand}}});
  const bool leftHand = catalog::ExperienceConfigurationController::ShouldUseLeftHand();
  Environment& air = level.Atmosphere();
  air.fogStartDistance = 60;
  air.fogEndDistance = 260;
  level.SetView(player::GridMovementBehaviour::kCamera, {{0, 11, -10}, {0, 0, 6}, 52});
  level.AddMusic({kIceMusic}, kIceFinale);

  SceneObject& grid = level.World().AddChild("Grid");
  auto& creator = grid.Add<world::GridLevelCreator>();
  creator.configuration = IceKit();
  creator.cellSize = {kIcePitch, kIcePitch};
  creator.columns = GridColumns(plan.rows);
  // Works from the configuration, cell size and columns, which therefore have to be set above.
  creator.GenerateCourse();
  // The width comes from the padded columns, so it follows the longest row.
  const Vector2 extent{kIcePitch * static_cast<float>(creator.columns.size()),
                       kIcePitch * static_cast<float>(plan.rows.size())};
  AddLake(level.World(), level.Player().Object(), {extent.x / 2, 0, extent.y / 2}, extent);
  level.World().Add<player::GridMovementEventsMonitor>();
  auto& picture = grid.Add<CameraPictureOffTheFloes>();
  picture.request = grid.Add<level::CameraPreviewRequest>();
  picture.player = level.Player().Object();
  picture.columns = static_cast<int>(creator.columns.size());

  level.AddGatherer<games::MetricsGathererPuzzleGame>();
  level.Rules().Throughout<requirements::SetGridMovementModifier>().movementController = TunedHops();
  auto& directions = level.Rules().Throughout<requirements::SetGridAllowedDirections>().allowedDirections;
  // Forward is left alone: a plan can close the way back, and left and right only together.
  directions.backwards = plan.allowBackwards;
  directions.left = directions.right = plan.allowSideways;

  // A copy, because the plan is const. A picture given by the plan is kept, but its progress
  // function is replaced: standing on the row with index 3 counts as 3.
  LevelGoal goal = plan.goal;
  if (!goal.picture) goal.picture = goal_pictures::Floes();
  // Every row nearer the finish is progress.
  goal.progress = [player = Ref(level.Player())] { return RoundToInt(player->Object().Position().z / kIcePitch); };
  level.StateGoal(goal);
  // The grid holds the pieces GenerateCourse has just made, so the highest score follows from this
  // plan's own crystals.
  level.Intro().Then<requirements::AddMaxScoreFromCollectableContainer>().container = grid;
  // Optional, and checked because calling an empty std::function throws. Its steps come after
  // those already in the intro.
  if (plan.teach) plan.teach(level.Intro(), leftHand);

  level.Play().Correct<games::FeedbackOneFingerOnly>(GuidelineType::PressMiddle, "grid/one_finger");
  level.Play().Correct<games::MoveFingersSlowly>(GuidelineType::PressMiddle, "grid/slowly");
  level.Play().Then<requirements::WaitForEvent>();
  level.Play().Saying("grid/go");
}

}  // namespace orvessa::content
