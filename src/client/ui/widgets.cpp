/*
 * Draws the shared controls and, for buttons and the slider, answers the input in the same call. A
 * button draws its body first, which leaves a font part pending, then the caption that takes it,
 * and asks for the click last. The slider holds on to a drag through the GUI's hot control, so it
 * has to be called with the same id on each event.
 */
#include "client/ui/widgets.h"

#include "client/ui/ui.h"

namespace saltmere {
namespace {

constexpr int MinFittedSize = 9;
constexpr int GlowRings = 3;
constexpr float GlowRingWidth = 3;
constexpr float SliderReach = 10;
constexpr float TipScreenMargin = 5;

struct LastSlider {
  int lastSliderId = 0;
};

void DrawGlow(const Rect& r, Color color) {
  const float alpha = 0.08f + 0.1f * Gui::Pulse(6);
  // The widest ring comes first: 9, 6 and then 3 units out, at a third, a half and the whole of
  // the alpha. They overlap, so the glow grows denser towards the button.
  for (int ring = GlowRings; ring >= 1; --ring) {
    const auto n = static_cast<float>(ring);
    UiDraw::Rect(r.Inset(-GlowRingWidth * n), color.WithAlpha(alpha / n));
  }
}

void DrawSlider(const Rect& r, float t, bool held) {
  const float middle = r.Center().y;
  UiDraw::Rect({r.x, middle - 2, r.width, 4}, {0.35f, 0.3f, 0.22f, 1});
  UiDraw::Rect({r.x, middle - 2, r.width * t, 4}, {0.95f, 0.75f, 0.35f, 1});
  const float side = std::max(r.height, 14.0f);
  UiDraw::Panel(Rect::Centered({r.x + r.width * t, middle}, side, side),
                held ? Color{1, 0.9f, 0.6f, 1} : Color{0.85f, 0.7f, 0.4f, 1}, 1, {0.3f, 0.2f, 0.1f, 1});
}

std::string_view FontKeyOfBar(std::string_view label) {
  if (label.starts_with("EP")) return "hud_bars.ep";
  if (label.starts_with("TP")) return "hud_bars.tp";
  return label.starts_with("BP") ? "hud_bars.bp" : "hud_bars.hp";
}

}  // namespace

bool BigButton(const Rect& r, std::string_view text, Color base, Color hover, bool enabled, Vec2 mouse) {
  if (Gui::IsRepaint()) {
    const bool hovered = enabled && r.Contains(mouse);
    if (hovered) DrawGlow(r, hover);
    UiDraw::Button3D(r, hovered ? hover : base, hovered, enabled);
    // FitFont has to run after Button3D and before the label: it measures with the pending part,
    // which the label then takes.
    UiDraw::Label(r, text, FitFont(text, r.width - 10, 15), White.WithAlpha(enabled ? 1 : 0.5f),
                  Anchor::MiddleCenter);
  }
  // Runs on every event, drawn or not, so that no pending part reaches a later, unrelated label.
  UiFonts::ClearPending();
  // Gui::Button stays on the left: with `enabled` first, && would skip it for a disabled button,
  // and the click would not be swallowed.
  return Gui::Button(r) && enabled;
}

bool SmallButton(const Rect& r, std::string_view text, Vec2 mouse) {
  UiDraw::Button3D(r, {0.22f, 0.22f, 0.25f, 1}, r.Contains(mouse), true, White.WithAlpha(0.45f));
  UiDraw::Label(r, text, 14, White, Anchor::MiddleCenter);
  return Gui::Button(r);
}

bool CloseButton(const Rect& r, int fontSize, std::string_view sign) {
  const bool hovered = Gui::Hovered(r);
  UiDraw::Button3D(r, hovered ? RedBtnHi : RedBtn, hovered);
  UiDraw::Label(r, sign, fontSize, White, Anchor::MiddleCenter);
  return Gui::Button(r);
}

void HeadBtn(const Rect& r, Vec2 mouse) {
  UiDraw::Rect(r, r.Contains(mouse) ? Color{0.55f, 0.18f, 0.1f} : Color{0.18f, 0.05f, 0.03f});
}

float Slider(const Rect& r, float value, float min, float max, std::string_view id) {
  const int control = Gui::State<LastSlider>().lastSliderId = Gui::ControlId(id);
  GuiEvent& event = Gui::Event();
  // The press may land up to 10 units outside the track. From then on the hot control carries the
  // drag, wherever the pointer goes.
  if (Gui::PressedIn(r.Inset(-SliderReach))) Gui::SetHotControl(control);
  if (Gui::HotControl() == control && (event.IsPress() || event.type == EventType::MouseDrag)) {
    // A press alone already moves the value: on a track from 100 to 300 with a range of 0 to 10, a
    // pointer at 150 gives 2.5.
    value = Lerp(min, max, InverseLerp(r.x, r.Right(), Gui::Mouse().x));
    Gui::SetChanged();
    event.Use();
  } else if (Gui::HotControl() == control && event.type == EventType::MouseUp) {
    Gui::SetHotControl(0);
    event.Use();
  }
  DrawSlider(r, InverseLerp(min, max, value), Gui::HotControl() == control);
  return value;
}

int LastSliderId() { return Gui::State<LastSlider>().lastSliderId; }

int FitFont(std::string_view text, float width, int size) {
  const auto fits = [&] {
    // Measured in the size that the font part makes of it, while the size returned is the unscaled
    // one, for a label that applies the part itself.
    return Gui::TextWidth(text, TextStyle().Bold().Size(UiFonts::SzPeek(size))) <= width;
  };
  while (size > MinFittedSize && !fits()) --size;
  // MinFittedSize is returned without a test, so the text may still be too wide. A size that
  // starts at or below it comes back unchanged.
  return size;
}

void HudBar(std::string_view label, const Rect& r, float ratio, Color fill) {
  Gui::DrawShape(r.Moved(1, 3), Black.WithAlpha(0.45f), {r.height / 2});
  UiDraw::HpPill(r, ratio, fill);
  // The ring lies 2 units outside the bar and has a radius larger by 2, which keeps the two curves
  // parallel.
  Gui::DrawShape(r.Inset(-UiScale::Snap(2)), Gold.WithAlpha(0.85f), {r.height / 2 + 2, 1.2f});
  const UiFonts::Scope font(UiFonts::Use(FontKeyOfBar(label)));
  UiDraw::Label(r, label, 10, White, Anchor::MiddleCenter);
}

void DrawTipBox(const Rect& anchor, std::string_view text) {
  const TextStyle style =
      UiFonts::Styled("tooltip", LabelStyle.Size(12).NoWrap().Align(Anchor::MiddleCenter));
  const Vec2 size = Gui::TextSize(text, style);
  // The cap also keeps the clamp below valid: on a screen of 400 the width is at most 390, which
  // leaves 5 as the only x.
  const float width = std::min(size.x + 20, UiScale::W() - 2 * TipScreenMargin);
  const float height = std::max(size.y + 8, 24.0f);
  // Near the top the box stops at the margin and may cover its anchor: with an anchor at 20 and a
  // height of 24, y would be -10 and becomes 5.
  const Rect box{
      Clamp(anchor.Center().x - width / 2, TipScreenMargin, UiScale::W() - width - TipScreenMargin),
      std::max(anchor.y - height - 6, TipScreenMargin), width, height};
  UiDraw::Panel(box, Black.WithAlpha(0.88f), 1, Gold);
  Gui::Label(box, text, style);
}

}  // namespace saltmere
