#pragma once

namespace orvessa::content {

/// The developers' scenes, which show components at work outside a level. No screen leads to them: a script opens one
/// with `scene NAME`.
void RegisterLabs();

}  // namespace orvessa::content
