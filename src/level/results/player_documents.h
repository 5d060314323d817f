#pragma once

#include <string>
#include <string_view>

#include "platform/cloud/documents.h"

/// Where a play's documents go, and what happens when they cannot be written.
namespace orvessa::level {

/// The collection of that name under the played patient, else under the user. Throws while nobody is signed in.
cloud::CollectionReference PlayerCollection(std::string_view name);

/// Tells the log and the crash reporter; play continues.
void ReportLostData(const std::string& what, std::exception_ptr error);
/// Lets a write run on by itself, and reports its failure in that way.
Task<> ReportOnFailure(Task<> write, std::string what);

}  // namespace orvessa::level
