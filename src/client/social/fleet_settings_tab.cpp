// The fleet's allies and enemies, and its friendly fire.
#include "client/social/fleet_tabs.h"
#include "client/social/fleet_widgets.h"
#include "client/ui/session.h"
#include "game/data/first_with.h"
#include "game/social/fleet_protocol.h"
#include "platform/core/text.h"

namespace saltmere {

using namespace FleetLook;

using Fleets::SearchRow;

namespace {

// Shows how the fleet stands to others and whether friendly fire is on, and lets officers change
// both. The left side searches fleets and lists the answer held in desk.fleetSearch, while the
// right side lists allies and enemies from desk.fleetView. Buttons send commands and leave the
// view as it is, so labels and colours change once the desk holds a new view.
constexpr float FriendlyFireHeight = 92;
// Wide enough that "Düşmanlığı bitir" keeps a readable size; the fleet's name gives up the room.
constexpr float RelationButtonWidth = 116;
constexpr float RelationButtonGap = 4;
constexpr const char* QueryField = "fleet_relsearch";

// Up to the row's first button.
void DrawFleetName(const Rect& row, float buttonX, const SearchRow& fleet, Color color) {
  // The tag takes 6 to 68, and the name runs from 72 to 4 short of the button: with buttonX at 300
  // it is 224 wide.
  constexpr float NameX = 72;
  BoldText({6, row.y, NameX - 10, row.height}, "[" + fleet.tag + "]", 12, color);
  Text({NameX, row.y, buttonX - NameX - 4, row.height}, fleet.name, 12);
}

void DrawRelList(FleetDesk& desk, const Rect& r, std::string_view title, const std::vector<SearchRow>& fleets,
                 Color color, Vec2& scroll) {
  FleetPanel(r, fmt::format("{} ({})", title, Count(fleets)));
  const Rect list = Below(r, 24).Inset(4);
  if (fleets.empty()) return Notice(list, "Yok", 12, 0.45f);

  List(list, {"", 28, 26}, scroll, Count(fleets), [&](int i, const Rect& row) {
    if (i % 2 == 0) UiDraw::Rect(row, Faint(0.04f));
    const Rect remove{row.Right() - 74, row.y + 3, 70, 20};
    DrawFleetName(row, remove.x, fleets[i], color);
    if (Button(remove, "Kaldır", Grey, desk.FleetIsOfficer()))
      desk.session.Send(CmdFleetSetRelation, fleets[i].id, Fleets::RelationNone);
  });
}

}  // namespace

void FleetSettingsTab::DrawFleetSettings(const Rect& content) {
  const auto [left, right] = SplitColumns(content, 0.52f);
  FleetPanel(left, "Oyundaki Filolar");
  DrawQuery({left.x + 10, left.y + 32, left.width - 20, 28});
  DrawFleets(Below(left, 62).Inset(4));

  // Two equal lists, two gaps and the friendly fire panel fill the column. At a height of 500 and
  // a gap of 10, each list would get (500 - 92 - 20) / 2 = 194.
  const Rect allies{right.x, right.y, right.width, (right.height - FriendlyFireHeight - 2 * Gap) / 2};
  DrawRelList(desk, allies, "Dost Filolar", desk.fleetView.allies, TagAlly, fleetAllyScroll);
  DrawRelList(desk, allies.Moved(0, allies.height + Gap), "Düşman Filolar", desk.fleetView.enemies, TagEnemy,
              fleetEnemyScroll);
  DrawFriendlyFire(Below(right, right.height - FriendlyFireHeight));
}

void FleetSettingsTab::DrawQuery(const Rect& r) {
  const Rect button{r.Right() - 92, r.y, 92, r.height};
  fleetRelSearch = FleetText({r.x, r.y, r.width - button.width - Gap, r.height}, QueryField, fleetRelSearch,
                             Fleets::MaxNameLength);
  // Enter counts only while the query field has the focus, so that it does not start a search from
  // elsewhere.
  const bool asked = Button(button, "Ara", Blue) || (Gui::Event().IsEnter() && Gui::HasFocus(QueryField));
  // The first repaint searches unasked, so the list can fill without a click. The flag is kept in
  // the desk and set before sending, so later repaints do not send again.
  const bool firstVisit = !desk.fleetSearched && Gui::IsRepaint();
  if (!asked && !firstVisit) return;
  if (asked) {
    Gui::Event().Use();
    Gui::ClearFocus();
  }
  desk.fleetSearched = true;
  desk.session.Send(CmdFleetSearch, Trim(fleetRelSearch), "");
}

void FleetSettingsTab::DrawFleets(const Rect& r) {
  std::vector<const SearchRow*> others;
  for (const SearchRow& fleet : desk.fleetSearch.rows) {
    // The player's own fleet can't be its own ally or enemy. If it is the sole result, the notice
    // below appears as for no result.
    if (fleet.id != desk.fleetView.id) others.push_back(&fleet);
  }
  if (others.empty()) return Notice(r, "Filo bulunamadı.", 12, 0.5f);
  List(r, {"fleet_rel", 34, 32}, desk.fleetScroll, Count(others), [&](int i, const Rect& row) {
    Band(row, i);
    DrawOtherFleet(row, *others[i]);
  });
}

void FleetSettingsTab::DrawOtherFleet(const Rect& row, const SearchRow& fleet) {
  // The relation is read from the view, not from the search row, so it stays current without a new
  // search.
  const bool ally = FirstWith(desk.fleetView.allies, &SearchRow::id, fleet.id) != nullptr;
  const bool enemy = FirstWith(desk.fleetView.enemies, &SearchRow::id, fleet.id) != nullptr;
  const bool mayEdit = desk.FleetIsOfficer();
  // Both buttons with their gaps take 2 * (116 + 4) = 240: in a row ending at 600 they start at
  // 360 and 480, leaving 4 free at the end.
  const Rect peace{row.Right() - 2 * (RelationButtonWidth + RelationButtonGap), row.y + 4,
                   RelationButtonWidth, 24};
  DrawFleetName(row, peace.x, fleet, ally ? TagAlly : enemy ? TagEnemy : TagNeutral);
  // Each button toggles its own relation: this one sends RelationNone for an ally and RelationAlly
  // for anyone else, an enemy included.
  if (Button(peace, ally ? "Dostluğu bitir" : "Dost yap", ally ? Grey : Green, mayEdit))
    desk.session.Send(CmdFleetSetRelation, fleet.id, ally ? Fleets::RelationNone : Fleets::RelationAlly);
  if (Button(peace.Moved(RelationButtonWidth + RelationButtonGap, 0),
             enemy ? "Düşmanlığı bitir" : "Düşman yap", enemy ? Grey : Red, mayEdit))
    desk.session.Send(CmdFleetSetRelation, fleet.id, enemy ? Fleets::RelationNone : Fleets::RelationEnemy);
}

void FleetSettingsTab::DrawFriendlyFire(const Rect& r) {
  FleetPanel(r, "Dost Ateşi");
  const bool mayEdit = desk.FleetIsOfficer();
  const bool on = desk.fleetView.friendlyFire;
  const Rect body = Below(r, 24).Inset(10, 4);
  const Rect button{body.Right() - 124, body.Center().y - 19, 124, 38};
  UiDraw::LabelWrap(
      {body.x, body.y, body.width - button.width - Gap, body.height},
      mayEdit
          ? "Açıkken dost filolara ateş edilebilir. Kendi filondakilere hiçbir zaman ateş edilemez."
          : "Dost ateşini Amiral ve Subaylar açıp kapatabilir. Kendi filondakilere hiçbir zaman ateş edilemez.",
      11, Faint(0.65f), Anchor::MiddleLeft, false);
  // Sends the opposite of the view's value, so a second click before a new view arrives repeats
  // the same request.
  if (Button(button, on ? "AÇIK" : "KAPALI", on ? Green : Red, mayEdit))
    desk.session.Send(CmdFleetFriendlyFire, !on);
}

}  // namespace saltmere
