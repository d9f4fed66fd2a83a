/*
 * Drops the notices whose time is up and draws the rest from oldest to newest. Place and opacity
 * are worked out afresh from a toast's age and row, so no animation state is kept between frames.
 * The look comes from the session's toast preview, and while that is active with no real toast
 * showing, a sample is drawn instead.
 */
#include "client/hud/toasts.h"

#include <algorithm>

#include "client/ui/session.h"
#include "client/ui/ui.h"

namespace saltmere {
namespace {

constexpr float ToastDuration = 2.2f;
// Fading begins 1.32 seconds into the 2.2.
constexpr float FadeStart = 0.6f * ToastDuration;
constexpr float RiseSpeed = 25;
constexpr float SideMargin = 16;
constexpr float EdgeMargin = 4;
constexpr Color ToastColor{1, 0.85f, 0.25f, 1};
constexpr Color ShadowColor{0, 0, 0, 0.75f};

TextStyle ToastStyle() {
  // A height of 720 gives 16; 600 would give 13 and is raised to 15.
  const int size = Clamp(static_cast<int>(UiScale::H() / 45), 15, 24);
  return UiFonts::Styled(
      "toast", LabelStyle.Size(size).Bold().NoWrap().Align(Anchor::MiddleCenter).Colored(ToastColor));
}

// Row 0 is the newest; the older ones stand above it.
// One wider than the screen, as an administrator's long answer may be, wraps within it and grows upward.
void DrawToast(std::string_view text, float age, int row, const LootDB::ToastCfg& look) {
  TextStyle toastStyle = ToastStyle();
  const float room = UiScale::W() - 2 * SideMargin;
  float width = Gui::TextWidth(text, toastStyle);
  const float lineHeight = toastStyle.fontSize + 10;
  float height = lineHeight;
  if (width > room) {
    toastStyle = toastStyle.Wrap();
    width = room;
    height = std::max(lineHeight, Gui::TextHeight(text, toastStyle, width) + 10);
  }
  const float pitch = lineHeight + EdgeMargin;
  const float x = Clamp(UiScale::W() * look.x - width / 2, SideMargin, UiScale::W() - width - SideMargin);
  // Age lifts a toast by up to 55 units over its life, and each row by one pitch more. Height
  // beyond a single line is also subtracted, which keeps the lower edge of a wrapped toast where
  // it would be unwrapped.
  const float y =
      UiScale::H() * look.y - lineHeight / 2 - RiseSpeed * age - row * pitch - (height - lineHeight);
  // The inner max keeps the upper bound from falling below the lower one when a toast is taller
  // than the screen.
  const Rect r{x, Clamp(y, EdgeMargin, std::max(EdgeMargin, UiScale::H() - height - EdgeMargin)), width,
               height};

  // Opaque until FadeStart, half faded at 1.76 seconds and gone at 2.2.
  const Gui::ScopedTint fade(White.WithAlpha(1 - InverseLerp(FadeStart, ToastDuration, age)));
  if (look.bg && look.bgAlpha > 0)
    UiDraw::Rect(r.Inset(-14, -2), UnpackColor(look.bgColor, Black).WithAlpha(look.bgAlpha / 100.0f));
  if (look.shadow) Gui::Label(r.Moved(2, 2), text, toastStyle.Colored(ShadowColor));
  Gui::Label(r, text, toastStyle);
}

}  // namespace

void DrawToasts(Session& session) {
  // Toasts are neither drawn nor removed during other GUI events.
  if (!Gui::IsRepaint()) return;
  UiScale::Begin();
  const auto ageOf = [](const Toast& toast) { return static_cast<float>(Gui::Time() - toast.time); };
  std::vector<Toast>& toasts = session.windows.toasts;
  std::erase_if(toasts, [&](const Toast& toast) { return ageOf(toast) > ToastDuration; });

  const int64_t frame = Gui::Clock().FrameCount();
  const LootDB::ToastCfg& look = session.toastPreview.Toast(session.data, frame);
  // Age 0 keeps the sample still and opaque.
  if (toasts.empty() && session.toastPreview.Active(frame))
    DrawToast("Pırıltıdan çıktı: +78 Elit Gülle (örnek)", 0, 0, look);
  // Counts down so that the last entry gets row 0: three toasts take rows 2, 1 and 0. This relies
  // on new ones being added at the end.
  int row = static_cast<int>(toasts.size());
  for (const Toast& toast : toasts) DrawToast(toast.text, ageOf(toast), --row, look);
}

}  // namespace saltmere
