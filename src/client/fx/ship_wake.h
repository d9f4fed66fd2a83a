// The foam that a ship leaves behind. It has a node of its own, which follows the ship more smoothly than
// the ship moves, and it shows only while something of the ship is drawn.
#pragma once

#include <deque>
#include <vector>

#include "platform/gfx/renderer.h"

namespace saltmere {

class ParticleSystem;

class ShipWake final : public Component {
 public:
  // Replaces the ship's wake if it has one, and goes when the ship has gone. The length is in the ship's own
  // units. `atShip` starts the foam level with the ship, and not where it lately was on average.
  static ShipWake& Create(Node& ship, float length, float lifeMul, bool atShip);

  ShipWake(Node& node, Node& ship, float length, float lifeMul, bool atShip);

 private:
  struct Sample {
    Vec3 position;
    double time;
  };

  void LateUpdate() override;
  void ResetHistory();
  Vec3 AveragePosition();
  void Follow();
  bool ShipVisible();
  void SetEmit(bool on);
  void Clear();

  Handle<Node> ship;
  bool atShip;
  std::vector<Handle<ParticleSystem>> systems;
  // Oldest first.
  std::deque<Sample> hist;
  Vec3 lastAvg{};
  Vec3 lastShipPos{};
  float smoothHeading = 0;
  float smoothSpeed = 0;
  int clearFrames = 0;
  bool lastOn = true;
  std::vector<Handle<Renderer>> shipRenderers;
  double nextRendererScan = 0;
};

}  // namespace saltmere
