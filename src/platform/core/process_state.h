#pragma once

namespace orvessa {
namespace detail {
void OnProcessReset(void (*reset)());
template <class T>
inline constinit T* processState = nullptr;
}  // namespace detail

/// The one T of the process, made on first use and destroyed by ResetProcessState. This is where state lives that
/// would otherwise be a mutable static, so that a test or a restart begins clean. Make it on the main thread.
template <class T>
T& ProcessState() {
  if (!detail::processState<T>) [[unlikely]] {
    detail::processState<T> = new T();
    detail::OnProcessReset([] {
      delete detail::processState<T>;
      detail::processState<T> = nullptr;
    });
  }
  return *detail::processState<T>;
}

/// The state if something has made it already.
template <class T>
T* ExistingProcessState() {
  return detail::processState<T>;
}

/// Destroys all process state, newest first. Application::Shutdown calls this once the scene is gone.
void ResetProcessState();

}  // namespace orvessa
