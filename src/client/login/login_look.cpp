#include "client/login/login_look.h"

namespace saltmere::LoginLook {
namespace {

constexpr Color PanelBody{0.1f, 0.07f, 0.05f, 0.98f};
constexpr Color DisabledGrey{0.25f, 0.25f, 0.25f};

}  // namespace

void Fill(const Rect& r, Color color) { Gui::Fill(r, color); }

void Frame(const Rect& r, float thickness, float alpha) {
  Gui::DrawShape(r, FrameGold.WithAlpha(alpha), {0, thickness});
}

void Panel(const Rect& r) {
  Fill(r.Moved(6, 6), Black.WithAlpha(0.5f));
  Fill(r, PanelBody);
  Frame(r, 3);
}

void SidePanelTitle(const Rect& panel, std::string_view title) {
  BoldText(HeaderOf(panel), title, 17, TitleGold);
}

void Text(const Rect& r, std::string_view text, int size, Color color, Anchor anchor) {
  Gui::Label(r, text, LabelStyle.NoWrap().Size(size).Colored(color).Align(anchor));
}

void BoldText(const Rect& r, std::string_view text, int size, Color color, Anchor anchor) {
  Gui::Label(r, text, LabelStyle.NoWrap().Bold().Size(size).Colored(color).Align(anchor));
}

void Note(const Rect& r, std::string_view text, Color color) {
  Gui::Label(r, text, LabelStyle.Size(12).Colored(color).Align(Anchor::UpperCenter));
}

bool FormButton(const Rect& r, std::string_view text, bool enabled, const ButtonColors& colors, int size,
                float frameAlpha) {
  Fill(r, !enabled ? DisabledGrey : Gui::Hovered(r) ? colors.hover : colors.normal);
  Frame(r, 2, frameAlpha);
  BoldText(r, text, size, White);
  return enabled && Gui::Button(r);
}

}  // namespace saltmere::LoginLook
