/*
 * Parses the server's command line, then either writes a self-signed certificate pair or serves
 * the backend over HTTPS until told to stop. RunServer fills one ServerArguments and passes it to
 * Serve, which tries the outbox, the certificate and the store before it makes the service, so
 * that a bad setting ends the start with an exception. When an operator key file is given, a
 * further route runs admin commands on the backend that the service hands it. The closing counts
 * are read once the service has stopped.
 */
#include "main/server/server.h"

#include <fcntl.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <ostream>
#include <sstream>
#include <system_error>

#include "backend/backend.h"
#include "backend/service.h"
#include "backend/store/postgresql_store.h"
#include "main/admin/admin.h"
#include "main/server/service_command.h"
#include "main/store_choice.h"
#include "platform/cloud/record.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/strings.h"
#include "platform/crypto/bytes.h"
#include "platform/crypto/hash.h"
#include "platform/crypto/secure_random.h"
#include "platform/net/certificate.h"
#include "platform/postgresql/database.h"

namespace orvessa::main {
namespace {

// The parser writes straight into these fields, so the object has to live until the parse is done.
// Empty text and zero stand for an option that was not given.
struct ServerArguments {
  // Loopback, so other machines reach the server only when --listen names another address.
  std::string listen = "127.0.0.1:8443";
  std::string store;
  std::string certificate;
  std::string key;
  std::string outbox;
  std::string operatorKey;
  int backends = 0;            ///< None: by the store.
  std::size_t bodyMemory = 0;  ///< MiB; 0 for the server's default.
  std::string folder;
};

// Turns a missing file into an exception that names it and its role. The move is spelled out
// because `*content` is not a plain local variable: returning it as it is would copy the text.
std::string Required(const std::filesystem::path& file, std::string_view what) {
  auto content = ReadFile(file);
  if (!content) throw std::runtime_error(fmt::format("The {} file {} does not exist", what, file.string()));
  return std::move(*content);
}

void MakeCertificate(const std::filesystem::path& folder, std::ostream& output) {
  // A pair in use stays: its clients trust that certificate, and a key written over is gone.
  for (const char* name : {"server.key", "server.crt"}) {
    // Both names are looked at before anything is written, so a folder that holds just one of the
    // two is refused as well and stays as it was.
    if (std::filesystem::exists(folder / name)) {
      throw std::runtime_error(
          fmt::format("{} exists already; remove it to make a new pair", (folder / name).string()));
    }
  }
  const auto certificate =
      net::GenerateSelfSignedCertificate("localhost", {"localhost", "127.0.0.1"}, "transient", 397);
  // Only the key is limited to its owner; the certificate is what clients are given to trust. The
  // key is written first, so no new certificate appears without its key beside it.
  WriteFileAtomically(folder / "server.key", net::PrivateKeyPem(certificate), FileAccess::OwnerOnly);
  WriteFileAtomically(folder / "server.crt", net::CertificatePem(certificate));
  output << fmt::format("Wrote {} and {}; clients trust the certificate with --trust {}\n",
                        (folder / "server.crt").string(), (folder / "server.key").string(),
                        (folder / "server.crt").string());
}

/// The server writes its mails while it answers requests; an outbox that it cannot read, or a folder in which it cannot
/// write, would fail each request that sends one, so it does not start.
void CheckOutbox(const std::filesystem::path& outbox) {
  try {
    // Reading comes first and finds a damaged file, whose ConversionError gets a message of its
    // own below.
    backend::Outbox(outbox).Read();
    // Made absolute first: a bare name such as orvessa-server.outbox has an empty parent path,
    // which names no folder to create or to probe.
    const std::filesystem::path folder = std::filesystem::absolute(outbox).parent_path();
    std::filesystem::create_directories(folder);
    // Creating a real file puts the question to the system itself, where permission bits alone
    // would miss a read-only mount, for example. mkostemp replaces the six X in place, so the name
    // has to be in a writable string.
    std::string probe = folder / ".outbox-probe-XXXXXX";
    const int file = mkostemp(probe.data(), O_CLOEXEC);
    if (file < 0) throw std::system_error(errno, std::generic_category(), "Cannot write in " + folder.string());
    ::close(file);
    ::unlink(probe.c_str());
  } catch (const std::system_error& error) {
    // Failures of create_directories arrive here too, as std::filesystem::filesystem_error derives
    // from std::system_error.
    throw std::runtime_error(
        fmt::format("The outbox {} cannot be used: {}; give --outbox FILE in a folder of the server's user",
                    outbox.string(), error.what()));
  } catch (const cloud::ConversionError& error) {
    throw std::runtime_error(fmt::format("The outbox {} is damaged: {}", outbox.string(), error.what()));
  }
}

/// The key in the file, made there first when the file does not exist yet.
std::string OperatorKey(const std::filesystem::path& file) {
  if (const auto stored = ReadFile(file)) {
    // Trimmed, as the file made below ends in a newline that is no part of the key. The length is
    // tested afterwards: 15 characters and a newline are refused, 16 pass.
    const std::string key(Trim(*stored));
    if (key.size() < 16) throw std::runtime_error(fmt::format("The operator key in {} is too short", file.string()));
    return key;
  }
  // 32 random bytes become 64 hex digits, so a key made here passes the length test at the next
  // start.
  const std::string key = EncodeHex(crypto::RandomBytes(32));
  WriteFileAtomically(file, key + "\n", FileAccess::OwnerOnly);
  Log::Info("Made the operator key {}", file.string());
  return key;
}

/// The operator's commands, for whoever gives the operator key: {"key", "arguments", "input"} in, the tool's output
/// out.
backend::ServiceRoute OperatorRoute(const std::string& key, const std::filesystem::path& outbox) {
  // The route keeps the hash rather than the key. Hashing also gives both sides of the later
  // comparison the same length, whatever length the caller sends.
  const Bytes keyHash = crypto::Sha256(AsBytes(key));
  return {std::string(kOperatorPath),
          [keyHash, outbox](const net::HttpRequest& request, const std::shared_ptr<backend::Backend>& backend) {
            std::vector<std::string> words;
            std::string given, input;
            try {
              // The key travels in the body, so the body must be decoded before the key can be
              // compared, and a malformed one gets 400 whatever key it holds. Each field may be
              // absent: a missing key becomes an empty one, which cannot match, as OperatorKey
              // returns at least 16 characters.
              const cloud::Map body = cloud::Decode(request.body).AsMap();
              given = body.contains("key") ? body.at("key").AsString() : "";
              input = body.contains("input") ? body.at("input").AsString() : "";
              words = cloud::FromValue<std::vector<std::string>>(body.contains("arguments") ? body.at("arguments")
                                                                                            : cloud::Array{});
            } catch (const cloud::ConversionError& error) {
              return net::HttpResponse{400, "text/plain",
                                       fmt::format("Malformed operator request: {}\n", error.what())};
            }
            // By their hashes, so that the time taken tells nothing of the key.
            if (!crypto::ConstantTimeEquals(crypto::Sha256(AsBytes(given)), keyHash)) {
              // Names the peer but not the key that it sent, which may be a mistyped form of the
              // right one.
              Log::Warn("An operator request from {} with a wrong key was refused", request.peer);
              return net::HttpResponse{403, "text/plain", "The operator key is wrong.\n"};
            }
            // The command reads and writes these strings in place of the server's own standard
            // streams, so each request has its own input and output.
            std::istringstream in(input);
            std::ostringstream out;
            try {
              RunAdminCommand(std::move(words), backend, outbox, in, out);
            } catch (const AdminNeedsInput& error) {
              // Has a status of its own, so that the caller can tell a command that wants input
              // from one that failed. This handler has to stay ahead of the general one, which
              // would answer 400.
              return net::HttpResponse{kAdminNeedsInputStatus, "text/plain", fmt::format("{}\n", error.what())};
            } catch (const std::exception& error) {
              // What the command had printed before it threw is dropped; the answer holds the
              // error's message alone.
              return net::HttpResponse{400, "text/plain", fmt::format("{}\n", error.what())};
            }
            return net::HttpResponse{200, "text/plain", out.str()};
          }};
}

// The order matters: whatever throws before `service` is made ends the start without a listening
// port. An empty `waitForStop` means waiting for SIGTERM or SIGINT.
void Serve(const ServerArguments& arguments, std::ostream& output, const std::function<void()>& waitForStop) {
  const StoreChoice store = ChooseStore(arguments.store, arguments.outbox);
  CheckOutbox(store.outbox);
  const auto [host, port] = SplitListen(arguments.listen);
  net::ServerCertificate certificate =
      net::ServerCertificateFromPem(Required(arguments.certificate, "certificate"), Required(arguments.key, "key"));
  // An expired certificate is only warned of; the server starts with it all the same.
  if (net::SecondsUntilExpiry(certificate) < 0) Log::Warn("The server's certificate has expired");

  // Opened once first, so that a store that cannot be used stops the server before it listens.
  store.OpenBackend();
  // Stays empty without an operator key, so the service is then given no operator path at all.
  std::vector<backend::ServiceRoute> routes;
  // OperatorKey may create the key file here, after the outbox, the certificate and the store have
  // passed their checks.
  if (!arguments.operatorKey.empty()) routes.push_back(OperatorRoute(OperatorKey(arguments.operatorKey), store.outbox));
  // The opener holds its own copy of `store` and opens a new backend at each call. Body memory
  // goes from MiB to bytes: 512 << 20 is 536870912, while 0 stays 0 and leaves the choice to the
  // server.
  backend::Service service(
      net::HttpsServerOptions{.address = host,
                              .port = port,
                              .certificate = std::move(certificate),
                              .bodyMemory = arguments.bodyMemory << 20},
      [store] { return store.OpenBackend(); },
      arguments.backends > 0 ? arguments.backends : backend::DefaultBackends(store.isDatabaseServer),
      std::move(routes));
  // Asks the service for the port instead of printing `port`, which may be 0 for a free one.
  // std::endl flushes, so that a process reading this line through a pipe gets it at once.
  output << fmt::format("Listening on https://{}:{}", HostForUrl(host), service.Port()) << std::endl;
  if (waitForStop) {
    waitForStop();
  } else {
    WaitForStopSignal();
  }
  Log::Info("Stopping: the requests under way are answered first");
  // Stopped before the counts are read, so that they include the requests answered during the
  // stop.
  service.Stop();
  if (store.isDatabaseServer) {
    // What an operator compares runs by: how often the writers took what the server knew rather than ask first.
    // And how often a read took the answer kept of its selection, and what those kept take.
    const backend::WritesTakenAsKnown taken = backend::CountWritesTakenAsKnown();
    const backend::KeptAnswersHeld kept = backend::CountKeptAnswers();
    // The shift gives whole KiB, rounded down: 1535 bytes print as 1.
    output << fmt::format(
                  "Stopped after {} trips to the database; {} writes in one trip, {} done again asking; {} reads "
                  "answered as kept, {} KiB kept in {} answers",
                  postgresql::RoundTrips(), taken.committed, taken.wrong, kept.taken, kept.bytes >> 10, kept.answers)
           << std::endl;
  }
}

}  // namespace

// Expects the words without the program's name. Help and make-certificate return before the
// server's own options are checked.
void RunServer(std::vector<std::string> words, std::ostream& output, std::function<void()> waitForStop) {
  ServerArguments arguments;
  CLI::App parser("Orvessa's backend as a network service, over HTTPS.", "orvessa-server");
  parser.add_option("--listen", arguments.listen, "HOST:PORT to listen on; port 0 takes a free one")
      ->capture_default_str();
  // Not marked as required here, nor are --certificate and --key, since make-certificate runs
  // without them; they are checked after the parse.
  parser.add_option("--store", arguments.store,
                    "sqlite:FILE, or postgresql:CONNINFO (a libpq connection string or URI; keep its password in "
                    "~/.pgpass or PGPASSFILE rather than on the command line)");
  parser.add_option("--outbox", arguments.outbox,
                    "The file of mails, which none is really sent; by default FILE.outbox beside a SQLite store, "
                    "else orvessa-server.outbox in the current folder");
  parser.add_option("--certificate", arguments.certificate, "The server's certificate (PEM), its chain behind it");
  parser.add_option("--key", arguments.key, "The certificate's private key (PEM)");
  parser.add_option("--operator-key", arguments.operatorKey,
                    "A file of the key with which orvessa-admin --backend https://... may run its commands here; made "
                    "when it does not exist. Without it the server takes no operator's commands");
  // The range refuses an explicit 0, so a 0 that reaches Serve means that the option was not given
  // and the store decides.
  parser
      .add_option("--backends", arguments.backends,
                  "Requests handled at once, each on a connection of its own to the store; by default 8 on SQLite, "
                  "and four for each processor (8 to 64) on PostgreSQL")
      ->check(CLI::Range(1, 256));
  // The upper limit of 1 << 20 MiB is 2^40 bytes after the shift in Serve, which fits a 64-bit
  // size.
  parser
      .add_option("--body-memory", arguments.bodyMemory,
                  "MiB for the bodies of all requests arriving or waiting at once, and of the answers going out; a "
                  "request or answer beyond gets 503. By default a quarter of the machine's memory, at most 512")
      ->check(CLI::Range(1, 1 << 20));
  CLI::App* make = parser.add_subcommand("make-certificate",
                                         "Writes server.crt and server.key, self-signed for localhost and 127.0.0.1");
  make->add_option("folder", arguments.folder)->required();
  try {
    std::ranges::reverse(words);  // The parser takes them from the back.
    parser.parse(words);
  } catch (const CLI::Success& help) {
    // The parser reports a call for help by throwing. CLI::Success derives from CLI::ParseError,
    // so it has to be caught first; otherwise --help would end as a failure.
    parser.exit(help, output, output);
    return;
  } catch (const CLI::ParseError& error) {
    throw std::runtime_error(std::string(error.what()) + "; see --help");
  }
  if (make->parsed()) {
    MakeCertificate(arguments.folder, output);
    return;
  }
  // Reached only when serving. One message covers all three, whichever is missing.
  if (arguments.store.empty() || arguments.certificate.empty() || arguments.key.empty()) {
    throw std::runtime_error("Give --store, --certificate and --key; see --help");
  }
  Serve(arguments, output, waitForStop);
}

}  // namespace orvessa::main
