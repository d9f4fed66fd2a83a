/*
 * Draws the bar and the lines of text at the ships of the session that pass the sight tests for
 * the local player. A pass only paints and handles no input. A ship's position is projected to a
 * point on the screen, the pill is laid out there at the current zoom scale, and the texts are
 * stacked downwards from the pill's lower edge. The switches for bars and names are asked
 * separately, so either can be drawn without the other.
 */
#include "client/hud/overhead_bars.h"

#include "client/sea/sea_views.h"
#include "client/sea/ship_bar_anchor.h"
#include "client/sea/sight.h"
#include "client/ui/game_settings.h"
#include "client/ui/ui.h"

namespace saltmere {
namespace {

// At a zoom scale of 1.
constexpr Vec2 PillSize{80, 6};
constexpr float NameMargin = 60;
constexpr int NameSize = 12;
constexpr int IdSize = 10;

constexpr float LineHeight = 1.45f;
constexpr Color Health{0.2f, 0.8f, 0.3f, 1};
constexpr Color Mending{0.4f, 1, 0.5f, 1};
constexpr Color OwnName{0.6f, 1, 0.6f, 1};
constexpr Color Revealed{0.6f, 0.9f, 1, 1};

Color FleetTagColor(const Session& session, const ShipCombat& ship) {
  return ship.fleetId == 0 ? TagNeutral : session.fleets.FleetColorFor(ship.fleetId);
}

const Texture* AdminRankIcon() { return UiIcon("Ranks/rank_admin"); }

// Left of the text that is centred in the row. The staff's is twice as large.
void DrawRankBadge(const ShipCombat& ship, const Rect& row, std::string_view text, int size) {
  // Staff get the admin icon while adminBadge is set and otherwise no badge; everyone else gets
  // the icon of their tier.
  const bool staff = ship.HasAdminPanel();
  const Texture* badge = !staff ? RankIcon(ship.rankTier) : ship.adminBadge ? AdminRankIcon() : nullptr;
  if (!badge) return;
  const float base = size * 1.5f;
  const float side = staff ? 2 * base : base;
  // At size 12 the usual badge is 18 wide and the staff's 36. The larger one is raised by half the
  // difference, 9, so that both keep the same middle line.
  const float x = row.Center().x - UiDraw::TextWidth(text, size) / 2 - side - 3;
  DrawIcon({UiScale::Snap(x), UiScale::Snap(row.y - 1 - (side - base) / 2), side, side}, badge);
}

void DrawName(const Session& session, const ShipCombat& ship, const Rect& row, int size) {
  // The own ship is known by its address, so the ship has to come here by reference; a copy would
  // be drawn as somebody else's.
  const bool own = &ship == &session.ship;
  const std::string name = !ship.playerName->empty() ? *ship.playerName : own ? "Sen" : "Oyuncu";
  const Color color = own ? OwnName : White;
  if (ship.fleetTag->empty()) {
    UiDraw::LabelP("player", row, name, size, color, Anchor::UpperCenter);
    return DrawRankBadge(ship, row, name, size);
  }
  const std::string tag = "[" + *ship.fleetTag + "]";
  const std::string whole = tag + " " + name;
  // Tag and name have different colours and so are two labels. They are centred as one by
  // measuring the whole text first and then starting the name where the tag and its space end.
  const float left = UiScale::Snap(row.Center().x - UiDraw::TextWidth(whole, size) / 2);
  const float nameLeft = left + UiDraw::TextWidth(tag + " ", size);
  UiDraw::LabelP("tag", {left, row.y, nameLeft - left + 4, row.height}, tag, size,
                 FleetTagColor(session, ship), Anchor::UpperLeft);
  UiDraw::LabelP("player", {nameLeft, row.y, row.Right() - nameLeft, row.height}, name, size, color,
                 Anchor::UpperLeft);
  DrawRankBadge(ship, row, whole, size);
}

void DrawTexts(const Session& session, const ShipCombat& ship, const Rect& pill, float scale) {
  const int size = ShipBarAnchor::NameFont(scale, NameSize);
  // The negative inset widens the row beyond the pill, at a scale of 1 from 80 to 200, since names
  // are often longer than the bar.
  Rect row = Rect{pill.x, pill.Bottom() + 2, pill.width, size * LineHeight}.Inset(-NameMargin * scale, 0);
  if (GameSettings::ShowNames()) DrawName(session, ship, row, size);
  // This step is taken with names switched off too, so the first row stays free.
  row.y += row.height;
  if (GameSettings::ShowNames() && ship.playerId >= 1 && !ship.HasAdminPanel()) {
    UiDraw::LabelP("id", {row.x, row.y - 2, row.width, 16 * scale}, fmt::format("ID: {}", *ship.playerId),
                   RoundToInt(scale * IdSize), White.WithAlpha(0.45f), Anchor::UpperCenter, false, false);
    row.y += 13 * scale;
  }
  if (!RevealedByLocalScout(session, ship.AsTarget())) return;
  UiDraw::LabelP("hp", row, GameSettings::Num(ship.hp) + " / " + GameSettings::Num(ship.maxHp), size,
                 Revealed, Anchor::UpperCenter);
}

void DrawOverheadBar(const SeaViews& sea, const ShipCombat& ship) {
  if (HiddenForLocal(sea.session, ship) || OutOfSightForLocal(sea.session, ship)) return;
  const Vec3 at = ship.Position();
  const Vec3 anchor = UiScale::WorldToGui(sea.camera, {at.x, 0, at.z - HpBarOffsetZ});
  const Vec2 point{anchor.x, UiScale::Snap(UiScale::H() - anchor.y)};
  // A negative z means that the point is behind the camera. coversGui may be unset and is tested
  // before it is called.
  if (anchor.z < 0 || (sea.labels.coversGui && sea.labels.coversGui(point))) return;

  const float scale = ShipBarAnchor::ZoomScale(sea.cameraFollow, sea.frameView);
  const Vec2 size = PillSize * scale;
  const Rect pill{UiScale::Snap(point.x - size.x / 2), point.y, size.x, size.y};
  // The cast avoids integer division, and the floor of 1 avoids division by zero while maxHp is 0.
  const float ratio = static_cast<float>(ship.hp) / std::max(1, *ship.maxHp);
  if (GameSettings::ShowHpBars()) UiDraw::HpPill(pill, ratio, ship.repairing ? Mending : Health);
  DrawTexts(sea.session, ship, pill, scale);
}

}  // namespace

void DrawOverheadBars(const SeaViews& sea) {
  if (!Gui::IsRepaint()) return;
  const UiFonts::Scope font(UiFonts::Use("names"));
  const FrameView::WorldClip clip(sea.frameView);
  for (const ShipCombat& ship : sea.session.ships) DrawOverheadBar(sea, ship);
}

}  // namespace saltmere
