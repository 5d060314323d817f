/*
 * Joins an SDL window to the frame loop. Step polls input, matches the window to the device, runs
 * the frame's systems and then sleeps until the next frame is due. Drawing is itself one of those
 * systems, registered by Connect, so Draw runs inside FrameLoop::Step and leaves its times in the
 * shared timing_, from which Step works out the rest.
 */
#include "platform/render/window/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <time.h>

#include <chrono>
#include <thread>

#include "platform/device/clipboard.h"
#include "platform/device/device.h"
#include "platform/render/quality.h"
#include "platform/render/window/frame_pacing.h"
#include "platform/render/window/gl_surface.h"
#include "platform/render/window/sdl_input.h"
#include "platform/scene/application.h"
#include "platform/scene/frame_loop.h"

namespace orvessa {
namespace {

constexpr int kSmallestSide = 200;
constexpr int kMinimizedFrameRate = 10;

/// Milliseconds of processor time that all threads have used.
double ProcessorMilliseconds() {
  timespec used{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
  return static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
}

constexpr float kStandardGravity = 9.80665f;  ///< m/s² in one g.

/// The device's first accelerometer, or null where it has none, as on most desktops.
SDL_Sensor* OpenAccelerometer() {
  // The GlSurface must exist by now; its SDL_Quit also shuts this subsystem down.
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return nullptr;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) return SDL_SensorOpen(i);
  }
  return nullptr;
}

std::string ReadClipboard() {
  // SDL allocates this text, and SDL_free must release it.
  const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
  return text ? text.get() : "";
}

}  // namespace

Window::Window(const std::string& title)
    : surface_(std::make_unique<GlSurface>(GlSurface::Kind::Window, title, Device::ScreenSize())) {
  SDL_SetWindowMinimumSize(surface_->Handle(), kSmallestSide, kSmallestSide);
  Resize(Device::ScreenSize());
  // Without this, SDL sends no SDL_TEXTINPUT events.
  SDL_StartTextInput();
  accelerometer_ = OpenAccelerometer();
}

Window::~Window() {
  // Runs before surface_ is destroyed, so SDL is still up when the sensor closes.
  if (accelerometer_) SDL_SensorClose(accelerometer_);
}

void Window::Connect() {
  Clipboard::Connect(ReadClipboard, [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
  // The system keeps this window's address, so the window must outlive it.
  FrameLoop::AddSystem(FramePhase::Draw, [this] { Draw(); }).Detach();
  // A failed lookup gives a negative index, which becomes the first display.
  const int display = std::max(0, SDL_GetWindowDisplayIndex(surface_->Handle()));
  // A display that does not say leaves the rate at its default.
  if (SDL_DisplayMode mode; SDL_GetCurrentDisplayMode(display, &mode) == 0) Device::SetRefreshRate(mode.refresh_rate);
  SyncWithDevice();
}

void Window::Run() {
  while (!Application::IsQuitting()) Step();
}

FrameTiming Window::Step() {
  using Milliseconds = std::chrono::duration<double, std::milli>;
  PollEvents();
  SyncWithDevice();
  const Clock::time_point start = Clock::now();
  const double processor = ProcessorMilliseconds();
  // The first frame has no predecessor: its interval and processor time come out as 0, and the
  // scene does not jump ahead.
  if (!std::exchange(started_, true)) {
    lastFrame_ = due_ = start;
    lastProcessorTime_ = processor;
  }
  // This also zeroes draw, present and drawCalls, so a paused frame, which Draw skips, does not
  // repeat old values.
  timing_ = {.interval = Milliseconds(start - std::exchange(lastFrame_, start)).count(),
             .processor = processor - std::exchange(lastProcessorTime_, processor)};
  // Frames go on while the window is minimised, so that saving does, but a level must not run out unseen.
  FrameLoop::Step(Application::IsPaused() ? 0 : timing_.interval / 1000);
  // Draw ran within this span: of 30 ms, with 8 drawing and 10 presenting, 12 are logic.
  timing_.logic = Milliseconds(Clock::now() - start).count() - timing_.draw - timing_.present;

  const int rate = Application::IsPaused() ? kMinimizedFrameRate : QualitySettings::Get().targetFrameRate;
  if (rate > 0) {
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    // At 50 frames a second, a frame due at 100 ms that ends at 105 is followed by one at 120. If
    // it ends at 170, the next is due at 160, so there is no wait.
    due_ = NextFrameDue<Clock>(due_, Clock::now(), period);
    std::this_thread::sleep_until(due_);
  }
  return timing_;
}

void Window::PollEvents() {
  for (SDL_Event event; SDL_PollEvent(&event);) {
    Vector2Int size;
    SDL_GetWindowSize(surface_->Handle(), &size.x, &size.y);
    if (auto input = TranslateSdlEvent(event, size.ToFloat(), PixelSize().ToFloat())) Input::Push(std::move(*input));
    // Quitting does not cut the frame short; Run notices it before the next Step.
    if (event.type == SDL_QUIT) Application::Quit();
  }
  if (float reading[3]; accelerometer_ && SDL_SensorGetData(accelerometer_, reading, 3) == 0) {
    // SDL reports m/s², so a device at rest reads a length of about 1 after the division.
    Input::SetAcceleration(Vector3{reading[0], reading[1], reading[2]} / kStandardGravity);
  }
  const bool minimized = SDL_GetWindowFlags(surface_->Handle()) & SDL_WINDOW_MINIMIZED;
  if (minimized != Application::IsPaused()) Application::SetPaused(minimized);
}

void Window::SyncWithDevice() {
  // Resizes only when the orientation flips, so a size that the user has dragged to stays.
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
    // The 1 prevents enlarging. A 1080 x 1920 screen on a 1920 x 1080 desktop has 1040 units of
    // height left, and becomes 585 x 1040.
    wanted *= std::min({1.0f, room.w / wanted.x, (room.h - kTitleBar) / wanted.y});
  }
  SDL_SetWindowSize(window, RoundToInt(wanted.x), RoundToInt(wanted.y));
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

void Window::Draw() {
  if (Application::IsPaused()) return;
  using Milliseconds = std::chrono::duration<double, std::milli>;
  const Clock::time_point start = Clock::now();
  const int interval = std::max(0, QualitySettings::Get().vsyncCount);
  // swapInterval_ starts at -1, which the clamped interval cannot equal, so the first draw sets
  // it.
  if (std::exchange(swapInterval_, interval) != interval) SDL_GL_SetSwapInterval(interval);
  timing_.drawCalls = surface_->Painter().Draw(nullptr, PixelSize());
  if (finishDrawing) glFinish();
  const Clock::time_point drawn = Clock::now();
  // With vsync on, this call may block until the display is ready, and that wait counts as
  // present.
  SDL_GL_SwapWindow(surface_->Handle());
  timing_.draw = Milliseconds(drawn - start).count();
  timing_.present = Milliseconds(Clock::now() - drawn).count();
}

Vector2Int Window::PixelSize() const {
  Vector2Int size;
  SDL_GL_GetDrawableSize(surface_->Handle(), &size.x, &size.y);
  return size;
}

}  // namespace orvessa
