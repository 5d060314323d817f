#pragma once

#include <string_view>

namespace orvessa::screens {

inline constexpr int MinPasswordCharacters = 8;
inline constexpr const char* PasswordErrorPasswordRequirement = "user_mgt_password_requirement";
inline constexpr const char* PasswordErrorPasswordCharacterNotAllowed = "user_mgt_password_characters_not_allowed";

/// Length is counted in 16-bit units.
bool IsPasswordLongEnough(std::string_view password);

/// The localization key of the first rule that a new password breaks; empty for a good one. It needs the length, both
/// cases and a digit, and then nothing beyond ASCII.
std::string_view FindPasswordError(std::string_view password);

}  // namespace orvessa::screens
