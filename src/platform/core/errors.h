#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvessa {

/// An empty Ref was followed, or something that must exist does not.
class MissingReferenceError : public std::logic_error {
  using logic_error::logic_error;
};

/// A text or file is not in the form that its reader needs.
class FormatError : public std::runtime_error {
  using runtime_error::runtime_error;
};

/// The error's `what()`.
std::string ErrorMessage(const std::exception_ptr& error);

/// What `read` answers for the error when it is an `E` or derives from one; none for another error and for none.
template <class E, class Read>
auto ReadErrorAs(const std::exception_ptr& error, Read&& read) -> std::optional<std::invoke_result_t<Read, const E&>> {
  if (!error) return std::nullopt;
  try {
    std::rethrow_exception(error);
  } catch (const E& matching) {
    return std::invoke(read, matching);
  } catch (...) {
    return std::nullopt;
  }
}

/// Whether the error is an `E` or derives from one.
template <class E>
bool IsErrorOf(const std::exception_ptr& error) {
  return ReadErrorAs<E>(error, [](const E&) { return true; }).has_value();
}

/// Throws std::out_of_range.
[[noreturn]] void ThrowBadIndex(std::ptrdiff_t index, std::size_t size);

/// Indexing that throws std::out_of_range, also for negative indices.
template <class Container>
decltype(auto) At(Container&& container, std::ptrdiff_t index) {
  if (index < 0 || index >= std::ssize(container)) ThrowBadIndex(index, std::size(container));
  return container[index];
}

}  // namespace orvessa
