/*
 * Gets an exception's text by rethrowing and catching it, and builds the error for a bad index,
 * naming both the index and the size.
 */
#include "platform/core/errors.h"

#include <fmt/core.h>

namespace orvessa {

std::string ErrorMessage(const std::exception_ptr& error) {
  if (!error) return "No error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return "Unknown error";
  }
}

void ThrowBadIndex(std::ptrdiff_t index, std::size_t size) {
  throw std::out_of_range(fmt::format("Index {} is out of range for {} elements", index, size));
}

}  // namespace orvessa
