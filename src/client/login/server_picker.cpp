#include "client/login/server_picker.h"

#include "client/login/login_fields.h"
#include "client/login/login_look.h"
#include "client/login/server_list.h"

namespace saltmere {
namespace {

using namespace LoginLook;

constexpr float TitleWidth = 70;
constexpr float ChoiceHeight = 30;
constexpr int NameSize = 15;

}  // namespace

void ServerPicker::DrawServerRow(const Rect& at, bool enabled) {
  LoginFields::Title({at.x, at.y, TitleWidth, 26}, "Sunucu");
  const Rect r = serverBtnRect = {at.x + TitleWidth, at.y, at.width - TitleWidth, 28};
  const bool lit = serverDropOpen || Gui::Hovered(r);
  UiDraw::Rect(r, lit ? Color{0.14f, 0.1f, 0.07f} : Color{0.04f, 0.03f, 0.03f});
  Frame(r, 1, lit ? 0.9f : 0.5f);
  FittedText({r.x + 10, r.y, r.width - 34, r.height}, servers.SelectedEntry().name, NameSize, White,
             Anchor::MiddleLeft);
  Text({r.Right() - 26, r.y, 22, r.height}, serverDropOpen ? "▲" : "▼", 11, TitleGold);
  if (enabled && Gui::Button(r)) serverDropOpen = !serverDropOpen;
}

void ServerPicker::DrawServerPopup() {
  serverPopupRect = {};
  if (!serverDropOpen) return;
  const int count = Count(servers.All());
  const Rect r = serverPopupRect = {serverBtnRect.x, serverBtnRect.Bottom() + 2, serverBtnRect.width,
                                    count * ChoiceHeight + 6};
  UiDraw::Rect(r.Moved(4, 4), Black.WithAlpha(0.45f));
  UiDraw::Rect(r, {0.08f, 0.06f, 0.04f, 0.99f});
  Frame(r, 2);
  for (int i = 0; i < count; ++i)
    DrawChoice({r.x + 3, r.y + 3 + i * ChoiceHeight, r.width - 6, ChoiceHeight}, i);

  // Also a press that another control has used.
  const bool pressed = Gui::Event().rawType == EventType::MouseDown;
  if (pressed && !Gui::Hovered(r) && !Gui::Hovered(serverBtnRect)) Close();
}

void ServerPicker::DrawChoice(const Rect& row, int index) {
  const bool selected = index == servers.Selected();
  if (selected) {
    UiDraw::Rect(row, {0.45f, 0.28f, 0.1f, 0.7f});
  } else if (Gui::Hovered(row)) {
    UiDraw::Rect(row, {0.3f, 0.18f, 0.08f, 0.6f});
  }
  FittedText(row.Inset(10, 0), servers.All()[index].name, NameSize, selected ? TitleGold : White,
             Anchor::MiddleLeft);
  if (!Gui::Button(row)) return;
  servers.Select(index);
  Close();
}

}  // namespace saltmere
