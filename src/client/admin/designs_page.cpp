/*
 * Lists the ship designs with the loaded player's hold on each, and lets an admin give, take or
 * select them. The row is painted first from the account record, then its buttons edit that same
 * record in place. When they report a change, the panel is told at once to apply it. Without a
 * loaded player nothing is listed.
 */
#include "client/admin/designs_page.h"

#include "client/admin/admin_panel.h"
#include "client/admin/admin_widgets.h"
#include "client/ui/session.h"
#include "game/admin/account_merge.h"
#include "game/data/ship_design_db.h"

namespace saltmere {
namespace {

constexpr float RowPitch = 36;

std::string SourceOf(int design) {
  const ShipDesignDB::Design& entry = ShipDesignDB::Get(design);
  // The elite and event marks are tested first, so they win over the fixed design numbers in the
  // switch.
  if (entry.elite > 0) return fmt::format("Elit (EP {})", N0(entry.elitePoints));
  if (entry.eventOnly) return "Etkinlik";
  switch (design) {
    case ShipDesignDB::StarterDesign: return "Temel";
    case ShipDesignDB::LotteryDesign: return "Şans Kazanı";
    case ShipDesignDB::ChestDesign: return "Sandık (%1)";
    default: return "Market";
  }
}

void DrawDesign(const Rect& row, const PlayerAccount& account, int design, const std::string& name) {
  const bool current = design == account.designId;
  const bool owned = OwnsDesignAcc(account, design);
  const Color fill = current             ? Color{0.3f, 0.2f, 0.06f, 1}
                     : Gui::Hovered(row) ? Color{0.2f, 0.14f, 0.09f, 1}
                                         : Color{0.12f, 0.08f, 0.05f, 1};
  UiDraw::Panel(row, fill, 1, Gold.WithAlpha(current ? 1 : 0.3f));
  AdminLabel(row.Moved(10, 0), current ? "★ " + name : name, 13, current ? AdminTitleColor : White);
  AdminHint(row.Moved(0.32f * row.width, 0), SourceOf(design), 11, 0.6f);
  AdminText(row.Moved(0.52f * row.width, 0),
            current ? "Kullanıyor"
            : owned ? "Sahip ✔"
                    : "Sahip değil",
            12, owned ? Color{0.55f, 1, 0.55f, 1} : Color{1, 0.55f, 0.45f, 1});
}

// True when one of them has changed the record.
bool DrawDesignButtons(const Rect& row, PlayerAccount& account, int design) {
  // The distance runs from the right margin to the button's left edge. At 80, 156 and 242, with
  // widths of 80, 70 and 80, the buttons stand 6 apart.
  const auto fromRight = [&](float distance, float width) {
    return Rect{row.Right() - 6 - distance, row.y + 4, width, 24};
  };
  const bool elite = ShipDesignDB::Get(design).elite > 0;
  // Elite designs and the starter design can be neither given nor taken here. Their rows lack
  // those two buttons, and the use button moves into the free place at the right.
  const bool giveable = !elite && design != ShipDesignDB::StarterDesign;
  const bool owned = OwnsDesignAcc(account, design);
  const bool current = design == account.designId;
  const bool take = giveable && AdminButton(fromRight(80, 80), "Kaldır", RedLook, owned);
  const bool give = giveable && AdminButton(fromRight(156, 70), "Ver", BlueLook, !owned);
  // An elite design can be put to use only if it is already owned, while any other may be chosen
  // without being owned.
  const bool use =
      AdminButton(fromRight(giveable ? 242 : 80, 80), "Kullan", GreenLook, !current && (owned || !elite));

  // Each design is one bit of ownedDesigns. Taking design 3 clears the bit worth 8, so 13 becomes
  // 5. Design numbers must stay below the width of an int.
  if (take) account.ownedDesigns &= ~(1 << design);
  // A player who loses the design in use falls back to the starter, so that designId does not
  // point at something just taken away.
  if (take && current) account.designId = ShipDesignDB::StarterDesign;
  // Using a design that is not elite also grants it, which keeps the selected design among the
  // owned ones. For an elite design the ownership bits are left alone.
  if (give || (use && !elite)) account.ownedDesigns |= 1 << design;
  if (use) account.designId = design;
  return take || give || use;
}

}  // namespace

void DesignsPage::Draw(const Rect& area) {
  PlayerAccount* account = panel.LoadedOrAsk(area);
  if (!account) return;
  const float top = AdminColumn(area, "Gemi Tasarımları  (değişiklik hemen kaydedilir)");
  const float width = area.width - 28;
  // Rows are placed relative to the list's content, starting near 0. The content height has to
  // grow with the row pitch, or the last rows could not be scrolled to.
  const ScrollList list("adm_designs", {area.x + 2, top, area.width - 4, area.Bottom() - top - 4},
                        adminDesignScroll, {width + 8, ShipDesignDB::Count * RowPitch + 6});
  for (int design = 0; design < ShipDesignDB::Count; ++design) {
    const Rect row{4, design * RowPitch + 2, width, RowPitch - 4};
    DrawDesign(row, *account, design, panel.session.data.DesignName(design));
    if (DrawDesignButtons(row, *account, design)) panel.AdminApplyChanges();
  }
}

}  // namespace saltmere
