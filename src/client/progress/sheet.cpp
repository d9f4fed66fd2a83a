/*
 * Holds the shared look of the progress windows: frames, panels, tabs, buttons, fields, rows and
 * scrolling lists, plus helpers that divide up rectangles. A window usually takes its place from
 * PlaceWindow, paints DrawFrame, and gets the area for its content from DrawInfoBar. Whatever is
 * painted later lies on top, so grounds come first and borders last. The helpers that swallow
 * presses belong after a window's own controls.
 */
#include "client/progress/sheet.h"

#include "platform/core/text.h"

namespace saltmere::Sheet {
namespace {

constexpr float WindowTop = 62;
constexpr float DragHeight = 40;
constexpr float FrameInset = 6;
constexpr Color FieldGround{0.02f, 0.02f, 0.03f, 1};

void DrawFieldBox(const Rect& r) { UiDraw::Panel(r, FieldGround, 1, Heading.WithAlpha(0.7f)); }

// Lets the List constructor apply touch scrolling inside an initialiser, before the scroll view
// reads the position. It returns the caller's own vector, not a copy.
Vec2& ScrolledByTouch(std::string_view key, const Rect& area, Vec2& scroll, float contentHeight) {
  UiDraw::TouchScroll(key, area, scroll, contentHeight);
  return scroll;
}

}  // namespace

// Returns the left column and shrinks the caller's area to what lies beyond it and one Gap.
// Nothing stops the area's width from going negative, so the column and the Gap have to fit.
Rect CutLeft(Rect& area, float width) {
  const Rect column{area.x, area.y, width, area.height};
  area.x += width + Gap;
  area.width -= width + Gap;
  return column;
}

Rect CutRight(Rect& area, float width) {
  // Must be worked out before the width shrinks, because Right() depends on it.
  const Rect column{area.Right() - width, area.y, width, area.height};
  area.width -= width + Gap;
  return column;
}

// The place handed on is centred across the screen: a window 900 wide on a screen of 1280 gets x =
// 190. Callers must draw in the returned rectangle, which can differ once the window has been
// dragged.
Rect PlaceWindow(std::string_view key, float width, float height) {
  return UiDraw::DragWindow(key, {(UiScale::W() - width) / 2, WindowTop, width, height}, DragHeight);
}

// The shadow is painted first, 6 down and to the right, so that the panel covers all but its edge.
// The returned header is where callers put tabs and the close button.
Rect DrawFrame(const Rect& window, float headerHeight) {
  UiDraw::Rect(window.Moved(6, 6), Black.WithAlpha(0.5f));
  UiDraw::Panel(window, {0.09f, 0.07f, 0.05f, 0.98f}, 3, Gold);
  UiDraw::Border(window.Inset(5), 1, Hairline);
  const Rect header = Line(window, FrameInset, headerHeight, FrameInset);
  UiDraw::Header(header, BarRed);
  return header;
}

// Only reports the click; the caller has to close the window. The button is square, 6 from the
// right edge and centred in the header's height.
bool CloseClicked(const Rect& header, float side) {
  return SmallButton({header.Right() - side - 6, header.Center().y - side / 2, side, side}, "X",
                     Gui::Mouse());
}

Rect DrawInfoBar(const Rect& window, const Rect& header, std::string_view text) {
  const Rect bar = Line(header, header.height + 4, 28);
  UiDraw::Rect(bar, Black.WithAlpha(0.45f));
  FittedLabel(bar.Inset(6, 0), text, 13, Parchment, Anchor::MiddleCenter, Regular);
  const float top = bar.Bottom() + 8;
  // The content area keeps 12 free at each side, 8 under the bar and 20 at the bottom. For a
  // window ending at 662 with its content starting at 140, the height is 662 - 20 - 140 = 502.
  return {window.x + 12, top, window.width - 24, window.Bottom() - 20 - top};
}

// Uses up a mouse press over the window, so that nothing handled later reacts to it. Releases and
// moves pass through.
void KeepPresses(const Rect& window) {
  if (Gui::Event().type == EventType::MouseDown && Gui::Hovered(window)) Gui::Event().Use();
}

void KeepPressesAndWheel(const Rect& window) {
  KeepPresses(window);
  if (Gui::Event().type == EventType::ScrollWheel && Gui::Hovered(window)) Gui::Event().Use();
}

// Returns whether it was clicked; which tab is lit is for the caller to keep. A lit tab does not
// change under the pointer.
bool Tab(const Rect& r, std::string_view text, bool lit) {
  const Color dark = Gui::Hovered(r) ? Color{0.3f, 0.13f, 0.08f, 1} : Color{0.17f, 0.07f, 0.05f, 1};
  UiDraw::Panel(r, lit ? Color{0.55f, 0.2f, 0.1f, 1} : dark, lit ? 2 : 1, lit ? Gold : Hairline);
  const UiFonts::Scope font(UiFonts::Part("tabs"));
  FittedLabel(r.Inset(4, 0), text, 13, White.WithAlpha(lit ? 1 : 0.7f), Anchor::MiddleCenter);
  return Gui::Button(r);
}

bool GreenButton(const Rect& r, std::string_view text, bool enabled) {
  return BigButton(r, text, GreenBtn, GreenBtnHi, enabled, Gui::Mouse());
}

bool RedButton(const Rect& r, std::string_view text) {
  return BigButton(r, text, RedBtn, RedBtnHi, true, Gui::Mouse());
}

bool BrownButton(const Rect& r, std::string_view text, bool enabled) {
  return BigButton(r, text, {0.45f, 0.28f, 0.1f, 1}, {0.62f, 0.4f, 0.15f, 1}, enabled, Gui::Mouse());
}

bool BlueButton(const Rect& r, std::string_view text, bool enabled) {
  return BigButton(r, text, {0.22f, 0.3f, 0.5f, 1}, {0.32f, 0.44f, 0.7f, 1}, enabled, Gui::Mouse());
}

std::string TextField(const Rect& r, std::string_view name, std::string_view text, int maxLength) {
  // The box is painted here because the text style has its own background switched off.
  DrawFieldBox(r);
  constexpr TextStyle Plain = FieldStyle.NoBackground().Size(14).Align(Anchor::MiddleLeft);
  return Gui::TextField(r.Inset(4, 2), name, text, maxLength, UiFonts::Styled(Plain));
}

int NumberField(const Rect& r, std::string_view id, int value, int max, int maxDigits, int fontSize) {
  DrawFieldBox(r);
  const TextStyle style = FieldStyle.NoBackground().Size(fontSize).Bold().Align(Anchor::MiddleCenter);
  // The lower bound is 1, so the field is meant for amounts where zero makes no sense.
  return UiDraw::IntField(r, id, value, 1, max, maxDigits, UiFonts::Styled(style));
}

void DrawPanel(const Rect& r) { UiDraw::Panel(r, {0.05f, 0.04f, 0.03f, 0.9f}, 1, Hairline); }

void DrawBandedPanel(const Rect& r, Color fill, Color band) {
  constexpr int Bands = 6;
  const float pitch = r.height / Bands;
  UiDraw::Rect(r, fill);
  // Each of the six bands fades from the band colour to nothing over its own height. A panel 120
  // high gets one every 20.
  for (int i = 0; i < Bands; ++i) UiDraw::VGrad(Line(r, i * pitch, pitch), band, band.WithAlpha(0));
  UiDraw::Border(r, 1, Hairline);
}

void DrawColumn(const Rect& r, std::string_view title, std::string_view description) {
  UiDraw::Panel(r, {0.13f, 0.09f, 0.06f, 0.95f}, 1, Hairline);
  // Turkish capitals need their own rule: i becomes İ, where plain upper-casing would give I, a
  // different letter.
  UiDraw::Label(Line(r, 8, 22, 12), ToUpperTurkish(title), 15, Heading, Anchor::MiddleLeft);
  Gui::Label(Line(r, 30, 32, 12), description, UiFonts::Styled(LabelStyle.Size(11).Colored(Caption)));
}

void DrawFancyTitle(const Rect& r, std::string_view text, int size) {
  constexpr float Margin = 14;
  // Estimates the title at 0.6 of the font size per character. For 13 characters at size 15 in a
  // width of 400 that is 117, so each line is (400 - 117) / 2 - 30 = 111.5 long and stops 16 short
  // of the text. A long title still gets lines of 20.
  const float length =
      std::max(20.0f, (r.width - static_cast<float>(size * TextLength(text)) * 0.6f) / 2 - 30);
  for (const float x : {r.x + Margin, r.Right() - Margin - length}) {
    UiDraw::Rect({x, r.Center().y, length, 1}, Gold.WithAlpha(0.5f));
  }
  UiDraw::Label(r, text, size, White, Anchor::MiddleCenter);
}

void DrawRow(const Rect& r, bool selected) {
  if (selected) return UiDraw::Panel(r, {0.4f, 0.26f, 0.1f, 1}, 2, Gold);
  UiDraw::Panel(r, Gui::Hovered(r) ? Color{0.24f, 0.17f, 0.11f, 1} : Color{0.1f, 0.075f, 0.055f, 1}, 1,
                Hairline);
}

void DrawIconBox(const Rect& r, const Texture* icon, float inset) {
  UiDraw::Rect(r, Black.WithAlpha(0.5f));
  DrawIcon(r, icon, inset);
  UiDraw::Border(r, 1, GoldDim);
}

void DrawProgress(const Rect& r, float fraction, Color fill) {
  UiDraw::Rect(r, Black.WithAlpha(0.7f));
  // The fraction is clamped, so progress of 12 out of 10 fills the bar without running past it.
  if (fraction > 0) UiDraw::Rect({r.x, r.y, r.width * Clamp01(fraction), r.height}, fill);
  UiDraw::Border(r, 1, Gold);
}

// The width must be declared before the view in the class, since the view's initialiser reads it.
// The origin is where the top of the content falls on screen: an area at y 100 scrolled by 50 puts
// it at 50.
List::List(std::string_view key, const Rect& area, Vec2& scroll, float contentHeight)
    : width(RowWidth(area, contentHeight)),
      view(area, ScrolledByTouch(key, area, scroll, contentHeight), {0, 0, width, contentHeight}),
      origin(area.Position() - scroll) {}

// Rows give up room for the scroll bar and 2 more only when the content is taller than the area;
// at equal height they keep the full width.
float List::RowWidth(const Rect& area, float contentHeight) {
  return contentHeight > area.height ? area.width - Gui::ScrollView::BarWidth - 2 : area.width;
}

}  // namespace saltmere::Sheet
