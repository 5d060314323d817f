#include "backend/accounts/mailer.h"

#include "platform/core/files.h"

namespace orvessa::backend {
namespace {

constexpr std::size_t kMaxMails = 200;

}  // namespace

// Mails are sent inside a write transaction, which keeps other processes from replacing the file meanwhile.
void Outbox::Send(const Mail& mail) {
  std::vector<Mail> mails = Read();
  if (mails.size() >= kMaxMails) mails.erase(mails.begin());
  mails.push_back(mail);
  WriteFileAtomically(file_, cloud::ToJson(cloud::ToValue(mails), 2), FileAccess::OwnerOnly);
}

std::vector<Mail> Outbox::Read() const {
  return cloud::FromValue<std::vector<Mail>>(cloud::ParseJson(ReadFile(file_).value_or("[]")));
}

}  // namespace orvessa::backend
