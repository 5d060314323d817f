#pragma once

#include "platform/cloud/model/protocol.h"
#include "platform/crypto/key_store.h"

namespace orvessa::cloud {

/// The remembered sign-in, wrapped by the device's key store.
class SessionFile {
 public:
  SessionFile(std::filesystem::path file, crypto::KeyStore keyStore)
      : file_(std::move(file)), keyStore_(std::move(keyStore)) {}

  /// A damaged file is set aside with an error.
  std::optional<protocol::Session> Load() const;
  void Save(const protocol::Session& session) const;
  void Remove() const;
  /// Signs out but keeps the file, which is an anonymous user's only way into their account.
  void Retire(std::string_view reason) const;

 private:
  std::filesystem::path file_;
  crypto::KeyStore keyStore_;
};

}  // namespace orvessa::cloud
