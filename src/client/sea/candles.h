// Shows the burning candles of all ships.
#pragma once

#include <vector>

#include "platform/gfx/sprite_renderer.h"

namespace saltmere {

class Session;

class Candles final : public Component {
 public:
  Candles(Node& node, const Session& session);

 private:
  void Update() override;
  SpriteRenderer& CreateCandleObj();

  const Session& session;
  std::vector<Sprite> candleFrames;
  // Handed out anew each frame.
  std::vector<Handle<SpriteRenderer>> candleSrs;
};

}  // namespace saltmere
