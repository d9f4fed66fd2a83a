/*
 * Keeps an offset for each movable part of the HUD and runs the mode in which the player drags
 * them. Place, called as a part draws, clamps the offset to the screen and records where, when and
 * in which scale group the part appeared. The editor finds and frames parts from that record
 * alone, so one that has not drawn lately cannot be grabbed. Begin backs the offsets up,
 * HandleInput changes them, and Save or Cancel ends the mode by storing them or putting the backup
 * back.
 */
#include "client/ui/ui_layout.h"

#include <array>

#include "client/ui/map_grid.h"
#include "client/ui/ui_draw.h"
#include "client/ui/ui_scale.h"
#include "platform/core/format.h"
#include "platform/core/preferences.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"

namespace saltmere::UiLayout {
namespace {

struct MovablePart {
  std::string_view key;
  const char* name;
  // Earlier versions moved parts together, under these keys; the later one wins.
  std::array<std::string_view, 2> oldKeys;
};

// A later part lies on top of an earlier one.
constexpr auto Parts = std::to_array<MovablePart>({
    {"bar", "Eşya çubuğu", {"hud"}},
    {"quick", "Hızlı slotlar", {"hud"}},
    {"center", "Ortala", {"hud"}},
    {"epbar", "Elit puan", {"hud", "hpbars"}},
    {"hpbar", "Can", {"hud", "hpbars"}},
    {"tpbar", "Tecrübe", {"hud", "xpbars"}},
    {"bpbar", "Başarı", {"hud", "xpbars"}},
    {"minimap", "Mini harita"},
    {"zoom", "Yakınlaştırma"},
    {"framesize", "Çerçeve boyutu"},
});

// A part placed in frame 10 counts as shown through frame 12 and no longer in 13.
constexpr int64_t ShownFrames = 3;
constexpr Color Accent{1, 0.82f, 0.3f, 1};

std::string PreferenceOf(std::string_view key, char axis) {
  return fmt::format("Saltmere.Arayuz.{}.{}", key, axis);
}

Vec2 StoredOffset(std::string_view key, Vec2 byDefault) {
  return {Gui::Prefs().GetFloat(PreferenceOf(key, 'x'), byDefault.x),
          Gui::Prefs().GetFloat(PreferenceOf(key, 'y'), byDefault.y)};
}

Vec2 StoredOffset(const MovablePart& part) {
  // Each older key supplies the default for the next: for "hpbar", the offset of "hud" gives way
  // to that of "hpbars" if one is stored, and the part's own key overrides both, axis by axis.
  const auto [wholeHud, oldGroup] = part.oldKeys;
  Vec2 offset = wholeHud.empty() ? Vec2() : StoredOffset(wholeHud, {});
  if (!oldGroup.empty() && Gui::Prefs().Has(PreferenceOf(oldGroup, 'x')))
    offset = StoredOffset(oldGroup, offset);
  return StoredOffset(part.key, offset);
}

// In the units of its own group.
struct Placement {
  bool Shown() const { return Gui::Clock().FrameCount() - placedFrame < ShownFrames; }
  bool IsShapedMinimap() const { return part->key == "minimap" && ShapeOfMinimap().frame.width > 0; }

  const MovablePart* part = nullptr;
  // As stored or dragged, and not clamped. Place clamps a copy on each call, so the player's
  // choice survives a spell on a smaller screen.
  Vec2 offset;
  Vec2 shownOffset;
  Vec2 backup;
  Rect placed;
  // Hides a part that was never placed, from frame 0 on: 0 - (-3) is 3, which is not below
  // ShownFrames.
  int64_t placedFrame = -ShownFrames;
  UiGroup placedGroup = UiGroup::General;
};

struct Layout {
  Layout() {
    for (size_t i = 0; i < Parts.size(); ++i) placements[i] = {&Parts[i], StoredOffset(Parts[i])};
  }

  // `grabbed` keeps its last value after a release, so it means something only while the grab
  // holds.
  Placement* Dragged() const { return dragging ? grabbed : nullptr; }
  void SetEditing(bool on) {
    editing = on;
    dragging.Drop();
  }

  std::array<Placement, Parts.size()> placements;
  bool editing = false;
  Gui::Grab dragging;
  Placement* grabbed = nullptr;
  Vec2 dragGrab;
  MinimapShape minimap;
};

Layout& Own() { return Gui::State<Layout>(); }

struct BannerButton {
  const char* caption;
  Color color;
  void (*act)();
};

constexpr auto BannerButtons = std::to_array<BannerButton>({
    {"Kaydet (Enter)", {0.18f, 0.5f, 0.2f, 1}, Save},
    {"Varsayılana dön", {0.4f, 0.3f, 0.12f, 1}, ResetAll},
    {"Vazgeç (Esc)", {0.5f, 0.12f, 0.08f, 1}, Cancel},
});

Rect BannerRect() {
  const float width = std::min(640.0f, UiScale::W() - 20);
  return {(UiScale::W() - width) / 2, MapGrid::TopH() + 70, width, 92};
}

Rect ButtonRect(int index) {
  const Rect banner = BannerRect();
  // Three buttons and four gaps of 10: a banner of 640 gives buttons 200 wide, at 10, 220 and 430
  // from its left edge. The 3 must match the rows of BannerButtons.
  const float width = (banner.width - 40) / 3;
  return {banner.x + 10 + static_cast<float>(index) * (width + 10), banner.y + 54, width, 30};
}

bool Hits(const Placement& placement, Vec2 point) {
  const Vec2 own = UiScale::ToGroup(point, placement.placedGroup);
  if (!placement.Shown() || !placement.placed.Contains(own)) return false;
  // For the shaped minimap the rectangle is only a first test, and its own `contains` decides.
  // Until that is set, the rectangle counts.
  return !placement.IsShapedMinimap() || !ShapeOfMinimap().contains || ShapeOfMinimap().contains(own);
}

void Press(Vec2 point) {
  for (int i = 0; i < Count(BannerButtons); ++i) {
    if (ButtonRect(i).Contains(point)) return BannerButtons[i].act();
  }
  // The buttons lie inside the banner and so are tried first. A press elsewhere on it stops here,
  // or it would grab a part hidden underneath.
  if (BannerRect().Contains(point)) return;

  Layout& layout = Own();
  for (Placement& placement : layout.placements) {
    // The loop runs on after a hit, so where parts overlap the last one in the table, which lies
    // on top, stays grabbed.
    if (!Hits(placement, point)) continue;
    layout.dragging.Take();
    layout.grabbed = &placement;
    // From where the part is shown: its stored offset may lie far beyond the screen's edge.
    layout.dragGrab = UiScale::ToGroup(point, placement.placedGroup) - placement.shownOffset;
  }
}

void DrawPlacement(const Placement& placement) {
  const bool dragged = &placement == Own().Dragged();
  const Color fill{1, 0.85f, 0.4f, dragged ? 0.22f : 0.1f};
  const Color frame = Accent.WithAlpha(0.6f + 0.4f * Gui::Pulse(4));
  const Rect r = UiScale::ToGeneral(placement.placed, placement.placedGroup);

  // The minimap is framed along its own outline only when both textures are set. Otherwise it gets
  // a plain panel, as the other parts do.
  if (const MinimapShape& shape = ShapeOfMinimap();
      placement.IsShapedMinimap() && shape.fill && shape.outline) {
    const Rect area = UiScale::ToGeneral(shape.frame, UiGroup::Minimap);
    Gui::DrawTexture(area, shape.fill.get(), Gui::ScaleMode::Stretch, fill);
    Gui::DrawTexture(area, shape.outline.get(), Gui::ScaleMode::Stretch, frame);
  } else {
    UiDraw::Panel(r, fill, dragged ? 3 : 2, frame);
  }
  const Rect tag{r.x, r.y - 22, Clamp(r.width, 110.0f, 170.0f), 20};
  UiDraw::Rect(tag, Black.WithAlpha(0.8f));
  UiDraw::Label(tag, fmt::format("✥ {}", placement.part->name), 13, Accent, Anchor::MiddleCenter);
}

void DrawBanner() {
  const Rect banner = BannerRect();
  UiDraw::Panel(banner, {0.12f, 0.07f, 0.04f, 0.95f}, 2, Accent);
  UiDraw::Label({banner.x + 10, banner.y + 6, banner.width - 20, 22}, "Konfigürasyon modu", 16, Accent,
                Anchor::MiddleCenter);
  UiDraw::Label({banner.x + 10, banner.y + 28, banner.width - 20, 20},
                "Çerçeveli öğeleri basılı tutup sürükle. Kaydetmek için Enter, vazgeçmek için Esc.", 12,
                White, Anchor::MiddleCenter, false);
  for (int i = 0; i < Count(BannerButtons); ++i) {
    const Rect r = ButtonRect(i);
    UiDraw::Panel(r, BannerButtons[i].color * (Gui::Hovered(r) ? 1.3f : 1), 1, Accent);
    UiDraw::Label(r, BannerButtons[i].caption, 13, White, Anchor::MiddleCenter);
  }
}

Vec2 KeptOnScreen(Vec2 offset, const Rect& r) {
  // The inner max keeps the range valid for a part larger than the screen. With a width of 800 and
  // a part from 10 to 910, the upper bound would be -110, below the lower one of -10; both become
  // -10, and the part starts at the left edge.
  return {Clamp(offset.x, -r.x, std::max(-r.x, UiScale::W() - r.Right())),
          Clamp(offset.y, -r.y, std::max(-r.y, UiScale::H() - r.Bottom()))};
}

}  // namespace

Vec2 Place(std::string_view key, const Rect& base) {
  for (Placement& placement : Own().placements) {
    if (placement.part->key != key) continue;
    // Only the copy is clamped; `offset` stays as it was, and Save stores that one.
    placement.shownOffset = KeptOnScreen(placement.offset, base);
    placement.placed = base.Moved(placement.shownOffset.x, placement.shownOffset.y);
    placement.placedFrame = Gui::Clock().FrameCount();
    // Hits, the drag and the overlay convert by this group later, when another one is current.
    placement.placedGroup = UiScale::Current();
    return placement.shownOffset;
  }
  return KeptOnScreen({}, base);
}

bool Editing() { return Own().editing; }

void Begin() {
  for (Placement& placement : Own().placements) placement.backup = placement.offset;
  Own().SetEditing(true);
}

void Save() {
  for (const Placement& placement : Own().placements) {
    Gui::Prefs().SetFloat(PreferenceOf(placement.part->key, 'x'), placement.offset.x);
    Gui::Prefs().SetFloat(PreferenceOf(placement.part->key, 'y'), placement.offset.y);
  }
  Gui::Prefs().Flush();
  Own().SetEditing(false);
}

void Cancel() {
  // Outside the mode the backup is stale, or still zero, and would overwrite the offsets in use.
  if (!Editing()) return;
  for (Placement& placement : Own().placements) placement.offset = placement.backup;
  Own().SetEditing(false);
}

void ResetAll() {
  for (Placement& placement : Own().placements) placement.offset = {};
  // While editing, the reset stays in memory: Cancel can still bring the backup back, and Save
  // makes it last.
  if (!Editing()) Save();
}

void UpdateKeys() {
  if (!Editing()) return;
  const Input& input = Gui::GetInput();
  if (input.KeyDown(Key::Enter) || input.KeyDown(Key::NumpadEnter)) return Save();
  if (input.KeyDown(Key::Escape)) Cancel();
}

void HandleInput() {
  GuiEvent& event = Gui::Event();
  if (!Editing() || !event.IsPointer() || (event.type == EventType::MouseDown && !event.IsPress())) return;
  if (event.IsPress()) Press(Gui::Mouse());
  if (Placement* dragged = Own().Dragged(); dragged && event.type == EventType::MouseDrag) {
    // If a part shown at offset 20 is grabbed at 120, dragGrab is 100, and a pointer at 150 then
    // gives an offset of 50. The part keeps its place under the finger.
    dragged->offset = UiScale::ToGroup(Gui::Mouse(), dragged->placedGroup) - Own().dragGrab;
  }
  // Uses up the event even if a banner button has just ended the mode, so that the same click does
  // not reach what handles the pass next.
  event.Use();
}

void DrawOverlay() {
  if (!Editing() || !Gui::IsRepaint()) return;
  UiDraw::Rect({0, 0, UiScale::W(), UiScale::H()}, Black.WithAlpha(0.25f));
  for (const Placement& placement : Own().placements) {
    if (placement.Shown()) DrawPlacement(placement);
  }
  // Drawn last, so that it covers any frame or name tag that reaches into it, just as Press gives
  // it precedence.
  DrawBanner();
}

MinimapShape& ShapeOfMinimap() { return Own().minimap; }

}  // namespace saltmere::UiLayout
