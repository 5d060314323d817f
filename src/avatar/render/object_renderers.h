#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/consumers/tavrin_behaviour.h"
#include "platform/math/color.h"
#include "platform/scene/templates.h"

namespace orvessa {
class Image;
class Text;
class RectTransform;
}  // namespace orvessa

namespace orvessa::engine {
class DeviceCamera;
}

namespace orvessa::avatar {

/// The class names of the object detector, by class index: the JSON object {"classes": [...]}.
struct ObjectClassesList {
  std::vector<std::string> classes;
  /// Throws std::invalid_argument for text that is not such an object.
  static ObjectClassesList FromJson(const std::string& json);
};

/// One labelled, coloured box for each tracked object, on a canvas; boxes of tracks that end are hidden and reused.
class ObjectBoundingBoxRenderer : public engine::TavrinBehaviour {
 public:
  /// One box: an image (its fill, sized through its scale, coloured from top to bottom by the track's colours) and a
  /// text (its label).
  Template spawningObject;
  Ref<SceneObject> visualizationTarget;  ///< A rectangle: its own object when empty.
  std::string objectClassesList;         ///< The JSON of the class names.

  struct PoolObject {
    std::int64_t Id = 0;
    Ref<Image> image;
    Ref<Text> text;
    Ref<SceneObject> BoundingBoxObject;
  };

  std::vector<engine::MessageType> RequestedEvents() override;
  void OnPublicEvent(const engine::PublicEvent& event) override;

  /// The boxes of the tracks shown now, in order of first use.
  const std::vector<PoolObject>& Shown() const { return objectPool_; }
  /// The track's two colours, top and bottom, drawn once for its life.
  std::pair<Color, Color> GetColorGradient(std::int64_t trackId);
  /// "Track Id: 5. Class: cup. Score: 0.12."; a class index outside the list shows its number.
  std::string DescriptionOf(std::int64_t trackId, int classIndex, float confidence) const;

 protected:
  void DoOnAwake() override;

 private:
  void ResetPool(const std::vector<std::int64_t>& ids);
  PoolObject& GetPoolObject(std::int64_t id);

  Ref<RectTransform> target_;
  ObjectClassesList objectClasses_;
  std::vector<PoolObject> objectPool_, unusedObjectPool_;
  std::map<std::int64_t, std::pair<Color, Color>> trackIdGradientColorsDictionary_;
};

/// Places the first ball of a ball detector's result as a box on a canvas; its `UpdateBall` takes the engine's events.
class BallBoundingBoxRenderer : public Component {
 public:
  Ref<SceneObject> canvas;  ///< A rectangle.
  Ref<Image> ball;

  void UpdateBall(const engine::PublicEvent& event);
};

/// Moves a marker to the 3D place of an extrapolated ball location.
class Ball3dRenderer : public Component {
 public:
  Ref<SceneObject> ball;

  /// Null does nothing; another type of event throws std::bad_cast.
  void UpdateBall(const engine::PublicEvent* event);
};

/// The box spanned by two corners of an image, in a canvas rectangle's space: its centre and size. Empty without a
/// camera.
std::optional<std::pair<Vector2, Vector2>> BoxOnCanvas(const engine::DeviceCamera& camera, const RectTransform& target,
                                                       Vector2 bottomLeft, Vector2 topRight);

}  // namespace orvessa::avatar
