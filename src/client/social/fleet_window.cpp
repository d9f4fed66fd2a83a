/*
 * Shows the fleet window and passes data and input on to its tabs. Server answers come in as JSON
 * through the handlers set in the constructor and land in the desk that the tabs share; its view
 * decides between the guest and the member tabs. While the window is open, a draw asks for a new
 * view when one is due, places the window, draws the frame with its tab bar and then the body with
 * its popups, and at the end uses up presses that are left over. The popup's rectangle from the
 * last repaint is kept, because a tab is drawn before the popup that covers it.
 */
#include "client/social/fleet_window.h"

#include "client/social/fleet_widgets.h"
#include "client/ui/map_grid.h"
#include "client/ui/session.h"
#include "game/social/fleet_protocol.h"
#include "platform/core/json.h"

namespace saltmere {

using namespace FleetLook;

namespace {

struct TabInfo {
  const char* label;
  const char* hint;
};

// The values are indexes into GuestTabs, so both must keep the same order.
enum GuestTab { SearchTab, CreateTab };
constexpr TabInfo GuestTabs[] = {
    {"Filo Ara", "Katılmak için bir filo ara"},
    {"Filo Kur", "Kendi filonu kur ve zafere taşı!"},
};

// Indexes into MemberTabs in the same order. The last entry, index 6, has no name here;
// DrawMemberTab reaches it through its default case.
enum MemberTab { OverviewTab, DescTab, MembersTab, AppsTab, IslandsTab, TreasuryTab };
constexpr TabInfo MemberTabs[] = {
    {"Genel Görünüm", "Filona neler olduğu hakkında genel bilgiler"},
    {"Açıklama", "Filonun açıklaması"},
    {"Üyeler", "Filo üyelerine genel bakış"},
    {"Başvurular", "Filona katılmak isteyen oyuncular"},
    {"Donanma Adaları", "Filonun fethettiği adalar"},
    {"Hazine", "Filonun hazinesi ve harcamaları"},
    {"Filo Ayarı", "Dost ve düşman filolar, dost ateşi"},
};

constexpr float BodyTop = 80;
constexpr float Margin = 10;
constexpr float SideWidth = 190;
constexpr float TabGap = 4;

std::span<const TabInfo> TabsOf(const Fleets::View& view) {
  return view.inFleet ? std::span<const TabInfo>(MemberTabs) : GuestTabs;
}

// Leaves room at the screen's edges and stops growing at 1104 by 644. On a screen 1000 units wide
// the window is 980 wide and its default place starts at x = 10.
Rect PlaceWindow() {
  const float width = std::min(UiScale::W() - 20, 1104.0f);
  const float height = std::min(UiScale::H() - MapGrid::TopH() - 30, 644.0f);
  return UiDraw::DragWindow("fleet", {(UiScale::W() - width) / 2, MapGrid::TopH() + 20, width, height}, 40);
}

void DrawHint(const Rect& r, const char* hint) {
  UiDraw::Rect(r, {0.3f, 0.06f, 0.05f, 0.9f});
  UiDraw::Label(r, hint, 13, {1, 0.72f, 0.6f, 1}, Anchor::MiddleCenter, false);
}

void DrawTreasuryBox(const Rect& r, const Fleets::View& view) {
  UiDraw::Panel(r, Black.WithAlpha(0.4f), 1, ThinFrame);
  UiDraw::Label({r.x, r.y + 3, r.width, 16}, "HAZİNE", 11, {1, 0.85f, 0.5f, 1}, Anchor::MiddleCenter);
  const auto balance = [&](float y, const char* icon, int64_t amount, Color color) {
    DrawIcon({r.x + 10, y, 16, 16}, UiIcon(icon));
    BoldText({r.x + 32, y, r.width - 36, 16}, N0(amount), 13, color);
  };
  balance(r.y + 22, "coin", view.gold, {1, 0.88f, 0.45f, 1});
  balance(r.y + 43, "inci", view.coral, {0.95f, 0.95f, 1, 1});
}

}  // namespace

// The handlers hold `this`, so the window must stay at its address for as long as the session may
// call them.
FleetWindow::FleetWindow(Session& session) : desk{session} {
  session.net.OnCall(TargetFleetViewRpc, [this](const JsonText& json) { TakeView(json.text); });
  session.net.OnCall(TargetFleetSearchRpc, [this](const JsonText& json) { TakeSearch(json.text); });
}

void FleetWindow::TakeView(const std::string& json) {
  // Read before FromJson writes the new view over the old one.
  const bool wasInFleet = desk.fleetView.inFleet;
  // A true result means that the JSON could not be read; the time, the tab and the description are
  // then left as they were.
  if (FromJson(json, desk.fleetView)) return;
  desk.fleetViewAt = Gui::Time();
  // The same index means different tabs for guests and members: 1 is founding a fleet for the one
  // and the description for the other. Joining or leaving therefore goes back to the first tab.
  if (desk.fleetView.inFleet != wasInFleet) fleetTab = 0;
  description.FollowView();
}

void FleetWindow::TakeSearch(const std::string& json) {
  // Set after a readable answer only, so that an empty result can be told from a search not yet
  // answered.
  if (!FromJson(json, desk.fleetSearch)) desk.fleetSearched = true;
}

void FleetWindow::ToggleFleet() {
  if (!desk.session.windows.Toggle(WindowCode::Fleet)) return;
  // Makes the request due at once, so the next repaint asks for a new view instead of waiting out
  // the period.
  nextFleetReq.MakeDue();
  members.ClosePopups();
}

// Closes one layer per call: with a popup open, the window itself stays.
void FleetWindow::CloseTopmost() {
  if (members.PopupOpen()) return members.ClosePopups();
  desk.session.windows.fleetOpen = false;
}

void FleetWindow::DrawFleetWindow() {
  Windows& windows = desk.session.windows;
  // Cleared before the check for an open window, so a closed one leaves no stale area behind for
  // code that tests the pointer against these rectangles.
  windows.fleetRect = windows.fleetPopupRect = {};
  if (!windows.fleetOpen) return;
  // A frame can bring several GUI events; asking at the repaint alone ties the request to drawing
  // and not to input.
  if (Gui::IsRepaint() && nextFleetReq.Due(Gui::Time())) desk.session.Send(CmdFleetRequest);

  const Rect r = windows.fleetRect = PlaceWindow();
  if (DrawFrame(r)) {
    windows.fleetOpen = false;
    return Gui::ClearFocus();
  }
  DrawBody(r);
  // Comes last, since using up the press any earlier would take it from the window's own controls.
  KeepFromSea(r);
}

bool FleetWindow::DrawFrame(const Rect& r) {
  UiDraw::Rect(r.Moved(6, 6), Black.WithAlpha(0.45f));
  UiDraw::Panel(r, {0.05f, 0.06f, 0.08f, 0.98f}, 2, Gold);
  DrawTabBar({r.x + 2, r.y + 2, r.width - 4, 38});
  return CloseButton({r.Right() - 32, r.y + 10, 22, 22});
}

void FleetWindow::DrawBody(const Rect& r) {
  const auto tabs = TabsOf(desk.fleetView);
  // The view may have changed since the tab was chosen, and the index must fit the current table
  // before the hint is read from it.
  fleetTab = Clamp(fleetTab, 0, Count(tabs) - 1);
  // An officer who loses the rank while on this tab lands on the overview. Guests are not
  // affected: the clamp has already brought their index down to 0 or 1.
  if (fleetTab == AppsTab && !desk.FleetIsOfficer()) fleetTab = OverviewTab;
  DrawHint({r.x + Margin, r.y + 46, r.width - 2 * Margin, 26}, tabs[fleetTab].hint);

  const Rect side{r.x + Margin, r.y + BodyTop, SideWidth, r.height - BodyTop - Margin};
  // At a window width of 1104 the side panel covers 10 to 200 and the content 208 to 1094, which
  // is 886 wide.
  const Rect content{side.Right() + Gap, side.y, r.width - SideWidth - Gap - 2 * Margin, side.height};
  DrawFleetSidePanel(side);
  if (desk.fleetView.inFleet) {
    DrawMemberTab(content);
    // Drawn after the tab so that they lie on top of it.
    members.DrawFleetRankMenu();
    members.DrawFleetProfile();
  } else if (fleetTab == SearchTab) {
    search.DrawFleetSearch(content);
  } else {
    create.DrawFleetCreate(content);
  }
}

// A press or a turn of the wheel over the window or its popups stops there and never reaches the sea.
void FleetWindow::KeepFromSea(const Rect& r) {
  const Windows& windows = desk.session.windows;
  GuiEvent& event = Gui::Event();
  const bool reachesSea = event.type == EventType::MouseDown || event.type == EventType::ScrollWheel;
  if (reachesSea && (Gui::Hovered(r) || Gui::Hovered(windows.fleetPopupRect))) event.Use();
  // Kept for the next draw, where DrawMemberTab needs it before the popup has been drawn again.
  if (Gui::IsRepaint()) fleetPopupPrev = windows.fleetPopupRect;
}

void FleetWindow::DrawTabBar(const Rect& header) {
  UiDraw::Header(header, HeaderRed);
  const auto tabs = TabsOf(desk.fleetView);
  // Member tabs share the header's width up to 122 each. For a header of 796 that is 736 / 7 - 4,
  // about 101; at 1100 the cap applies.
  const float width =
      desk.fleetView.inFleet ? std::min((header.width - 60) / Count(tabs) - TabGap, 122.0f) : 140;
  // Centres the row, without the gap after its last tab. Two guest tabs take 2 * 144 - 4 = 284, so
  // the row starts 142 left of the centre.
  const float left = header.Center().x - (Count(tabs) * (width + TabGap) - TabGap) / 2;
  for (int tab = 0; tab < Count(tabs); ++tab) {
    // The skipped tab keeps its slot, because positions come from the index; the other tabs stay
    // where they are for officers and members alike.
    if (tab == AppsTab && !desk.FleetIsOfficer()) continue;
    std::string label = tabs[tab].label;
    if (tab == AppsTab) label += fmt::format(" ({})", Count(desk.fleetView.apps));
    if (!FleetTabButton({left + tab * (width + TabGap), header.y + 7, width, 26}, label, tab == fleetTab))
      continue;
    fleetTab = tab;
    // A popup or a focused field belongs to the tab being left and must not stay active over the
    // new one.
    members.ClosePopups();
    Gui::ClearFocus();
  }
}

void FleetWindow::DrawFleetSidePanel(const Rect& r) const {
  UiDraw::VGrad(r, Strip.WithAlpha(0.95f), {0.05f, 0.04f, 0.03f, 0.95f});
  UiDraw::Border(r, 1, ThinFrame);
  const Rect emblem{r.Center().x - 56, r.y + 18, 112, 112};
  UiDraw::Panel(emblem, {0.2f, 0.05f, 0.04f, 0.9f}, 2, Gold);
  DrawIcon(emblem, UiIcon("menu_fleet"), 14);

  const Fleets::View& view = desk.fleetView;
  const Rect text{r.x + Margin, r.y + 142, r.width - 2 * Margin, 28};
  if (!view.inFleet) {
    UiDraw::LabelWrap(
        text, "Bir filoya katıl ya da kendi filonu kur. Filo arkadaşlarınla birlikte denizlere hükmet!", 12,
        Faint(0.75f), Anchor::UpperCenter, false);
    return;
  }
  UiDraw::Label(text, "[" + view.tag + "]", 20, Amber, Anchor::MiddleCenter);
  UiDraw::LabelWrap(text.Moved(0, 30), view.name, 13, White, Anchor::UpperCenter);
  DrawTreasuryBox({text.x, r.Bottom() - Margin - 66, text.width, 66}, view);
}

void FleetWindow::DrawMemberTab(const Rect& content) {
  // Hides events from the tab while the pointer is over a popup, so a click there does not also
  // press what lies beneath. The mask ends with this method, before DrawBody draws the popups,
  // which therefore still get the event.
  const Gui::EventMask underPopup(members.PopupOpen() && Gui::Hovered(fleetPopupPrev));
  switch (fleetTab) {
    case OverviewTab: return overview.DrawFleetOverview(content);
    case DescTab: return description.DrawFleetDesc(content);
    case MembersTab: return members.DrawFleetMembers(content);
    case AppsTab: return DrawFleetApps(desk, content);
    case IslandsTab: return islands.DrawFleetIslands(content);
    case TreasuryTab: return treasury.DrawFleetTreasury(content);
    default: return settings.DrawFleetSettings(content);
  }
}

}  // namespace saltmere
