#pragma once

namespace orvessa::content {

/// Registers the developers' scenes for the shared widgets. "Scenes/WidgetGallery" lays a page of them over the app's
/// own screens; "Scenes/SkyGallery" has those that need a 3D picture; "Scenes/ControlSheet" has the kit's controls.
void RegisterWidgetGallery();

}  // namespace orvessa::content
