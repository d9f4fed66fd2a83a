#include "client/social/copy_menu.h"

#include "client/social/chat_look.h"
#include "client/ui/clip_menu.h"
#include "platform/input/input_event.h"

namespace saltmere {
namespace {

constexpr float Width = 170;
constexpr float RowStep = 28;
constexpr float Margin = 4;
constexpr float PointerGap = 2;

// After the point, or before it where the screen ends too soon.
float Beside(float point, float size, float screen) {
  return point + PointerGap + size > screen - Margin ? point - PointerGap - size : point + PointerGap;
}

// Gives the action of the item that was clicked, if one was.
std::function<void()> DrawItems(const Rect& menu, const std::vector<ClipItem>& items) {
  std::function<void()> chosen;
  Rect row{menu.x + Margin, menu.y + Margin + 1, Width - 2 * Margin, 26};
  for (const ClipItem& item : items) {
    if (Gui::Hovered(row)) UiDraw::Rect(row, ChatLook::HoverBand);
    UiDraw::Label(row.Inset(8, 0), item.label, 13, White, Anchor::MiddleLeft, false);
    if (Gui::Button(row)) chosen = item.act;
    row.y += RowStep;
  }
  return chosen;
}

}  // namespace

void DrawClipMenu(ClipMenu& clip) {
  clip.clipRect = {};
  if (!clip.clipOpen) return;

  const float height = static_cast<float>(clip.clipItems.size()) * RowStep + 2 * Margin;
  const Rect menu = clip.clipRect = {Beside(clip.clipPos.x, Width, UiScale::W()),
                                     Beside(clip.clipPos.y, height, UiScale::H()), Width, height};
  PopupGuard::Draw(menu);
  ChatLook::DrawFrame(menu, ChatLook::MenuBody);

  const std::function<void()> chosen = DrawItems(menu, clip.clipItems);

  GuiEvent& event = Gui::Event();
  // A right press that has been used is the one that opened the menu.
  const bool opening = event.type == EventType::Used && event.button == RightButton;
  const bool pressedElsewhere = ChatLook::AnyPress() && !Gui::Hovered(menu) && !opening;
  const bool escaped = event.rawType == EventType::KeyDown && event.key == Key::Escape;
  if (chosen || pressedElsewhere || escaped) clip.clipOpen = false;
  if (escaped || (event.IsPointer() && Gui::Hovered(menu))) event.Use();
  if (chosen) chosen();
}

}  // namespace saltmere
