/*
 * Brings a toast style within what can be drawn, and lets an edited style replace the document's
 * for a few frames after each Show.
 */
#include "game/data/toast_style.h"

#include "game/data/game_data.h"
#include "platform/core/numbers.h"

namespace saltmere::LootDB {
namespace {

constexpr int PreviewFrames = 3;

// NaN fails every comparison, so a clamp alone could let it through.
float ScreenFraction(float value, float byDefault) { return std::isnan(value) ? byDefault : Clamp01(value); }

}  // namespace

ToastCfg SanitizeToast(const ToastCfg& style) {
  constexpr ToastCfg BuiltIn;
  ToastCfg clean = style;
  // Replaced, not clamped: the nearest packed number would be an unrelated colour.
  if (style.bgColor < 0 || style.bgColor > PackedWhite) clean.bgColor = BuiltIn.bgColor;
  clean.bgAlpha = Clamp(style.bgAlpha, 0, 100);
  clean.x = ScreenFraction(style.x, BuiltIn.x);
  clean.y = ScreenFraction(style.y, BuiltIn.y);
  return clean;
}

void ToastPreview::Show(const ToastCfg& edited, int64_t frame) {
  style = edited;
  // Shown in frame 10, the preview lasts through frame 12 unless it is renewed.
  endFrame = frame + PreviewFrames;
}

const ToastCfg& ToastPreview::Toast(const GameData& data, int64_t frame) const {
  return Active(frame) ? style : data.Current().toast;
}

}  // namespace saltmere::LootDB
