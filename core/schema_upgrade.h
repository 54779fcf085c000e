#pragma once

#include "core/db/database.h"

namespace vendelo {

// The stored queries of the running auctions and shop items views, as the upgrade writes them.
extern const char kCurrentAuctionsSql[];
extern const char kCurrentMallItemsSql[];
// Marks every ended, unsold eBay record as a relist candidate.
extern const char kMarkRelistCandidatesSql[];
// The listing's field holding the moment of a final post that got no answer, Null when none.
extern const char kUnansweredPostField[];

// Brings an older listing database up to the current schema. Each step probes for one table
// or field and, when it is missing, creates it and fills in its starting values; a step that
// has run once never runs again on the same file. Each step is all or nothing; one that fails
// leaves the others to run, and the first failure is returned. A Defaults table without its row
// first gets the shipped row.
// The steps follow the releases that brought them; stepCount runs only the first ones, leaving
// the file as that release left it.
inline constexpr int kUpgradeStepCount = 8;
db::Error upgradeSchema(db::Database& database, int stepCount = kUpgradeStepCount);

}  // namespace vendelo
