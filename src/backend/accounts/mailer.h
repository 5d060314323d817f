#pragma once

#include <filesystem>

#include "platform/cloud/record.h"

namespace orvessa::backend {

struct Mail {
  std::string to;
  std::string subject;
  std::string link;  ///< Holds a secret token that works once; empty for a notice.
  std::string sentAt;
};
BOOST_DESCRIBE_STRUCT(Mail, (), (to, subject, link, sentAt))

/// Where the backend's mails go.
class Mailer {
 public:
  virtual ~Mailer() = default;
  virtual void Send(const Mail& mail) = 0;
};

/// Stands in for a mail server: a bounded file that only its owner can read. It is kept apart from the store, so that
/// a copy of the store opens no account.
class Outbox final : public Mailer {
 public:
  explicit Outbox(std::filesystem::path file) : file_(std::move(file)) {}

  /// The outbox that belongs to a backend file.
  static Outbox Beside(const std::filesystem::path& backendFile) { return Outbox(backendFile.string() + ".outbox"); }

  void Send(const Mail& mail) override;
  /// Oldest first.
  std::vector<Mail> Read() const;

 private:
  std::filesystem::path file_;
};

}  // namespace orvessa::backend
