/*
 * Assembles a tracing level while it is constructed: music, camera and meadow first, then the
 * board with its figures. The figures' painters are linked into a chain, and the play gets two
 * steps, one that shows the board and one that waits until tracing has finished. The same chain
 * and the figures' inputs feed the goal's progress, so the painters and the inputs must keep one
 * order.
 */
#include "content/games/tracing/tracing_level.h"

#include "catalog/parameters/experience_configuration_controller.h"
#include "content/guidelines/goal_pictures.h"
#include "content/hud/hud_parts.h"
#include "content/kit/theme.h"
#include "content/level/top_cards_left.h"
#include "content/props/scenery.h"
#include "games/gatherers/drawing/metrics_gatherer_drawing.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "requirements/staging/scene_objects.h"
#include "requirements/waits/level_conditions.h"

namespace orvessa::content {
namespace {

// Runs before the constructor's body, as the base class needs its options first; of the level's
// own options only the sky goes this way.
LevelOptions OptionsFor(const TracingLevel::Options& options) {
  return {.sky = options.sky,
          .startPosition = {0, 0, 0},
          .framing = Framing::HandSeen,
          .engineController = BuildFingerPinchController,
          .ui = {.score = false}};
}

}  // namespace

TracingLevel::TracingLevel(SceneObject& root, const Options& options) : LevelBuilder(root, OptionsFor(options)) {
  AddGatherer<games::MetricsGathererDrawing>();
  AddMusic({options.music});
  // The astronaut faces the player, to the left of the board.
  SetView(player::Cameras::PlayCamera, {{-2.4f, 1.4f, 5.6f}, {-2.4f, 1.1f, 0}, 50});
  AddMeadow(options);
  AddBoard(options);
}

void TracingLevel::AddMeadow(const Options& options) {
  SceneObject& meadow = World().AddChild("Meadow");
  AddGround(meadow, options.palette, {240, 240}, nullptr, 12);
  using enum Prop;
  // `keepClear` is true for (2, 0, -5), but not for (2, 0, -8) or (4, 0, -5): it marks only the
  // near strip around x = 0.
  ScatterProps(meadow, options.palette,
               {.props = {Grass, Grass, Mushroom, Rock, GroundPatch},
                .count = 40,
                .center = {0, 0, -12},
                .size = {30, 0, 14},
                .minScale = 0.5f,
                .maxScale = 1.1f,
                .keepClear = [](Vector3 place) { return std::abs(place.x) < 3 && place.z > -6; }});
  ScatterProps(meadow, options.palette,
               {.props = {Tree, SpireTree, Tree, Rock},
                .count = 40,
                .center = {0, 0, -34},
                .size = {90, 0, 30},
                .minScale = 1,
                .maxScale = 2,
                .seed = 1});
  AddMountainRing(meadow, options.palette, {}, 110);
}

void TracingLevel::AddBoard(const Options& options) {
  SceneObject& canvasObject = AddOverlay(World(), "Tracing board", kHudOrder - 1);
  // The board stands right of the middle in either direction of writing.
  World().Add<TopCardsOnTheLeft>();
  Canvas& canvas = canvasObject.Get<Canvas>();
  SceneObject& board = AddUiChild(canvasObject, "Board");
  RectOf(board).Pin(Alignment::Center, {230, -20}).SetSizeDelta({tracing::kBoardSide + 60, tracing::kBoardSide + 60});
  Image& card = board.Add<Image>();
  card.color = Theme::kSurface;
  card.cornerRadius = 32;
  card.shadow = {.color = Color{0, 0, 0, 0.2f}, .offset = {0, -10}, .blur = 30};

  const auto hand = catalog::ExperienceConfigurationController::ShouldUseLeftHand() ? missions::Handedness::Left
                                                                                    : missions::Handedness::Right;
  auto& chain = board.Add<games::SimpleTraceController>();
  for (const tracing::Figure& figure : options.figures) {
    figures_.push_back(tracing::AddTracingFigure(board, canvas, figure, options.style, hand));
    chain.Painters.push_back(figures_.back().painter);
  }

  board.Add<tracing::TracingShelf>().figures = figures_;

  SceneObject& pointer = AddUiChild(canvasObject, "Pointer");
  // Starts outside the canvas's corner by more than its own size, and so stays out of sight until
  // it is first moved.
  RectOf(pointer).Pin(Alignment::BottomLeft, {-200, -200}).SetSizeDelta({76, 76});
  Image& ring = pointer.Add<Image>();
  ring.color = Theme::kPrimary;
  ring.cornerRadius = Image::kRound;
  ring.ringWidth = 12;
  // The ring lies over the board and would otherwise catch the raycasts meant for what is beneath
  // it.
  ring.raycastTarget = false;
  // Sits on the canvas and not on the board, so that it isn't switched off along with the board
  // below.
  auto& follow = canvasObject.Add<games::UpdateScreenPointer>();
  follow.pointer = pointer;
  follow.canvas = canvas;
  follow.activeHand = hand;

  // The figures wait for the play to begin.
  board_ = board;
  board.SetActive(false);
  auto& show = Play().Then<requirements::ToggleObject>();
  show.target = board;
  show.on = true;
  Play().Then<requirements::WaitForEvent>().eventType = requirements::WaitForEvent::Event::FinishedTracing;

  const Ref<games::SimpleTraceController> progress = chain;
  std::vector<Ref<games::TraceInput>> inputs;
  for (const auto& figure : figures_) inputs.push_back(figure.input);
  // Needs at least one figure with at least one piece, as the picture is drawn from the first.
  StateGoal({.key = "tracing_" + options.goal,
             .picture = goal_pictures::Tracing(tracing::PaintTrack(options.figures.front(), options.style),
                                               tracing::PaintInk(options.figures.front(), options.style),
                                               options.figures.front().pieces.front().start.x / 7),
             .voiceOver = "tracing/goal_" + options.goal,
             .progress = [progress, inputs] {
               // Each figure passed counts 100 and the active one adds its share: half of the
               // third figure gives 2 * 100 + 50 = 250. Past the last index the share is 0, so an
               // index of 3 with three figures gives 300. The closure keeps its own copies of the
               // references, not `this`, and returns 0 once the chain is gone.
               if (!progress) return 0;
               const int active = progress->Active();
               const float share = active < int(inputs.size()) && inputs[active] ? inputs[active]->Progress() : 0;
               return active * 100 + static_cast<int>(share * 100);
             }});
}

}  // namespace orvessa::content
