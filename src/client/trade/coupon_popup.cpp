/*
 * Draws the coupon tab and the popup it opens, and carries a typed code to the server and the
 * answer back. Pressing the tab opens the popup and asks for focus. The popup edits couponInput,
 * sends it once it normalizes to a coupon, and stays busy until the result call stores a message
 * and frees the button. The flag that says whether it is open lives in the session's windows, next
 * to those of the market and cart that it closes.
 */
#include "client/trade/coupon_popup.h"

#include "client/trade/trade_look.h"
#include "client/ui/map_grid.h"
#include "client/ui/session.h"
#include "game/data/economy_rules.h"
#include "game/trade/protocol.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using namespace TradeLook;

constexpr const char* InputField = "coupon_input";
constexpr float Width = 420;
constexpr float Height = 200;
constexpr float HeaderHeight = 36;

}  // namespace

CouponPopup::CouponPopup(Session& session) : session(session) {
  // Only an accepted code is cleared; a refused one stays in the field and can be corrected.
  // Resetting couponBusy here is what lets the next code be sent after a wait.
  session.net.OnCall(TargetCouponResultRpc, [this](bool ok, const std::string& message) {
    couponMsg = message;
    couponOk = ok;
    couponBusy = false;
    if (ok) couponInput.clear();
  });
}

void CouponPopup::DrawCouponTab(const Rect& tab) {
  Windows& windows = session.windows;
  if (!TabButton(tab, "Kupon Kodu", windows.couponOpen)) return;
  windows.couponOpen = couponFocusPending = true;
  windows.marketOpen = windows.cartOpen = false;
  couponMsg.clear();
  Gui::ClearFocus();
}

Rect CouponPopup::DrawCouponPopup() {
  const Rect box = UiDraw::DragWindow(
      "coupon",
      {(UiScale::W() - Width) / 2, std::max(MapGrid::TopH() + 60, 0.28f * UiScale::H()), Width, Height},
      HeaderHeight);
  DrawWindowBody(box, 2);
  const Rect header{box.x + 2, box.y + 2, Width - 4, HeaderHeight - 2};
  UiDraw::Header(header, HeaderColor);
  UiDraw::Label(header, "KUPON KODU", 16, TitleColor, Anchor::MiddleCenter);
  if (CloseButton({header.Right() - 30, header.y + 4, 24, 24}, 14) || Gui::Event().IsKey(Key::Escape)) {
    session.windows.couponOpen = false;
    Gui::Event().Use();
  }

  const Rect input{box.x + 20, box.y + 68, Width - 40, 34};
  UiDraw::Label({input.x, input.y - 24, input.width, 20},
                "Kupon kodunu yaz ve Kullan'a bas. Ödüller hemen hesabına eklenir.", 11, CaptionColor,
                Anchor::MiddleCenter, false);
  DrawInput(input);

  // Needs both no answer pending and a text that NormalizeCoupon accepts. It gates the button and
  // the Enter key alike.
  const bool ready = !couponBusy && LootDB::NormalizeCoupon(couponInput).has_value();
  const bool entered = ready && Gui::Event().IsEnter() && Gui::HasFocus(InputField);
  const Rect button{box.Center().x - 90, input.Bottom() + 10, 180, 36};
  if (GreenButton(button, couponBusy ? "Kontrol ediliyor..." : "Kullan", ready) || entered) {
    // Busy takes the result of Send, so a send that reports false leaves the button usable at
    // once.
    couponBusy = session.Send(CmdRedeemCoupon, couponInput);
    couponMsg.clear();
    Gui::Event().Use();
  }
  UiDraw::LabelWrap({box.x + 12, button.Bottom() + 6, Width - 24, 40}, couponMsg, 12,
                    couponOk ? GoodColor : BadColor, Anchor::UpperCenter);
  UiDraw::ConsumePress(box);
  return box;
}

void CouponPopup::DrawInput(const Rect& box) {
  InputContextMenu(session.windows, box, Gui::Mouse(), couponInput,
                   [this](const std::string& text) { Paste(text); });
  // The request stays set until a repaint pass, so event passes before it ask for focus again.
  if (couponFocusPending) Gui::Focus(InputField);
  if (Gui::IsRepaint()) couponFocusPending = false;

  const TextStyle style = UiFonts::Styled(FieldStyle.Size(17).Bold().Align(Anchor::MiddleCenter));
  couponInput = ToUpper(Gui::TextField(box, InputField, couponInput, LootDB::MaxCouponLength, style));
  if (couponInput.empty() && !Gui::HasFocus(InputField)) {
    UiDraw::Label(box, "KOD", 17, White.WithAlpha(0.25f), Anchor::MiddleCenter);
  }
}

void CouponPopup::Paste(const std::string& text) {
  // Trimming comes before cutting, so spaces around a pasted code don't use up the allowed length.
  couponInput = CutText(ToUpper(Trim(text)), LootDB::MaxCouponLength);
  couponFocusPending = true;
  SyncFocusedEditor(couponInput, InputField);
}

}  // namespace saltmere
