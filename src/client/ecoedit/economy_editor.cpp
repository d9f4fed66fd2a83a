/*
 * Keeps the working copy in step with the document in force and provides the widgets that edit it.
 * On each draw a page first lets EnsureEcoEdit reload the copy if it is out of date, then draws
 * its fields, the bar that sends or reverts the copy, and its popups. They share ecoDirty: while
 * it is set, a newer document does not replace the copy unless the user reverts.
 */
#include "client/ecoedit/economy_editor.h"

#include <cmath>
#include <limits>

#include "client/admin/admin_panel.h"
#include "client/admin/admin_widgets.h"
#include "client/ui/session.h"
#include "game/data/economy_rules.h"
#include "game/data/first_with.h"
#include "game/ecoedit/protocol.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr int IntLength = 10;
constexpr int FloatLength = 8;
constexpr float StepButtonWidth = 24;

// Leaves dirty alone when the value is the same, so drawing a field does not mark the copy. The
// last line both sets the flag and returns true.
template <class T>
bool Change(T& value, T edited, bool& dirty) {
  if (edited == value) return false;
  value = std::move(edited);
  return dirty = true;
}

}  // namespace

// The fixed epsilon serves values near zero, where a relative tolerance shrinks to nothing. For
// larger ones the relative test decides: 1000 and 1000.0005 count as the same, since 0.0005 is
// below 0.001.
bool SameDecimal(float a, float b) {
  constexpr float Relative = 1e-6f;
  const float difference = std::abs(a - b);
  return difference <= std::numeric_limits<float>::epsilon() ||
         difference <= Relative * std::max(std::abs(a), std::abs(b));
}

EconomyEditor::EconomyEditor(AdminPanel& panel) : panel(panel), session(panel.session), data(session.data) {}

void EconomyEditor::EnsureEcoEdit(bool force) {
  if (!force && (ecoDirty || ecoEditVersion == session.economyVersion)) return;
  ecoEdit = data.Current();
  ecoDirty = false;
  // The open picker refers to a row by index, which may mean another record in the new document.
  ecoPickRow = -1;
  ecoEditVersion = session.economyVersion;
}

void EconomyEditor::DrawBottomBar(const Rect& bar) {
  const char* save = ecoDirty ? "Kaydet (herkese uygula) •" : "Kaydet (herkese uygula)";
  if (AdminButton({bar.x, bar.y, 300, bar.height}, save, GreenLook, ecoDirty)) {
    Gui::ClearFocus();
    // A failed send leaves the flag set, so the edits are kept and the button stays enabled for
    // another try.
    ecoDirty = !session.Send(CmdAdminEconomySave, {LootDB::DocumentToJson(ecoEdit)});
    if (ecoDirty) session.ShowToast("Ekonomi ayarları gönderilemedi.");
  }
  if (AdminButton({bar.x + 310, bar.y, 260, bar.height}, "Değişiklikleri Geri Al", ResetLook, ecoDirty)) {
    Gui::ClearFocus();
    // Forced, because a changed copy is otherwise left as it is.
    EnsureEcoEdit(true);
  }
  UiDraw::Label({bar.x + 580, bar.y, bar.width - 580, bar.height},
                ecoDirty ? "Kaydedilmemiş değişiklik var." : "Sunucudaki ayar gösteriliyor.", 12,
                ecoDirty ? Color{1, 0.75f, 0.35f, 1} : White.WithAlpha(0.55f), Anchor::MiddleLeft);
}

bool EconomyEditor::EcoInt(const Rect& r, const std::string& id, int& value,
                           EconomyLimits::Bounds<int> bounds) {
  return Change(value,
                UiDraw::IntField(FieldBox(r), id, value, bounds.least, bounds.most, IntLength, AdminNumStyle),
                ecoDirty);
}

// The value follows each key, while the field goes on showing exactly what was typed.
bool EconomyEditor::EcoFloat(const Rect& r, const std::string& id, float& value,
                             EconomyLimits::Bounds<float> bounds) {
  // Typed text lives only while its field has focus. Afterwards the field shows the stored value
  // again, with bounds applied.
  if (!Gui::HasFocus(id)) ecoTexts.erase(id);
  const auto typing = ecoTexts.find(id);
  const std::string shown = typing != ecoTexts.end() ? typing->second : Invariant(Decimal(value, 2));
  const std::string typed = Gui::TextField(FieldBox(r), id, shown, FloatLength, AdminNumStyle);
  if (typed == shown) return false;

  // Kept before parsing, so unfinished input such as a lone minus sign stays visible while the
  // value keeps its last number.
  ecoTexts[id] = typed;
  std::optional<float> number = ParseFloat(Invariant(typed));
  if (!number) return false;
  bounds.Apply(*number);
  if (SameDecimal(*number, value)) return false;
  value = *number;
  return ecoDirty = true;
}

bool EconomyEditor::EcoText(const Rect& r, const std::string& id, std::string& value, int maxLength) {
  return Change(value, BoxedText(r, id, value, maxLength), ecoDirty);
}

// Both buttons are drawn before either result is used. A click marks the copy as changed at once,
// but applying the step is left to the caller.
int EconomyEditor::EcoCycler(const Rect& r, std::string_view text) {
  UiDraw::Rect(r.Inset(StepButtonWidth, 0), {0.06f, 0.04f, 0.03f, 1});
  UiDraw::Label(r.Inset(StepButtonWidth + 2, 0), text, 12, White, Anchor::MiddleCenter);
  const bool back = AdminButton({r.x, r.y, StepButtonWidth, r.height}, "◀", BrownLook);
  const bool forward =
      AdminButton({r.Right() - StepButtonWidth, r.y, StepButtonWidth, r.height}, "▶", BrownLook);
  ecoDirty |= back || forward;
  return forward - back;
}

bool EconomyEditor::EditButton(const Rect& r, std::string_view text, const ButtonLook& look, bool enabled) {
  if (!AdminButton(r, text, look, enabled)) return false;
  return ecoDirty = true;
}

bool EconomyEditor::RemoveButton(const Rect& r, std::string_view text, const ButtonLook& look, bool enabled) {
  if (!EditButton(r, text, look, enabled)) return false;
  Gui::ClearFocus();
  ecoPickRow = -1;
  return true;
}

LootDB::EventNpc* EconomyEditor::EcoEvent(std::string_view id) {
  return FirstWith(ecoEdit.eventNpcs, &LootDB::EventNpc::id, id);
}

std::string EconomyEditor::EvName(const LootDB::EventNpc& event) const {
  return LootDB::EventName(data, &event);
}

std::string EconomyEditor::StarredEvName(std::string_view id) {
  const LootDB::EventNpc* event = EcoEvent(id);
  return (event ? "★ " : "") + LootDB::EventName(data, event);
}

// The page binds to the editor's own ecoEdit object. EnsureEcoEdit assigns into that object, so
// the reference stays good after a reload, unlike pointers to records inside it.
EconomyPage::EconomyPage(EconomyEditor& editor, AdminMode mode)
    : editor(editor), ecoEdit(editor.ecoEdit), data(editor.data) {
  editor.panel.Add(mode, *this);
}

void EconomyPage::OnChosen() {
  editor.ecoPickRow = -1;
  // No refresh is requested over unsaved edits, since EnsureEcoEdit would not load it.
  if (!editor.ecoDirty) editor.session.Send(CmdAdminEconomyRefresh);
}

// The reload must precede DrawPage, which may take pointers into the copy; the bar, whose revert
// also replaces it, comes after. Of the 48 kept free below the page, the bar takes 38, with 6
// above and 4 below.
void EconomyPage::Draw(const Rect& area) {
  editor.EnsureEcoEdit(false);
  DrawPage({area.x, area.y, area.width, area.height - 48});
  editor.DrawBottomBar({area.x, area.Bottom() - 42, area.width, 38});
  DrawPopups();
}

}  // namespace saltmere
