/*
 * Runs the admin window: it receives a player record from the server, keeps it with its original
 * text, and draws the frame around whichever page is current. A load request is answered through
 * the TargetAdminData call, where Receive replaces the loaded record; the pages then edit that
 * record in place, and AdminApplyChanges sends it back together with the original. DrawAdminWindow
 * runs for each GUI event and goes from button to sidebar to page, so a page chosen in the sidebar
 * is drawn in the same event. Answers from the server appear in a status line that fades.
 */
#include "client/admin/admin_panel.h"

#include "client/admin/admin_widgets.h"
#include "client/social/report_inbox.h"
#include "client/ui/session.h"
#include "game/account/account_store.h"
#include "game/admin/account_merge.h"
#include "game/admin/protocol.h"
#include "platform/core/json.h"

namespace saltmere {
namespace {

constexpr float TopBarWidth = 492;
constexpr float SidebarWidth = 196;
constexpr float StatusSeconds = 8;
constexpr float MaxStatusHeight = 120;
// The smallest that FitFont gives, and the size of an answer that wraps.
constexpr int MinStatusSize = 9;
constexpr int WrappedStatusSize = 12;
constexpr int BoxDigits = 9;

void DrawUnreadBadge(const Rect& r, int unread) {
  Gui::DrawShape(r, {Lerp(0.4f, 1.0f, Gui::Pulse(6)) * 0.9f, 0.1f, 0.08f, 1}, {.radius = r.width / 2});
  UiDraw::Label(r, unread > 9 ? "9+" : std::to_string(unread), 11, White, Anchor::MiddleCenter);
}

}  // namespace

// Both callbacks capture this, so the panel must stay in place for as long as calls can arrive.
// Inside the first one the member is written this->session, because the bare name would mean the
// constructor's parameter, which is not captured.
AdminPanel::AdminPanel(Session& session, const ReportInbox& reports)
    : session(session), adminLookupId(AccountStore::AdminId), reports(reports) {
  session.net.OnCall(TargetAdminStatus, [this](const std::string& text, bool ok) {
    adminStatus = text;
    adminStatusOk = ok;
    adminStatusTime = Gui::Time();
    this->session.ShowToast(text);
  });
  session.net.OnCall(TargetAdminData,
                     [this](const JsonText& json, bool online) { Receive(json.text, online); });
}

// Old first values are dropped even if the text cannot be parsed, in which case no record stays
// loaded. The record is normalised before its original text is taken, so that the two differ only
// by what is edited afterwards.
void AdminPanel::Receive(const std::string& json, bool online) {
  adminOrigVals.clear();
  std::optional<PlayerAccount> account = ParseJson<PlayerAccount>(json);
  if (!account) return loaded.reset();
  NormalizeForEditing(*account);
  loaded = LoadedPlayer{*account, online, ToJson(*account)};
}

// The pointer leads into loaded, so it must not be kept past the event: the next Receive replaces
// or clears the record.
PlayerAccount* AdminPanel::LoadedOrAsk(const Rect& area) {
  if (loaded) return &loaded->adminView;
  UiDraw::Label({area.x, area.y + 40, area.width, 24}, "Bir oyuncu ID'si yazıp Getir'e bas.", 14,
                White.WithAlpha(0.6f), Anchor::MiddleCenter);
  return nullptr;
}

// A record must be loaded, since it is dereferenced here without a test.
void AdminPanel::AdminApplyChanges() {
  Gui::ClearFocus();
  session.Send(CmdAdminApply, {ToJson(loaded->adminView)}, {loaded->adminOrigJson});
}

void AdminPanel::ToggleAdmin() {
  if (!session.ship.HasAdminPanel()) return;
  // Asks for a record only if none is loaded, so closing and reopening the window keeps edits that
  // were not sent.
  if (session.windows.Toggle(WindowCode::Admin) && !loaded) session.Send(CmdAdminLoad, adminLookupId);
  Gui::ClearFocus();
}

// The record loaded before stays on show until the answer arrives.
void AdminPanel::EditPlayer(int id) {
  adminMode = AdminMode::Fields;
  adminLookupId = id;
  session.Send(CmdAdminLoad, id);
}

void AdminPanel::DrawAdminWindow() {
  Windows& windows = session.windows;
  // Emptied for each event, so that a button or window that is not drawn leaves no area behind.
  windows.adminBtnRect = windows.adminRect = {};
  if (session.ship.HasAdminPanel()) DrawAdminButton();
  // Closes the window as soon as the right to it is lost.
  windows.adminOpen &= session.ship.HasAdminPanel();
  if (!windows.adminOpen) return;
  // Moves someone without full rights off a page that is no longer open to them: from Market
  // onward to Players, from Population or Pvp to Allowance.
  if (IsAdminOnly(adminMode) && !session.ship.isAdmin) {
    adminMode = adminMode >= AdminMode::Market ? AdminMode::Players : AdminMode::Allowance;
  }

  // Taken before the grip is handled, so a new size shows from the next event on.
  const Rect r = windows.adminRect = UiDraw::DragWindow("admin", size.BaseRect(), 40);
  size.HandleGrip(r);
  DrawFrame(r);
  const AdminSidebar::Situation situation{adminMode, session.ship.isAdmin, reports.ReportUnread()};
  if (const auto chosen =
          sidebar.DrawAdminSidebar({r.x + 10, r.y + 48, SidebarWidth, r.height - 58}, situation)) {
    adminMode = *chosen;
    // A mode for which no page was added has a null entry; the window then shows only its frame.
    if (AdminPage* page = CurrentPage()) page->OnChosen();
  }
  DrawContent({r.x + SidebarWidth + 22, r.y + 50, r.width - SidebarWidth - 34, r.height - 50});
  size.DrawGrip(r, windows);
  picker.DrawListPicker();
  // Has to come last: it uses up presses that nothing in the window took, and earlier it would
  // take them from the page and the picker.
  if (Gui::Event().type == EventType::MouseDown && Gui::Hovered(r)) Gui::Event().Use();
}

// It belongs to the top bar, and so has that bar's scale.
void AdminPanel::DrawAdminButton() {
  // Must be set before the rectangle is computed, since UiScale::W is read for the position.
  const UiScale::Scope general(UiGroup::General);
  // Ends 8 units left of a centred bar 492 wide: at a width of 1920 the bar begins at 714, and the
  // button spans 630 to 706.
  const Rect r = session.windows.adminBtnRect = {(UiScale::W() - TopBarWidth) / 2 - 84, 6, 76, 32};
  const Color color = session.windows.adminOpen ? Color{0.6f, 0.1f, 0.08f, 1} : Color{0.38f, 0.07f, 0.05f, 1};
  UiDraw::Button3D(r, color, Gui::Hovered(r), true, Gold);
  UiDraw::Label(r, "ADMIN", 14, AdminTitleColor, Anchor::MiddleCenter);
  if (const int unread = reports.ReportUnread()) DrawUnreadBadge({r.x + 62, -2, 22, 22}, unread);
  if (Gui::Button(r)) ToggleAdmin();
}

void AdminPanel::DrawFrame(const Rect& r) {
  UiDraw::Rect(r.Moved(6, 6), Black.WithAlpha(0.5f));
  UiDraw::Panel(r, {0.08f, 0.06f, 0.05f, 0.98f}, 3, Gold);
  const Rect header{r.x + 6, r.y + 6, r.width - 12, 34};
  UiDraw::Header(header, {0.45f, 0.06f, 0.05f, 1});
  UiDraw::Label(header, session.ship.isAdmin ? "ADMİN PANELİ" : "YARDIMCI ADMİN PANELİ", 16, AdminTitleColor,
                Anchor::MiddleCenter);

  if (CloseButton({r.Right() - 36, r.y + 11, 24, 24}, 13)) session.windows.adminOpen = false;
}

void AdminPanel::DrawContent(const Rect& area) {
  // The strip is optional, and calling an empty std::function would throw.
  const float line = drawPlayerStrip ? drawPlayerStrip(area) : area.y;
  UiDraw::Rect({area.x, line, area.width, 1}, GoldDim);
  const float top = line + 8;
  AdminPage* page = CurrentPage();
  if (page) page->Draw({area.x, top, area.width, area.Bottom() - top - AdminPage::FooterHeight});
  // With footer buttons the line moves up from 42 to 88 above the bottom, and so lies over the end
  // of the page.
  DrawStatus({area.x, area.Bottom() - (page && page->UsesFooter() ? 88 : 42), area.width, 28});
}

void AdminPanel::DrawStatus(const Rect& r) const {
  // Fully opaque for seven seconds, then fading over the eighth: 7.5 seconds after the answer
  // alpha is 0.5.
  const float alpha = Clamp01(StatusSeconds - static_cast<float>(Gui::Time() - adminStatusTime));
  if (adminStatus.empty() || alpha <= 0) return;
  const Color fill = adminStatusOk ? Color{0.1f, 0.35f, 0.12f, 1} : Color{0.45f, 0.1f, 0.08f, 1};
  const Color frame = adminStatusOk ? Color{0.5f, 1, 0.5f, 1} : Color{1, 0.5f, 0.4f, 1};
  // An answer that does not fit one line at the smallest size, as a save's list of what it cut, wraps at a
  // size that reads, and the line grows upward over the page.
  const bool oneLine =
      Gui::TextWidth(adminStatus, UiFonts::Styled(TextStyle().Bold().Size(MinStatusSize))) <= r.width - 12;
  const int size = oneLine ? FitFont(adminStatus, r.width - 12, 14) : WrappedStatusSize;
  const TextStyle style = UiFonts::Styled(LabelStyle.Size(size).Bold().Align(Anchor::MiddleCenter));
  const float needed = Gui::TextHeight(adminStatus, style, r.width - 12) + 8;
  // The bottom edge stays fixed. A text that needs 64 in a line of 28 therefore begins 36 higher,
  // and nothing grows beyond 120.
  const float height = std::min(std::max(r.height, needed), MaxStatusHeight);
  const Rect box{r.x, r.Bottom() - height, r.width, height};
  UiDraw::Panel(box, fill.WithAlpha(0.9f * alpha), 1, frame.WithAlpha(alpha));
  Gui::Label(box.Inset(6, 0), adminStatus, style.Colored(White.WithAlpha(alpha)));
}

int AdminPanel::AdminBox(const Rect& r, const std::string& id, int value, int min, int max) {
  // try_emplace stores a value only for an id not seen yet, so the first one shown remains the
  // reference. Shown as 500 and edited to 700 the box turns yellow; typed back to 500 it is dark
  // again.
  if (adminOrigVals.try_emplace(id, value).first->second == value) {
    UiDraw::Panel(r, {0.02f, 0.02f, 0.03f, 1}, 1, White.WithAlpha(0.3f));
  } else {
    UiDraw::Panel(r, {0.28f, 0.22f, 0.02f, 1}, 2, {1, 0.85f, 0.2f, 1});
  }
  // A number that lost its first digit to the box's edge would read as another.
  const int size = FitFont(std::to_string(value), r.width - 12, AdminNumStyle.fontSize);
  return UiDraw::IntField(r.Inset(2, 1), id, value, min, max, BoxDigits,
                          AdminNumStyle.Size(size).Padded(2, 3, 2, 2));
}

}  // namespace saltmere
