#pragma once

#include "platform/render/effects/ramp.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace orvessa {

/// A strip through points that turns to face the camera. Its material is the translucent one unless set.
class RibbonRenderer : public Renderer {
 public:
  Ramp<float> width = 0.1f;  ///< Metres, from the first point to the last.
  float widthMultiplier = 1;
  Ramp<Color> color = Color{1, 1, 1, 1};

  Bounds WorldBounds() const override;
  void Submit(DrawList& list) override;

 protected:
  RibbonRenderer();
  virtual std::vector<Vector3> WorldPoints() const = 0;

 private:
  Mesh strip_;
};

/// A line through given points.
class LineRenderer : public RibbonRenderer {
 public:
  std::vector<Vector3> points;
  bool worldSpace = true;  ///< Otherwise the points are local to the object.
  bool loop = false;

 private:
  std::vector<Vector3> WorldPoints() const override;
};

/// The path that its object has lately taken. Width and colour run from the object to the tail.
class TrailRenderer : public RibbonRenderer {
 public:
  TrailRenderer();

  float time = 0.5f;  ///< Seconds that a point lasts.
  float minPointDistance = 0.1f;
  bool emitting = true;

  /// Forgets the path, as after a teleport.
  void Clear() { path_.clear(); }

 private:
  struct Point {
    Vector3 position;
    float age = 0;
  };

  void OnLateFrame() override;
  void OnDisable() override;
  std::vector<Vector3> WorldPoints() const override;

  std::vector<Point> path_;  ///< Oldest first.
};

}  // namespace orvessa
