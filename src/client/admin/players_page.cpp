/*
 * Shows the registered players from the last list the server sent and turns clicks into commands.
 * Choosing the page or pressing its refresh button asks for that list; the answer is parsed into
 * adminPlayers, and Filter picks from it the rows that Draw shows. Since shown holds pointers into
 * adminPlayers, Filter has to run whenever that list is replaced. A deletion takes two clicks: the
 * first only sets adminDeleteAsk, which swaps that row's buttons for a question.
 */
#include "client/admin/players_page.h"

#include <algorithm>

#include "client/admin/admin_panel.h"
#include "client/admin/admin_widgets.h"
#include "client/ui/session.h"
#include "game/admin/protocol.h"
#include "platform/core/json.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr float RowPitch = 34;
constexpr ButtonLook VisitLook{{0.2f, 0.3f, 0.55f, 1}, BlueLook.hover};

// Measures from the right edge, which is row.width because the list's rows begin at x 0. In a row
// 700 wide, distance 132 and width 124 give a button from 568 to 692.
Rect FromRight(const Rect& row, float distance, float width) {
  return {row.width - distance, row.y + 4, width, 23};
}

}  // namespace

PlayersPage::PlayersPage(AdminPanel& panel) : panel(panel) {
  panel.session.net.OnCall(TargetAdminPlayersRpc, [this](const JsonText& json) {
    // An answer that cannot be parsed counts as an empty list, so the page stops saying that it is
    // loading.
    adminPlayers = ParseJson<PlayerRowList>(json.text).value_or(PlayerRowList{});
    Filter(shownFor);
  });
  panel.session.net.OnCall(TargetAdminPlayerDeletedRpc, [this, &panel](int id) {
    if (panel.loaded && panel.loaded->adminView.id == id) panel.loaded.reset();
    adminDeleteAsk.reset();
  });
}

void PlayersPage::OnChosen() {
  adminDeleteAsk.reset();
  panel.session.Send(CmdAdminPlayers);
}

// Needs adminPlayers to be set. The search comes by value, since the list's handler passes
// shownFor itself, which is overwritten at the end.
void PlayersPage::Filter(std::string search) {
  shown.clear();
  for (const PlayerRow& player : adminPlayers->items) {
    // Part of a name is enough, but an id must match whole: 12 does not find a player by ID 123.
    if (Contains(FoldIdentity(player.name), search) || std::to_string(player.id) == search)
      shown.push_back(&player);
  }
  shownFor = std::move(search);
}

void PlayersPage::Draw(const Rect& area) {
  UiDraw::Panel(area, {0.04f, 0.03f, 0.03f, 0.9f}, 1, Gold.WithAlpha(0.5f));
  if (!adminPlayers)
    return UiDraw::Label(area, "Yükleniyor...", 14, White.WithAlpha(0.6f), Anchor::MiddleCenter);
  // Folded as names are told apart, so that a look-alike name turns up beside the one it copies.
  if (const std::string search = FoldIdentity(Trim(panel.adminSearch)); search != shownFor) Filter(search);
  DrawHeader(area);

  const float width = area.width - 30;
  const ScrollList list("adm_players", {area.x + 6, area.y + 34, area.width - 12, area.height - 40},
                        adminPlayersScroll, {width, Count(shown) * RowPitch});
  for (int i = 0; i < Count(shown); ++i) {
    const Rect row{0, i * RowPitch, width, RowPitch - 3};
    if (!Gui::IsVisible(row)) continue;
    UiDraw::Rect(row, AdminStripe(i));
    DrawPlayer(row, *shown[i]);
  }
}

void PlayersPage::DrawHeader(const Rect& area) {
  const std::vector<PlayerRow>& all = adminPlayers->items;
  std::string text = fmt::format("Kayıtlı oyuncular: {}     Online oyuncular: {}", Count(all),
                                 std::ranges::count_if(all, &PlayerRow::online));
  if (!shownFor.empty()) text += fmt::format("  (aramada {})", Count(shown));
  AdminLabel({area.x + 12, area.y + 6, area.width - 120, 22}, text, 13, AdminTitleColor);
  if (AdminButton({area.Right() - 110, area.y + 4, 100, 24}, "Yenile", BlueLook))
    panel.session.Send(CmdAdminPlayers);
}

void PlayersPage::DrawPlayer(const Rect& row, const PlayerRow& player) {
  if (panel.loaded && panel.loaded->adminView.id == player.id) UiDraw::Border(row, 1, Gold);
  AdminLabel(row.Moved(10, 0), fmt::format("ID {}", player.id), 13, AdminTitleColor);
  const std::string name = player.name + RoleMark(player.admin, player.sub);
  // The name starts at 100 and the status at width - 420, which leaves width - 520 between them.
  AdminLabel(row.Moved(100, 0), name, FitFont(name, row.width - 520, 13));
  AdminText(row.Moved(row.width - 420, 0), player.online ? "● Oyunda" : "Çevrimdışı", 12,
            player.online ? Color{0.5f, 1, 0.55f, 1} : White.WithAlpha(0.45f));
  adminDeleteAsk == player.id ? DrawConfirmation(row, player.id) : DrawButtons(row, player);
}

void PlayersPage::DrawButtons(const Rect& row, const PlayerRow& player) {
  const ShipCombat& own = panel.session.ship;
  const bool allowed = own.isAdmin || !player.admin;
  // Who is no admin gets no delete button, so the other two move right into its place.
  const float choose = own.isAdmin ? 240 : 110;
  if (AdminButton(FromRight(row, choose + 96, 90), "Işınlan", VisitLook,
                  allowed && player.online && player.id != own.playerId))
    panel.session.Send(CmdAdminTeleportTo, player.id);
  if (AdminButton(FromRight(row, choose, 100), "Seç", GreenLook, allowed)) panel.EditPlayer(player.id);
  if (own.isAdmin && AdminButton(FromRight(row, 132, 124), "Oyuncuyu Sil", RedLook, !player.admin))
    adminDeleteAsk = player.id;
}

void PlayersPage::DrawConfirmation(const Rect& row, int id) {
  UiDraw::Label(FromRight(row, 250, 90), "Emin misin?", 12, {1, 0.5f, 0.4f, 1}, Anchor::MiddleRight);
  // Yes only sends the command; the question stays until the server reports a deletion or it is
  // called off.
  if (AdminButton(FromRight(row, 154, 70), "Evet, sil", RedLook))
    panel.session.Send(CmdAdminDeletePlayer, id);
  if (AdminButton(FromRight(row, 78, 70), "Vazgeç", ChoiceLook(false))) adminDeleteAsk.reset();
}

}  // namespace saltmere
