#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"

namespace orvessa::world {

/// The templates from which lanes of asteroids and minerals are built.
class LaneBaseConfiguration {
 public:
  enum class ElementType {
    None,
    StartObject,
    EndObject,
    BlockerSmall,
    BlockerMedium,
    BlockerLarge,
    CollectableSmall,
    CollectableMedium,
    CollectableLarge,
    ConvertableCollectableGood,
    ConvertableCollectableBad
  };
  struct Element {
    ElementType type = ElementType::None;
    Template prefab;
  };

  std::vector<Element> availableElements;  ///< A type may appear several times.

  /// Call it before `GetElement`, and after changing the list.
  void Setup();
  /// Any of the type's templates; empty for `None`, or when there is none.
  Template GetElement(ElementType type) const;

 private:
  std::map<ElementType, std::vector<Template>> variations_;
};

/// One place in a lane.
struct ElementInfo {
  struct Movement {
    float speed = 0;                    ///< Metres a second toward +x.
    float rightEdge = 0, leftEdge = 0;  ///< In the world.
  };

  std::string name;
  LaneBaseConfiguration::ElementType type = LaneBaseConfiguration::ElementType::None;
  Movement movement;
  Ref<SceneObject> item;
};

struct Row {
  std::vector<ElementInfo> elementsInfo;
};

struct Segment {
  std::vector<Row> rows;
};

/// Bounces lane elements between their edges.
class LaneBasedElementsMovementController : public Component {
 public:
  std::vector<ElementInfo> elements;

 private:
  void OnFrame() override;
};

}  // namespace orvessa::world
