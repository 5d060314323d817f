#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/scene/component.h"

namespace orvessa::missions {

/// The headings under which requirement and modifier classes are listed.
enum class RequirementCategoryNames {
  None,
  Animation,
  Camera,
  LevelFlow,
  LevelDesign,
  Player,
  Collectables,
  Transform,
  GameObject,
  Gliding,
  Climbing,
  GraphMotor,
  Time,
  Audio,
  Mission,
  Metrics,
  Deprecated,
  Failures,
  SpaceFlight,
  Interaction,
  Hoverbike,
  Feedback,
  Timeline,
  MaxScore,
  GridPuzzle,
  SideJump,
  Focus,
  TavrinAI
};

/// How a requirement or modifier class appears in a menu. A class states its heading as `kCategory`.
struct RequirementTypeInfo {
  const std::type_info* type;
  std::string title, category;
  std::string path;  ///< "Category/Title", or the title alone.

  RequirementTypeInfo(const std::type_info& type, RequirementCategoryNames category);
  template <class T>
  static RequirementTypeInfo Of() {
    return {typeid(T), T::kCategory};
  }
};

}  // namespace orvessa::missions
