/*
 * Keeps interleaved vertices and their indices in two buffers and records their layout once in a
 * vertex array. Upload() replaces the buffers' contents under the same names, so that layout stays
 * valid and Draw() only has to bind the array.
 */
#include "platform/render/gl/vertex_array.h"

#include <GLES3/gl3.h>

namespace orvessa::gl {

VertexArray::VertexArray(Context& context, std::size_t stride, std::initializer_list<Attribute> attributes)
    : array_(context, ObjectKind::VertexArray),
      vertices_(context, ObjectKind::Buffer),
      indices_(context, ObjectKind::Buffer) {
  Bind();
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Id());
  // The index buffer binding belongs to the bound vertex array, so Bind() must come first. The
  // vertex buffer is instead captured by each glVertexAttribPointer() call below.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Id());
  GLuint location = 0;
  for (const Attribute& attribute : attributes) {
    const bool isFloat = attribute.type == AttributeType::Float;
    glEnableVertexAttribArray(location);
    // Bytes are normalised, so 255 reads as 1.0 and 51 as 0.2; floats pass unchanged.
    glVertexAttribPointer(location++, attribute.components, isFloat ? GL_FLOAT : GL_UNSIGNED_BYTE, !isFloat,
                          static_cast<GLsizei>(stride), reinterpret_cast<const void*>(attribute.offset));
  }
}

void VertexArray::Upload(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices) {
  // Without this, the index data would go into the buffer of whichever vertex array was bound
  // before.
  Bind();
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(), GL_DYNAMIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), GL_DYNAMIC_DRAW);
}

void VertexArray::Bind() const { glBindVertexArray(array_.Id()); }

void VertexArray::Draw(Context& context, std::size_t firstIndex, std::size_t indexCount, int instances) const {
  if (indexCount == 0) return;
  Bind();
  // GL wants the start as a byte offset: first index 6 becomes 24.
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)), instances);
  context.CountDraw();
}

}  // namespace orvessa::gl
