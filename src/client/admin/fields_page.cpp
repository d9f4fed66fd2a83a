/*
 * Draws the loaded player's values in columns side by side, above a bar of buttons that apply the
 * edits, reload the player or grant VIP. The fields are built again from the account on each pass
 * of Draw, while staged edits live on in the RowLists. Those edits belong to one player at a time,
 * the one in adminEditsFor, whose id also goes out with the bar's commands.
 */
#include "client/admin/fields_page.h"

#include "client/admin/admin_panel.h"
#include "client/admin/admin_widgets.h"
#include "client/ui/session.h"
#include "game/admin/protocol.h"

namespace saltmere {
namespace {

constexpr float ColumnGap = 16;
// Between the columns and the footer, for the status line.
constexpr float StatusRoom = 48;
constexpr ButtonLook VipLook{{0.4f, 0.15f, 0.55f, 1}, {0.55f, 0.22f, 0.75f, 1}};

}  // namespace

bool FieldsPage::UsesFooter() const { return panel.loaded.has_value(); }

void FieldsPage::Draw(const Rect& area) {
  PlayerAccount* account = panel.LoadedOrAsk(area);
  if (!account) return;
  // The exchange stores the new id and yields the old one. Loading player 12 after player 7 thus
  // drops what was staged for 7 before it can be shown for 12 or written to him.
  if (std::exchange(adminEditsFor, account->id) != account->id) ClearAdminEdits();

  Fields fields;
  // With an area 932 wide and three columns, each gets (932 - 32) / 3 = 300, and they start at 0,
  // 316 and 632.
  Rect box{area.x, area.y, (area.width - 2 * ColumnGap) / FieldColumnCount, area.height - StatusRoom};
  for (int i = 0; i < FieldColumnCount; ++i, box.x += box.width + ColumnGap) {
    fields[i] = FieldsOf(i, *account, panel.session);
    columns[i].DrawAdminRowList(box, fields[i]);
  }
  DrawBottomBar({area.x, area.Bottom() - 2, area.width, 38}, fields);
  // The pickers wait until the columns and the bar are drawn, so that an open one lies on top of
  // them.
  for (int i = 0; i < FieldColumnCount; ++i) columns[i].DrawAdminRowPicker(fields[i]);
}

void FieldsPage::DrawBottomBar(const Rect& bar, const Fields& fields) {
  Session& session = panel.session;
  const int staged = AdminEditCount();
  const std::string apply = staged > 0 ? fmt::format("Uygula ve Kaydet ({})", staged) : "Uygula ve Kaydet";
  if (AdminButton({bar.x, bar.y, 200, bar.height}, apply, GreenLook, staged > 0)) ApplyAdminEdits(fields);
  if (AdminButton({bar.x + 210, bar.y, 140, bar.height}, "Yenile", BlueLook)) {
    ClearAdminEdits();
    session.Send(CmdAdminLoad, adminEditsFor);
  }
  if (session.ship.isAdmin &&
      AdminButton({bar.x + 360, bar.y, 146, bar.height}, "VIP Ver (+30 gün)", VipLook))
    session.Send(CmdAdminGiveVip, adminEditsFor, VipDays);
}

int FieldsPage::AdminEditCount() const {
  int count = 0;
  for (const RowList& column : columns) count += column.EditCount();
  return count;
}

void FieldsPage::ClearAdminEdits() {
  for (RowList& column : columns) column.Clear();
}

void FieldsPage::ApplyAdminEdits(const Fields& fields) {
  // Writing needs the staged rows, so they are cleared after it, and the panel applies last, once
  // the columns have all written.
  for (int i = 0; i < FieldColumnCount; ++i) columns[i].WriteEdits(fields[i]);
  ClearAdminEdits();
  panel.AdminApplyChanges();
}

}  // namespace saltmere
