/*
 * Draws the reward sources on the left and the table of the chosen one on the right. The chosen
 * key lives in the shared RewardTables, not in the page. Rows are edited as copies, and a row goes
 * back to its table only when one of its fields has changed.
 */
#include "client/ecoedit/loot_page.h"

#include "client/ecoedit/page_widgets.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

// Each column starts 4 units after the field before it ends: 270 + 96 + 4 = 370. The remove button
// ends at 602, just within RowWidth.
constexpr float MinX = 270;
constexpr float MaxX = 370;
constexpr float ChanceX = 470;
constexpr float GroupX = 530;
constexpr float RemoveX = 572;
constexpr float RowWidth = 604;

constexpr const char* RollingHelp =
    ".  Grup 0: satır kendi şansıyla ayrı zar atar (%100 = hep verilir). Grup 1, 2...: aynı gruptan en fazla bir satır çıkar (şanslar ağırlık; toplam 100'den azsa kalan = boş). Tasarım satırında \"En çok\" = oyuncu sahipse verilecek inci (0 = gruptan başka bir satır).";

// Leaves out group 0, whose rows roll on their own. Chances of 30 and 45.5 in group 1 and 20 in
// group 2 give totals of 75.5 and 20, in order of group number.
std::string GroupTotals(const LootDB::Table& table) {
  std::map<int, float> totals;
  for (const LootDB::Entry& entry : table.entries) {
    if (entry.group > 0) totals[entry.group] += entry.chance;
  }
  if (totals.empty()) return "Gruplu satır yok (her satır kendi şansıyla).";
  std::vector<std::string> texts;
  for (const auto& [group, total] : totals)
    texts.push_back(fmt::format("Grup {} toplamı: %{}", group, Decimal(total, 2)));
  return Join(texts, "   ");
}

}  // namespace

void LootPage::DrawPage(const Rect& area) {
  // Coupon tables aren't edited here, so such a key gives way before anything is drawn from it.
  if (tables.ecoKey.starts_with(LootKey::CouponPrefix)) tables.ecoKey = LootKey::Sparkle;
  const std::vector<LootDB::Source> sources = tables.EcoSources();
  DrawSources({area.x, area.y, 290, area.height}, sources);
  // Looked up after DrawSources, so a click there shows its table in the same draw.
  DrawTable({area.x + 300, area.y, area.width - 300, area.height},
            OverrideOr(sources, &LootDB::Source::key, {.key = tables.ecoKey}));
}

// Takes a copy because the search erases from it; the chosen table stays on show even when its
// source is filtered out.
void LootPage::DrawSources(const Rect& column, std::vector<LootDB::Source> sources) {
  const float top = AdminColumn(column, "Ödül kaynakları");
  EcoSearchRow({column.x + 8, top, 272, 26}, ecoSearch);
  std::erase_if(sources,
                [&](const LootDB::Source& source) { return !AdminMatches(source.title, ecoSearch); });

  const EcoList list("eco_src", EcoRest(column.Inset(6, 0), top + 32), ecoListScroll, {Count(sources), 28});
  for (int i = 0; i < Count(sources); ++i) {
    const auto& [key, title, note] = sources[i];
    const Rect r = list.Row(i, Transparent).r;
    if (!Gui::IsVisible(r)) continue;
    if (AdminButton(r, tables.EcoOverridden(key) ? "✎ " + title : title, ChoiceLook(key == tables.ecoKey)))
      tables.Select(key);
  }
}

void LootPage::DrawTable(const Rect& column, const LootDB::Source& source) {
  const bool overridden = tables.EcoOverridden(source.key);
  const float top = AdminColumn(column, source.title + (overridden ? "  (değiştirildi)" : "  (varsayılan)"));
  const Rect content = column.Inset(10, 0);
  const float y = AdminNote({content.x, top}, content.width, source.note + RollingHelp, 11) + 8;
  EcoHeaders({content.x - ecoRowScroll.x, y},
             {{"Ödül", 0}, {"En az", MinX}, {"En çok", MaxX}, {"Şans %", ChanceX}, {"Grup", GroupX}});
  // The 80 units left below hold the totals and, from 32 to 64, the buttons.
  const Rect rows = EcoRest(content, y + 22, 80);
  DrawEntries(rows);

  const EcoLine totals{{content.x, rows.Bottom() + 6, content.width, 20}};
  // Read again after the rows are drawn, so that an edit counts at once.
  totals.Label(0, GroupTotals(tables.Shown(source.key)), 12, {0.8f, 0.9f, 1, 0.8f});
  const EcoLine buttons{{content.x, rows.Bottom() + 32, content.width, 32}};
  tables.AddRowButton(buttons.Cell(0, 180));
  if (editor.RemoveButton(buttons.Cell(190, 200), "Varsayılana Dön", ResetLook, overridden))
    tables.Remove(source.key);
}

void LootPage::DrawEntries(const Rect& area) {
  const std::vector<LootDB::Entry> entries = tables.Shown(tables.ecoKey).entries;
  const EcoList list("eco_rows", area, ecoRowScroll, {.rows = Count(entries), .minWidth = RowWidth});
  // Removal waits until the loop is done. Otherwise the later rows would move up, and an edit
  // would be written to the wrong index.
  int removed = -1;
  for (int i = 0; i < Count(entries); ++i) {
    const EcoLine row = list.Row(i);
    DrawEntry(row, i, entries[i]);
    if (editor.RemoveButton(row.Field(RemoveX, 30), "X", RedLook)) removed = i;
  }
  if (removed >= 0) tables.RemoveRow(removed);
}

void LootPage::DrawEntry(const EcoLine& row, int index, LootDB::Entry entry) {
  // The key and the row number keep the fields of different tables and rows apart.
  const std::string id = fmt::format("{}_{}", tables.ecoKey, index);
  tables.RewardButton(row.Field(4, 260), index, entry);
  bool changed = false;
  if (entry.type == LootType::Design) {
    row.Hint(MinX, "1 tasarım", 11, 0.6f);
  } else {
    changed = editor.EcoInt(row.Field(MinX, 96), "eco_min" + id, entry.min, EcoLimit::Amount);
  }
  // The |= evaluates the field even if changed is already true; with || the remaining fields
  // wouldn't be drawn after an edit.
  changed |= editor.EcoInt(row.Field(MaxX, 96), "eco_max" + id, entry.max, EcoLimit::Amount);
  changed |= editor.EcoFloat(row.Field(ChanceX, 56), "eco_ch" + id, entry.chance, EcoLimit::Chance);
  changed |= editor.EcoInt(row.Field(GroupX, 38), "eco_gr" + id, entry.group, EcoLimit::Group);
  if (changed) tables.EcoTable(tables.ecoKey).entries[index] = entry;
}

}  // namespace saltmere
