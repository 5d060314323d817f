#pragma once

#include <optional>

#include "platform/render/quality.h"
#include "platform/scene/templates.h"

namespace orvessa::util {

/// What it takes to run one level outside the catalog.
struct LevelDefinition {
  std::string LevelName;
  Template ComponentController;                  ///< The pose engine's components.
  Template LevelController;                      ///< The level itself.
  std::optional<QualitySettings> pipelineAsset;  ///< When set, replaces the drawing settings.
  bool ClearLevelOnFinish = true;
  float CountdownTime = 3;  ///< Seconds before the start.
};

using LevelDefinitionPtr = std::shared_ptr<const LevelDefinition>;

}  // namespace orvessa::util
