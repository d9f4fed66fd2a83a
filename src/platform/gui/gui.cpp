/*
 * Holds the rules by which controls that are called anew for every event still act as lasting
 * ones. What must survive between events, such as the hot control, the held button and the focus,
 * is in the GuiContext that the functions here reach through CurrentGui(). BeginHandler resets
 * what belongs to one handler, and EndEvent, once all handlers have run, ends presses, follows a
 * button that moved and drops a focus that no control kept. Controls meanwhile take an event by
 * using it.
 */
#include "platform/gui/gui.h"

#include <utility>

#include "platform/gui/context.h"
#include "platform/input/input.h"

namespace saltmere {
namespace {

constexpr Vec2 FarAway{-100000.0f, -100000.0f};
// No hash gives it: those are odd.
constexpr int ButtonId = 2;
// In screen pixels: a place worked out again from a scale and an origin may differ by a rounding
// error.
constexpr float SamePlaceTolerance = 0.01f;

bool Near(Vec2 a, Vec2 b) { return glm::distance(a, b) < SamePlaceTolerance; }

// Whether this is the button that is held; notes it as a candidate in case that one has moved.
bool IsHeld(GuiContext::HeldButton& held, const Rect& place) {
  // A button of another size is never taken for the held one, even at the same place.
  if (!Near(place.Size(), held.place.Size())) return false;
  const auto distance = [&](const Rect& r) { return glm::distance(r.Position(), held.place.Position()); };
  if (!held.nearest || distance(place) < distance(*held.nearest)) held.nearest = place;
  return Near(place.Position(), held.place.Position());
}

// Folds in the upper half of the hash, drops the sign bit and sets the lowest one, which rules out
// both 0 and ButtonId.
int IdOf(size_t hash) { return static_cast<int>((hash ^ hash >> 32) & IntMax) | 1; }

}  // namespace

// Whatever the last handler left behind, even a clip that it did not end, is gone for the next
// one.
void GuiContext::BeginHandler(Vec2 screenSize) {
  inPass = true;
  scale = 1;
  tint = White;
  changed = false;
  clip = {{0, 0, screenSize.x, screenSize.y}, {}};
  outerClips.clear();
}

void GuiContext::EndEvent() {
  const std::optional<Rect> moved = std::exchange(heldButton.nearest, std::nullopt);
  // The place changes only after the event, so all buttons were compared with the same one. A
  // candidate that does not overlap it is a different button, not the held one moved.
  if (moved && moved->Overlaps(heldButton.place)) heldButton.place = *moved;

  // Done after the handlers, which still need the hot control and the press to act on the release.
  // The higher count makes every Grab taken before it read false.
  if (event.rawType == EventType::MouseUp) {
    hotControl = 0;
    pressedAt.reset();
    ++releases;
  }
  if (event.rawType == EventType::Repaint && !std::exchange(focus.kept, false)) DropFocus();
  event = {EventType::Ignore, EventType::Ignore};
  inPass = false;
}

void GuiContext::DropFocus() {
  // Has a value only if OpenKeyboard opened the keyboard for this focus.
  if (focus.keyboardText) Gui::GetInput().Keyboard().Close();
  focus = {};
}

void GuiContext::Add(GuiQuad quad) {
  if ((quad.top.a > 0 || quad.bottom.a > 0) && ClipQuad(quad, clip.area)) quads.push_back(quad);
}

namespace Gui {

bool InPass() { return CurrentGui().inPass; }
GuiEvent& Event() { return CurrentGui().event; }

Vec2 Mouse() {
  const GuiContext& gui = CurrentGui();
  // A drag that began inside may leave the view.
  const bool hidden =
      !gui.outerClips.empty() && !gui.clip.area.ToRect().Contains(gui.pressedAt.value_or(gui.pointer));
  // The reverse of GuiContext::ToScreen: with an origin of 100 and a scale of 2, a pointer at 140
  // reads 20.
  return hidden ? FarAway : (gui.pointer - gui.clip.origin) / gui.scale;
}

EventMask::EventMask(bool condition) {
  // The rawType stays, so EndEvent still sees a masked release. An event already used is no
  // pointer event, and is left as it is.
  if (condition && Event().IsPointer()) hidden = std::exchange(Event().type, EventType::Ignore);
}

void EventMask::Lift() {
  // The exchange leaves nothing to give back, so the destructor does no harm after an early call.
  if (hidden != EventType::Ignore) Event().type = std::exchange(hidden, EventType::Ignore);
}

// The count starts at 0 and only rises, so the -1 of a dropped Grab never matches it.
void Grab::Take() { releasesBefore = CurrentGui().releases; }
Grab::operator bool() const { return releasesBefore == CurrentGui().releases; }

float Scale() { return CurrentGui().scale; }
void SetScale(float scale) { CurrentGui().scale = scale; }

Rect ToScreen(const Rect& r) {
  const GuiContext& gui = CurrentGui();
  const Vec2 corner = gui.ToScreen(r.Position());
  return {corner.x, corner.y, r.width * gui.scale, r.height * gui.scale};
}

Color Tint() { return CurrentGui().tint; }
void SetTint(Color tint) { CurrentGui().tint = tint; }

void BeginClip(const Rect& r, Vec2 origin) {
  GuiContext& gui = CurrentGui();
  // On whole pixels, or the content would shimmer as it scrolls.
  const Rect area = ToScreen(r);
  const Edges edges{std::round(area.x), std::round(area.y), std::round(area.Right()),
                    std::round(area.Bottom())};
  // Has to be worked out while the outer clip is still in place, since the origin is given in its
  // coordinates.
  const Vec2 shift = gui.ToScreen(origin);
  gui.outerClips.push_back(gui.clip);
  // Cut to the outer clip, so a nested view cannot show or take presses beyond the one around it.
  gui.clip = {edges.Within(gui.clip.area), {std::round(shift.x), std::round(shift.y)}};
}

void EndClip() {
  GuiContext& gui = CurrentGui();
  if (gui.outerClips.empty()) return;
  gui.clip = gui.outerClips.back();
  gui.outerClips.pop_back();
}

bool IsVisible(const Rect& r) { return !Edges::Of(ToScreen(r)).Within(CurrentGui().clip.area).Empty(); }

int ControlId(std::string_view name) { return IdOf(std::hash<std::string_view>{}(name)); }

int ControlId(std::string_view name, const Rect& r) {
  // Hashes the bytes of the four floats, so the id changes as soon as the rectangle moves at all.
  const std::string_view bytes(reinterpret_cast<const char*>(&r), sizeof r);
  return IdOf(std::hash<std::string_view>{}(bytes)*31 + std::hash<std::string_view>{}(name));
}

int HotControl() { return CurrentGui().hotControl; }
void SetHotControl(int id) { CurrentGui().hotControl = id; }
bool Changed() { return CurrentGui().changed; }
void SetChanged(bool changed) { CurrentGui().changed = changed; }

bool Button(const Rect& r) {
  GuiContext& gui = CurrentGui();
  if (gui.recordTexts && IsRepaint()) {
    const Edges shown = Edges::Of(ToScreen(r)).Within(gui.clip.area);
    if (!shown.Empty()) gui.shownButtons.push_back(shown.ToRect());
  }
  if (PressedIn(r)) {
    gui.hotControl = ButtonId;
    gui.heldButton = {ToScreen(r)};
    gui.event.Use();
  }
  // Compared in screen pixels, so a scale or scroll view set differently since the press does not
  // matter by itself.
  if (gui.hotControl != ButtonId || !IsHeld(gui.heldButton, ToScreen(r))) return false;
  // Another button's release is no click, but EndEvent then frees the hot control and so cancels
  // the press.
  if (gui.event.type != EventType::MouseUp || gui.event.button != 0) return false;

  gui.hotControl = 0;
  gui.event.Use();
  // Mouse() goes by where the press began and so still works outside the scroll view; the pointer
  // itself must be inside the clip too.
  const bool clicked = Hovered(r) && gui.clip.area.ToRect().Contains(gui.pointer);
  gui.changed |= clicked;
  return clicked;
}

bool AnyFocus() { return !FocusedName().empty(); }
const std::string& FocusedName() { return CurrentGui().focus.name; }
// With no focus the stored name is empty, and an empty name would match it.
bool HasFocus(std::string_view name) { return AnyFocus() && FocusedName() == name; }
void ClearFocus() { CurrentGui().DropFocus(); }

void Focus(std::string_view name) {
  // Focusing the same control again keeps its editor, cursor and keyboard.
  if (KeepFocus(name)) return;
  ClearFocus();
  CurrentGui().focus = {.name = std::string(name), .kept = true, .lastActivity = Time()};
}

bool KeepFocus(std::string_view name) {
  if (!HasFocus(name)) return false;
  CurrentGui().focus.kept = true;
  return true;
}

bool OpenKeyboard(std::string text, bool numberPad, int maxLength, bool secure) {
  ScreenKeyboard& keyboard = GetInput().Keyboard();
  if (!keyboard.Supported()) return false;
  // Copied before the move below. Having a value also tells DropFocus to close the keyboard.
  CurrentGui().focus.keyboardText = text;
  keyboard.Open(std::move(text), numberPad ? ScreenKeyboard::Kind::NumberPad : ScreenKeyboard::Kind::Text,
                secure, maxLength);
  return true;
}

TextEditor* FocusedEditor() {
  GuiContext::Focus& focus = CurrentGui().focus;
  return focus.hasEditor ? &focus.editor : nullptr;
}

}  // namespace Gui
}  // namespace saltmere
