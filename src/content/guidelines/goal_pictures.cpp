/*
 * Draws goal pictures from shapes, icons and sprites on a board of fixed size that is scaled to
 * its parent. Each public function only returns a `Template`; the drawing happens when that
 * template runs, so whatever it needs is captured by value. `Board` makes the board, attaches the
 * scaling and calls the picture's own drawing code with the reading sign. The pictures multiply
 * horizontal positions by that sign, so a sequence is mirrored for right-to-left languages while
 * heights stay the same.
 */
#include "content/guidelines/goal_pictures.h"

#include <algorithm>
#include <functional>

#include "content/hud/art/game_sprites.h"
#include "content/kit/illustrations.h"
#include "content/kit/kit.h"
#include "games/drawing/line_rendering.h"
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
  // Checks on every late frame, so the picture follows a parent that changes size. A parent
  // without a size yet is skipped, which avoids scaling the board to zero. The smaller ratio wins:
  // in a parent of 600 by 400 the ratios are 0.5 and 0.625, so the board is scaled by 0.5 and
  // takes up 600 by 320.
  void OnLateFrame() override {
    const RectTransform* parent = RectOf(Object()).ParentRect();
    if (!parent || parent->Width() <= 0 || parent->Height() <= 0) return;
    const float scale = std::min(parent->Width() / size.x, parent->Height() / size.y);
    // The scale is uniform, so comparing x is enough, and nothing is written while the size stays
    // the same.
    if (Object().LocalScale().x != scale) Object().SetLocalScale(scale);
  }
};

/// 1 where reading goes right, -1 where it goes left.
float Reading() { return Ui::IsRightToLeft() ? -1.0f : 1.0f; }

// The returned closure owns `draw`, because it runs after this function has returned. `Reading()`
// is called inside it, so the language at the time of building decides the direction, not the one
// at the time the template was made.
Template Board(std::function<void(SceneObject& board, float reading)> draw) {
  return [draw = std::move(draw)](SceneObject& root) {
    SceneObject& board = AddUiChild(root, "Board");
    RectOf(board).SetSizeDelta(kBoard);
    board.Add<FitToParent>();
    draw(board, Reading());
  };
}

// The direction is shown by choosing another icon, so `centre` must already be mirrored by the
// caller.
void PlaceArrow(SceneObject& board, Vector2 centre, float reading) {
  PlaceIcon(board, reading > 0 ? "arrow-right-bold" : "arrow-left-bold", centre, 110, Theme::kStar);
}

/// A floating island of the gliding game, whose top lies at `top`.
void PlaceIsland(SceneObject& board, Vector2 top) {
  // A square turned by 45 degrees, so it stands on a corner. Half its diagonal is about 106, which
  // puts the upper corner roughly 10 above `top`, within the 22 that the grass covers.
  PlaceShape(board, "Rock", top + Vector2{0, -96}, {150, 150}, Color::Hex(0x6B4F8C), 24, 45);
  PlaceShape(board, "Grass", top, {250, 44}, Color::Hex(0x7BD75A), 22);
}

/// Islands rising along the reading direction, each with a badge that `drawBadge` fills, and the hero gliding in;
/// `lift` raises the whole route.
void DrawIslandRoute(SceneObject& board, float reading, const std::function<void(Image& badge, int index)>& drawBadge,
                     float lift = 0) {
  for (int index = 0; index < 3; ++index) {
    // Left to right, the tops lie at x -300, 30 and 360 and at y -150, -110 and -70. Right to
    // left, only the x values change sign.
    const Vector2 top{reading * (-300.0f + 330.0f * static_cast<float>(index)), -150.0f + 40.0f * index + lift};
    PlaceIsland(board, top);
    Image& badge = PlaceShape(board, "Badge", top + Vector2{0, 130}, {170, 170}, Theme::kSurface);
    badge.borderWidth = 10;
    badge.borderColor = Theme::kInk;
    drawBadge(badge, index);
    // Half of the 330 between islands, and the badge's height of 130 plus half of the 40 rise, put
    // the arrow midway between two badges. The last island has no successor and gets none.
    if (index < 2) PlaceArrow(board, top + Vector2{reading * 165, 150}, reading);
  }
  // The lean takes the reading sign too, so the hero tilts the same way relative to his flight in
  // both directions.
  PlaceAstronaut(board, {reading * -500, 40 + lift}, 0.42f, {.leftArm = 95, .rightArm = 95, .lean = reading * -8});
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
  // The sprite is the one `PlaceFlower` draws for this kind, here at 45 percent opacity, so a bed
  // shows which flower belongs in it before that flower has arrived.
  Image& sprout = PlaceShape(bed, "Sprout", {0, 10}, {110, 110}, Color::White());
  sprout.sprite = CollectableSprite(kind);
  sprout.color = Color::White().WithAlpha(0.45f);
}

/// A cliff with holds, and a crystal waiting on top.
void DrawWall(SceneObject& board) {
  PlaceShape(board, "Wall", {0, -50}, {520, 520}, Color::Hex(0xD9774A), 48);
  constexpr Color kHolds[] = {Color::Hex(0x8E5CF5), Color::Hex(0x3FB7F0), Color::Hex(0x6BD36B)};
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Odd rows are shifted by 60 against even ones: x is -190, -30 and 130 in row 0, and -130,
      // 30 and 190 in row 1. All of them stay within the wall, which reaches 260 to each side.
      const Vector2 at{-160.0f + 160.0f * column + (row % 2) * 60.0f - 30, -260.0f + 100.0f * row};
      // Adding the row moves the colours on by one each time, so holds next to each other in a
      // row, or in the same column of adjoining rows, differ in colour.
      PlaceShape(board, "Hold", at, {44, 30}, kHolds[(row + column) % 3], 14);
    }
  }
  // The wall's top edge is at -50 + 260 = 210 and the crystal's lower edge at 262 - 55 = 207, so
  // it rests on the wall. Moving or resizing the wall means moving this too.
  Image& crystal = PlaceShape(board, "Crystal", {0, 262}, {110, 110}, Color::White());
  crystal.sprite = CollectableSprite(input::CollectableType::Mineral1);
}

void PlaceBomb(SceneObject& board, Vector2 centre) {
  // The fuse and the flame are offset from `centre` alone and do not follow the reading direction,
  // so a bomb looks the same in every language.
  PlaceShape(board, "Bomb", centre, {110, 110}, Color::Hex(0x2A2D45));
  PlaceShape(board, "Fuse", centre + Vector2{30, 62}, {18, 40}, Color::Hex(0x8A6B4A), 8, -30);
  PlaceIcon(board, "fire", centre + Vector2{44, 92}, 56, Color::Hex(0xFF8A3D));
}

void PlaceStar(SceneObject& board, Vector2 centre, float size = 90) {
  Image& star = PlaceShape(board, "Star", centre, {size, size}, Color::White());
  star.sprite = CollectableSprite(input::CollectableType::SpaceGlow);
}

/// A ball of thorns.
void PlaceThorns(SceneObject& board, Vector2 centre) {
  // A square looks the same after a quarter turn, so turns of 0, 30 and 60 degrees give twelve
  // evenly spaced points.
  for (const float turn : {0.0f, 30.0f, 60.0f})
    PlaceShape(board, "Spikes", centre, {96, 96}, Color::Hex(0x7A2E5C), 6, turn);
  PlaceShape(board, "Core", centre, {70, 70}, Color::Hex(0xB0407E));
}

}  // namespace

Template Numbers() {
  return Board([](SceneObject& board, float reading) {
    // The index counts from 0, hence the 1 added for the label: the badges read 1, 2, 3 along the
    // route.
    DrawIslandRoute(board, reading, [](Image& badge, int index) {
      badge.color = kGold;
      Cover(AddLabel(badge, std::to_string(index + 1), Theme::kDisplay.Sized(110).Centered().Lines(1)));
    });
  });
}

Template Shapes(bool coloured) {
  return Board([coloured](SceneObject& board, float reading) {
    using enum Island::Shape;
    using enum Island::Color;
    constexpr Island::Shape kShapes[] = {Square, Circle, Triangle};
    // Used by both the route and the strip, so the two cannot disagree. With `coloured` the order
    // is blue, yellow, blue; without it all three are blue, and only the shape tells them apart.
    const auto colorOf = [coloured](int index) { return ShapeColor(coloured ? (index == 1 ? Yellow : Blue) : Blue); };
    // Makes room for the strip, whose upper edge is at -245 + 52 = -193. The lowest island's top
    // rises from -150 to -40.
    constexpr float kLift = 110;
    DrawIslandRoute(
        board, reading,
        [&](Image& badge, int index) {
          // The enclosing lambda may capture by reference, since `DrawIslandRoute` calls it before
          // returning. `coloured` itself is captured by value further out, where the closure
          // outlives the call.
          Image& shape = PlaceShape(badge, "Shape", {}, {110, 110}, colorOf(index));
          shape.sprite = ShapeSprite(kShapes[index]);
        },
        kLift);
    // The strip at the bottom of the screen, which sets the order: the route above follows it, whatever it shows.
    Image& strip = PlaceShape(board, "Strip", {0, -245}, {440, 104}, Theme::kSurface, 34);
    strip.borderWidth = 8;
    strip.borderColor = Theme::kInk;
    for (int index = 0; index < 3; ++index) {
      // Mirrored like the route above, so the first shape of the strip and the first island are on
      // the same side in both directions.
      Image& shape = PlaceShape(strip, "Shape", {reading * (-130.0f + 130.0f * index), 0}, {74, 74}, colorOf(index));
      shape.sprite = ShapeSprite(kShapes[index]);
    }
    PlaceIcon(board, "arrow-up-bold", {reading * 300, -245}, 90, Theme::kStar);
  });
}

Template Delivery() {
  return Board([](SceneObject& board, float reading) {
    using enum input::CollectableType;
    // The walkway out, and the way home.
    PlaceShape(board, "Walkway", {0, -40}, {900, 60}, Color::Hex(0x9BE7F0), 30);
    // The flower and the bed at the far end must be given the same kind, as the match between them
    // is the goal shown.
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
    // One row for each kind, 150 above and below the centre. The kind is shared by the flower and
    // the bed in a row, so a pair always matches.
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

Template Climbing(Climb kind) {
  return Board([kind](SceneObject& board, float reading) {
    // The wall is common to all climbs. Each case then places the hero itself, because his
    // position depends on what stands in his way.
    DrawWall(board);
    switch (kind) {
      case Climb::ToTheTop:
        PlaceAstronaut(board, {0, -150}, 0.42f, {.leftArm = 170, .rightArm = 150});
        PlaceIcon(board, "arrow-up-bold", {reading * 360, 0}, 130, Theme::kStar);
        break;
      case Climb::PastBombs:
        PlaceAstronaut(board, {0, -170}, 0.42f, {.leftArm = 170, .rightArm = 150});
        PlaceBomb(board, {0, 120});
        // A pause sign stands beside the wall where two of the other climbs have the upward arrow:
        // here the climber has to wait.
        PlaceIcon(board, "pause-circle", {reading * 380, -120}, 150, kMint);
        break;
      case Climb::AroundRocks:
        PlaceAstronaut(board, {reading * -140, -180}, 0.42f, {.leftArm = 170, .rightArm = 150});
        PlaceShape(board, "Rock", {reading * -120, 80}, {190, 150}, Color::Hex(0x8C4A32), 40);
        // The rock covers x from -215 to -25 before mirroring. The first arrow leads sideways out
        // from under it, and the next, centred at 150, leads up past its free side.
        PlaceIcon(board, reading > 0 ? "arrow-right-bold" : "arrow-left-bold", {reading * 40, -40}, 110, Theme::kStar);
        PlaceIcon(board, "arrow-up-bold", {reading * 150, 110}, 110, Theme::kStar);
        break;
      case Climb::AlongStars:
        PlaceAstronaut(board, {0, -180}, 0.42f, {.leftArm = 170, .rightArm = 150});
        // Stars of 80 at steps of 100 leave gaps of 20, straight above the hero.
        for (const float height : {-20.0f, 80.0f, 180.0f}) PlaceStar(board, {0, height}, 80);
        PlaceIcon(board, "arrow-up-bold", {reading * 360, 0}, 130, Theme::kStar);
        break;
    }
  });
}

Template LookAlikes() {
  return Board([](SceneObject& board, float reading) {
    using enum input::CollectableType;
    PlaceAstronaut(board, {reading * -470, -90}, 0.4f, {.leftArm = 60, .rightArm = 60});
    // The card with the colour to collect.
    Image& card = PlaceShape(board, "Card", {reading * -160, 150}, {190, 230}, Theme::kSurface, 28);
    card.borderWidth = 10;
    card.borderColor = Theme::kInk;
    // Placed on the card, so its position counts from the card's centre and needs no reading sign.
    // It has the same sprite as the gem that gets the check mark; the two other gems must have
    // different ones.
    PlaceShape(card, "Gem", {0, 0}, {140, 140}, Color::White()).sprite = CollectableSprite(Mineral1);
    PlaceArrow(board, {reading * 30, 150}, reading);
    PlaceShape(board, "Gem", {reading * 230, 150}, {170, 170}, Color::White()).sprite = CollectableSprite(Mineral1);
    PlaceIcon(board, "check-circle", {reading * 420, 150}, 110, Theme::kGood);
    // The gems of the other colours are passed by.
    PlaceShape(board, "Other gem", {reading * 140, -150}, {150, 150}, Color::White()).sprite =
        CollectableSprite(Mineral2);
    PlaceShape(board, "Other gem", {reading * 290, -150}, {150, 150}, Color::White()).sprite =
        CollectableSprite(Mineral3);
    PlaceIcon(board, "close-circle", {reading * 450, -150}, 110, Theme::kBad);
  });
}

Template OxygenTanks() {
  return Board([](SceneObject& board, float reading) {
    PlaceShape(board, "Water", {0, -150}, {1100, 90}, Color::Hex(0x2E8FB8), 45);
    PlaceAstronaut(board, {reading * -430, -40}, 0.4f, {.leftArm = 40, .rightArm = 40});
    // The tanks stand at x -140, 110 and 360 before mirroring. Only the first is bright, with mint
    // colour and a stronger beam, which marks it as the next one to take; the arrows sit at 125,
    // half the distance to the following tank.
    for (int index = 0; index < 3; ++index) {
      const Vector2 at{reading * (-140.0f + 250.0f * index), -60};
      // The beam of light that marks the next tank.
      Image& beam =
          PlaceShape(board, "Light", at + Vector2{0, 150}, {90, 260}, kMint.WithAlpha(index == 0 ? 0.5f : 0.15f), 40);
      // The lower end is fully transparent, so the beam fades out toward the tank.
      beam.bottomColor = kMint.WithAlpha(0);
      PlaceIcon(board, "gas-cylinder", at, 140, index == 0 ? kMint : Theme::kSurface);
      if (index < 2) PlaceArrow(board, at + Vector2{reading * 125, 0}, reading);
    }
  });
}

Template ThroughThorns() {
  return Board([](SceneObject& board, float reading) {
    PlaceShape(board, "Way", {0, -60}, {1000, 120}, Color::Hex(0x9BE7F0), 60);
    PlaceAstronaut(board, {reading * -440, 30}, 0.4f, {.leftArm = 40, .rightArm = 40});
    for (int index = 0; index < 4; ++index) {
      // Gems at x -230, -100, 30 and 160. The thorns below use -100 and 160, so one ball hangs
      // over the second gem and the other lies under the fourth, both outside the band of the way,
      // which runs from y -120 to 0.
      Image& gem = PlaceShape(board, "Gem", {reading * (-230.0f + 130.0f * index), -60}, {80, 80}, Color::White());
      gem.sprite = CollectableSprite(input::CollectableType::Mineral2);
    }
    PlaceThorns(board, {reading * -100, 110});
    PlaceThorns(board, {reading * 160, -220});
    PlaceIcon(board, "flag-checkered", {reading * 400, 20}, 170, Theme::kSurface);
  });
}

Template Rings() {
  return Board([](SceneObject& board, float reading) {
    PlaceAstronaut(board, {reading * -440, 80}, 0.42f, {.leftArm = 95, .rightArm = 95, .lean = reading * -8});
    for (int index = 0; index < 3; ++index) {
      // Each ring is 190 further on and 40 lower than the one before: (-220, 90), (-30, 50), (160,
      // 10). The row thus descends toward the island at 380.
      const Vector2 at{reading * (-220.0f + 190.0f * index), 90.0f - 40.0f * index};
      PlaceShape(board, "Ring", at, {130, 170}, kGold).ringWidth = 18;
    }
    PlaceIsland(board, {reading * 380, -130});
    PlaceIcon(board, "flag", {reading * 380, -40}, 120, Theme::kSurface);
  });
}

Template Floes() {
  return Board([](SceneObject& board, float reading) {
    // A path of floes over the water, seen from above, from the hero's to the flag's.
    PlaceShape(board, "Water", {0, 0}, {1100, 560}, Color::Hex(0x2F8FD8), 60);
    // Neighbours differ in one coordinate only, so each hop is straight. With floes of 190 by 150,
    // the steps of 250 across leave gaps of 60, and those of 230 and 170 upward leave 80 and 20.
    // The hero, the star and the flag use positions close to the first, fourth and last cells, so
    // they must move with them.
    constexpr Vector2 kPath[] = {{-380, -170}, {-130, -170}, {-130, 60}, {120, 60}, {370, 60}, {370, 230}};
    for (const Vector2 cell : kPath) {
      PlaceShape(board, "Floe", {reading * cell.x, cell.y}, {190, 150}, Color::Hex(0xF2FBFF), 50);
    }
    PlaceAstronaut(board, {reading * -380, -150}, 0.32f, {.leftArm = 40, .rightArm = 40});
    PlaceStar(board, {reading * 120, 70}, 80);
    PlaceIcon(board, "flag", {reading * 370, 250}, 110, Theme::kStar);
    PlaceArrow(board, {reading * -255, -40}, reading);
  });
}

Template RaceToTheFlag() {
  return Board([](SceneObject& board, float reading) {
    PlaceShape(board, "Road", {0, -60}, {1100, 120}, Color::Hex(0x5A6385), 40);
    for (int index = 0; index < 5; ++index) {
      // The dashes lie symmetrically about the centre, from -400 to 400, so mirroring gives the
      // same road. Their y is that of the road.
      PlaceShape(board, "Dash", {reading * (-400.0f + 200.0f * index), -60}, {90, 16}, Color::White(), 8);
    }
    PlaceAstronaut(board, {reading * -420, 40}, 0.42f, {.leftArm = 80, .rightArm = 80, .lean = reading * -6});
    PlaceArrow(board, {reading * -60, 60}, reading);
    PlaceIcon(board, "flag-checkered", {reading * 300, 70}, 170, Theme::kSurface);
    PlaceIcon(board, "trophy", {reading * 470, 90}, 130, Theme::kStar);
  });
}

// The closure holds both textures by shared pointer, which keeps them alive for as long as the
// template exists. The card changes sides with the reading direction, but `brushX` does not take
// the sign, because the traced figure itself is not mirrored.
Template Tracing(std::shared_ptr<Texture> track, std::shared_ptr<Texture> ink, float brushX) {
  return Board([track, ink, brushX](SceneObject& board, float reading) {
    Image& card = PlaceShape(board, "Card", {reading * 120, 0}, {600, 600}, Theme::kSurface, 32);
    card.shadow = {.color = Color{0, 0, 0, 0.18f}, .offset = {0, -8}, .blur = 24};
    PlaceShape(card.Object(), "Track", {}, {560, 560}, Color::White(), 0).sprite = Sprite::FromTexture(track);
    // The same size and place as the track, so that the ink covers exactly the part of the figure
    // that has been traced.
    Image& traced = PlaceShape(card.Object(), "Ink", {}, {560, 560}, Color::White(), 0);
    traced.sprite = Sprite::FromTexture(ink);
    traced.fillDirection = FillDirection::Down;
    // The fill runs down from the top edge at 280: 280 - 0.55 * 560 = -28, which is the height at
    // which the brush is placed. Change one and the other has to follow.
    traced.SetFillAmount(0.55f);
    // Where the ink ends.
    PlaceShape(card.Object(), "Brush", {brushX * 560, -28}, {96, 96}, Color::Hex(0xFFB020), Image::kRound).borderWidth =
        9;
    PlaceAstronaut(board, {reading * -430, -40}, 0.4f, {.rightArm = 150});
    PlaceIcon(board, "cursor-pointer", {reading * -300, 220}, 150, Theme::kPrimary);
  });
}

Template Drawing() {
  return Board([](SceneObject& board, float reading) {
    // A square drawn from its top corner in the reading direction, three sides done and the pointer on the fourth.
    const std::vector<Vector2> corners = {
        {reading * -220, 200}, {reading * 220, 200}, {reading * 220, -220}, {reading * -220, -220}};
    SceneObject& lineObject = AddUiChild(board, "Line");
    RectOf(lineObject).SetSizeDelta({});
    auto& line = lineObject.Add<games::UILineRenderer>();
    line.lineThickness = 34;
    line.color = kMint;
    // Four points give three finished sides. The fifth lies 45 percent of the way up the fourth
    // side, at y -220 + 0.45 * 420 = -31.
    line.points = {corners[0], corners[1], corners[2], corners[3], Lerp(corners[3], corners[0], 0.45f)};
    line.raycastTarget = false;
    for (size_t i = 0; i < corners.size(); ++i) {
      // The dots reuse the line's corners, so they sit on its bends. Corner 0 is gold because the
      // drawing starts there.
      Image& dot = PlaceShape(board, "Dot", corners[i], {96, 96}, i == 0 ? kGold : Theme::kSurface);
      dot.borderWidth = 10;
      dot.borderColor = Theme::kPrimary;
    }
    // The same fraction as the line's last point, so the pointer stays at the open end. Its offset
    // is not mirrored, since the icon looks the same in both directions.
    PlaceIcon(board, "cursor-pointer", Lerp(corners[3], corners[0], 0.45f) + Vector2{20, -50}, 150, Color::White());
    PlaceIcon(board, "meteor", {reading * 450, 210}, 190, Color::Hex(0xFF8A3D));
  });
}

}  // namespace orvessa::content::goal_pictures
