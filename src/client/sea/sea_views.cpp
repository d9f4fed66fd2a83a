/*
 * Gives the networked objects on the sea their views and runs scene, camera, fog and labels
 * through each frame. The constructor wires the parts together: objects already present get views
 * first, then signals add and remove later ones, and server calls are passed on as shots and
 * notices. A frame goes through Update, LateUpdate and Render, while the functions returned by
 * Handlers draw the labels, strips and minimap at their own GUI depths. The parts share the one
 * camera and the one scene held here.
 */
#include "client/sea/sea_views.h"

#include "client/sea/candles.h"
#include "client/sea/grid_strips.h"
#include "client/sea/monster_view.h"
#include "client/sea/npc_view.h"
#include "client/sea/sea_notices.h"
#include "client/sea/ship_view.h"
#include "client/sea/shots.h"
#include "client/sea/tower_view.h"
#include "client/sea/treasure_view.h"
#include "client/ui/session.h"
#include "client/ui/ui_scale.h"
#include "platform/gfx/scene_renderer.h"
#include "platform/gfx/window.h"
#include "platform/gui/gui.h"

namespace saltmere {

SeaViews::SeaViews(Session& session)
    : session(session),
      scene(Gui::Clock(), Gui::GetRandom().Next()),
      frameView(session.windows, camera),
      cameraFollow(session, camera),
      input(session, scene, camera),
      labels(session, camera, cameraFollow, frameView),
      ground(scene, Gui::GetResources()),
      fog(session, scene),
      rings(session, scene) {
  // Render uses the renderer unchecked, so it may run only if a window existed at construction.
  if (Window* window = Platform::Current().GetWindow()) {
    renderer = std::make_unique<SceneRenderer>(window->GetGpu());
  }
  scene.Create("Candles").Add<Candles>(session);
  // The signal connected below reports only later arrivals, so the objects already there are
  // walked through once.
  for (NetObject& replica : session.net.Objects()) AddView(replica);
  session.net.spawned.Connect([this](NetObject& replica) { AddView(replica); });
  session.net.despawning.Connect([](NetObject& replica) {
    if (ReplicaView* view = ReplicaView::Of(replica)) view->Despawn();
  });
  ListenForShots(session, scene);
  input.isOverMap = [this](Vec2 point) { return minimap.IsOver(point); };
  labels.coversGui = [this](Vec2 point) { return minimap.CoversGui(point); };
  ListenForSeaNotices(session, floatingText, cameraFollow);
}

SeaViews::~SeaViews() = default;

void SeaViews::Update() {
  scene.EndFrame();
  frameView.Update();
  input.HandleInput();
  scene.Update();
  rings.Update();
}

void SeaViews::LateUpdate() {
  scene.Simulate();
  // The camera moves after the simulation step, and the fog comes last because it lays its grid
  // around the camera.
  cameraFollow.LateUpdate();
  scene.LateUpdate();
  fog.LateUpdate(camera);
}

void SeaViews::Render() {
  ground.Show(cameraFollow.CurrentMap());
  renderer->Render(scene, camera);
}

std::vector<GuiHandler> SeaViews::Handlers() {
  return {{GuiDepth, [this] { DrawOverSea(); }},
          {GridStripsDepth, [this] { DrawGridStrips(session, camera, cameraFollow); }},
          {minimap.GuiDepth(), [this] { minimap.OnGui(); }}};
}

void SeaViews::AddView(NetObject& replica) {
  // An object of a type not listed here simply gets no view.
  switch (ObjectType{replica.Type()}) {
    case ObjectType::Player: scene.Create("Ship").Add<ShipView>(session, replica); break;
    case ObjectType::NpcShip: scene.Create("NpcShip").Add<NpcView>(session, replica); break;
    case ObjectType::Monster: scene.Create("Monster").Add<MonsterView>(session, replica); break;
    case ObjectType::Treasure: scene.Create("Treasure").Add<TreasureView>(session, replica); break;
    case ObjectType::Tower: scene.Create("Tower").Add<TowerView>(session, replica); break;
  }
}

void SeaViews::DrawOverSea() {
  if (!Gui::IsRepaint()) return;
  UiScale::Begin();
  // The clip lasts until the function returns, so it bounds the floating texts as well as the
  // labels.
  const FrameView::WorldClip clip(frameView);
  labels.DrawAll();
  floatingText.Draw(camera);
}

}  // namespace saltmere
