/*
 * Keeps the registered commands in one state for the process and draws a panel with a button for
 * each while it is open. The panel's subscription to the debug drawing doubles as the open flag.
 * Buttons and callers in code both go through Run, which finds a command by name.
 */
#include "platform/ui/debug_console.h"

#include <memory>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/device/input.h"
#include "platform/render/debug_gui.h"
#include "platform/render/render_hooks.h"
#include "platform/scene/frame_loop.h"
#include "platform/ui/ui.h"

namespace orvessa {
namespace {

struct Console {
  Console();

  /// A command's entry, which its subscription empties.
  using Entry = std::shared_ptr<DebugConsole::Command>;

  const DebugConsole::Command* Find(std::string_view name) const {
    // Searched from the newest back, so a later command hides an older one of the same name, which
    // is found again once the newer is removed.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
      if ((*entry)->name == name) return entry->get();
    return nullptr;
  }
  void SetOpen(bool open);
  void DrawPanel(DebugGui& gui) const;

  std::vector<Entry> entries;
  Subscription keys, panel;
};

Console::Console()
    : keys(FrameLoop::AddSystem(FramePhase::UiEvents, [this] {
        if (Input::WentDown(Key::BackQuote) && !Ui::IsTyping()) SetOpen(!panel);
      })) {}

void Console::SetOpen(bool open) {
  if (open == static_cast<bool>(panel)) return;
  panel = open ? RenderHooks::Get().debugGui.Add([this](DebugGui& gui) { DrawPanel(gui); }) : Subscription();
}

void Console::DrawPanel(DebugGui& gui) const {
  // Copied, as a command may register or remove others.
  const std::vector<std::string> names = DebugConsole::Names();
  gui.Panel("Console", {16, 16}, {360, 420}, [&] {
    if (names.empty()) gui.Text("No commands", {1, 1, 1, 0.6f});
    for (const std::string& name : names) {
      if (gui.Button(name)) DebugConsole::Run(name);
      // Looked up afresh, because the command that has just run may have removed itself or others.
      if (const DebugConsole::Command* command = Find(name); command && !command->description.empty())
        gui.Text(command->description, {1, 1, 1, 0.6f});
    }
  });
}

}  // namespace

Subscription DebugConsole::Register(Command command) {
  Console& console = ProcessState<Console>();
  const auto entry = std::make_shared<Command>(std::move(command));
  console.entries.push_back(entry);
  // The weak pointer leaves the list as the sole lasting owner. Comparing entries rather than
  // names removes just this command and spares others of the same name. If the console's state is
  // gone, ending the subscription does nothing.
  return Subscription([weak = std::weak_ptr(entry)] {
    if (Console* console = ExistingProcessState<Console>())
      std::erase_if(console->entries, [&](const Console::Entry& each) { return each == weak.lock(); });
  });
}

std::vector<std::string> DebugConsole::Names() {
  std::vector<std::string> names;
  if (const Console* console = ExistingProcessState<Console>()) {
    for (const Console::Entry& entry : console->entries)
      if (std::ranges::find(names, entry->name) == names.end()) names.push_back(entry->name);
  }
  return names;
}

bool DebugConsole::Run(std::string_view name) {
  const Console* console = ExistingProcessState<Console>();
  const Command* command = console ? console->Find(name) : nullptr;
  // A command registered without a function counts as not found.
  if (!command || !command->run) return false;
  Log::Info("DebugConsole: {}", name);
  // The command may remove itself while it runs.
  const std::function<void()> run = command->run;
  Guarded(fmt::format("The console command {}", name), run);
  return true;
}

bool DebugConsole::IsOpen() {
  const Console* console = ExistingProcessState<Console>();
  return console && console->panel;
}

// Creates the console if need be, so the panel can open before any command is registered; IsOpen
// and Names only look at an existing one.
void DebugConsole::SetOpen(bool open) { ProcessState<Console>().SetOpen(open); }

}  // namespace orvessa
