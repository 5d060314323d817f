#pragma once

#include <functional>
#include <memory>
#include <span>

#include "platform/cloud/encoded_parts.h"
#include "platform/cloud/model/selection.h"

namespace orvessa::backend {

struct StoredAccount {
  std::string id;
  std::string email = {};         ///< In lower case; empty for none.
  std::string passwordHash = {};  ///< Empty for an anonymous account.
  bool isEmailVerified = false;
  int failedSignIns = 0;
  DateTime lockedUntil = {};
};

/// Stored by number: append, never renumber.
enum class TokenPurpose {
  Session = 0,  ///< Access, for a short while.
  VerifyEmail = 1,
  ResetPassword = 2,
  Refresh = 3,       ///< Trades itself, once, for a new pair of tokens.
  SpentRefresh = 4,  ///< Kept so that a second use of a refresh token shows.
};

/// What a secret token entitles its holder to. The store knows only the token's hash.
struct StoredToken {
  std::string hash;
  TokenPurpose purpose = TokenPurpose::Session;
  std::string accountId;
  DateTime issuedAt;
  std::string family = {};       ///< The sign-in whose tokens these are; empty for mailed links and older sessions.
  std::string predecessor = {};  ///< Of a refresh token: the hash of the one that it replaced.
};

/// Failed attempts to sign in, noted under one key: a client's network address, or an e-mail address.
struct StoredFailures {
  int count = 0;
  DateTime last;
};

/// The store cannot work just now (a full disk, a lock) or is damaged. Nothing of the transaction was kept.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Everything the backend keeps. It checks no rights. One thread at a time, and every call inside a transaction.
class Store {
 public:
  enum class Mode { Read, Write };

  virtual ~Store() = default;

  /// Runs `work` on one consistent state, and keeps its changes durably unless it throws. The store's own failures
  /// leave it as `StoreError`.
  virtual void Transact(Mode mode, const std::function<void()>& work) = 0;
  /// Runs `answer` once the store knows what the transaction stored as it is stored (the sequences of the documents
  /// that it made among it): at once, or, for a store that learns that only as it commits, once the transaction is
  /// committed, before `Transact` returns. `answer` reads only documents that the transaction read or wrote, and
  /// writes nothing; it is not run when the transaction is not kept.
  virtual void AnswerOnceStored(std::function<void()> answer) { answer(); }
  /// What is wrong with the stored data; empty when it is sound.
  virtual std::vector<std::string> CheckIntegrity() = 0;

  virtual std::optional<cloud::StoredDocument> GetDocument(std::string_view path) = 0;
  /// The same with the fields as they are stored (`cloud::Encode`'s form), for an answer that passes them on unread;
  /// its `keys` are empty.
  virtual std::optional<cloud::EncodedDocument> GetStoredEncodedDocument(std::string_view path) {
    std::optional<cloud::StoredDocument> document = GetDocument(path);
    if (!document) return std::nullopt;
    return cloud::EncodedDocument{std::move(document->path), cloud::Encode(document->fields), document->sequence};
  }
  /// Says that the transaction is about to get these documents, so that a store far away can fetch them together.
  virtual void Prefetch(std::span<const std::string> paths) { (void)paths; }
  virtual std::vector<cloud::StoredDocument> FindDocuments(const cloud::Selection& selection) = 0;
  /// The same, with the fields as they are stored, for an answer that passes them on unread.
  virtual std::vector<cloud::EncodedDocument> FindEncodedDocuments(const cloud::Selection& selection) = 0;
  /// The same as views into what `holder` keeps, for an answer that copies them only into itself.
  struct EncodedDocumentViews {
    std::vector<cloud::EncodedDocumentView> documents;
    std::shared_ptr<const void> holder;
  };
  virtual EncodedDocumentViews FindEncodedDocumentViews(const cloud::Selection& selection) {
    auto found = std::make_shared<std::vector<cloud::EncodedDocument>>(FindEncodedDocuments(selection));
    EncodedDocumentViews views;
    views.documents.reserve(found->size());
    for (cloud::EncodedDocument& document : *found) {
      views.documents.push_back({document.path, document.fields, document.sequence, std::move(document.keys)});
    }
    views.holder = std::move(found);
    return views;
  }
  /// The document at `path` and all below it; every document for an empty path.
  virtual void ForEachDocumentBelow(std::string_view path, const std::function<void(cloud::StoredDocument)>& visit) = 0;
  /// None deletes the document.
  virtual void PutDocument(std::string_view path, const std::optional<cloud::Map>& fields) = 0;
  /// The same two with the fields in their encoded form (`cloud::Encode`'s), for a job that changes a few fields of a
  /// large document. Neither reads more than it must: what is read is left to the caller to check where it reads it,
  /// and what is written is stored as it is, of which only the indexed fields are read. The text is shared, not
  /// copied: what the transaction wrote, or what the store knows to be stored, it gives back as that very text, so
  /// that a caller who kept it knows it without comparing the bytes.
  virtual cloud::SharedText GetEncodedDocument(std::string_view path) = 0;
  /// `encoded` is `fields.Encoded()`, made once by the caller.
  virtual void PutEncodedDocument(std::string_view path, const cloud::EncodedMap& fields,
                                  cloud::SharedText encoded) = 0;
  /// How often a document, or the documents of a collection, have been written. A store need not count for a
  /// collection whose documents are each an account's own, such as `UserData`, which no client reads whole.
  virtual std::int64_t Version(std::string_view path) = 0;
  /// Says that the transaction will ask for this version, so that a store far away can fetch it with the next thing.
  virtual void PrefetchVersion(std::string_view path) { (void)path; }

  virtual std::optional<std::string> GetFile(std::string_view path) = 0;
  virtual void PutFile(std::string_view path, std::string_view content) = 0;
  /// The paths of all files below a folder; of every file for an empty one.
  virtual std::vector<std::string> ListFiles(std::string_view folder) = 0;
  virtual void EraseFile(std::string_view path) = 0;

  virtual std::optional<StoredAccount> GetAccount(std::string_view id) = 0;
  virtual std::optional<StoredAccount> FindAccountByEmail(std::string_view email) = 0;
  /// Oldest first.
  virtual std::vector<StoredAccount> ListAccounts() = 0;
  virtual void PutAccount(const StoredAccount& account) = 0;
  /// With its tokens and receipts.
  virtual void EraseAccount(std::string_view id) = 0;

  virtual std::optional<StoredToken> GetToken(std::string_view hash) = 0;
  /// All tokens of the account, of every purpose.
  virtual std::vector<StoredToken> ListTokens(std::string_view accountId) = 0;
  /// Adds the token, or replaces the one with its hash.
  virtual void PutToken(const StoredToken& token) = 0;
  virtual void EraseToken(std::string_view hash) = 0;
  virtual void EraseTokens(std::string_view accountId, TokenPurpose purpose) = 0;

  /// For the limit on mails: notes one now, and gives the number noted for the account since `since`, this one
  /// included.
  virtual int CountMail(std::string_view accountId, DateTime now, DateTime since) = 0;
  /// For the waits that failed sign-ins earn, which every server of one store shares: the failures under the key.
  virtual std::optional<StoredFailures> GetFailures(std::string_view key) = 0;
  /// Notes a failure at `now`, which adds to those after `forgetBefore` and starts anew otherwise; forgets the keys
  /// whose last failure came before that.
  virtual void CountFailure(std::string_view key, DateTime now, DateTime forgetBefore) = 0;
  virtual void EraseFailures(std::string_view key) = 0;
  /// Notes a device's latest write; false when that write was already the latest. A store far away may take it to be
  /// new without asking, in an attempt at the transaction that it does again where it was not.
  virtual bool PutReceipt(std::string_view accountId, std::string_view deviceId, std::string_view writeId) = 0;
};

}  // namespace orvessa::backend
