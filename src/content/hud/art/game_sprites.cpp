/*
 * Draws the pictures of collectables, shapes, stars and race signs in code, by stacking outlines
 * on a Sticker and turning that into a Sprite. CollectableSticker picks the form of a kind and
 * CollectableColor its colour, both by where the kind stands in a run of enum values, so the order
 * of those enums matters throughout. The star and race sprites are held through ProcessState,
 * whereas collectable and shape sprites are put together at each call.
 */
#include "content/hud/art/game_sprites.h"

#include <cmath>

#include "content/hud/art/sticker.h"
#include "content/kit/theme.h"
#include "platform/core/process_state.h"

namespace orvessa::content {
namespace {

using namespace outlines;
using Kind = input::CollectableType;
using Shape = level::ShapeSequenceImage::Shape;

constexpr Color kRuby = Color::Hex(0xFF4D5E), kSapphire = Color::Hex(0x3D9BFF), kEmerald = Color::Hex(0x35D07F);
constexpr Color kAmethyst = Color::Hex(0xB36BFF), kAqua = Color::Hex(0x3FE0F0), kAmber = Color::Hex(0xFF8F33);
constexpr Color kRose = Color::Hex(0xFF7AC8), kPearl = Color::Hex(0xF2F4FF);
// Indexed by the place within a counted run, so a change of order here recolours the kinds of all
// those runs.
constexpr std::array kVariantColors{kSapphire, kRuby, kEmerald, kGold, kAmethyst, kAqua, kAmber, kRose, kPearl};
constexpr Color kShine = Color::White().WithAlpha(0.5f);

/// Its place from 0 in the run of kinds `first`..`last`, or -1.
int PlaceIn(Kind kind, Kind first, Kind last) {
  // Flower3 in the run Flower1 to Flower4 gives 2. This holds only while the enum declares the
  // kinds of a run one after another, without gaps or strangers between them.
  return kind >= first && kind <= last ? static_cast<int>(kind) - static_cast<int>(first) : -1;
}

Outline FivePointed() {
  // Sampling the star 0.07 higher than the asked point moves the whole shape down by that much.
  return [star = Star(5, 0.84f, 0.41f, 0.09f)](Vector2 point) { return star(point + Vector2{0, 0.07f}); };
}

// The middle disc reaches as far as the petals' centres, so no gap is left between them. The whole
// extends to `reach` plus `radius`, 0.88 for the flower as well as for Plahpon.
Outline Petals(int count, float reach, float radius) {
  std::vector<Outline> parts{Disc({}, reach)};
  for (int i = 0; i < count; ++i) {
    // Sine goes to x and cosine to y, so the first petal points straight up and the rest follow
    // clockwise.
    const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
    parts.push_back(Disc(Vector2{std::sin(angle), std::cos(angle)} * reach, radius));
  }
  return Union(std::move(parts));
}

// The facets share their corners with the body: a bright one at the top, a faint one on the left
// and a dark one on the right, as if lit from the left. Moving a corner of the body means moving
// it in the facets too.
Sticker Gem(Color color) {
  return Sticker()
      .Body(Polygon({{-0.45f, 0.66f}, {0.45f, 0.66f}, {0.85f, 0.2f}, {0, -0.82f}, {-0.85f, 0.2f}}, 0.04f), color)
      .Flat(Polygon({{0, 0.66f}, {0.36f, 0.2f}, {-0.36f, 0.2f}}), kShine)
      .Flat(Polygon({{-0.85f, 0.2f}, {-0.36f, 0.2f}, {0, -0.82f}}), kShine.WithAlpha(0.3f))
      .Flat(Polygon({{0.85f, 0.2f}, {0.36f, 0.2f}, {0, -0.82f}}), Theme::kInk.WithAlpha(0.2f));
}

Sticker Crystal(Color color) {
  return Sticker()
      .Body(
          Polygon({{0, 0.87f}, {0.52f, 0.36f}, {0.52f, -0.36f}, {0, -0.87f}, {-0.52f, -0.36f}, {-0.52f, 0.36f}}, 0.04f),
          color)
      .Flat(Polygon({{0, 0.87f}, {-0.14f, 0.3f}, {-0.14f, -0.3f}, {0, -0.87f}, {-0.52f, -0.36f}, {-0.52f, 0.36f}}),
            kShine);
}

Sticker Cluster(Color color) {
  Sticker cluster;
  // The side shards go on first and darker, so that the middle one added below stands in front of
  // them.
  for (const float side : {-1.0f, 1.0f}) {
    cluster.Body(
        Polygon({{side * 0.85f, 0.35f}, {side * 0.8f, -0.2f}, {side * 0.3f, -0.8f}, {0, -0.5f}, {side * 0.35f, 0.15f}},
                0.03f),
        color * 0.85f);
  }
  return cluster
      .Body(Polygon({{0, 0.87f}, {0.34f, 0.4f}, {0.24f, -0.82f}, {-0.24f, -0.82f}, {-0.34f, 0.4f}}, 0.03f), color)
      .Flat(Polygon({{0, 0.87f}, {0, -0.82f}, {-0.24f, -0.82f}, {-0.34f, 0.4f}}), kShine);
}

Sticker Medal(Color color, Outline mark) {
  return Sticker()
      .Body(Disc({}, 0.9f), color)
      .Flat(Disc({}, 0.74f), kShine.WithAlpha(0.22f))
      .Body(std::move(mark), Color::White());
}

Sticker StarSticker() {
  return Sticker()
      .Body(FivePointed(), kGold)
      .Flat(Stroke({{-0.05f, 0.55f}, {-0.2f, 0.2f}, {-0.55f, 0.15f}}, 0.1f), kShine);
}

Sticker CollectableSticker(Kind kind) {
  const Color color = CollectableColor(kind);
  // Mineral2 has no branch of its own and falls through to the last line.
  if (kind == Kind::Mineral1) return Crystal(color);
  if (kind == Kind::Mineral3) return Cluster(color);
  if (kind == Kind::SpaceGlow || PlaceIn(kind, Kind::GoldStar1, Kind::GoldStar3) >= 0) return StarSticker();
  if (PlaceIn(kind, Kind::Flower1, Kind::Flower4) >= 0) {
    return Sticker().Body(Petals(5, 0.52f, 0.36f), color).Body(Disc({}, 0.22f), kGold);
  }
  if (PlaceIn(kind, Kind::ActivationSwitchItem1, Kind::ActivationSwitchItem4) >= 0)
    return Medal(color, Icon("flash", 1.4f));
  if (const int number = PlaceIn(kind, Kind::SpaceMineralVariantNumber0, Kind::SpaceMineralVariantNumber10);
      number >= 0) {
    // The place in this run is the number itself, as the run starts at 0. Ten has two digits and
    // is drawn smaller to fit the medal.
    return Medal(color, Number(number, number < 10 ? 1.4f : 1.1f));
  }
  if (kind == Kind::FinishLine) return Medal(color, Icon("flag-checkered", 1.5f));
  if (kind == Kind::Shape) return Sticker().Body(Star(5, 0.78f, 0, 0.12f), color);
  // Whatever no branch above has taken is split by enum order: SpaceMineralVariant10 and all later
  // values become crystals, earlier ones gems. A kind added to the enum lands on one side by its
  // position alone.
  return kind >= Kind::SpaceMineralVariant10 ? Crystal(color) : Gem(color);
}

Outline ShapeOutline(Shape shape) {
  switch (shape) {
    case Shape::Square:
      return Polygon({{-0.62f, -0.62f}, {0.62f, -0.62f}, {0.62f, 0.62f}, {-0.62f, 0.62f}}, 0.14f);
    case Shape::Circle:
      return Disc({}, 0.84f);
    case Shape::Triangle:
      return Polygon({{0, 0.68f}, {0.76f, -0.62f}, {-0.76f, -0.62f}}, 0.13f);
    case Shape::Cross:
      return Union({Stroke({{-0.62f, 0}, {0.62f, 0}}, 0.52f), Stroke({{0, -0.62f}, {0, 0.62f}}, 0.52f)});
    case Shape::Pentagon:
      return Star(5, 0.78f, 0, 0.1f);
    case Shape::Plahpon:
      return Petals(4, 0.46f, 0.42f);
    default:
      // The digits must follow Shape::Zero in order, since the difference is the number drawn. Any
      // other value without a case ends up here as well.
      return Number(static_cast<int>(shape) - static_cast<int>(Shape::Zero), shape == Shape::Ten ? 1.7f : 2.2f);
  }
}

level::RaceAssetMap MakeRaceSprites() {
  using Type = level::RaceAssetMap::AssetType;
  constexpr int kLarge = 384;
  level::RaceAssetMap map{{{Type::Countdown3, Medal(kRuby, Number(3, 1.5f)).ToSprite(kLarge)},
                           {Type::Countdown2, Medal(kAmber, Number(2, 1.5f)).ToSprite(kLarge)},
                           {Type::Countdown1, Medal(kGold, Number(1, 1.5f)).ToSprite(kLarge)},
                           {Type::Go, Sticker().Body(Star(14, 0.86f, 0.74f, 0.05f), kEmerald).ToSprite(kLarge)}}};
  constexpr std::array kPodium{kGold, Color::Hex(0xB9C3DC), Color::Hex(0xE08A4B)};
  // Places 1 to 3 take the podium colours, 4 to 8 the primary one. The asset type is counted up
  // from FirstPlace, so the eight place types have to be consecutive.
  for (int place = 1; place <= 8; ++place) {
    const Color color = place <= std::ssize(kPodium) ? kPodium[place - 1] : Theme::kPrimary;
    map.items.push_back({static_cast<Type>(static_cast<int>(Type::FirstPlace) + place - 1),
                         Medal(color, Number(place, 1.5f)).ToSprite(256)});
  }
  return map;
}

// Both are drawn when the struct is constructed; the getters below only hand out what it holds.
struct StarSprites {
  Sprite gold = StarSticker().ToSprite(256);
  Sprite blank = Sticker().Flat(FivePointed(), Color::White()).ToSprite(256);
};

// Callers get a pointer to the same map, const so that none of them can change it for the others.
struct SharedRaceSprites {
  std::shared_ptr<const level::RaceAssetMap> map = std::make_shared<level::RaceAssetMap>(MakeRaceSprites());
};

}  // namespace

Sprite GoldStarSprite() { return ProcessState<StarSprites>().gold; }
Sprite BlankStarSprite() { return ProcessState<StarSprites>().blank; }

Color CollectableColor(Kind kind) {
  const std::pair<Kind, Kind> kCountedRuns[] = {{Kind::SpaceMineralVariant1, Kind::SpaceMineralVariant9},
                                                {Kind::SpaceMineralVariant10, Kind::SpaceMineralVariant19},
                                                {Kind::SpaceMineralVariantNumber0, Kind::SpaceMineralVariantNumber10},
                                                {Kind::ActivationSwitchItem1, Kind::ActivationSwitchItem4}};
  for (const auto& [first, last] : kCountedRuns) {
    // Each run starts again at sapphire and wraps after nine colours: SpaceMineralVariant19, at
    // place 9, gets the sapphire of SpaceMineralVariant10, and number 10 gets ruby.
    if (const int place = PlaceIn(kind, first, last); place >= 0) return kVariantColors[place % kVariantColors.size()];
  }
  // This list and the one for flowers are indexed without wrapping, so they need a colour for
  // every kind in their run.
  if (const int place = PlaceIn(kind, Kind::Mineral1, Kind::Mineral3); place >= 0)
    return std::array{kSapphire, kRose, kEmerald}[place];
  if (const int place = PlaceIn(kind, Kind::Flower1, Kind::Flower4); place >= 0)
    return std::array{kRuby, kGold, kSapphire, kAmethyst}[place];
  return kind == Kind::FinishLine ? kEmerald : kGold;
}

Sprite CollectableSprite(Kind kind) { return CollectableSticker(kind).ToSprite(); }

Color ShapeColor(level::ShapeSequenceImage::ColorType color) {
  // The colours stand in the order of ColorType's values.
  return At(std::array{kRuby, kSapphire, kEmerald, Color::Hex(0xFFDC3A), kPearl, kAmethyst}, static_cast<int>(color));
}

// Drawn in white, because the colour is given separately by ShapeColor.
Sprite ShapeSprite(Shape shape) { return Sticker().Flat(ShapeOutline(shape), Color::White()).ToSprite(); }

std::shared_ptr<const level::RaceAssetMap> RaceSprites() { return ProcessState<SharedRaceSprites>().map; }

}  // namespace orvessa::content
