// The blue stars and mist over the after half of a ship whose wind stone is at work.
#pragma once

#include "platform/scene/node.h"

namespace saltmere {

class WindTrailFx final : public Component {
 public:
  // On a new child of the ship, switched off. The stern's z is negative.
  static WindTrailFx& Create(Node& ship, float sternZ);

  using Component::Component;

  // Cheap while nothing changes; forced, it starts or stops the trail again all the same.
  void SetEmitting(bool on, bool force = false);

 private:
  void OnDisable() override { emitting = false; }

  bool emitting = false;
};

}  // namespace saltmere
