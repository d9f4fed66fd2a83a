/*
 * Edits the draft's list of admiral rules, one row for each, and shows how far the live rules have
 * counted. The ship pickers answer through callbacks that find their rule again by its index. A
 * rule's reward table is tied to the rule by that same index, so removing a rule also renumbers
 * the tables after it. Spawning an admiral sends just the index, which is why it waits until the
 * draft has been saved.
 */
#include "client/ecoedit/admirals_page.h"

#include "client/admin/admin_panel.h"
#include "client/ecoedit/page_widgets.h"
#include "client/ui/session.h"
#include "game/data/game_data.h"
#include "game/data/npc_kinds.h"
#include "game/ecoedit/protocol.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using LootDB::AdmiralRule;

// The headings and the row's fields share these offsets. RowWidth has to take in the last button,
// which ends at 694 + 198 + 32 = 924.
constexpr float CountX = 196;
constexpr float SpawnX = 272;
constexpr float NameX = 468;
constexpr float CounterX = 616;
constexpr float ButtonsX = 694;
constexpr float RowWidth = 926;
constexpr ButtonLook SpawnLook{{0.12f, 0.3f, 0.45f, 1}, {0.18f, 0.42f, 0.62f, 1}};

// Reads the keys that NpcPickItems makes. "k:7" sets the kind to 7 and clears the event, since a
// leftover event would take the kind's place. "e:" and an id set the event and leave the kind as
// it was. A kind that is not a number keeps the old one.
void SetAdmPick(const std::string& key, int& kind, std::string& event) {
  if (key.starts_with("e:")) {
    event = key.substr(2);
  } else {
    kind = ParseInt(key.substr(2)).value_or(kind);
    event.clear();
  }
}

}  // namespace

void AdmiralsPage::DrawPage(const Rect& area) {
  const Rect content = area.Inset(12, 0);
  const float y =
      8 +
      AdminNote(
          {content.x, AdminColumn(area, "Admiral Gemileri")}, content.width,
          "Kaynak NPC'den (tüm haritalarda toplam) belirtilen sayıda batırılınca son batırılanın yerinde admiral gemisi doğar ve herkese \"<ad> <harita>'de görüldü!\" duyurusu gider. Admiral olarak doğan NPC türü haritalarda normalde çıkmaz. Ödülü \"Ödüller\" butonundan.",
          11);
  // The headings lie outside the scrolled list, so the sideways scroll is subtracted to keep them
  // above their columns.
  EcoHeaders(
      {content.x - ecoAdmScroll.x, y},
      {{"Kaynak NPC", 0}, {"Adet", CountX}, {"Doğacak NPC", SpawnX}, {"Adı", NameX}, {"Sayaç", CounterX}});
  DrawRules(EcoRest(content, y + 22, 48));

  const EcoLine foot{{content.x, content.Bottom() - 40, content.width, 34}};
  if (editor.EditButton(foot.Cell(0, 200), "+ Kural Ekle", GreenLook,
                        Count(ecoEdit.admirals) < EcoLimit::MaxAdmirals))
    ecoEdit.admirals.push_back({.source = 6, .spawn = 7, .name = "Admiral"});
  foot.Hint(210,
            editor.ecoDirty ? "\"Şimdi Doğur\" için önce kaydet."
                            : "\"Şimdi Doğur\": admiral bulunduğun haritada rastgele bir yerde doğar.",
            11, 0.55f);
}

void AdmiralsPage::DrawRules(const Rect& area) {
  const EcoList list("eco_adm", area, ecoAdmScroll, {Count(ecoEdit.admirals), 36, RowWidth});
  // The removal waits until the loop has ended. Erasing inside it would move the next rule into
  // the current index, and the loop would pass over it.
  int removed = -1;
  for (int i = 0; i < Count(ecoEdit.admirals); ++i) {
    const EcoLine row = list.Row(i);
    DrawRule(row, i);
    if (editor.RemoveButton(row.Field(ButtonsX + 198, 32), "X", RedLook)) removed = i;
  }
  if (removed >= 0) RemoveRule(removed);
}

void AdmiralsPage::DrawRule(const EcoLine& row, int index) {
  AdmiralRule& rule = ecoEdit.admirals[index];
  ShipPicker(row.Field(0, 190), "adm_src", index, {&AdmiralRule::source, &AdmiralRule::sourceEv});
  editor.EcoInt(row.Field(CountX, 70), fmt::format("eco_ac{}", index), rule.count, EcoLimit::AdmiralKills);
  ShipPicker(row.Field(SpawnX, 190), "adm_spw", index, {&AdmiralRule::spawn, &AdmiralRule::spawnEv});
  editor.EcoText(row.Field(NameX, 140), fmt::format("eco_an{}", index), rule.name, EcoLimit::MaxNameLength);
  row.Label(CounterX, CounterText(rule), 12, {0.7f, 1, 0.7f, 1});
  if (AdminButton(row.Field(ButtonsX, 80), "Ödüller", EcoRewardsLook)) tables.Open(LootKey::Admiral(index));
  // The command names the rule by its index alone. With unsaved edits that index could mean
  // another rule on the server, so the button is off until the draft is saved.
  if (AdminButton(row.Field(ButtonsX + 84, 110), "Şimdi Doğur", SpawnLook, !editor.ecoDirty))
    editor.session.Send(CmdAdminSpawnAdmiral, index);
}

void AdmiralsPage::ShipPicker(const Rect& r, std::string_view id, int index, ShipFields fields) {
  // The choice arrives after this call has returned. The callback therefore keeps the index and
  // the two member pointers rather than a reference to the rule, which a change to the list could
  // leave dangling, and checks that the index still exists.
  const auto pick = [this, index, fields](const std::string& key) {
    if (!HasIndex(ecoEdit.admirals, index)) return;
    SetAdmPick(key, ecoEdit.admirals[index].*fields.kind, ecoEdit.admirals[index].*fields.event);
    editor.ecoDirty = true;
  };
  const AdmiralRule& rule = ecoEdit.admirals[index];
  editor.panel.picker.ListPickButton(
      fmt::format("{}{}", id, index), AdmPickName(rule.*fields.kind, rule.*fields.event), r,
      [this] { return NpcPickItems(); }, pick);
}

std::string AdmiralsPage::AdmPickName(int kind, const std::string& event) const {
  return event.empty() ? data.NpcName(kind) : editor.StarredEvName(event);
}

ListPicker::Items AdmiralsPage::NpcPickItems() const {
  ListPicker::Items items;
  // Event monsters are left out, so the choices are event ships followed by the NPC kinds.
  for (const LootDB::EventNpc& event : ecoEdit.eventNpcs) {
    if (!event.IsMonster())
      items.push_back({"e:" + event.id, editor.StarredEvName(event.id) + "  (etkinlik)"});
  }
  for (int kind = 0; kind < NpcKindCount; ++kind)
    items.push_back({fmt::format("k:{}", kind), data.NpcName(kind)});
  return items;
}

// The live rule is found by its two ships and not by its index, because the draft may have gained
// or lost rules since the last save. The progress is live but the goal is the draft's: 12 sinkings
// with the count just edited to 50 show as "12 / 50". A rule whose ships match no live rule shows
// "-".
std::string AdmiralsPage::CounterText(const AdmiralRule& rule) const {
  for (const AdmiralRule& live : data.Current().admirals) {
    if (live.source == rule.source && live.spawn == rule.spawn && live.sourceEv == rule.sourceEv &&
        live.spawnEv == rule.spawnEv)
      return fmt::format("{} / {}", live.progress, rule.count);
  }
  return "-";
}

// A rule's table is keyed by its place in the list, so the later tables move up with their rules.
void AdmiralsPage::RemoveRule(int index) {
  // Goes first to free the key. With rule 1 of four removed, tables 2 and 3 become 1 and 2, and
  // the old table 1 would otherwise share its key with the next rule's.
  tables.Remove(LootKey::Admiral(index));
  for (LootDB::Table& table : ecoEdit.tables) {
    if (!table.key.starts_with(LootKey::AdmiralPrefix)) continue;
    // A key without a readable number gives -1, which is never above the index, so that table
    // keeps its key.
    const int rule = ParseInt(table.key.substr(LootKey::AdmiralPrefix.size())).value_or(-1);
    if (rule > index) table.key = LootKey::Admiral(rule - 1);
  }
  ecoEdit.admirals.erase(ecoEdit.admirals.begin() + index);
}

}  // namespace saltmere
