// Shows a monster as an animated picture, and fits its label and its ring to that picture.
#pragma once

#include <string>
#include <vector>

#include "client/sea/replica_view.h"
#include "platform/gfx/sprite_renderer.h"

namespace saltmere {

class MonsterView final : public ReplicaView {
 public:
  MonsterView(Node& node, const Session& session, NetObject& monster) : ReplicaView(node, session, monster) {}

 private:
  void Build() override;
  void Animate() override;

  // Which of its species' sets of pictures it shows: the facing, the variant or the stage of cracking.
  int Look() const;
  void LoadFrames();
  SpriteRenderer& AddPicture(std::string name, float height);
  void FitAnchors();
  void ShowFrame();

  int shownLook = -1;
  std::vector<Sprite> frames;
  // Where the first frame meets the water, as a fraction of its height.
  float bottom = 0;
  // World units to a unit of the picture.
  float visK = 1;
  float phase = 0;
  Handle<SpriteRenderer> visual;
  // The upper part of a picture that is cut in two, so that ships sail under it.
  Handle<SpriteRenderer> top;
};

}  // namespace saltmere
