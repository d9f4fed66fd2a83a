/*
 * Lets an administrator look over the towers, hand an island to a fleet or release it, change
 * levels, and order repairs and test shots. The constructor's listener fills adminTowers from each
 * answer, and Draw asks again when the pace is due. Draw returns early while adminTowers is empty,
 * and the methods that it calls after that read it unchecked, so they must not run before that
 * test. The chosen map decides whether the owner buttons appear and which towers are listed; the
 * chosen fleet is the one that receives the island.
 */
#include "client/admin/towers_page.h"

#include <algorithm>

#include "client/admin/admin_panel.h"
#include "client/admin/admin_widgets.h"
#include "client/ui/session.h"
#include "game/data/calendar.h"
#include "game/data/tower_stats.h"
#include "platform/core/json.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr float LabelWidth = 60;
constexpr float RowPitch = 40;
// As a tower's owner it means nobody; sent with the owner command it releases the island.
constexpr int NoFleet = 0;
constexpr ButtonLook FilterLook{{0.25f, 0.18f, 0.1f, 1}, {0.38f, 0.28f, 0.14f, 1}};
constexpr ButtonLook RepairLook{{0.18f, 0.3f, 0.45f, 1}, {0.26f, 0.42f, 0.62f, 1}};
constexpr ButtonLook TestLook{{0.4f, 0.25f, 0.08f, 1}, {0.58f, 0.37f, 0.12f, 1}};

std::string FleetText(const TowerInfo::FleetRow& fleet) {
  return fmt::format("[{}] {}", fleet.tag, fleet.name);
}

// The order of the tests matters: an empty slot is told apart by its level before its hp is looked
// at, and only a tower with hp left gets a percentage.
std::string ConditionText(const TowerInfo::TowerRow& tower) {
  if (tower.level < 1) return "Boş slot";
  if (tower.hp < 1)
    return tower.repairLeft < 1 ? "Yıkık" : "Yıkık • onarım " + TimeLeftText(tower.repairLeft);
  // Widened before the multiplication, because hp * 100 passes the range of a 32-bit int from
  // 21,474,837 on. The division rounds down, so 999 of 1000 reads 99%, and a standing tower with 1
  // of 1000 reads 0%.
  return fmt::format("Can {}%", tower.maxHp < 1 ? 0 : int64_t{tower.hp} * 100 / tower.maxHp);
}

std::string TowerText(const TowerInfo::TowerRow& tower) {
  std::string state = ConditionText(tower);
  // A job is added to the condition and does not replace it, so a damaged tower with a job shows
  // both.
  if (tower.job != TowerDB::JobNone)
    state += fmt::format(" • {} {}", TowerDB::JobName(tower.job), TimeLeftText(tower.jobLeft));
  return fmt::format("{} • Kule {}{} • {} • {}", MapData::Get(tower.map).name, tower.slot,
                     tower.level >= 1 ? fmt::format(" Lv{}", tower.level) : "",
                     tower.owner != NoFleet ? "[" + tower.ownerTag + "]" : "sahipsiz", state);
}

}  // namespace

TowersPage::TowersPage(AdminPanel& panel) : panel(panel) {
  panel.session.net.OnCall(TargetAdminTowerInfoRpc,
                           [this](const JsonText& json) { adminTowers = ParseJson<TowerInfo>(json.text); });
}

void TowersPage::Draw(const Rect& area) {
  if (pace.Due(Gui::Time())) panel.session.Send(CmdAdminTowerInfo);
  const float top = AdminColumn(area, "Ada Kuleleri  (kule yerleri \"towers\" dosyasında belirlenir)") + 6;
  Rect row{area.x + 20, top, area.width - 40, 30};
  if (!adminTowers) return AdminHint(row, "yükleniyor...", 13, 0.6f);
  if (adminTowers->towers.empty()) {
    AdminNote(
        row.Position(), row.width,
        "Sunucuda kule yok. Kule yerlerini \"towers\" dosyasına yaz, sonra sunucuyu ve istemciyi güncelle.",
        13, 0.7f);
    return;
  }

  // The map buttons can take several lines, so the next row is placed from the top of the last
  // one: 30 for its height and 8 between.
  row.y = DrawMapFilter(row) + 38;
  DrawFleetChoice(row);
  row.y += 38;
  // Ownership is set for one map at a time, so with all maps shown the buttons would have no
  // island to act on.
  if (adminTowerMap != AllMaps) {
    DrawOwnerButtons(row.Position());
    row.y += 40;
  }
  const float noteEnd = AdminNote(
      row.Position(), row.width,
      "Ada sahipliği harita bazlı (sahip filo değiştirmek için önce haritayı seç). Kule, sahip filonun düşman filolarına ve kendisine saldırana ateş eder; sahipsiz adanın kuleleri sadece saldırana karşılık verir. Adayı sahipsiz yapınca kuleler editördeki haline döner. Test Atışı: kule sana hasarsız gülleler atar (tüm ateş noktalarından).",
      12, 0.55f);
  const float y = std::max(row.y + 36, noteEnd + 4);
  DrawTowers({row.x, y, row.width, area.Bottom() - 10 - y});
}

float TowersPage::DrawMapFilter(const Rect& row) {
  AdminLabel({row.x, row.y, LabelWidth, row.height}, "Harita");
  FlowRow buttons({row.x + LabelWidth, row.y, row.width - LabelWidth, row.height}, 4, 34);
  // Starting at AllMaps puts its button first, and relies on that value lying directly below the
  // first map's index, 0.
  for (int map = AllMaps; map < MapData::MapCount; ++map) {
    const std::string name = map == AllMaps ? "Tümü" : MapData::Get(map).name;
    if (AdminButton(buttons.Next(map == AllMaps ? 64 : 70), name,
                    map == adminTowerMap ? SwitchedOnLook : FilterLook))
      adminTowerMap = map;
  }
  return buttons.Top();
}

// The pointer leads into the current answer's list, so ask again after a new answer instead of
// keeping it.
const TowerInfo::FleetRow* TowersPage::ChosenFleet() const {
  return HasIndex(adminTowers->fleets, adminTowerFleet) ? &adminTowers->fleets[adminTowerFleet] : nullptr;
}

void TowersPage::DrawFleetChoice(const Rect& row) {
  const std::vector<TowerInfo::FleetRow>& fleets = adminTowers->fleets;
  // A later answer can hold fewer fleets: index 5 among three becomes 2. With no fleets it becomes
  // -1, for which ChosenFleet gives null.
  adminTowerFleet = std::min(adminTowerFleet, Count(fleets) - 1);
  AdminLabel({row.x, row.y, LabelWidth, row.height}, "Filo");
  const Rect button{row.x + LabelWidth, row.y, 320, row.height};
  if (fleets.empty()) return AdminLabel(button, "Hiç filo yok", 13, {0.6f, 0.85f, 1, 1});

  const auto items = [&] {
    ListPicker::Items all;
    // The key is the fleet's index as text, which the callback below parses back; a key that is no
    // number becomes -1, meaning no choice.
    for (int i = 0; i < Count(fleets); ++i) all.push_back({std::to_string(i), FleetText(fleets[i])});
    return all;
  };
  panel.picker.ListPickButton(
      "adm_tower_fleet", ChosenFleet() ? FleetText(*ChosenFleet()) : "(filo seç)", button, items,
      [this](const std::string& key) { adminTowerFleet = ParseInt(key).value_or(-1); });
}

void TowersPage::DrawOwnerButtons(Vec2 corner) {
  // The command takes the fleet's id, not its index in the list. With none chosen the id is
  // NoFleet, which would release the island, so the first button is then disabled.
  const int fleetId = ChosenFleet() ? ChosenFleet()->id : NoFleet;
  if (AdminButton({corner.x, corner.y, 300, 32}, "Adayı seçili filoya ver", GreenLook, fleetId != NoFleet))
    panel.session.Send(CmdAdminTowerOwner, "", adminTowerMap, fleetId);
  if (AdminButton({corner.x + 310, corner.y, 200, 32}, "Adayı sahipsiz yap", RedLook))
    panel.session.Send(CmdAdminTowerOwner, "", adminTowerMap, NoFleet);
}

void TowersPage::DrawTowers(const Rect& area) {
  const auto shown = [&](const TowerInfo::TowerRow& tower) {
    return adminTowerMap == AllMaps || tower.map == adminTowerMap;
  };
  Rect row{0, 0, area.width - 18, RowPitch - 4};
  const ScrollList list("adm_towers", area, adminTowerScroll,
                        {row.width, std::ranges::count_if(adminTowers->towers, shown) * RowPitch});
  for (TowerInfo::TowerRow& tower : adminTowers->towers) {
    // A tower that the filter leaves out takes no space, while one that is merely out of sight
    // still moves the row on, in step with the content's height above.
    if (!shown(tower)) continue;
    if (Gui::IsVisible(row)) DrawTower(row, tower);
    row.y += RowPitch;
  }
}

void TowersPage::DrawTower(const Rect& row, TowerInfo::TowerRow& tower) {
  Session& session = panel.session;
  // The distance runs from the row's right end to the control's left edge, so a distance of 128
  // with a width of 118 leaves a margin of 10.
  const auto fromRight = [&](float distance, float width) {
    return Rect{row.width - distance, row.y + 4, width, 28};
  };
  UiDraw::Rect(row, AdminRowColor);
  const std::string text = TowerText(tower);
  // The font is fitted to the room left of the buttons: the text ends 382 from the right end, 10
  // before the first button.
  AdminText(row.Moved(8, 0), text, FitFont(text, row.width - 390, 12));
  // Only a built tower that nobody owns gets level buttons. A click changes the local row as well
  // as sending the level, so a second click before the next answer counts on from it: two clicks
  // from 3 send 4 and then 5. The buttons' conditions keep the level between 1 and MaxLevel.
  if (tower.owner == NoFleet && tower.level >= 1) {
    if (AdminButton(fromRight(372, 30), "◀", BrownLook, tower.level > 1))
      session.Send(CmdAdminTowerLevel, tower.id, --tower.level);
    UiDraw::Label(fromRight(340, 64), fmt::format("Lv{}", tower.level), 13, AdminHeadingColor,
                  Anchor::MiddleCenter);
    if (AdminButton(fromRight(274, 30), "▶", BrownLook, tower.level < TowerDB::MaxLevel))
      session.Send(CmdAdminTowerLevel, tower.id, ++tower.level);
  }
  if (AdminButton(fromRight(236, 104), "Onar", RepairLook, tower.level >= 1 && tower.hp < tower.maxHp))
    session.Send(CmdAdminTowerRepair, tower.id);
  if (AdminButton(fromRight(128, 118), "Test Atışı", TestLook, tower.hp > 0))
    session.Send(CmdAdminTowerTest, tower.id);
}

}  // namespace saltmere
