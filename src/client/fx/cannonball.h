// One ball of a volley: it waits, flies its high arc, lands, and stays until its trails have faded.
#pragma once

#include <vector>

#include "client/fx/cannon_volley.h"

namespace saltmere {

class ParticleSystem;

namespace CannonVolley {

struct BallLook;

struct Flight {
  Vec3 from{};
  Vec3 to{};
  float delay = 0;
  float duration = FlightTime;
  // Of the sound with which it lands; one ball of a volley has it.
  float hitVol = 0;
};

// From the share of the flight's time to the share of its path: a ball lingers at the top of its arc.
float FlightCurve(float t);

class Cannonball final : public Component {
 public:
  static void Launch(Scene& scene, const Shot& shot, const Flight& flight);

  Cannonball(Node& node, const Shot& shot, const Flight& flight);

 private:
  void Update() override;
  void SetFlying(bool on);
  void FadeTrails(float t);
  void FollowTarget(float t);
  void Land();

  const BallLook& look;
  Flight flight;
  float arc;
  Vec3 spinAxis;
  float age = 0;
  Handle<Node> follow;
  Vec3 followStart{};
  // How far the followed target has come, smoothed.
  Vec3 smoothFollow{};
  Handle<Node> body;
  // None for a ball that does not tumble.
  Handle<Node> spin;
  // In the order of the look's.
  std::vector<Handle<ParticleSystem>> trails;
};

}  // namespace CannonVolley
}  // namespace saltmere
