#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/templates.h"
#include "util/countdown_controller.h"

namespace orvessa {
class Camera;
class Canvas;
class Image;
class Renderer;
class Text;
class TextRenderer;
}  // namespace orvessa

namespace orvessa::requirements {

/// Has its object marked on the screen. The object itself is turned to face the camera, so give it one of its own.
class ObjectIndicatorTarget : public Component {
 public:
  Ref<TextRenderer> label;  ///< This and the next stand in the world, and are optional.
  Ref<Renderer> background;
  Color color{1, 1, 1, 1};
  std::string text;
  bool isActive = true;  ///< Chosen to be marked.
  int priority = 0;      ///< Its rank by distance; 1 is the nearest.

  void UpdateInfo(std::string newText, Color newColor);
  /// Both do nothing without a manager.
  void RegisterToManager();
  void UnRegisterToManager();

 private:
  void OnCreate() override { UpdateInfo(text, color); }
  void OnEnable() override { RegisterToManager(); }
  void OnDisable() override { UnRegisterToManager(); }
};

/// A marker on the screen.
class ObjectIndicatorUIItem : public Component {
 public:
  Ref<Image> pointer;  ///< Points up at rest.
  Ref<Text> label;

  void SetColor(Color color);
  void SetText(std::string_view text);
  void SetDirection(Vector2 direction);
  /// In canvas units from the centre.
  void SetPosition(Vector2 position);
};

/// Chooses the targets nearest to an object, every so often.
class ObjectIndicatorFocusController {
 public:
  int maxNumberOfMarkers = 1;
  Ref<SceneObject> referenceObject;
  float updateInterval = 1;

  void Update(std::vector<Ref<ObjectIndicatorTarget>> targets, bool force);

 private:
  util::CountdownController countdown_{1};
};

/// Marks the chosen targets: where they are on the screen, or with a pointer from the edge of its inner part.
class ObjectIndicatorManager : public Component {
 public:
  ObjectIndicatorFocusController focusController;
  Template offscreenTemplate, onscreenTemplate;  ///< Each has an ObjectIndicatorUIItem; an empty one shows nothing.
  Ref<Canvas> canvas;
  Ref<Camera> camera;  ///< The main one when empty.

  /// The one created last.
  static Ref<ObjectIndicatorManager> Current();
  /// Where the ray from the centre through `point` leaves the rectangle with the half sizes `bounds`. A point with a
  /// negative depth `z` is behind the camera, and so was projected to the wrong side.
  static Vector2 GetIndicatorOffscreenPosition(Vector2 point, Vector2 bounds, float z);

  void Register(Ref<ObjectIndicatorTarget> target);
  /// Drops every marker; the others come back with the next frame.
  void UnRegister(Ref<ObjectIndicatorTarget> target);
  const std::vector<Ref<ObjectIndicatorTarget>>& GetAllTargets() const { return allIndicators_; }
  /// Lists the scene's targets anew.
  void GetAllIndicators();

  void UpdateIndicator(ObjectIndicatorTarget& target);
  void RemoveIndicatorUI(Ref<ObjectIndicatorTarget> target);
  void RemoveAllOffScreenIndicators();

 private:
  struct Marker {
    Ref<ObjectIndicatorUIItem> item;
    bool isOffscreen = false;
  };

  void OnCreate() override;
  void OnFrame() override;

  std::vector<Ref<ObjectIndicatorTarget>> allIndicators_;
  std::unordered_map<Ref<ObjectIndicatorTarget>, Marker> markers_;
};

}  // namespace orvessa::requirements
