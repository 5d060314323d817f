#include "platform/cloud/sync/session_file.h"

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/set_aside.h"

namespace orvessa::cloud {

std::optional<protocol::Session> SessionFile::Load() const {
  const std::optional<std::string> wrapped = ReadFile(file_);
  if (!wrapped) return std::nullopt;
  if (const auto content = keyStore_.Decrypt(AsBytes(*wrapped)))
    return FromValue<protocol::Session>(Decode(AsText(*content)));
  Log::Error("Cloud: the remembered sign-in is damaged and is kept as {}", SetAside(file_).string());
  return std::nullopt;
}

void SessionFile::Save(const protocol::Session& session) const {
  WriteFileAtomically(file_, AsText(keyStore_.Encrypt(AsBytes(Encode(ToValue(session))))), FileAccess::OwnerOnly);
}

void SessionFile::Remove() const { std::filesystem::remove(file_); }

void SessionFile::Retire(std::string_view reason) const {
  if (!std::filesystem::exists(file_)) return;
  Log::Warn("Cloud: signed out ({}); the old sign-in is kept as {}", reason, SetAside(file_).string());
}

}  // namespace orvessa::cloud
