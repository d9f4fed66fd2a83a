#include "client/login/saved_panel.h"

#include "client/login/login_look.h"
#include "client/login/login_ui.h"

namespace saltmere {
namespace {

using namespace LoginLook;

constexpr float ScreenMargin = 4;
constexpr float RowWidth = 190;
constexpr float RowHeight = 40;
constexpr float RowStep = 46;

}  // namespace

void SavedPanel::DrawSavedPanel(const Rect& window) {
  const Rect panel{window.x - PanelGap - Width, window.y, Width, window.height};
  if (panel.x < ScreenMargin) return;
  Panel(panel);
  UiDraw::Rect(HeaderOf(panel), HeaderRed);
  SidePanelTitle(panel, "Kayıtlı Hesaplar");

  const Rect area{panel.x + 8, panel.y + BelowHeader, Width - 16, panel.height - 64};
  if (!login.saved.Items().empty()) return DrawList(area);
  Note(area, "Henüz kayıtlı hesap yok.\n\n\"Hesabı kaydet\" işaretliyken giriş yapınca hesap buraya eklenir.",
       White.WithAlpha(0.55f));
}

void SavedPanel::DrawList(const Rect& area) {
  const auto& items = login.saved.Items();
  const float height = std::max(area.height, RowStep * Count(items));
  UiDraw::TouchScroll("savedacc", area, savedScroll, height);
  const Gui::ScrollView view(area, savedScroll, {0, 0, RowWidth, height});
  int removed = -1;
  for (int i = 0; i < Count(items); ++i) {
    if (DrawEntry({0, i * RowStep, RowWidth, RowHeight}, items[i])) removed = i;
  }
  login.saved.Remove(removed);
}

bool SavedPanel::DrawEntry(const Rect& row, const SavedAccount& account) {
  const bool hovered = Gui::Hovered(row);
  UiDraw::Rect(row, hovered ? Color{0.3f, 0.16f, 0.08f} : Color{0.16f, 0.1f, 0.06f});
  Frame(row, 1, hovered ? 0.9f : 0.4f);
  const std::string server = login.servers.NameOf(account.addr);
  BoldText({10, row.y + 3, 150, 20}, account.user, 14, White, Anchor::MiddleLeft);
  FittedText({10, row.y + 21, 150, 16}, server.empty() ? "-" : server, 10, White.WithAlpha(0.5f),
             Anchor::MiddleLeft);

  const Rect deleteBox{164, row.y + 8, 22, 22};
  UiDraw::Rect(deleteBox, Gui::Hovered(deleteBox) ? Color{0.7f, 0.16f, 0.12f} : Color{0.4f, 0.1f, 0.08f});
  BoldText(deleteBox, "✕", 12, White);
  if (Gui::Button(deleteBox)) return true;
  if (!login.Connecting() && Gui::Button(row)) login.LogInSaved(account);
  return false;
}

}  // namespace saltmere
