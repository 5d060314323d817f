#pragma once

#include <string>

#include "app/crypto/secret_bytes.h"
#include "app/users/user_keys.h"

/// A private key under a password. Sealing and opening derive a key on purpose slowly: keep them off the main thread.
namespace orvessa::app::RecoveryBackup {

inline constexpr size_t RECOVERY_KEY_PASSWORD_LENGTH = 30;
inline constexpr size_t RECOVERY_KEY_SALT_LENGTH = 128;
inline constexpr int RECOVERY_KEY_ITERATION_COUNT = 100'000;

/// Drawn from 24 capitals and digits that are hard to mistake for each other.
std::string NewPassword();
UserRecoveryKey Seal(ByteView privateKey, std::string_view password);
/// Throws for a wrong password or a damaged record. The password's case matters.
SecretBytes Open(const UserRecoveryKey& record, std::string_view password);

}  // namespace orvessa::app::RecoveryBackup
