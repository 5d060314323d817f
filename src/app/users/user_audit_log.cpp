#include "app/users/user_audit_log.h"

#include "app/users/user_manager.h"

namespace orvessa::app {

std::optional<cloud::CollectionReference> UserAuditLog::Collection() {
  return UserManager::UserDataSubCollection("AuditLogs");
}

UserAuditLog UserAuditLog::InitLog(std::string type, AuditLogStatus status, std::string message,
                                   AuditLogOperationStatus operationStatus, cloud::Map data) {
  return {Time::UtcNow(), std::move(type), status, operationStatus, std::move(message), std::move(data)};
}

UserAuditLog UserAuditLog::InitStartLog(std::string type, AuditLogStatus status, std::string message, cloud::Map data) {
  return InitLog(std::move(type), status, std::move(message), AuditLogOperationStatus::Start, std::move(data));
}

UserAuditLog UserAuditLog::InitFinishLog(std::string type, AuditLogStatus status, std::string message,
                                         cloud::Map data) {
  return InitLog(std::move(type), status, std::move(message), AuditLogOperationStatus::Finish, std::move(data));
}

UserAuditLog UserAuditLog::InitOneOffLog(std::string type, AuditLogStatus status, std::string message,
                                         cloud::Map data) {
  return InitLog(std::move(type), status, std::move(message), AuditLogOperationStatus::OneOff, std::move(data));
}

void UserAuditLog::InitSaveOneOffLog(const std::string& type, AuditLogStatus status, const std::string& message,
                                     cloud::Map data) {
  Guarded(fmt::format("Could not write out log message: {} -> {}.", type, message),
          [&] { UserManager::Instance()->WriteAuditLog(InitOneOffLog(type, status, message, std::move(data))); });
}

}  // namespace orvessa::app
