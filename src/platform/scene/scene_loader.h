#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/notification.h"
#include "platform/core/task.h"
#include "platform/scene/templates.h"

namespace orvessa {

/// A scene on its way in. Copies share it.
class SceneLoad {
 public:
  /// Lets a held scene replace the current one, at the start of the next frame.
  void AllowActivation() { state_->held = false; }
  bool IsDone() const { return state_->done; }

 private:
  friend class SceneLoader;
  struct State {
    bool held = false, done = false;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

/// Named scenes. Loading one destroys all objects but those kept across loads, and builds the new scene's template.
/// Each child of the template's root becomes a root object.
class SceneLoader {
 public:
  /// A scene "Scenes/Launcher" also answers to "Launcher". Scenes are numbered from 0 in the order in which they were
  /// first registered: the build's order of scenes.
  static void Register(std::string name, Template build);
  static bool Exists(std::string_view name);
  /// -1 for a name that no scene has.
  static int BuildIndexOf(std::string_view name);

  /// The change happens at the start of the next frame, and a later load replaces one still waiting.
  /// Throws MissingReferenceError for an unknown name.
  static SceneLoad Load(std::string_view name);
  /// The scene of this build index; throws MissingReferenceError for one that no scene has.
  static SceneLoad Load(int buildIndex);
  /// The same, but not before AllowActivation.
  static SceneLoad LoadHeld(std::string_view name);

  /// The registered name of the current scene; empty before the first.
  static const std::string& CurrentName();
  /// After the new scene's creation hooks, before its first frame.
  static Notification<const std::string&>& Loaded();

 private:
  static Task<> Activate(std::string name, SceneLoad load);
};

}  // namespace orvessa
