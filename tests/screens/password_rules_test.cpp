/*
 * Runs sample passwords through the rule check and compares the error it names for each.
 */
#include "screens/account/password_rules.h"

#include <gtest/gtest.h>

namespace orvessa::screens {
namespace {

TEST(PasswordRules, TheFirstBrokenRuleIsNamed) {
  // Eight characters with an upper case letter, a lower case letter and a digit are needed. Length
  // is judged before forbidden letters: "Abcdeé1" breaks both rules and gets the requirement
  // error.
  const std::pair<const char*, const char*> cases[] = {
      {"Abcdefg1", ""},
      {"Ab cd!?1", ""},
      {"Abcdef1", PasswordErrorPasswordRequirement},
      {"ABCDEFG1", PasswordErrorPasswordRequirement},
      {"abcdefg1", PasswordErrorPasswordRequirement},
      {"Abcdefgh", PasswordErrorPasswordRequirement},
      {"Abcdeé1", PasswordErrorPasswordRequirement},  // Eight bytes, seven characters.
      {"Abcdefé1", PasswordErrorPasswordCharacterNotAllowed},
      {"Ébcdefg1", PasswordErrorPasswordCharacterNotAllowed},
  };
  for (const auto& [password, error] : cases) EXPECT_EQ(FindPasswordError(password), error) << password;
}

}  // namespace
}  // namespace orvessa::screens
