#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/render/pipeline/frame_painter.h"

struct SDL_Window;

namespace orvessa {

/// An SDL window, real or off-screen, with a current OpenGL ES 3.0 context. A process has one at a time.
class GlSurface {
 public:
  enum class Kind { Window, Offscreen };

  /// Throws with a message for the user when there is no display or no suitable driver.
  GlSurface(Kind kind, const std::string& title, Vector2Int size);

  SDL_Window* Handle() const { return window_.get(); }
  gl::Context& Gl() { return *context_; }
  FramePainter& Painter() { return context_->Shared<FramePainter>(); }

 private:
  struct Video {
    explicit Video(Kind kind);
    Video(const Video&) = delete;
    ~Video();
  };

  Video video_;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
  std::unique_ptr<void, void (*)(void*)> glContext_;
  std::optional<gl::Context> context_;
};

}  // namespace orvessa
