#pragma once

#include <memory>

#include "input/character/collectable_type.h"
#include "level/ui/race/race_labels.h"
#include "level/ui/shapes/shape_sequence_image.h"

/// The pictures of the things in the games. Whatever shows the same thing in the world takes its colour from here.
namespace orvessa::content {

inline constexpr Color kGold = Color::Hex(0xFFC22E);

Sprite GoldStarSprite();
/// White, to be tinted: the place of a star that was not earned.
Sprite BlankStarSprite();

Color CollectableColor(input::CollectableType type);
Sprite CollectableSprite(input::CollectableType type);

Color ShapeColor(level::ShapeSequenceImage::ColorType color);
/// White, to be tinted.
Sprite ShapeSprite(level::ShapeSequenceImage::Shape shape);

/// Countdown steps and places. "Go" is a blank disc, for the word to be written on.
std::shared_ptr<const level::RaceAssetMap> RaceSprites();

}  // namespace orvessa::content
