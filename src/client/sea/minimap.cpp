/*
 * Draws the framed minimap, handles its three buttons and lets a press or drag on the chart move
 * the camera. Each pass of OnGui places the frame first, and drawing, hit tests and tips all work
 * from that placed rectangle. A byte mask tells which points the irregular frame covers, for
 * clicks and for labels that must give way. Points arrive in general units and are converted to
 * the minimap's or the windows' group before they are tested.
 */
#include "client/sea/minimap.h"

#include "client/sea/camera_follow.h"
#include "client/sea/minimap_chart.h"
#include "client/sea/world_map.h"
#include "client/ui/game_settings.h"
#include "client/ui/map_grid.h"
#include "client/ui/session.h"
#include "client/ui/ui.h"
#include "client/ui/ui_layout.h"
#include "platform/core/preferences.h"
#include "platform/gfx/resources.h"

namespace saltmere {
namespace {

// The player's choice is stored under this string; changing it would bring everyone back to the
// default, which is on.
constexpr std::string_view ChestsKey = "Saltmere.MiniHaritaSandik";

// The pieces, in pixels of the frame's picture.
constexpr float UnitsPerArtPixel = 0.2091954f;
// At the scale above, the whole frame comes to about 273 by 252 units.
constexpr Rect FrameArt{0, 0, 1305, 1206};
constexpr Rect BaseArt{0, 19, 1285, 1187};
constexpr Rect MapArt{379, 254, 548, 606};
constexpr Rect TitleArt{330, 105, 650, 100};
constexpr Rect ColumnArt{504, 890, 145, 115};
constexpr Rect RowArt{670, 890, 141, 115};
constexpr Rect ChestArt = Rect::Centered({257, 363}, 172, 172);
constexpr Rect SpyArt = Rect::Centered({218, 579}, 176, 176);
constexpr Rect GlobeArt = Rect::Centered({380, 986}, 182, 182);

constexpr Color OpenTint{1, 0.85f, 0.4f, 0.25f};

// Needs at least four bytes. The bytes 16, 1, 0, 0 give 16 + 256 = 272. The cast to unsigned keeps
// a byte above 127 from spreading its sign over the higher bits.
int LittleEndianInt(std::string_view bytes) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[i]);
  return static_cast<int>(value);
}

void RoundTint(const Rect& r, Color color) {
  const Rect disc = r.Inset(r.width * 0.08f, r.height * 0.08f);
  Gui::DrawShape(disc, color, {disc.width / 2});
}

void CoordBox(const Rect& r, std::string_view text) {
  UiDraw::Rect(r, {0.09f, 0.07f, 0.05f, 1});
  UiDraw::LabelP("coords", r, text, 11, {1, 0.9f, 0.6f, 1}, Anchor::MiddleCenter);
}

// The letter stands in when the icon has no picture.
void DrawFace(const Rect& r, std::string_view icon, std::string_view letter, int letterSize) {
  if (const Texture* picture = UiIcon(icon)) return DrawIcon(r, picture);
  UiDraw::Label(r, letter, letterSize, White, Anchor::MiddleCenter);
}

// Sizes follow the button: at 36 wide, half is 18, the radius about 16.4 and the line about 2.2.
// The second, fainter ring lies 1.5 units further out as a glow.
void DrawChestRing(const Rect& button) {
  const float half = button.width / 2;
  const float radius = 0.91f * half;
  const Rect ring = Rect::Centered(button.Center(), 2 * radius, 2 * radius);
  Gui::DrawShape(ring, {1, 0.86f, 0.22f, 1}, {radius, 0.12f * half});
  Gui::DrawShape(ring.Inset(-1.5f), {1, 0.92f, 0.5f, 0.45f}, {radius + 1.5f, 2});
}

bool RoundButton(const Rect& r) {
  if (Gui::Hovered(r)) RoundTint(r, White.WithAlpha(0.12f));
  return Gui::Button(r);
}

// The box lies left of the button, 160 wide and starting 166 to the left, which leaves a gap of 6.
void DrawButtonTip(const Rect& button, std::string_view text) {
  const Rect box{button.x - 166, button.Center().y - 12, 160, 24};
  UiDraw::Panel(box, Black.WithAlpha(0.85f), 1, MapBrass);
  UiDraw::Label(box, text, 12, White, Anchor::MiddleCenter);
}

}  // namespace

// The layout receives a closure that points to this object, so the minimap must neither move nor
// be copied while it is registered.
Minimap::Minimap(Session& session, CameraFollow& camera) : session(session), camera(camera) {
  LoadShape();
  Resources& resources = Gui::GetResources();
  UiLayout::ShapeOfMinimap() = {.frame = {},
                                .contains = [this](Vec2 point) { return ContainsGui(point); },
                                .fill = resources.Picture("UI/minimap_shape_fill"),
                                .outline = resources.Picture("UI/minimap_shape_outline")};
}

// Drops the closure that holds this object's address.
Minimap::~Minimap() { UiLayout::ShapeOfMinimap() = {}; }

// The file is a width and a height of four bytes each, then a byte for each pixel. If it is
// missing, too short or has a size below 1, the mask stays empty and ContainsGui falls back to the
// plain rectangle.
void Minimap::LoadShape() {
  constexpr int HeaderSize = 8;
  const std::string file = Gui::GetResources().Bytes("UI/minimap_frame2_mask.bin").value_or("");
  if (Count(file) < HeaderSize) return;
  shapeW = LittleEndianInt(file);
  shapeH = LittleEndianInt(std::string_view(file).substr(4));
  // The product is taken in 64 bits, so large sizes in the header can't overflow and slip past the
  // length check.
  if (shapeW < 1 || shapeH < 1 || Count(file) < HeaderSize + int64_t{shapeW} * shapeH) return;
  shapeMask = file.substr(HeaderSize);
}

bool Minimap::ShowChests() { return Gui::Prefs().GetInt(ChestsKey, 1) == 1; }

void Minimap::SetShowChests(bool on) {
  Gui::Prefs().SetInt(ChestsKey, on ? 1 : 0);
  Gui::Prefs().Flush();
}

// Takes the minimap's own units. The mask is stretched over the whole frame, whatever its
// resolution: at half the frame's width, a mask 546 wide is read at column 273.
bool Minimap::ContainsGui(Vec2 point) const {
  if (!frameRect.Contains(point)) return false;
  if (shapeMask.empty()) return screenRect.Contains(point);
  const Vec2 pixel = (point - frameRect.Position()) / frameRect.Size() * Vec2(shapeW, shapeH);
  // The clamps keep a point on the far edge, where the ratio reaches 1, inside the last row and
  // column.
  return shapeMask[Clamp(ToInt(pixel.y), 0, shapeH - 1) * shapeW + Clamp(ToInt(pixel.x), 0, shapeW - 1)] != 0;
}

// A label reaches about this far from its anchor.
bool Minimap::CoversMinimap(Vec2 point) const {
  for (const Vec2& reach : {Vec2(0, 0), Vec2(-45, 0), Vec2(45, 0), Vec2(0, 22), Vec2(0, -14)}) {
    if (ContainsGui(point + reach)) return true;
  }
  return false;
}

bool Minimap::CoversGui(Vec2 point) const {
  const Windows& windows = session.windows;
  // The world map's window counts as 70 wider on each side and 30 higher and lower, so that a
  // label anchored just outside gives way too.
  const bool underWorldMap = windows.worldMapOpen && windows.worldWindowRect.Inset(-70, -30).Contains(
                                                         UiScale::ToGroup(point, UiGroup::Windows));
  return underWorldMap || CoversMinimap(UiScale::ToGroup(point, UiGroup::Minimap)) ||
         windows.OutsideFramedView(point);
}

// Turns y around before the tests: on a screen 1080 high at a scale of 1.5, there are 720 units,
// and 100 from the bottom becomes 620 from the top.
bool Minimap::IsOver(Vec2 pointFromBottom) const {
  const Windows& windows = session.windows;
  const Vec2 point{pointFromBottom.x,
                   Gui::ScreenSize().y / UiScale::SOf(UiGroup::General) - pointFromBottom.y};
  return ContainsGui(UiScale::ToGroup(point, UiGroup::Minimap)) ||
         (windows.worldMapOpen &&
          windows.worldWindowRect.Contains(UiScale::ToGroup(point, UiGroup::Windows)));
}

// Under the HUD and the other windows, over the coordinate strips. On a small screen the bars would hide the
// world map's lowest row, so that lies over them, unless the sunk window needs the place.
int Minimap::GuiDepth() const {
  // A lower number lies further up; the coordinate strips, at 50, are under both.
  constexpr int UnderHud = -50;
  constexpr int OverHud = -150;
  return session.windows.worldMapOpen && !session.ship.IsSunk() ? OverHud : UnderHud;
}

void Minimap::OnGui() {
  UiScale::Begin();
  const UiFonts::Scope font(UiFonts::Use("minimap"));
  // Comes before Blocked, which reads the world window's rectangle.
  PlaceWorldMap(session.windows);
  const bool blocked = Blocked();
  {
    const UiScale::Scope group(UiGroup::Minimap);
    Place();
    if (!frameRect.Empty()) DrawMinimap(blocked);
  }
  DrawWorldMap(session);
  // Drawn after the world map so that the tip lies over it.
  if (!frameRect.Empty() && !blocked && UiDraw::TipsAllowed()) DrawTip();
}

// In the general group. A drag on the map goes on under every window but the world map.
bool Minimap::Blocked() const {
  const Windows& windows = session.windows;
  if (windows.worldWindowRect.Contains(UiScale::ToGroup(Gui::Mouse(), UiGroup::Windows))) return true;
  // A drag already begun isn't blocked, so the pointer may cross another window without losing the
  // map.
  return windows.OverOpenWindow(Gui::Mouse()) && !dragging;
}

void Minimap::Place() {
  // Cleared first, so a hidden minimap has empty rectangles, and the layout is told so below.
  screenRect = frameRect = {};
  if (GameSettings::ShowMinimap()) {
    const float ratio = UiScale::Ratio(UiGroup::Minimap);
    const Rect frame = FrameArt.Scaled(UnitsPerArtPixel);
    // The strips' sizes are in general units; dividing by the ratio brings them into the
    // minimap's, so the frame stays clear of them at any scale of its own.
    frameRect =
        frame.Moved(UiScale::W() - MapGrid::RightW() / ratio - frame.width - 4, MapGrid::TopH() / ratio + 2);
    // Piece works from frameRect, so the default place must be set before the layout is asked for
    // its offset, and screenRect is worked out again after the move.
    const Vec2 offset = UiLayout::Place("minimap", Piece(BaseArt));
    frameRect = frameRect.Moved(offset.x, offset.y);
    screenRect = Piece(BaseArt);
  }
  UiLayout::ShapeOfMinimap().frame = frameRect;
}

// Valid only after Place. MapArt's left edge, 379, lands 379 * 0.2091954, or about 79.3 units,
// from the frame's left.
Rect Minimap::Piece(const Rect& art) const {
  return art.Scaled(UnitsPerArtPixel).Moved(frameRect.x, frameRect.y);
}

void Minimap::DrawMinimap(bool blocked) {
  const Rect map = Piece(MapArt);
  // Only the repaint draws the chart, frame and labels; the buttons and the pointer must see every
  // event. The frame goes over the chart and hides its edges.
  if (Gui::IsRepaint()) {
    MinimapChart(map, camera.CurrentMap()).Draw(session, camera, ShowChests());
    Gui::DrawTexture(frameRect, UiIcon("minimap_frame2"));
    DrawLabels();
  }
  DrawButtons(blocked);
  HandleMapPointer(map, blocked);
}

void Minimap::DrawLabels() const {
  UiDraw::LabelP("title", Piece(TitleArt), MapData::Get(camera.CurrentMap()).name, 12,
                 {0.28f, 0.17f, 0.08f, 1}, Anchor::MiddleCenter, true, false);
  const MapCell cell = MapData::GridCellAt(session.ship.Position());
  // Columns count from 0 in the code and from 1 for the player.
  CoordBox(Piece(ColumnArt), std::to_string(cell.column + 1));
  CoordBox(Piece(RowArt), MapData::RowName(cell.row));
}

void Minimap::DrawButtons(bool blocked) {
  Windows& windows = session.windows;
  const Rect chest = Piece(ChestArt);
  const Rect spy = Piece(SpyArt);
  const Rect globe = Piece(GlobeArt);

  DrawFace(chest, "chest_btn", "S", 20);
  if (ShowChests()) DrawChestRing(chest);
  DrawIcon(spy, UiIcon("spy"));
  if (windows.spyOpen) RoundTint(spy, OpenTint);
  DrawFace(globe, "globe", "O", 26);
  if (windows.worldMapOpen) RoundTint(globe, OpenTint);
  // A blocked minimap still shows its buttons, but they neither light up nor take clicks.
  if (blocked) return;

  if (RoundButton(chest)) SetShowChests(!ShowChests());
  if (RoundButton(spy)) windows.Toggle(WindowCode::Spy);
  if (RoundButton(globe)) {
    windows.Toggle(WindowCode::WorldMap);
    // The globe ends any choice of a teleport target, whether it opens or closes the map.
    windows.teleportPick = false;
  }
}

void Minimap::DrawTip() const {
  // OnGui has left the minimap's group by now, so the tip enters it again; otherwise the pieces
  // and the mouse would be compared in different units.
  const UiScale::Scope group(UiGroup::Minimap);
  if (const Rect globe = Piece(GlobeArt); Gui::Hovered(globe)) {
    DrawButtonTip(globe, session.windows.worldMapOpen ? "Dünya haritasını kapat" : "Dünya haritasını aç");
  } else if (const Rect spy = Piece(SpyArt); Gui::Hovered(spy)) {
    DrawButtonTip(spy, "Casus: oyuncu ara");
  } else if (const Rect chest = Piece(ChestArt); Gui::Hovered(chest)) {
    DrawButtonTip(chest, ShowChests() ? "Sandık yerlerini gizle" : "Sandık yerlerini göster");
  }
}

void Minimap::HandleMapPointer(const Rect& map, bool blocked) {
  const bool pressed = !blocked && Gui::PressedIn(map);
  if (pressed) dragging.Take();
  // A drag counts only if it began with a press on the chart, and then goes on outside it;
  // MiniToWorld holds the camera to the map's edge.
  if (!pressed && !(dragging && Gui::Event().type == EventType::MouseDrag)) return;
  camera.ShowArea(MinimapChart(map, camera.CurrentMap()).MiniToWorld(Gui::Mouse()));
  Gui::Event().Use();
}

}  // namespace saltmere
