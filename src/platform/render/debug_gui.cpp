/*
 * Draws debugging labels, panels and widgets with Dear ImGui and a small GL program of its own.
 * Draw runs the frame: it feeds in size, time and input, lets the debugGui hook's subscribers call
 * the widget methods between NewFrame and Render, then paints the resulting lists. Backend holds
 * the ImGui context and what must outlast a frame, such as panel places and scroll positions.
 * Panels also record their rectangles in process-wide state, where Covers finds them. ImGui counts
 * y from the top but pointers, panel areas and GL count from the bottom, so coordinates are
 * flipped between them.
 */
#include "platform/render/debug_gui.h"

#include <GLES3/gl3.h>
#include <imgui.h>

#include <algorithm>
#include <map>

#include "platform/core/process_state.h"
#include "platform/core/time.h"
#include "platform/device/input.h"
#include "platform/math/geometry.h"
#include "platform/render/gl/program.h"
#include "platform/render/gl/rectangle_shader.h"
#include "platform/render/gl/vertex_array.h"
#include "platform/render/render_hooks.h"
#include "platform/render/texture.h"

namespace orvessa {
namespace {

// Turns ImGui's pixels from the top left into clip space: on an 800 by 600 screen (0, 0) becomes
// (−1, 1) and (800, 600) becomes (1, −1).
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4((aPosition / uScreen * 2.0 - 1.0) * vec2(1.0, -1.0), 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
})";

// The font's coverage reads as white with alpha, so the product keeps the vertex colour. Plain
// shapes use a white spot of the same texture.
constexpr std::string_view kFragmentShader = R"(
uniform sampler2D uFont;
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor * texture(uFont, vUv); })";

/// The height of the baked font's letters as drawn, before any scale.
constexpr float kBaseFontPixels = 13;

ImVec2 ToImGui(Vector2 point) { return {point.x, point.y}; }
ImVec4 ToImGui(Color color) { return {color.r, color.g, color.b, color.a}; }

/// The built-in pixel font at twice its size, which keeps enlarged labels crisp.
Bitmap BakeFont() {
  ImFontConfig config;
  config.SizePixels = 26;
  config.OversampleH = 1;
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->AddFontDefault(&config);
  // Halves the 26 pixels to the 13 of kBaseFontPixels, so the two must change together.
  io.FontGlobalScale = 0.5f;
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
  Bitmap font(width, height, PixelFormat::Alpha8);
  std::copy_n(pixels, font.Bytes().size(), font.Bytes().begin());
  return font;
}

/// Where the panels of the last frame drawn stood, in pixels from the bottom left.
struct PanelAreas {
  std::vector<Rect> rects;
  // Before the first Draw this fails the test in Covers even at frame 0, where at least −1 is
  // needed.
  int64_t frame = -2;
};

void FeedInput(const OverlayPass& pass) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ToImGui(Vector2Int{pass.width, pass.height}.ToFloat());
  io.DeltaTime = std::max(Time::UnscaledDelta(), 1e-4f);
  const Pointer& pointer = Input::Pointers().back();
  io.MousePos = {pointer.position.x, io.DisplaySize.y - pointer.position.y};
  // wentDown catches a press that was already released within the frame.
  io.MouseDown[0] = pointer.isHeld || pointer.wentDown;
  for (const InputEvent& event : Input::Events()) {
    if (const auto* wheel = std::get_if<WheelEvent>(&event)) io.MouseWheel += wheel->notches.y;
  }
}

}  // namespace

struct DebugGui::Backend {
  explicit Backend(gl::Context& context)
      : program(context, kVertexShader, kFragmentShader),
        geometry(context, sizeof(ImDrawVert),
                 {{2, offsetof(ImDrawVert, pos)},
                  {2, offsetof(ImDrawVert, uv)},
                  {4, offsetof(ImDrawVert, col), gl::AttributeType::NormalizedByte}}) {
    // Keeps ImGui from writing window places to a settings file.
    ImGui::GetIO().IniFilename = nullptr;
  }

  void Paint(const ImDrawList& list, const OverlayPass& pass) {
    const std::vector<std::uint32_t> indices(list.IdxBuffer.begin(), list.IdxBuffer.end());
    geometry.Upload(std::as_bytes(std::span(list.VtxBuffer.begin(), list.VtxBuffer.end())), indices);
    for (const ImDrawCmd& command : list.CmdBuffer) {
      const ImVec4 clip = command.ClipRect;
      if (clip.z <= clip.x || clip.w <= clip.y) continue;
      // glScissor counts from the bottom: at height 600 a clip from y 100 to 250 starts at 350 and
      // is 150 high.
      glScissor(RoundToInt(clip.x), pass.height - RoundToInt(clip.w), RoundToInt(clip.z - clip.x),
                RoundToInt(clip.w - clip.y));
      geometry.Draw(pass.gl, command.IdxOffset, command.ElemCount);
    }
  }

  // Declared first, so the context exists before the font is baked and outlives the other members.
  std::unique_ptr<ImGuiContext, void (*)(ImGuiContext*)> imgui{ImGui::CreateContext(), ImGui::DestroyContext};
  /// Where each placed panel was last reported to stand, in its own units.
  std::map<std::string, Vector2, std::less<>> placed;
  /// The panels being dragged by their drag area.
  std::map<std::string, bool, std::less<>> dragging;
  /// Of each scroll area with a kept position: what it reported, and where it should stand as the next frame begins
  /// unless the reader scrolls it.
  struct Scroll {
    Vector2 reported, expected;
  };
  std::map<ImGuiID, Scroll> scrolls;
  float scale = 1;  ///< Of the panel being laid out.
  ImageTexture font{BakeFont()};
  gl::Program program;
  gl::VertexArray geometry;
};

DebugGui::DebugGui(gl::Context& context) : backend_(std::make_unique<Backend>(context)) {}
DebugGui::~DebugGui() = default;

bool DebugGui::Covers(Vector2 screenPoint) {
  const PanelAreas* panels = ExistingProcessState<PanelAreas>();
  // The areas of the frame before still count, since this frame's Draw may not have run yet.
  return panels && panels->frame >= Time::FrameCount() - 1 &&
         std::ranges::any_of(panels->rects, [&](const Rect& rect) { return rect.Contains(screenPoint); });
}

void DebugGui::Label(Vector2 position, const std::string& text, const DebugTextStyle& style) {
  const auto write = [&](Vector2 at, Color color) {
    ImGui::GetForegroundDrawList()->AddText(nullptr, style.size, ToImGui(at), ImGui::GetColorU32(ToImGui(color)),
                                            text.c_str());
  };
  // The shadow, one pixel right and down, goes first so that the text covers it; it fades with the
  // text's alpha.
  write(position + Vector2::One(), Color::Black().WithAlpha(style.color.a));
  write(position, style.color);
}

void DebugGui::Panel(const std::string& title, Vector2 position, Vector2 size, const std::function<void()>& contents) {
  ImGui::SetNextWindowPos(ToImGui(position), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ToImGui(size), ImGuiCond_FirstUseEver);
  const bool open = ImGui::Begin(title.empty() ? " " : title.c_str());
  // ImGui requires End after Begin even when it returned false for a collapsed window.
  const Subscription end([] { ImGui::End(); });
  const ImVec2 at = ImGui::GetWindowPos(), extent = ImGui::GetWindowSize();
  ProcessState<PanelAreas>().rects.push_back(
      {at.x, ImGui::GetIO().DisplaySize.y - at.y - extent.y, extent.x, extent.y});
  if (open) contents();
}

void DebugGui::Panel(const std::string& title, Vector2& position, Vector2 size, float scale,
                     const std::function<void()>& contents, std::optional<Rect> dragArea) {
  scale = scale > 0 ? scale : 1;
  // Panels are remembered by title, so two with the same title would share place and drag.
  const auto last = backend_->placed.find(title);
  // Placed anew only when the caller moved it; otherwise a drag would be undone each frame.
  const bool moved = last == backend_->placed.end() || last->second != position;
  // `position` is in the panel's units: 10 at scale 2 stands at 20 pixels. The first Always also
  // uses up Once, so unmoved panels stay where ImGui has them.
  ImGui::SetNextWindowPos(ToImGui(position * scale), moved ? ImGuiCond_Always : ImGuiCond_Once);
  ImGui::SetNextWindowSize(ToImGui(size * scale), ImGuiCond_Always);
  const bool open = ImGui::Begin(title.empty() ? " " : title.c_str(), nullptr, dragArea ? ImGuiWindowFlags_NoMove : 0);
  // Resetting the scale lets FontSize in panels without one work at 1.
  const Subscription end([this] {
    ImGui::End();
    backend_->scale = 1;
  });
  backend_->scale = scale;
  ImGui::SetWindowFontScale(scale);
  ImVec2 at = ImGui::GetWindowPos();
  const ImVec2 extent = ImGui::GetWindowSize();
  if (dragArea) {
    // The panel's own moving is off: it moves by a drag that starts in the area, clipped to the panel.
    const ImGuiIO& io = ImGui::GetIO();
    const Rect area{at.x + dragArea->x * scale, at.y + dragArea->y * scale,
                    std::min(dragArea->width * scale, extent.x - dragArea->x * scale),
                    std::min(dragArea->height * scale, extent.y - dragArea->y * scale)};
    bool& dragging = backend_->dragging[title];
    // Only the press decides: a drag begun elsewhere does not start one here, and one begun here
    // goes on outside the area until release.
    if (ImGui::IsMouseClicked(0)) {
      dragging = ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows) &&
                 area.Contains(Vector2{io.MousePos.x, io.MousePos.y});
    }
    if (!ImGui::IsMouseDown(0)) dragging = false;
    if (dragging && (io.MouseDelta.x != 0 || io.MouseDelta.y != 0)) {
      at = {at.x + io.MouseDelta.x, at.y + io.MouseDelta.y};
      ImGui::SetWindowPos(at);
    }
  }
  position = Vector2{at.x, at.y} / scale;
  // Kept equal to what the caller now holds, so that next frame a difference means the caller
  // moved the panel.
  backend_->placed[title] = position;
  ProcessState<PanelAreas>().rects.push_back(
      {at.x, ImGui::GetIO().DisplaySize.y - at.y - extent.y, extent.x, extent.y});
  if (open) contents();
}

// 26 pixels at scale 2 make a factor of 4, and letters 52 pixels high.
void DebugGui::FontSize(float pixels) { ImGui::SetWindowFontScale(backend_->scale * pixels / kBaseFontPixels); }

void DebugGui::TextWithBadge(const std::string& text, const std::string& badge, Color color) {
  const ImGuiStyle& style = ImGui::GetStyle();
  const float badgeWidth = ImGui::CalcTextSize(badge.c_str()).x + 2 * style.FramePadding.x;
  const float start = ImGui::GetCursorPosX(), room = ImGui::GetContentRegionAvail().x;
  ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(color));
  // With 200 pixels of room, a 40 pixel badge and spacing 8, the text wraps at 152 and the badge
  // starts at 160.
  ImGui::PushTextWrapPos(start + std::max(0.0f, room - badgeWidth - style.ItemSpacing.x));
  ImGui::TextWrapped("%s", text.c_str());
  ImGui::PopTextWrapPos();
  ImGui::SameLine(start + std::max(0.0f, room - badgeWidth));
  ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_FrameBg));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImGui::GetStyleColorVec4(ImGuiCol_FrameBg));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, ImGui::GetStyleColorVec4(ImGuiCol_FrameBg));
  ImGui::SmallButton(badge.c_str());
  // Three button colours and the text colour, which the badge shares.
  ImGui::PopStyleColor(4);
}

void DebugGui::Text(const std::string& text, Color color) {
  ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(color));
  // The "%s" keeps percent signs in the text from being read as formats.
  ImGui::TextWrapped("%s", text.c_str());
  ImGui::PopStyleColor();
}

namespace {

void Tooltip(const std::string& tooltip) {
  // Refers to the item drawn last, so it must directly follow its widget.
  if (!tooltip.empty() && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", tooltip.c_str());
}

}  // namespace

bool DebugGui::Button(const std::string& text, const std::string& tooltip) {
  const bool clicked = ImGui::Button(text.c_str());
  Tooltip(tooltip);
  return clicked;
}

bool DebugGui::Toggle(const std::string& text, bool& value, const std::string& tooltip) {
  const bool changed = ImGui::Checkbox(text.c_str(), &value);
  Tooltip(tooltip);
  return changed;
}

void DebugGui::SameLine(float spacing) { ImGui::SameLine(0, spacing); }

bool DebugGui::ScrollArea(int rowsBelow, bool toEnd, const std::function<void()>& contents) {
  // A negative height leaves that much free below; with 0 rows the area takes all that is left.
  ImGui::BeginChild("##scroll", {0, -static_cast<float>(rowsBelow) * ImGui::GetFrameHeightWithSpacing()});
  const Subscription end([] { ImGui::EndChild(); });
  // Read before the contents, so that lines added in this frame do not hide that the reader was at
  // the end.
  const bool atEnd = ImGui::GetScrollY() >= ImGui::GetScrollMaxY();
  contents();
  if (toEnd || atEnd) ImGui::SetScrollHereY(1.0f);
  return atEnd;
}

bool DebugGui::ScrollArea(int rowsBelow, Vector2& scroll, const std::function<void()>& contents) {
  const ImGuiID id = ImGui::GetID("##kept");
  ImGui::BeginChild(id, {0, -static_cast<float>(rowsBelow) * ImGui::GetFrameHeightWithSpacing()});
  const Subscription end([] { ImGui::EndChild(); });
  const Vector2 now{ImGui::GetScrollX(), ImGui::GetScrollY()};
  const auto last = backend_->scrolls.find(id);
  // The reader's scrolling in this frame wins over a place that the caller asked for before it.
  const bool scrolledByReader = last != backend_->scrolls.end() && now != last->second.expected;
  // A value unlike the one last reported is a request from the caller, as is the first call.
  const bool asked = last == backend_->scrolls.end() || scroll != last->second.reported;
  bool atEnd = now.y >= ImGui::GetScrollMaxY();
  contents();
  Backend::Scroll& kept = backend_->scrolls[id];
  if (asked && !scrolledByReader) {
    // Within the end of this frame's contents, which the area's next frame is measured by.
    ImGui::SetScrollX(std::clamp(scroll.x, 0.0f, ImGui::GetScrollMaxX()));
    // The test for above 0 keeps a request for the top from counting as the end when nothing
    // overflows.
    if (scroll.y > 0 && scroll.y >= ImGui::GetScrollMaxY()) {
      ImGui::SetScrollHereY(1.0f);
    } else {
      ImGui::SetScrollY(std::max(scroll.y, 0.0f));
    }
    // Asked for 500 where the most is 300, expected is 300, so the next frame's 300 is not taken
    // for the reader's scrolling.
    kept.expected = {std::clamp(scroll.x, 0.0f, ImGui::GetScrollMaxX()),
                     std::clamp(scroll.y, 0.0f, ImGui::GetScrollMaxY())};
    // Where it was asked to stand decides, not where it stood.
    atEnd = scroll.y >= ImGui::GetScrollMaxY();
  } else {
    scroll = now;
    kept.expected = now;
  }
  kept.reported = scroll;
  return atEnd;
}

void DebugGui::Draw(const OverlayPass& pass) {
  FeedInput(pass);
  PanelAreas& panels = ProcessState<PanelAreas>();
  panels.rects.clear();
  panels.frame = Time::FrameCount();
  ImGui::NewFrame();
  RenderHooks::Get().debugGui.Notify(*this);
  ImGui::Render();

  gl::ResetState();
  glEnable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Colour blends by straight alpha while alpha adds up as coverage: half over half gives 0.75,
  // not 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  backend_->font.Bind(pass.gl, 0);
  backend_->program.Use();
  backend_->program.Set("uScreen", Vector2Int{pass.width, pass.height}.ToFloat());
  const ImDrawData& frame = *ImGui::GetDrawData();
  for (const ImDrawList* list : std::span(frame.CmdLists, frame.CmdListsCount)) backend_->Paint(*list, pass);
}

}  // namespace orvessa
