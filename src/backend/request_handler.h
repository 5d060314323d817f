#pragma once

#include "backend/backend.h"

namespace orvessa::backend {

/// Answers one client request in one transaction: finds the caller, applies the rules, does the work. Requests that
/// hash a password are the exception: `Accounts` keeps the lock off the hashing.
class RequestHandler {
 public:
  /// `client` is the network address of the request's sender. A long answer is built in `room`.
  RequestHandler(Store& store, Accounts& accounts, const BackendOptions& options, std::string_view client,
                 std::string room = {});

  /// The response of the result, encoded: {"result": reply}. A refusal is a `cloud::Error`, and leaves everything as
  /// it was. `text` is the request as it came, `request` as taken apart from it.
  std::string Answer(cloud::protocol::Request request, std::string_view text);

 private:
  enum class Caller { Anyone, SignedIn };
  /// A response that is encoded already, result and all.
  struct Encoded {
    std::string text;
  };

  template <class Request>
  std::string Serve(cloud::protocol::Request& request, Caller caller, Store::Mode mode);

  cloud::protocol::Session On(const cloud::protocol::SignInAnonymously&);
  cloud::Value On(const cloud::protocol::SignOut&);
  cloud::Account On(const cloud::protocol::GetAccount&);
  cloud::Value On(const cloud::protocol::SendVerificationMail&);
  cloud::Value On(const cloud::protocol::SendResetMail&);
  Encoded On(const cloud::protocol::Read&);
  /// Moves the documents that it writes out of the request. Its answer goes to `committed_`, once the store knows the
  /// documents as stored.
  Encoded On(cloud::protocol::Commit&);
  /// The answer of a commit: the written documents that exist now.
  std::string CommitAnswer(const cloud::protocol::Commit& request);
  cloud::Value On(const cloud::protocol::CallFunction&);
  std::string ServeUpload(const cloud::protocol::Request& request);
  std::string On(const cloud::protocol::Download&);

  /// Appends an encoded `cloud::protocol::Answer`.
  void AnswerInterest(const cloud::protocol::Interest& interest, std::string& answer);
  void RequireFile(std::string_view bucket, std::string_view path) const;
  /// The room for a long answer, empty, beginning as a response does.
  std::string Opening();

  Store& store_;
  Accounts& accounts_;
  const BackendOptions& options_;
  Workspace workspace_;
  std::string_view client_;
  std::string_view text_;
  std::string_view token_;
  StoredAccount caller_;
  /// Of an anonymous sign-in: taken before its transaction, which a store may do more than once.
  std::string newAccountId_;
  std::string room_;
  std::string committed_;
};

}  // namespace orvessa::backend
