/*
 * Draws the combat tuning page and writes its edits into the working copy of the economy document.
 * For NPCs, players and monsters it builds a fresh list of targets on each draw, resolves the
 * remembered key to one of them and shows its ammo bonuses, plus its stats where it has any; the
 * other categories hand the area to the weapon tabs. The choice is remembered as a key because
 * targets point into the working copy, which can be replaced between draws. Stats are read with
 * StatOf and stored with SetStat, which hide whether they live in an event or in an override for
 * an NPC kind.
 */
#include "client/ecoedit/damage_page.h"

#include <algorithm>

#include "client/admin/admin_panel.h"
#include "client/ecoedit/page_widgets.h"
#include "game/data/game_data.h"
#include "game/data/loot_keys.h"
#include "game/data/monster_db.h"
#include "game/data/npc_kinds.h"
#include "game/data/stock.h"

namespace saltmere {
namespace {

constexpr const char* DmgCatNames[] = {"NPC'ler", "Oyuncular", "Canavarlar", "Kuleler", "Toplar", "Gülleler"};
constexpr const char* ShotKindNames[] = {"Oyuk Gülle", "Elit Gülle", "Yılbaşı Güllesi", "Kar Güllesi",
                                         "Buz Güllesi"};
constexpr float RowPitch = 38;
constexpr float MaxRowWidth = 520;
constexpr float FieldX = 115;
constexpr float FieldHeight = 26;
// Must cover what DrawNpcBlock draws below its top: the last item is the reset button, at offset
// 256 and 32 high, so about 288. A row added there needs a larger value, or the scroll view ends
// too early.
constexpr float NpcBlockHeight = 292;

// Zero means "use the default" for every stat but anim, where 0 is already the first look and a
// negative number is the default.
bool ChangesSomething(const LootDB::NpcStat& stat) {
  return stat.hp > 0 || stat.minDmg > 0 || stat.maxDmg > 0 || stat.anim >= 0 || stat.range > 0 ||
         stat.reload > 0;
}

// The cap makes a stored number above the highest permitted look show that look's name.
const char* ShotName(int anim, bool ofEvent) {
  if (anim >= 0) return ShotKindNames[std::min(anim, EcoLimit::ShotLook.most)];
  return ofEvent ? "NPC türünün ayarı" : "Varsayılan (Oyuk)";
}

void StatNote(const EcoLine& line, float x, std::string_view text) { line.Hint(x, text, 12, 0.6f); }

}  // namespace

// The category has to match IsMonster, since DmgTargets lists an event only under its own
// category; with the wrong one DrawTargets would not find the key and would choose another target.
// Clearing the search keeps an old filter from hiding the event's row.
void DamagePage::Open(const LootDB::EventNpc& event) {
  ecoDmgCat = event.IsMonster() ? Monsters : Npcs;
  ecoDmgKey = LootKey::Event(event.id);
  ecoDmgSearch.clear();
  Gui::ClearFocus();
  editor.panel.Show(AdminMode::Damage);
}

// Events come first, then the built-in kinds. The event pointers lead into ecoEdit.eventNpcs and
// hold only until that vector changes, so the result must not be kept past the draw. This const
// method can hand out mutable events because ecoEdit is a reference member.
std::vector<DamagePage::Target> DamagePage::DmgTargets() const {
  if (ecoDmgCat == Players) return {{LootKey::Player, "Oyuncu Gemileri"}};
  std::vector<Target> targets;
  for (LootDB::EventNpc& event : ecoEdit.eventNpcs) {
    if (event.IsMonster() == (ecoDmgCat == Monsters))
      targets.push_back({LootKey::Event(event.id), editor.StarredEvName(event.id) + "  (etkinlik)", &event});
  }
  if (ecoDmgCat == Monsters) {
    // Monsters leave kind at -1 and event null; only NPC targets below carry a kind for StatOf to
    // look up.
    for (int i = 0; i < MonsterDB::Count; ++i)
      targets.push_back(
          {LootKey::Monster(i), data.MonsterName(i) + (i == MonsterDB::Dragon ? " (etkinlik)" : "")});
  } else {
    for (int kind = 0; kind < NpcKindCount; ++kind)
      targets.push_back({LootKey::Npc(kind), data.NpcName(kind), nullptr, kind});
  }
  return targets;
}

bool DamagePage::HasDmgEdits(const Target& target) const {
  return ChangesSomething(StatOf(target)) ||
         std::ranges::any_of(ecoEdit.damageMods, [&](const LootDB::DamageMod& mod) {
           return mod.target == target.key && mod.percent != 0;
         });
}

// A missing pair reads as 0, which matches SetDmgMod: it removes an entry instead of storing 0.
int DamagePage::GetDmgMod(std::string_view target, int ammo) const {
  for (const LootDB::DamageMod& mod : ecoEdit.damageMods) {
    if (mod.target == target && mod.ammo == ammo) return mod.percent;
  }
  return 0;
}

void DamagePage::SetDmgMod(const std::string& target, int ammo, int percent) {
  // Removing every match before adding leaves at most one entry per target and ammo, even if the
  // document held duplicates. The edited entry moves to the end of the list.
  std::erase_if(ecoEdit.damageMods,
                [&](const LootDB::DamageMod& mod) { return mod.target == target && mod.ammo == ammo; });
  if (percent != 0) ecoEdit.damageMods.push_back({target, ammo, percent});
}

// Gives a copy, so changes to it count only once SetStat is called. An event that uses a ship
// design reports KindRackham, whose defaults the form then shows. The braces are positional and
// must follow the order in which NpcStat declares its fields.
LootDB::NpcStat DamagePage::StatOf(const Target& target) const {
  const LootDB::EventNpc* event = target.event;
  if (!event) return OverrideOr(ecoEdit.npcStats, &LootDB::NpcStat::kind, {.kind = target.kind});
  return {event->design < 0 ? event->kind : KindRackham,
          event->minDmg,
          event->maxDmg,
          event->anim,
          event->hp,
          event->range,
          event->reload};
}

void DamagePage::SetStat(const Target& target, const LootDB::NpcStat& stat) {
  if (!target.event)
    return StoreOverride(ecoEdit.npcStats, &LootDB::NpcStat::kind, stat, ChangesSomething(stat));
  // The kind is not copied back: StatOf may have reported KindRackham in its place, and storing
  // that would change the event's own kind.
  LootDB::EventNpc& event = *target.event;
  event.minDmg = stat.minDmg;
  event.maxDmg = stat.maxDmg;
  event.anim = stat.anim;
  event.hp = stat.hp;
  event.range = stat.range;
  event.reload = stat.reload;
}

void DamagePage::DrawPage(const Rect& area) {
  const float top =
      AdminColumn(area, "Hasar Ayarları  (mühimmatın hedefe ek hasarı, NPC'lerin canı ve vuruşu)");
  for (int i = 0; i < Count(DmgCatNames); ++i) {
    // The button comes first in the test so that the chosen tab is drawn too. Clicking the chosen
    // tab again keeps its selection and scroll position.
    if (!AdminButton({area.x + 12 + 134 * i, top, 128, 32}, DmgCatNames[i], ChoiceLook(i == ecoDmgCat)) ||
        i == ecoDmgCat)
      continue;
    ecoDmgCat = static_cast<Category>(i);
    // With an empty key, DrawTargets falls back to the first built-in target of the new category.
    ecoDmgKey.clear();
    ecoDmgScroll = {};
    Gui::ClearFocus();
  }
  const Rect tab = EcoRest(area.Inset(12, 0), top + 42);
  switch (ecoDmgCat) {
    case Towers: return weapons.DrawEcoTowerStats(tab);
    case Cannons: return weapons.DrawEcoCannonStats(tab);
    case Ammo: return weapons.DrawEcoAmmoStats(tab);
    default: return DrawTargets(tab);
  }
}

void DamagePage::DrawTargets(const Rect& area) {
  const std::vector<Target> targets = DmgTargets();
  const Target* target = FirstWith(targets, &Target::key, ecoDmgKey);
  // Reached when nothing is chosen yet or the chosen event is gone. A target without an event is a
  // built-in one, so this relies on each category having at least one.
  if (!target) target = FirstWith(targets, &Target::event, nullptr);
  ecoDmgKey = target->key;
  if (ecoDmgCat == Players) return DrawDetail(area, *target);
  DrawTargetList({area.x, area.y, 270, area.height}, targets);
  DrawDetail({area.x + 286, area.y, area.width - 286, area.height}, *target);
}

// The list is taken by value because the search erases from it, while DrawTargets still holds a
// pointer into its own vector. A chosen target that the search hides therefore stays open in the
// detail view. A click here changes only the key, so the detail follows on the next draw.
void DamagePage::DrawTargetList(const Rect& area, std::vector<Target> targets) {
  ecoDmgSearch = EcoSearchBox({area.x, area.y, area.width, 28}, ecoDmgSearch);
  std::erase_if(targets, [&](const Target& target) { return !AdminMatches(target.label, ecoDmgSearch); });
  const EcoList list("eco_dmg_list", EcoListBox(EcoRest(area, area.y + 34, 0)), ecoDmgScroll,
                     {Count(targets), 30});
  for (int i = 0; i < Count(targets); ++i) {
    const Target& target = targets[i];
    const Color fill = target.event ? Color{0.16f, 0.13f, 0.05f, 1} : EcoChoiceStripe(i);
    const EcoLine row = list.Row(i, target.key == ecoDmgKey ? EcoChosenRowColor : fill);
    row.Label(8, target.label, FitFont(target.label, 216, 13), target.event ? AdminHeadingColor : White);
    if (HasDmgEdits(target)) row.Label(228, "✎", 13, {1, 0.8f, 0.35f, 1});
    if (!Gui::Button(row.r)) continue;
    ecoDmgKey = target.key;
    Gui::ClearFocus();
  }
}

void DamagePage::DrawDetail(const Rect& area, const Target& target) {
  const bool monster = ecoDmgCat == Monsters;
  const std::span<const int> ammo = CategoryItems(monster ? HarpoonCategory : CannonCategory);
  // The first ammo row starts at 56. Five kinds of ammo give 56 + 38 * 5 + 10 = 256, so the
  // content is 256 + 292 = 548 high for an NPC and 256 + 38 = 294 otherwise.
  const float rowsEnd = 56 + RowPitch * Count(ammo) + 10;
  const Vec2 size{area.width - Gui::ScrollView::BarWidth,
                  rowsEnd + (ecoDmgCat == Npcs ? NpcBlockHeight : RowPitch)};
  const ScrollList view("eco_dmg_detail", area, detailScroll, size);

  const EcoLine top{{0, 0, size.x, 30}};
  top.Label(0, target.label, 17, Gold);
  top.Below(25).Hint(0,
                     monster
                         ? "Zıpkınların bu canavara ek hasarı (%). 100 = 2 kat, -50 = yarı hasar, 0 = normal."
                         : "Güllelerin bu hedefe ek hasarı (%). 100 = 2 kat, -50 = yarı hasar, 0 = normal.",
                     12, 0.65f);
  const float rowWidth = std::min(size.x, MaxRowWidth);
  for (int i = 0; i < Count(ammo); ++i) DrawAmmoRow({{0, 56 + RowPitch * i, rowWidth, 34}}, target, ammo[i]);
  // Players and built-in monsters have ammo bonuses only. Past this point the target is an NPC of
  // either sort or a monster event, so target.event is not null in the monster case below.
  if (ecoDmgCat != Npcs && !target.event) return;

  EcoDivider({0, rowsEnd}, rowWidth);
  if (!monster) return DrawNpcBlock(top.Below(rowsEnd), target);
  const EcoLine hp = top.Below(rowsEnd + 8);
  hp.Label(0, "Can", 14);
  editor.EcoInt(hp.Field(FieldX, 140, FieldHeight), "evhp_" + target.event->id, target.event->hp,
                EcoLimit::Amount);
  StatNote(hp, 265, "0 = canavarın kendi canı (haritanın katına göre)");
}

// The field edits a local number, since a bonus of 0 has no record to edit in place. The factor
// shown is 1 + percent / 100, held at 0 or above: 100 gives 2, -50 gives 0.5 and -150 gives 0.
void DamagePage::DrawAmmoRow(const EcoLine& row, const Target& target, int ammo) {
  UiDraw::Rect(row.r, {0.12f, 0.09f, 0.06f, 0.9f});
  row.Label(10, data.AmmoName(ammo), 14);
  int percent = GetDmgMod(target.key, ammo);
  if (editor.EcoInt(row.Field(220, 90, FieldHeight), fmt::format("dmg_{}_{}", target.key, ammo), percent,
                    EcoLimit::DamagePercent))
    SetDmgMod(target.key, ammo, percent);
  row.Label(316, "%");
  if (percent == 0) return row.Hint(345, target.event ? "türünün ayarı" : "normal hasar", 13);
  // Spelled as the decimal fields beside it are.
  row.Label(345, fmt::format("x{} hasar", Invariant(Decimal(std::max(0.0, 1 + percent / 100.0), 2))), 13,
            percent < 0 ? Color{1, 0.55f, 0.5f, 1} : Color{0.5f, 1, 0.5f, 1});
}

void DamagePage::DrawNpcBlock(const EcoLine& top, const Target& target) {
  top.Below(6).Label(0, "Bu NPC'nin canı ve vuruşu (bize verdiği hasar)", 15, AdminHeadingColor);
  LootDB::NpcStat stat = StatOf(target);
  if (DrawNpcFields(top, target, stat)) SetStat(target, stat);
  // Tested after the fields, so the button appears in the same draw as the first edit. The reset
  // keeps only the kind and passes the other stats at their initial values.
  if (ChangesSomething(stat) &&
      editor.RemoveButton(top.Below(256).Field(0, 220, 32), "Varsayılana Dön", ResetLook))
    SetStat(target, {.kind = stat.kind});
}

bool DamagePage::DrawNpcFields(const EcoLine& top, const Target& target, LootDB::NpcStat& stat) {
  const NpcDefaults builtIn = NpcDefaultsOf(stat.kind);
  EcoLine line = top;
  // Moves line to the row at y and labels it, so the notes and second fields that follow can use
  // line for the same row.
  const auto field = [&](float y, const char* label, float width, float x = FieldX) {
    line = top.Below(y);
    line.Label(0, label, 14);
    return line.Field(x, width, FieldHeight);
  };

  bool changed = editor.EcoInt(field(38, "Can", 140), "npchp_" + target.key, stat.hp, EcoLimit::Amount);
  StatNote(
      line, 265,
      fmt::format("Varsayılan: {}", N0(builtIn.hp)) +
          (target.event ? " (0 = NPC türünün ayarı)" : " (0 = varsayılan; denizdekiler de hemen değişir)"));

  StatNote(top.Below(72), 0,
           fmt::format("Varsayılan vuruş: {} - {}   (0 yazarsan varsayılan kullanılır)", N0(builtIn.minDmg),
                       N0(builtIn.maxDmg)));
  // The |= evaluates its right side even when changed is already true. A short-circuiting || would
  // skip drawing the remaining fields in the draw where one was edited.
  changed |=
      editor.EcoInt(field(100, "En az hasar", 120), "npcmin_" + target.key, stat.minDmg, EcoLimit::Damage);
  line.Label(255, "En çok hasar", 14);
  changed |=
      editor.EcoInt(line.Field(370, 120, FieldHeight), "npcmax_" + target.key, stat.maxDmg, EcoLimit::Damage);

  if (const int step =
          editor.EcoCycler(field(138, "Gülle görünümü", 230, 145), ShotName(stat.anim, target.event))) {
    // Shifted by one so that the default, -1, becomes position 0 of six. A forward step from -1
    // goes from position 0 to 1, which is look 0.
    stat.anim = CycleIndex(stat.anim + 1, step, Count(ShotKindNames) + 1) - 1;
    changed = true;
  }

  // Only the upper bound comes from the limits; 0 must stay enterable because it selects the
  // default.
  changed |= editor.EcoFloat(field(176, "Menzil", 80), "npcrng_" + target.key, stat.range,
                             {0, EcoLimit::Range.most});
  StatNote(line, 205,
           fmt::format("Varsayılan: {}  (merkezden merkeze; 0 = varsayılan)", Decimal(builtIn.range, 1)));
  changed |= editor.EcoFloat(field(214, "Doldurma (sn)", 80), "npcrld_" + target.key, stat.reload,
                             {0, EcoLimit::Reload.most});
  StatNote(
      line, 205,
      fmt::format("İki atış arası saniye. Varsayılan: {}  (0 = varsayılan)", Decimal(NpcFireInterval, 1)));
  return changed;
}

}  // namespace saltmere
