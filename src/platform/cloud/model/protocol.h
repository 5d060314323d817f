#pragma once

// What client and backend say to each other. A request is the encoded map {"op": name, "token": session token,
// "body": record}; the answer is {"result": reply} or {"error": {"code", "message"}}.

#include "platform/cloud/account.h"
#include "platform/cloud/model/mutation.h"
#include "platform/cloud/model/selection.h"

namespace orvessa::cloud::protocol {

/// The largest file that the backend stores.
inline constexpr std::size_t kMaxFileBytes = 64 << 20;
/// The largest request that the backend reads: the largest file in Base64, with room to spare.
inline constexpr std::size_t kMaxRequestBytes = kMaxFileBytes / 3 * 4 + (1 << 20);

struct Request {
  std::string op;
  std::string token;
  Value body;
};
BOOST_DESCRIBE_STRUCT(Request, (), (op, token, body))

struct Failure {
  ErrorCode code = ErrorCode::Internal;
  std::string message;
};
BOOST_DESCRIBE_STRUCT(Failure, (), (code, message))

struct Response {
  Value result = {};
  std::optional<Failure> error = {};
};
BOOST_DESCRIBE_STRUCT(Response, (), (result, error))

/// A sign-in on one device. `token` grants access for a short while; then the device trades `refreshToken` for a new
/// pair. A session from before refresh tokens has none, and trades its own token once.
struct Session {
  std::string token;
  Account account;
  std::string refreshToken = {};
};
BOOST_DESCRIBE_STRUCT(Session, (), (token, account, refreshToken))

struct SignInAnonymously {
  static constexpr std::string_view kName = "signInAnonymously";
  using Reply = Session;
};
BOOST_DESCRIBE_STRUCT(SignInAnonymously, (), ())

struct SignIn {
  static constexpr std::string_view kName = "signIn";
  using Reply = Session;
  std::string email;
  std::string password;
};
BOOST_DESCRIBE_STRUCT(SignIn, (), (email, password))

/// Fails with `Unauthenticated` when the session has ended: signed out, ended by a change of password or address, or
/// renewed from two devices with one token.
struct RenewSession {
  static constexpr std::string_view kName = "renewSession";
  using Reply = Session;
  std::string refreshToken;
};
BOOST_DESCRIBE_STRUCT(RenewSession, (), (refreshToken))

/// Ends the session of the request's token, also once its access has expired.
struct SignOut {
  static constexpr std::string_view kName = "signOut";
  using Reply = Value;
};
BOOST_DESCRIBE_STRUCT(SignOut, (), ())

struct GetAccount {
  static constexpr std::string_view kName = "getAccount";
  using Reply = Account;
};
BOOST_DESCRIBE_STRUCT(GetAccount, (), ())

struct LinkPassword {
  static constexpr std::string_view kName = "linkPassword";
  using Reply = Account;
  std::string email;
  std::string password;
};
BOOST_DESCRIBE_STRUCT(LinkPassword, (), (email, password))

/// An account with a password must give it. The old address is told, and the account's other sessions end.
struct ChangeEmail {
  static constexpr std::string_view kName = "changeEmail";
  using Reply = Account;
  std::string email;
  std::string password = {};
};
BOOST_DESCRIBE_STRUCT(ChangeEmail, (), (email, password))

struct SendVerificationMail {
  static constexpr std::string_view kName = "sendVerificationMail";
  using Reply = Value;
};
BOOST_DESCRIBE_STRUCT(SendVerificationMail, (), ())

struct SendResetMail {
  static constexpr std::string_view kName = "sendResetMail";
  using Reply = Value;
  std::string email;
};
BOOST_DESCRIBE_STRUCT(SendResetMail, (), (email))

/// A selection, with the version of its result that the client already has.
struct Interest {
  Selection selection;
  std::optional<std::int64_t> knownVersion = {};
};
BOOST_DESCRIBE_STRUCT(Interest, (), (selection, knownVersion))

struct Answer {
  std::int64_t version = 0;
  std::optional<std::vector<StoredDocument>> documents;  ///< None when the known version still holds.
  std::optional<Failure> error;
};
BOOST_DESCRIBE_STRUCT(Answer, (), (version, documents, error))

/// The same as it travels, with each document's fields in their encoded form, checked but not read: for a device that
/// keeps them as they are, and reads each once, where it uses it.
struct EncodedAnswer {
  std::int64_t version = 0;
  std::optional<std::vector<EncodedDocument>> documents;
  std::optional<Failure> error;
};
BOOST_DESCRIBE_STRUCT(EncodedAnswer, (), (version, documents, error))

/// Serves single reads and listeners alike: one answer for each interest, all from the same moment.
struct Read {
  static constexpr std::string_view kName = "read";
  using Reply = std::vector<Answer>;
  std::vector<Interest> interests;
};
BOOST_DESCRIBE_STRUCT(Read, (), (interests))

/// Applies all mutations or none. A device sends one commit at a time and repeats it until it is answered; the
/// backend remembers each device's last `writeId`, so a repeat changes nothing.
struct Commit {
  static constexpr std::string_view kName = "commit";
  using Reply = std::vector<StoredDocument>;  ///< Those of the written documents that exist now.
  std::string deviceId;
  std::string writeId;
  std::vector<Mutation> mutations;
};
BOOST_DESCRIBE_STRUCT(Commit, (), (deviceId, writeId, mutations))

struct CallFunction {
  static constexpr std::string_view kName = "call";
  using Reply = Value;
  std::string region;
  std::string name;
  Value argument = {};
};
BOOST_DESCRIBE_STRUCT(CallFunction, (), (region, name, argument))

struct Upload {
  static constexpr std::string_view kName = "upload";
  using Reply = Value;
  std::string bucket;
  std::string path;
  std::string base64;
};
BOOST_DESCRIBE_STRUCT(Upload, (), (bucket, path, base64))

struct Download {
  static constexpr std::string_view kName = "download";
  using Reply = std::string;  ///< Base64.
  std::string bucket;
  std::string path;
};
BOOST_DESCRIBE_STRUCT(Download, (), (bucket, path))

}  // namespace orvessa::cloud::protocol
