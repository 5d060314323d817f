#pragma once

#include <string>
#include <string_view>

#include "content/kit/labels.h"

/// Pictures made of shapes and icons. Unlike the rest of the kit they are placed by coordinates, from their parent's
/// centre, and keep their sides in Hebrew and Arabic.
namespace orvessa::content {

inline constexpr Color kNight = Color::Hex(0x14164A);
inline constexpr Color kMist = Color::Hex(0xD9DCFF);  ///< Secondary text on the night sky.
inline constexpr Color kMint = Color::Hex(0x7DF0DC);
inline constexpr Color kCoral = Color::Hex(0xFF8A70);

/// A shape, round unless a radius is given, turned anticlockwise by `degrees`.
Image& PlaceShape(Element parent, std::string name, Vector2 centre, Vector2 size, Color color,
                  float radius = Image::kRound, float degrees = 0);
Image& PlaceIcon(Element parent, std::string_view icon, Vector2 centre, float size, Color color);

/// Covers the parent and stops touches. Its stars lie above `lowestStar`, a share of its height.
SceneObject& AddNightSky(Element parent, float lowestStar = 0.56f);

/// Room in a layout for a picture. Gives the object to draw on, which is scaled by `scale`.
SceneObject& AddArtboard(Element parent, Vector2 size, float scale = 1);

/// A glowing ball with an icon, when one is named.
Image& PlacePlanet(Element parent, Vector2 centre, float diameter, Color color, std::string_view icon = "");

/// How far each arm is lifted from hanging down, in degrees; left and right as seen.
struct AstronautPose {
  float leftArm = 30, rightArm = 135;
  float lean = 0;
};
/// The app's hero, about 560 units tall at scale 1.
SceneObject& PlaceAstronaut(Element parent, Vector2 centre, float scale = 1, const AstronautPose& pose = {});

/// The astronaut beside a planet that carries the icon, on an artboard of 840 x 660 before scaling.
SceneObject& AddAstronautScene(Element parent, std::string_view icon, Color planet, float scale = 1,
                               const AstronautPose& pose = {});

}  // namespace orvessa::content
