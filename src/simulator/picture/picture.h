#pragma once

#include "platform/render/bitmap.h"
#include "simulator/capture.h"

namespace orvessa::simulator {

/// The empty room, as that lens sees it.
Bitmap DrawRoom(const Lens& lens);

/// Draws the people, farthest first, into a picture of the room. Parts whose joints are absent are left out.
void DrawPeople(Bitmap& picture, const Lens& lens, const std::vector<Skeleton>& people);

}  // namespace orvessa::simulator
