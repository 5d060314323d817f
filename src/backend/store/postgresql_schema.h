#pragma once

namespace orvessa::postgresql {
class Database;
}

namespace orvessa::backend {

/// Makes the store's tables in the database, or brings those of an older version up to date, in place, under a lock
/// so that servers that start at once make them once; throws `StoreError` when a newer version wrote them.
void CreateOrUpgradePostgresqlSchema(postgresql::Database& database);

}  // namespace orvessa::backend
