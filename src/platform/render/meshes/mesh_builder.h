#pragma once

#include <functional>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/render/mesh.h"

namespace orvessa {

/// A model under construction. Start from the functions of shapes.h, change and merge them, then Build():
///
///     MeshBuilder tree = shapes::Cylinder(0.15f, 1).Paint(bark).Move({0, 0.5f, 0});
///     tree.Add(shapes::Cone(0.9f, 2, 7).Flat().PaintByHeight(darkLeaf, leaf).Move({0, 1.9f, 0}));
///     AddMesh(object, tree.Build());
///
/// Every operation acts on all that the builder holds, in place, and returns the builder.
class MeshBuilder {
 public:
  MeshBuilder() = default;
  explicit MeshBuilder(MeshData data) : data_(std::move(data)) {}

  /// Merges another model into this one.
  MeshBuilder& Add(const MeshBuilder& other);
  /// The same, but as a further sub-mesh, which takes the renderer's next material.
  MeshBuilder& AddSubMesh(const MeshBuilder& other);
  /// One flat face; its corners run clockwise as seen from the front.
  MeshBuilder& AddTriangle(Vector3 a, Vector3 b, Vector3 c);
  MeshBuilder& AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d);

  MeshBuilder& Move(Vector3 offset);
  /// Turns about the origin, by Euler angles in degrees.
  MeshBuilder& Rotate(Vector3 degrees);
  MeshBuilder& Turn(Quaternion rotation);
  /// Scales about the origin; a negative factor mirrors.
  MeshBuilder& Scale(Vector3 factors);
  MeshBuilder& Scale(float factor) { return Scale({factor, factor, factor}); }
  /// Moves the model up or down so that its lowest point is at y = 0.
  MeshBuilder& Ground();
  /// Moves every vertex to where `place` says, and renews the normals.
  MeshBuilder& Deform(const std::function<Vector3(Vector3)>& place);
  /// Scales x and z from 1 at the bottom to `topScale` at the top.
  MeshBuilder& Taper(float topScale);
  /// Facets the model and shifts each corner by up to `metres`, without opening cracks.
  MeshBuilder& Roughen(float metres, int seed = 0);

  /// Adds a mirror image across x = 0: the other arm, wing or eye.
  MeshBuilder& MirrorX();
  /// Makes `count` copies in all, spread evenly round the y axis.
  MeshBuilder& RepeatAround(int count);
  /// Makes `count` copies in all, each `step` further on.
  MeshBuilder& Repeat(int count, Vector3 step);

  /// Faceted: each triangle gets its own vertices and normal.
  MeshBuilder& Flat();
  /// Rounded: normals are averaged where vertices meet.
  MeshBuilder& Smooth();
  /// Turns the faces inwards, for a room or a tunnel.
  MeshBuilder& InsideOut();

  MeshBuilder& Paint(Color color);
  MeshBuilder& Paint(const std::function<Color(const Vertex&)>& color);
  /// A gradient from the lowest point to the highest.
  MeshBuilder& PaintByHeight(Color bottom, Color top);
  /// Facets the model and gives each face one colour, from its centre and normal.
  MeshBuilder& PaintFaces(const std::function<Color(Vector3 centre, Vector3 normal)>& color);
  /// Facets the model and paints the faces that lean less than `degrees` from level: grass or snow on a rock.
  MeshBuilder& PaintTops(Color color, float degrees = 40);
  /// Facets the model and varies each face's brightness by up to `amount`.
  MeshBuilder& Speckle(float amount = 0.04f, int seed = 0);
  /// 0..1: makes it shine by itself and bloom.
  MeshBuilder& Glow(float amount = 1);

  /// Adds a morph target that takes each vertex to where `place` says. Call it last.
  MeshBuilder& AddBlendShape(std::string name, const std::function<Vector3(Vector3)>& place);

  const MeshData& Data() const { return data_; }
  Bounds LocalBounds() const { return data_.CalculateBounds(); }
  MeshPtr Build() const { return std::make_shared<Mesh>(data_); }

 private:
  void ReverseWinding();
  /// Facets the model and calls `visit` with each triangle's three vertices.
  void ForEachFace(const std::function<void(std::span<Vertex, 3>)>& visit);

  MeshData data_;
};

/// The process's one mesh of this name, built from the model that `build` makes, at first use.
inline MeshPtr SharedMesh(std::string_view name, const std::function<MeshBuilder()>& build) {
  return SharedMesh(name, [&] { return build().Build(); });
}

}  // namespace orvessa
