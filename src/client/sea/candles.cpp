/*
 * Shows a flickering sprite for each candle that still burns on a ship the local player may see.
 * Update hands renderers out from the front of one pool, adds to it when it runs short and
 * destroys what is left over, so a renderer is not tied to one candle.
 */
#include "client/sea/candles.h"

#include "client/fx/ship_sprite.h"
#include "client/fx/sprite_sheet.h"
#include "client/sea/sight.h"
#include "platform/core/format.h"
#include "platform/gfx/resources.h"
#include "platform/gui/current.h"

namespace saltmere {
namespace {

constexpr int MostFrames = 12;
constexpr Vec2 Dish{0.46f, 0.06f};
constexpr double CandleFrameTime = 0.11;
// So that a ship's candles do not flicker in step.
constexpr int FramesBetweenCandles = 2;
constexpr float CandleWorldHeight = 2.8f;

}  // namespace

Candles::Candles(Node& node, const Session& session) : Component(node), session(session) {
  // Numbering starts at 0 and loading stops at the first picture that is missing, so a gap hides
  // the frames after it.
  while (Count(candleFrames) < MostFrames) {
    const TexturePtr& frame = Gui::GetResources().Picture(fmt::format("FX/candle_f{}", candleFrames.size()));
    if (!frame) break;
    candleFrames.push_back({frame, Dish});
  }
}

void Candles::Update() {
  int used = 0;
  for (const ShipCombat& ship : session.ships) {
    if (candleFrames.empty() || HiddenForLocal(session, ship)) continue;
    for (int i = 0; i < Count(ship.candles); ++i) {
      if (ship.candles[i].end <= ship.NetworkTime()) continue;
      if (used == Count(candleSrs)) candleSrs.push_back(CreateCandleObj());
      SpriteRenderer& candle = *candleSrs[used++];
      // At 1.15 seconds candle 0 shows frame 10 and candle 1 frame 12, which wraps to 0 if there
      // are twelve.
      const int64_t frame = ToLong(Time() / CandleFrameTime) + i * FramesBetweenCandles;
      candle.sprite = candleFrames[frame % Count(candleFrames)];
      candle.GetNode().SetLocalPosition(Flat(ship.candles[i].pos) + Up * ShipSprite::Height);
    }
  }
  for (; Count(candleSrs) > used; candleSrs.pop_back()) candleSrs.back()->GetNode().Destroy();
}

SpriteRenderer& Candles::CreateCandleObj() {
  Node& node = GetNode().AddChild("Candle");
  // Needs at least one frame, which Update has checked; the first frame's height sets the scale
  // for all.
  LayFlat(node, CandleWorldHeight / candleFrames[0].Size().y);
  return node.Add<SpriteRenderer>(candleFrames[0], ShipSprite::SortingOrder);
}

}  // namespace saltmere
