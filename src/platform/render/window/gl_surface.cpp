#include "platform/render/window/gl_surface.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fmt/format.h>
#include <link.h>

#include <stdexcept>
#include <vector>

namespace orvessa {
namespace {

/// SDL falls back on a driver that shows nothing; that counts as a display only when the user has asked for it.
bool ShowsNothing() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  return (driver == "offscreen" || driver == "dummy" || driver == "evdev") && !SDL_getenv("SDL_VIDEODRIVER");
}

/// Graphics drivers do not free their globals when they are unloaded, so each new context would leak them again.
void KeepLibrariesLoaded() {
  std::vector<const char*> names;
  const auto collect = [](dl_phdr_info* library, std::size_t, void* list) {
    static_cast<decltype(names)*>(list)->push_back(library->dlpi_name);
    return 0;
  };
  dl_iterate_phdr(collect, &names);
  for (const char* name : names) dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
}

[[noreturn]] void ThrowNoGraphics() {
  throw std::runtime_error(fmt::format("The graphics driver does not offer OpenGL ES 3.0 ({}).", SDL_GetError()));
}

}  // namespace

GlSurface::Video::Video(Kind kind) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) throw std::logic_error("A window or off-screen screen is already open");
  if (kind == Kind::Offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  } else if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("WAYLAND_SOCKET") &&
             !SDL_getenv("XDG_RUNTIME_DIR")) {
    // No Wayland compositor can be reached, and its library would only print an error of its own when asked.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
  if (started && (kind == Kind::Offscreen || !ShowsNothing())) return;
  const std::string reason = SDL_GetError();
  SDL_Quit();
  if (kind == Kind::Offscreen) throw std::runtime_error("Cannot draw off screen: " + reason);
  throw std::runtime_error(
      "There is no display to open a window on: neither DISPLAY nor WAYLAND_DISPLAY leads to one.");
}

GlSurface::Video::~Video() { SDL_Quit(); }

GlSurface::GlSurface(Kind kind, const std::string& title, Vector2Int size)
    : video_(kind), window_(nullptr, SDL_DestroyWindow), glContext_(nullptr, SDL_GL_DeleteContext) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (SDL_GLattr bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(bits, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // Scenes are drawn off screen, and the UI needs none.
  window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                 SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE));
  if (!window_) ThrowNoGraphics();
  glContext_.reset(SDL_GL_CreateContext(window_.get()));
  if (!glContext_) ThrowNoGraphics();
  KeepLibrariesLoaded();
  context_.emplace();
}

}  // namespace orvessa
