/*
 * Shows a player's private chat partners on the left and one conversation on the right. Two server
 * calls fill it: the first opens the window with a new partner list and an empty conversation, the
 * second brings the lines of one partner. A click on a partner only sends a request, so the right
 * side and the highlighted row change when the answer arrives. The drawing methods read what these
 * handlers have stored.
 */
#include "client/social/pm_viewer.h"

#include "client/social/chat_look.h"
#include "client/ui/session.h"
#include "game/social/protocol.h"
#include "platform/core/json.h"

namespace saltmere {
namespace {

constexpr float PanelTop = 42;
constexpr float Margin = 10;
constexpr float PartnersWidth = 210;
constexpr float PartnerStep = 40;
constexpr float LineGap = 4;
// Kept free beside the content, so that the scroll bar does not cover it.
constexpr float BarRoom = Gui::ScrollView::BarWidth + 2;
constexpr Color PanelFill = Black.WithAlpha(0.4f);
constexpr Color Faint = White.WithAlpha(0.5f);
constexpr Color ViewedText{0.7f, 0.9f, 1};
constexpr Color PartnerText{0.95f, 0.85f, 1};

std::string RowText(const ChatLine& line) {
  return fmt::format("[{}] {}: {}", line.time, line.from, line.text);
}

}  // namespace

PmViewer::PmViewer(Session& session) : session(session) {
  // The handler holds this, so the viewer has to stay where it was built. JSON that can't be
  // parsed counts as an empty list, and the -1 keeps the last player's conversation from standing
  // beside the new partners.
  session.net.OnCall(TargetPmPartners, [this](int id, const std::string& name, const JsonText& json) {
    this->session.windows.Open(WindowCode::PmViewer);
    pmViewId = id;
    pmViewName = name;
    pmPartners = ParseJson<PartnerList>(json.text).value_or(PartnerList{}).items;
    partnersScroll = {};
    pmConvPartner = -1;
    pmConv.clear();
  });
  session.net.OnCall(TargetPmConversation, [this](int partnerId, const JsonText& json) {
    pmConvPartner = partnerId;
    pmConv = ParseJson<Conversation>(json.text).value_or(Conversation{}).items;
    // The scroll position can't be worked out here, because the height of the lines is known only
    // once DrawConversation has measured them.
    scrollToEnd = true;
  });
}

void PmViewer::DrawPmViewer() {
  Windows& windows = session.windows;
  // Cleared before the early return, so that a closed window leaves no rectangle behind.
  windows.pmViewRect = {};
  if (!windows.pmViewOpen || !session.ship.HasAdminPanel()) return;

  const float width = std::min(UiScale::W() - 20, 760.0f);
  // At 1000 by 600 units this is 760 by 480 at x = 120. At a width of 700 it shrinks to 680 and
  // keeps 10 free on each side.
  const Rect base{(UiScale::W() - width) / 2, 70, width, std::min(UiScale::H() - 80, 480.0f)};
  const Rect window = windows.pmViewRect = UiDraw::DragWindow("pmview", base, 36);
  ChatLook::DrawFrame(window, ChatLook::MenuBody, 2);
  const Rect header{window.x + 2, window.y + 2, window.width - 4, 30};
  UiDraw::Header(header, ChatLook::Purple);
  UiDraw::Label(header.Inset(Margin, 0), fmt::format("Özel Mesajlar: {}  [ID {}]", pmViewName, pmViewId), 15,
                White, Anchor::MiddleLeft);
  if (CloseButton({header.Right() - 28, header.y + 3, 24, 24})) windows.pmViewOpen = false;

  const Rect left{window.x + Margin, window.y + PanelTop, PartnersWidth, window.height - PanelTop - Margin};
  DrawPartners(left);
  // Three margins: left of the partners, between the panels and right of the conversation. A
  // window of 760 leaves 760 - 210 - 30 = 520.
  DrawConversation({left.Right() + Margin, left.y, window.width - PartnersWidth - 3 * Margin, left.height});
  UiDraw::ConsumePress(window);
}

void PmViewer::DrawPartners(const Rect& panel) {
  UiDraw::Rect(panel, PanelFill);
  const Rect title{panel.x + 8, panel.y, panel.width - 16, 26};
  UiDraw::Label(title, "Konuştuğu kişiler", 13, Gold, Anchor::MiddleLeft);
  if (pmPartners.empty())
    return UiDraw::Label(title.Moved(0, 34), "Özel mesaj yok", 12, Faint, Anchor::MiddleCenter, false);

  const Rect area{panel.x + 4, title.Bottom(), panel.width - 8, panel.height - title.height - 4};
  const Rect content{0, 0, area.width - BarRoom, static_cast<float>(pmPartners.size()) * PartnerStep};
  UiDraw::TouchScroll("pmpartners", area, partnersScroll, content.height);
  const Gui::ScrollView view(area, partnersScroll, content);
  // Rows give up room for the bar only when the list overflows. In a window 480 high the area is
  // 398 high, so nine partners (360) get the full width and a tenth (400) brings the narrower
  // rows.
  Rect row{0, 0, content.height > area.height ? content.width : area.width, 36};
  for (const ChatPartner& partner : pmPartners) {
    if (Gui::IsVisible(row)) DrawPartner(row, partner);
    row.y += PartnerStep;
  }
}

void PmViewer::DrawPartner(const Rect& row, const ChatPartner& partner) {
  UiDraw::Rect(row, partner.id == pmConvPartner ? ChatLook::Purple
                                                : White.WithAlpha(Gui::Hovered(row) ? 0.14f : 0.06f));
  const Rect name{row.x + 6, row.y + 2, row.width - 12, 18};
  const std::string label = fmt::format("{}  [ID {}]", partner.name, partner.id);
  UiDraw::Label(name, label, FitFont(label, name.width, 12), White, Anchor::MiddleLeft);
  UiDraw::Label(name.Moved(0, 15), fmt::format("{} mesaj  •  {}", partner.count, partner.last), 10, Faint,
                Anchor::MiddleLeft, false, false);
  // pmConvPartner is left alone here; the reply sets it together with the lines, so the highlight
  // always matches the conversation shown.
  if (Gui::Button(row)) session.Send(CmdAdminPmConversation, pmViewId, partner.id);
}

void PmViewer::DrawConversation(const Rect& panel) {
  UiDraw::Rect(panel, PanelFill);
  if (pmConvPartner < 0)
    return UiDraw::Label(panel, "Soldan bir kişi seç", 13, Faint, Anchor::MiddleCenter, false);

  const Rect area = panel.Inset(6);
  const TextStyle style = ChatLook::MessageStyle();
  // Two passes, since the scroll view needs the whole height before the first line is drawn, and
  // wrapped lines differ in height. Texts 16 and 32 high give rows at 0 and 20 and a content
  // height of 56. The rows share their index with pmConv.
  std::vector<Rect> rows;
  Rect content{0, 0, area.width - BarRoom, 0};
  for (const ChatLine& line : pmConv) {
    rows.push_back(
        {0, content.height, content.width, Gui::TextHeight(RowText(line), style, content.width) + LineGap});
    content.height = rows.back().Bottom();
  }
  // The flag is cleared as it is read, so the view jumps to the newest line once per reply and the
  // reader can scroll away afterwards. Content shorter than the area gives 0, not a negative
  // offset.
  if (std::exchange(scrollToEnd, false)) conversationScroll.y = std::max(0.0f, content.height - area.height);

  UiDraw::TouchScroll("pmconv", area, conversationScroll, content.height);
  const Gui::ScrollView view(area, conversationScroll, content);
  for (int i = 0; i < Count(rows); ++i) {
    const Color color = pmConv[i].fromId == pmViewId ? ViewedText : PartnerText;
    if (Gui::IsVisible(rows[i])) Gui::Label(rows[i], RowText(pmConv[i]), style.Colored(color));
  }
}

}  // namespace saltmere
