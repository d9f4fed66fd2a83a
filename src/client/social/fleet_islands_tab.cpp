// The fleet's islands, their tower slots, and the job that each slot offers.
#include "client/social/fleet_tabs.h"
#include "client/social/fleet_widgets.h"
#include "client/ui/session.h"
#include "game/data/calendar.h"
#include "game/data/first_with.h"
#include "game/population/tower_layout.h"
#include "game/social/fleet_protocol.h"

namespace saltmere {

using namespace FleetLook;

using Fleets::IslandView;
using Fleets::SlotView;

namespace {

constexpr float ListWidth = 210;
constexpr float DetailsHeight = 150;
constexpr float PanelTop = 32;
constexpr int CellsPerRow = 6;
constexpr float MaxCellHeight = 150;
constexpr const char* EmptySlot = "Boş slot";

// Needs a maxHp of at least 1; the callers test that before they ask. The cast keeps the fraction:
// 300 of 1200 gives 0.25.
float HpRatio(const SlotView& slot) { return Clamp01(static_cast<float>(slot.hp) / slot.maxHp); }

std::string SlotName(const SlotView& slot) { return fmt::format("Kule {}", slot.slot); }

// In a narrow cell the time keeps together on a line of its own.
std::string JobText(int job, double secondsLeft, float width) {
  const std::string name = TowerDB::JobName(job), time = TimeLeftText(secondsLeft);
  // Measured at size 11, the size in which DrawCaption draws it; if the two differ, the break
  // comes at the wrong width.
  return name + (UiDraw::TextWidth(name + " " + time, 11, false) <= width ? " " : "\n") + time;
}

void DrawCell(const Rect& cell, bool selected) {
  if (selected) {
    UiDraw::Panel(cell, {0.22f, 0.14f, 0.06f, 1}, 2, Gold);
  } else {
    UiDraw::Panel(cell, Gui::Hovered(cell) ? Color{0.14f, 0.1f, 0.07f, 1} : Color{0.08f, 0.07f, 0.06f, 1}, 1,
                  ThinFrame);
  }
}

void DrawTower(const Rect& cell, const SlotView& slot) {
  // The 68 leaves room for the caption, which starts 60 above the cell's bottom. In a cell 76 high
  // or lower there is no picture at all.
  const Rect picture{cell.x + 6, cell.y + 6, cell.width - 12, cell.height - 68};
  if (picture.height <= 8) return;
  const bool built = slot.level >= 1;
  // The order matters: the ratio is worked out only for a standing tower with a known maximum, so
  // it never divides by zero.
  const bool damaged = built && slot.maxHp >= 1 && HpRatio(slot) <= TowerDB::DamagedRatio;
  // An empty slot shows its picture too, but faintly.
  DrawIcon(picture, Gui::Picture(TowerDB::SpriteOf(slot.level, damaged)), 0, built ? 1 : 0.18f);
}

// The slot's name, its level or its job, and its hit points once a tower stands there.
void DrawCaption(const Rect& cell, const SlotView& slot, double jobLeft) {
  UiDraw::Label({cell.x, cell.Bottom() - 60, cell.width, 18}, SlotName(slot), 12, PaleGold,
                Anchor::MiddleCenter);
  const bool built = slot.level >= 1;
  const bool busy = slot.job != TowerDB::JobNone;
  // A running job takes the place of the level, so a tower that is being upgraded shows the job
  // and its time instead of "Lv2".
  const std::string state = busy    ? JobText(slot.job, jobLeft, cell.width - 4)
                            : built ? fmt::format("Lv{}", slot.level)
                                    : EmptySlot;
  UiDraw::LabelWrap({cell.x + 2, cell.Bottom() - 44, cell.width - 4, 30}, state, 11,
                    busy ? Color{0.55f, 0.85f, 1, 1} : White, Anchor::UpperCenter, false);
  if (built && slot.maxHp >= 1)
    UiDraw::HpPill({cell.x + 6, cell.Bottom() - 12, cell.width - 12, 6}, HpRatio(slot),
                   HealthColor(HpRatio(slot)));
}

// Whatever is neither building nor repair reads as an upgrade, so a new kind of job needs its own
// case here.
const char* OrderLabel(int job) {
  return job == TowerDB::JobBuild ? "Kule Dik" : job == TowerDB::JobRepair ? "Onar" : "Kuleyi Yükselt";
}

// Building costs gold alone and ends at level 1. The other jobs add pearls, and only an upgrade
// names a level, the next one: from level 2 it says Lv3. A repair leaves the level as it is.
std::string CostText(int job, int level) {
  const TowerDB::JobTerms terms = TowerDB::TermsOf(job);
  const std::string time = TimeLeftText(terms.seconds);
  if (job == TowerDB::JobBuild) return fmt::format("{} altın • {} • Lv1", N0(terms.gold), time);
  const std::string cost = fmt::format("{} altın + {} inci • {}", N0(terms.gold), N0(terms.coral), time);
  return job == TowerDB::JobRepair ? cost : fmt::format("{} • Lv{}", cost, level + 1);
}

// Gives the first reason that applies, in the order rank, running job, siege, and an empty text
// when nothing stands in the way.
const char* Obstacle(bool officer, bool busy, bool besieged) {
  if (!officer) return "Sadece Subay ve Amiral yapabilir.";
  if (busy) return "Bu kulede bir iş sürüyor.";
  return besieged ? "Ada saldırı altında: saldırı bitince yapabilirsin." : "";
}

void DrawWithoutIslands(const Rect& list, const Rect& rest) {
  Paragraph(
      Below(list, 24).Inset(10),
      "Henüz adan yok.\n\nBir adadaki tüm kuleleri yıkın: son kuleye son vuruşu yapan oyuncunun filosu adayı fetheder.",
      12, Faint(0.65f));
  FleetPanel(rest, "Donanma Adaları");
  Notice(rest, "Filonun fethettiği adalar burada listelenir.\nAdaya tıklayınca kule slotları açılır.", 14,
         0.6f);
}

}  // namespace

double FleetIslandsTab::SlotLeft(const SlotView& slot) const {
  // The slot holds the seconds left at the time of fleetViewAt, so the time passed since is taken
  // off: 90 seconds, looked at 30 seconds later, give 60. A job that should be over stays at 0
  // until new data comes.
  return std::max(0.0, slot.jobLeft - (Gui::Time() - desk.fleetViewAt));
}

void FleetIslandsTab::DrawFleetIslands(const Rect& content) {
  const Rect list{content.x, content.y, ListWidth, content.height};
  const Rect rest{list.Right() + Gap, content.y, content.width - ListWidth - Gap, content.height};
  const auto& islands = desk.fleetView.islands;
  FleetPanel(list, "Sahip Olunan Adalar");
  if (islands.empty()) return DrawWithoutIslands(list, rest);

  // The chosen island may have been lost, or none chosen yet; then the first one is taken. This
  // guarantees that the lookup below finds an island, so it must stay ahead of it.
  if (!FirstWith(islands, &IslandView::map, fleetIslandSel)) fleetIslandSel = islands.front().map;
  DrawIslandList(list);
  // Looked up after the list is drawn, because a click there changes the choice; the slots then
  // belong to the new island in the same pass.
  const IslandView& island = *FirstWith(islands, &IslandView::map, fleetIslandSel);
  DrawSlots({rest.x, rest.y, rest.width, rest.height - DetailsHeight - Gap}, island);
  DrawDetails(Below(rest, rest.height - DetailsHeight), island);
}

void FleetIslandsTab::DrawIslandList(const Rect& r) {
  Rect button{r.x + Gap, r.y + PanelTop, r.width - 2 * Gap, 40};
  for (const IslandView& island : desk.fleetView.islands) {
    if (FleetTabButton(button, island.name, island.map == fleetIslandSel)) {
      fleetIslandSel = island.map;
      // The chosen slot belongs to the island that is being left.
      fleetSlotSel.clear();
    }
    button.y += 46;
  }
}

void FleetIslandsTab::DrawSlots(const Rect& r, const IslandView& island) {
  const std::string since = island.since.empty() ? "" : "  (fetih: " + island.since + ")";
  FleetPanel(r, island.name + "  •  Kule Slotları" + since);

  // Rounds up: 7 slots give 12 / 6 = 2 rows, and the slot with index 7 lands in the second column
  // of the second row. An island without slots still counts as one row, because the height below
  // is divided by this number.
  const int rows = std::max(1, (Count(island.slots) + CellsPerRow - 1) / CellsPerRow);
  const float width = (r.width - 60) / CellsPerRow;
  // The rows share the height that is left after the gaps, but a cell grows no taller than
  // MaxCellHeight.
  const float height = std::min(MaxCellHeight, (r.height - 40 - Gap * (rows - 1)) / rows);
  for (int i = 0; i < Count(island.slots); ++i) {
    const int column = i % CellsPerRow, row = i / CellsPerRow;
    DrawSlot({r.x + 10 + column * (width + Gap), r.y + PanelTop + row * (height + Gap), width, height},
             island.slots[i]);
  }
}

void FleetIslandsTab::DrawSlot(const Rect& cell, const SlotView& slot) {
  // Handled before the cell is drawn, so its frame shows the choice at once.
  if (Gui::PressedIn(cell)) {
    fleetSlotSel = slot.id;
    Gui::Event().Use();
  }
  DrawCell(cell, slot.id == fleetSlotSel);
  DrawTower(cell, slot);
  DrawCaption(cell, slot, SlotLeft(slot));
}

void FleetIslandsTab::DrawDetails(const Rect& r, const IslandView& island) {
  // Searched among this island's slots only, so an empty or foreign choice gives null and leads to
  // the prompt.
  const SlotView* slot = FirstWith(island.slots, &SlotView::id, fleetSlotSel);
  FleetPanel(r, slot ? SlotName(*slot) : "Kule seç");
  if (!slot) return Notice(Below(r, 24), "Bir kule slotuna tıkla.", 13, 0.55f);

  const Rect line{r.x + 14, r.y + PanelTop, r.width - 28, 22};
  const int level = slot->level;
  std::string status =
      level >= 1 ? fmt::format("Lv{} • Can {} / {}", level, N0(slot->hp), N0(slot->maxHp)) : EmptySlot;
  if (slot->job != TowerDB::JobNone)
    status += fmt::format("   —   {}: {} kaldı", TowerDB::JobName(slot->job), TimeLeftText(SlotLeft(*slot)));
  BoldText(line, status, 14);

  if (level >= 1) {
    const GameData& data = desk.session.data;
    // These figures come from the level's data, while the status line above shows the slot's own
    // hit points.
    Text(line.Moved(0, 24),
         fmt::format("Gülle başı hasar {} • Menzil {} • Can {}", N0(TowerDB::Damage(data, level)),
                     Fixed(TowerDB::Range(data, level), 0), N0(TowerDB::Hp(data, level))),
         12, Faint(0.6f));
  }
  DrawOffer({line.x, r.Bottom() - 54, line.width, 38}, *slot, island.underAttack);
}

void FleetIslandsTab::DrawOffer(const Rect& r, const SlotView& slot, bool underAttack) {
  // This is the job that could be ordered next, while slot.job is the one already running. With
  // none to offer, the tower is at its highest level and neither button nor cost is drawn.
  const int job = TowerDB::OfferedJob(slot.level, slot.hp, slot.maxHp);
  if (job == TowerDB::JobNone) return BoldText(r, "Kule en yüksek seviyede.", 13, Amber);

  const bool busy = slot.job != TowerDB::JobNone;
  const Rect button{r.x, r.y, 190, r.height};
  if (Button(button, OrderLabel(job), Blue, desk.FleetIsOfficer() && !busy))
    desk.session.Send(CmdFleetTower, slot.id, job);

  // Two lines of 19, the cost and below it the obstacle, fill the height of 38 that DrawDetails
  // gives.
  const Rect note{button.Right() + 12, r.y, r.width - button.width - 12, 19};
  // A cost too long for its line grows upwards, away from the note below.
  UiDraw::LabelWrap({note.x, note.y - 20, note.width, note.height + 20},
                    "Maliyet (filo hazinesinden): " + CostText(job, slot.level), 12, {1, 0.88f, 0.5f, 1},
                    Anchor::LowerLeft, false);
  // A siege is named as an obstacle to building and repair, but not to an upgrade.
  Text(note.Moved(0, note.height),
       Obstacle(desk.FleetIsOfficer(), busy, underAttack && job != TowerDB::JobUpgrade), 12,
       {1, 0.6f, 0.5f, 1});
}

}  // namespace saltmere
