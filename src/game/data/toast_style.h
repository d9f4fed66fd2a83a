// The style in which toasts are drawn: the document's, or the one that is being edited.
#pragma once

#include <cstdint>

#include "game/data/economy_document.h"

namespace saltmere {

class GameData;

namespace LootDB {

ToastCfg SanitizeToast(const ToastCfg& style);

// The editor's page renews it in every frame, so it ends by itself when the page is left.
class ToastPreview {
 public:
  void Show(const ToastCfg& edited, int64_t frame);
  bool Active(int64_t frame) const { return frame < endFrame; }
  // The style to draw with in this frame.
  const ToastCfg& Toast(const GameData& data, int64_t frame) const;

 private:
  ToastCfg style;
  int64_t endFrame = 0;
};

}  // namespace LootDB
}  // namespace saltmere
