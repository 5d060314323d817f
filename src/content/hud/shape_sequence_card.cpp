/*
 * Adds a card with a grid of shapes and a hint button above it to the HUD. AddShapeSequenceCard
 * builds the frame and gives the view BuildShapeImage as the template for its cells, so the grid
 * itself starts empty. SequenceCardLook then reads the view in each frame and fits the columns and
 * the hint button to it.
 */
#include "content/hud/art/game_sprites.h"
#include "content/hud/hud_templates.h"
#include "content/kit/illustrations.h"
#include "level/ui/shapes/shape_sequence_card_view.h"
#include "platform/core/process_state.h"

namespace orvessa::content {
namespace {

using level::ShapeSequenceImage;

constexpr float kCell = 140;
constexpr int kMostColumns = 5;

// Pairs each shape with a sprite and each colour type with a colour, walking the enum values from
// 0 to Plahpon and Purple. A value added after either of these is left out until the bound moves.
struct ShapeOptions {
  ShapeOptions() {
    using Shape = ShapeSequenceImage::Shape;
    using ColorType = ShapeSequenceImage::ColorType;
    for (int i = 0; i <= static_cast<int>(Shape::Plahpon); ++i) shapes.push_back({Shape{i}, ShapeSprite(Shape{i})});
    for (int i = 0; i <= static_cast<int>(ColorType::Purple); ++i)
      colors.push_back({ColorType{i}, ShapeColor(ColorType{i})});
  }

  std::vector<ShapeSequenceImage::ShapeOption> shapes;
  std::vector<ShapeSequenceImage::ColorOption> colors;
};

/// Keeps the card as narrow as its shapes, and the hint button out of sight where it cannot be used.
class SequenceCardLook final : public Component {
  void OnFrame() override {
    const auto& card = Object().Get<level::ShapeSequenceCardView>();
    // Three images give three columns; eight give five, so a second line holds three. An empty
    // card still asks for one column.
    Object().Get<GridLayoutGroup>().columns = std::clamp(static_cast<int>(card.Images().size()), 1, kMostColumns);
    // The button belongs to the block and not to this grid, so switching it off leaves this
    // component running.
    card.showSequenceButton->Object().SetActive(card.showSequenceButton->IsInteractable());
  }
};

/// A hidden shape leaves a question mark.
void BuildShapeImage(SceneObject& root) {
  RectOf(root);
  auto& image = root.Add<ShapeSequenceImage>();
  image.shapeOptions = ProcessState<ShapeOptions>().shapes;
  image.colorOptions = ProcessState<ShapeOptions>().colors;
  Image& slot = AddShape(root, "Slot", Color::White().WithAlpha(0.12f), {kCell, kCell}, Theme::kRadius);
  Text& unknown = AddFigure(slot, "?", Theme::kHud.Sized(84).In(kMist));
  unknown.Object().name = "Unknown";
  Cover(unknown);
  SceneObject& shape = AddUiChild(slot.Object(), "Shape");
  // Shadow and front are both 120.4 wide, so the shadow shows only where it is shifted down by 6.
  image.backgroundImage = PlaceShape(shape, "Shadow", {0, -6}, Vector2{kCell, kCell} * 0.86f, kNight, 0);
  image.frontImage = AddSprite(shape, "Front", {}, kCell * 0.86f);
  // A tick, so that a shape that is done differs from one to do by more than its brightness.
  Image& tick = PlaceShape(slot, "Done", {kCell * 0.36f, kCell * 0.36f}, {60, 60}, kHudGood);
  // The mark's centre is 50.4 from the slot's centre on both axes and its half width is 30, so it
  // overhangs the slot by 10.4, less than the gap of 12 between cells.
  tick.borderWidth = 4;
  tick.borderColor = Theme::kSurface;
  AddIcon(tick, "check", Theme::kInk, 48);
  image.doneMark = tick.Object();
  tick.Object().SetActive(false);

  // Scales the named object to nothing and leaves the other as it is. The names must match those
  // given to the question mark and the shape above.
  const auto only = [](const char* gone) { return AnimationClip::Still(FigurePose().Scale(gone, {})); };
  image.shapeAnimator =
      root.Add<Animator>().SetController(AnimatorController::Switch("Hide", only("Unknown"), only("Shape"), 0.3f));
  // Starts with the second clip, so the question mark shows until "Hide" is cleared.
  image.shapeAnimator->SetBool("Hide", true);
}

}  // namespace

void AddShapeSequenceCard(SceneObject& hud) {
  SceneObject& block = AddColumn(hud, {.name = "Shape sequence", .gap = 16, .align = Alignment::TopLeft});
  // Clear of the horizon, where the islands' signs are, and of the camera picture's corner.
  Float(block, Alignment::BottomLeft, {Theme::kGap, Theme::kGap}, false);
  Button& hint = AddIconButton(block, "lightbulb", ButtonKind::Surface, "Hint");
  SceneObject& grid = AddGrid(block, 1, {.name = "Shapes", .gap = 12, .padding = Insets::All(20), .color = kGlass});
  grid.Get<GridLayoutGroup>().cellSize = {kCell, kCell};
  grid.Get<Image>().cornerRadius = 48;

  auto& card = grid.Add<level::ShapeSequenceCardView>();
  card.imagePrefab = BuildShapeImage;
  card.animationFraction = 3;
  card.dimShapeAlpha = 0.75f;
  // The group is on the block, so its alpha covers the hint button as well as the grid. At 0 the
  // card starts out invisible.
  card.group = block.Add<CanvasGroup>();
  card.group->alpha = 0;
  card.showSequenceButton = hint;

  grid.Add<SequenceCardLook>();
}

}  // namespace orvessa::content
