#include "platform/device/clipboard.h"

#include "platform/core/process_state.h"

namespace orvessa {
namespace {

struct ClipboardState {
  std::string text;
  std::function<std::string()> read = [this] { return text; };
  std::function<void(const std::string&)> write = [this](const std::string& copied) { text = copied; };
};

}  // namespace

std::string Clipboard::Text() { return ProcessState<ClipboardState>().read(); }
void Clipboard::SetText(const std::string& text) { ProcessState<ClipboardState>().write(text); }

void Clipboard::Connect(std::function<std::string()> read, std::function<void(const std::string&)> write) {
  ProcessState<ClipboardState>().read = std::move(read);
  ProcessState<ClipboardState>().write = std::move(write);
}

}  // namespace orvessa
