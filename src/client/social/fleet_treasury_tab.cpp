// Donations to the treasury, payments out of it, and its log.
#include "client/social/fleet_tabs.h"
#include "client/social/fleet_widgets.h"
#include "client/ui/session.h"
#include "game/data/first_with.h"
#include "game/social/fleet_protocol.h"

namespace saltmere {

using namespace FleetLook;

namespace {

constexpr float DonationHeight = 150;
constexpr float LabelWidth = 90;
constexpr float FieldHeight = 26;
// The largest number of nine digits, so MaxAmountDigits has to change along with it; a 32-bit int
// still holds it.
constexpr int MaxAmount = 999'999'999;
constexpr int MaxAmountDigits = 9;
constexpr TextStyle AmountStyle = FieldStyle.NoBackground().Align(Anchor::MiddleLeft);

// Draws its label to the left of the box.
int AmountField(const Rect& box, std::string_view id, int amount) {
  // The label takes the 90 units left of the box, so a caller must keep LabelWidth free there.
  Text({box.x - LabelWidth, box.y, LabelWidth, box.height}, "Miktar", 12);
  UiDraw::Panel(box, FieldBox, 1, Faint(0.35f));
  return UiDraw::IntField(box, id, amount, 1, MaxAmount, MaxAmountDigits, AmountStyle);
}

// Ends 10 units above the panel's bottom: it starts 44 above it and is 34 high.
Rect FootButton(const Rect& panel) { return {panel.x + 12, panel.Bottom() - 44, panel.width - 24, 34}; }

}  // namespace

// Halves the content. Donation has a fixed height of 150 at the top left, payment starts 158 down
// and takes what is left, and the log fills the right column.
void FleetTreasuryTab::DrawFleetTreasury(const Rect& content) {
  const auto [left, right] = SplitColumns(content, 0.5f);
  DrawDonation({left.x, left.y, left.width, DonationHeight});
  DrawPayment(Below(left, DonationHeight + Gap));
  FleetPanel(right, "Hazine Hareketleri");
  DrawFleetLog(desk, Below(right, 24).Inset(4), {.fleetLogMember = false});
}

void FleetTreasuryTab::DrawDonation(const Rect& r) {
  FleetPanel(r, "Bağış");
  const Rect gold{r.x + 12 + LabelWidth, r.y + 34, 90, FieldHeight};
  Text({r.x + 12, gold.y, LabelWidth, gold.height}, "Para birimi", 12);
  if (FleetTabButton(gold, "Altın", fleetDonateCur == Fleets::DonateGold))
    fleetDonateCur = Fleets::DonateGold;
  if (FleetTabButton(gold.Moved(94, 0), "İnci", fleetDonateCur == Fleets::DonatePearls))
    fleetDonateCur = Fleets::DonatePearls;

  // As wide as the two currency buttons together: 90 + 4 + 90 = 184.
  const Rect box{gold.x, gold.Bottom() + Gap, 184, FieldHeight};
  fleetDonateAmount = AmountField(box, "fleet_don", fleetDonateAmount);
  const ShipCombat& ship = desk.session.ship;
  // The pearl balance is the ship's coral field.
  const int balance = fleetDonateCur == Fleets::DonatePearls ? ship.coral : ship.gold;
  UiDraw::LabelWrap({box.Right() + 6, box.y - 4, r.Right() - box.Right() - 8, box.height + 8},
                    "Sende: " + N0(balance), 11, Faint(0.55f), Anchor::MiddleLeft, false);

  // The amount stays when the currency changes, so it is checked against the balance of the chosen
  // currency at each draw. With 500 gold, 500 can be sent, while 0 and 501 disable the button.
  if (!Button(FootButton(r), "Bağış yap", Green, fleetDonateAmount > 0 && fleetDonateAmount <= balance))
    return;
  Gui::ClearFocus();
  desk.session.Send(CmdFleetDonate, fleetDonateCur, fleetDonateAmount);
}

void FleetTreasuryTab::DrawPayment(const Rect& r) {
  FleetPanel(r, "Ödeme");
  // Other members get the notice alone; the return comes before the list and the button, so they
  // can neither pick a payee nor send.
  if (!desk.FleetIsOfficer())
    return Notice(Below(r, 24), "Hazineden ödeme yapmayı sadece Amiral ve Subaylar yapabilir.", 12, 0.55f);

  const auto& members = desk.fleetView.members;
  // The list ends 88 above the panel's bottom. The amount field below it covers 80 to 54 above the
  // bottom, and the button starts at 44, so these heights must change together.
  const Rect list{r.x + 12, r.y + 52, r.width - 24, r.height - 140};
  Text({list.x, r.y + 29, list.width, 20}, "Üye seç", 12);
  UiDraw::Rect(list, Black.WithAlpha(0.35f));
  // A pitch of 24 with rows of 23 leaves one unit between neighbours.
  List(list, {"fleet_pay", 24, 23}, fleetPayScroll, Count(members),
       [&](int i, const Rect& row) { DrawPayee(row, members[i]); });
  fleetPayAmount = AmountField({list.x + LabelWidth, list.Bottom() + Gap, 160, FieldHeight}, "fleet_pay_amt",
                               fleetPayAmount);

  // The payee is remembered by id between draws while the member list can be replaced by a newer
  // view. If the id is no longer in it, the button is disabled.
  const bool chosen = FirstWith(members, &Fleets::MemberView::id, fleetPayTo) != nullptr;
  const bool covered = fleetPayAmount > 0 && fleetPayAmount <= desk.fleetView.gold;
  if (!Button(FootButton(r), "Altın öde", Blue, chosen && covered)) return;
  Gui::ClearFocus();
  desk.session.Send(CmdFleetPay, fleetPayTo, fleetPayAmount);
}

void FleetTreasuryTab::DrawPayee(const Rect& row, const Fleets::MemberView& member) {
  // Compared by id and not by row index, so the mark stays on the same member when the list is
  // reordered.
  const bool chosen = member.id == fleetPayTo;
  if (chosen || Gui::Hovered(row)) UiDraw::Rect(row, chosen ? Highlight.WithAlpha(0.3f) : Faint(0.06f));
  Text(row.Inset(Gap, 0), chosen ? "✓ " + member.name : member.name, 12, chosen ? Chosen : White);
  if (Gui::Button(row)) fleetPayTo = member.id;
}

}  // namespace saltmere
