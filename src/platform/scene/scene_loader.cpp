/*
 * Keeps the registered scene templates and swaps the current scene for another. Both Load
 * overloads end in LoadHeld, which starts Activate; that coroutine waits until its load is allowed
 * or replaced, then clears the scene and builds the new one. The caller's SceneLoad and the
 * coroutine share one state, which carries held one way and done the other.
 */
#include "platform/scene/scene_loader.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/core/process_state.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_runtime.h"

namespace orvessa {
namespace {

struct LoaderState {
  std::map<std::string, Template> scenes;
  std::vector<std::string> order;  ///< Of first registration.
  std::string current;
  int latestLoad = 0;
  Notification<const std::string&> loaded;
};

LoaderState& State() { return ProcessState<LoaderState>(); }

/// Null when no scene has this name or this last part of a name.
const std::string* RegisteredName(std::string_view name) {
  for (const auto& [known, build] : State().scenes) {
    // The added slash demands a whole last part: Launcher finds Scenes/Launcher but not
    // Scenes/OldLauncher.
    if (known == name || known.ends_with('/' + std::string(name))) return &known;
  }
  return nullptr;
}

}  // namespace

void SceneLoader::Register(std::string name, Template build) {
  LoaderState& state = State();
  // Registering a name again replaces its template but keeps its build index.
  if (!state.scenes.contains(name)) state.order.push_back(name);
  state.scenes[std::move(name)] = std::move(build);
}

int SceneLoader::BuildIndexOf(std::string_view name) {
  const std::string* registered = RegisteredName(name);
  if (!registered) return -1;
  const auto& order = State().order;
  return static_cast<int>(std::ranges::find(order, *registered) - order.begin());
}

SceneLoad SceneLoader::Load(int buildIndex) {
  const auto& order = State().order;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(order.size()))
    throw MissingReferenceError("No scene has the build index " + std::to_string(buildIndex));
  return Load(std::string(order[static_cast<std::size_t>(buildIndex)]));
}

bool SceneLoader::Exists(std::string_view name) { return RegisteredName(name) != nullptr; }

SceneLoad SceneLoader::Load(std::string_view name) {
  SceneLoad load = LoadHeld(name);
  load.AllowActivation();
  return load;
}

SceneLoad SceneLoader::LoadHeld(std::string_view name) {
  const std::string* registered = RegisteredName(name);
  if (!registered) throw MissingReferenceError("No scene is named " + std::string(name));
  SceneLoad load;
  // Set before Activate starts, because its wait counts as over whenever held is false.
  load.state_->held = true;
  Activate(*registered, load);
  return load;
}

const std::string& SceneLoader::CurrentName() { return State().current; }

Notification<const std::string&>& SceneLoader::Loaded() { return State().loaded; }

Task<> SceneLoader::Activate(std::string name, SceneLoad load) {
  // If a load with ticket 1 is pending when another takes ticket 2, the first ends its wait and
  // returns without becoming done, even while the second is still held.
  const int ticket = ++State().latestLoad;
  co_await Until([&] { return !load.state_->held || State().latestLoad != ticket; });
  if (State().latestLoad != ticket) co_return;

  Scene::Clear();
  // Set before the build, so that creation hooks already read the new name.
  State().current = name;

  SceneRuntime::Get().ActivateAsRoots(Instantiate(State().scenes.at(name), {.active = false, .name = name}));
  load.state_->done = true;
  State().loaded.Notify(name);
}

}  // namespace orvessa
