/*
 * Adds the script steps that act on the running app's backend: one cuts it off or brings it back,
 * the other runs admin commands on its database file.
 */
#include <iostream>
#include <sstream>

#include "main/admin/admin.h"
#include "main/backend_link.h"
#include "main/drive/steps.h"

namespace orvessa::main {
namespace {

struct Network {
  bool isOffline = false;
  Subscription keepAcrossRestarts;
};

void RunAdminStep(const ScriptStep& step) {
  std::vector<std::string> arguments;
  std::istringstream input;
  // The word after "<" becomes the input instead of an argument: "admin a < b" passes "a" and lets
  // the command read "b".
  for (int i = 0; i < step.ArgumentCount(); ++i) {
    if (step.Text(i) == "<") {
      input.str(step.Text(++i));
    } else {
      arguments.push_back(step.Text(i));
    }
  }
  if (ConnectedBackendFile().empty()) throw FormatError("admin needs a backend file, not a server");
  RunAdmin(std::move(arguments), ConnectedBackendFile(), input, std::cout);
}

}  // namespace

void AddBackendSteps(Driver& driver) {
  const auto network = std::make_shared<Network>();
  // A restart connects the backend anew, so the chosen state is applied again after each frame.
  // The callback only borrows the state, which itself owns this subscription.
  network->keepAcrossRestarts = driver.frameEnded.Add([&network = *network] { SetBackendOffline(network.isOffline); });
  driver.AddStep("offline", [network](const ScriptStep& step) {
    if (step.Text(0) != "on" && step.Text(0) != "off") throw FormatError("offline takes on or off");
    network->isOffline = step.Text(0) == "on";
    SetBackendOffline(network->isOffline);
  });
  driver.AddStep("admin", RunAdminStep);
}

}  // namespace orvessa::main
