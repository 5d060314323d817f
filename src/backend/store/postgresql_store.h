#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "backend/store/store.h"

namespace orvessa::backend {

/// A store in a PostgreSQL database, on one connection of its own, with the tables in the connection's first schema.
/// Several stores, in any processes, may share one database: writes take turns, reads see the state at their first
/// statement. Creates the tables, or brings older ones up to date; throws `StoreError`, also for a database that a
/// newer version wrote. A connection that breaks is made again at the next transaction.
std::unique_ptr<Store> OpenPostgresqlStore(const std::string& conninfo);

/// Of this process's PostgreSQL writers so far: the transactions committed that took documents as the process knew
/// them without asking, and the transactions done again, asking, as what they took was not so.
struct WritesTakenAsKnown {
  std::uint64_t committed = 0, wrong = 0;
};
WritesTakenAsKnown CountWritesTakenAsKnown();

/// Of this process's PostgreSQL readers: the reads answered from what was kept of their selection so far, and what
/// the answers kept now hold.
struct KeptAnswersHeld {
  std::uint64_t taken = 0;
  std::size_t bytes = 0, answers = 0;
};
KeptAnswersHeld CountKeptAnswers();

}  // namespace orvessa::backend
