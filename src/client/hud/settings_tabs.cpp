// What the four tabs of the settings window hold.
#include "client/hud/settings_rows.h"
#include "client/hud/settings_window.h"
#include "client/sea/sea_views.h"
#include "client/ui/key_bindings.h"
#include "client/ui/session.h"
#include "client/ui/ui.h"
#include "client/ui/ui_layout.h"
#include "platform/input/input.h"

namespace saltmere {
namespace {

constexpr int ResolutionColumns = 5;
constexpr int FpsStep = 10;
constexpr int PhoneMaxFps = 120;
constexpr int PartCount = Count(GameSettings::PartNames);

// Takes 1.4 rows, as the text may wrap onto a second line.
void Explain(SettingsRows& rows, std::string_view text) {
  UiDraw::LabelWrap(rows.Take(1.4f), text, rows.FontSize(14, 12), White.WithAlpha(0.8f), Anchor::MiddleLeft,
                    false);
}

void Note(SettingsRows& rows, std::string_view text) {
  // Dividing by the row height makes the strip 20 units high on every device: with rows of 40 it
  // is half a row.
  SettingsRows::Text(rows.Take(20 / rows.rowH), text, 11, White.WithAlpha(0.5f));
}

bool WideButton(SettingsRows& rows, std::string_view text) {
  const Rect row = rows.Take();
  // Buttons are as high as their rows, so this gap keeps two in succession from touching.
  rows.y += 6;
  return BigButton(Rect::Centered(row.Center(), 280, row.height), text, {0.25f, 0.22f, 0.2f, 1},
                   {0.4f, 0.34f, 0.28f, 1}, true, Gui::Mouse());
}

std::string PlaceText(const std::optional<Vec3>& point) {
  return point ? fmt::format("{} : {}", Fixed(point->x, 0), Fixed(point->z, 0)) : "-";
}

// Returns whether its key was clicked.
bool DrawBinding(const SettingsRows& rows, const Rect& row, const KeyBindings::Entry& entry, bool captured) {
  const int size = rows.FontSize(14, 13);
  SettingsRows::Text(row, entry.name, size);
  // The name has the left 55% of the row and the key the rest, less a margin of 6. Clicks count on
  // the key's box alone.
  const Rect box{row.x + 0.55f * row.width, row.y + 2, 0.45f * row.width - 6, row.height - 4};
  const float grey = Gui::Hovered(box) ? 0.25f : 0.13f;
  UiDraw::Panel(box, captured ? Color{0.55f, 0.42f, 0.15f, 1} : Color{grey, grey, grey, 1}, 1,
                White.WithAlpha(captured ? 0.9f : 0.35f));
  UiDraw::Label(box, captured ? "Bir tuşa bas..." : KeyBindings::Name(entry.action), size, White,
                Anchor::MiddleCenter);
  return Gui::Button(box);
}

void DrawFrameRate(SettingsRows& rows) {
  const GameSettings::Number& option = GameSettings::FpsValue;
  rows.SectionTitle("FPS ayarları");
  const Rect row = rows.Take();
  SettingsRows::Text(row, "FPS limiti", rows.FontSize(14, 13));
  // A phone's slider ends at 120. A higher stored limit is clamped for the slider and then written
  // back below, so drawing the tab there is enough to lower it.
  const int max = UiScale::IsMobile() ? PhoneMaxFps : option.max;
  const float slid = rows.SliderIn(row, 0.3f, 0.8f, std::min(option(), max), option.min, max, "fps");
  // Snaps to steps of ten: 144 becomes 14.4, then 14, then 140.
  const int fps = RoundToInt(slid / FpsStep) * FpsStep;
  SettingsRows::Value(row, fmt::format("{} FPS", fps));

  // Compared before the new value is stored, since afterwards the two would be equal.
  bool changed = fps != option();
  option.Set(fps);
  // The |= evaluates its right side in every case, so the row is drawn even when something has
  // already changed. A short-circuiting || would make it vanish for that frame.
  changed |= rows.Check("FPS limitini etkinleştir", GameSettings::FpsLimitOn);
  if (!UiScale::IsMobile())
    changed |= rows.Check("VSync'i etkinleştir (ekran tazelemesine kilitler)", GameSettings::VSync);
  // Applied once after all the rows, and just on a change, though the tab is drawn again and
  // again.
  if (changed) GameSettings::ApplyFps();
}

void DrawScaleRow(SettingsRows& rows, int part) {
  const Rect row = rows.Take();
  SettingsRows::Text(row, GameSettings::PartNames[part], rows.FontSize(14, 12));
  // While a slider is held its value lives in this preview, and the stored percentage stays as it
  // was until EndScalePreview. A value above 0 means that a preview is running.
  float& preview = UiScale::Preview(UiGroup{part});
  const float stored = GameSettings::UiPartPercent(part);
  const float percent =
      rows.SliderIn(row, 0.36f, 0.82f, preview > 0 ? preview : stored, GameSettings::PartMin,
                    GameSettings::PartMax, fmt::format("uiscale{}", part));
  SettingsRows::Value(row, fmt::format("%{}", RoundToInt(percent)));
  // LastSliderId refers to the slider drawn last, so this test has to come before another one is
  // drawn. It lets the preview be written while this part's own slider is held, and otherwise
  // leaves it alone.
  if (Gui::HotControl() != LastSliderId()) return;
  // This window would otherwise grow away from under the pointer.
  if (UiGroup{part} == UiGroup::Windows) UiScale::SettingsFreeze() = stored;
  // Rounded to a tenth of a percent: 87.26 becomes 87.3.
  preview = std::rint(percent * 10) / 10;
}

void DrawScales(SettingsRows& rows) {
  rows.SectionTitle("Kullanıcı arayüzü ölçeği");
  for (int part = 0; part < PartCount; ++part) DrawScaleRow(rows, part);
  const Rect row = rows.Take();
  const Rect reset{row.x, row.y + 4, 200, row.height - 8};
  UiDraw::Button3D(reset, {0.4f, 0.3f, 0.12f, 1}, Gui::Hovered(reset));
  UiDraw::LabelP("button", reset, "Hepsini %100 yap", 13, White, Anchor::MiddleCenter, false);
  if (!Gui::Button(reset)) return;
  // Writes the stored percentages directly, without going through a preview.
  for (int part = 0; part < PartCount; ++part) GameSettings::SetUiPartPercent(part, 100);
}

void DrawGameChecks(SettingsRows& rows) {
  rows.SectionTitle("Oyun");
  rows.Check("Hedefe çift tıklayınca saldır", GameSettings::DoubleClickAttack);
  rows.Check(UiScale::IsMobile() ? "Uzun basınca bilgi pencereleri" : "Fare üstüne gelince bilgi pencereleri",
             GameSettings::Tooltips);
  rows.Check("Ekran duyuruları (ekranın üstündeki yazılar)", GameSettings::Toasts);
}

}  // namespace

void SettingsWindow::DrawGeneralTab(SettingsRows& rows) {
  // Every drawing starts again from the top, as the rows themselves have moved y to the end of the
  // last tab or pass.
  rows.y = 6;
  DrawWindowLayout(rows);
  rows.y += 6;
  DrawMenuLayout(rows);
  DrawGameChecks(rows);
  rows.y += 8;
  DrawConnection(rows);
}

void SettingsWindow::DrawWindowLayout(SettingsRows& rows) {
  rows.SectionTitle("Pencere düzeni");
  Explain(
      rows,
      "Pencereleri başlıklarından tutup istediğin yere taşıyabilirsin. Eski yerlerine dönmeleri için aşağıdaki butona bas.");
  if (WideButton(rows, "Pencereleri eski yerine al")) {
    UiDraw::ResetWindowPositions();
    session.ShowToast("Pencereler eski yerlerine alındı");
  }
}

void SettingsWindow::DrawMenuLayout(SettingsRows& rows) {
  rows.SectionTitle("Menü konfigürasyonu");
  Explain(
      rows,
      "Eşya çubuğu, mini harita, para kutusu ve Yardımcı Kaptan panelini istediğin yere taşıyabilirsin. Bitince Enter'a bas (vazgeçmek için Esc).");
  if (WideButton(rows, "Konfigürasyonu başlat")) {
    // The settings window, the open list and the world map are all closed before the layout mode
    // begins, so they do not lie over the panels to be moved.
    CloseSettings();
    session.windows.openCategory = -1;
    session.windows.worldMapOpen = false;
    UiLayout::Begin();
  }
  if (WideButton(rows, "Menüleri eski yerine al")) {
    UiLayout::ResetAll();
    session.ShowToast("Menüler eski yerlerine alındı");
  }
}

void SettingsWindow::DrawConnection(SettingsRows& rows) const {
  const auto line = [&](const std::string& text) {
    SettingsRows::Text(rows.Take(), text, rows.FontSize(14, 12), {0.95f, 0.85f, 0.4f, 1});
  };
  // A phone has no resting pointer, so there is no place to show. PlaceText writes a dash for
  // that, and likewise when the camera finds no point of the sea under the mouse.
  const auto pointer =
      UiScale::IsMobile() ? std::nullopt : sea.camera.ScreenPointToSea(Gui::GetInput().MousePosition());
  rows.SectionTitle("Bağlantı bilgileri");
  line(fmt::format("FPS: {}  |  Gecikme (ping): {} ms  |  Sunucu: {}", Fixed(settingsFps, 0),
                   Fixed(session.net.RoundTripTime() * 1000, 0), serverName));
  line(fmt::format("Kamera: {}  |  Fare: {}  |  Gemi: {}", PlaceText(sea.camera.position), PlaceText(pointer),
                   PlaceText(session.ship.Position())));
}

void SettingsWindow::DrawControlsTab(const SettingsRows& rows) {
  UiDraw::LabelWrap(
      {14, 8, rows.width - 28, 36},
      hasKeyboard
          ? "Bir işin yanındaki tuşa tıkla, sonra o iş için kullanmak istediğin tuşa bas (Esc = vazgeç). Aynı tuş başka bir işteyse ikisi yer değiştirir."
          : "Bu cihazda klavye yok. Klavye bağlarsan (tablet gibi) kısayolları buradan değiştirebilirsin.",
      rows.FontSize(13, 12), White.WithAlpha(0.75f), Anchor::MiddleLeft, false);

  const auto entries = KeyBindings::All();
  // Rounded up, so that with an odd number the left column gets the extra entry. The entries fill
  // the left column first: of 15, eight go left, and entry 9 lands in the second row on the right.
  // With no entries half is 0, but the loop that divides by it does not run.
  const int half = CeilToInt(Count(entries) / 2.0);
  const float columnWidth = (rows.width - 40) / 2;
  for (int i = 0; i < Count(entries); ++i) {
    const Rect row{14 + i / half * (columnWidth + 12), 54 + i % half * (rows.rowH + 6), columnWidth,
                   rows.rowH};
    const int action = static_cast<int>(entries[i].action);
    // DrawBinding comes first in the condition because it draws the row; with hasKeyboard in
    // front, the rows would disappear on a device without a keyboard. The click then marks this
    // action as the one waiting for a key.
    if (DrawBinding(rows, row, entries[i], session.windows.CapturingKey() == action) && hasKeyboard)
      session.windows.SetCapturingKey(action);
  }
}

void SettingsWindow::DrawSoundTab(SettingsRows& rows) {
  rows.y = 8;
  rows.SectionTitle("Ses ayarları");
  rows.Check("Efekt sesleri açık", GameSettings::EffectsOn);
  rows.Check("Müzik / ambiyans sesi açık", GameSettings::MusicOn);
  rows.y += 6;
  rows.VolumeRow("Ana ses", GameSettings::MasterVolume, "vol_master");
  rows.VolumeRow("Efektlerin ses seviyesi", GameSettings::EffectsVolume, "vol_fx");
  rows.VolumeRow("Müzik / ambiyans ses seviyesi", GameSettings::MusicVolume, "vol_music");
  // Called at each drawing, after the rows above have stored their values, so a slider can be
  // heard while it is still moving.
  GameSettings::ApplyAudio();
  Note(rows, "Müzik ve efekt sesleri oyuna eklendiğinde bu ayarlar kullanılacak.");
}

void SettingsWindow::DrawGraphicsTab(SettingsRows& rows) {
  rows.y = 8;
  // The resolution and the screen mode are offered on desktops alone, so on a phone the tab begins
  // with the frame rate.
  if (!UiScale::IsMobile()) DrawDisplay(rows);
  DrawFrameRate(rows);
  DrawScales(rows);

  rows.SectionTitle("Ayrıntılar");
  rows.Check("Kısaltılmış sayılar göster (500,0k  1,2M)", GameSettings::ShortNumbers);
  rows.Check("Mini harita", GameSettings::ShowMinimap);
  rows.Check("Koordinat şeritleri (üstte sayılar, solda harfler)", GameSettings::ShowCoords);
  rows.Check("Çerçeveli görünüm (oyun denizi ortada çerçeveli pencerede)", GameSettings::FrameMode);
  // Asked after the row above has stored its flip, so the dependent row comes or goes within the
  // same pass.
  if (GameSettings::FrameMode())
    rows.Check("Çerçeve boyutu çubuğu (çerçevenin sağında)", GameSettings::FrameSlider);
  // This option is also reported through the sea's input, and that just when it has been flipped,
  // not at each drawing.
  if (rows.Check("Kareli hareket (sadece 3D tasarımlar; 2D gemiler hep kareli)", GameSettings::ZigzagMove))
    sea.input.SendZigzagSetting();

  rows.SectionTitle("Elementler");
  rows.Check("Gemi ve canavar adları", GameSettings::ShowNames);
  rows.Check("Can çubukları", GameSettings::ShowHpBars);
  rows.Check("Yüzen hasar ve ganimet yazıları", GameSettings::FloatingTexts);

  rows.SectionTitle("Efektler");
  rows.Check("Gülle izleri (duman, toz, parıltı)", GameSettings::CannonTrails);
  rows.Check("Hasarlı gemilerde alev ve duman", GameSettings::DamageEffects);
  rows.Check("Rüzgar Taşı efekti", GameSettings::WindEffects);
  rows.Check("Gemi izi (deniz köpüğü)", GameSettings::ShipWake);
  rows.Check("Görüş alanı dışında sis bulutu", GameSettings::SightFog);
  rows.Check("Canavar animasyonları (kapalıyken sabit resim)", GameSettings::MonsterAnim);
}

// Rows needed for the listed resolutions and the extra "Maksimum" cell. With 9 there are 10 cells
// and 9 / 5 + 1 = 2 rows; with 10 there are 11 cells and 3 rows.
int SettingsWindow::ResolutionRows() const { return Count(resolutions) / ResolutionColumns + 1; }

void SettingsWindow::DrawDisplay(SettingsRows& rows) {
  // Gives a cell of a grid that starts at the current y, counted along each row. Peek leaves y in
  // place, so all the cells of a group share one origin, and the group's height has to be added
  // once it is drawn.
  const auto cell = [&](int index, int columns) {
    const Rect row = rows.Peek();
    const float width = row.width / columns;
    return Rect{row.x + index % columns * width, row.y + index / columns * row.height, width, row.height};
  };

  rows.SectionTitle("Çözünürlük");
  // Index 0 is the maximum, so the listed resolutions are shifted by one: pendingRes 3 means
  // resolutions[2]. The choice is merely noted here and takes effect with OK.
  for (int i = 0; i <= Count(resolutions); ++i) {
    const std::string label =
        i == 0 ? "Maksimum" : fmt::format("{} x {}", resolutions[i - 1].width, resolutions[i - 1].height);
    if (rows.Radio(cell(i, ResolutionColumns), label, i == pendingRes)) pendingRes = i;
  }
  rows.y += ResolutionRows() * rows.rowH + 6;

  rows.SectionTitle("Ekran modu");
  const auto& modes = GameSettings::ScreenModeNames;
  for (int i = 0; i < Count(modes); ++i) {
    if (rows.Radio(cell(i, Count(modes)), modes[i], i == pendingMode)) pendingMode = i;
  }
  // The modes have as many columns as there are modes and so fill exactly one row, which is
  // stepped over here.
  rows.Take();
  Note(rows, "Çözünürlük ve ekran modu OK'e basınca uygulanır.");
  rows.y += 4;
}

void SettingsWindow::EndScalePreview() {
  for (int part = 0; part < PartCount; ++part) {
    // Takes the preview and switches it off in one step, so the stored percentage counts again. A
    // part whose slider was not held has no positive preview and keeps its stored value.
    const float preview = std::exchange(UiScale::Preview(UiGroup{part}), -1.0f);
    if (preview > 0) GameSettings::SetUiPartPercent(part, preview);
  }
  // Lets the settings window follow its stored scale again, after DrawScaleRow held it still
  // during the drag.
  UiScale::SettingsFreeze() = -1;
}

}  // namespace saltmere
