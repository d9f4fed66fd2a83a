/*
 * Draws three tabs that edit the document's overrides for towers, cannons and ammunition. Each row
 * copies the stored override or starts a blank one, lets the fields edit that copy, and writes it
 * back only when a field reports a change. Whether the copy still differs from the built-in values
 * decides if it counts as an override and if its reset button appears. What stands for "built in"
 * differs by table: 0 for towers, a negative number for cannons, and 0 or less for ammunition. The
 * special effects are not overridden row by row but replaced as a whole list.
 */
#include "client/ecoedit/weapon_tabs.h"

#include <algorithm>

#include "client/ecoedit/page_widgets.h"
#include "game/data/cannon_db.h"
#include "game/data/economy_rules.h"
#include "game/data/game_data.h"
#include "game/data/stock.h"
#include "game/data/tower_stats.h"

namespace saltmere {
namespace {

using LootDB::CannonStat;

constexpr float TowerPitch = 56;
constexpr float TowerRowWidth = 920;
constexpr float TowerHpX = 90;
constexpr float TowerDamageX = 280;
constexpr float TowerRangeX = 470;
constexpr float TowerReloadX = 620;

constexpr float CannonPitch = 52;
constexpr float CannonRowWidth = 900;
// The cannon rows begin one pitch down, which leaves the first pitch to the introduction and the
// headers.
constexpr float CannonsEnd = CannonPitch * (CannonDB::Count + 1);
constexpr float SpecialPitch = 38;

constexpr float AmmoPitch = 48;
constexpr float AmmoRowWidth = 760;

// Marks a cannon value that is not overridden. It has to be negative, because the fields accept 0
// as a real value.
constexpr float BuiltInValue = -1;

// The member pointer lets one loop draw, edit and test every column, so a new column needs only a
// new entry in the table below.
struct CannonColumn {
  const char* title;
  float x;
  float CannonStat::*field;
  float most;
};

constexpr CannonColumn CannonColumns[] = {
    {"Hasar bonusu %", 230, &CannonStat::dmg, EcoLimit::CannonBonus.most},
    {"İsabet %", 360, &CannonStat::hit, EcoLimit::CannonHit.most},
    {"Menzil", 480, &CannonStat::range, EcoLimit::CannonRange.most},
    {"Doldurma (sn)", 600, &CannonStat::reload, EcoLimit::CannonReload.most},
};

EcoLine StripedRow(const Rect& r, int index) {
  UiDraw::Rect(r, index % 2 ? Color{0.15f, 0.11f, 0.07f, 0.9f} : Color{0.12f, 0.09f, 0.06f, 0.9f});
  return {r};
}

void Intro(float y, float width, std::string_view text) { AdminHint({0, y, width, 22}, text, 12, 0.65f); }

// Reaches 2 units beyond the field on every side. It must be drawn before the field, or it would
// cover the number.
void MarkChanged(const Rect& field) { UiDraw::Rect(field.Inset(-2), {1, 0.85f, 0.2f, 0.45f}); }

// Writes the built-in value under a field, and gives the field's place.
Rect FieldOverDefault(const EcoLine& row, float x, float width, const std::string& builtIn, int size = 11) {
  // The hint starts 1 unit below the field, which ends at 28, and itself ends at 47, so a row must
  // be at least that high.
  AdminHint({row.r.x + x, row.r.y + 29, width, 18}, fmt::format("varsayılan {}", builtIn), size, 0.5f);
  return {row.r.x + x, row.r.y + 4, width, 24};
}

// A value of 0 counts as a change here; only when all the columns are negative is there nothing to
// keep.
bool ChangesSomething(const CannonStat& stat) {
  return std::ranges::any_of(CannonColumns,
                             [&](const CannonColumn& column) { return stat.*column.field >= 0; });
}

}  // namespace

void WeaponTabs::DrawEcoTowerStats(const Rect& area) {
  // The intro and headers take the first 54 units. The 28 added to the scroll height make room for
  // the closing hint, which ends 26 below the last pitch.
  const float end = 54 + TowerPitch * TowerDB::MaxLevel;
  const ScrollList view("eco_towers", area, towerScroll, {TowerRowWidth, end + 28});
  Intro(
      0, area.width,
      "Ada kulelerinin level değerleri. 0 yazarsan varsayılan kullanılır; kaydedince denizdeki kulelere hemen işlenir.");
  EcoHeaders({0, 28},
             {{"Level", 0},
              {"Can", TowerHpX},
              {"Gülle başı hasar", TowerDamageX},
              {"Menzil", TowerRangeX},
              {"Doldurma (sn)", TowerReloadX}},
             13, Gold);
  for (int level = 1; level <= TowerDB::MaxLevel; ++level)
    DrawTower(StripedRow({0, 54 + TowerPitch * (level - 1), TowerRowWidth, 52}, level), level);
  AdminHint({0, end + 6, area.width, 20},
            "Dikim / yükseltme / onarım bedelleri ve süreleri değişmez. Menzil merkezden merkeze ölçülür.",
            11, 0.5f);
}

void WeaponTabs::DrawTower(const EcoLine& row, int level) {
  using LootDB::TowerStat;
  const std::string id = std::to_string(level);
  // A local copy: the edits below reach the document only through StoreOverride.
  TowerStat stat = OverrideOr(ecoEdit.towerStats, &TowerStat::level, {.level = level});
  row.Label(10, "Lv" + id, 16);
  bool changed = editor.EcoInt(FieldOverDefault(row, TowerHpX, 150, N0(TowerDB::DefaultHp(level))),
                               "twhp" + id, stat.hp, EcoLimit::Amount);
  changed |= editor.EcoInt(FieldOverDefault(row, TowerDamageX, 150, N0(TowerDB::DefaultDamage(level))),
                           "twdmg" + id, stat.damage, EcoLimit::Damage);
  changed |=
      editor.EcoFloat(FieldOverDefault(row, TowerRangeX, 100, Decimal(TowerDB::DefaultRange(level), 1)),
                      "twrng" + id, stat.range, {0, EcoLimit::Range.most});
  changed |= editor.EcoFloat(FieldOverDefault(row, TowerReloadX, 100, Decimal(TowerDB::FireInterval, 1)),
                             "twrld" + id, stat.reload, {0, EcoLimit::Reload.most});

  // Worked out after the fields are drawn, so it sees this frame's edits. One value above 0 is
  // enough to make an override; typing 0 in the last such field makes it false, and the reset
  // button goes at once.
  const bool overrides = stat.hp > 0 || stat.damage > 0 || stat.range > 0 || stat.reload > 0;
  if (changed) StoreOverride(ecoEdit.towerStats, &TowerStat::level, stat, overrides);
  if (overrides && editor.RemoveButton(row.Field(760, 150, 30), "Varsayılana Dön", ResetLook))
    EraseWith(ecoEdit.towerStats, &TowerStat::level, level);
}

void WeaponTabs::DrawEcoCannonStats(const Rect& area) {
  // A copy in both cases, so the built-in list can be edited in the rows without turning it into a
  // custom one until something changes.
  const std::vector<LootDB::SpecialFx> specials =
      ecoEdit.specialsCustom ? ecoEdit.specials : LootDB::DefaultSpecials();
  // The 730 is a fixed allowance for all that is not a special row, while CannonsEnd follows
  // CannonDB::Count, so check it when the number of cannons changes.
  const ScrollList view("eco_cannons", area, ecoCannonScroll,
                        {CannonRowWidth, 730 + SpecialPitch * Count(specials)});
  Intro(0, area.width,
        "Topların değerleri. Varsayılandan farklı olanlar sarı; kaydedince herkese hemen uygulanır.");
  EcoHeaders({0, 26}, {{"Top", 0}}, 13, Gold);
  for (const CannonColumn& column : CannonColumns) EcoHeaders({0, 26}, {{column.title, column.x}}, 13, Gold);
  for (int i = 0; i < CannonDB::Count; ++i)
    DrawCannon(StripedRow({0, CannonPitch * (i + 1), CannonRowWidth, 48}, i), i);

  EcoDivider({0, CannonsEnd + 14}, CannonRowWidth);
  AdminLabel({0, CannonsEnd + 22, CannonRowWidth, 24}, "Özel Etkiler", 16, Gold);
  Intro(
      CannonsEnd + 48, CannonRowWidth,
      "Bu top bu gülleyi atınca o topların her biri gülle başına ek hasar verir (örn. Buz Kıran + Buz Güllesi +%10). Eksi = az hasar.");
  DrawSpecials({0, CannonsEnd + 74}, CannonRowWidth, specials);
}

void WeaponTabs::DrawCannon(const EcoLine& row, int cannon) {
  const CannonStat defaults = LootDB::DefaultCannon(cannon);
  CannonStat stat = OverrideOr(ecoEdit.cannonStats, &CannonStat::idx, {.idx = cannon});
  row.Label(8, editor.data.CannonFullName(cannon));
  for (int i = 0; i < Count(CannonColumns); ++i) {
    const auto& [title, x, field, most] = CannonColumns[i];
    const float builtIn = defaults.*field;
    // A negative value is shown as the built-in number, so the field never displays the marker.
    float value = stat.*field >= 0 ? stat.*field : builtIn;
    const Rect r = FieldOverDefault(row, x, 100, Decimal(builtIn, 2), 10);
    if (!SameDecimal(value, builtIn)) MarkChanged(r);
    if (!editor.EcoFloat(r, fmt::format("cn{}_{}", cannon, i), value, {0, most})) continue;
    // Typing the built-in number takes the override away. With a built-in 2.5, entering 2.5 stores
    // -1, while entering 0 stores 0.
    stat.*field = SameDecimal(value, builtIn) ? BuiltInValue : value;
    // Stored inside the loop with the whole stat, so the other columns' overrides are written back
    // along with the edited one.
    StoreOverride(ecoEdit.cannonStats, &CannonStat::idx, stat, ChangesSomething(stat));
  }
  if (ChangesSomething(stat) && editor.RemoveButton(row.Field(730, 140, 30), "Varsayılana Dön", ResetLook))
    EraseWith(ecoEdit.cannonStats, &CannonStat::idx, cannon);
}

// The list is either wholly built in or wholly the document's, so the first change stores all of it.
void WeaponTabs::DrawSpecials(Vec2 corner, float width, std::vector<LootDB::SpecialFx> specials) {
  bool changed = false;
  // The row is only remembered here and erased after the loop, since erasing at once would shift
  // the rows still to be drawn.
  int removed = -1;
  Rect r{corner.x, corner.y, width, 34};
  for (int i = 0; i < Count(specials); ++i, r.y += SpecialPitch) {
    const EcoLine row = StripedRow(r, i);
    changed |= DrawSpecial(row, i, specials[i]);
    if (editor.RemoveButton(row.Field(694, 30, 26), "X", RedLook)) removed = i;
  }
  if (removed >= 0) specials.erase(specials.begin() + removed);

  const EcoLine foot{r.Moved(0, 4)};
  // The count is taken after any removal, so the limit applies to the list as it now stands.
  const bool added = editor.EditButton(foot.Field(0, 200, 32), "+ Özel Etki Ekle", GreenLook,
                                       Count(specials) < EcoLimit::MaxSpecials);
  if (added) specials.push_back({0, IceCannon, 10});
  if (changed || added || removed >= 0) {
    // The flag, not the length, tells the lists apart: removing the last row leaves an empty
    // custom list, which means no special effects and not the built-in ones.
    ecoEdit.specialsCustom = true;
    ecoEdit.specials = std::move(specials);
  }
  if (ecoEdit.specialsCustom &&
      editor.RemoveButton(foot.Field(210, 240, 32), "Özel Etkileri Varsayılana Dön", ResetLook)) {
    // The rows already drawn still show the custom list; the built-in one is fetched when the tab
    // is next drawn.
    ecoEdit.specialsCustom = false;
    ecoEdit.specials.clear();
  }
}

bool WeaponTabs::DrawSpecial(const EcoLine& row, int index, LootDB::SpecialFx& special) {
  const int cannonStep = editor.EcoCycler(row.Field(8, 242, 26), editor.data.CannonFullName(special.cannon));
  if (cannonStep) special.cannon = CycleIndex(special.cannon, cannonStep, CannonDB::Count);
  row.Label(260, "+", 16, Gold);
  const int ammoStep = editor.EcoCycler(row.Field(280, 192, 26), editor.data.AmmoName(special.ammo));
  // The ammunition steps through the CannonAmmo list and not through a plain range of numbers, as
  // the cannon does above.
  if (ammoStep) special.ammo = CycleThrough(CannonAmmo, special.ammo, ammoStep);
  row.Label(494, "Ek hasar %", 12);
  // The field must come first in this expression. After a cycler click, a step in front of it
  // would end the evaluation and the field would not be drawn in that pass.
  return editor.EcoFloat(row.Field(582, 80), fmt::format("spfx{}", index), special.percent,
                         EcoLimit::SpecialPercent) ||
         cannonStep || ammoStep;
}

void WeaponTabs::DrawEcoAmmoStats(const Rect& area) {
  const float end = 30 + AmmoPitch * Count(TunableAmmo);
  const ScrollList view("eco_ammo", area, ammoScroll, {AmmoRowWidth, end + 28});
  Intro(
      0, area.width,
      "Güllelerde gülle başı hasar (salvo = isabet eden gülle × bu değer × top bonusu); zıpkınlarda atış başı hasar.");
  for (int i = 0; i < Count(TunableAmmo); ++i)
    DrawAmmo(StripedRow({0, 30 + AmmoPitch * i, AmmoRowWidth, 44}, TunableAmmo[i]), TunableAmmo[i]);
  AdminHint(
      {0, end + 6, area.width, 20},
      "Hedefe göre ek hasar (örn. Kardan Adam'a Buz Güllesi +%100) NPC'ler / Oyuncular / Canavarlar sekmelerinde.",
      11, 0.5f);
}

void WeaponTabs::DrawAmmo(const EcoLine& row, int ammo) {
  using LootDB::AmmoStat;
  const int builtIn = DefaultAmmoDamage(ammo);
  AmmoStat stat = OverrideOr(ecoEdit.ammoStats, &AmmoStat::ammo, {.ammo = ammo});
  // Puts the real number in the field when nothing is stored. This changes only the local copy, so
  // looking at the tab stores nothing.
  if (stat.damage <= 0) stat.damage = builtIn;
  row.Label(10, editor.data.AmmoName(ammo), 14);
  row.Hint(210, IsHarpoon(ammo) ? "Atış başı" : "Gülle başı", 12);
  const Rect field = row.Field(320, 140);
  if (stat.damage != builtIn) MarkChanged(field);
  // The field starts at 1, because 0 is read above as "use the built-in damage". Entering the
  // built-in number passes false, so it does not count as an override.
  if (editor.EcoInt(field, fmt::format("am{}", ammo), stat.damage, {1, EcoLimit::Damage.most}))
    StoreOverride(ecoEdit.ammoStats, &AmmoStat::ammo, stat, stat.damage != builtIn);
  row.Hint(470, fmt::format("varsayılan {}", N0(builtIn)));
  if (stat.damage != builtIn && editor.RemoveButton(row.Field(600, 150, 30), "Varsayılana Dön", ResetLook))
    EraseWith(ecoEdit.ammoStats, &AmmoStat::ammo, ammo);
}

}  // namespace saltmere
