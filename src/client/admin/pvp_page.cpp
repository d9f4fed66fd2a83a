/*
 * Lists every map with its present fighting rule and sends the admin's choice to the server;
 * nothing is changed locally, so a row shows the new rule once session.maps holds it.
 */
#include "client/admin/pvp_page.h"

#include "client/admin/admin_widgets.h"
#include "client/ui/session.h"
#include "game/account/server_config.h"
#include "game/admin/protocol.h"

namespace saltmere {
namespace {

constexpr float RowPitch = 46;

}  // namespace

void PvpPage::Draw(const Rect& area) {
  const Rect inner = area.Inset(20, 6);
  const float top = AdminColumn(area, "Haritalar: PvP / PvE  (sadece ADMIN)") + 6;
  const float y =
      12 +
      AdminNote(
          {inner.x, top}, inner.width,
          "PvP haritada oyuncular birbirine saldırabilir, PvE haritada saldıramaz. Değişiklik hemen herkese uygulanır ve sunucu yeniden başlasa da kalır. Varsayılan: 2-1, 3-1, 4-1 PvP.");
  // A small window does not hold all the rows.
  const ScrollList list("adm_pvp", {inner.x, y, inner.width + 14, inner.Bottom() - y}, scroll,
                        {inner.width, MapData::MapCount * RowPitch});
  for (int map = 0; map < MapData::MapCount; ++map)
    DrawMap({0, map * RowPitch, inner.width, RowPitch - 6}, map);
}

void PvpPage::DrawMap(const Rect& row, int map) {
  const bool pvp = session.maps.IsPvp(map);
  // A negative mode means that no choice is stored for the map; IsPvp still tells which rule
  // holds.
  const bool byDefault = session.maps.PvpMode(map) < 0;
  UiDraw::Rect(row, AdminRowColor);
  AdminLabel({10, row.y, 150, row.height}, MapData::Get(map).name, 14);
  AdminLabel({160, row.y, 200, row.height},
             fmt::format("{}{}", pvp ? "PvP" : "PvE", byDefault ? "  (varsayılan)" : ""), 14,
             pvp ? Color{1, 0.4f, 0.3f, 1} : Color{0.5f, 0.9f, 0.5f, 1});

  // Three buttons of 116, 116 and 124 with gaps of 6 take 368, which leaves 4 at the right edge.
  const Rect button{row.width - 372, row.y + 5, 116, 30};
  // The rule in force can still be chosen while it is only the default, which fixes it for the
  // map. A map that is PvP by default offers both rules; one that was set to PvP offers PvE and
  // the default.
  if (AdminButton(button, "PvP Yap", RedLook, !pvp || byDefault)) session.Send(CmdAdminSetPvp, map, 1);
  if (AdminButton(button.Moved(122, 0), "PvE Yap", GreenLook, pvp || byDefault))
    session.Send(CmdAdminSetPvp, map, 0);
  if (AdminButton({button.x + 244, button.y, 124, button.height}, "Varsayılan", ResetLook, !byDefault))
    session.Send(CmdAdminSetPvp, map, ServerConfig::NoOverride);
}

}  // namespace saltmere
