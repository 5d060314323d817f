#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>

/// A thin layer over OpenGL ES 3.0. Its headers name no GL type; a painter includes <GLES3/gl3.h> for the rest.
namespace orvessa::gl {

enum class ObjectKind { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer, Program };

struct Graveyard;

/// One live GL context: its draw-call counter and what painters keep on it. Main thread only.
class Context {
 public:
  /// The GL context must be current from now until this object is destroyed.
  Context();
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  /// The context's one T, made from `T(Context&)` at first use: the home of a painter's programs and buffers.
  template <class T>
  T& Shared() {
    auto& slot = shared_[typeid(T)];
    if (!slot) slot = std::make_shared<T>(*this);
    return *static_cast<T*>(slot.get());
  }

  /// Whether the processor draws, for want of a GPU.
  bool IsSoftware() const { return isSoftware_; }

  /// Whoever issues a GL draw call counts it here.
  void CountDraw() { ++drawCalls_; }
  /// Draw calls since the context was made.
  std::int64_t DrawCalls() const { return drawCalls_; }
  /// Programs compiled and linked since the context was made: each one a pause of many milliseconds in software.
  std::int64_t ProgramsBuilt() const { return programsBuilt_; }

  /// Deletes the GL objects whose handles have died.
  void CollectGarbage();

 private:
  friend class Object;
  friend class Program;
  std::shared_ptr<Graveyard> graveyard_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> shared_;
  std::int64_t drawCalls_ = 0;
  std::int64_t programsBuilt_ = 0;
  bool isSoftware_ = false;
};

/// Owns a GL name. It may die on any thread and may outlive its context. A copy is empty.
class Object {
 public:
  Object() = default;
  Object(Context& context, ObjectKind kind);
  Object(const Object&) {}
  Object(Object&& other) noexcept { Swap(other); }
  Object& operator=(Object other) noexcept {
    Swap(other);
    return *this;
  }
  ~Object();

  unsigned Id() const { return id_; }
  /// False when empty or made on another context.
  bool LivesIn(const Context& context) const { return graveyard_ == context.graveyard_; }

 private:
  void Swap(Object& other) noexcept;

  std::shared_ptr<Graveyard> graveyard_;
  ObjectKind kind_ = ObjectKind::Texture;
  unsigned id_ = 0;
};

}  // namespace orvessa::gl
