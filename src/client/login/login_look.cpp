#include "client/login/login_look.h"

#include "client/ui/ui_fonts.h"

namespace saltmere::LoginLook {
namespace {

constexpr Color PanelBody{0.1f, 0.07f, 0.05f, 0.98f};
constexpr Color DisabledGrey{0.25f, 0.25f, 0.25f};

TextStyle NoteStyle(Color color) {
  return LabelStyle.Size(UiFonts::Sz(12)).Colored(color).Align(Anchor::UpperCenter);
}

}  // namespace

void Frame(const Rect& r, float thickness, float alpha) {
  UiDraw::Border(r, thickness, Gold.WithAlpha(alpha));
}

void Panel(const Rect& r) {
  UiDraw::Rect(r.Moved(6, 6), Black.WithAlpha(0.5f));
  UiDraw::Rect(r, PanelBody);
  Frame(r, 3);
}

void SidePanelTitle(const Rect& panel, std::string_view title) {
  BoldText(HeaderOf(panel), title, 17, TitleGold);
}

void Text(const Rect& r, std::string_view text, int size, Color color, Anchor anchor) {
  UiDraw::Label(r, text, size, color, anchor, false);
}

void FittedText(const Rect& r, std::string_view text, int size, Color color, Anchor anchor) {
  UiDraw::FittedLabel(r, text, size, color, anchor, false);
}

void BoldText(const Rect& r, std::string_view text, int size, Color color, Anchor anchor) {
  UiDraw::Label(r, text, size, color, anchor);
}

void Note(const Rect& r, std::string_view text, Color color) { Gui::Label(r, text, NoteStyle(color)); }

float NoteHeight(std::string_view text, float width) {
  return text.empty() ? 0 : Gui::TextHeight(text, NoteStyle(White), width);
}

bool FormButton(const Rect& r, std::string_view text, bool enabled, const ButtonColors& colors, int size,
                float frameAlpha) {
  UiDraw::Rect(r, !enabled ? DisabledGrey : Gui::Hovered(r) ? colors.hover : colors.normal);
  Frame(r, 2, frameAlpha);
  BoldText(r, text, size, White);
  return enabled && Gui::Button(r);
}

}  // namespace saltmere::LoginLook
