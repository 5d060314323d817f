#pragma once

namespace orvessa::content {

/// The scene "PropGallery", in which the hero can try every shared prop. The digit keys choose a yard, the keys of the
/// ground behaviour move the hero, and Enter sets off the effects.
void RegisterPropGallery();

}  // namespace orvessa::content
