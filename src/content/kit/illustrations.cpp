/*
 * Draws the night sky, planets and the astronaut from plain shapes and icons placed around their
 * parent's centre. PlaceShape adds a shape, moves it and turns it, and nearly every other picture
 * goes through it. Parts drawn later cover earlier ones, so the order of calls decides what is in
 * front. AddArtboard ties such a picture to a layout by reserving its scaled size.
 */
#include "content/kit/illustrations.h"

#include "platform/core/random.h"

namespace orvessa::content {
namespace {

constexpr Color kSuitShade = Color::Hex(0xC9CFF2);

Image& PlaceSuitPart(Element parent, std::string name, Vector2 centre, Vector2 size, float radius = Image::kRound) {
  Image& part = PlaceShape(parent, std::move(name), centre, size, Theme::kSurface, radius);
  part.bottomColor = kSuitShade;
  return part;
}

/// Hangs from a joint, turned about it, and ends in a glove or a boot.
void PlaceLimb(SceneObject& figure, Vector2 joint, float degrees, Vector2 size, Vector2 end) {
  // The limb's origin is the joint, so turning it swings the sleeve, the end and the cuff
  // together.
  SceneObject& limb = AddUiChild(figure, "Limb");
  RectOf(limb).SetAnchoredPosition(joint);
  limb.SetLocalEulerAngles({0, 0, degrees});
  // Size is width by length. For a leg of 76 x 166 the centre is at (76 - 166) / 2 = -45, so the
  // sleeve runs from 38 down to -128 and its round upper end is centred on the joint. It therefore
  // turns in place at any angle.
  PlaceSuitPart(limb, "Sleeve", {0, (size.x - size.y) / 2}, size);
  // The sleeve's lower end, -128 for that leg. The boot, 66 high, is centred 14 above it at -114,
  // and the cuff at -87 covers the boot's upper edge at -81.
  const float tip = size.x / 2 - size.y;
  PlaceShape(limb, "End", {0, tip + 14}, end, kCoral);
  PlaceShape(limb, "Cuff", {0, tip + end.y / 2 + 8}, {size.x + 8, 20}, kMint);
}

void PlaceHelmet(SceneObject& figure) {
  PlaceShape(figure, "Aerial", {74, 262}, {9, 60}, kSuitShade, Image::kRound, -22);
  PlaceShape(figure, "Lamp", {87, 294}, {28, 28}, Theme::kStar).shadow = {Theme::kStar.WithAlpha(0.7f), {}, 18};
  // Drawn before the helmet, which hides the middle: 300 against 268 leaves 16 showing on each
  // side.
  PlaceShape(figure, "Ears", {0, 136}, {300, 84}, kCoral, 30);
  Image& helmet = PlaceSuitPart(figure, "Helmet", {0, 140}, {268, 244}, 118);
  Image& visor = PlaceShape(helmet, "Visor", {0, -4}, {208, 158}, kNight, 76);
  visor.bottomColor = Theme::kPrimaryDeep;
  for (float side : {-1.0f, 1.0f}) {
    PlaceShape(visor, "Eye", {side * 40, 12}, {24, 38}, kMint);
    PlaceShape(visor, "Cheek", {side * 68, -22}, {28, 16}, kCoral.WithAlpha(0.7f));
  }
  // A smile cut from a ring: 0.345 of the circle is about 124 degrees. Counted clockwise from the
  // top, a turn of 118 makes the arc run from 118 to 242, centred on 180, the lowest point. Change
  // the angle and the amount together, or the smile tilts.
  Image& smile = PlaceShape(visor, "Smile", {0, -16}, {60, 60}, kMint, Image::kRound, -118);
  smile.ringWidth = 9;
  smile.fillDirection = FillDirection::Clockwise;
  smile.SetFillAmount(0.345f);
  PlaceShape(visor, "Gleam", {-62, 50}, {44, 13}, Theme::kSurface.WithAlpha(0.45f), Image::kRound, 32);
}

}  // namespace

Image& PlaceShape(Element parent, std::string name, Vector2 centre, Vector2 size, Color color, float radius,
                  float degrees) {
  Image& shape = AddShape(parent, std::move(name), color, size, radius);
  RectOf(shape).SetAnchoredPosition(centre);
  shape.Object().SetLocalEulerAngles({0, 0, degrees});
  return shape;
}

Image& PlaceIcon(Element parent, std::string_view icon, Vector2 centre, float size, Color color) {
  Image& image = AddIcon(parent, icon, color, size);
  RectOf(image).SetAnchoredPosition(centre);
  return image;
}

SceneObject& AddNightSky(Element parent, float lowestStar) {
  SceneObject& sky = AddUiChild(parent.object, "Sky");
  Cover(sky);
  Image& gradient = sky.Add<Image>();
  gradient.color = kNight;
  gradient.bottomColor = Theme::kPrimary;

  // The fixed seed gives the same sky each time. Drawing the numbers in another order, or drawing
  // more of them, moves the stars.
  RandomSource chance(7);
  // The count shrinks with the band, so the density stays even: a lowestStar of 0.5 gives 75
  // stars. From 1 upwards there are none.
  const int stars = static_cast<int>(150 * (1 - lowestStar));
  for (int i = 0; i < stars; ++i) {
    const Vector2 place{chance.Range(0.02f, 0.98f), chance.Range(lowestStar, 0.99f)};
    const float size = chance.Range(3.0f, 8.0f);
    // Both anchors are the same share of the sky, so a star keeps its relative place at any size.
    // Opacity follows size, from 0.21 at 3 units to 0.56 at 8.
    RectOf(PlaceShape(sky, "Star", {}, {size, size}, Color::Hex(0xFFFFFF, 0.07f * size))).SetAnchors(place, place);
  }
  return sky;
}

SceneObject& AddArtboard(Element parent, Vector2 size, float scale) {
  SceneObject& room = AddUiChild(parent.object, "Illustration");
  // The layout reserves the scaled size while the child is drawn on in unscaled units: 840 x 660
  // at scale 0.5 takes up 420 x 330, yet its coordinates stay the same.
  room.Add<LayoutElement>({.minWidth = size.x * scale, .minHeight = size.y * scale});
  return AddUiChild(room, "Artboard").SetLocalScale(scale);
}

Image& PlacePlanet(Element parent, Vector2 centre, float diameter, Color color, std::string_view icon) {
  Image& planet = PlaceShape(parent, "Planet", centre, {diameter, diameter}, color);
  // WithAlpha(1) comes last, so the lower edge is opaque whatever the darkening and the blend do
  // to alpha.
  planet.bottomColor = Lerp(color * 0.8f, Theme::kPrimaryDeep, 0.2f).WithAlpha(1);
  planet.shadow = {color.WithAlpha(0.4f), {}, diameter * 0.2f};
  if (!icon.empty()) AddIcon(planet, icon, kNight, diameter * 0.54f);
  return planet;
}

SceneObject& PlaceAstronaut(Element parent, Vector2 centre, float scale, const AstronautPose& pose) {
  SceneObject& figure = AddUiChild(parent.object, "Astronaut");
  RectOf(figure).SetAnchoredPosition(centre);
  figure.SetLocalScale(scale).SetLocalEulerAngles({0, 0, pose.lean});
  // Drawn from back to front: the pack, the limbs, then the body, which covers the inner ends of
  // the limbs, and the helmet last.
  PlaceShape(figure, "Pack", {0, -44}, {236, 160}, Theme::kOutline, 44);
  PlaceLimb(figure, {-44, -128}, -14, {76, 166}, {92, 66});
  PlaceLimb(figure, {44, -128}, 20, {76, 166}, {92, 66});
  // A limb hangs straight down at 0, and positive degrees turn it anticlockwise, which swings its
  // end to the right. The left arm is therefore negated, so that a larger value lifts either arm
  // outwards.
  PlaceLimb(figure, {-84, -18}, -pose.leftArm, {62, 172}, {68, 68});
  PlaceLimb(figure, {84, -18}, pose.rightArm, {62, 172}, {68, 68});
  Image& body = PlaceSuitPart(figure, "Body", {0, -62}, {188, 204}, 70);
  AddIcon(PlaceShape(body, "Panel", {0, -2}, {96, 72}, Theme::kPrimary, 22), "heart", Theme::kSurface, 50);
  PlaceHelmet(figure);
  return figure;
}

SceneObject& AddAstronautScene(Element parent, std::string_view icon, Color planet, float scale,
                               const AstronautPose& pose) {
  SceneObject& art = AddArtboard(parent, {840, 660}, scale);
  // Shares its centre with the large planet: a radius of 185 against 130 leaves 55 between them.
  PlaceShape(art, "Orbit", {225, 130}, {370, 370}, Theme::kSurface.WithAlpha(0.25f)).ringWidth = 5;
  PlacePlanet(art, {225, 130}, 260, planet, icon);
  PlacePlanet(art, {356, 0}, 52, kMist);
  PlaceIcon(art, "star", {-370, 220}, 64, Theme::kStar);
  PlaceIcon(art, "star", {170, -190}, 48, Theme::kStar);
  PlaceIcon(art, "star", {310, -260}, 32, kMint);
  // Scale 1, because the artboard already applies `scale`; passing it here would apply it twice.
  PlaceAstronaut(art, {-160, -10}, 1, pose);
  return art;
}

}  // namespace orvessa::content
