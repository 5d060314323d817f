#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/scene_object.h"

namespace orvessa {

/// Builds an object tree on a root that is inactive meanwhile, so no hook runs until every value is set. A component
/// that spawns things holds one as a public member. A template that calls `root.SetActive(false)` stays inactive.
using Template = std::function<void(SceneObject& root)>;

struct SpawnOptions {
  SceneObject* parent = nullptr;
  bool active = true;
  std::string name = "Object";
  /// Runs after the template and before any hook: for placing the object or setting its values.
  Template setUp;
};

/// Throws MissingReferenceError for an empty template. When the template throws, nothing of it is left.
SceneObject& Instantiate(const Template& source, const SpawnOptions& options = {});
SceneObject& Instantiate(const Template& source, SceneObject* parent);
/// At a pose in the world.
SceneObject& Instantiate(const Template& source, Vector3 position, Quaternion rotation, SceneObject* parent = nullptr);

/// Templates by address.
class Templates {
 public:
  /// Throws std::logic_error for an address that is taken.
  static void Register(std::string address, Template source);
  static bool Exists(std::string_view address);
  /// Its instances are named after the address. Throws MissingReferenceError for an unknown one.
  static Template Get(std::string_view address);
};

}  // namespace orvessa
