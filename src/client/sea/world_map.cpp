/*
 * Draws the world map window, a chart with a cell for each map, and while a teleport is being
 * picked turns a click on a cell into a command. PlaceWorldMap comes first and publishes
 * worldWindowRect; DrawWorldMap then paints into that rectangle and takes the pointer events left
 * over. Both open the same scale group, so the rectangle means the same to each. Ship, fleets and
 * flags are read from the session at each draw.
 */
#include "client/sea/world_map.h"

#include "client/ui/session.h"
#include "client/ui/ui.h"
#include "platform/gfx/texture.h"

namespace saltmere {
namespace {

constexpr float WorldHeader = 40;
constexpr float Margin = 8;
constexpr float PictureAspect = 1623.0f / 905;
// The chart has room for four maps each way.
constexpr int CellsAcross = 4;
constexpr Color Plaque{0.15f, 0.08f, 0.04f, 1};
constexpr float PulseSpeed = 3;

// The picture is as high as the screen's width and height both allow, and the frame is added round
// it. On a 1920 by 1080 screen the width limit of 860 gives a height of about 480, and so a window
// of 876 by about 528.
Rect WorldBaseRect() {
  const Vec2 screen{UiScale::W(), UiScale::H()};
  const float height = std::min(std::min(screen.x - 40, 860.0f) / PictureAspect, screen.y - 96);
  return Rect::Centered(screen / 2.0f, height * PictureAspect + 2 * Margin, height + WorldHeader + Margin);
}

// Both flags go together: a teleportPick left set would turn the next opening of the map into a
// choice of target.
void Close(Windows& windows) { windows.worldMapOpen = windows.teleportPick = false; }

void DrawFrame(const Rect& r, bool picking) {
  UiDraw::Rect(r.Moved(4, 4), Black.WithAlpha(0.4f));
  UiDraw::Panel(r, {0.2f, 0.12f, 0.06f, 0.97f}, 2, MapBrass);
  UiDraw::Rect({r.x, r.y, r.width, WorldHeader}, {0.42f, 0.08f, 0.06f, 1});
  UiDraw::Rect({r.x, r.y + WorldHeader - 2, r.width, 2}, MapBrass);
  UiDraw::Label({r.x + 14, r.y, r.width - 60, WorldHeader},
                picking ? "Işınlanma: gitmek istediğin haritayı seç" : "Dünya Haritası", 17,
                picking ? Color{0.55f, 0.88f, 1, 1} : Color{1, 0.88f, 0.55f, 1}, Anchor::MiddleLeft);
}

Rect CellOf(const Rect& content, const MapInfo& map) {
  const float width = content.width * 0.92f / CellsAcross;
  const float height = content.height * 0.9f / CellsAcross;
  // gridY counts from the bottom and the screen's y from the top, so gridY 0 lands in the last
  // row, 3. The shares 0.05 and 0.9 leave equal borders above and below.
  return {content.x + content.width * 0.04f + width * map.gridX,
          content.y + content.height * 0.05f + height * (CellsAcross - 1 - map.gridY), width, height};
}

Rect PlaqueIn(const Rect& cell, float y, float maxWidth) {
  const float width = std::min(cell.width - 8, maxWidth);
  return {cell.Center().x - width / 2, y, width, 22};
}

void DrawTag(const Rect& r, Color fill, std::string_view text, int size, Color color) {
  UiDraw::Rect(r, fill);
  UiDraw::Label(r, text, size, color, Anchor::MiddleCenter);
}

void DrawCell(const Session& session, const Rect& cell, int map, bool here) {
  const float pulse = Gui::Pulse(PulseSpeed);
  if (here) {
    UiDraw::Panel(cell, {1, 0.93f, 0.75f, 0.66f + 0.06f * pulse}, 3, {1, 0.82f, 0.3f, 0.7f + 0.3f * pulse});
  } else {
    // A map that the ship cannot enter gets an opaque white cell, which covers the chart beneath
    // it.
    UiDraw::Panel(cell, White.WithAlpha(session.ship.CanEnterMap(map) ? 0.7f : 1), 1.5f,
                  White.WithAlpha(0.85f));
  }

  const Rect name = PlaqueIn(cell, cell.y + 6, 120);
  DrawTag(name, Plaque.WithAlpha(0.8f), MapData::Get(map).name, 13, here ? Color{1, 0.85f, 0.35f, 1} : White);
  const bool pvp = session.maps.IsPvp(map);
  DrawTag({cell.x + 4, cell.y + 4, 38, 17},
          pvp ? Color{0.5f, 0.06f, 0.05f, 0.88f} : Color{0.06f, 0.25f, 0.1f, 0.88f}, pvp ? "PvP" : "PvE", 11,
          White);
  if (const int owner = session.fleets.IslandFleetOf(map)) {
    DrawTag({name.x, name.y + 24, name.width, 18}, {0.12f, 0.06f, 0.03f, 0.85f},
            "[" + session.fleets.IslandTagOf(map) + "]", 12, session.fleets.FleetColorFor(owner));
  }
}

bool TeleportClicked(const Rect& cell) {
  if (Gui::Hovered(cell)) {
    UiDraw::Panel(cell, {0.3f, 0.7f, 1, 0.25f + 0.1f * Gui::Pulse(PulseSpeed)}, 3, {0.45f, 0.85f, 1, 1});
    DrawTag(Rect::Centered(cell.Center(), 140, 24), {0.04f, 0.12f, 0.22f, 0.9f}, "Buraya ışınlan", 13,
            {0.6f, 0.9f, 1, 1});
  }
  return Gui::Button(cell);
}

void DrawOwnShip(const Rect& cell, const MapInfo& map, Vec3 position) {
  const Rect box = PlaqueIn(cell, cell.Bottom() - 28, 160);
  UiDraw::Panel(box, Plaque.WithAlpha(0.85f), 1, MapBrass);
  UiDraw::Label(box, "Buradasın: " + MapData::CoordLabel(position), 12, {0.6f, 1, 0.6f, 1},
                Anchor::MiddleCenter);

  if (const Texture* shipIcon = UiIcon("worldmap_ship")) {
    const float width = Clamp(cell.width * 0.3f, 40, 64);
    const float height = width * shipIcon->Size().y / shipIcon->Size().x;
    return DrawIcon({box.Center().x - width / 2, box.y - 2 - height, width, height}, shipIcon);
  }
  // Without the icon a square marks the ship's place inside the cell. MaxZ comes first because the
  // greatest z belongs at the top, where the screen's y is least.
  const Vec2 marker = cell.Position() + cell.Size() * Vec2(InverseLerp(map.MinX(), map.MaxX(), position.x),
                                                           InverseLerp(map.MaxZ(), map.MinZ(), position.z));
  UiDraw::Rect(Rect::Centered(marker, 10, 10), Black);
  UiDraw::Rect(Rect::Centered(marker, 8, 8), {0.3f, 1, 0.35f, 1});
}

void DrawMaps(Session& session, const Rect& content) {
  const Texture* worldBg = UiIcon("worldmap_bg");
  if (!worldBg) UiDraw::Rect(content, {0.1f, 0.3f, 0.45f, 1});
  Gui::DrawTexture(content, worldBg);

  const ShipCombat& ship = session.ship;
  for (int map = 0; map < MapData::MapCount; ++map) {
    const Rect cell = CellOf(content, MapData::Get(map));
    const bool here = map == ship.Map();
    DrawCell(session, cell, map, here);
    // DrawCell has already run, so the highlight lies over the cell. CanEnterMap is asked before
    // the button, so a map that is closed to the ship neither lights up nor answers a click.
    if (session.windows.teleportPick && ship.CanEnterMap(map) && TeleportClicked(cell)) {
      session.Send(CmdBeginTeleport, map);
      // Leaves the loop, since the pick is over and no further cell should answer.
      return Close(session.windows);
    }
    if (here) DrawOwnShip(cell, MapData::Get(map), ship.Position());
  }
}

}  // namespace

void PlaceWorldMap(Windows& windows) {
  // Emptied first, so a closed window leaves no old rectangle behind.
  windows.worldWindowRect = {};
  if (!windows.worldMapOpen) return Close(windows);
  const UiScale::Scope group(UiGroup::Windows);
  windows.worldWindowRect = UiDraw::DragWindow("worldmap", WorldBaseRect(), WorldHeader);
}

void DrawWorldMap(Session& session) {
  Windows& windows = session.windows;
  const Rect r = windows.worldWindowRect;
  if (!windows.worldMapOpen || r.Empty()) return;
  const UiScale::Scope group(UiGroup::Windows);

  DrawFrame(r, windows.teleportPick);
  if (CloseButton({r.Right() - 36, r.y + 6, 28, 28}, 14)) return Close(windows);
  // The margins come off again here, so the content is as high as the picture in WorldBaseRect and
  // keeps its proportions.
  DrawMaps(session,
           {r.x + Margin, r.y + WorldHeader + 2, r.width - 2 * Margin, r.height - WorldHeader - Margin});

  // This comes last, after the close button and the cells have had their turn. What is left of the
  // pointer events over the window is used up here, except drags.
  GuiEvent& event = Gui::Event();
  if (event.IsPointer() && event.type != EventType::MouseDrag && Gui::Hovered(r)) event.Use();
}

}  // namespace saltmere
