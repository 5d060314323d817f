#pragma once

#include <boost/describe/class.hpp>
#include <string>

namespace orvessa::cloud {

/// What the backend last told this device about the signed-in account.
struct Account {
  std::string id;
  std::string email;  ///< Empty until an address is set.
  std::string displayName;
  bool isAnonymous = true;  ///< No password is linked yet.
  bool isEmailVerified = false;

  /// How the account signs in.
  std::string ProviderId() const { return isAnonymous ? "anonymous" : "password"; }
  bool operator==(const Account&) const = default;
};
BOOST_DESCRIBE_STRUCT(Account, (), (id, email, displayName, isAnonymous, isEmailVerified))

}  // namespace orvessa::cloud
