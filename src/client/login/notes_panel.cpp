#include "client/login/notes_panel.h"

#include "client/login/login_look.h"
#include "client/ui/ui_fonts.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using namespace LoginLook;

constexpr float LineWidth = 266;
constexpr float EmptyLineHeight = 8;
constexpr float HeadingGap = 4;
constexpr float BodyGap = 2;

TextStyle StyleOf(bool heading) {
  return heading ? LabelStyle.Size(UiFonts::Sz(14)).Bold().Colored({1, 0.82f, 0.4f})
                 : LabelStyle.Size(UiFonts::Sz(12)).Colored(White.WithAlpha(0.85f));
}

}  // namespace

NotesPanel::NotesPanel(std::string_view notesText) {
  bool anyText = false;
  for (std::string text : Split(Replace(notesText, "\r", ""), '\n')) {
    text.erase(text.find_last_not_of(" \t") + 1);
    const bool heading = text.starts_with('#');
    if (heading) text.erase(0, text.find_first_not_of("# "));
    if (!heading && text.starts_with("- ")) text.replace(0, 2, "• ");
    anyText |= !text.empty();
    lines.push_back({std::move(text), heading});
  }
  // Bare marks and gaps would scroll an empty page.
  if (!anyText) lines.clear();
}

void NotesPanel::DrawNotesPanel(const Rect& window) {
  const Rect panel{window.Right() + PanelGap, window.y, NotesW, window.height};
  Panel(panel);
  UiDraw::Header(HeaderOf(panel), HeaderRed);
  SidePanelTitle(panel, "Güncelleme Notları");

  const Rect area{panel.x + 10, panel.y + BelowHeader, NotesW - 16, panel.height - 66};
  if (lines.empty()) return Text(area, "Henüz not yok.", 12, White.WithAlpha(0.5f), Anchor::UpperCenter);
  DrawLines(area);
}

float NotesPanel::HeightOf(const Line& line) {
  if (line.text.empty() && !line.heading) return EmptyLineHeight;
  return Gui::TextHeight(line.text, StyleOf(line.heading), LineWidth) + (line.heading ? HeadingGap : BodyGap);
}

void NotesPanel::DrawLines(const Rect& area) {
  float height = 0;
  for (const Line& line : lines) height += HeightOf(line);
  height = std::max(height, area.height);
  UiDraw::TouchScroll("updnotes", area, notesScroll, height);
  const Gui::ScrollView view(area, notesScroll, {0, 0, LineWidth, height});

  float y = 0;
  for (const Line& line : lines) {
    const Rect r{0, y, LineWidth, HeightOf(line)};
    Gui::Label(r, line.text, StyleOf(line.heading));
    if (line.heading) UiDraw::Rect({0, r.Bottom() - HeadingGap, LineWidth, 1}, Gold.WithAlpha(0.35f));
    y = r.Bottom();
  }
}

}  // namespace saltmere
