#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/templates.h"

namespace orvessa::screens {

/// Keeps the open screens, one of each class, as children of its object; a later one is drawn above the earlier ones.
/// A screen is the component on its template's root, and answers for its base classes too.
class ScreenStack : public Component {
 public:
  using Callback = std::function<void()>;

  /// A screen that is open already is given as it is, and `onOpeningCompleted` is then never called.
  template <class T>
  Ref<T> OpenScreen(const Template& source, Callback onOpeningCompleted, bool animate) {
    if (!IsAlive()) return nullptr;
    TrackOpening(TypeName(typeid(T)));
    if (const Ref<T> open = TryGetScreen<T>()) return open;
    const Ref<T> screen = Push<T>(source);
    Present(screen->Object(), std::move(onOpeningCompleted), animate);
    return screen;
  }

  /// Closes the topmost T. `onClosingCompleted` is called only after a slide.
  template <class T>
  void CloseScreen(Callback onClosingCompleted, bool animate) {
    if (!IsAlive()) return;
    TrackClosing(TypeName(typeid(T)));
    if (const Ref<T> screen = PopScreen<T>()) Dismiss(screen->Object(), std::move(onClosingCompleted), animate);
  }

  /// The lowest T; empty when none is open.
  template <class T>
  Ref<T> TryGetScreen() const {
    for (const Ref<Component>& screen : screens_)
      if (const Ref<T> match = screen.As<T>()) return match;
    return nullptr;
  }

  /// Takes the topmost T off the stack and leaves it alive.
  template <class T>
  Ref<T> PopScreen() {
    for (size_t i = screens_.size(); i-- > 0;) {
      if (const Ref<T> match = screens_[i].As<T>()) {
        screens_.erase(screens_.begin() + i);
        return match;
      }
    }
    return nullptr;
  }

 protected:
  /// Puts a new T on top, without a slide or an analytics event. It is on the stack before its creation hook runs.
  template <class T>
  Ref<T> Push(const Template& source) {
    Ref<T> screen;
    Instantiate(source, {.parent = &Object(), .name = TypeName(typeid(T)), .setUp = [&](SceneObject& root) {
                           screen = root.Get<T>();
                           screens_.emplace_back(screen);
                         }});
    return screen;
  }

 private:
  static void TrackOpening(const std::string& screenType);
  static void TrackClosing(const std::string& screenType);
  static void Present(SceneObject& screen, Callback onCompleted, bool animate);
  static void Dismiss(SceneObject& screen, Callback onCompleted, bool animate);

  std::vector<Ref<Component>> screens_;  ///< In opening order.
};

}  // namespace orvessa::screens
