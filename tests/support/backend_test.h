#pragma once

#include <unistd.h>

#include <cstdlib>

#include "backend/backend.h"
#include "backend/embedded_transport.h"
#include "backend/service.h"
#include "backend/store/postgresql_store.h"
#include "backend/store/sqlite_store.h"
#include "platform/cloud/client.h"
#include "platform/cloud/network_transport.h"
#include "platform/net/certificate.h"
#include "platform/postgresql/database.h"
#include "support/scene_test.h"

namespace orvessa::test {

/// A schema of its own in the PostgreSQL database that ORVESSA_TEST_STORE=postgresql:CONNINFO names, dropped at the
/// end, and the connection string of a store in it.
class ScratchSchema {
 public:
  /// Null without that setting.
  static std::unique_ptr<ScratchSchema> FromEnvironment() {
    constexpr std::string_view kPrefix = "postgresql:";
    const char* choice = std::getenv("ORVESSA_TEST_STORE");
    if (!choice || !std::string_view(choice).starts_with(kPrefix)) return nullptr;
    return std::make_unique<ScratchSchema>(std::string(choice).substr(kPrefix.size()));
  }

  explicit ScratchSchema(std::string conninfo) : conninfo_(std::move(conninfo)), database_(Connect(conninfo_)) {
    static int count = 0;
    name_ = fmt::format("test_{}_{}", ::getpid(), ++count);
    database_.ExecuteScript(R"(
        CREATE FUNCTION pg_temp.run_on_schema(statement text, name text) RETURNS void LANGUAGE plpgsql
        AS $$ BEGIN EXECUTE format(statement, name); END $$)");
    database_.Execute("SELECT pg_temp.run_on_schema('CREATE SCHEMA %I', convert_from($1, 'UTF8'))",
                      {postgresql::Bytes{name_}});
  }
  ~ScratchSchema() {
    try {
      database_.Execute("SELECT pg_temp.run_on_schema('DROP SCHEMA %I CASCADE', convert_from($1, 'UTF8'))",
                        {postgresql::Bytes{name_}});
    } catch (const postgresql::DatabaseError&) {
      // The cluster went before the test; it takes the schema with it.
    }
  }

  /// The database's, with the schema as the place of new tables.
  std::string Conninfo() const {
    return conninfo_.starts_with("postgresql://")
               ? fmt::format("{}{}options=-csearch_path%3D{}", conninfo_,
                             conninfo_.find('?') == std::string::npos ? '?' : '&', name_)
               : fmt::format("{} options='-csearch_path={}'", conninfo_, name_);
  }

 private:
  static postgresql::Database Connect(const std::string& conninfo) {
    try {
      return postgresql::Database(conninfo);
    } catch (const postgresql::DatabaseError& error) {
      throw std::runtime_error(
          fmt::format("ORVESSA_TEST_STORE names a database that cannot be used: {}", error.what()));
    }
  }

  std::string conninfo_;
  postgresql::Database database_;
  std::string name_;
};

/// A store of its own: in PostgreSQL with ORVESSA_TEST_STORE=postgresql:CONNINFO, else SQLite in memory.
class TestStore {
 public:
  TestStore()
      : schema_(ScratchSchema::FromEnvironment()),
        store_(schema_ ? backend::OpenPostgresqlStore(schema_->Conninfo()) : backend::OpenSqliteStore({})) {}

  backend::Store& operator*() const { return *store_; }
  backend::Store* operator->() const { return store_.get(); }
  /// Null for SQLite.
  const ScratchSchema* Schema() const { return schema_.get(); }

 private:
  std::unique_ptr<ScratchSchema> schema_;
  std::unique_ptr<backend::Store> store_;
};

/// The real backend with its seeds, in memory. Its accounts get the ids "u1", "u2" and so on. `->` is the operator,
/// whom no rule binds: `server->Merge("UserData/u1", {{"userType", "Physician"}})`. For a fixture with a stepped clock.
/// With ORVESSA_TEST_BACKEND=https in the environment, the clients reach it through a server on a loopback port, over
/// TLS, as devices reach a hosted backend; with ORVESSA_TEST_STORE=postgresql:CONNINFO, they do so too, and the backend
/// keeps its data in a schema of its own in that database.
class TestBackend {
 public:
  explicit TestBackend(backend::Registry registry = backend::StandardRegistry())
      : schema_(ScratchSchema::FromEnvironment()),
        backend_(std::make_shared<backend::Backend>(
            schema_ ? backend::OpenPostgresqlStore(schema_->Conninfo()) : backend::OpenSqliteStore({}), mailbox_,
            backend::BackendOptions{.passwordCost = 4,
                                    .newAccountId = [count = 0]() mutable { return "u" + std::to_string(++count); },
                                    .registry = std::move(registry)})) {
    backend_->Seed(ResourceFolder() / "backend");
    if (OverNetwork()) Listen();
    transport_ = NewTransport();
  }

  /// Serves the backend on a loopback port over TLS, if it does not yet, and gives the port.
  std::uint16_t Listen() {
    if (!service_) {
      const auto certificate = net::GenerateSelfSignedCertificate("localhost", {"localhost", "127.0.0.1"}, "test", 2);
      trusted_ = net::CertificatePem(certificate);
      service_ = std::make_unique<backend::Service>(
          net::HttpsServerOptions{.certificate = certificate}, [backend = backend_] { return backend; }, 1);
    }
    return service_->Port();
  }
  /// A client's way to the server at this loopback port, which leads to `Listen`'s.
  std::shared_ptr<cloud::NetworkTransport> TransportTo(std::uint16_t port) const {
    return std::make_shared<cloud::NetworkTransport>(cloud::NetworkTransportOptions{
        .url = fmt::format("https://127.0.0.1:{}", port), .trustedCertificatePem = trusted_, .trustSystem = false});
  }

  /// Whether the clients go through a server.
  static bool OverNetwork() {
    const char* choice = std::getenv("ORVESSA_TEST_BACKEND");
    return (choice && std::string_view(choice) == "https") || std::getenv("ORVESSA_TEST_STORE");
  }

  backend::Backend& operator*() const { return *backend_; }
  backend::Backend* operator->() const { return backend_.get(); }

  /// Installs the app's client on the device's data folder; again after each restart.
  cloud::Client& Connect() const { return cloud::Client::InstallDefault({Device::DataFolder(), transport_}); }
  /// Cuts the app's connection only.
  void SetOffline(bool offline) const {
    if (const auto network = std::dynamic_pointer_cast<cloud::NetworkTransport>(transport_)) {
      network->SetOffline(offline);
    } else {
      std::static_pointer_cast<backend::EmbeddedTransport>(transport_)->SetOffline(offline);
    }
  }
  /// A connection of its own, for another device's client.
  std::shared_ptr<cloud::Transport> NewTransport() const {
    if (service_) return TransportTo(service_->Port());
    return std::make_shared<backend::EmbeddedTransport>([backend = backend_] { return backend; });
  }

  /// A stored field by its dotted path; null when it or its document is missing.
  cloud::Value Field(std::string_view document, std::string_view field) const {
    const auto fields = backend_->Get(document);
    const cloud::Value* value = fields ? cloud::FindField(*fields, field) : nullptr;
    return value ? *value : cloud::Value();
  }
  const std::vector<backend::Mail>& Mails() const { return mailbox_->mails; }

 private:
  struct Mailbox : backend::Mailer {
    void Send(const backend::Mail& mail) override { mails.push_back(mail); }
    std::vector<backend::Mail> mails;
  };

  std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
  std::unique_ptr<ScratchSchema> schema_;
  std::shared_ptr<backend::Backend> backend_;
  std::string trusted_;
  std::unique_ptr<backend::Service> service_;
  std::shared_ptr<cloud::Transport> transport_;
};

/// A scene test whose app has a client and a backend. Each round trip takes one frame.
class BackendTest : public SceneTest {
 protected:
  BackendTest() { server.Connect(); }

  /// The backend lives on.
  void RestartProcess() {
    SceneTest::RestartProcess();
    server.Connect();
  }
  /// Long enough for listeners to hear what the operator or another device wrote, and for waiting writes to go out.
  static void Settle() { RunFor(0.5); }

  static cloud::Client& Client() { return cloud::Client::Default(); }
  backend::Backend& Backend() const { return *server; }
  void SetOffline(bool offline) const { server.SetOffline(offline); }

  TestBackend server;
};

}  // namespace orvessa::test

namespace orvessa::cloud {

inline void PrintTo(const Value& value, std::ostream* out) { *out << Encode(value); }

}  // namespace orvessa::cloud
