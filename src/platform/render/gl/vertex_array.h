#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "platform/render/gl/context.h"

namespace orvessa::gl {

enum class AttributeType { Float, NormalizedByte };

/// One field of a vertex. Its place in the list is its `layout(location = N)`.
struct Attribute {
  int components;
  std::size_t offset;
  AttributeType type = AttributeType::Float;
};

/// Interleaved vertices and 32-bit triangle indices on the GPU.
class VertexArray {
 public:
  VertexArray() = default;
  VertexArray(Context& context, std::size_t stride, std::initializer_list<Attribute> attributes);

  bool LivesIn(const Context& context) const { return array_.LivesIn(context); }
  /// Replaces the contents; pass `std::as_bytes(std::span(vertices))`.
  void Upload(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices);
  void Bind() const;
  /// Draws triangles with the program in use, and counts the call.
  void Draw(Context& context, std::size_t firstIndex, std::size_t indexCount, int instances = 1) const;

 private:
  Object array_;
  Object vertices_;
  Object indices_;
};

}  // namespace orvessa::gl
