/*
 * Ties the life of GL names to C++ handles and records what the driver says about itself. An
 * Object generates its name at once, but its destructor only puts the name into the graveyard that
 * it shares with its Context. CollectGarbage() later deletes those names while the context is
 * current. Shared ownership keeps the graveyard valid whether the Object or the Context dies
 * first.
 */
#include "platform/render/gl/context.h"

#include <GLES3/gl3.h>
#include <unistd.h>

#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/graphics_device.h"

namespace orvessa {
namespace {

GraphicsDevice& CurrentDevice() {
  static GraphicsDevice device;
  return device;
}

std::string_view GlString(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  // glGetString() returns null on failure, and a string_view must not be built from null.
  return text ? std::string_view(text) : std::string_view();
}

/// The device's own memory where a driver extension tells it, else 0.
std::int64_t VideoMegabytes() {
  constexpr GLenum kDedicatedVideoMemoryKilobytes = 0x9047;  // NVX_gpu_memory_info
  // Asking for a value that the driver does not know raises a GL error, so the extension is looked
  // up first.
  if (GlString(GL_EXTENSIONS).find("GL_NVX_gpu_memory_info") == std::string_view::npos) return 0;
  GLint kilobytes = 0;
  glGetIntegerv(kDedicatedVideoMemoryKilobytes, &kilobytes);
  return glGetError() == GL_NO_ERROR && kilobytes > 0 ? kilobytes / 1024 : 0;
}

std::int64_t SystemMegabytes() {
  const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  // sysconf() gives -1 on failure, which becomes 0 here. The cast widens before multiplying, as
  // the byte count can exceed a 32-bit long: 4194304 pages of 4096 bytes make 16384 MB.
  return pages > 0 && size > 0 ? static_cast<std::int64_t>(pages) * size / (1024 * 1024) : 0;
}

}  // namespace

const GraphicsDevice& GraphicsDevice::Current() { return CurrentDevice(); }

}  // namespace orvessa

namespace orvessa::gl {

// Names that wait for deletion, each with its kind because every kind has its own GL delete call.
// The mutex lets handles die on other threads.
struct Graveyard {
  std::mutex mutex;
  std::vector<std::pair<ObjectKind, GLuint>> names;
};

Context::Context() : graveyard_(std::make_shared<Graveyard>()) {
  // GL assumes by default that rows start at multiples of 4 bytes. With one byte per pixel and a
  // width of 5 it would step 8 bytes per row; an alignment of 1 makes it step 5.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  const std::string_view renderer = GlString(GL_RENDERER);
  isSoftware_ = renderer.starts_with("llvmpipe");
  GraphicsDevice& device = CurrentDevice();
  device.name = std::string(renderer);
  if (const std::string_view version = GlString(GL_VERSION); !version.empty())
    device.name += ", " + std::string(version);
  device.memoryMegabytes = isSoftware_ ? SystemMegabytes() : VideoMegabytes();
}

Context::~Context() {
  // What painters keep here may own Objects, so it must die before the collection. Left to member
  // destruction, it would bury its names after the last CollectGarbage().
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
  // An empty handle has no graveyard and nothing to bury: one default-made, copied or moved from.
  if (!graveyard_) return;
  const std::lock_guard lock(graveyard_->mutex);
  graveyard_->names.emplace_back(kind_, id_);
}

// Moving swaps with a fresh empty handle, so the source ends up empty. Assignment swaps with its
// by-value parameter, whose destructor then buries the old name.
void Object::Swap(Object& other) noexcept {
  std::swap(graveyard_, other.graveyard_);
  std::swap(kind_, other.kind_);
  std::swap(id_, other.id_);
}

}  // namespace orvessa::gl
