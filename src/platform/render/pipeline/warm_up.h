#pragma once

#include <optional>
#include <vector>

#include "platform/render/quality.h"

#include "platform/scene/scene_object.h"

namespace orvessa {

/// Asks the next drawn frame to ready, before anything else, all that drawing this tree will take: its cameras,
/// active or not, with the sky, shadows, outlines and post-processing, and the materials of all its renderers. A
/// software GL makes its programs at their first draw in each state, which would otherwise stall the first frames in
/// which the tree shows. Call it while something else covers the screen, such as a loading screen.
///
/// The tree's own environment, sun and post-processing volume stand in for the current ones, so that the tree may
/// still be inactive; a tree without them is drawn in the current ones. Several calls before a frame join up, each tree
/// once. `quality` is the drawing budget that the tree will be drawn with, when that is not yet the current one.
void WarmUpDrawing(const SceneObject& root, const std::optional<QualitySettings>& quality = std::nullopt);

struct WarmUpRequests {
  std::vector<Ref<const SceneObject>> roots;
  std::optional<QualitySettings> quality;  ///< The last one asked for.
};
/// The trees asked for since the last call, minus those destroyed since. For the frame painter.
WarmUpRequests TakeWarmUpRequests();

}  // namespace orvessa
