/*
 * Wraps a store behind the same interface and hands each call, with its arguments and result, to
 * the store it owns. It adds no state, lock or error handling, so exceptions and waiting pass
 * straight through to the caller. A subclass overrides single methods and goes on through the base
 * method or inner_. Such an override sees only calls made on the wrapper, not those the inner
 * store makes on itself.
 */
#pragma once

#include <functional>
#include <memory>

#include "backend/store/store.h"

namespace orvessa::test {

/// Forwards every call to another store, so that a test's store may watch or hold the few calls it cares about.
class ForwardingStore : public backend::Store {
 public:
  // Takes ownership. The store must not be null, since the methods use it without a check.
  explicit ForwardingStore(std::unique_ptr<backend::Store> inner) : inner_(std::move(inner)) {}

  // The inner store decides when and whether the work runs. Calls that the work makes on the
  // wrapper still pass through a subclass's overrides.
  void Transact(Mode mode, const std::function<void()>& work) override { inner_->Transact(mode, work); }
  std::vector<std::string> CheckIntegrity() override { return inner_->CheckIntegrity(); }
  std::optional<cloud::StoredDocument> GetDocument(std::string_view path) override { return inner_->GetDocument(path); }
  std::vector<cloud::StoredDocument> FindDocuments(const cloud::Selection& selection) override {
    return inner_->FindDocuments(selection);
  }
  std::vector<cloud::EncodedDocument> FindEncodedDocuments(const cloud::Selection& selection) override {
    return inner_->FindEncodedDocuments(selection);
  }
  // The visitor is passed on as it is, so an override can wrap it to watch single documents.
  void ForEachDocumentBelow(std::string_view path, const std::function<void(cloud::StoredDocument)>& visit) override {
    inner_->ForEachDocumentBelow(path, visit);
  }
  void PutDocument(std::string_view path, const std::optional<cloud::Map>& fields) override {
    inner_->PutDocument(path, fields);
  }
  cloud::SharedText GetEncodedDocument(std::string_view path) override { return inner_->GetEncodedDocument(path); }
  // Not routed through PutDocument: a subclass that watches document writes must override both.
  // The text is moved on, so an override that needs it afterwards must keep its own copy.
  void PutEncodedDocument(std::string_view path, const cloud::EncodedMap& fields, cloud::SharedText encoded) override {
    inner_->PutEncodedDocument(path, fields, std::move(encoded));
  }
  std::int64_t Version(std::string_view path) override { return inner_->Version(path); }
  std::optional<std::string> GetFile(std::string_view path) override { return inner_->GetFile(path); }
  void PutFile(std::string_view path, std::string_view content) override { inner_->PutFile(path, content); }
  std::vector<std::string> ListFiles(std::string_view folder) override { return inner_->ListFiles(folder); }
  void EraseFile(std::string_view path) override { inner_->EraseFile(path); }
  std::optional<backend::StoredAccount> GetAccount(std::string_view id) override { return inner_->GetAccount(id); }
  std::optional<backend::StoredAccount> FindAccountByEmail(std::string_view email) override {
    return inner_->FindAccountByEmail(email);
  }
  std::vector<backend::StoredAccount> ListAccounts() override { return inner_->ListAccounts(); }
  void PutAccount(const backend::StoredAccount& account) override { inner_->PutAccount(account); }
  void EraseAccount(std::string_view id) override { inner_->EraseAccount(id); }
  std::optional<backend::StoredToken> GetToken(std::string_view hash) override { return inner_->GetToken(hash); }
  std::vector<backend::StoredToken> ListTokens(std::string_view accountId) override {
    return inner_->ListTokens(accountId);
  }
  void PutToken(const backend::StoredToken& token) override { inner_->PutToken(token); }
  void EraseToken(std::string_view hash) override { inner_->EraseToken(hash); }
  void EraseTokens(std::string_view accountId, backend::TokenPurpose purpose) override {
    inner_->EraseTokens(accountId, purpose);
  }
  // Both times come from the caller and no clock is read here, which also holds for CountFailure.
  int CountMail(std::string_view accountId, DateTime now, DateTime since) override {
    return inner_->CountMail(accountId, now, since);
  }
  std::optional<backend::StoredFailures> GetFailures(std::string_view key) override { return inner_->GetFailures(key); }
  void CountFailure(std::string_view key, DateTime now, DateTime forgetBefore) override {
    inner_->CountFailure(key, now, forgetBefore);
  }
  void EraseFailures(std::string_view key) override { inner_->EraseFailures(key); }
  // The answer belongs to the inner store, so an override that forwards should hand it back.
  bool PutReceipt(std::string_view accountId, std::string_view deviceId, std::string_view writeId) override {
    return inner_->PutReceipt(accountId, deviceId, writeId);
  }

 protected:
  // Protected, so that a subclass can reach the real store without passing through its own
  // overrides.
  std::unique_ptr<backend::Store> inner_;
};

}  // namespace orvessa::test
