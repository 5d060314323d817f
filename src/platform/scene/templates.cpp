/*
 * Builds object trees from template functions and keeps a process-wide registry of them by
 * address. Instantiate creates an inactive root and hands it to SceneRuntime::Build, which runs
 * the template and the caller's settings before activity takes effect.
 */
#include "platform/scene/templates.h"

#include <map>

#include "platform/scene/scene_runtime.h"

namespace orvessa {
namespace {

struct Registry {
  std::map<std::string, Template, std::less<>> templates;
};

auto& Registered() { return ProcessState<Registry>().templates; }

}  // namespace

SceneObject& Instantiate(const Template& source, const SpawnOptions& options) {
  if (!source) throw MissingReferenceError("Cannot instantiate an empty template");
  SceneRuntime& runtime = SceneRuntime::Get();
  SceneObject& root = runtime.Create(options.name, options.parent, false);
  try {
    runtime.Build(root, [&] {
      source(root);
      if (options.setUp) options.setUp(root);
      // Only ever switches off: `active` set to true does not wake a template that deactivated its
      // own root.
      if (!options.active) root.SetActive(false);
    });
  } catch (...) {
    // Reached for errors of the template or of setUp; those of hooks end in the log.
    root.DestroyNow();
    throw;
  }
  return root;
}

SceneObject& Instantiate(const Template& source, SceneObject* parent) {
  return Instantiate(source, {.parent = parent});
}

SceneObject& Instantiate(const Template& source, Vector3 position, Quaternion rotation, SceneObject* parent) {
  const auto place = [&](SceneObject& root) { root.SetPosition(position).SetRotation(rotation); };
  return Instantiate(source, {.parent = parent, .setUp = place});
}

void Templates::Register(std::string address, Template source) {
  if (Exists(address)) throw std::logic_error("Two templates have the address " + address);
  Registered()[address] = [address, source = std::move(source)](SceneObject& root) {
    // "units/Bat" gives "Bat". Without a slash, rfind returns npos, which plus 1 wraps to 0, so
    // the whole address is the name.
    root.name = address.substr(address.rfind('/') + 1);
    source(root);
  };
}

bool Templates::Exists(std::string_view address) { return Registered().contains(address); }

Template Templates::Get(std::string_view address) {
  const auto found = Registered().find(address);
  if (found == Registered().end()) throw MissingReferenceError("No template has the address " + std::string(address));
  return found->second;
}

}  // namespace orvessa
