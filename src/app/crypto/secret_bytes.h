#pragma once

#include "platform/core/strings.h"
#include "platform/crypto/bytes.h"

namespace orvessa::app {

/// Key material that is overwritten with zeros when it goes out of scope.
class SecretBytes {
 public:
  explicit SecretBytes(Bytes bytes) : bytes_(std::move(bytes)) {}
  SecretBytes(const SecretBytes&) = default;
  SecretBytes& operator=(const SecretBytes&) = delete;
  ~SecretBytes() { crypto::Wipe(bytes_); }

  operator ByteView() const { return bytes_; }

 private:
  Bytes bytes_;
};

}  // namespace orvessa::app
