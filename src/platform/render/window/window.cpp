#include "platform/render/window/window.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/device/clipboard.h"
#include "platform/device/device.h"
#include "platform/render/quality.h"
#include "platform/render/window/gl_surface.h"
#include "platform/render/window/sdl_input.h"
#include "platform/scene/application.h"
#include "platform/scene/frame_loop.h"

namespace orvessa {
namespace {

constexpr int kSmallestSide = 200;
constexpr int kMinimizedFrameRate = 10;

std::string ReadClipboard() {
  const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
  return text ? text.get() : "";
}

}  // namespace

Window::Window(const std::string& title)
    : surface_(std::make_unique<GlSurface>(GlSurface::Kind::Window, title, Device::ScreenSize())) {
  SDL_SetWindowMinimumSize(surface_->Handle(), kSmallestSide, kSmallestSide);
  Resize(Device::ScreenSize());
  SDL_StartTextInput();
}

Window::~Window() = default;

void Window::Connect() {
  Clipboard::Connect(ReadClipboard, [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
  FrameLoop::AddSystem(FramePhase::Draw, [this] { Draw(); }).Detach();
  SyncWithDevice();
}

void Window::Run() {
  using Clock = std::chrono::steady_clock;
  using Duration = std::chrono::duration<double>;
  Clock::time_point lastFrame = Clock::now();
  Clock::time_point due = lastFrame;
  while (!Application::IsQuitting()) {
    PollEvents();
    SyncWithDevice();
    const Clock::time_point now = Clock::now();
    const double elapsed = Duration(now - std::exchange(lastFrame, now)).count();
    // Frames go on while the window is minimised, so that saving does, but a level must not run out unseen.
    FrameLoop::Step(Application::IsPaused() ? 0 : elapsed);

    const int rate = Application::IsPaused() ? kMinimizedFrameRate : QualitySettings::Get().targetFrameRate;
    if (rate <= 0) continue;
    // A late frame is not made up for by a burst of early ones.
    due = std::max(due + std::chrono::duration_cast<Clock::duration>(Duration(1.0 / rate)), Clock::now());
    std::this_thread::sleep_until(due);
  }
}

void Window::PollEvents() {
  for (SDL_Event event; SDL_PollEvent(&event);) {
    Vector2Int size;
    SDL_GetWindowSize(surface_->Handle(), &size.x, &size.y);
    if (auto input = TranslateSdlEvent(event, size.ToFloat(), PixelSize().ToFloat())) Input::Push(std::move(*input));
    if (event.type == SDL_QUIT) Application::Quit();
  }
  const bool minimized = SDL_GetWindowFlags(surface_->Handle()) & SDL_WINDOW_MINIMIZED;
  if (minimized != Application::IsPaused()) Application::SetPaused(minimized);
}

void Window::SyncWithDevice() {
  if (std::exchange(landscape_, Device::IsLandscape()) != Device::IsLandscape()) Resize(Device::ScreenSize());
  Device::SetScreenSize(PixelSize());
  (Device::SleepTimeout() == Device::kNeverSleep ? SDL_DisableScreenSaver : SDL_EnableScreenSaver)();
}

void Window::Resize(Vector2Int size) {
  SDL_Window* window = surface_->Handle();
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
  Vector2 wanted = size.ToFloat();
  if (SDL_Rect room; SDL_GetDisplayUsableBounds(display, &room) == 0) {
    constexpr int kTitleBar = 40;
    wanted *= std::min({1.0f, room.w / wanted.x, (room.h - kTitleBar) / wanted.y});
  }
  SDL_SetWindowSize(window, RoundToInt(wanted.x), RoundToInt(wanted.y));
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

void Window::Draw() {
  if (Application::IsPaused()) return;
  const int interval = std::max(0, QualitySettings::Get().vsyncCount);
  if (std::exchange(swapInterval_, interval) != interval) SDL_GL_SetSwapInterval(interval);
  surface_->Painter().Draw(nullptr, PixelSize());
  SDL_GL_SwapWindow(surface_->Handle());
}

Vector2Int Window::PixelSize() const {
  Vector2Int size;
  SDL_GL_GetDrawableSize(surface_->Handle(), &size.x, &size.y);
  return size;
}

}  // namespace orvessa
