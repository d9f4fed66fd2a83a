/*
 * Lets an admin set how many of each kind a map should hold, next to a live count. A census from
 * the server fills adminPop, and LoadPopEdit copies the chosen map's targets into adminPopEdit,
 * which the number boxes then change. Nothing typed reaches the server before the apply button
 * sends the whole of adminPopEdit. Two kinds of answer arrive: a full one that overwrites the
 * boxes, and a refresh that renews the counts but keeps what was typed. Both pass ParseCensus, so
 * the drawing code can index the tables without checks of its own.
 */
#include "client/admin/population_page.h"

#include <algorithm>
#include <numeric>

#include "client/admin/admin_widgets.h"
#include "client/ui/session.h"
#include "game/data/npc_gemi_db.h"
#include "platform/core/json.h"

namespace saltmere {
namespace {

using namespace PopulationKind;

constexpr float RowPitch = 46;
constexpr float TierHeight = 22;
constexpr float ChoicePitch = 28;
// In the order of the columns in KindsOfColumn; the two must change together.
constexpr const char* PopColTitles[] = {"Toplananlar", "Canavarlar / Enkaz", "NPC Gemileri",
                                        "Gemiler (Gemi 1-41)"};

// Columns 0 to 2 are fixed lists; any other number gives the ships, as a run of NpcGemiDB::Count
// kinds that starts at GemiFirst.
std::vector<int> KindsOfColumn(int column) {
  switch (column) {
    case 0: return {Sparkle, Chest, IceBox, CandyCane, Cookie};
    case 1: return {Creature, Wreck, IceChest};
    case 2: return {Pirate, Boat, Calico, Sparrow, Rackham, Snowman};
  }
  std::vector<int> ships(NpcGemiDB::Count);
  std::iota(ships.begin(), ships.end(), GemiFirst);
  return ships;
}

int TierOf(int kind) { return IsGemi(kind) ? NpcGemiDB::Tier(GemiNumber(kind)) : 0; }
// A ship opens a tier when the kind just before it has another one. With tiers 1, 1, 2 the third
// ship gets a heading. This relies on ships of one tier having neighbouring numbers.
bool OpensTier(int kind) { return IsGemi(kind) && TierOf(kind) != TierOf(kind - 1); }

// Nothing for one whose tables do not fit its number of maps.
std::optional<PopulationInfo> ParseCensus(const JsonText& json) {
  std::optional<PopulationInfo> info = ParseJson<PopulationInfo>(json.text);
  // The tables are flat, with one entry for each pair of map and kind: 3 maps need 3 names and 3 *
  // KindCount targets, and as many living counts. PopIndex could otherwise lead past their end.
  const bool whole = info && info->maps > 0 && Count(info->mapNames) == info->maps &&
                     Count(info->target) == info->maps * KindCount &&
                     info->alive.size() == info->target.size();
  return whole ? info : std::nullopt;
}

}  // namespace

PopulationPage::PopulationPage(Session& session) : session(session), adminPopEdit(KindCount) {
  session.net.OnCall(TargetAdminPopInfoRpc, [this](const JsonText& json) {
    // A bad answer here empties adminPop, and the page goes back to its loading text.
    adminPop = ParseCensus(json);
    LoadPopEdit();
  });
  // The refresh leaves alone what is being typed.
  session.net.OnCall(TargetAdminPopAliveRpc, [this](const JsonText& json) {
    const std::optional<PopulationInfo> info = ParseCensus(json);
    // A bad refresh is ignored and the old census stays. The exchange hands back the census held
    // before; the boxes are filled only if there was none, as nothing can have been typed yet.
    if (info && !std::exchange(adminPop, info)) LoadPopEdit();
  });
}

void PopulationPage::OnChosen() { session.Send(CmdAdminPopInfo); }

void PopulationPage::LoadPopEdit() {
  if (!adminPop) return;
  // With all maps chosen the clamp lands on map 0, whose targets then stand in the boxes for every
  // map.
  const int map = Clamp(adminPopMap, 0, adminPop->maps - 1);
  for (int kind = 0; kind < KindCount; ++kind) adminPopEdit[kind] = adminPop->target[PopIndex(map, kind)];
}

// The count is that of the map in the boxes; with all maps chosen the sum follows. Living counts
// of 4, 6 and 5 read as 4 now and 15 in total.
std::string PopulationPage::PopAliveText(int kind) const {
  const int alive = adminPop->alive[PopIndex(Clamp(adminPopMap, 0, adminPop->maps - 1), kind)];
  if (adminPopMap != AllMaps) return fmt::format("Şu an: {}", alive);
  int64_t total = 0;
  for (int map = 0; map < adminPop->maps; ++map) total += adminPop->alive[PopIndex(map, kind)];
  return fmt::format("Şu an: {}  (toplam {})", alive, total);
}

std::string PopulationPage::NameOfChoice(int map) const {
  return HasIndex(adminPop->mapNames, map) ? adminPop->mapNames[map] : "Tüm Haritalar";
}

void PopulationPage::Draw(const Rect& area) {
  const float y =
      AdminColumn(area, "Harita Nüfusu  (sunucuyu yeniden başlatmadan anında uygulanır; sadece ADMIN)");
  if (!adminPop)
    return UiDraw::Label({area.x, y + 20, area.width, 24}, "Yükleniyor...", 13, White.WithAlpha(0.6f),
                         Anchor::MiddleCenter);
  // Draw runs for several kinds of event, so only repaints may ask, and then no faster than the
  // pace allows.
  if (Gui::IsRepaint() && pace.Due(Gui::Time())) session.Send(CmdAdminPopInfoQuiet);

  const float x = area.x + 14;
  const Rect choice{x + 62, y, 220, 30};
  AdminLabel({x, y, 60, choice.height}, "Harita", 14);
  if (AdminButton(choice, NameOfChoice(adminPopMap) + "  ▾",
                  {{0.3f, 0.2f, 0.08f, 1}, {0.45f, 0.32f, 0.12f, 1}}))
    adminPopDropOpen = !adminPopDropOpen;
  AdminHint(choice.Moved(choice.width + 12, 0),
            adminPopMap == AllMaps ? "Tüm haritalara aynı sayılar yazılır (kutularda Harita 1-1 gösterilir)."
                                   : "Sadece bu harita değişir.",
            12, 0.6f);

  // The 58 are margins of 14 on both sides and three gaps of 10: an area 1058 wide gives four
  // columns of 250. The 160 below are kept for the buttons and the note, unless the window is so
  // low that the minimum of 140 applies.
  const Rect column{x, y + 40, (area.width - 58) / ColumnCount, std::max(140.0f, area.Bottom() - y - 160)};
  for (int i = 0; i < ColumnCount; ++i) DrawColumn(column.Moved(i * (column.width + 10), 0), i);
  DrawButtons({x, column.Bottom() + 10, area.width - 28, 38});
  // Last, because the open list lies over the columns.
  if (adminPopDropOpen) DrawMapList(choice);
}

void PopulationPage::DrawColumn(const Rect& box, int column) {
  UiDraw::Panel(box, {0.1f, 0.07f, 0.05f, 0.85f}, 1, Gold.WithAlpha(0.45f));
  UiDraw::Label({box.x, box.y + 4, box.width, 22}, PopColTitles[column], 13, {1, 0.85f, 0.45f, 1},
                Anchor::MiddleCenter);

  const std::vector<int> kinds = KindsOfColumn(column);
  const float width = box.width - 26;
  // Has to add up to what the loop below uses, or the scrolling would end too early or too late.
  // Five kinds without tiers take 5 * 46 = 230; each tier heading adds 22.
  const float height = Count(kinds) * RowPitch + std::ranges::count_if(kinds, OpensTier) * TierHeight;
  const ScrollList list(fmt::format("adm_popc{}", column),
                        {box.x + 4, box.y + 30, box.width - 8, box.height - 34}, adminPopColScroll[column],
                        {width, height});
  float y = 0;
  for (int i = 0; i < Count(kinds); ++i, y += RowPitch) {
    if (OpensTier(kinds[i])) {
      UiDraw::Label({0, y, width, TierHeight}, fmt::format("— Kat {} —", TierOf(kinds[i])), 12,
                    {1, 0.75f, 0.35f, 1}, Anchor::MiddleCenter);
      y += TierHeight;
    }
    const Rect row{0, y, width, RowPitch - 3};
    UiDraw::Rect(row, AdminStripe(i));
    DrawKind(row, kinds[i]);
  }
}

void PopulationPage::DrawKind(const Rect& row, int kind) {
  const Rect box{row.width - 66, row.y + 9, 62, 26};
  const Rect label{6, row.y + 2, box.x - 8, 20};
  const std::string name = IsGemi(kind) ? NpcGemiDB::Name(GemiNumber(kind)) : Name(session.data, kind);
  AdminLabel(label, name, FitFont(name, label.width, 12));
  AdminText(label.Moved(0, 20), PopAliveText(kind), 10, {0.7f, 1, 0.7f, 1});
  adminPopEdit[kind] = AdminSmallBox(box, fmt::format("adm_pop{}", kind), adminPopEdit[kind], 0, MaxPerMap);
}

void PopulationPage::DrawButtons(const Rect& row) {
  const Rect button{row.x, row.y, 260, row.height};
  if (AdminButton(button, "Uygula (anında)", GreenLook)) {
    Gui::ClearFocus();
    // Sends the numbers of all kinds, not just the changed ones.
    session.Send(CmdAdminSetPopulation, adminPopMap, adminPopEdit);
  }
  if (AdminButton(button.Moved(270, 0), "Varsayılana Dön", ResetLook)) {
    Gui::ClearFocus();
    session.Send(CmdAdminResetPopulation, adminPopMap);
  }
  AdminNote(
      {row.x, row.y + 46}, row.width,
      "Oyun kasıyorsa sayıları düşür: fazla olanlar hemen silinir. Artırınca eksikler hemen doğar. Ölen/toplanan nesneler yine normal süresinde yeniden doğar ama ayarlanan sayıyı geçmez. Siyah İnci etkinliği bu ayardan etkilenmez.",
      11);
}

void PopulationPage::DrawMapList(const Rect& button) {
  // One entry more than there are maps, for the choice of all maps: 3 maps give 4 * 28 + 6 = 118.
  const Rect box{button.x, button.y + 32, button.width, (adminPop->maps + 1) * ChoicePitch + 6};
  BeginDropDown(box);
  Rect entry{box.x + 3, box.y + 3, box.width - 6, ChoicePitch - 2};
  for (int map = AllMaps; map < adminPop->maps; ++map, entry.y += ChoicePitch) {
    UiDraw::Rect(entry, map == adminPopMap    ? Color{0.5f, 0.34f, 0.1f, 1}
                        : Gui::Hovered(entry) ? Color{0.35f, 0.26f, 0.12f, 1}
                                              : Color{0.12f, 0.09f, 0.06f, 1});
    AdminLabel(entry.Inset(8, 0), NameOfChoice(map));
    if (!Gui::Button(entry)) continue;
    Gui::ClearFocus();
    adminPopMap = map;
    adminPopDropOpen = false;
    // Choosing a map, even the same one again, discards numbers that were typed but not applied.
    LoadPopEdit();
  }
  if (!DropDownStays(box, button)) adminPopDropOpen = false;
}

}  // namespace saltmere
