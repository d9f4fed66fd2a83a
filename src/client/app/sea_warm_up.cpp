/*
 * Fills a warm-up queue with what the sea's first picture needs: map data, shaders, the ground,
 * the fog, sprites and GUI pictures. The order of the calls is the order of the plan, with the
 * pieces that matter least singly at the end. The map number steers the ground and the minimap's
 * picture, while the rest is the same for any map.
 */
#include "client/app/sea_warm_up.h"

#include <array>

#include "client/sea/fog_clouds.h"
#include "client/sea/ground.h"
#include "game/world/map_data.h"
#include "platform/gfx/quad_batch.h"
#include "platform/gfx/resources.h"
#include "platform/gfx/scene_shaders.h"
#include "platform/gfx/warm_up.h"
#include "platform/gui/renderer.h"

namespace saltmere {
namespace {

// These are pointers to the shader sources themselves, so the list copies none of them.
constexpr std::array SeaShaders{&QuadShader, &UnlitMeshShader, &LitMeshShader, &LitTexturedMeshShader};

// Whatever the ship, the place and the player's rank: the HUD, the minimap's frame and the sea's effects.
constexpr std::array SeaPictures{"UI/minimap_frame2",
                                 "UI/minimap_shape_fill",
                                 "UI/minimap_shape_outline",
                                 "UI/chest_btn",
                                 "UI/spy",
                                 "UI/globe",
                                 "UI/hud_attack",
                                 "UI/hud_stop",
                                 "UI/hud_repair",
                                 "UI/hud_repair_cancel",
                                 "UI/center",
                                 "UI/hud_items",
                                 "UI/hud_capture",
                                 "UI/hud_minimize",
                                 "UI/mojo_btn",
                                 "UI/lock_open",
                                 "UI/coin",
                                 "UI/inci",
                                 "UI/harpoon_0",
                                 "UI/harpoon_1",
                                 "UI/harpoon_2",
                                 "UI/cannonball",
                                 "UI/cannonball_elite",
                                 "UI/cannonball_xmas",
                                 "UI/cannonball_snow",
                                 "UI/cannonball_ice",
                                 "UI/item_armor",
                                 "UI/item_powder",
                                 "UI/item_wind",
                                 "UI/item_scout",
                                 "UI/item_eagle",
                                 "UI/item_teleport",
                                 "UI/item_candle",
                                 "UI/menu_autopilot",
                                 "UI/menu_fleet",
                                 "UI/menu_crew",
                                 "UI/menu_quests",
                                 "UI/menu_market",
                                 "UI/menu_ship",
                                 "UI/menu_chat",
                                 "UI/menu_options",
                                 "FX/selection_ring",
                                 "FX/soft_dot",
                                 "FX/soft_smoke",
                                 "FX/sparkle_star",
                                 "FX/candle_f0",
                                 "FX/candle_f1",
                                 "FX/candle_f2",
                                 "FX/candle_f3",
                                 "FX/candle_f4",
                                 "FX/candle_f5",
                                 "FX/candle_f6",
                                 "FX/candle_f7",
                                 "FX/candle_f8",
                                 "FX/candle_f9",
                                 "FX/candle_f10",
                                 "FX/candle_f11"};

}  // namespace

// This fills the plan; when the steps run is up to the warm-up that receives them. The map number
// must be one that MapData::Get accepts, since it is looked up here while planning.
void PlanSeaWarmUp(WarmUp& warmUp, Resources& resources, int map) {
  // The maps' waters, which the session reads for clicks and courses.
  warmUp.Add([] { MapData::Shipped(); });
  // Here the shaders go in by their source alone. QuadShader is named again further down, with the
  // blending, depth test and vertex layout of the effects' sprites.
  for (const ShaderSource* shader : SeaShaders) warmUp.AddShader(*shader);
  // A wrong guess of the map spends this step, and the minimap's picture below, on a map that the
  // player doesn't start on. The fog and the listed pictures don't depend on it.
  Ground::WarmUp(resources, map, warmUp);
  WarmUpFog(resources, warmUp);
  // The effects' sprites, which sit in the scene's depth.
  warmUp.AddDraw(QuadShader, {.blend = Blend::Premultiplied, .depthTest = true}, QuadBatch::Layout(), 0,
                 {{.mipmaps = true}});
  // The names are string literals, which last as long as the program, so they stay valid for a
  // step that runs much later.
  for (const char* name : SeaPictures) warmUp.AddPicture(resources, name);
  // This picture belongs to the map, so its name comes from the map's data and can't stand in the
  // fixed list above.
  warmUp.AddPicture(resources, MapData::Get(map).minimapResource);
  // The many mixtures of the HUD's pictures, each a small part of the first frame, come last.
  GuiRenderer::WarmUpShaders(warmUp);
}

}  // namespace saltmere
