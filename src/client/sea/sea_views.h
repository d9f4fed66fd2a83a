// The sea as the player sees it: the scene, the camera, a view for each replica, and the clicks on it.
#pragma once

#include <memory>

#include "client/sea/camera_follow.h"
#include "client/sea/floating_text.h"
#include "client/sea/frame_view.h"
#include "client/sea/ground.h"
#include "client/sea/minimap.h"
#include "client/sea/rings.h"
#include "client/sea/sea_input.h"
#include "client/sea/sight_fog.h"
#include "client/sea/target_labels.h"
#include "platform/gui/platform.h"
#include "platform/scene/scene.h"

namespace saltmere {

class NetObject;
class SceneRenderer;

struct SeaViews {
  // The GUI depth of the frame, the labels and the floating texts: under the whole interface.
  static constexpr int GuiDepth = 100;

  explicit SeaViews(Session& session);
  ~SeaViews();

  // In the order of a frame.
  void Update();
  void LateUpdate();
  void Render();
  std::vector<GuiHandler> Handlers();

  Session& session;
  Scene scene;
  Camera camera;
  FrameView frameView;
  CameraFollow cameraFollow;
  SeaInput input;
  TargetLabels labels;
  FloatingText floatingText;
  Minimap minimap{session, cameraFollow};
  // Null without a window.
  std::unique_ptr<SceneRenderer> renderer;

 private:
  void AddView(NetObject& replica);
  void DrawOverSea();

  Ground ground;
  SightFog fog;
  Rings rings;
};

}  // namespace saltmere
