/*
 * Lays out the autopilot's form from top to bottom, writing changes straight into the settings it
 * is given. A section's heading holds its switch, and the rows beneath appear while the switch is
 * on. The row helper keeps the current height, so the order of the calls is the order on the
 * screen. Event targets are grouped by category and come from the game data, while the ordinary
 * targets have fixed lists.
 */
#include "client/autopilot/ap_form.h"

#include "client/autopilot/ap_controls.h"
#include "client/autopilot/ap_rows.h"
#include "game/autopilot/settings.h"
#include "game/data/ap_events.h"
#include "game/data/calendar.h"
#include "game/data/game_data.h"
#include "game/data/npc_kinds.h"
#include "game/data/stock.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using Keys = std::vector<std::string>;

// Used for the amount shown beside the number of packs: 3 packs of ammunition read as 300. Keys
// pass 1 instead, so 3 packs of them read as 3.
constexpr int AmmoPerPack = 100;
constexpr const char* BuyCannon = "Gülle bitince marketten otomatik al";
constexpr const char* BuyHarpoon = "Zıpkın bitince marketten otomatik al";
constexpr const char* BuyKey = "Anahtar bitince marketten otomatik al";

// The list stores keys and shows names. While it is empty, its text names the whole choice,
// because an empty list means that any of these targets is hit.
void DrawEventList(ApRows& rows, const char* key, const char* addLabel, const Keys& keys, Keys& list,
                   std::vector<int>& counts) {
  const auto display = [&](const std::string& entry) { return LootDB::ApNameOfKey(rows.data, entry); };
  Keys names;
  for (const std::string& entry : keys) names.push_back(display(entry));
  rows.ApTargetList(
      {key, addLabel, keys, list, counts, "Liste boş: " + Join(names, ", ") + " vurulur.", display});
}

// Where a category is switched off, the function stops after its first row. The list, ammunition
// and purchases are then hidden, but their settings keep their values for the next time it is
// switched on.
void DrawEventCategory(ApRows& rows, AutopilotSettings& s, int category, const Keys& keys) {
  const char* name = LootDB::ApCatNames[category];
  switch (category) {
    case LootDB::ApCatNpc:
      if (!rows.ApTargetRow(name, s.evNpcOn, s.evNpcPrio)) return;
      DrawEventList(rows, "ap_evnpc", "NPC ekle", keys, s.evNpcList, s.evNpcCounts);
      rows.ApAmmoRow("Gülle", CannonAmmo, s.evCannon1, s.evCannon2, "evap_c");
      return rows.ApAutoBuyRow(BuyCannon, s.evCannonAutoBuy, s.evCannonBuyPacks, "ap_evcannon_buy",
                               AmmoPerPack);
    case LootDB::ApCatMonster:
      if (!rows.ApTargetRow(name, s.evMonOn, s.evMonPrio)) return;
      DrawEventList(rows, "ap_evmon", "Canavar ekle", keys, s.evMonList, s.evMonCounts);
      rows.ApAmmoRow("Zıpkın", HarpoonAmmo, s.evHarpoon1, s.evHarpoon2, "evap_h");
      return rows.ApAutoBuyRow(BuyHarpoon, s.evHarpoonAutoBuy, s.evHarpoonBuyPacks, "ap_evharpoon_buy",
                               AmmoPerPack);
    case LootDB::ApCatPickup:
      // Pickups use up neither ammunition nor keys, so they have just the row of their priority
      // and the ticks for the single events.
      if (rows.ApTargetRow(name, s.evPickOn, s.evPickPrio)) rows.ApEventChecks(keys, s.eventOff);
      return;
    case LootDB::ApCatChest:
      if (!rows.ApTargetRow(name, s.evChestOn, s.evChestPrio)) return;
      rows.ApEventChecks(keys, s.eventOff);
      return rows.ApAutoBuyRow(BuyKey, s.evKeyAutoBuy, s.evKeyBuyPacks, "ap_evkey_buy", 1);
  }
}

void ApEventRows(ApRows& rows, AutopilotSettings& s) {
  // This comes before the rows, so that they draw and edit the settings as it leaves them.
  s.FixEvent();
  bool any = false;
  for (int category = 0; category < Count(LootDB::ApCatNames); ++category) {
    const Keys keys = LootDB::ApKeysOf(rows.data, category);
    // A category without targets at present gets no row at all. If that holds for all of them, the
    // note at the end takes their place, so the section isn't blank.
    if (keys.empty()) continue;
    any = true;
    DrawEventCategory(rows, s, category, keys);
    if (category != LootDB::ApCatChest) rows.ApSubSep();
  }
  if (!any) rows.Note("Şu an etkinlik hedefi yok.", 14);
}

// The returned function refers to the game data and doesn't copy it, so it must not outlive the
// data.
auto ShownName(const GameData& data) {
  return [&data](const std::string& name) { return data.Disp(name); };
}

// Unlike in the event section, ammunition and purchases stay visible when the row of the ships is
// switched off; just the list of targets depends on it.
void DrawNpcRows(ApRows& rows, AutopilotSettings& s) {
  if (rows.ApTargetRow("NPC Gemileri", s.pirateOn, s.piratePrio)) {
    rows.ApTargetList({"ap_npc", "NPC ekle", ApNpcNames(), s.npcList, s.npcCounts,
                       "Liste boş: Korsan Gemisi, Haydut Teknesi, Calico Mike, Kaptan Sparrow vurulur.",
                       ShownName(rows.data)});
  }
  rows.ApAmmoRow("Gülle", CannonAmmo, s.cannon1, s.cannon2, "ap_c");
  rows.ApAutoBuyRow(BuyCannon, s.cannonAutoBuy, s.cannonBuyPacks, "ap_cannon_buy", AmmoPerPack);
}

void DrawMonsterRows(ApRows& rows, AutopilotSettings& s) {
  if (rows.ApTargetRow("Deniz Canavarları", s.serpentOn, s.serpentPrio)) {
    rows.ApTargetList({"ap_mon", "Canavar ekle", ApCreatureNames(), s.monsterList, s.monsterCounts,
                       "Liste boş: tüm deniz canavarları vurulur.", ShownName(rows.data)});
  }
  // This target has a switch and a priority but no list, so the returned state isn't needed. The
  // harpoon rows below serve the section as a whole and are shown whatever the two switches say.
  rows.ApTargetRow("Gemi Enkazı / Buz Sandığı", s.octopusOn, s.octopusPrio);
  rows.ApAmmoRow("Zıpkın", HarpoonAmmo, s.harpoon1, s.harpoon2, "ap_h");
  rows.ApAutoBuyRow(BuyHarpoon, s.harpoonAutoBuy, s.harpoonBuyPacks, "ap_harpoon_buy", AmmoPerPack);
}

void DrawChestRows(ApRows& rows, AutopilotSettings& s) {
  // A record stored before there were chests has neither.
  if (s.chestPrio < 1) s.chestPrio = AutopilotSettings::Default().chestPrio;
  // Both values are mended before the rows read them, because the controls for them start at 1.
  if (s.keyBuyPacks < 1) s.keyBuyPacks = AutopilotSettings::Default().keyBuyPacks;
  rows.PriorityRow(s.chestPrio);
  rows.ApAutoBuyRow(BuyKey, s.keyAutoBuy, s.keyBuyPacks, "ap_key_buy", 1);
}

// Draws a label, a number box and a unit side by side. The box takes values from 0 to `max`, and
// `id` has to differ between the two boxes of the row.
int TimeBox(Vec2 at, const char* label, const char* id, int value, int max, const char* unit) {
  Ap::InkLabel({at.x, at.y, 60, 28}, label, 15);
  Ap::InkLabel({at.x + 122, at.y, 30, 28}, unit, 14, Ap::InkSoft);
  return Ap::ApNumBox({at.x + 60, at.y, 56, 28}, id, value, 0, max);
}

void DrawRunTimeRows(ApRows& rows, AutopilotSettings& s) {
  // The time is kept in minutes and split for the boxes: 135 shows as 2 hours and 15 minutes.
  // Typing 3 for the hours gives 3 * 60 + 15 = 195.
  const int hours = TimeBox({34, rows.y}, "Saat", "ap_hours", s.runMinutes / 60,
                            AutopilotSettings::MaxRunMinutes / 60, "sa");
  // The hours wait in a local until here, so that the minutes box still reads its remainder from
  // the old total.
  s.runMinutes = hours * 60 + TimeBox({230, rows.y}, "Dakika", "ap_mins", s.runMinutes % 60, 59, "dk");
  rows.y += 36;

  Ap::InkLabel({34, rows.y, 200, 28}, "Süre dolunca", 15);
  // The wording is chosen from the value before the click, so the new one appears in the next
  // pass.
  s.endAction = Ap::Cycler({rows.cw - 300, rows.y, 290, 28}, s.endAction, 0, AutopilotSettings::EndQuit,
                           s.endAction > 0 ? "Oyundan çık" : "Yardımcı Kaptanı durdur");
  rows.y += 34;

  // Read after both boxes, so the note already fits what was just typed. Zero minutes means no
  // limit, not an immediate end.
  rows.Note(s.runMinutes == 0 ? "0 sa 0 dk = süresiz (sen durdurana ya da günlük hakkın bitene kadar)"
                              : "Toplam: " + FormatDuration(s.runMinutes));
  rows.Note("Öncelik 1-5: yüksek olan hedef önce seçilir; aynı öncelikte en yakındaki seçilir.");
}

}  // namespace

void DrawApForm(ApRows& rows, AutopilotSettings& settings) {
  if (rows.ApSection("Etkinlik", &settings.eventOn)) ApEventRows(rows, settings);
  if (rows.ApSection("NPC Gemiler", &settings.npcOn)) DrawNpcRows(rows, settings);
  if (rows.ApSection("Deniz Yaratıkları", &settings.monsterOn)) DrawMonsterRows(rows, settings);
  if (rows.ApSection("Pırıltı Toplama", &settings.treasureOn)) rows.PriorityRow(settings.treasurePrio);
  if (rows.ApSection("Kasa Açma", &settings.chestOn)) DrawChestRows(rows, settings);
  // Without a switch this section can't be turned off, so its result is ignored and the rows
  // always follow.
  rows.ApSection("Çalışma Süresi", nullptr);
  DrawRunTimeRows(rows, settings);
}

}  // namespace saltmere
