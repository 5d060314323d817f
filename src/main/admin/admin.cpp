/*
 * Runs the operator's commands, either on a store opened here or by sending them to a server.
 * `RunAdmin` and `RunAdminCommand` register the same commands through `AddCommands`. Parsing only
 * fills an `Arguments` and notes which `Admin` method was chosen; the method is called afterwards,
 * once the backend is known. For a server, `RunRemotely` sends the words themselves, without the
 * options that concern only the tool. Results go to the output stream and failures are thrown.
 */
#include "main/admin/admin.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <istream>
#include <ostream>

#include "backend/access_rules.h"
#include "backend/backend.h"
#include "main/backend_link.h"
#include "main/store_choice.h"
#include "platform/core/files.h"
#include "platform/core/strings.h"
#include "platform/net/https.h"
#include "platform/net/net_error.h"

namespace orvessa::main {
namespace {

/// What the commands' arguments are read into.
struct Arguments {
  // An argument that was not given stays empty, and the commands test for that. `account` has two
  // uses: a user for `set-user` and `recount-statistics`, a link or an address for `follow`.
  std::string path, json, localFile, account, role, type, status;
};

// Serves a single command. The arguments and both streams are held by reference, so they must
// outlive it.
class Admin {
 public:
  Admin(std::shared_ptr<backend::Backend> backend, const std::filesystem::path& outbox, const Arguments& arguments,
        std::istream& input, std::ostream& output)
      : backend_(std::move(backend)), outbox_(outbox), arguments_(arguments), input_(input), output_(output) {}

  void Dump() { Print(backend_->Dump(arguments_.path)); }

  void Get() {
    const auto fields = backend_->Get(arguments_.path);
    if (!fields) throw std::runtime_error("There is no document " + arguments_.path);
    Print(*fields);
  }

  void Set() { backend_->Put(arguments_.path, cloud::Decode(arguments_.json).AsMap()); }
  void Merge() { backend_->Merge(arguments_.path, cloud::Decode(arguments_.json).AsMap()); }
  void Delete() { backend_->Delete(arguments_.path); }

  void Accounts() { Print(cloud::ToValue(backend_->ListAccounts())); }

  void SetUser() {
    cloud::Map changes{{"accessRole", arguments_.role}, {"userType", arguments_.type}, {"status", arguments_.status}};
    // Drops what was not given, so that the update leaves those fields alone: with only `--role
    // Therapist`, the one change left is `accessRole`.
    std::erase_if(changes, [](const auto& change) { return change.second == ""; });
    if (changes.empty()) throw std::runtime_error("Give at least one of --role, --type and --status");
    // Roles are documents, so they are looked up here, while the parser checks type and status
    // against fixed lists. For Therapist the document is AppAccess/Therapist.
    if (!arguments_.role.empty() && !backend_->Get(cloud::JoinPath("AppAccess", arguments_.role))) {
      throw std::runtime_error("There is no role " + arguments_.role);
    }
    backend_->Write({cloud::MutationKind::Update, backend::UserDocumentPath(FindAccountId()), std::move(changes)});
  }

  void Mail() { Print(cloud::ToValue(outbox_.Read())); }

  void Follow() {
    const std::string link = FindLink();
    std::string password;
    // Input is read only for a reset link, so other links neither wait for a line nor use one up.
    // The exception has its own type because a server answers it with `kAdminNeedsInputStatus`, on
    // which `RunRemotely` reads the line and sends the command again.
    if (backend::Accounts::IsResetLink(link) && !std::getline(input_, password)) {
      throw AdminNeedsInput("A reset link needs the new password on standard input");
    }
    Print(cloud::ToValue(backend_->FollowLink(link, password)));
  }

  void Files() { Print(cloud::ToValue(backend_->ListFiles())); }

  void PutFile() {
    const auto content = ReadFile(arguments_.localFile);
    // Tests whether the file could be read, not its length, so an empty file is stored too.
    if (!content) throw std::runtime_error("There is no file " + arguments_.localFile);
    backend_->PutFile(arguments_.path, *content);
  }

  void GetFile() {
    const auto content = backend_->GetFile(arguments_.path);
    if (!content) throw std::runtime_error("There is no stored file " + arguments_.path);
    WriteFileAtomically(arguments_.localFile, *content, FileAccess::OwnerOnly);
  }

  void DeleteRequested() { Print(cloud::ToValue(backend_->DeleteRequestedAccounts())); }

  void Recount() {
    std::optional<std::string> account;
    // Without a name the optional stays empty, which stands for all accounts. An empty name must
    // not reach `FindAccountId`, which is there to find exactly one.
    if (!arguments_.account.empty()) account = FindAccountId();
    Print(cloud::ToValue(backend_->RecountStatistics(account)));
  }

  void Check() {
    const auto problems = backend_->CheckIntegrity();
    // Damage is thrown rather than printed, so the command-line tool ends with status 1.
    if (!problems.empty()) throw std::runtime_error("The backend file is damaged:\n" + Join(problems, "\n"));
    output_ << "ok\n";
  }

 private:
  void Print(const cloud::Value& value) { output_ << cloud::ToJson(value, 2) << '\n'; }

  // Finds an account by "latest", by exact id or by e-mail address in any case. "latest" takes the
  // last entry, which relies on the list being oldest first; with no accounts it ends in the error
  // below.
  std::string FindAccountId() {
    const std::string& name = arguments_.account;
    const auto accounts = backend_->ListAccounts();
    if (name == "latest" && !accounts.empty()) return accounts.back().id;
    for (const cloud::Account& account : accounts) {
      // Without the test for an empty name, that name would match an account whose address is
      // empty.
      if (account.id == name || (!name.empty() && EqualsIgnoringCase(account.email, name))) return account.id;
    }
    throw std::runtime_error("There is no account " + name);
  }

  // Takes a name containing "://" as the link itself, and otherwise searches the outbox.
  std::string FindLink() const {
    const std::string& name = arguments_.account;
    if (Contains(name, "://")) return name;
    const auto mails = outbox_.Read();
    // Searches from the back for the newest match, and an empty name accepts any recipient. Mails
    // without a link are passed over: if an address got a reset link and then a plain notice, the
    // reset link is found.
    const auto mail = std::find_if(mails.rbegin(), mails.rend(), [&](const backend::Mail& each) {
      return !each.link.empty() && (name.empty() || EqualsIgnoringCase(each.to, name));
    });
    if (mail == mails.rend()) throw std::runtime_error("The outbox holds no such mail with a link");
    return mail->link;
  }

  std::shared_ptr<backend::Backend> backend_;
  backend::Outbox outbox_;
  const Arguments& arguments_;
  std::istream& input_;
  std::ostream& output_;
};

using Command = void (Admin::*)();

// The parser keeps references to `arguments` and `chosen`, so both must stay alive until parsing
// is over.
void AddCommands(CLI::App& parser, Arguments& arguments, Command& chosen) {
  const auto add = [&](const char* name, const char* help, Command command) {
    // The callback only notes the command, because the backend is not chosen yet while the parser
    // runs. `command` is captured by value, since the parameter is gone by the time of the call.
    return parser.add_subcommand(name, help)->callback([&chosen, command] { chosen = command; });
  };
  // Returns the subcommand so that a second positional argument can be added. Positionals fill in
  // the order they are added, so the path comes before the JSON or the file.
  const auto addWithPath = [&](const char* name, const char* help, Command command) {
    CLI::App* added = add(name, help, command);
    added->add_option("path", arguments.path)->required();
    return added;
  };
  add("dump", "Prints one JSON object, document path to fields", &Admin::Dump)
      ->add_option("path", arguments.path, "Only this document or collection, and all below it");
  addWithPath("get", "Prints one document", &Admin::Get);
  addWithPath("set", "Creates or replaces a document", &Admin::Set)->add_option("json", arguments.json)->required();
  addWithPath("merge", "Changes the given fields of a document", &Admin::Merge)
      ->add_option("json", arguments.json)
      ->required();
  addWithPath("delete", "Deletes a document", &Admin::Delete);

  add("accounts", "Lists the accounts, oldest first", &Admin::Accounts);
  CLI::App* setUser = add("set-user", "Sets a user's role, type or status", &Admin::SetUser);
  setUser->add_option("account", arguments.account, "An id, an e-mail address, or \"latest\"")->required();
  setUser->add_option("--role", arguments.role, "A document of AppAccess: User, Therapist, Developer");
  setUser->add_option("--type", arguments.type, "Physician for a therapist")
      ->check(CLI::IsMember({"User", "Physician"}));
  setUser->add_option("--status", arguments.status)->check(CLI::IsMember({"Active", "Inactive", "Deleted"}));
  add("delete-requested", "Erases the accounts whose users asked for it, with all their data", &Admin::DeleteRequested);

  add("mail", "Prints the outbox, oldest first", &Admin::Mail);
  // Shares `account` with the other commands, but `FindLink` reads it, so "latest" has no special
  // meaning here.
  add("follow", "Opens a mailed link; for a reset, reads the new password from standard input", &Admin::Follow)
      ->add_option("mail", arguments.account, "A link, or an address for its newest mail (default: the newest of all)");

  add("files", "Lists the stored files", &Admin::Files);
  addWithPath("put-file", "Stores a local file", &Admin::PutFile)->add_option("file", arguments.localFile)->required();
  addWithPath("get-file", "Saves a stored file", &Admin::GetFile)->add_option("file", arguments.localFile)->required();
  add("check", "Runs the database's integrity check", &Admin::Check);
  add("recount-statistics",
      "Recounts the statistics, insights and alerts from the stored results, should they have gone wrong; prints the "
      "players recounted",
      &Admin::Recount)
      ->add_option("account", arguments.account, "Only this account and its patients: an id, an e-mail or \"latest\"");
}

/// Parses the words into `parser`; false when it printed help and there is nothing more to do.
bool Parse(CLI::App& parser, std::vector<std::string> words, std::ostream& output) {
  // Requiring exactly one subcommand is what lets the callers use the chosen method without a null
  // test.
  parser.require_subcommand(1)->fallthrough();
  try {
    std::ranges::reverse(words);  // The parser takes them from the back.
    parser.parse(words);
  } catch (const CLI::Success& help) {
    // CLI::Success derives from CLI::ParseError, so this handler has to stand first; otherwise a
    // request for help would be reported as an error.
    parser.exit(help, output, output);
    return false;
  } catch (const CLI::ParseError& error) {
    throw std::runtime_error(std::string(error.what()) + "; see --help");
  }
  return true;
}

/// The words without the options that only the tool itself reads.
std::vector<std::string> CommandWords(const std::vector<std::string>& words,
                                      std::span<const std::string_view> options) {
  // Expects words that have already passed the parser, so an option standing alone is known to
  // have its value next. {"--trust", "FILE", "get", "a/b"} becomes {"get", "a/b"}: at index 0 the
  // option matches and index 1 is skipped with it. "--trust=FILE" is a single word, and only that
  // one is dropped.
  std::vector<std::string> command;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    const auto named = [&](std::string_view option) {
      return word == option || word.starts_with(fmt::format("{}=", option));
    };
    if (const auto option = std::ranges::find_if(options, named); option != options.end()) {
      if (word == *option) ++i;  // Its value follows.
      continue;
    }
    command.push_back(word);
  }
  return command;
}

struct RemoteOptions {
  std::string trust;        ///< A certificate file.
  std::string operatorKey;  ///< A file.
};

/// Sends the command to the server and prints its answer.
void RunRemotely(const std::string& url, const RemoteOptions& remote, std::vector<std::string> command,
                 std::istream& input, std::ostream& output) {
  // The key and the certificate are read before anything is sent, so a wrong path fails without a
  // request.
  if (remote.operatorKey.empty()) {
    throw std::runtime_error("A server takes the operator's commands only with --operator-key FILE, as it was started");
  }
  const std::optional<std::string> key = ReadFile(remote.operatorKey);
  if (!key) throw std::runtime_error("There is no operator key file " + remote.operatorKey);
  std::optional<std::string> trusted;
  if (!remote.trust.empty() && !(trusted = ReadFile(remote.trust))) {
    throw std::runtime_error("There is no certificate file " + remote.trust);
  }
  const auto send = [&](const std::optional<std::string>& typed) {
    // Trimmed because a text file usually ends in a line break, which is not part of the key.
    cloud::Map request{{"key", std::string(Trim(*key))}, {"arguments", cloud::ToValue(command)}};
    // Left out rather than sent empty, so that the request tells a missing line from an empty one.
    if (typed) request.emplace("input", *typed);
    try {
      net::HttpsClient client({.url = url, .trustedCertificatePem = trusted.value_or("")});
      return client.Send("POST", kOperatorPath, cloud::Encode(request));
    } catch (const net::NetError& error) {
      throw std::runtime_error(fmt::format("The server cannot be reached: {}", error.what()));
    }
  };
  net::HttpResponse response = send(std::nullopt);
  // A reset link's new password is read only once the server has found that the link is one.
  std::string password;
  // The status is tested first, so no input is used up for other answers. If there is no line to
  // read, the first answer stays and the next line reports it as a failure.
  if (response.status == kAdminNeedsInputStatus && std::getline(input, password)) response = send(password);
  if (response.status != 200) throw std::runtime_error(std::string(Trim(response.body)));
  output << response.body;
}

}  // namespace

void RunAdmin(std::vector<std::string> words, const std::filesystem::path& defaultFile, std::istream& input,
              std::ostream& output) {
  AppOptions options;
  std::string outbox;
  RemoteOptions remote;
  Arguments arguments;
  Command command = nullptr;
  CLI::App parser("The operator's tool for Orvessa's backend. It may run while the app does.", "orvessa-admin");
  parser.add_option("--data-dir", options.dataFolder, "The app's data folder");
  parser.add_option("--backend", options.backend,
                    "The backend's database file (default: in the data folder), the store of a server as its "
                    "--store names it (sqlite:FILE or postgresql:CONNINFO), or the server, https://HOST:PORT");
  parser.add_option("--outbox", outbox, "The outbox of a server's store, as its --outbox names it");
  parser.add_option("--trust", remote.trust, "A server's certificate to trust beside the system's");
  parser.add_option("--operator-key", remote.operatorKey,
                    "The file of a server's operator key, as its --operator-key names it");
  AddCommands(parser, arguments, command);
  // Hands over a copy, because `Parse` reverses its words and `CommandWords` needs them in their
  // order below.
  if (!Parse(parser, words, output)) return;

  // The settings that the app reads, when no option chooses the backend.
  const auto setting = [](std::string& option, const char* variable) {
    const char* value = std::getenv(variable);
    // An option given on the command line wins over the environment.
    if (option.empty() && value) option = value;
  };
  // The variable counts only when nothing else names a backend. With `--data-dir D` it is ignored,
  // and the file becomes D/backend.db.
  if (options.dataFolder.empty() && defaultFile.empty()) setting(options.backend, "ORVESSA_BACKEND");
  setting(remote.trust, "ORVESSA_TRUST");
  setting(remote.operatorKey, "ORVESSA_OPERATOR_KEY");
  // Both tests are needed: a store name can contain "://" as well, as when `postgresql:` is
  // followed by a connection URI, and must be opened here rather than contacted as a server.
  if (IsServerAddress(options.backend) && !IsStoreName(options.backend)) {
    constexpr std::array<std::string_view, 5> kOwnOptions{"--data-dir", "--backend", "--outbox", "--trust",
                                                          "--operator-key"};
    return RunRemotely(options.backend, remote, CommandWords(words, kOwnOptions), input, output);
  }
  const bool namesBackend = !options.dataFolder.empty() || !options.backend.empty();
  // An option or the variable comes first, then the caller's default file, and last the file in
  // the app's own data folder.
  const std::filesystem::path file = namesBackend || defaultFile.empty() ? BackendFileFor(options) : defaultFile;
  // A plain path gets the `sqlite:` prefix, so that files and named stores take the same way:
  // backend.db becomes sqlite:backend.db.
  const StoreChoice store =
      IsStoreName(file.string()) ? ChooseStore(file.string(), outbox) : ChooseStore("sqlite:" + file.string(), outbox);
  Admin admin(store.OpenBackend(), store.outbox, arguments, input, output);
  (admin.*command)();
}

void RunAdminCommand(std::vector<std::string> words, const std::shared_ptr<backend::Backend>& backend,
                     const std::filesystem::path& outbox, std::istream& input, std::ostream& output) {
  Arguments arguments;
  Command command = nullptr;
  // Declares no options of its own, so a sent `--backend` fails as unknown instead of choosing
  // another store.
  CLI::App parser("The operator's commands that a server takes.", "orvessa-admin");
  AddCommands(parser, arguments, command);
  if (!Parse(parser, std::move(words), output)) return;
  // `localFile` would name a file on the server's disk here, not on the operator's. A new command
  // that uses `localFile` has to be added to this test.
  if (command == &Admin::PutFile || command == &Admin::GetFile) {
    throw std::runtime_error("put-file and get-file work only beside the server, on its store");
  }
  Admin admin(backend, outbox, arguments, input, output);
  (admin.*command)();
}

}  // namespace orvessa::main
