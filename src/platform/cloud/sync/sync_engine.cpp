#include "platform/cloud/sync/sync_engine.h"

#include <algorithm>
#include <limits>

#include "platform/core/log.h"

namespace orvessa::cloud {
namespace {

constexpr const char* kCacheFile = "cache.db";
constexpr const char* kQueueFile = "writes.db";

/// A document that only this device has yet is newer than any other.
constexpr std::int64_t kFirstUnsentSequence = std::numeric_limits<std::int64_t>::max() / 2;

/// The request may still succeed later, so nothing must be concluded from it.
bool IsUnanswered(const Error& error) {
  return error.Code() == ErrorCode::Unavailable || error.Code() == ErrorCode::Unauthenticated ||
         error.Code() == ErrorCode::SessionExpired;
}

}  // namespace

SyncEngine::SyncEngine(const std::filesystem::path& dataFolder, Transport& transport)
    : folder_(FolderIn(dataFolder)),
      transport_(transport),
      sessionFile_(folder_ / "session", crypto::KeyStore(dataFolder)),
      endedFile_(folder_ / "ended-session", crypto::KeyStore(dataFolder)),
      session_(sessionFile_.Load()) {
  if (const auto ended = endedFile_.Load()) endedAccount_ = ended->account;
}

void SyncEngine::ForgetEndedAccount() {
  endedAccount_.reset();
  endedFile_.Remove();
}

std::optional<Account> SyncEngine::CurrentAccount() const {
  return session_ ? std::optional(session_->account) : std::nullopt;
}

Account SyncEngine::SignIn(protocol::Session session) {
  Flush();
  if (!session_ || session_->account.id != session.account.id) ClearCache();
  sessionFile_.Save(session);
  EndSessionAtBackend();
  SetSession(std::move(session));
  return session_->account;
}

Account SyncEngine::UpdateAccount(Account account) {
  if (session_ && session_->account != account) {
    protocol::Session updated = *session_;
    updated.account = account;
    sessionFile_.Save(updated);
    session_ = std::move(updated);
  }
  return account;
}

void SyncEngine::SignOut() {
  Guarded("Cloud: could not send the last changes", [this] { Flush(); });
  EndSessionAtBackend();
  SetSession(std::nullopt);
  sessionFile_.Remove();
}

void SyncEngine::EndSessionAtBackend() {
  if (!session_) return;
  try {
    Call(transport_, session_->token, protocol::SignOut{});
  } catch (const Error& error) {
    // The token is forgotten here all the same, and nobody else has it.
    Log::Debug("Cloud: the backend did not hear of the sign-out: {}", error.what());
  }
}

void SyncEngine::SetSession(std::optional<protocol::Session> session) {
  if (session && endedAccount_ && endedAccount_->id == session->account.id) ForgetEndedAccount();
  session_ = std::move(session);
  lapsedAccountId_.reset();
  queue_.reset();
  for (auto& [id, watch] : watches_) watch.interest.knownVersion.reset();
}

template <class Exchanged>
auto SyncEngine::Renewing(const Exchanged& exchange) {
  for (bool renewed = false;; renewed = true) {
    try {
      return exchange(session_ ? session_->token : "");
    } catch (const Error& error) {
      // An unknown access token may be one that a renewal replaced, whose answer never arrived.
      const bool mayRenew = error.Code() == ErrorCode::SessionExpired || error.Code() == ErrorCode::Unauthenticated;
      if (!mayRenew || !session_ || renewed) {
        LapseOn(error);
        throw;
      }
    }
    RenewSession();
  }
}

std::vector<protocol::EncodedAnswer> SyncEngine::SendRead(const protocol::Read& request) {
  return Renewing([&](const std::string& token) { return CallEncoded(transport_, token, request); });
}

Value SyncEngine::SendValue(std::string_view op, Value body, std::string_view kept) {
  return Renewing([&](const std::string& token) { return Exchange(transport_, op, token, body, kept); });
}

void SyncEngine::RenewSession() {
  // A session from before refresh tokens trades its own token.
  const std::string& refreshToken = session_->refreshToken.empty() ? session_->token : session_->refreshToken;
  protocol::Session renewed;
  try {
    renewed = Call(transport_, "", protocol::RenewSession{refreshToken});
  } catch (const Error& error) {
    LapseOn(error);
    throw;
  }
  // A kill before the file is replaced leaves the old refresh token, which the backend takes once more.
  sessionFile_.Save(renewed);
  session_ = std::move(renewed);
}

void SyncEngine::LapseOn(const Error& error) {
  if (error.Code() != ErrorCode::Unauthenticated || !session_) return;
  Account account = session_->account;
  endedFile_.Save({.account = account});
  endedAccount_ = account;
  SetSession(std::nullopt);
  lapsedAccountId_ = std::move(account.id);
  sessionFile_.Retire(error.what());
}

View SyncEngine::Read(const Selection& selection, bool cacheOnly) {
  if (!cacheOnly) {
    try {
      Flush();
      protocol::EncodedAnswer answer = std::move(At(SendRead(protocol::Read{{{selection}}}), 0));
      if (answer.error) throw Error(answer.error->code, answer.error->message);
      return Overlay(selection, {Cache().Remember(selection, std::move(answer.documents.value())), false});
    } catch (const Error& error) {
      if (error.Code() != ErrorCode::Unavailable) throw;
    }
  }
  if (auto view = CachedView(selection)) return std::move(*view);
  throw Error(ErrorCode::Unavailable, fmt::format("{} is not in the cache{}", selection.Path(),
                                                  cacheOnly ? "" : ", and the backend cannot be reached"));
}

std::string SyncEngine::Write(std::vector<Mutation> mutations) {
  for (const Mutation& mutation : mutations) {
    mutation.Validate();
    // Refused at once, rather than kept as a write that can never go out.
    RequireDocumentSize(mutation.path, mutation.fields);
  }
  if (!session_ && !lapsedAccountId_) throw Error(ErrorCode::Unauthenticated, "Nobody is signed in");
  try {
    ++localChanges_;
    return Queue().Push(std::move(mutations));
  } catch (const sqlite::DatabaseError& error) {
    throw Error(ErrorCode::Unavailable, fmt::format("The change could not be saved on this device: {}", error.what()));
  }
}

void SyncEngine::Flush() {
  while (session_ && settings_ && !Queue().Writes().empty() && SendOldestWrite()) {
  }
}

bool SyncEngine::SendOldestWrite() {
  const WriteQueue::Write write = Queue().Writes().front();
  std::exception_ptr refusal;
  try {
    const auto written = Send(protocol::Commit{Queue().DeviceId(), write.id, write.mutations});
    for (const Mutation& mutation : write.mutations) {
      const Selection document = Selection::OfDocument(mutation.path);
      const auto now = std::ranges::find(written, mutation.path, &StoredDocument::path);
      Cache().Remember(document, now != written.end() ? std::vector{*now} : std::vector<StoredDocument>());
    }
  } catch (const Error& error) {
    if (IsUnanswered(error)) return false;
    refusal = std::current_exception();
  }
  // Last, so that a kill before this point only makes the write go out again.
  Queue().Pop();
  ++localChanges_;
  std::vector<std::string> paths;
  if (refusal) {
    for (const Mutation& mutation : write.mutations) paths.push_back(mutation.path);
  }
  news_.answeredWrites.push_back({write.id, refusal, std::move(paths)});
  return true;
}

SyncEngine::News SyncEngine::Sync() {
  Flush();
  if (session_ && !watches_.empty()) RefreshWatches();
  return std::exchange(news_, {});
}

void SyncEngine::RefreshWatches() {
  protocol::Read request;
  for (const auto& [id, watch] : watches_) request.interests.push_back(watch.interest);
  std::vector<protocol::EncodedAnswer> answers;
  try {
    answers = SendRead(request);
  } catch (const Error& error) {
    if (!IsUnanswered(error)) throw;
    if (session_) RefreshWatchesOffline();
    return;
  }
  std::ptrdiff_t index = 0;
  for (auto& [id, watch] : watches_) {
    protocol::EncodedAnswer& answer = At(answers, index++);
    if (answer.error) {
      watch = {.interest = {watch.interest.selection}};
    } else if (answer.documents || watch.seenLocalChanges != localChanges_) {
      if (answer.documents) {
        watch.confirmed = Cache().Remember(watch.interest.selection, std::move(*answer.documents));
        watch.interest.knownVersion = answer.version;
      }
      Report(id, watch, Overlay(watch.interest.selection, {watch.confirmed.value(), false}));
    }
  }
}

void SyncEngine::RefreshWatchesOffline() {
  for (auto& [id, watch] : watches_) {
    watch.interest.knownVersion.reset();
    const bool justCutOff = std::exchange(watch.confirmed, std::nullopt).has_value();
    if (!justCutOff && watch.seenLocalChanges == localChanges_) continue;
    if (auto view = CachedView(watch.interest.selection)) {
      Report(id, watch, std::move(*view));
    } else {
      // That the cache has dropped a document does not mean that it was deleted.
      Report(id, watch, Overlay(watch.interest.selection, {watch.reported.value_or(View()).documents, true}));
    }
  }
}

void SyncEngine::Report(WatchId id, WatchState& watch, View view) {
  watch.seenLocalChanges = localChanges_;
  if (watch.reported == view) return;
  watch.reported = view;
  news_.views.emplace_back(id, std::move(view));
}

std::optional<View> SyncEngine::CachedView(const Selection& selection) {
  // A waiting write may push a document out of a limited result and so make room for the next.
  Selection unlimited = selection;
  unlimited.limit.reset();
  auto cached = Cache().Find(unlimited);
  if (!cached) {
    const auto replacesIt = [&](const Mutation& m) {
      return selection.Covers(m.path) && (m.kind == MutationKind::Set || m.kind == MutationKind::Delete);
    };
    const auto isDecisive = [&](const WriteQueue::Write& write) {
      return std::ranges::any_of(write.mutations, replacesIt);
    };
    if (!session_ || std::ranges::none_of(Queue().Writes(), isDecisive)) return std::nullopt;
    cached.emplace();
  }
  return Overlay(selection, {std::move(*cached), true});
}

View SyncEngine::Overlay(const Selection& selection, View view) {
  std::vector<StoredDocument>& documents = view.documents;
  std::vector<std::string_view> deleted;
  std::int64_t nextSequence = kFirstUnsentSequence;
  const auto apply = [&](const Mutation& mutation) {
    auto document = std::ranges::find(documents, mutation.path, &StoredDocument::path);
    StoredDocument changed{mutation.path, {}, nextSequence++};
    std::optional<Map> fields;
    if (document != documents.end()) {
      changed.sequence = document->sequence;
      fields = std::move(document->fields);
      documents.erase(document);
    } else if (std::ranges::find(deleted, mutation.path) == deleted.end()) {
      // Outside the result so far, but the write may move it in.
      if (const auto cached = Cache().Find(Selection::OfDocument(mutation.path)); cached && !cached->empty()) {
        changed.sequence = cached->front().sequence;
        fields = cached->front().fields;
      }
    }
    fields = mutation.ApplyTo(std::move(fields), Value());
    if (!fields) return deleted.push_back(mutation.path);
    changed.fields = std::move(*fields);
    documents.push_back(std::move(changed));
  };
  if (session_) {
    for (const WriteQueue::Write& write : Queue().Writes()) {
      for (const Mutation& mutation : write.mutations) {
        if (selection.Covers(mutation.path)) apply(mutation);
      }
    }
  }
  documents = selection.Apply(std::move(documents));
  return view;
}

void SyncEngine::ClearCache() {
  cache_.reset();
  sqlite::Database::Remove(folder_ / kCacheFile);
  for (auto& [id, watch] : watches_) watch.interest.knownVersion.reset();
}

void SyncEngine::CloseFiles() {
  cache_.reset();
  queue_.reset();
}

DocumentCache& SyncEngine::Cache() {
  if (!cache_) {
    // What an earlier run kept must not outlast the choice to keep nothing.
    if (!settings_.value().persistenceEnabled) sqlite::Database::Remove(folder_ / kCacheFile);
    cache_.emplace(folder_ / kCacheFile, *settings_);
  }
  return *cache_;
}

WriteQueue& SyncEngine::Queue() {
  if (!queue_) queue_.emplace(folder_ / kQueueFile, session_ ? session_->account.id : lapsedAccountId_.value());
  return *queue_;
}

}  // namespace orvessa::cloud
