#pragma once

#include <string_view>

namespace orvessa::app::EmailFormatChecker {

/// Whether the whole text matches `[a-zA-Z0-9._%+-]{2,}@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,}`.
bool IsEmailValid(std::string_view email);

}  // namespace orvessa::app::EmailFormatChecker
