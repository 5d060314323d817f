#include "platform/render/gl/context.h"

#include <GLES3/gl3.h>

#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

namespace orvessa::gl {

struct Graveyard {
  std::mutex mutex;
  std::vector<std::pair<ObjectKind, GLuint>> names;
};

Context::Context() : graveyard_(std::make_shared<Graveyard>()) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  isSoftware_ = renderer && std::string_view(renderer).starts_with("llvmpipe");
}

Context::~Context() {
  shared_.clear();
  CollectGarbage();
}

void Context::CollectGarbage() {
  const std::lock_guard lock(graveyard_->mutex);
  for (const auto& [kind, id] : graveyard_->names) {
    switch (kind) {
      case ObjectKind::Texture:
        glDeleteTextures(1, &id);
        break;
      case ObjectKind::Buffer:
        glDeleteBuffers(1, &id);
        break;
      case ObjectKind::VertexArray:
        glDeleteVertexArrays(1, &id);
        break;
      case ObjectKind::Framebuffer:
        glDeleteFramebuffers(1, &id);
        break;
      case ObjectKind::Renderbuffer:
        glDeleteRenderbuffers(1, &id);
        break;
      case ObjectKind::Program:
        glDeleteProgram(id);
        break;
    }
  }
  graveyard_->names.clear();
}

Object::Object(Context& context, ObjectKind kind) : graveyard_(context.graveyard_), kind_(kind) {
  switch (kind) {
    case ObjectKind::Texture:
      glGenTextures(1, &id_);
      break;
    case ObjectKind::Buffer:
      glGenBuffers(1, &id_);
      break;
    case ObjectKind::VertexArray:
      glGenVertexArrays(1, &id_);
      break;
    case ObjectKind::Framebuffer:
      glGenFramebuffers(1, &id_);
      break;
    case ObjectKind::Renderbuffer:
      glGenRenderbuffers(1, &id_);
      break;
    case ObjectKind::Program:
      id_ = glCreateProgram();
      break;
  }
}

Object::~Object() {
  if (!graveyard_) return;
  const std::lock_guard lock(graveyard_->mutex);
  graveyard_->names.emplace_back(kind_, id_);
}

void Object::Swap(Object& other) noexcept {
  std::swap(graveyard_, other.graveyard_);
  std::swap(kind_, other.kind_);
  std::swap(id_, other.id_);
}

}  // namespace orvessa::gl
