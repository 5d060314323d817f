#include "content/guidelines/goal_pictures.h"

#include <algorithm>
#include <functional>

#include "content/hud/art/game_sprites.h"
#include "content/kit/illustrations.h"
#include "content/kit/kit.h"
#include "platform/ui/ui.h"

namespace orvessa::content::goal_pictures {
namespace {

using Island = world::GlidingGameCollectableTarget;

/// Every picture is drawn on a board of this size, in units from its centre.
constexpr Vector2 kBoard{1200, 640};

/// Scales the board to the largest size at which it fits its parent.
class FitToParent final : public Component {
 public:
  Vector2 size = kBoard;

 private:
  void OnLateFrame() override {
    const RectTransform* parent = RectOf(Object()).ParentRect();
    if (!parent || parent->Width() <= 0 || parent->Height() <= 0) return;
    const float scale = std::min(parent->Width() / size.x, parent->Height() / size.y);
    if (Object().LocalScale().x != scale) Object().SetLocalScale(scale);
  }
};

/// 1 where reading goes right, -1 where it goes left.
float Reading() { return Ui::IsRightToLeft() ? -1.0f : 1.0f; }

Template Board(std::function<void(SceneObject& board, float reading)> draw) {
  return [draw = std::move(draw)](SceneObject& root) {
    SceneObject& board = AddUiChild(root, "Board");
    RectOf(board).SetSizeDelta(kBoard);
    board.Add<FitToParent>();
    draw(board, Reading());
  };
}

void PlaceArrow(SceneObject& board, Vector2 centre, float reading) {
  PlaceIcon(board, reading > 0 ? "arrow-right-bold" : "arrow-left-bold", centre, 110, Theme::kStar);
}

/// A floating island of the gliding game, whose top lies at `top`.
void PlaceIsland(SceneObject& board, Vector2 top) {
  PlaceShape(board, "Rock", top + Vector2{0, -40}, {150, 150}, Color::Hex(0x6B4F8C), 24, 45);
  PlaceShape(board, "Grass", top, {250, 44}, Color::Hex(0x7BD75A), 22);
}

/// Islands rising along the reading direction, each with a badge that `drawBadge` fills, and the hero gliding in.
void DrawIslandRoute(SceneObject& board, float reading, const std::function<void(Image& badge, int index)>& drawBadge) {
  for (int index = 0; index < 3; ++index) {
    const Vector2 top{reading * (-300.0f + 330.0f * static_cast<float>(index)), -150.0f + 40.0f * index};
    PlaceIsland(board, top);
    Image& badge = PlaceShape(board, "Badge", top + Vector2{0, 130}, {170, 170}, Theme::kSurface);
    badge.borderWidth = 10;
    badge.borderColor = Theme::kInk;
    drawBadge(badge, index);
    if (index < 2) PlaceArrow(board, top + Vector2{reading * 165, 150}, reading);
  }
  PlaceAstronaut(board, {reading * -500, 40}, 0.42f, {.leftArm = 95, .rightArm = 95, .lean = reading * -8});
}

void PlaceFlower(SceneObject& board, Vector2 centre, input::CollectableType kind) {
  Image& flower = PlaceShape(board, "Flower", centre, {170, 170}, Color::White());
  flower.sprite = CollectableSprite(kind);
}

/// A round bed with a flower's colour on its rim.
void PlaceBed(SceneObject& board, Vector2 centre, input::CollectableType kind) {
  Image& bed = PlaceShape(board, "Bed", centre, {260, 150}, Color::Hex(0x7A5230));
  bed.borderWidth = 16;
  bed.borderColor = CollectableColor(kind);
  Image& sprout = PlaceShape(bed, "Sprout", {0, 10}, {110, 110}, Color::White());
  sprout.sprite = CollectableSprite(kind);
  sprout.color = Color::White().WithAlpha(0.45f);
}

}  // namespace

Template Numbers() {
  return Board([](SceneObject& board, float reading) {
    DrawIslandRoute(board, reading, [](Image& badge, int index) {
      badge.color = kGold;
      Cover(AddLabel(badge, std::to_string(index + 1), Theme::kDisplay.Sized(110).Centered().Lines(1)));
    });
  });
}

Template Shapes(bool coloured) {
  return Board([coloured](SceneObject& board, float reading) {
    DrawIslandRoute(board, reading, [coloured](Image& badge, int index) {
      using enum Island::Shape;
      using enum Island::Color;
      constexpr Island::Shape kShapes[] = {Square, Circle, Triangle};
      const Island::Color color = coloured ? (index == 1 ? Yellow : Blue) : Blue;
      Image& shape = PlaceShape(badge, "Shape", {}, {110, 110}, ShapeColor(color));
      shape.sprite = ShapeSprite(kShapes[index]);
    });
  });
}

Template Delivery() {
  return Board([](SceneObject& board, float reading) {
    using enum input::CollectableType;
    // The walkway out, and the way home.
    PlaceShape(board, "Walkway", {0, -40}, {900, 60}, Color::Hex(0x9BE7F0), 30);
    PlaceFlower(board, {reading * -380, 60}, Flower1);
    PlaceAstronaut(board, {reading * -540, -20}, 0.4f, {.leftArm = 150, .rightArm = 150});
    PlaceArrow(board, {reading * -60, 40}, reading);
    PlaceArrow(board, {reading * 90, 40}, reading);
    PlaceBed(board, {reading * 400, -40}, Flower1);
  });
}

Template Sorting() {
  return Board([](SceneObject& board, float reading) {
    using enum input::CollectableType;
    PlaceAstronaut(board, {reading * -480, -60}, 0.4f, {.leftArm = 150, .rightArm = 150});
    for (const auto [kind, height] : {std::pair{Flower1, 150.0f}, std::pair{Flower2, -150.0f}}) {
      PlaceFlower(board, {reading * -200, height}, kind);
      PlaceArrow(board, {reading * 40, height}, reading);
      PlaceBed(board, {reading * 300, height}, kind);
    }
    // Each bed takes only its own kind.
    PlaceIcon(board, "check-circle", {reading * 470, 150}, 90, Theme::kGood);
    PlaceIcon(board, "check-circle", {reading * 470, -150}, 90, Theme::kGood);
  });
}

}  // namespace orvessa::content::goal_pictures
