// Shows its node only within the sight of the player's ship, and fades it in as it comes into sight.
#pragma once

#include "platform/scene/node.h"

namespace saltmere {

class Session;

class SightHide final : public Component {
 public:
  static constexpr float FadeTime = 0.9f;

  SightHide(Node& node, const Session& session) : Component(node), session(session) { node.opacity = 0; }

  bool Hidden() const { return hiddenNow; }
  // Rises evenly from 0 to 1 through the fade.
  float Alpha() const;

 private:
  void LateUpdate() override;

  const Session& session;
  bool hiddenNow = true;
  double fadeStart = 0;
};

}  // namespace saltmere
