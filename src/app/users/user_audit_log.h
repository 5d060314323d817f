#pragma once

#include <boost/describe/class.hpp>
#include <optional>
#include <string>

#include "platform/cloud/documents.h"

namespace orvessa::app {

enum class AuditLogStatus { Success, Failed, Warning };

/// Which point of an operation a record marks.
enum class AuditLogOperationStatus { None, Start, Finish, OneOff };

/// A record of the user's "AuditLogs". Write it through UserManager::WriteAuditLog.
struct UserAuditLog {
  DateTime createdAt;
  std::string type;  ///< Names the operation.
  AuditLogStatus status = AuditLogStatus::Success;
  AuditLogOperationStatus operationStatus = AuditLogOperationStatus::None;
  std::string message;
  cloud::Map data;

  /// None while nobody is signed in.
  static std::optional<cloud::CollectionReference> Collection();

  /// These four make a record of this moment.
  static UserAuditLog InitLog(std::string type, AuditLogStatus status, std::string message,
                              AuditLogOperationStatus operationStatus, cloud::Map data = {});
  static UserAuditLog InitStartLog(std::string type, AuditLogStatus status, std::string message = {},
                                   cloud::Map data = {});
  static UserAuditLog InitFinishLog(std::string type, AuditLogStatus status, std::string message = {},
                                    cloud::Map data = {});
  static UserAuditLog InitOneOffLog(std::string type, AuditLogStatus status, std::string message = {},
                                    cloud::Map data = {});

  /// Both make a one-off record and start its write. They never throw.
  static void InitSaveOneOffLog(const std::string& type, AuditLogStatus status, const std::string& message = {},
                                cloud::Map data = {});
  static void Warning(const std::string& type, AuditLogStatus status, const std::string& message = {},
                      cloud::Map data = {}) {
    InitSaveOneOffLog(type, status, message, std::move(data));
  }
};
BOOST_DESCRIBE_STRUCT(UserAuditLog, (), (createdAt, type, status, operationStatus, message, data))

}  // namespace orvessa::app
