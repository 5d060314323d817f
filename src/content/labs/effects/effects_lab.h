#pragma once

namespace orvessa::content {

/// The developers' scene "EffectsLab": the small placement, effect, sound and UI components that levels are dressed
/// with, each at work. It needs the app's managers.
void RegisterEffectsLab();

}  // namespace orvessa::content
