// The two tabs of a player without a fleet.
#include "client/social/fleet_tabs.h"
#include "client/social/fleet_widgets.h"
#include "client/ui/session.h"
#include "game/social/fleet_protocol.h"
#include "platform/core/text.h"

namespace saltmere {

using namespace FleetLook;

namespace {

// These values index SearchColumns, so both must keep the same order. The shares there add up to
// 1.
enum SearchColumn { NameColumn, TagColumn, SizeColumn, LeaderColumn, ActionColumn };
constexpr Column SearchColumns[] = {
    {"Adı", 0.42f}, {"Kısaltma", 0.12f}, {"Üye", 0.10f}, {"Amiral", 0.18f}, {"İşlem", 0.18f}};
constexpr float QueryHeight = 70;
constexpr const char* NameField = "fleet_sname";
constexpr const char* TagField = "fleet_stag";

void DrawFee(const Rect& bar, bool affordable) {
  UiDraw::Rect(bar, Black.WithAlpha(0.35f));
  Text(bar.Inset(10, 0), "Kuruluş ücreti", 13);
  // Stops 36 before the bar's end, which leaves room for the coin, drawn from 30 to 10 before it.
  UiDraw::Label({bar.x, bar.y, bar.width - 36, bar.height}, N0(Fleets::CreateFee), 15,
                affordable ? Amber : Color{1, 0.4f, 0.35f, 1}, Anchor::MiddleRight);
  DrawIcon(Rect::Centered({bar.Right() - 20, bar.Center().y}, 20, 20), UiIcon("coin"));
}

}  // namespace

void FleetSearchTab::DrawFleetSearch(const Rect& content) {
  DrawQuery({content.x, content.y, content.width, QueryHeight});
  const Rect list = TableFrame(Below(content, QueryHeight + Gap), SearchColumns);
  const auto& rows = desk.fleetSearch.rows;
  // Not having searched and having found nothing are told apart by fleetSearched, since the rows
  // are empty in both cases.
  if (!desk.fleetSearched) return Notice(list, "Bir filo aramak için Filo Ara'ya bas.", 13, 0.5f);
  if (rows.empty()) return Notice(list, "Filo bulunamadı.", 13, 0.5f);

  List(list, {"fleet_search", 34, 32}, desk.fleetScroll, Count(rows), [&](int i, const Rect& row) {
    Band(row, i);
    DrawResult(row, rows[i]);
  });
}

void FleetSearchTab::DrawQuery(const Rect& r) {
  FleetPanel(r, "");
  const Rect button{r.Right() - 160, r.y + 10, 148, 30};
  // On a narrow screen the name gives way to the tag and the button.
  const Rect name{r.x + 44, r.y + 12, std::min({0.38f * r.width, 260.0f, r.width - 380}), 26};
  const Rect tag{name.Right() + 78, name.y, 90, name.height};
  Text({r.x + 12, name.y, 30, name.height}, "Adı", 12);
  fleetSearchName = FleetText(name, NameField, fleetSearchName, Fleets::MaxNameLength);
  Text({name.Right() + 16, name.y, 60, name.height}, "Kısaltma", 12);
  fleetSearchTag = FleetText(tag, TagField, fleetSearchTag, Fleets::MaxTagLength);
  Text({r.x + 12, r.y + 44, r.width - 24, 20}, "Boş bırakıp aratırsan tüm filolar listelenir.", 11,
       Faint(0.5f));

  // Enter starts the search only from one of the two query fields. The test comes after both
  // fields are drawn, so the query holds their latest text.
  const bool entered = Gui::Event().IsEnter() && (Gui::HasFocus(NameField) || Gui::HasFocus(TagField));
  if (!Button(button, "Filo Ara", Blue) && !entered) return;
  Gui::Event().Use();
  Gui::ClearFocus();
  // The query that was sent is kept apart from the fields, because DrawResult passes it along with
  // each application or withdrawal, whatever the player has typed since.
  fleetLastQName = fleetSearchName;
  fleetLastQTag = fleetSearchTag;
  desk.session.Send(CmdFleetSearch, fleetLastQName, fleetLastQTag);
}

void FleetSearchTab::DrawResult(const Rect& row, const Fleets::SearchRow& fleet) {
  const auto cell = [&](int column) { return Cell(row, SearchColumns, column); };
  Text(cell(NameColumn), fleet.name, 13);
  BoldText(cell(TagColumn), fleet.tag, 12, Amber);
  Text(cell(SizeColumn), fmt::format("{}/{}", fleet.members, Fleets::MaxMembers), 12);
  Text(cell(LeaderColumn), fleet.leader, 12, Faint(0.8f));

  const Rect button{cell(ActionColumn).x, row.y + 3, std::min(cell(ActionColumn).width, 120.0f), 26};
  // A fleet already applied to offers the withdrawal even when it is full; applying needs a free
  // place.
  if (fleet.applied) {
    if (Button(button, "Başvuruyu geri çek", Red))
      desk.session.Send(CmdFleetCancelApply, fleet.id, fleetLastQName, fleetLastQTag);
  } else if (Button(button, "Başvur", Green, fleet.members < Fleets::MaxMembers)) {
    desk.session.Send(CmdFleetApply, fleet.id, fleetLastQName, fleetLastQTag);
  }
}

void FleetCreateTab::DrawFleetCreate(const Rect& content) {
  const auto [left, right] = SplitColumns(content, 0.55f);
  const bool affordable = desk.session.ship.gold >= Fleets::CreateFee;
  FleetPanel(left, "");
  // Comes before the button, so the lengths tested below are those of this pass's input.
  DrawNames(left.Inset(14));
  DrawFee({left.x + 10, left.Bottom() - 46, left.width - 20, 36}, affordable);

  FleetPanel(right, "Açıklama");
  // The field ends 58 above the panel's bottom and the button starts at 48, which leaves 10
  // between them.
  const Rect field{right.x + 10, right.y + 32, right.width - 20, right.height - 90};
  fleetNewDesc = FleetText(field, "fleet_cdesc", fleetNewDesc, Fleets::MaxDescLength, true);
  // Lengths are taken without the blanks at the ends, so a name made of spaces does not enable the
  // button. The button also needs the full fee in gold.
  const bool named = TextLength(Trim(fleetNewName)) >= Fleets::MinNameLength &&
                     TextLength(Trim(fleetNewTag)) >= Fleets::MinTagLength;
  if (!Button({field.x, right.Bottom() - 48, field.width, 38}, "Filo Kur", Green, named && affordable))
    return;
  Gui::ClearFocus();
  desk.session.Send(CmdFleetCreate, fleetNewName, fleetNewTag, fleetNewDesc);
}

void FleetCreateTab::DrawNames(const Rect& r) {
  constexpr float LabelWidth = 80;
  Paragraph({r.x, r.y, r.width, 32},
            "Filo adı ve kısaltması tekil olmalı. Açıklama sonradan değiştirilebilir.", 11,
            {0.7f, 0.85f, 1, 1});

  const Rect name{r.x + LabelWidth, r.y + 40, r.width - LabelWidth, 28};
  Text({r.x, name.y, LabelWidth, name.height}, "Adı", 13);
  fleetNewName = FleetText(name, "fleet_cname", fleetNewName, Fleets::MaxNameLength);

  // The tag field hangs from the name field, and the closing paragraph from the tag, so moving the
  // name shifts the whole column.
  const Rect tag{name.x, name.Bottom() + 10, 110, name.height};
  Text({r.x, tag.y, LabelWidth, tag.height}, "Kısaltma", 13);
  fleetNewTag = FleetText(tag, "fleet_ctag", fleetNewTag, Fleets::MaxTagLength);
  Text(tag.Moved(tag.width + 10, 0), "2-5 harf / rakam", 11, Faint(0.5f));

  Paragraph(
      {r.x, tag.Bottom() + 16, r.width, 48},
      "Filo kurunca Amiral (filo başkanı) sen olursun. Başvuruları onaylayıp üyeleri yönetebilir, Subay atayabilirsin.",
      12, Faint(0.7f));
}

}  // namespace saltmere
