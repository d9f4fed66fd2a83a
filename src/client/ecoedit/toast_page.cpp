/*
 * Draws the page for the toast settings and edits them in place, in the document's own record.
 * Each frame it shows the sample first, then the controls, and last compares the record with a
 * copy taken before the controls to decide whether the document has unsaved changes. Position is
 * kept as fractions of the screen, so the miniature screen, the presets and the sliders can all
 * write the same two numbers.
 */
#include "client/ecoedit/toast_page.h"

#include "client/admin/color_rows.h"
#include "client/ecoedit/page_widgets.h"
#include "client/ui/session.h"

namespace saltmere {
namespace {

// The first stands for the default.
constexpr Color ToastBgPalette[] = {
    {0, 0, 0},
    {0.18f, 0.1f, 0.05f},
    {0.35f, 0.05f, 0.04f},
    {0.05f, 0.12f, 0.3f},
    {0.04f, 0.22f, 0.08f},
    {0.25f, 0.08f, 0.3f},
    {0.45f, 0.33f, 0.08f},
    {0.25f, 0.25f, 0.25f},
    {0.6f, 0.45f, 0.15f},
    {0.1f, 0.35f, 0.4f},
    {1, 1, 1},
    {0.9f, 0.7f, 0.32f},
};

struct ToastPreset {
  const char* name;
  float y;
};
constexpr ToastPreset ToastPresets[] = {
    {"Üst orta", 0.12f}, {"Varsayılan", 0.22f}, {"Ekran ortası", 0.5f}, {"Alt orta", 0.75f}};

constexpr float ControlsX = 170;
constexpr float RowPitch = 38;
constexpr float MiniScreenWidth = 320;
constexpr Vec2 FormSize{800, 460};

float ToThousandths(float fraction) { return std::rint(1000 * Clamp01(fraction)) / 1000; }

void PositionSlider(const EcoLine& line, std::string_view label, std::string_view id, float& fraction) {
  line.Label(0, label, 12);
  const float slid = Slider(line.Field(60, 160, 8), 100 * fraction, 0, 100, id) / 100;
  // The trip to percent and back can change the last bits of an untouched value, which would count
  // as an edit. Only a difference above 0.0005 is taken, so 0.22 stays exactly as it was until the
  // slider moves.
  if (std::abs(slid - fraction) > 0.0005f) fraction = slid;
  line.Label(228, fmt::format("%{}", RoundToInt(100 * fraction)), 12, AdminHeadingColor);
}

}  // namespace

void ToastPage::DrawPage(const Rect& area) {
  editor.session.toastPreview.Show(toast, Gui::Clock().FrameCount());
  const float top =
      4 + AdminColumn(area, "Ekran Uyarısı: ortada beliren bildirim yazılarının görünümü ve yeri");
  const Rect content = area.Inset(16, 0);
  AdminNote(
      {content.x, top}, content.width,
      "Örnek yazı ekranda bu ayarlarla görünüyor (sadece sende). Yazının boyutu, rengi ve kalınlığı Yazı Boyutları > Ekran uyarıları'ndan. Kaydet ile herkese uygulanır.",
      12, 0.75f);

  const LootDB::ToastCfg before = toast;
  const ScrollList view("eco_toast", EcoRest(content, top + 42), scroll, FormSize);
  EcoLine line{{0, 0, FormSize.x, 28}};
  DrawSwitch(line, "Arka plan", toast.bg);
  // These two rows take space only while the background is on. Each call also moves the line
  // itself, so with the background off the rows that follow sit 76 units higher.
  if (toast.bg) {
    DrawBackgroundColors(line = line.Below(RowPitch));
    DrawOpacity(line = line.Below(RowPitch));
  }
  DrawSwitch(line = line.Below(RowPitch), "Yazı gölgesi", toast.shadow);

  line = line.Below(44);
  line.Label(0, "Ekrandaki yeri", 14);
  const Vec2 screen = Gui::ScreenSize();
  // The miniature has the proportions of the real screen: 1920 by 1080 gives 320 by 180. The ratio
  // is held between 0.4 and 0.8, so the height stays from 128 to 256, and the lower bound of 1 on
  // the width prevents a division by zero.
  const Rect box{ControlsX, line.r.y, MiniScreenWidth,
                 MiniScreenWidth * Clamp(screen.y / std::max(screen.x, 1.0f), 0.4f, 0.8f)};
  DrawMiniScreen(box);
  DrawPositionControls({box.Right() + 20, box.y});
  if (editor.EditButton({0, box.Bottom() + 30, 220, 30}, "Varsayılana dön", RedLook)) toast = {};
  // Or-ed in, so that a frame without an edit here does not clear a mark that was set earlier.
  editor.ecoDirty |= toast != before;
}

void ToastPage::DrawSwitch(const EcoLine& line, std::string_view label, bool& value) {
  line.Label(0, label, 14);
  if (AdminButton(line.Cell(ControlsX, 110), "Var", value ? GreenLook : BrownLook)) value = true;
  if (AdminButton(line.Cell(ControlsX + 116, 110), "Yok", value ? BrownLook : GreenLook)) value = false;
}

void ToastPage::DrawBackgroundColors(const EcoLine& line) {
  line.Label(0, "Arka plan rengi", 14);
  for (int i = 0; i < Count(ToastBgPalette); ++i) {
    const Rect r = line.Cell(ControlsX + 34 * i, 30);
    // The default is stored as plain 0 and not as a packed black, so the first swatch goes round
    // PackColor.
    const int packed = i == 0 ? 0 : PackColor(ToastBgPalette[i]);
    const bool chosen = toast.bgColor == packed;
    UiDraw::Panel(r, ToastBgPalette[i], chosen ? 3 : 1,
                  chosen ? Gold : White.WithAlpha(Gui::Hovered(r) ? 1 : 0.35f));
    if (Gui::Button(r)) toast.bgColor = packed;
  }
}

void ToastPage::DrawOpacity(const EcoLine& line) {
  line.Label(0, "Opaklık", 14);
  toast.bgAlpha =
      RoundToInt(Slider(line.Field(ControlsX, 300, 10), toast.bgAlpha, 0, 100, "eco_toast_alpha"));
  line.Label(482, fmt::format("%{}  (saydamlık %{})", toast.bgAlpha, 100 - toast.bgAlpha), 13,
             AdminHeadingColor);
}

void ToastPage::DrawMiniScreen(const Rect& box) {
  // Only a press inside the box starts a drag, but once started it goes on when the mouse leaves
  // the box.
  if (Gui::PressedIn(box)) ecoToastDrag.Take();
  GuiEvent& event = Gui::Event();
  // A plain click counts as well as a drag. With the box 320 wide, a mouse 80 from its left edge
  // gives x = 0.25. The marker is drawn further down, so it already shows the new place in this
  // pass.
  if (ecoToastDrag && (event.type == EventType::MouseDown || event.type == EventType::MouseDrag)) {
    toast.x = ToThousandths((Gui::Mouse().x - box.x) / box.width);
    toast.y = ToThousandths((Gui::Mouse().y - box.y) / box.height);
    event.Use();
  }
  UiDraw::Rect(box, {0.05f, 0.13f, 0.18f, 1});
  UiDraw::Rect({box.x, box.y, box.width, 7}, {0.4f, 0.08f, 0.06f, 1});
  UiDraw::Rect({box.Center().x - 40, box.Bottom() - 14, 80, 10}, {0.35f, 0.22f, 0.1f, 1});
  UiDraw::Border(box, 2, Gold);
  UiDraw::Rect(Rect::Centered({box.x + box.width * toast.x, box.y + box.height * toast.y}, 68, 12),
               {1, 0.85f, 0.25f, 0.85f});
  UiDraw::Label({box.x, box.Bottom() + 2, box.width, 20}, "Kutuya tıkla ya da sürükle", 11,
                White.WithAlpha(0.6f), Anchor::MiddleCenter, false);
}

void ToastPage::DrawPositionControls(Vec2 corner) {
  for (const ToastPreset& preset : ToastPresets) {
    if (editor.EditButton({corner.x, corner.y, 130, 26}, preset.name, BrownLook)) {
      // A preset names a height only, so it also brings the toast back to the middle across.
      toast.x = 0.5f;
      toast.y = preset.y;
    }
    // The corner is this method's own copy; after the four presets it stands 120 lower, where the
    // sliders begin.
    corner.y += 30;
  }
  const EcoLine line{{corner.x, corner.y + 6, 280, 22}};
  PositionSlider(line, "Yatay", "eco_toast_x", toast.x);
  PositionSlider(line.Below(28), "Dikey", "eco_toast_y", toast.y);
}

}  // namespace saltmere
