#include "backend/request_handler.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cstring>

#include "backend/access_rules.h"
#include "platform/cloud/value_codec.h"
#include "platform/core/strings.h"
#include "platform/core/time.h"

namespace orvessa::backend {

using namespace cloud::protocol;
using cloud::Error;
using cloud::ErrorCode;
using cloud::Value;

namespace {

void RequirePermission(bool allowed, std::string_view action, std::string_view path) {
  if (!allowed) throw Error(ErrorCode::PermissionDenied, fmt::format("Not allowed to {} {}", action, path));
}

template <class Result>
std::string EncodeResult(Result&& result) {
  return cloud::Encode(cloud::ToValue(std::forward<Result>(result)));
}

/// Appends a whole number as `Encode` writes it.
void AppendNumber(std::string& out, std::int64_t number) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

/// Appends a document of a read's answer as `Encode` writes it. Its head goes in at once, where its path is written as
/// it stands (no byte of it escaped), as nearly every path is; the fields, as they are stored, follow.
void AppendDocument(std::string& answer, const cloud::EncodedDocumentView& document) {
  constexpr std::string_view kPath = R"({"path":")", kSequence = R"(","sequence":)", kFields = R"(,"fields":)";
  constexpr std::size_t kDigits = 20;  // Of the longest 64-bit number, with its sign.
  std::array<char, 256> head;
  const std::string_view path = document.path;
  if (path.size() <= head.size() - kPath.size() - kSequence.size() - kDigits - kFields.size() &&
      cloud::codec::PlainRunEnd(path, 0) == path.size()) {
    char* out = head.data();
    const auto put = [&out](std::string_view text) {
      std::memcpy(out, text.data(), text.size());
      out += text.size();
    };
    put(kPath);
    put(path);
    put(kSequence);
    out = std::to_chars(out, out + kDigits, document.sequence).ptr;
    put(kFields);
    answer.append(head.data(), static_cast<std::size_t>(out - head.data()));
  } else {
    answer += R"({"path":)";
    cloud::AppendEncoded(answer, path);
    answer += R"(,"sequence":)";
    AppendNumber(answer, document.sequence);
    answer += R"(,"fields":)";
  }
  answer += document.fields;
  answer += '}';
}

/// What a response puts before its result.
constexpr std::string_view kResultOpening = R"({"result":)";

/// The response of an encoded result.
std::string Respond(std::string result) {
  result.insert(0, kResultOpening);
  result += '}';
  return result;
}

template <class Result>
std::string RespondWith(Result&& result) {
  return Respond(EncodeResult(std::forward<Result>(result)));
}

}  // namespace

RequestHandler::RequestHandler(Store& store, Accounts& accounts, const BackendOptions& options, std::string_view client,
                               std::string room)
    : store_(store),
      accounts_(accounts),
      options_(options),
      workspace_(store, options.registry, Time::UtcNow()),
      client_(client),
      room_(std::move(room)) {}

std::string RequestHandler::Opening() {
  // Once: a store that does the work again gets a string of its own.
  std::string opening = std::exchange(room_, {});
  opening.assign(kResultOpening);
  return opening;
}

template <class Body>
std::string RequestHandler::Serve(Request& request, Caller caller, Store::Mode mode) {
  token_ = request.token;
  // Taken apart once, its values moved rather than copied, though the store may do the work again; a body that is
  // malformed is refused only once the caller is known, as a caller who is not refused for it first.
  std::optional<Body> body;
  std::exception_ptr malformed;
  const auto takeApart = [&](Value&& value) {
    try {
      body.emplace(cloud::FromValue<Body>(std::move(value)));
    } catch (...) {
      malformed = std::current_exception();
    }
  };
  takeApart(std::move(request.body));
  // A commit's documents move on into the write, so the work done again takes its body apart again from the text.
  constexpr bool kUsesBodyUp = std::is_same_v<Body, Commit>;
  bool isAgain = false;
  std::string result;
  store_.Transact(mode, [&] {
    if (kUsesBodyUp && std::exchange(isAgain, true)) {
      body.reset();
      takeApart(cloud::FromValue<Request>(cloud::Decode(text_)).body);
    }
    if (caller == Caller::SignedIn) caller_ = accounts_.Authenticate(token_);
    if (malformed) std::rethrow_exception(malformed);
    auto reply = On(*body);
    if constexpr (std::is_same_v<decltype(reply), Encoded>) {
      result = std::move(reply.text);
    } else {
      result = RespondWith(std::move(reply));
    }
  });
  if constexpr (kUsesBodyUp) result = std::move(committed_);
  return result;
}

std::string RequestHandler::Answer(Request request, std::string_view text) {
  text_ = text;
  using enum Caller;
  constexpr Store::Mode kReads = Store::Mode::Read, kWrites = Store::Mode::Write;
  const std::string& op = request.op;
  if (op == Read::kName) return Serve<Read>(request, SignedIn, kReads);
  if (op == Commit::kName) return Serve<Commit>(request, SignedIn, kWrites);
  if (op == CallFunction::kName) return Serve<CallFunction>(request, SignedIn, kWrites);
  if (op == Upload::kName) return ServeUpload(request);
  if (op == Download::kName) return Serve<Download>(request, SignedIn, kReads);
  if (op == GetAccount::kName) return Serve<GetAccount>(request, SignedIn, kReads);
  if (op == SendVerificationMail::kName) return Serve<SendVerificationMail>(request, SignedIn, kWrites);
  if (op == SignOut::kName) return Serve<SignOut>(request, Anyone, kWrites);
  if (op == SendResetMail::kName) return Serve<SendResetMail>(request, Anyone, kWrites);
  if (op == SignInAnonymously::kName) {
    newAccountId_ = options_.newAccountId();
    return Serve<SignInAnonymously>(request, Anyone, kWrites);
  }
  // These hash a password or must keep what a refusal did, and so run their own transactions.
  if (op == SignIn::kName) {
    const auto body = cloud::FromValue<SignIn>(request.body);
    return RespondWith(accounts_.SignIn(body.email, body.password, client_));
  }
  if (op == LinkPassword::kName) {
    const auto body = cloud::FromValue<LinkPassword>(request.body);
    return RespondWith(accounts_.LinkPassword(request.token, body.email, body.password));
  }
  if (op == RenewSession::kName) {
    return RespondWith(accounts_.Renew(cloud::FromValue<RenewSession>(request.body).refreshToken));
  }
  if (op == ChangeEmail::kName) {
    const auto body = cloud::FromValue<ChangeEmail>(request.body);
    return RespondWith(accounts_.ChangeEmail(request.token, body.email, body.password, client_));
  }
  throw Error(ErrorCode::InvalidArgument, fmt::format("Unknown request \"{}\"", op));
}

Session RequestHandler::On(const SignInAnonymously&) {
  Session session = accounts_.CreateAnonymous(newAccountId_);
  workspace_.Set(UserDocumentPath(session.account.id), {{"accessRole", "User"},
                                                        {"userType", "User"},
                                                        {"status", "Active"},
                                                        {"refId", cloud::NewDocumentId()},
                                                        {"flags", 0},
                                                        {"createdAt", workspace_.Now()}});
  return session;
}

Value RequestHandler::On(const SignOut&) {
  accounts_.SignOut(token_);
  return {};
}

cloud::Account RequestHandler::On(const GetAccount&) { return PublicAccount(caller_); }

Value RequestHandler::On(const SendVerificationMail&) {
  accounts_.SendVerificationMail(caller_);
  return {};
}

Value RequestHandler::On(const SendResetMail& request) {
  accounts_.SendResetMail(request.email);
  return {};
}

// The answer of a read is written here rather than by `Encode`, so that each document's stored fields go into it as
// they are, unread, and are copied once: into the response itself, which is long.
RequestHandler::Encoded RequestHandler::On(const Read& request) {
  std::string reply = Opening();
  reply += '[';
  const std::size_t first = reply.size();
  for (const Interest& interest : request.interests) {
    if (reply.size() > first) reply += ',';
    const std::size_t start = reply.size();
    try {
      AnswerInterest(interest, reply);
    } catch (const Error& error) {
      reply.resize(start);
      reply += EncodeResult(cloud::protocol::Answer{.error = Failure{error.Code(), error.what()}});
    }
  }
  reply += "]}";
  return {std::move(reply)};
}

void RequestHandler::AnswerInterest(const Interest& interest, std::string& answer) {
  const std::string path = interest.selection.Path();
  cloud::RequireCollectionPath(interest.selection.collection);
  if (interest.selection.documentId) cloud::RequireDocumentPath(path);
  RequirePermission(MayRead(caller_.id, path), "read", path);
  // A read sees one snapshot, so without a version to compare the documents are found as the version is read, in one
  // trip to a store far away.
  if (!interest.knownVersion) store_.PrefetchVersion(path);
  std::optional<Store::EncodedDocumentViews> found;
  if (!interest.knownVersion) found = store_.FindEncodedDocumentViews(interest.selection);
  const std::int64_t version = store_.Version(path);
  answer += R"({"version":)";
  AppendNumber(answer, version);
  if (version != interest.knownVersion) {
    // Their texts lie where the store read them, and are copied only into the answer.
    const Store::EncodedDocumentViews views =
        found ? std::move(*found) : store_.FindEncodedDocumentViews(interest.selection);
    const std::vector<cloud::EncodedDocumentView>& documents = views.documents;
    // Room for all of it, and for what the response puts around it, so that the text grows once.
    constexpr std::size_t kAroundEach = 64, kAroundAll = 64;
    std::size_t size = answer.size() + kAroundAll;
    for (const cloud::EncodedDocumentView& document : documents) size += document.path.size() + document.fields.size();
    answer.reserve(size + documents.size() * kAroundEach);
    answer += R"(,"documents":[)";
    bool isFirst = true;
    for (const cloud::EncodedDocumentView& document : documents) {
      if (!std::exchange(isFirst, false)) answer += ',';
      AppendDocument(answer, document);
    }
    answer += ']';
  }
  answer += '}';
}

RequestHandler::Encoded RequestHandler::On(Commit& request) {
  if (request.writeId.empty()) throw Error(ErrorCode::InvalidArgument, "The write has no id");
  // Before the receipt, so that a repeat is judged as its original was.
  for (const cloud::Mutation& mutation : request.mutations) {
    cloud::RequireDocumentPath(mutation.path);
    RequirePermission(MayWrite(caller_.id, mutation.path, store_), "write", mutation.path);
  }
  std::vector<std::optional<cloud::Map>> made = workspace_.PrefetchFor(request.mutations);
  if (store_.PutReceipt(caller_.id, request.deviceId, request.writeId)) {
    for (std::size_t i = 0; i < request.mutations.size(); ++i) {
      const cloud::Mutation& mutation = request.mutations[i];
      // A set whose document was made beforehand had its jobs' reads fetched with it, as of a new document; should it
      // replace one, the jobs read anything more as they go, as fetching beforehand only saves trips.
      const bool readsFetched = made[i].has_value();
      const DocumentChange change = workspace_.Preview(mutation, std::move(made[i]));
      // Also after a merge or an update, which may grow a document past the limit that its own fields keep to.
      if (change.after) cloud::RequireDocumentSize(change.path, *change.after);
      RequirePermission(MayChange(change.path, change.before, change.after), "make this change to", change.path);
      workspace_.Apply(change, readsFetched);
    }
  }
  // A store far away may learn the sequences of the documents made only as it commits.
  store_.AnswerOnceStored([this, &request] { committed_ = CommitAnswer(request); });
  return {};
}

// The answer, the written documents that exist now, is written here as `Encode` writes a `Commit::Reply`, with each
// document's stored fields put in as they are, rather than read and written again.
std::string RequestHandler::CommitAnswer(const Commit& request) {
  std::string reply = Opening();
  reply += '[';
  bool isFirst = true;
  for (const cloud::Mutation& mutation : request.mutations) {
    const std::optional<cloud::EncodedDocument> document = store_.GetStoredEncodedDocument(mutation.path);
    if (!document) continue;
    if (!std::exchange(isFirst, false)) reply += ',';
    reply += R"({"fields":)";
    reply += document->fields;
    reply += R"(,"path":)";
    cloud::AppendEncoded(reply, document->path);
    reply += R"(,"sequence":)";
    AppendNumber(reply, document->sequence);
    reply += '}';
  }
  reply += "]}";
  return reply;
}

Value RequestHandler::On(const CallFunction& request) {
  const auto function = options_.registry.functions.find(request.name);
  if (request.region != options_.region || function == options_.registry.functions.end()) {
    throw Error(ErrorCode::NotFound,
                fmt::format("There is no function \"{}\" in \"{}\"", request.name, request.region));
  }
  return function->second(workspace_, caller_.id, request.argument);
}

std::string RequestHandler::ServeUpload(const Request& request) {
  // Reading a large file takes long, so it happens between the check of the caller and the short write.
  token_ = request.token;
  store_.Transact(Store::Mode::Read, [&] { caller_ = accounts_.Authenticate(token_); });
  const auto upload = cloud::FromValue<cloud::protocol::Upload>(request.body);
  RequireFile(upload.bucket, upload.path);
  RequirePermission(MayUpload(caller_.id, upload.path), "upload", upload.path);
  const std::optional<Bytes> content = DecodeBase64(upload.base64);
  if (!content) throw Error(ErrorCode::InvalidArgument, "The file is damaged");
  if (content->size() > kMaxFileBytes) {
    throw Error(ErrorCode::InvalidArgument,
                fmt::format("The file is larger than the limit of {} MiB for a file", kMaxFileBytes >> 20));
  }
  store_.Transact(Store::Mode::Write, [&] {
    accounts_.Authenticate(token_);
    store_.PutFile(upload.path, AsText(*content));
  });
  return RespondWith(Value());
}

std::string RequestHandler::On(const Download& request) {
  RequireFile(request.bucket, request.path);
  RequirePermission(MayDownload(caller_.id, request.path), "download", request.path);
  const std::optional<std::string> content = store_.GetFile(request.path);
  if (!content) throw Error(ErrorCode::NotFound, "There is no file " + request.path);
  return EncodeBase64(AsBytes(*content));
}

void RequestHandler::RequireFile(std::string_view bucket, std::string_view path) const {
  if (bucket != options_.bucket) throw Error(ErrorCode::NotFound, fmt::format("There is no bucket \"{}\"", bucket));
  cloud::RequireFilePath(path);
}

}  // namespace orvessa::backend
