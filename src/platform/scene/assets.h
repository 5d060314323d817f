#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/core/task.h"

namespace orvessa {

/// Shared things by address (meshes, pictures, tables), made on first use and kept until released. Main thread only.
class Assets {
 public:
  /// Throws std::logic_error for an address that is taken.
  template <class T>
  static void Register(std::string address, std::function<std::shared_ptr<T>()> make) {
    RegisterUntyped(std::move(address), typeid(T), std::move(make));
  }
  static bool Exists(std::string_view address);

  /// Throws MissingReferenceError when no T is registered there.
  template <class T>
  static std::shared_ptr<T> Get(std::string_view address) {
    return std::static_pointer_cast<T>(GetUntyped(address, typeid(T)));
  }
  /// The same, a frame later.
  template <class T>
  static Task<std::shared_ptr<T>> Load(std::string address) {
    co_await NextFrame();
    co_return Get<T>(address);
  }
  /// Get, registering `make` if the address is new: for generated things that many objects share.
  template <class T>
  static std::shared_ptr<T> Shared(std::string_view address, std::function<std::shared_ptr<T>()> make) {
    if (!Exists(address)) Register<T>(std::string(address), std::move(make));
    return Get<T>(address);
  }
  /// Lets go of the asset; it lives on while others hold it.
  static void Release(std::string_view address);
  /// Frees every asset that nobody holds.
  static void ReleaseUnused();

 private:
  static void RegisterUntyped(std::string address, const std::type_info& type,
                              std::function<std::shared_ptr<void>()> make);
  static std::shared_ptr<void> GetUntyped(std::string_view address, const std::type_info& type);
};

/// The file data/text/<name> with the extension .txt, .json or .csv; none when there is no such file.
std::optional<std::string> LoadTextResource(std::string_view name);

}  // namespace orvessa
