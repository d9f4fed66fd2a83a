/*
 * Draws three signs over the sea: the labels of the scout's ranges, the button for changing maps,
 * and the announcement. Each function decides for itself from the session whether its sign is due
 * and returns early if not. The range labels follow points on the sea through the camera, while
 * the other two stand at fixed places at the top of the screen. The button is the one that acts,
 * by sending a command.
 */
#include "client/hud/sea_signs.h"

#include "client/ui/key_bindings.h"
#include "client/ui/map_grid.h"
#include "client/ui/session.h"
#include "client/ui/ui.h"
#include "client/ui/ui_layout.h"

namespace saltmere {
namespace {

constexpr Color RangeColor{0.85f, 0.95f, 1, 0.85f};
constexpr int RangeLabelSize = 15;
constexpr float RangeLabelWidth = 240;
constexpr Vec2 PortalSize{300, 58};
constexpr float PortalTop = 84;
constexpr TextStyle AnnounceStyle =
    LabelStyle.Size(18).Bold().Align(Anchor::MiddleCenter).Colored({1, 0.92f, 0.6f, 1});

// Outside the circle, at the point that far north of the ship. Near an edge of the map that point can lie
// under the minimap, which keeps the upper hand: the label is then left out.
void DrawRange(const Camera& camera, Vec3 ship, float north, std::string_view text) {
  const Vec3 at = UiScale::WorldToGui(camera, ship + Vec3(0, 0, north));
  if (at.z < 0) return;
  const bool above = north > 0;
  // The projected y counts from the bottom and the GUI's from the top, hence the subtraction. The
  // box is 22 high, so -26 leaves a gap of 4 above the point, the same as the 4 below it on the
  // other side.
  const Rect box{at.x - RangeLabelWidth / 2, UiScale::H() - at.y + (above ? -26 : 4), RangeLabelWidth, 22};
  const float width = UiDraw::TextWidth(text, RangeLabelSize, true);
  // The box is 240 wide whatever the text. Testing the measured lettering instead keeps a short
  // label from vanishing when just the empty part of its box meets the minimap.
  const Rect lettering = Rect::Centered(box.Center(), width, box.height);
  if (lettering.Overlaps(UiScale::ToGeneral(UiLayout::ShapeOfMinimap().frame, UiGroup::Minimap))) return;
  UiDraw::Label(box, text, RangeLabelSize, RangeColor, above ? Anchor::LowerCenter : Anchor::UpperCenter);
}

void DrawDestination(const Session& session, const Rect& r, int map) {
  const std::string& name = MapData::Get(map).name;
  const bool allowed = session.ship.CanEnterMap(map);
  const std::string text =
      allowed ? fmt::format("{} haritasına geç{}  [{}]", name, session.maps.IsPvp(map) ? "  •  PvP" : "",
                            KeyBindings::Name(GameAction::MapJump))
              : fmt::format("🔒 {}: Korsanlık Level {} gerekli", name, MapData::Tier(map));
  UiDraw::Label(r, text, 12, allowed ? White.WithAlpha(0.85f) : Color{1, 0.55f, 0.45f, 1},
                Anchor::MiddleCenter, false);
}

}  // namespace

void DrawRangeCircleLabel(const Session& session, const Camera& camera) {
  const ShipCombat& ship = session.ship;
  if (!ship.ScoutActive() || ship.IsSunk()) return;
  // The cannon's label goes south of the ship and the harpoon's north, so the two stay apart even
  // when the ranges are equal.
  if (const float range = ship.CannonRangeEff(); range > 0)
    DrawRange(camera, ship.Position(), -range, "Top Menzili " + Fixed(range, 1));
  if (const float range = ship.HarpoonRangeEff(); range > 0)
    DrawRange(camera, ship.Position(), range, "Zıpkın Menzili " + Fixed(range, 1));
}

void DrawPortalButton(Session& session) {
  // A reference into the windows' state, emptied first: after an early return no area is left
  // there from the last time the button was shown.
  Rect& r = session.windows.portalRect = {};
  const auto portal = MapData::PortalAt(session.ship.Position());
  if (!portal || session.ship.IsSunk()) return;
  r = {(UiScale::W() - PortalSize.x) / 2, PortalTop, PortalSize.x, PortalSize.y};

  // A pulsing glow drawn from the outside in, 12, 8 and 4 units beyond the button. The opacity is
  // divided by the ring's number, so the outermost is the faintest, and the panel then covers the
  // middle.
  for (int ring = 3; ring >= 1; --ring)
    UiDraw::Rect(r.Inset(-4.0f * ring), {1, 0.75f, 0.25f, (0.06f + 0.1f * Gui::Pulse(4)) / ring});
  UiDraw::Panel(r, Gui::Hovered(r) ? Color{0.3f, 0.18f, 0.08f, 0.97f} : Wood.WithAlpha(0.95f), 2,
                {1, 0.8f, 0.35f, 1});
  UiDraw::Label({r.x, r.y + 6, r.width, 26},
                fmt::format("{0}  HARİTAYI DEĞİŞTİR  {0}", MapData::EdgeArrow(portal->fromEdge)), 18,
                {1, 0.88f, 0.45f, 1}, Anchor::MiddleCenter);
  DrawDestination(session, {r.x, r.y + 32, r.width, 18}, portal->toMap);
  if (Gui::Button(r)) session.Send(CmdChangeMap);
}

void DrawAnnouncement(const Session& session) {
  if (session.announceText.empty() || Gui::Time() > session.announceUntil) return;
  const UiFonts::Scope font(UiFonts::Use("announce"));
  const TextStyle style = UiFonts::Styled(AnnounceStyle);
  const float width = std::min(UiScale::W() - 40, 760.0f);
  // The height is measured at the width in which the text is drawn below, 20 in from each side;
  // with another width the lines would break differently and the box would not fit.
  const float textHeight = Gui::TextHeight(session.announceText, style, width - 40);
  // Of the 44 added, 24 lie above the text for the heading and the rest below it.
  const Rect box{(UiScale::W() - width) / 2, MapGrid::TopH() + 150, width, textHeight + 44};

  UiDraw::Rect(box.Moved(5, 5), Black.WithAlpha(0.45f));
  UiDraw::Panel(box, {0.35f, 0.06f, 0.04f, 0.94f}, 2, {1, 0.8f, 0.3f, 0.6f + 0.4f * Gui::Pulse(3)});
  UiDraw::Label({box.x, box.y + 4, width, 18}, "★ DUYURU ★", 12, {1, 0.85f, 0.4f, 1}, Anchor::MiddleCenter);
  Gui::Label({box.x + 20, box.y + 24, width - 40, textHeight + 14}, session.announceText, style);
}

}  // namespace saltmere
