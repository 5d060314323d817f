#pragma once

namespace orvessa::content {

/// The developers' scene "LayoutLab": a frozen lake's grid and a crystal ridge's course as their layouts show them,
/// each cell's platform as a box and its decorations as spheres (green to collect, red to avoid, grey for props),
/// beside what the same layout generates.
void RegisterLayoutLab();

}  // namespace orvessa::content
