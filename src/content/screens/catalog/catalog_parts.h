#pragma once

#include "content/kit/kit.h"

namespace orvessa::content {

/// A place for a game's picture, which shows a pale ground until it gets one. A width of 0 is left to the layout.
Image& AddGamePicture(Element parent, Vector2 size);
/// A round mark that promises play. It lets touches through.
Image& AddPlayMark(Element parent, float size);

}  // namespace orvessa::content
