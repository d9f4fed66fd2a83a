// What only draws; the parts of UiDraw that take input are in ui_controls.cpp.
#include "client/ui/ui_draw.h"

#include "client/ui/game_settings.h"
#include "client/ui/touch_input.h"
#include "client/ui/ui_fonts.h"
#include "platform/gfx/texture.h"
#include "platform/gui/gui.h"

namespace saltmere::UiDraw {
namespace {

constexpr float ShadowOffset = 1.5f;
constexpr float MinBevelledSide = 6;
constexpr int SmallestFit = 8;
constexpr Color DisabledBody{0.24f, 0.24f, 0.25f, 1};
constexpr Color DisabledRim{0.5f, 0.5f, 0.5f, 1};

// The values are column numbers in the ramp texture, so RampCount must match them.
enum class Ramp { ButtonBody, ButtonGloss, Pill };
constexpr int RampCount = 3;
constexpr int RampRows = 32;

constexpr Color Grey(float level) { return {level, level, level, 1}; }

// t runs from the bottom to the top.
Color RampColor(Ramp ramp, float t) {
  // Grey levels, multiplied by the button's colour when drawn: about 0.53 at the bottom and 1 at
  // the top.
  if (ramp == Ramp::ButtonBody) return Grey((0.62f + 0.56f * SmoothStep(0, 1, t)) * 0.85f);
  if (ramp == Ramp::ButtonGloss) return White.WithAlpha(std::pow(t, 1.6f));
  constexpr float Crest = 0.72f;
  // Both branches give 0.68 at the crest, so there is no visible seam. From there it darkens to
  // 0.37 at the bottom.
  return Grey(0.68f * (t > Crest ? 1 + 0.55f * InverseLerp(Crest, 1, t) : 0.55f + 0.45f * t / Crest));
}

// Columns of one texture, so that they take one texture unit of a batch.
struct Ramps {
  // Dividing by RampRows - 1 makes the first row exactly 0 and the last exactly 1.
  Texture texture{Image::Paint(RampCount, RampRows, [](int column, int row) {
    return RampColor(static_cast<Ramp>(column), static_cast<float>(row) / (RampRows - 1));
  })};
};

// Carries the GUI's current fade over to shapes; what is drawn without it would stay solid while
// the rest fades.
Color Faded(Color color) { return color.WithAlpha(color.a * Gui::Tint().a); }

// The GUI limits each component to 1 when it draws.
Color Brightened(Color c, float factor, float lift = 0) {
  return {c.r * factor + lift, c.g * factor + lift, c.b * factor + lift, c.a};
}

void Fill(const Area& r, Color color) { Gui::Fill(r, Faded(color)); }
void Rounded(const Area& r, Color color, Gui::Shape shape) { Gui::DrawShape(r, Faded(color), shape); }

void RoundedRamp(const Area& r, Ramp ramp, Color color, float radius) {
  // No width, at the middle of the column: ButtonGloss is read at 1.5 / 3 = 0.5. This keeps
  // neighbouring columns from bleeding in.
  const Area column{(static_cast<float>(ramp) + 0.5f) / RampCount, 0, 0, 1};
  Gui::DrawTexturePart(r, &Gui::State<Ramps>().texture, column, Faded(color), {radius});
}

// In units, but a whole number of pixels and at least one: the four sides of a frame must be alike.
float WholePixels(float length) { return std::max(1.0f, std::round(length * Gui::Scale())) / Gui::Scale(); }

void ShadeInside(const Area& r, float line, float alpha) {
  Fill({r.x, r.y, r.width, line}, White.WithAlpha(alpha * 0.16f));
  Fill({r.x, r.Bottom() - line, r.width, line}, Black.WithAlpha(alpha * 0.35f));
  // The bands grow with the panel up to a limit: a height of 30 gives 10.5 units here, and from
  // about 46 on it stays 16.
  const float topBand = std::min(16.0f, 0.35f * r.height);
  VGrad({r.x, r.y, r.width, topBand}, White.WithAlpha(alpha * 0.07f), White.WithAlpha(0));
  const float bottomBand = std::min(10.0f, 0.2f * r.height);
  VGrad({r.x, r.Bottom() - bottomBand, r.width, bottomBand}, Transparent, Black.WithAlpha(alpha * 0.14f));
}

// Painted from back to front: shadow, body, gloss on the upper half, dark outline, rim. Each
// covers part of the one before, so the order matters.
void DrawButtonBody(const Area& r, Color color, bool hover, bool enabled, Color rim) {
  // A button 30 units high gets 6.6, and one 50 high is held at 9.
  const float radius = Clamp(0.22f * std::min(r.width, r.height), 3.0f, 9.0f);
  const Color body = !enabled ? DisabledBody : hover ? Brightened(color, 1.15f, 0.03f) : color;
  const float gloss = !enabled ? 0.08f : hover ? 0.32f : 0.22f;

  Rounded(r.Moved(1, 3), Black.WithAlpha(0.42f * body.a), {radius});
  RoundedRamp(r, Ramp::ButtonBody, Brightened(body, 1.2f), radius);
  RoundedRamp({r.x + 1.5f, r.y + 1.5f, r.width - 3, 0.48f * r.height}, Ramp::ButtonGloss,
              White.WithAlpha(gloss), std::max(1.0f, radius - 1.5f));
  Rounded(r, Black.WithAlpha(0.55f), {radius, 2.5f});
  // Half a unit in, as whole pixels, or the rim would lean to one side.
  Rounded(r.Inset(std::round(0.5f * Gui::Scale()) / Gui::Scale()),
          (enabled ? rim : DisabledRim).WithAlpha((hover ? 1 : 0.8f) * rim.a), {radius, 1.2f});
}

TextStyle PartStyle(int size, Color color, Anchor anchor, bool bold, bool shadow) {
  return UiFonts::Styled(
      LabelStyle.Size(size).Colored(color).Align(anchor).Bold(bold).Shadow(shadow ? ShadowOffset : 0));
}

}  // namespace

// Drops the font that Header or Button3D left for the next label, so a label on a plain rectangle
// does not inherit it. Drawing inside this file that must keep that font uses Fill.
void Rect(const Area& r, Color color) {
  UiFonts::ClearPending();
  Fill(r, color);
}

void VGrad(const Area& r, Color top, Color bottom) { Gui::FillGradient(r, Faded(top), Faded(bottom)); }

void Border(const Area& r, float thickness, Color color) {
  // Comes before the repaint check, so the pending font is the same in all events and text
  // measures alike in each.
  UiFonts::ClearPending();
  if (!Gui::IsRepaint()) return;
  const auto [x, y, w, h] = r;
  // For example, 1.5 units at a scale of 1.25 are 1.875 pixels, rounded to 2, which is 1.6 units.
  const float t = WholePixels(thickness);
  // Too small for a bevel: four plain strips in the given colour, without shadow or shading.
  if (w < MinBevelledSide || h < MinBevelledSide) {
    for (const Area& strip :
         {Area{x, y, w, t}, Area{x, y + h - t, w, t}, Area{x, y, t, h}, Area{x + w - t, y, t, h}}) {
      Fill(strip, color);
    }
    return;
  }

  const float line = WholePixels(1);
  // The shadow lies outside r, along its bottom and right sides, so a caller that clips to r loses
  // it.
  Fill({x - line, y + h, w + 2 * line, line}, Black.WithAlpha(color.a * 0.4f));
  Fill({x + w, y, line, h + line}, Black.WithAlpha(color.a * 0.3f));
  const Color light = Lerp(color, White.WithAlpha(color.a), 0.35f);
  const Color dark = Brightened(color, 0.55f);
  Fill({x, y, w, t}, light);
  Fill({x, y + h - t, w, t}, dark);
  // The sides run from the top strip's colour to the bottom strip's, so the corners meet without a
  // step.
  VGrad({x, y + t, t, h - 2 * t}, light, dark);
  VGrad({x + w - t, y + t, t, h - 2 * t}, light, dark);
  if (const Area inside = r.Inset(t); inside.width > 2 && inside.height > 2)
    ShadeInside(inside, line, color.a);
}

// The border lies within r and is drawn over the fill, so it must come second.
void Panel(const Area& r, Color fill, float thickness, Color frame) {
  Rect(r, fill);
  Border(r, thickness, frame);
}

void Button3D(const Area& r, Color color, bool hover, bool enabled, Color rim) {
  if (Gui::IsRepaint()) DrawButtonBody(r, color, hover, enabled, rim);
  // Set in input events too, because LabelWrap measures with this font in each event and not just
  // on repaint.
  UiFonts::SetPending("button");
}

void Header(const Area& r, Color color) {
  const auto [x, y, w, h] = r;
  Color top = Brightened(color, 1.55f, 0.02f);
  top.r += 0.02f;
  VGrad(r, top, Brightened(color, 0.55f));
  VGrad({x, y, w, 0.45f * h}, White.WithAlpha(0.12f), White.WithAlpha(0));
  Fill({x, y, w, 1}, {1, 0.9f, 0.7f, 0.28f});
  const float line = WholePixels(2);
  Fill({x, y + h - line, w, line}, {0.85f, 0.65f, 0.3f, 1});
  Fill({x + 0.15f * w, y + h - line, 0.7f * w, WholePixels(1)}, {1, 0.92f, 0.6f, 0.8f});
  // Falls on the 5 units below r, so the window's body must be drawn before its header or it
  // covers this shadow.
  VGrad({x, y + h, w, 5}, Black.WithAlpha(0.35f), Transparent);
  // Must come after the drawing: the next label takes this font, and a Rect or Border in between
  // would drop it.
  UiFonts::SetPending("title");
}

void HpPill(const Area& r, float ratio, Color fill) {
  UiFonts::ClearPending();
  if (!Gui::IsRepaint()) return;
  const float radius = r.height / 2;
  const float outline = WholePixels(1.5f);
  // The negative inset grows the shape, so the outline surrounds the pill without narrowing it.
  Rounded(r.Inset(-outline), Black.WithAlpha(0.8f), {radius + outline});
  RoundedRamp(r, Ramp::Pill, {0.25f, 0.25f, 0.28f, 0.9f}, radius);
  // Written this way so that a ratio that is not a number, such as 0 / 0, also shows an empty bar.
  if (!(ratio > 0)) return;

  // Never narrower than it is high, or the round ends would collapse: a pill of 100 by 10 at 4%
  // shows 10 units, not 4.
  const float filled = std::max(r.height, r.width * Clamp01(ratio));
  RoundedRamp({r.x, r.y, filled, r.height}, Ramp::Pill, Brightened(fill, 1.45f).WithAlpha(1), radius);
  // Since filled is at least twice the radius, this width stays above zero.
  Rounded({r.x + 0.6f * radius, r.y + 1, filled - 1.2f * radius, std::max(1.0f, 0.22f * r.height)},
          White.WithAlpha(0.35f), {1});
}

void Label(const Area& r, std::string_view text, int size, Color color, Anchor anchor, bool bold,
           bool shadow) {
  // Taken outside the repaint check, so a pending font serves one label in each event and does not
  // leak to the next.
  const UiFonts::Scope font(UiFonts::TakePending());
  if (Gui::IsRepaint()) Gui::Label(r, text, PartStyle(size, color, anchor, bold, shadow).NoWrap());
}

void LabelP(std::string_view part, const Area& r, std::string_view text, int size, Color color, Anchor anchor,
            bool bold, bool shadow) {
  const UiFonts::Scope font(UiFonts::Part(part));
  Label(r, text, size, color, anchor, bold, shadow);
}

// Returns the height of the wrapped text, so the caller can place what follows. Text taller than r
// is drawn past its bottom edge rather than cut.
float LabelWrap(const Area& r, std::string_view text, int size, Color color, Anchor anchor, bool bold,
                bool shadow) {
  const UiFonts::Scope font(UiFonts::TakePending());
  const TextStyle style = PartStyle(size, color, anchor, bold, shadow);
  const float height = Gui::TextHeight(text, style, r.width);
  Gui::Label({r.x, r.y, r.width, std::max(r.height, height)}, text, style);
  return height;
}

float TextWidth(std::string_view text, int size, bool bold) {
  return Gui::TextWidth(text, UiFonts::Styled(LabelStyle.Size(size).Bold(bold)));
}

// Shrinks the text one size at a time until it fits, stopping at 8, where it may still be wider
// than r. Other events draw nothing and skip the measuring.
void FittedLabel(const Area& r, std::string_view text, int size, Color color, Anchor anchor, bool bold) {
  while (Gui::IsRepaint() && size > SmallestFit && TextWidth(text, size, bold) > r.width) --size;
  Label(r, text, size, color, anchor, bold);
}

// A finger cannot hover, so in touch mode a tip waits for a long press.
bool TipsAllowed() { return GameSettings::Tooltips() && (!TouchInput::Active() || TouchInput::LongPress()); }

}  // namespace saltmere::UiDraw
