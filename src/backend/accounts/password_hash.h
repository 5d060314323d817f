#pragma once

#include <string>
#include <string_view>

namespace orvessa::backend {

/// "scrypt$cost$salt$hash" with a fresh salt. The cost is part of the text, so it can be raised for new passwords.
std::string HashPassword(std::string_view password, int log2Cost);

/// False for a malformed or empty hash too.
bool PasswordMatches(std::string_view password, std::string_view hash);

}  // namespace orvessa::backend
