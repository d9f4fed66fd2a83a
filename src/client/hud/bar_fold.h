// A bar of slots can slide away into the tab at its left end. Whether it has is kept in the preferences.
#pragma once

#include <functional>
#include <string>

#include "client/hud/hud_widgets.h"

namespace saltmere {

class Texture;

class BarFold {
 public:
  static constexpr float FoldTime = 0.45f;

  struct SlotPicture {
    const Texture* icon = nullptr;
    bool full = false;
  };

  // The index names its preference.
  explicit BarFold(int index);

  // From 0, open, to 1.
  float FoldP() const;
  bool IsOpen() const { return FoldP() <= 0; }
  void ToggleFold();

  static Rect FoldTabRect(const Rect& bar);
  Rect FoldVisible(const Rect& bar) const;

  // What stands in for the bar while it slides.
  void DrawFoldTrain(const Rect& bar, const std::function<SlotPicture(int slot)>& pictureOf) const;
  void DrawFoldTab(const Rect& bar, HudPointer& pointer);

 private:
  std::string preference;
  bool foldClosed;
  double foldStart = -10;
};

}  // namespace saltmere
