// The tabs about people: the members with their two popups, and the applicants.
#include "client/social/fleet_tabs.h"
#include "client/social/fleet_widgets.h"
#include "client/ui/session.h"
#include "game/data/first_with.h"
#include "game/social/fleet_protocol.h"
#include "platform/core/text.h"

namespace saltmere {

using namespace FleetLook;

using Fleets::MemberView;

namespace {

// Draws the member table with its filter, leave button and row actions, the two popups about one
// member, and the list of applicants. It all comes from desk.fleetView, and clicks become commands
// sent through the session; the view itself is not edited here. A row's buttons store a member's
// id, which the popup methods look up again on each draw, so a popup closes once its member is
// gone from the view. Leaving and kicking take two clicks within ConfirmSeconds.
enum MemberColumn { RankColumn, NameColumn, IdColumn, StatusColumn, ActionColumn };
// In the order of MemberColumn, whose values index this table. The shares add up to 1, so widening
// one column means narrowing another.
constexpr Column MemberColumns[] = {
    {"Rütbe", 0.14f}, {"Adı", 0.28f}, {"ID", 0.10f}, {"Durum", 0.26f}, {"İşlem", 0.22f}};
// The three buttons of DrawActions with their gaps: 60 + 4 + 62 + 4 + 52 = 182. It has to follow
// those widths.
constexpr float ActionsWidth = 182;
constexpr double ConfirmSeconds = 4;
constexpr int MaxFilterLength = 16;
constexpr const char* Offline = "Çevrimdışı";
constexpr ButtonColors Brown{{0.3f, 0.22f, 0.08f, 1}, {0.45f, 0.33f, 0.12f, 1}};

// By the rank that each gives.
constexpr const char* RankChoices[] = {"Tayfa yap", "Subay yap", "Başkanlığı devret"};
constexpr float ChoicePitch = 28;

// Folded as names are told apart, so that "ırmak" finds Irmak; without a filter nothing is folded.
std::vector<const MemberView*> Filtered(const std::vector<MemberView>& members, const std::string& filter) {
  const std::string piece = FoldIdentity(Trim(filter));
  // These point into `members` and hold only while that vector is unchanged, so the result must
  // not be kept from one draw to the next.
  std::vector<const MemberView*> shown;
  for (const MemberView& member : members) {
    if (piece.empty() || Contains(FoldIdentity(member.name), piece)) shown.push_back(&member);
  }
  return shown;
}

void DrawMember(const Rect& row, const MemberView& member) {
  const auto cell = [&](int column) { return Cell(row, MemberColumns, column); };
  const std::string badge = member.rank >= Fleets::RankLeader    ? "★ "
                            : member.rank == Fleets::RankOfficer ? "◆ "
                                                                 : "";
  BoldText(cell(RankColumn), badge + RankTitle(member.rank), 12, RankColor(member.rank));

  const Rect name = cell(NameColumn);
  UiDraw::Rect({name.x, name.Center().y - 4, 8, 8},
               member.online ? Color{0.3f, 0.9f, 0.35f, 1} : Color{0.45f, 0.45f, 0.45f, 1});
  BoldText({name.x + 14, name.y, name.width - 14, name.height}, member.name, 13);
  Text(cell(IdColumn), std::to_string(member.id), 12, Faint(0.7f));
  Text(cell(StatusColumn), member.online ? "Çevrimiçi • " + member.map : Offline, 11,
       member.online ? PaleGreen : Faint(0.45f));
}

void DrawProfileFacts(const Rect& first, const MemberView& member) {
  const auto fact = [&](int line, const char* label, const std::string& value, Color color = White) {
    Fact(first.Moved(0, line * first.height), 132, label, value, color);
  };
  fact(0, "Oyuncu ID", std::to_string(member.id));
  fact(1, "Filo rütbesi", RankTitle(member.rank), RankColor(member.rank));
  fact(2, "Korsanlık Level", member.level > 0 ? std::to_string(member.level) : "-");
  fact(3, "Durum", member.online ? "Çevrimiçi (" + member.map + ")" : Offline,
       member.online ? PaleGreen : Faint(0.5f));
  fact(4, "Katılma", member.joined);
}

}  // namespace

void FleetMembersTab::DrawFleetMembers(const Rect& content) {
  Text({content.x + 2, content.y + 2, 60, 26}, "Üye ara", 12);
  fleetMemberFilter = FleetText({content.x + 64, content.y + 2, 240, 26}, "fleet_mfilter", fleetMemberFilter,
                                MaxFilterLength);
  DrawLeaveButton({content.Right() - 150, content.y, 150, 30});

  const Rect list = TableFrame(Below(content, 36), MemberColumns);
  const auto shown = Filtered(desk.fleetView.members, fleetMemberFilter);
  List(list, {"fleet_members", 34, 32}, desk.fleetScroll, Count(shown), [&](int i, const Rect& row) {
    const MemberView& member = *shown[i];
    member.id == desk.session.ship.playerId ? UiDraw::Rect(row, Highlight.WithAlpha(0.08f)) : Band(row, i);
    DrawMember(row, member);
    // The rows are placed in the list's content, but the rank menu is drawn outside the list, so
    // it needs window positions. With the list at y 100 and scrolled by 40, a button bottom at 200
    // in the content lies at 260.
    DrawActions(Cell(row, MemberColumns, ActionColumn), member, list.Position() - desk.fleetScroll);
  });
}

void FleetMembersTab::DrawLeaveButton(const Rect& r) {
  const bool armed = Gui::Time() <= fleetLeaveUntil;
  if (!Button(r, armed ? "Emin misin? Tıkla" : "Filodan ayrıl", Red)) return;
  // The first click arms the button and a second one in time sends: a click at 10 s sets the
  // deadline to 14, so one at 13 leaves the fleet, while one at 15 merely arms again until 19.
  fleetLeaveUntil = armed ? -1 : Gui::Time() + ConfirmSeconds;
  if (armed) desk.session.Send(CmdFleetLeave);
}

void FleetMembersTab::DrawActions(const Rect& cell, const MemberView& member, Vec2 listOrigin) {
  // On a narrow screen the buttons reach into the status column rather than out of the list.
  float x = std::min(cell.x, cell.Right() - ActionsWidth);
  // Hands out the current x and moves it past the button, so the calls must run in drawing order.
  // From 100, the 60 wide button lies at 100 and the next at 164; a button left out takes no room.
  const auto next = [&](float width) { return Rect{std::exchange(x, x + width + 4), cell.y + 4, width, 24}; };
  if (Button(next(60), "Profil", Blue)) {
    // Both openers close the popups before storing an id, so the profile and the rank menu are
    // never open together.
    ClosePopups();
    fleetProfileId = member.id;
  }
  if (member.id == desk.session.ship.playerId) return;

  const int myRank = desk.fleetView.myRank;
  if (myRank == Fleets::RankLeader) {
    if (const Rect button = next(62); Button(button, "Rütbe ▾", Brown)) {
      ClosePopups();
      fleetRankMenuId = member.id;
      fleetRankMenuAnchor = listOrigin + Vec2(button.x, button.Bottom());
    }
  }
  // The rank must be strictly lower: officers get no kick button for each other.
  if (desk.FleetIsOfficer() && member.rank < myRank) DrawKickButton(next(52), member.id);
}

void FleetMembersTab::DrawKickButton(const Rect& r, int memberId) {
  // One id and one deadline serve all rows, so arming one member disarms another. Without the id
  // check, a second click on a different row would kick that member unasked.
  const bool armed = fleetKickConfirm == memberId && Gui::Time() <= fleetKickUntil;
  if (!Button(r, armed ? "Onay" : "At", Red)) return;
  fleetKickConfirm = armed ? 0 : memberId;
  fleetKickUntil = Gui::Time() + ConfirmSeconds;
  if (armed) desk.session.Send(CmdFleetKick, memberId);
}

void FleetMembersTab::DrawFleetRankMenu() {
  const MemberView* member = FirstWith(desk.fleetView.members, &MemberView::id, fleetRankMenuId);
  // Checked on each draw, because a new view may lack the member or give the player another rank.
  // Past the next line `member` is not null.
  if (!member || desk.fleetView.myRank != Fleets::RankLeader) fleetRankMenuId = 0;
  if (fleetRankMenuId == 0) return;

  // Three choices give 3 * 28 + 8 = 92, so on a screen 720 high the menu's top is held at 628 or
  // above.
  const float height = Count(RankChoices) * ChoicePitch + 8;
  // Under the last rows it would otherwise hang off the screen.
  const Rect r{fleetRankMenuAnchor.x - 60, std::min(fleetRankMenuAnchor.y + 2, UiScale::H() - height), 170,
               height};
  desk.session.windows.fleetPopupRect = r;
  PopupGuard::Draw(r);
  UiDraw::Rect(r.Moved(4, 4), Black.WithAlpha(0.45f));
  UiDraw::Panel(r, {0.1f, 0.07f, 0.05f, 0.98f}, 1, Gold);
  for (int rank = 0; rank < Count(RankChoices); ++rank) {
    const Rect item{r.x + 4, r.y + 4 + rank * ChoicePitch, r.width - 8, 26};
    if (Gui::Hovered(item)) UiDraw::Rect(item, Amber.WithAlpha(0.15f));
    Text(item.Inset(Gap, 0), fmt::format("{}{}", member->rank == rank ? "✓ " : "", RankChoices[rank]), 12,
         rank == Fleets::RankLeader ? Color{1, 0.75f, 0.4f, 1} : White);
    // The index is sent as the rank, so reordering RankChoices would change what a click does.
    // After a click the loop still draws the remaining choices.
    if (!Gui::Button(item)) continue;
    desk.session.Send(CmdFleetSetRank, member->id, rank);
    fleetRankMenuId = 0;
  }
  // A press inside the menu must not close it here, or it would be gone before its choice could
  // react.
  if (Gui::Event().rawType == EventType::MouseDown && !Gui::Hovered(r)) fleetRankMenuId = 0;
}

void FleetMembersTab::DrawFleetProfile() {
  const MemberView* member = FirstWith(desk.fleetView.members, &MemberView::id, fleetProfileId);
  if (!member) fleetProfileId = 0;
  if (fleetProfileId == 0) return;

  Windows& windows = desk.session.windows;
  const Rect r = windows.fleetPopupRect = {windows.fleetRect.Center().x - 160,
                                           windows.fleetRect.Center().y - 110, 320, 230};
  PopupGuard::Draw(r);
  UiDraw::Rect(r.Moved(5, 5), Black.WithAlpha(0.5f));
  UiDraw::Panel(r, {0.08f, 0.06f, 0.05f, 0.99f}, 2, Gold);
  const Rect header{r.x + 2, r.y + 2, r.width - 4, 32};
  UiDraw::Header(header, HeaderRed);
  UiDraw::Label(header, "OYUNCU PROFİLİ", 14, TitleText, Anchor::MiddleCenter);
  if (CloseButton({header.Right() - 28, header.y + 5, 22, 22})) return ClosePopups();

  const float top = header.Bottom() + 12;
  DrawIcon({r.x + 16, top, 26, 26}, RankIcon(member->tier));
  BoldText({r.x + 48, top, r.width - 58, 26}, fmt::format("[{}] {}", desk.fleetView.tag, member->name), 15,
           Amber);
  DrawProfileFacts({r.x + 18, top + 34, r.width - 26, 24}, *member);
}

void DrawFleetApps(FleetDesk& desk, const Rect& content) {
  FleetPanel(content, "Başvurular");
  const Rect list = Below(content, 26).Inset(4);
  const auto& apps = desk.fleetView.apps;
  if (apps.empty()) return Notice(list, "Bekleyen başvuru yok.", 13, 0.5f);

  List(list, {"fleet_apps", 38, 35}, desk.fleetScroll, Count(apps), [&](int i, const Rect& row) {
    const Fleets::Applicant& applicant = apps[i];
    Band(row, i);
    BoldText({10, row.y, 260, row.height}, fmt::format("{}  (ID {})", applicant.name, applicant.id), 13);
    Text({280, row.y, 160, row.height}, applicant.time, 11, Faint(0.55f));
    const Rect accept{row.Right() - 220, row.y + 4, 104, 27};
    // Both buttons send the same command, and the last argument tells acceptance from refusal. The
    // applicant's row stays until the view no longer holds it.
    if (Button(accept, "Onayla", Green)) desk.session.Send(CmdFleetDecide, applicant.id, true);
    if (Button(accept.Moved(110, 0), "Reddet", Red)) desk.session.Send(CmdFleetDecide, applicant.id, false);
  });
}

}  // namespace saltmere
